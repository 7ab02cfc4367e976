/*
 * Runs the launcher in a child process under a list of steps and passes the results back through a
 * JSON file. The parent side builds the arguments, starts the child and reads the file. The child
 * side recognises its flag, sets up services and settings, then drives the home page one step at a
 * time and stops at the first step that fails. The report is rewritten whole after each step, so a
 * killed child still leaves the record of the steps before.
 */
#include "launcher_child.h"

#include "async_wait.h"
#include "base/app_dirs.h"
#include "base/port_probe.h"
#include "base/settings.h"
#include "ground/console.h"
#include "home_page_driver.h"
#include "instance/starter.h"
#include "platform/http_client.h"
#include "platform/preferences.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSaveFile>
#include <QTest>

namespace launcherChild {
namespace {

const char* const flag = "--launcher-child";

bool portsFree() {
    return testing::awaitTask(util::isPortAvailable(8888)) && testing::awaitTask(util::isPortAvailable(9990));
}

bool runStep(HomePageDriver& driver, const QString& step) {
    constexpr int limit = 90000;
    // Counted before the button is pressed, so a snack bar left from an earlier step cannot
    // satisfy the wait.
    const qsizetype snackBarsBefore = driver.snackBars.size();
    const auto newSnackBar = [&] { return driver.snackBars.size() > snackBarsBefore; };
    if (step == u"download")
        return driver.download(limit);
    if (step == u"start")
        return driver.start(limit);
    if (step == u"copy")
        return driver.press(QStringLiteral("copyLogsButton")) && driver.waitFor(newSnackBar, limit);
    if (step == u"update")
        return driver.press(QStringLiteral("updateButton")) && driver.waitFor(newSnackBar, limit);
    if (step == u"close") {
        if (!driver.press(QStringLiteral("closeInstanceButton")) || !driver.waitFor(portsFree, limit))
            return false;
        // A server's group may outlive its port for a moment; the step ends once its stop has.
        testing::awaitTask(starter::settleKills(), limit);
        return true;
    }
    // The prefix has five characters, so "hold:/tmp/go" waits for /tmp/go to exist.
    if (step.startsWith(QStringLiteral("hold:")))
        return driver.waitFor([path = step.mid(5)] { return QFileInfo::exists(path); }, limit);
    // Blocks until the shell ends, without the time limit of the other steps. A shell that crashes
    // or cannot start gives a negative code and so counts as a failed step.
    if (step.startsWith(QStringLiteral("sh:")))
        return QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), step.mid(3)}) == 0;
    // An unknown step fails like any other: the run ends and the report names it under "failed".
    return false;
}

// What the screen and the application directory show now.
QJsonObject snapshot(HomePageDriver& driver, const QString& step) {
    const QStringList entries =
        QDir(util::requireAppDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    return {{QStringLiteral("step"), step},
            {QStringLiteral("panels"), driver.panels()},
            {QStringLiteral("mainButton"), driver.mainButton()},
            {QStringLiteral("appDir"), QJsonArray::fromStringList(entries)}};
}

void writeReport(const QString& path, HomePageDriver& driver, const QStringList& done, const QJsonArray& after,
                 const QString& failed) {
    QJsonObject report{
        {QStringLiteral("done"), QJsonArray::fromStringList(done)},
        {QStringLiteral("after"), after},
        {QStringLiteral("downloadingStages"), QJsonArray::fromStringList(driver.downloadingStages)},
        {QStringLiteral("startingStages"), QJsonArray::fromStringList(driver.startingStages)},
        {QStringLiteral("snackBars"), QJsonArray::fromStringList(driver.snackBars)},
        {QStringLiteral("logs"), starter::logs()},
        {QStringLiteral("clipboard"), QGuiApplication::clipboard()->text()},
    };
    if (!failed.isEmpty())
        report.insert(QStringLiteral("failed"), failed);
    // QSaveFile writes to a temporary file and puts it in place on commit, so a parent reading
    // during the run finds the previous report or the new one, not half of one.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(report).toJson());
        file.commit();
    }
}

} // namespace

std::optional<int> runIfAsked(int argc, char** argv) {
    // The report path is required; with the flag alone the program goes on as if it were no child.
    if (argc < 3 || QByteArray(argv[1]) != flag)
        return std::nullopt;
    const QString report = QString::fromLocal8Bit(argv[2]);
    // As the launcher's own main() does.
    console::installMessageHandler();
    try {
        // An exception here does not end the child: the settings are still loaded and the steps
        // still run.
        preferences::registerPlatformServices();
    } catch (...) {
    }
    settings::load();
    http_client::useSystemProxy();
    HomePageDriver driver;
    QStringList done;
    QJsonArray after;
    // Written before the first step, so the parent can tell a child that got through its setup
    // from one that did not.
    writeReport(report, driver, done, after, {});
    for (int i = 3; i < argc; ++i) {
        const QString step = QString::fromLocal8Bit(argv[i]);
        const bool finished = runStep(driver, step);
        // Taken for a failed step too, so "after" can be one longer than "done". With the steps
        // download and start, where start fails, "done" holds download, "after" holds both,
        // "failed" is start and the exit code is 1.
        after.append(snapshot(driver, step));
        if (!finished) {
            writeReport(report, driver, done, after, step);
            return 1;
        }
        done.append(step);
        writeReport(report, driver, done, after, {});
    }
    return 0;
}

QStringList arguments(const QString& report, const QStringList& steps) {
    return QStringList{QString::fromLatin1(flag), report} + steps;
}

QJsonObject readReport(const QString& path) {
    QFile file(path);
    // A missing file and one that does not parse as a JSON object both give an empty object.
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

MountedRun runWithOwnMounts(const QString& settingsFile, const QString& report, const QStringList& steps, int ms) {
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TINKORA_OFFLINE_SETTINGS"), settingsFile);
    child.setProcessEnvironment(environment);
    // unshare replaces itself with this program, which finds the flag as its first argument, the
    // report path as its second and the steps after them.
    child.start(QStringLiteral("unshare"),
                QStringList{QStringLiteral("-m"), QCoreApplication::applicationFilePath()} + arguments(report, steps));
    // Servers of the test (a version server, say) answer from this event loop.
    if (!QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, ms)) {
        // The time limit has passed. The wait after the kill collects the exit status, which is
        // then not a normal exit, so the caller gets -1 along with the last report written.
        child.kill();
        child.waitForFinished();
    }
    return {readReport(report), child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1, child.readAll()};
}

} // namespace launcherChild
