#include "platform/process_kill.h"

#include "platform/child_process.h"
#include "platform/process_kill_system.h"

#include <QCoreApplication>

#include <algorithm>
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

// POSIX gives no new process the group's identifier while any process is in the group, so the
// group is still the one the launcher started while a process seen in it before is still there,
// the same process in the same group. The members are read first and one seen before is
// confirmed after: the group was ours all through the reading, and those read are the ones seen
// from then on.
bool stillOurs(ProcessGroup& group) {
    if (!fitsGroup(group) || group.members.empty())
        return false;
    std::vector<ProcessIdentity> now = processes::groupMembers(group.leader);
    const bool ours = std::any_of(group.members.begin(), group.members.end(), [&group](const ProcessIdentity& known) {
        const std::optional<processes::Seen> seen = processes::see(known.pid);
        return seen && seen->identity == known && seen->group == group.leader;
    });
    if (ours)
        group.members = std::move(now);
    else
        group.members.clear(); // its identifier may be given to anyone now
    return ours;
}

bool signalGroup(ProcessGroup& group, int signal) {
    return stillOurs(group) && ::kill(-static_cast<pid_t>(group.leader), signal) == 0;
}

} // namespace

namespace processes {

std::optional<quint64> startTime(qint64 pid) {
    const std::optional<Seen> seen = see(pid);
    return seen ? std::optional(seen->identity.started) : std::nullopt;
}

} // namespace processes

EndRight endRight(qint64 pid) {
    if (pid <= 0)
        return EndRight::system;
    if (!mayTerminate(pid, QCoreApplication::applicationPid(), runningSystem()) || !fitsPid(pid))
        return EndRight::denied;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == EPERM ? EndRight::denied : EndRight::allowed;
}

bool askGroupToEnd(ProcessGroup& group) {
    return signalGroup(group, SIGTERM);
}

bool terminateGroup(ProcessGroup& group) {
    return signalGroup(group, SIGKILL);
}

bool groupRunning(ProcessGroup& group) {
    return stillOurs(group);
}

bool inGroup(qint64 pid, ProcessGroup& group) {
    return stillOurs(group) && std::any_of(group.members.begin(), group.members.end(),
                                           [pid](const ProcessIdentity& member) { return member.pid == pid; });
}

// Just reaped, the leader no longer holds the group's identifier: the processes left in the group
// do, so those are the ones it left.
void noteLeaderEnded(ProcessGroup& group) {
    if (fitsGroup(group) && !group.members.empty())
        group.members = processes::groupMembers(group.leader);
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
