/*
 * Checks how a localhost port is found to be free or taken, with real sockets and a table of
 * system error codes. The tests listen on a port the system picks, or get an unused one from
 * closedPort(), and run the probing coroutines to their end through testing::awaitTask. A
 * connection that succeeds must go with a taken port, and one that fails with a refusal code must
 * go with an available port. The waiting function is also timed, since it must notice a late
 * listener soon and still respect its limit.
 */
#include "async_wait.h"
#include "base/port_probe.h"
#include "platform/socket_probe.h"

#include <QElapsedTimer>
#include <QHostInfo>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

// A port nothing listens on: one the system just handed out and took back.
int closedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    // Read before close(), after which serverPort() returns 0.
    const int port = server.serverPort();
    server.close();
    return port;
}

} // namespace

class TestPortProbe : public QObject {
    Q_OBJECT
private slots:
    void refusalCodes_data() {
        QTest::addColumn<HostSystem>("system");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("refused");
        // These five codes must give the same answer on all four systems, which makes 20 rows; the
        // system's number in front keeps the row names apart.
        for (HostSystem system : {HostSystem::windows, HostSystem::macos, HostSystem::linux, HostSystem::other}) {
            const QByteArray name = QByteArray::number(static_cast<int>(system));
            QTest::newRow(name + " 1225") << system << 1225 << true;
            QTest::newRow(name + " -3260") << system << -3260 << true;
            QTest::newRow(name + " 11") << system << 11 << true;
            QTest::newRow(name + " 0") << system << 0 << false;
            QTest::newRow(name + " 13 (EACCES)") << system << 13 << false;
        }
        // A system's own refusal number counts for that system alone: 111 is a refusal on Linux,
        // but the rows below expect false for it elsewhere.
        QTest::newRow("linux ECONNREFUSED") << HostSystem::linux << 111 << true;
        QTest::newRow("macos ECONNREFUSED") << HostSystem::macos << 61 << true;
        QTest::newRow("windows WSAECONNREFUSED") << HostSystem::windows << 10061 << true;
        QTest::newRow("111 is not macOS's") << HostSystem::macos << 111 << false;
        QTest::newRow("61 is not Linux's") << HostSystem::linux << 61 << false;
        QTest::newRow("111 is not Windows'") << HostSystem::windows << 111 << false;
        QTest::newRow("10061 is not Linux's") << HostSystem::linux << 10061 << false;
        QTest::newRow("other knows no system code") << HostSystem::other << 111 << false;
    }
    void refusalCodes() {
        QFETCH(HostSystem, system);
        QFETCH(int, code);
        QFETCH(bool, refused);
        QCOMPARE(util::isRefusalCode(system, code), refused);
    }

    void listeningPortIsTaken_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("every address") << QStringLiteral("0.0.0.0");
        QTest::newRow("IPv4 loopback only") << QStringLiteral("127.0.0.1");
        QTest::newRow("IPv6 loopback only") << QStringLiteral("::1");
    }
    void listeningPortIsTaken() {
        QFETCH(QString, address);
        QTcpServer server;
        if (!server.listen(QHostAddress(address), 0))
            QSKIP("this machine cannot listen on that address");
        // Of the three addresses only "::1" contains a colon. Where localhost resolves to IPv4
        // alone, a probe by that name cannot reach this listener.
        if (address.contains(u':') &&
            !QHostInfo::fromName(QStringLiteral("localhost")).addresses().contains(QHostAddress(address)))
            QSKIP("\"localhost\" does not name the IPv6 loopback address here");
        // Whichever address "localhost" gives first, the one that listens is found.
        const auto outcome = testing::awaitTask(platform::connectToLocalhost(server.serverPort()));
        QVERIFY(outcome.connected);
        QCOMPARE(testing::awaitTask(util::isPortAvailable(server.serverPort())), false);
    }

    void closedPortIsRefused() {
        const int port = closedPort();
        const auto outcome = testing::awaitTask(platform::connectToLocalhost(port));
        QVERIFY(!outcome.connected);
        QVERIFY2(util::isRefusalCode(runningSystem(), outcome.systemError),
                 qPrintable(QString::number(outcome.systemError)));
        QCOMPARE(testing::awaitTask(util::isPortAvailable(port)), true);
    }

    void waitNoticesPortThatOpensLater() {
        const int port = closedPort();
        QTcpServer server;
        QElapsedTimer sinceListening;
        // The port stays closed for about 700 ms, so the first probes find nothing and the wait
        // has to go on. The timer needs the event loop that runs while the task is awaited.
        QTimer::singleShot(700, &server, [&] {
            QVERIFY(server.listen(QHostAddress::Any, port));
            sinceListening.start();
        });
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(testing::awaitTask(util::waitUntilPortIsUnavailable(port)), true);
        // A failed QVERIFY inside the lambda leaves only the lambda, so the listener is checked
        // again here.
        QVERIFY(server.isListening());
        // Ten probe pauses: room for a loaded machine, far less than a wait that probes seldom.
        QVERIFY2(sinceListening.elapsed() < 1000, qPrintable(QString::number(sinceListening.elapsed())));
        QVERIFY(clock.elapsed() >= 700);
    }

    void waitEndsAtOnceWhenSomethingListens() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::Any, 0));
        // With no time at all, only a probe made before any pause can find the listener.
        QCOMPARE(testing::awaitTask(util::waitUntilPortIsUnavailable(server.serverPort(), 0ms)), true);
    }

    void waitGivesUpAfterItsTimeLimit() {
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(testing::awaitTask(util::waitUntilPortIsUnavailable(closedPort(), 450ms)), false);
        // The lower bound shows that the whole 450 ms were used; the upper one leaves room for a
        // slow machine but catches a wait that ignores its limit.
        QVERIFY2(clock.elapsed() >= 450 && clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }

    void probesRunSideBySide() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::Any, 0));
        const int closed = closedPort();
        auto both = [](int open, int shut) -> QCoro::Task<QPair<bool, bool>> {
            // QCoro tasks start running when called, so both probes are under way before the first
            // co_await. Results mixed up between them would break the expected pair: false for the
            // open port, true for the closed one.
            auto first = util::isPortAvailable(open);
            auto second = util::isPortAvailable(shut);
            const bool a = co_await std::move(first);
            const bool b = co_await std::move(second);
            co_return qMakePair(a, b);
        };
        QCOMPARE(testing::awaitTask(both(server.serverPort(), closed)), qMakePair(false, true));
    }
};

QTEST_GUILESS_MAIN(TestPortProbe)
#include "test_port_probe.moc"
