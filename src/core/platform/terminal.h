#pragma once

namespace platform {

// True when standard output is a terminal (a console on Windows), where a line may be rewritten
// in place; false for a pipe or a file.
bool outputIsTerminal();

} // namespace platform
