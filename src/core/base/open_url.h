#pragma once

#include "platform/host_system.h"

#include <QString>

namespace util {

// Opens an absolute http or https address in the user's browser; refuses anything else.
// Returns at once: false when no opener could be started (reported on standard error), so that
// the caller can tell the user where to go instead.
bool openUrl(const QString& url, HostSystem system = runningSystem());

// An absolute http or https address with a host. The update address comes from a remote service,
// and an opener given a path or an option would run or do something else.
bool isWebAddress(const QString& url);

} // namespace util
