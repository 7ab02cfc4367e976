#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QStringList>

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
