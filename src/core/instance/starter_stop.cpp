// Stopping by port, with the launcher's own servers told apart from other programs.

#include "instance/starter.h"
#include "instance/starter_session.h"

#include "base/app_dirs.h"
#include "base/port_probe.h"
#include "ground/console.h"
#include "ground/detached.h"
#include "ground/text.h"
#include "platform/child_process.h"
#include "platform/port_owner.h"
#include "platform/process_command_line.h"
#include "platform/process_kill.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QSet>

namespace starter {
namespace {

Q_LOGGING_CATEGORY(lcStop, "tinkora.starter")

// The servers this run started, which outlive the start that began them: a later start, a close
// or the refresh must know them as ours whatever their command line.
QSet<qint64> startedServers;
// Their groups, with whatever each server started (a script's Java), for as long as any of it runs.
QList<std::shared_ptr<platform::ProcessGroup>> startedGroups;

std::shared_ptr<platform::ProcessGroup> groupHolding(qint64 pid) {
    startedGroups.removeIf([](const auto& group) { return !platform::groupRunning(*group); });
    for (const auto& group : std::as_const(startedGroups))
        if (platform::inGroup(pid, *group))
            return group;
    return nullptr;
}

// Kills whose lookup or termination is still pending. An attempt waits until none is, so a kill
// can never find a server that the attempt itself starts.
UnderWay& killsInFlight() {
    static UnderWay kills;
    return kills;
}

struct CountedKill : Counted {
    CountedKill() : Counted(killsInFlight()) {}
};

bool isPathEnd(QChar c) {
    return c == u'/' || c == u'\\' || c == u'"' || c == u'\'' || c.isSpace();
}

// Asks the process to end so that it can save (the development server keeps the students'
// projects), forcing it only where the system allows and after a bound. The port is 0 for a
// server of this run stopped by its process, not by its port.
QCoro::Task<> stop(qint64 pid, int port) {
    const CountedKill counted;
    const QString where = port ? QStringLiteral("on port %1").arg(port) : QStringLiteral("(a server of this start)");
    if (!platform::mayTerminate(pid, QCoreApplication::applicationPid(), runningSystem())) {
        qCWarning(lcStop).noquote() << "Not stopping process" << pid << where
                                    << "- it is the launcher itself or a system process.";
        co_return;
    }
    // A server of this run goes with everything it started.
    if (const std::shared_ptr<platform::ProcessGroup> group = groupHolding(pid)) {
        qCInfo(lcStop).noquote() << "Stopping process" << pid << where << "with the group of server" << group->leader;
        if (!co_await platform::stopGroup(group))
            qCWarning(lcStop).noquote() << "The group of server" << group->leader << "has not ended.";
        co_return;
    }
    // Signalled only while it is the process found: its identifier may go to another once it ends.
    const std::optional<platform::ProcessIdentity> process = platform::identify(pid);
    if (!process)
        co_return;
    qCInfo(lcStop).noquote() << "Stopping process" << pid << where;
    if (!co_await platform::stopProcess(*process))
        qCWarning(lcStop).noquote() << "Process" << pid << where << "has not ended.";
}

// A server of this start, which may have ended and left what it started running: its port
// cannot find that, so the group is asked and, where the system allows, forced.
QCoro::Task<> stopServer(std::shared_ptr<Server> server) {
    const CountedKill counted;
    if (!server->group) {
        if (!server->ended)
            co_await stop(server->pid, 0);
        co_return;
    }
    if (!platform::groupRunning(*server->group))
        co_return;
    qCInfo(lcStop).noquote() << "Stopping server" << server->pid << "and what it started";
    if (!co_await platform::stopGroup(server->group))
        qCWarning(lcStop).noquote() << "The group of server" << server->pid << "has not ended.";
}

// What of Tinkora still runs once the stops have acted: a server this run started, or one found
// on its port that runs from the application directory.
QCoro::Task<std::optional<Text>> stillRunning() {
    const QList<std::shared_ptr<platform::ProcessGroup>> groups = startedGroups;
    for (const std::shared_ptr<platform::ProcessGroup>& group : groups)
        if (platform::groupRunning(*group))
            co_return text::translate("starter", "a server it started, pid %1").arg(QString::number(group->leader));
    for (const int port : {buildServerPort, devServerPort}) {
        const PortOwner owner = co_await findPortOwner(port);
        if (owner.pid && owner.ours)
            co_return owner.name.isEmpty() ? text::translate("starter", "pid %1 on port %2")
                                                 .arg(QString::number(*owner.pid), QString::number(port))
                                           : text::translate("starter", "%1, pid %2 on port %3")
                                                 .arg(owner.name, QString::number(*owner.pid), QString::number(port));
    }
    co_return std::nullopt;
}

} // namespace

Session::Session(MyHomePageState* state, TimeLimits limits) : state(state), limits(limits) {
    if (state)
        connect(state, &QObject::destroyed, this, &Session::end);
}

void Session::show(const QString& text) {
    if (live())
        state->changeStartingStage(text);
}

void Session::halt(const QString& text, StartHalt why) {
    if (!live())
        return;
    settled = true;
    state->changeStartingStage(text);
    state->changeStartHalt(why);
}

void Session::end() {
    if (ended_)
        return;
    ended_ = true;
    emit answered(false);
}

// One start at a time for the whole launcher: "Close Instance" and "Stop Program" reach the
// one in progress, which a newer start replaces.
std::shared_ptr<Session>& currentSession() {
    static std::shared_ptr<Session> session;
    return session;
}

UnderWay& startsUnderWay() {
    static UnderWay starts;
    return starts;
}

QCoro::Task<> settleKills() {
    while (killsInFlight().count > 0)
        co_await qCoro(&killsInFlight(), &UnderWay::settled);
}

void noteServerStarted(qint64 pid, std::shared_ptr<platform::ProcessGroup> group) {
    startedServers.insert(pid);
    if (group)
        startedGroups.append(std::move(group));
}

// Its identifier may now be given to another program.
void noteServerEnded(qint64 pid) {
    startedServers.remove(pid);
}

bool refersToAppDir(const QString& commandLine, const QString& appDir, HostSystem system) {
    QString line = commandLine;
    QString dir = appDir;
    while (dir.size() > 1 && (dir.endsWith(u'/') || dir.endsWith(u'\\')))
        dir.chop(1);
    if (dir.isEmpty())
        return false;
    const bool windows = system == HostSystem::windows;
    if (windows) {
        line.replace(u'/', u'\\');
        dir.replace(u'/', u'\\');
    }
    const Qt::CaseSensitivity cs = windows ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // The directory itself or a path below it, never a longer name that merely begins like it.
    for (qsizetype at = line.indexOf(dir, 0, cs); at >= 0; at = line.indexOf(dir, at + 1, cs)) {
        const qsizetype end = at + dir.size();
        if (end == line.size() || isPathEnd(line[end]))
            return true;
    }
    return false;
}

QCoro::Task<PortOwner> findPortOwner(int port) {
    PortOwner owner;
    try {
        owner.pid = co_await platform::findListeningProcess(port);
    } catch (...) {
        reportUnhandledError(std::current_exception());
    }
    if (owner.pid == 0)
        owner.pid.reset(); // the system hides the owner (Wine does): nobody to name or stop
    if (!owner.pid)
        co_return owner;
    owner.name = platform::processName(*owner.pid).value_or(QString());
    if (startedServers.contains(*owner.pid) || groupHolding(*owner.pid)) {
        owner.ours = true;
        co_return owner;
    }
    const std::optional<QString> commandLine = co_await platform::processCommandLine(*owner.pid);
    const std::optional<QString> appDir = util::resolveAppDir();
    owner.ours = commandLine && appDir && refersToAppDir(*commandLine, *appDir, runningSystem());
    co_return owner;
}

QCoro::Task<> killProcessByPortAsync(int port) {
    const CountedKill counted;
    const std::optional<qint64> pid = co_await platform::findListeningProcess(port);
    if (pid)
        co_await stop(*pid, port);
}

void killProcessByPort(int port) {
    startDetached(killProcessByPortAsync(port));
}

QCoro::Task<> stopOursOnPort(int port) {
    const CountedKill counted;
    const PortOwner owner = co_await findPortOwner(port);
    if (!owner.pid)
        co_return;
    if (!owner.ours) {
        qCInfo(lcStop) << "Leaving process" << *owner.pid << owner.name << "on port" << port
                       << "running: it is not part of Tinkora.";
        co_return;
    }
    co_await stop(*owner.pid, port);
}

QCoro::Task<> killInstance(MyHomePageState* state) {
    if (const std::shared_ptr<Session> session = currentSession()) {
        session->end();
        // A server that never opened its port has no listener to be found by.
        for (const std::shared_ptr<Server>& server : std::as_const(session->servers))
            startDetached(stopServer(server));
        session->servers.clear();
    }
    startDetached(stopOursOnPort(buildServerPort));
    startDetached(stopOursOnPort(devServerPort));
    state->changeRunningState(false);
    state->changeStartingState(false);
    state->changeStartHalt(StartHalt::none);
    co_return;
}

QCoro::Task<bool> stopInstanceForRemoval(QPointer<MyHomePageState> state) {
    if (!state)
        co_return false;
    // A start puts the projects back below "build" while the refresh would move them aside: the two
    // never overlap, since no start begins while a refresh runs.
    if (startsUnderWay().count > 0) {
        state->showSnackBar(QCoreApplication::translate("starter", "A start of Tinkora is under way, so nothing was "
                                                                   "deleted. Press \"Update Tinkora\" again once it "
                                                                   "has finished."));
        co_return false;
    }
    co_await killInstance(state);
    // The development server saves the projects as it ends; a server of ours that does not end
    // when asked has been forced by now.
    const QDeadlineTimer deadline(platform::gracefulStopLimit);
    co_await settleKills();
    while (!deadline.hasExpired()) {
        const bool devServerFree = co_await util::isPortAvailable(devServerPort);
        const bool buildServerFree = co_await util::isPortAvailable(buildServerPort);
        if (devServerFree && buildServerFree)
            break;
        co_await QCoro::sleepFor(std::chrono::milliseconds(100));
    }
    const std::optional<Text> running = co_await stillRunning();
    if (!running)
        co_return true;
    const Text text = text::translate("starter", "Nothing was deleted: Tinkora is still running (%1) and did not end "
                                                 "when asked. Close it and press \"Update Tinkora\" again.")
                          .arg(*running);
    console::writeLine(console::Stream::error, QStringLiteral("The refresh stopped: ") + text.english);
    if (state)
        state->showSnackBar(text.shown);
    co_return false;
}

} // namespace starter
