#include "async_wait.h"
#include "base/app_dirs.h"
#include "base/launcher_state.h"
#include "ground/detached.h"
#include "helper_programs.h"
#include "instance/starter.h"
#include "platform/child_process.h"
#include "platform/process_kill.h"
#include "private_network.h"
#include "temp_home.h"
#include "wine.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// A script that starts a helper server in the background and ends at once, as a development
// server script that does not "exec" its Java may. The helper notes its identifier in pidFile.
QString leavesAChild(const QString& pidFile) {
    const QString child =
        helpers::selfCommand({QStringLiteral("--serve"), QStringLiteral("0"), QStringLiteral("left behind"),
                              QStringLiteral("--pid-file"), QDir::toNativeSeparators(pidFile)});
    if (runningSystem() == HostSystem::windows)
        return QStringLiteral("start \"\" /b %1 > nul 2>&1\nexit /b 0\n").arg(child);
    return child + QStringLiteral(" > /dev/null 2>&1 &\nexit 0\n");
}

qint64 readPid(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
}

} // namespace

// A server is ended with everything it started, also when it has ended itself and left a child
// that never opened the server's port. Whole starts on port 8888, in a private network.
class TestServerGroup : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TempHome> home_;
    QTemporaryDir records_;

private slots:
    void initTestCase() {
        if (!privateNetwork::inside())
            QSKIP(qPrintable(privateNetwork::unavailableReason()));
        home_ = std::make_unique<TempHome>();
        const QString app = util::resolveAppDir().value_or(QString());
        QVERIFY(!app.isEmpty());
        for (const char* dir : {"appengine/bin", "build/build/war"})
            QVERIFY(QDir().mkpath(app + u'/' + QString::fromLatin1(dir)));
    }

    void platformStopEndsTheGroup() {
        const QString pidFile = records_.filePath(QStringLiteral("platform.pid"));
        const QString script = records_.filePath(runningSystem() == HostSystem::windows ? QStringLiteral("leaves.cmd")
                                                                                        : QStringLiteral("leaves"));
        helpers::writeScript(script, leavesAChild(pidFile));
        QProcess process;
        process.setProgram(script);
        const auto group = testing::awaitTask(platform::startInGroup(&process));
        QVERIFY(group);
        QTRY_VERIFY_WITH_TIMEOUT(readPid(pidFile) > 0, 20000);
        const qint64 child = readPid(pidFile);
        // A failure below must not leave it running, holding the test's output open.
        const auto leftOver = qScopeGuard([child] { platform::terminateProcess(child); });
        QTRY_COMPARE_WITH_TIMEOUT(process.state(), QProcess::NotRunning, 10000); // the script itself has ended
        QVERIFY(helpers::processExists(child));
        QVERIFY(platform::groupRunning(*group));
        QVERIFY(platform::inGroup(child, *group));
        QVERIFY(!platform::inGroup(QCoreApplication::applicationPid(), *group));
        QVERIFY(testing::awaitTask(platform::stopGroup(group)));
        QTRY_VERIFY_WITH_TIMEOUT(!helpers::processExists(child), 5000);
        QVERIFY(!platform::groupRunning(*group));
    }

    // The group is the launcher's own: one deaf to the ask is forced once the limit has passed, on
    // every system.
    void groupDeafToTheAskIsForced() {
        QProcess process;
        process.setProgram(QCoreApplication::applicationFilePath());
        process.setArguments(
            {QStringLiteral("--serve"), QStringLiteral("0"), QStringLiteral("deaf"), QStringLiteral("--ignore-term")});
        const auto group = testing::awaitTask(platform::startInGroup(&process));
        QVERIFY(group);
        QVERIFY(process.waitForReadyRead(20000));
        const auto leftOver = qScopeGuard([&process] { process.kill(); });
        QElapsedTimer clock;
        clock.start();
        QVERIFY(testing::awaitTask(platform::stopGroup(group, std::chrono::milliseconds(1000))));
        QVERIFY2(clock.elapsed() >= 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(process.state() == QProcess::NotRunning || process.waitForFinished(5000));
        QVERIFY(!platform::groupRunning(*group));
    }

    // Once the group's identifier may be another's (here: the start time recorded for its leader
    // no longer matches, as when the leader has ended and its identifier went to a later process),
    // nothing is asked or forced and it no longer counts as running.
    void groupNoLongerOursIsNeverSignalled() {
        QProcess process;
        process.setProgram(QCoreApplication::applicationFilePath());
        process.setArguments({QStringLiteral("--serve"), QStringLiteral("0"), QStringLiteral("server")});
        const auto group = testing::awaitTask(platform::startInGroup(&process));
        QVERIFY(group);
        QVERIFY(process.waitForReadyRead(20000));
        const auto leftOver = qScopeGuard([&process] { process.kill(); });
#ifdef Q_OS_WIN
        // Without a job the group is its leader alone, reached by its identifier.
        if (group->job) {
            CloseHandle(group->job);
            group->job = nullptr;
        }
#endif
        QVERIFY(platform::groupRunning(*group));
        QVERIFY(platform::inGroup(process.processId(), *group));
        QVERIFY(!group->members.empty());
        for (platform::ProcessIdentity& member : group->members)
            --member.started;

        QVERIFY(!platform::groupRunning(*group));
        QVERIFY(!platform::askGroupToEnd(*group));
        QVERIFY(!platform::terminateGroup(*group));
        QVERIFY(!platform::inGroup(process.processId(), *group));
        QVERIFY(testing::awaitTask(platform::stopGroup(group, std::chrono::milliseconds(1000))));
        QTest::qWait(500);
        QCOMPARE(process.state(), QProcess::Running);
    }

    void closeInstanceEndsWhatTheServerLeft() {
        const QString pidFile = records_.filePath(QStringLiteral("server.pid"));
        helpers::writeScript(util::getAppengineDevAppserverScript(), leavesAChild(pidFile));
        MyHomePageState state;
        startDetached(starter::startTinkora(&state));
        QTRY_VERIFY_WITH_TIMEOUT(state.startHalt() == StartHalt::failed, 30000);
        QVERIFY2(state.startingStage().startsWith(QStringLiteral("The development server ended with exit code 0")),
                 qPrintable(state.startingStage()));
        QTRY_VERIFY_WITH_TIMEOUT(readPid(pidFile) > 0, 20000);
        const qint64 child = readPid(pidFile);
        const auto leftOver = qScopeGuard([child] { platform::terminateProcess(child); });
        QTest::qWait(500);
        QVERIFY(helpers::processExists(child));

        testing::awaitTask(starter::killInstance(&state));
        QVERIFY(!state.startingState());
        QTRY_VERIFY_WITH_TIMEOUT(!helpers::processExists(child), 15000);
        testing::awaitTask(starter::settleKills()); // nothing of the stop is left running
    }
};

TINKORA_TEST_MAIN_IN_PRIVATE_NETWORK(TestServerGroup)

#include "test_server_group.moc"
