/*
 * A pure check on its three arguments; it makes no system call.
 */
#include "platform/process_kill.h"

namespace platform {

bool mayTerminate(qint64 pid, qint64 ownPid, HostSystem system) {
    return pid > 0 && pid != ownPid && !(system == HostSystem::windows && pid == 4);
}

} // namespace platform
