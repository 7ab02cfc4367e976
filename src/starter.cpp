#include "starter.h"

#include "home_page.h"
#include "platform/child_process.h"
#include "platform/detached.h"
#include "platform/port_owner.h"
#include "platform/process_kill.h"
#include "settings.h"
#include "util.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QClipboard>
#include <QLoggingCategory>
#include <QPointer>
#include <QProcess>
#include <functional>
#include <stdexcept>

namespace starter {
namespace {

Q_LOGGING_CATEGORY(lcStarter, "tinkora.starter")

constexpr int devServerPort = 8888;
constexpr int buildServerPort = 9990;
constexpr int attemptLimit = 3;
constexpr std::chrono::minutes serverPortLimit{3};
constexpr std::chrono::seconds freedPortLimit{5};

QPointer<MyHomePageState> callback;

// Every start and every close begins a new session. Continuations of an older one (a port wait,
// the build server step) then do nothing, so a closed or superseded start never acts.
int session = 0;

// Counts kills whose lookup or termination is still pending. An attempt waits until none is,
// so a kill can never find a server that the attempt itself starts.
class KillsInFlight : public QObject {
    Q_OBJECT
public:
    int count = 0;
    void finishOne() {
        if (--count == 0)
            emit settled();
    }
signals:
    void settled();
};

KillsInFlight& killsInFlight() {
    static KillsInFlight kills;
    return kills;
}

QCoro::Task<> settleKills() {
    while (killsInFlight().count > 0)
        co_await qCoro(&killsInFlight(), &KillsInFlight::settled);
}

void showStage(const QString& text) {
    if (callback)
        callback->changeStartingStage(text);
}

// Starts a server whose output goes to the log buffer. The process object lives until the
// server ends; the launcher keeps no other handle on it and never stops it through it.
QCoro::Task<> startServer(const QString& program, const QStringList& arguments, const QString& workingDirectory) {
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setWorkingDirectory(workingDirectory);
    try {
        co_await platform::startChild(process);
    } catch (...) {
        process->deleteLater();
        throw;
    }
    captureOutput(process);
}

// Says on the starting panel and on standard error why a server could not be started, and
// ends the session so its pending port wait no longer matters.
void reportStartFailure(const QString& server, const std::exception_ptr& error) {
    ++session;
    showStage(QStringLiteral("The %1 could not be started: %2").arg(server, describeError(error)));
    reportUnhandledError(error);
}

// Waits for a server's port; then takes the next step, or after the time limit says which port
// never opened. Nothing happens when the session has ended meanwhile.
QCoro::Task<> watchPort(int port, QString server, std::function<void()> next) {
    const int ofSession = session;
    QElapsedTimer clock;
    clock.start();
    bool listening = false;
    // Waits in slices, so that a wait whose session has ended stops within a second.
    while (!listening && ofSession == session && std::chrono::milliseconds(clock.elapsed()) < serverPortLimit)
        listening = co_await util::waitUntilPortIsUnavailable(port, std::chrono::seconds(1));
    if (ofSession != session)
        co_return;
    if (listening)
        next();
    else
        showStage(QStringLiteral("The %1 did not open port %2 within 3 minutes. \"Copy Logs\" holds its output.")
                      .arg(server)
                      .arg(port));
}

QCoro::Task<> startDevServer() {
    startDetached(watchPort(devServerPort, QStringLiteral("development server"),
                            [] { startDetached(runBuildserver()); }));
    try {
        const QString script = util::getAppengineDevAppserverScript();
        const QString webApp = util::appPath({QStringLiteral("build"), QStringLiteral("build"), QStringLiteral("war")});
        const QStringList arguments{QStringLiteral("--port=8888"), QStringLiteral("--address=0.0.0.0"), webApp};
        co_await startServer(script, arguments, QString());
    } catch (...) {
        reportStartFailure(QStringLiteral("development server"), std::current_exception());
    }
}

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
        util::appPath({QStringLiteral("build"), QStringLiteral("build"), QStringLiteral("dexCache")}),
        QStringLiteral("--shutdownToken"),
        settings::value(QStringLiteral("shutdownToken")),
    };
}

QCoro::Task<QString> portHeldText(int port) {
    std::optional<qint64> pid;
    try {
        pid = co_await platform::findListeningProcess(port);
    } catch (...) {
        reportUnhandledError(std::current_exception());
    }
    const QString start = QStringLiteral("Port %1 is held by another program that could not be stopped").arg(port);
    const QString end = QStringLiteral(". Please close it and try again.");
    if (!pid)
        co_return start + end;
    const std::optional<QString> name = platform::processName(*pid);
    const QString process = QStringLiteral("process %1").arg(*pid);
    co_return start + QStringLiteral(": ") + (name ? QStringLiteral("%1 (%2)").arg(*name, process) : process) + end;
}

// Gives a killed server a moment to let go of its port before the next attempt probes it.
QCoro::Task<> waitUntilPortIsFree(int port) {
    QElapsedTimer clock;
    clock.start();
    while (!co_await util::isPortAvailable(port) && std::chrono::milliseconds(clock.elapsed()) < freedPortLimit)
        co_await QCoro::sleepFor(std::chrono::milliseconds(100));
}

} // namespace

QCoro::Task<> startTinkora(MyHomePageState* state) {
    QPointer<MyHomePageState> guard(state);
    const int ofSession = ++session;
    for (int attempt = 1;; ++attempt) {
        co_await settleKills();
        if (!guard || ofSession != session)
            co_return;
        callback = guard;
        guard->changeDownloadingState(false);
        callback->changeStartingState(true);
        guard->changeStartingStage(QStringLiteral("Starting Tinkora.."));
        const bool free = co_await util::isPortAvailable(devServerPort);
        if (!guard || ofSession != session)
            co_return;
        if (free) {
            co_await startDevServer();
            co_return;
        }
        if (attempt == attemptLimit) {
            const QString text = co_await portHeldText(devServerPort);
            if (guard && ofSession == session)
                guard->changeStartingStage(text);
            co_return;
        }
        guard->changeStartingStage(QStringLiteral("Terminating previous session.."));
        for (int port : {devServerPort, buildServerPort}) {
            try {
                co_await killProcessByPortAsync(port);
            } catch (...) {
                reportUnhandledError(std::current_exception());
            }
        }
        co_await waitUntilPortIsFree(devServerPort);
    }
}

QCoro::Task<> runBuildserver() {
    const int ofSession = session;
    showStage(QStringLiteral("Starting tinkora buildserver.."));
    const bool free = co_await util::isPortAvailable(buildServerPort);
    if (ofSession != session)
        co_return;
    if (!free) {
        showStage(QStringLiteral("Either a previous buildserver is running or the buildserver port is unavailable, "
                                 "please kill the process using the buildserver port and try again."));
        co_return;
    }
    startDetached(watchPort(buildServerPort, QStringLiteral("build server"), [] { buildServerIsRunning(); }));
    try {
        const QStringList arguments = buildServerArguments();
        const QString workingDirectory = util::appPath({QStringLiteral("buildserver")});
        co_await startServer(QStringLiteral("java"), arguments, workingDirectory);
    } catch (...) {
        reportStartFailure(QStringLiteral("build server"), std::current_exception());
    }
}

void buildServerIsRunning() {
    showStage(QStringLiteral("Tinkora Local Instance is running!"));
    if (callback)
        callback->changeRunningState(true);
    util::openUrl(QStringLiteral("http://localhost:8888"));
}

QCoro::Task<> killProcessByPortAsync(int port) {
    KillsInFlight& kills = killsInFlight();
    ++kills.count;
    struct Settle {
        KillsInFlight& kills;
        ~Settle() { kills.finishOne(); }
    } settle{kills};

    const std::optional<qint64> pid = co_await platform::findListeningProcess(port);
    if (!pid)
        co_return;
    if (!platform::mayTerminate(*pid, QCoreApplication::applicationPid(), runningSystem())) {
        qCWarning(lcStarter) << "Not stopping process" << *pid << "on port" << port
                             << "- it is the launcher itself or a system process.";
        co_return;
    }
    qCInfo(lcStarter) << "Stopping process" << *pid << "listening on port" << port;
    platform::terminateProcess(*pid);
}

void killProcessByPort(int port) { startDetached(killProcessByPortAsync(port)); }

QCoro::Task<> killInstance(MyHomePageState* state) {
    ++session;
    killProcessByPort(buildServerPort);
    killProcessByPort(devServerPort);
    state->changeRunningState(false);
    state->changeStartingState(false);
    co_return;
}

QCoro::Task<> copyLogs() {
    if (!callback)
        throw std::runtime_error("Copy Logs needs the home screen, which only a start makes known.");
    QGuiApplication::clipboard()->setText(logs());
    callback->showSnackBar(QStringLiteral("Logs copied to clipboard!"));
    co_return;
}

} // namespace starter

#include "starter.moc"
