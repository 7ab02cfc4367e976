#pragma once

namespace version {

// The version the launcher was built as: project() in CMakeLists.txt, written into a source that
// CMake generates, so that a new version rebuilds that one file.
extern const char text[];

} // namespace version
