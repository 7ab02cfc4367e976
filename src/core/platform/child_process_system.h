#pragma once

// What each system adds to a start in a group of its own (startInGroup).

#include "platform/child_process.h"

namespace platform::group {

// Before the start: the process is made to lead a new session (POSIX), or a job is made and the
// process is to start suspended (Windows).
void prepare(QProcess* process, ProcessGroup& group);

// Right after the start, given the new process: on Windows it joins the job and is resumed.
// Throws, having ended it, when it cannot be resumed.
void join(qint64 pid, ProcessGroup& group);

} // namespace platform::group
