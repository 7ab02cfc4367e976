#pragma once

#include "platform/host_system.h"

#include <QString>

namespace util {

// Opens an absolute http or https address in the user's browser; refuses anything else.
// Returns at once; a failure is reported on standard error.
void openUrl(const QString& url, HostSystem system = runningSystem());

} // namespace util
