#include "platform/child_process.h"
#include "platform/child_process_system.h"

#include <QProcess>

#include <unistd.h>

namespace platform {

// QProcess already looks a bare name up on the search path and starts scripts by their "#!" line.
void prepareChild(QProcess*, ChildConsole) {}

ProcessGroup::~ProcessGroup() = default;

namespace group {

// A session of its own also keeps a Ctrl+C in the launcher's terminal from reaching the server,
// as on Windows, where it has a console of its own.
void prepare(QProcess* process, ProcessGroup&) {
    process->setChildProcessModifier([] { ::setsid(); });
}

void join(qint64, ProcessGroup&) {}

} // namespace group
} // namespace platform
