// Making ports 8888 and 9990 free for a start: the launcher's own servers are stopped silently,
// another program only after the user has asked for it.

#include "instance/starter.h"
#include "instance/starter_session.h"

#include "base/port_probe.h"
#include "platform/process_kill.h"
#include "platform/socket_probe.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QElapsedTimer>

namespace starter {
namespace {

using std::chrono::milliseconds;

constexpr int attemptLimit = 3;

QString buildServerPortTaken() {
    return QCoreApplication::translate(
        "starter", "Either a previous buildserver is running or the buildserver port is unavailable, please kill the "
                   "process using the buildserver port and try again.");
}

QString otherProgramText(int port, const PortOwner& owner) {
    if (!owner.pid)
        return QCoreApplication::translate("starter",
                                           "Port %1 is used by another program, which is not part of Tinkora.")
            .arg(port);
    if (owner.name.isEmpty())
        return QCoreApplication::translate("starter",
                                           "Port %1 is used by a program (pid %2), which is not part of Tinkora.")
            .arg(port)
            .arg(*owner.pid);
    return QCoreApplication::translate("starter", "Port %1 is used by %2 (pid %3), which is not part of Tinkora.")
        .arg(QString::number(port), owner.name, QString::number(*owner.pid));
}

// Stopping it would only come back to the same question: the way back alone is offered.
QString unstoppableText(int port, const PortOwner& owner, platform::EndRight right) {
    if (right == platform::EndRight::system)
        return QCoreApplication::translate("starter",
                                           "Port %1 is held by the system (pid %2), which Tinkora Offline may "
                                           "not stop. Please free the port and try again.")
            .arg(port)
            .arg(*owner.pid);
    if (owner.name.isEmpty())
        return QCoreApplication::translate("starter",
                                           "Port %1 is held by a program (pid %2), which Tinkora Offline may "
                                           "not stop. Please close it and try again.")
            .arg(port)
            .arg(*owner.pid);
    return QCoreApplication::translate("starter", "Port %1 is held by %2 (pid %3), which Tinkora Offline may not stop. "
                                                  "Please close it and try again.")
        .arg(QString::number(port), owner.name, QString::number(*owner.pid));
}

// Shows whose port it is and waits for "Stop Program" or "Close Instance". True once the program
// has been stopped and has let go of the port; the start then goes on.
QCoro::Task<bool> askToStop(std::shared_ptr<Session> session, int port, PortOwner owner, QString before) {
    const QString text = before + otherProgramText(port, owner);
    if (!owner.pid) {
        session->halt(text); // nothing to stop by: only the way back
        co_return false;
    }
    if (const platform::EndRight right = platform::endRight(*owner.pid); right != platform::EndRight::allowed) {
        session->halt(before + unstoppableText(port, owner, right));
        co_return false;
    }
    session->halt(text, StartHalt::otherProgram);
    const bool stop = co_await qCoro(session.get(), &Session::answered);
    if (!stop || !session->live())
        co_return false;
    session->settled = false;
    session->state->changeStartHalt(StartHalt::none);
    session->show(owner.name.isEmpty()
                      ? QCoreApplication::translate("starter", "Stopping pid %1 on port %2..").arg(*owner.pid).arg(port)
                      : QCoreApplication::translate("starter", "Stopping %1 (pid %2) on port %3..")
                            .arg(owner.name, QString::number(*owner.pid), QString::number(port)));
    // Only the program named on the panel: if another has taken the port meanwhile, ask again.
    const PortOwner now = co_await findPortOwner(port);
    if (now.pid == owner.pid)
        co_await killProcessByPortAsync(port);
    co_await waitUntilPortIsFree(port, session->limits.freedPort);
    co_return session->live();
}

QCoro::Task<QString> portHeldText(int port) {
    const PortOwner owner = co_await findPortOwner(port);
    if (!owner.pid)
        co_return QCoreApplication::translate(
            "starter", "Port %1 is held by another program that could not be stopped. Please close it and try again.")
            .arg(port);
    if (owner.name.isEmpty())
        co_return QCoreApplication::translate("starter", "Port %1 is held by another program that could not be "
                                                         "stopped: process %2. Please close it and try again.")
            .arg(port)
            .arg(*owner.pid);
    co_return QCoreApplication::translate("starter", "Port %1 is held by another program that could not be stopped: "
                                                     "%2 (process %3). Please close it and try again.")
        .arg(QString::number(port), owner.name, QString::number(*owner.pid));
}

} // namespace

// Ends once the port is free or the limit for a stopped server to let go of it has passed.
QCoro::Task<bool> waitUntilPortIsFree(int port, milliseconds limit) {
    QElapsedTimer clock;
    clock.start();
    while (!co_await util::isPortAvailable(port)) {
        if (milliseconds(clock.elapsed()) >= limit)
            co_return false;
        co_await QCoro::sleepFor(milliseconds(100));
    }
    co_return true;
}

QString reservedPortWords(int port, HostSystem system) {
    const QString text = QCoreApplication::translate(
                             "starter", "Port %1 is reserved by the system: nothing listens there, yet the server may "
                                        "not use it.")
                             .arg(port) +
                         u' ';
    if (system == HostSystem::windows)
        return text + QCoreApplication::translate("starter", "Windows keeps ranges of ports for Hyper-V and WSL; "
                                                             "\"netsh interface ipv4 show excludedportrange "
                                                             "protocol=tcp\" lists them. Free the port from those "
                                                             "ranges and try again.");
    if (system == HostSystem::linux)
        return text + QCoreApplication::translate("starter", "Ports below net.ipv4.ip_unprivileged_port_start (sysctl) "
                                                             "are for privileged programs only. Lower it below %1 and "
                                                             "try again.")
                          .arg(port);
    return text +
           QCoreApplication::translate("starter", "Only privileged programs may use it. Allow the port and try again.");
}

QCoro::Task<std::optional<QString>> reservedPortText(int port) {
    const bool free = co_await util::isPortAvailable(port);
    if (!free || !platform::bindRefusedForRights(port))
        co_return std::nullopt;
    co_return reservedPortWords(port, runningSystem());
}

// Frees port 8888 for the development server: ours is stopped silently (and the build server
// with it), another program only after a press. False when the start cannot go on.
QCoro::Task<bool> clearDevServerPort(std::shared_ptr<Session> session) {
    for (int attempt = 1;; ++attempt) {
        co_await settleKills();
        if (!session->live())
            co_return false;
        if (co_await util::isPortAvailable(devServerPort))
            co_return session->live();
        const PortOwner owner = co_await findPortOwner(devServerPort);
        if (!session->live())
            co_return false;
        if (!owner.ours) {
            if (!co_await askToStop(session, devServerPort, owner, QString()))
                co_return false;
            session->show(QCoreApplication::translate("starter", "Starting Tinkora.."));
            continue;
        }
        if (attempt == attemptLimit) {
            const QString text = co_await portHeldText(devServerPort);
            session->halt(text);
            co_return false;
        }
        session->show(QCoreApplication::translate("starter", "Terminating previous session.."));
        co_await stopOursOnPort(devServerPort);
        co_await stopOursOnPort(buildServerPort);
        co_await waitUntilPortIsFree(devServerPort, session->limits.freedPort);
        co_await waitUntilPortIsFree(buildServerPort, session->limits.freedPort);
        session->show(QCoreApplication::translate("starter", "Starting Tinkora.."));
    }
}

// Frees port 9990 for the build server. A build server that a close has just stopped is given
// time to let go; the long text appears only when the port stays taken.
QCoro::Task<bool> clearBuildServerPort(std::shared_ptr<Session> session) {
    while (true) {
        co_await settleKills();
        if (!session->live())
            co_return false;
        if (co_await waitUntilPortIsFree(buildServerPort, session->limits.freedPort))
            co_return session->live();
        const PortOwner owner = co_await findPortOwner(buildServerPort);
        if (!session->live())
            co_return false;
        if (owner.ours) {
            co_await stopOursOnPort(buildServerPort);
            if (co_await waitUntilPortIsFree(buildServerPort, session->limits.freedPort))
                co_return session->live();
            session->halt(buildServerPortTaken());
            co_return false;
        }
        if (!co_await askToStop(session, buildServerPort, owner, buildServerPortTaken() + u' '))
            co_return false;
        session->show(QCoreApplication::translate("starter", "Starting tinkora buildserver.."));
    }
}

} // namespace starter
