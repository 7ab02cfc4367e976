/*
 * Asks the kernel for the effective user id, so setuid-root counts too.
 */
#include "platform/administrator.h"

#include <unistd.h>

namespace platform {

bool runsAsAdministrator() {
    return ::geteuid() == 0;
}

} // namespace platform
