#pragma once

#include "platform/process_kill.h"

#include <QByteArray>
#include <QCoroTask>
#include <QStringList>
#include <memory>
#include <vector>

class QProcess;

namespace platform {

// A server gets a hidden console of its own on Windows, so that it can be asked to end as Ctrl+C
// asks (askToEnd); other children get none. Elsewhere there is no difference.
enum class ChildConsole { none, own };

// Gets a process whose program and arguments are set ready to start; startChild does this, a
// detached start must call it first. On Windows a bare program name is looked up on the search
// path alone (never in the current or the launcher's folder, where CreateProcess looks first),
// and a batch script is run through cmd.exe with its arguments quoted for it. Elsewhere it does
// nothing. Throws, naming the program, when Windows finds no such program.
void prepareChild(QProcess* process, ChildConsole console = ChildConsole::none);

// Starts the process (program and arguments already set, no shell) and waits on the event loop
// until it runs. Throws, naming the program and the system's reason, when it cannot be started.
QCoro::Task<> startChild(QProcess* process, ChildConsole console = ChildConsole::none);

// A server and every process it starts, so that they end together: on POSIX a process group
// that the server leads in a session of its own, on Windows a job object. Letting it go ends
// nothing: servers outlive the launcher, and a later run finds them by their ports.
struct ProcessGroup {
    ProcessGroup() = default;
    ~ProcessGroup();
    ProcessGroup(const ProcessGroup&) = delete;
    ProcessGroup& operator=(const ProcessGroup&) = delete;

    qint64 leader = 0;   // the started process; on POSIX also the group's identifier
    void* job = nullptr; // Windows: the job's handle; none when the system refused to put the server in it
    // Processes seen in the group, the leader first, as recorded at the start: the group is still
    // the launcher's while one of them runs (on Windows, without a job, while the leader does).
    // Empty once it is not, for good.
    std::vector<ProcessIdentity> members;
};

// Starts a server as startChild does with ChildConsole::own, in a group of its own that every
// process it starts belongs to as well. On Windows it is created suspended and resumed once it is
// in its job, so that nothing it starts can escape the job.
QCoro::Task<std::shared_ptr<ProcessGroup>> startInGroup(QProcess* process);

// Runs a program found on the search path to its end and gives its standard output whole.
// A non-zero exit status is not an error; failing to start is.
QCoro::Task<QByteArray> runForOutput(const QString& program, const QStringList& arguments);

// One argument as a word of a cmd.exe command line: quoted, so that cmd reads no operator in
// it, and with every "%" broken up so that it expands no variable. The word reaches a batch
// script's %1 quoted and its %* as a program's argument that parses back to the text. Throws
// for text holding a double quote, a line break or NUL, which cmd cannot carry safely (no
// Windows path holds them).
QString quoteForCmd(const QString& argument);

// The arguments of cmd.exe (after its own name) that run a batch script with these arguments.
QString batchScriptArguments(const QString& script, const QStringList& arguments);

} // namespace platform
