#include "platform/process_kill.h"

#include <QCoreApplication>

#include <cerrno>
#include <csignal>
#include <limits>
#include <sys/types.h>
#include <sys/wait.h>

namespace platform {
namespace {

// A value past pid_t would wrap, possibly to a negative one that names a process group.
bool fitsPid(qint64 pid) {
    return pid > 0 && pid <= std::numeric_limits<pid_t>::max();
}

} // namespace

bool terminateProcess(qint64 pid) {
    if (!mayTerminate(pid, QCoreApplication::applicationPid(), runningSystem()) || !fitsPid(pid))
        return false;
    return ::kill(static_cast<pid_t>(pid), SIGTERM) == 0;
}

bool askToEnd(qint64 pid) {
    return terminateProcess(pid);
}

// A child that has ended but is not yet reaped still answers kill(); waitid without reaping
// tells it apart (it fails for a process that is not our child).
bool isRunning(qint64 pid) {
    if (!fitsPid(pid) || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH))
        return false;
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0)
        return false;
    return true;
}

} // namespace platform
