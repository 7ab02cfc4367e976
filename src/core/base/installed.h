#pragma once

#include "platform/host_system.h"

#include <QString>

// Whether the dependencies count as installed, and where they are used from.
namespace util {

// True when the computer's shared folder holds a complete set (shared_set::isComplete): every
// account then starts from it, whatever its own application directory holds. False where the
// shared folder cannot be named.
bool usesSharedSet(HostSystem system = runningSystem());

// The folder holding the "appengine", "build" and "buildserver" the instance starts from: the
// shared folder when usesSharedSet, else the application directory.
QString depsFolder(HostSystem system = runningSystem());

// True when the shared set is used, or "appengine", "build" and "buildserver" all exist as
// directories in the application directory.
bool isDepsDownloaded(HostSystem system = runningSystem());

} // namespace util
