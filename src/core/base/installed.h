#pragma once

#include "platform/host_system.h"

// Whether the dependencies count as installed.
namespace util {

// True when "appengine", "build" and "buildserver" all exist as directories.
bool isDepsDownloaded(HostSystem system = runningSystem());

} // namespace util
