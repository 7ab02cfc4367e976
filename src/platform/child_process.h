#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QStringList>

class QProcess;

namespace platform {

// Starts the process (program and arguments already set, no shell) and waits on the event loop
// until it runs. Throws, naming the program and the system's reason, when it cannot be started.
QCoro::Task<> startChild(QProcess* process);

// Runs a program found on the search path to its end and gives its standard output whole.
// A non-zero exit status is not an error; failing to start is.
QCoro::Task<QByteArray> runForOutput(const QString& program, const QStringList& arguments);

} // namespace platform
