#pragma once

namespace platform {

// Whether this process may change what every account of the computer uses: root (effective user
// 0) on Linux and macOS; on Windows an administrator whose token is elevated (an administrator's
// unelevated token, under User Account Control, is not).
bool runsAsAdministrator();

} // namespace platform
