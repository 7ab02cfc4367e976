/*
 * Starts the outside programs a desktop test stands on. rerunInSession() launches the same
 * executable under dbus-run-session with a marker in its environment, by which the second run
 * knows itself and returns no exit code. Display starts an X server and waits until it prints its
 * number; on failure name_ stays empty and why_ holds the reason.
 */
#include "desktop_session.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QStringList>

namespace desktop {
namespace {
const char* const marker = "TINKORA_TEST_SESSION";
} // namespace

std::optional<int> rerunInSession(int argc, char** argv) {
    if (qEnvironmentVariable(marker) == QStringLiteral("1"))
        return std::nullopt;
    // An application object must exist by now, as applicationFilePath() is empty without one. The
    // "--" ends the options of dbus-run-session itself.
    QStringList arguments{QStringLiteral("--"), QCoreApplication::applicationFilePath()};
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QProcess rerun;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(marker), QStringLiteral("1"));
    rerun.setProcessEnvironment(environment);
    rerun.setProcessChannelMode(QProcess::ForwardedChannels);
    rerun.start(QStringLiteral("dbus-run-session"), arguments);
    if (!rerun.waitForStarted()) {
        qCritical("dbus-run-session cannot be started (%s): the package dbus-daemon is missing (scripts/setup)",
                  qPrintable(rerun.errorString()));
        return 1;
    }
    // The wait has no time limit. After a crash the exit code means nothing, so 1 is given
    // instead.
    if (!rerun.waitForFinished(-1) || rerun.exitStatus() != QProcess::NormalExit)
        return 1;
    return rerun.exitCode();
}

Display::Display(int width, int height) {
    // -displayfd: the server takes a free display and names it, so tests side by side never meet.
    server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                           QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(width).arg(height),
                                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server_.waitForStarted()) {
        why_ = QStringLiteral("Xvfb cannot be started (%1): the package xvfb is missing (scripts/setup)")
                   .arg(server_.errorString());
        return;
    }
    QByteArray said;
    const QDeadlineTimer deadline(20000);
    // The number may arrive in pieces, so output is gathered until its line is complete. Short
    // waits let the loop notice within about 100 ms that the server has ended or the 20 seconds
    // are over.
    while (!said.contains('\n') && server_.state() == QProcess::Running && !deadline.hasExpired()) {
        server_.waitForReadyRead(100);
        said += server_.readAllStandardOutput();
    }
    if (!said.contains('\n')) {
        why_ = QStringLiteral("Xvfb named no display: %1").arg(QString::fromLocal8Bit(server_.readAllStandardError()));
        return;
    }
    // The output "99" and a line feed become ":99".
    name_ = u':' + QString::fromLatin1(said.trimmed());
}

Display::~Display() {
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.terminate();
    if (!server_.waitForFinished(5000))
        server_.kill();
    server_.waitForFinished();
}

} // namespace desktop
