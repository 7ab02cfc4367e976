#include "platform/process_kill.h"

#include "platform/child_process.h"

#include <QCoreApplication>

#include <cerrno>
#include <csignal>
#include <limits>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

// A value past pid_t would wrap, possibly to a negative one that names a process group.
bool fitsPid(qint64 pid) {
    return pid > 0 && pid <= std::numeric_limits<pid_t>::max();
}

// A group's identifier, never the launcher's own group (a server whose new session failed would
// share it) nor a value that names no single group.
bool fitsGroup(const ProcessGroup& group) {
    return fitsPid(group.leader) && static_cast<pid_t>(group.leader) != ::getpgrp() &&
           mayTerminate(group.leader, QCoreApplication::applicationPid(), runningSystem());
}

bool signalGroup(const ProcessGroup& group, int signal) {
    return fitsGroup(group) && ::kill(-static_cast<pid_t>(group.leader), signal) == 0;
}

} // namespace

EndRight endRight(qint64 pid) {
    if (pid <= 0)
        return EndRight::system;
    if (!mayTerminate(pid, QCoreApplication::applicationPid(), runningSystem()) || !fitsPid(pid))
        return EndRight::denied;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == EPERM ? EndRight::denied : EndRight::allowed;
}

bool askGroupToEnd(const ProcessGroup& group) {
    return signalGroup(group, SIGTERM);
}

bool terminateGroup(const ProcessGroup& group) {
    return signalGroup(group, SIGKILL);
}

bool groupRunning(const ProcessGroup& group) {
    return fitsGroup(group) && (::kill(-static_cast<pid_t>(group.leader), 0) == 0 || errno == EPERM);
}

bool inGroup(qint64 pid, const ProcessGroup& group) {
    return fitsPid(pid) && fitsGroup(group) && ::getpgid(static_cast<pid_t>(pid)) == static_cast<pid_t>(group.leader);
}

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
