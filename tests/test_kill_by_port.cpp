#include "async_wait.h"
#include "helper_programs.h"
#include "platform/port_owner.h"
#include "platform/process_kill.h"
#include "starter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <csignal>

namespace {

// A helper child listening on a free port; gives the port it printed.
int startListeningChild(QProcess& child, const QStringList& extra = {}) {
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--serve"), QStringLiteral("0"), QStringLiteral("squatter")} + extra);
    if (!child.waitForStarted() || !child.waitForReadyRead(10000))
        return 0;
    return child.readLine().trimmed().toInt();
}

} // namespace

class TestKillByPort : public QObject {
    Q_OBJECT
private slots:
    void netstatListing_data() {
        QTest::addColumn<QString>("listing");
        QTest::addColumn<int>("port");
        QTest::addColumn<qint64>("pid"); // -1: no line taken

        const QString example = QStringLiteral("  TCP    0.0.0.0:8888           0.0.0.0:0              LISTENING       4242\n");
        QTest::newRow("example line") << example << 8888 << qint64(4242);
        QTest::newRow("example, other port") << example << 9990 << qint64(-1);
        QTest::newRow("connection line first is passed over")
            << QStringLiteral("  TCP    127.0.0.1:51000        127.0.0.1:8888         ESTABLISHED     777\n"
                              "  UDP    0.0.0.0:8888           *:*                                    778\n"
                              "  TCP    0.0.0.0:8888           0.0.0.0:0              LISTENING       4242\n")
            << 8888 << qint64(4242);
        QTest::newRow("IPv4 and IPv6 lines: the first wins")
            << QStringLiteral("  TCP    0.0.0.0:9990           0.0.0.0:0              LISTENING       100\n"
                              "  TCP    [::]:9990              [::]:0                 LISTENING       200\n")
            << 9990 << qint64(100);
        QTest::newRow("Windows line ends")
            << QStringLiteral("Active Connections\r\n\r\n  Proto  Local Address          Foreign Address        State           PID\r\n"
                              "  TCP    0.0.0.0:8888           0.0.0.0:0              LISTENING       4242\r\n")
            << 8888 << qint64(4242);
        QTest::newRow("tab before the identifier")
            << QStringLiteral("TCP 0.0.0.0:8888 0.0.0.0:0 LISTENING\t55\n") << 8888 << qint64(55);
        QTest::newRow("LISTEN only, as on Linux")
            << QStringLiteral("tcp        0      0 0.0.0.0:8888            0.0.0.0:*               LISTEN      4242/java\n")
            << 8888 << qint64(-1);
        QTest::newRow("translated state word")
            << QStringLiteral("  TCP    0.0.0.0:8888           0.0.0.0:0              ABHÖREN         4242\n")
            << 8888 << qint64(-1);
        QTest::newRow("empty listing") << QString() << 8888 << qint64(-1);
    }
    void netstatListing() {
        QFETCH(QString, listing);
        QFETCH(int, port);
        QFETCH(qint64, pid);
        const std::optional<qint64> found = platform::parseNetstatListing(listing, port);
        QCOMPARE(found.value_or(-1), pid);
    }

    void netstatLineWithoutIdentifierIsAnError_data() {
        QTest::addColumn<QString>("listing");
        QTest::newRow("empty") << QStringLiteral("  TCP    0.0.0.0:8888    0.0.0.0:0    LISTENING\r\n");
        QTest::newRow("not a number") << QStringLiteral("  TCP    0.0.0.0:8888    0.0.0.0:0    LISTENING   pid\n");
    }
    void netstatLineWithoutIdentifierIsAnError() {
        QFETCH(QString, listing);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, platform::parseNetstatListing(listing, 8888));
    }

    void neverTerminated_data() {
        QTest::addColumn<qint64>("pid");
        QTest::addColumn<HostSystem>("system");
        QTest::addColumn<bool>("allowed");
        const qint64 own = QCoreApplication::applicationPid();
        QTest::newRow("0") << qint64(0) << HostSystem::linux << false;
        QTest::newRow("-1") << qint64(-1) << HostSystem::macos << false;
        QTest::newRow("own") << own << HostSystem::linux << false;
        QTest::newRow("4 on Windows") << qint64(4) << HostSystem::windows << false;
        QTest::newRow("4 elsewhere") << qint64(4) << HostSystem::linux << true;
        QTest::newRow("another process") << own + 1 << HostSystem::windows << true;
    }
    void neverTerminated() {
        QFETCH(qint64, pid);
        QFETCH(HostSystem, system);
        QFETCH(bool, allowed);
        QCOMPARE(platform::mayTerminate(pid, QCoreApplication::applicationPid(), system), allowed);
    }

    void terminateRefusesGroupsAndItself() {
        // Were any of these sent, this test program would be among the processes that end.
        QVERIFY(!platform::terminateProcess(0));
        QVERIFY(!platform::terminateProcess(-1));
        QVERIFY(!platform::terminateProcess(QCoreApplication::applicationPid()));
        QVERIFY(!platform::terminateProcess(qint64(1) << 40));
    }

    void findsTheListeningChild() {
        QProcess child;
        const int port = startListeningChild(child);
        QVERIFY(port > 0);
        const auto pid = testing::awaitTask(platform::findListeningProcess(port));
        QCOMPARE(pid.value_or(-1), child.processId());
        // The name the system keeps is cut to 15 bytes.
        QCOMPARE(platform::processName(*pid).value_or(QString()),
                 QCoreApplication::applicationName().left(15));
        child.kill();
        child.waitForFinished();
    }

    void nothingListening() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        const int port = server.serverPort();
        server.close();
        QVERIFY(!testing::awaitTask(platform::findListeningProcess(port)).has_value());
        testing::awaitTask(starter::killProcessByPortAsync(port)); // nothing to do, no error
    }

    void killByPortEndsTheListeningChild() {
        QProcess child;
        const int port = startListeningChild(child);
        QVERIFY(port > 0);
        QSignalSpy finished(&child, &QProcess::finished);
        starter::killProcessByPort(port); // returns before anything is stopped
        QCOMPARE(child.state(), QProcess::Running);
        QVERIFY(finished.wait(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(child.exitCode(), SIGTERM);
    }

    void killByPortOfTheLauncherItselfLeavesItRunning() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::Any, 0));
        QCOMPARE(testing::awaitTask(platform::findListeningProcess(server.serverPort())).value_or(-1),
                 QCoreApplication::applicationPid());
        testing::awaitTask(starter::killProcessByPortAsync(server.serverPort()));
        QVERIFY(server.isListening()); // still here to say so
    }

    void termIsOnlyAsked() {
        // A program that ignores SIGTERM keeps its port: the kill asks, it does not force.
        QProcess child;
        const int port = startListeningChild(child, {QStringLiteral("--ignore-term")});
        QVERIFY(port > 0);
        testing::awaitTask(starter::killProcessByPortAsync(port));
        QTest::qWait(300);
        QCOMPARE(child.state(), QProcess::Running);
        child.kill();
        child.waitForFinished();
    }
};

TINKORA_TEST_MAIN_WITH_HELPERS(TestKillByPort)

#include "test_kill_by_port.moc"
