/*
 * Starts the tinkora-mirror program as a child process, either for one run to its end or as a
 * server that stays up. One-shot runs are killed at a time limit and turned into an exit code with
 * both output streams. The server form merges the streams into one buffer, waits there for the
 * first line and takes its address from it.
 */
#include "mirror_tool.h"

#include "demo_build.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QUrl>

namespace mirror_tool {
namespace {

QString program() {
    return demoBuildPath(QStringLiteral("tinkora-mirror"));
}

Outcome outcomeOf(QProcess& process) {
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

Outcome run(const QStringList& arguments) {
    QProcess process;
    process.start(program(), arguments);
    if (!process.waitForFinished(60000))
        process.kill();
    // Also needed after a kill, so that the exit status and the remaining output are there to be
    // read.
    process.waitForFinished();
    return outcomeOf(process);
}

Outcome runTurning(const QStringList& arguments) {
    QProcess process;
    QSignalSpy finished(&process, &QProcess::finished);
    process.start(program(), arguments);
    if (!process.waitForStarted())
        return {-1, {}, QStringLiteral("tinkora-mirror did not start: ") + process.errorString()};
    // The spy's wait runs the event loop, so a server living in this process can answer the tool;
    // QProcess::waitForFinished would block it.
    if (!finished.wait(120000))
        process.kill();
    process.waitForFinished();
    return outcomeOf(process);
}

Server::Server() {
    process_.setProcessChannelMode(QProcess::MergedChannels);
    connect(&process_, &QProcess::readyRead, this, [this] { output_ += process_.readAll(); });
}

Server::~Server() {
    // Waiting here delivers the last output while output_ still exists; it is destroyed before
    // process_.
    process_.kill();
    process_.waitForFinished();
}

bool Server::start(const QStringList& arguments) {
    process_.start(program(), QStringList{QStringLiteral("serve")} + arguments);
    const QDeadlineTimer deadline(20000);
    // Waits in short slices, so that a child that has ended or a passed deadline is noticed. The
    // readyRead handler fills output_ during the wait.
    while (!output_.contains('\n') && process_.state() != QProcess::NotRunning && !deadline.hasExpired())
        process_.waitForReadyRead(100);
    output_ += process_.readAll();
    const QByteArray line = output_.left(output_.indexOf('\n'));
    if (!line.startsWith("serving ") || process_.state() != QProcess::Running)
        return false;
    origin_ = QString::fromUtf8(line.mid(line.lastIndexOf(" on ") + 4));
    return true;
}

quint16 Server::port() const {
    // Needs a start() that returned true, since origin_ is filled there.
    return quint16(QUrl(origin_).port());
}

} // namespace mirror_tool
