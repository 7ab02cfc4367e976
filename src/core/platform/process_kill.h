#pragma once

#include "platform/host_system.h"

#include <QCoroTask>
#include <QtGlobal>
#include <chrono>
#include <memory>
#include <optional>

namespace platform {

struct ProcessGroup;

// A process as it was when it was started or found: its identifier and when it started, in the
// system's own measure. Once it has ended the system may give the identifier to another process,
// which started later: only the process whose start time still matches is ever signalled.
struct ProcessIdentity {
    qint64 pid = 0;
    quint64 started = 0;
    bool operator==(const ProcessIdentity&) const = default;
};

// The process that holds this identifier now; none when there is none (or it cannot be read).
std::optional<ProcessIdentity> identify(qint64 pid);
// False once the identifier no longer names that very process.
bool stillSame(const ProcessIdentity& process);

// False for identifiers that must never be terminated: 0 or less (on POSIX kill(0) and kill(-1)
// signal whole process groups), the launcher's own, and on Windows 4, the system process.
bool mayTerminate(qint64 pid, qint64 ownPid, HostSystem system);

// Whether the launcher may end a process that is not its own child: "system" for the system's
// own (identifiers 0 and below, on Windows 0 and 4), "denied" when the system refuses (another
// user's process, a service; on Windows OpenProcess without the right to terminate) or it is the
// launcher itself. A process that does not exist counts as allowed: there is nothing to refuse.
enum class EndRight { allowed, system, denied };
EndRight endRight(qint64 pid);

// Asks the process to end: SIGTERM on POSIX; Windows has no signals, so the process is simply
// terminated there. Refuses what mayTerminate refuses. True when the request was made; whether
// the process ends is not checked.
bool terminateProcess(qint64 pid);

// Asks the process to end the way Ctrl+C in its terminal does, so that it can save what it
// holds: SIGTERM on POSIX; on Windows a CTRL_C_EVENT sent to the console the process is attached
// to (a server gets a hidden console of its own, see ChildConsole). False when it cannot be
// asked (no such process, no console to ask through, or mayTerminate refuses).
bool askToEnd(qint64 pid);

// True while a process with this identifier exists and has not ended.
bool isRunning(qint64 pid);

// How long a process asked to end may take before it is forced.
inline constexpr std::chrono::milliseconds gracefulStopLimit = std::chrono::seconds(10);

// Asks the process to end and waits, polling on the event loop, until it has ended or the limit
// has passed. On Windows it is then terminated (as it is at once when it cannot be asked); on
// POSIX a program that ignores SIGTERM is left running, as it chose. Refuses what mayTerminate
// refuses; a process that is no longer the one identified is left alone and counts as ended.
// True once the process has ended.
QCoro::Task<bool> stopProcess(ProcessIdentity process, std::chrono::milliseconds limit = gracefulStopLimit);

// The same for a server's group (see startInGroup): SIGTERM or SIGKILL to the process group;
// on Windows Ctrl+C to the console of a process of the job, and TerminateJobObject. Nothing is
// signalled once the group is no longer the one the launcher started (see ProcessGroup).
bool askGroupToEnd(ProcessGroup& group);
bool terminateGroup(ProcessGroup& group);
// True while any process of the group runs.
bool groupRunning(ProcessGroup& group);
// True when the process belongs to the group.
bool inGroup(qint64 pid, ProcessGroup& group);
// Called once the group's leader has ended and been reaped: the processes then in the group are
// the ones it left, the group's identifier staying theirs while any of them runs.
void noteLeaderEnded(ProcessGroup& group);

// Stops a server with every process it started, as stopProcess stops one process: the ask and the
// force go to the whole group, and the group, being the launcher's own, is forced on every system
// once the limit has passed. True once none of them runs.
QCoro::Task<bool> stopGroup(std::shared_ptr<ProcessGroup> group, std::chrono::milliseconds limit = gracefulStopLimit);

} // namespace platform
