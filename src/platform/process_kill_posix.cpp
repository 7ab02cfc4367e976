#include "platform/process_kill.h"

#include <QCoreApplication>

#include <csignal>
#include <limits>
#include <sys/types.h>

namespace platform {

bool terminateProcess(qint64 pid) {
    if (!mayTerminate(pid, QCoreApplication::applicationPid(), runningSystem()))
        return false;
    // A value past pid_t would wrap, possibly to a negative one that names a process group.
    if (pid > std::numeric_limits<pid_t>::max())
        return false;
    return ::kill(static_cast<pid_t>(pid), SIGTERM) == 0;
}

} // namespace platform
