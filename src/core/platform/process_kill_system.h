#pragma once

// What each system tells of a process, so that process_kill signals only the process it means.

#include "platform/process_kill.h"

#include <optional>
#include <vector>

namespace platform::processes {

// When the process started, in the system's own measure; none when there is no such process.
std::optional<quint64> startTime(qint64 pid);

// POSIX: a process with the group it is in.
struct Seen {
    ProcessIdentity identity;
    qint64 group = 0;
};
std::optional<Seen> see(qint64 pid);
// POSIX: the processes in a group, as far as one look at the system's list finds them.
std::vector<ProcessIdentity> groupMembers(qint64 group);

} // namespace platform::processes
