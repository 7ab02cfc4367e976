#include "instance/starter.h"
#include "instance/starter_session.h"

#include "base/app_dirs.h"
#include "base/dependency_dirs.h"
#include "base/installed.h"
#include "base/launcher_state.h"
#include "base/open_url.h"
#include "base/port_probe.h"
#include "base/settings.h"
#include "ground/detached.h"
#include "ground/errors.h"
#include "ground/worker.h"
#include "install/projects.h"
#include "platform/child_process.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QProcess>
#include <stdexcept>

namespace starter {
namespace {

using std::chrono::milliseconds;

QString describeLimit(milliseconds limit) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit).count();
    if (seconds >= 60 && seconds % 60 == 0)
        return seconds == 60
                   ? QCoreApplication::translate("starter", "1 minute")
                   : QCoreApplication::translate("starter", "%1 minutes").arg(QLocale().toString(seconds / 60));
    return seconds == 1 ? QCoreApplication::translate("starter", "1 second")
                        : QCoreApplication::translate("starter", "%1 seconds").arg(QLocale().toString(seconds));
}

// Starts a server whose output goes to the log buffer, and watches it until it ends. The
// process object deletes itself once the server has ended.
QCoro::Task<std::shared_ptr<Server>> startServer(Session& session, const QString& program, const QStringList& arguments,
                                                 const QString& workingDirectory) {
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setWorkingDirectory(workingDirectory);
    auto server = std::make_shared<Server>();
    QObject::connect(process, &QProcess::finished, [server](int exitCode, QProcess::ExitStatus status) {
        server->ended = true;
        server->exitCode = exitCode;
        server->crashed = status == QProcess::CrashExit;
        noteServerEnded(server->pid);
    });
    try {
        server->group = co_await platform::startInGroup(process);
    } catch (...) {
        process->deleteLater();
        throw;
    }
    server->pid = process->processId();
    noteServerStarted(server->pid, server->group);
    session.servers.append(server);
    captureOutput(process);
    co_return server;
}

enum class Outcome { listening, ended, timedOut, closed };

// Waits until the server's port opens, the server ends, the limit passes or the start is closed.
// Once the port is open the server is no longer watched: what it does later changes nothing.
QCoro::Task<Outcome> waitForServer(std::shared_ptr<Session> session, std::shared_ptr<Server> server, int port) {
    QElapsedTimer clock;
    clock.start();
    while (true) {
        if (!session->live())
            co_return Outcome::closed;
        if (server->ended)
            co_return Outcome::ended;
        if (!co_await util::isPortAvailable(port))
            co_return session->live() ? Outcome::listening : Outcome::closed;
        if (milliseconds(clock.elapsed()) >= session->limits.serverPort)
            co_return Outcome::timedOut;
        co_await QCoro::sleepFor(milliseconds(100));
    }
}

// Says which server ended or never listened; true when it listens.
bool reportOutcome(Session& session, Outcome outcome, const Server& server, const QString& name, int port) {
    if (outcome == Outcome::ended) {
        session.halt(server.crashed
                         ? QCoreApplication::translate("starter", "The %1 ended abnormally before it opened port %2. "
                                                                  "\"Copy Logs\" holds its output.")
                               .arg(name, QString::number(port))
                         : QCoreApplication::translate("starter",
                                                       "The %1 ended with exit code %2 before it opened port "
                                                       "%3. \"Copy Logs\" holds its output.")
                               .arg(name, QString::number(server.exitCode), QString::number(port)));
    } else if (outcome == Outcome::timedOut) {
        session.halt(QCoreApplication::translate(
                         "starter", "The %1 did not open port %2 within %3. \"Copy Logs\" holds its output.")
                         .arg(name, QString::number(port), describeLimit(session.limits.serverPort)));
    }
    return outcome == Outcome::listening;
}

// Starts one server and waits for its port; false when the start cannot go on (the stage says why).
QCoro::Task<bool> runServer(std::shared_ptr<Session> session, QString name, int port, QString program,
                            QStringList arguments, QString workingDirectory) {
    std::shared_ptr<Server> server;
    try {
        server = co_await startServer(*session, program, arguments, workingDirectory);
    } catch (...) {
        session->halt(QCoreApplication::translate("starter", "The %1 could not be started: %2")
                          .arg(name, describeError(std::current_exception()).shown));
        reportUnhandledError(std::current_exception());
        co_return false;
    }
    const Outcome outcome = co_await waitForServer(session, server, port);
    // (Awaited on a line of its own: some compilers mishandle an await in a condition's initialiser.)
    std::optional<QString> reserved;
    if (outcome == Outcome::ended)
        reserved = co_await reservedPortText(port);
    if (reserved) {
        session->halt(*reserved);
        co_return false;
    }
    co_return reportOutcome(*session, outcome, *server, name, port);
}

void buildServerIsRunning(Session& session) {
    if (!session.live())
        return;
    session.settled = true;
    session.show(QCoreApplication::translate("starter", "Tinkora Local Instance is running!"));
    session.state->changeRunningState(true);
    openInBrowser(session.state);
}

// Works out a server's command line; when that fails (no settings, no application directory),
// the start halts saying why and false comes back.
template <typename Steps> bool prepare(Session& session, const QString& server, Steps steps) {
    try {
        steps();
        return true;
    } catch (...) {
        session.halt(QCoreApplication::translate("starter", "The %1 could not be started: %2")
                         .arg(server, describeError(std::current_exception()).shown));
        reportUnhandledError(std::current_exception());
        return false;
    }
}

QCoro::Task<> runBuildserver(std::shared_ptr<Session> session) {
    session->show(QCoreApplication::translate("starter", "Starting tinkora buildserver.."));
    if (!co_await clearBuildServerPort(session))
        co_return;
    QStringList arguments;
    QString workingDirectory;
    const QString name = QCoreApplication::translate("starter", "build server");
    if (!prepare(*session, name, [&] {
            arguments = buildServerArguments();
            workingDirectory = joinPath(runningSystem(), {util::depsFolder(), dependency_dirs::buildserver.directory});
        }))
        co_return;
    if (co_await runServer(session, name, buildServerPort, QStringLiteral("java"), arguments, workingDirectory))
        buildServerIsRunning(*session);
}

// Where the build server keeps its cache: in "build" of the account's own copy; on the shared
// set, which the account may not write, in the account's own folder.
QString dexCacheFolder() {
    if (util::usesSharedSet())
        return util::appPath({QStringLiteral("cache"), QStringLiteral("dexCache")});
    return util::appPath({dependency_dirs::build.directory, QStringLiteral("build"), QStringLiteral("dexCache")});
}

} // namespace

// The "*" reaches Java as it stands: no shell expands it, and Java reads it as every JAR archive
// in the working directory. The token is a secret: it goes nowhere but this list.
QStringList buildServerArguments() {
    return {
        QStringLiteral("-Xms3000m"),
        QStringLiteral("-Xmx3000m"),
        QStringLiteral("-Djava.awt.headless=true"),
        QStringLiteral("-classpath"),
        QStringLiteral("*"),
        QStringLiteral("com.daruru.quimbradore.buildserver.BuildServer"),
        QStringLiteral("--dexCacheDir"),
        dexCacheFolder(),
        QStringLiteral("--shutdownToken"),
        settings::value(settings::key::shutdownToken),
    };
}

QStringList devServerArguments() {
    const bool loopback = settings::valueOr(settings::key::devServerAddress, QStringLiteral("all")) == u"loopback";
    QStringList arguments{QStringLiteral("--port=8888"),
                          loopback ? QStringLiteral("--address=127.0.0.1") : QStringLiteral("--address=0.0.0.0")};
    if (util::usesSharedSet()) {
        const QString own = projects::keptFolder();
        arguments << QStringLiteral("--jvm_flag=-Ddatastore.backing_store=") +
                         joinPath(runningSystem(), {own, QStringLiteral("local_db.bin")})
                  << QStringLiteral("--jvm_flag=-Dblobstore.backing_store=") + own
                  << QStringLiteral("--jvm_flag=-Ddatastore.no_index_auto_gen=true");
    }
    return arguments << joinPath(runningSystem(), {util::depsFolder(), dependency_dirs::build.directory,
                                                   QStringLiteral("build"), QStringLiteral("war")});
}

namespace {

// Blocks: run on a worker. The account's own copy gets its projects back below "build"; the
// shared set gets the account's own folders, which the servers are pointed at, and an own copy
// from before it arrived gives its projects to them and goes.
projects::OwnCopy prepareProjects(bool shared) {
    if (!shared) {
        projects::putBack();
        return projects::OwnCopy::none;
    }
    const projects::OwnCopy own = projects::leaveOwnCopy();
    projects::prepareOwnFolder();
    if (!QDir().mkpath(dexCacheFolder()))
        fail(text::translate("starter", "The folder %1 cannot be created.")
                 .arg(QDir::toNativeSeparators(dexCacheFolder())));
    return own;
}

void tellOwnCopy(MyHomePageState* state, projects::OwnCopy own) {
    if (!state || own == projects::OwnCopy::none)
        return;
    const QString moved =
        own == projects::OwnCopy::removed
            ? QCoreApplication::translate("starter",
                                          "Your projects are now in %1. This computer's Tinkora is shared by "
                                          "all its accounts, so your own copy of it was removed to give the "
                                          "space back.")
            : QCoreApplication::translate("starter",
                                          "Your projects are now in %1. This computer's Tinkora is shared by "
                                          "all its accounts, so your own copy of it is no longer used; part "
                                          "of it could not be removed yet: a program may still be using it.");
    state->showSnackBar(moved.arg(QDir::toNativeSeparators(projects::keptFolder())));
}

QCoro::Task<> runStart(std::shared_ptr<Session> session) {
    if (!co_await clearDevServerPort(session))
        co_return;
    const bool shared = util::usesSharedSet();
    // Nothing of an own copy is removed under its build server.
    if (shared && !co_await clearBuildServerPort(session))
        co_return;
    // Never a development server without the projects: it would start an empty datastore.
    const QStringList setAside = projects::setAsideNow();
    try {
        auto own = std::make_shared<projects::OwnCopy>(projects::OwnCopy::none);
        const QFuture<void> preparing = worker::run([shared, own] { *own = prepareProjects(shared); });
        co_await preparing;
        projects::tellSetAside(session->state, setAside);
        tellOwnCopy(session->state, *own);
    } catch (...) {
        projects::tellSetAside(session->state, setAside);
        session->halt(QCoreApplication::translate(
                          "starter", "Tinkora was not started, so that it does not run without your projects: %1")
                          .arg(describeError(std::current_exception()).shown));
        reportUnhandledError(std::current_exception());
        co_return;
    }
    if (!session->live())
        co_return;
    QString script;
    QStringList arguments;
    const QString name = QCoreApplication::translate("starter", "development server");
    if (!prepare(*session, name, [&] {
            script = util::getAppengineDevAppserverScript();
            arguments = devServerArguments();
        }))
        co_return;
    if (co_await runServer(session, name, devServerPort, script, arguments, QString()))
        co_await runBuildserver(session);
}

} // namespace

QCoro::Task<> startTinkora(MyHomePageState* state, TimeLimits limits) {
    // Nothing starts from the directories a refresh may be moving or deleting.
    if (state->refreshing())
        co_return;
    std::shared_ptr<Session>& current = currentSession();
    if (current && current->live() && !current->settled)
        co_return; // one start at a time
    if (current)
        current->end();
    const auto session = std::make_shared<Session>(state, limits);
    current = session;
    const Counted underWay(startsUnderWay());
    state->changeDownloadingState(false);
    state->changeStartingState(true);
    state->changeStartHalt(StartHalt::none);
    state->changeStartingStage(QCoreApplication::translate("starter", "Starting Tinkora.."));
    // Whatever escapes a step (a probe that cannot resolve "localhost", a kill that fails) must
    // not leave the panel at "Starting Tinkora.." with no way back.
    try {
        QCoro::Task<> starting = runStart(session);
        co_await std::move(starting);
    } catch (...) {
        session->halt(QCoreApplication::translate("starter", "Tinkora could not be started: %1")
                          .arg(describeError(std::current_exception()).shown));
        reportUnhandledError(std::current_exception());
    }
}

void stopOtherProgram() {
    const std::shared_ptr<Session>& session = currentSession();
    if (session && session->live() && session->state->startHalt() == StartHalt::otherProgram)
        emit session->answered(true);
}

QString copyLogs() {
    return logs();
}

void openInBrowser(MyHomePageState* state) {
    if (!util::openUrl(instanceAddress) && state)
        state->showSnackBar(
            QCoreApplication::translate("starter", "No web browser could be opened. Open %1 in your browser.")
                .arg(instanceAddress));
}

} // namespace starter
