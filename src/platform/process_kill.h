#pragma once

#include "platform/host_system.h"

#include <QtGlobal>

namespace platform {

// False for identifiers that must never be terminated: 0 or less (on POSIX kill(0) and kill(-1)
// signal whole process groups), the launcher's own, and on Windows 4, the system process.
bool mayTerminate(qint64 pid, qint64 ownPid, HostSystem system);

// Asks the process to end: SIGTERM on POSIX; Windows has no signals, so the process is simply
// terminated there. Refuses what mayTerminate refuses. True when the request was made; whether
// the process ends is not checked.
bool terminateProcess(qint64 pid);

} // namespace platform
