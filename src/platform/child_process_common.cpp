/*
 * Runs child processes on the event loop, with the start awaited apart from the end, so that a
 * program that cannot be started is told from one that ran and failed.
 */
#include "platform/child_process.h"

#include "platform/next_emission.h"

#include <QCoroProcess>
#include <QProcess>
#include <stdexcept>

namespace platform {

QCoro::Task<> startChild(QProcess* process) {
    process->start();
    // The state leaves "starting" both when the program runs and when it failed to start.
    while (process->state() == QProcess::Starting)
        co_await nextEmission(process, &QProcess::stateChanged);
    // A quick program may also have stopped by now; only the error kind tells the two apart.
    if (process->state() == QProcess::NotRunning && process->error() == QProcess::FailedToStart)
        throw std::runtime_error(
            QStringLiteral("Cannot start %1: %2").arg(process->program(), process->errorString()).toStdString());
}

QCoro::Task<QByteArray> runForOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    co_await startChild(&process);
    // Waits only if it is still running, and without a time limit.
    if (process.state() != QProcess::NotRunning)
        co_await qCoro(process).waitForFinished(-1);
    co_return process.readAllStandardOutput();
}

} // namespace platform
