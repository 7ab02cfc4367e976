/*
 * Tests how the process listening on a TCP port is found, asked to end and, where the system calls
 * for it, terminated. The parsing and decision functions are checked with tables of netstat text,
 * TCP table rows, process identifiers and command lines. The other tests mostly run this same
 * executable again as a helper child with --serve, wait for the port it prints, then look that
 * port up or stop the child and judge the result by its exit state, its files or the time taken.
 * Expected results differ between Windows and other systems, and checks that need the real owner
 * of a port are skipped under Wine.
 */
#include "async_wait.h"
#include "helper_programs.h"
#include "instance/starter.h"
#include "platform/child_process.h"
#include "platform/port_owner.h"
#include "platform/process_kill.h"
#include "wine.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// How stopProcess leaves a development server stand-in that keeps a datastore.
enum class Outcome {
    saved,            // it was asked, saved and ended well before the limit
    forcedAtOnce,     // it could not be asked and was terminated without waiting
    forcedAfterLimit, // it did not end when asked and was terminated once the limit had passed
    leftRunning,      // it did not end when asked and was left running
};

// How the stand-in is started.
enum class Start {
    server,      // with a console of its own, as the starter starts a server
    batchScript, // the same through a batch script, so cmd.exe stands between on Windows
    noConsole,   // with no console at all on Windows (DETACHED_PROCESS), nothing to ask through
};

// A file that cannot be opened reads the same as an empty one. A missing pid file therefore
// becomes 0 through toLongLong and fails the caller's check for a positive identifier, with no
// separate error path.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// QTest keeps the values of data columns in QVariant, which needs these types declared. The macro
// has to stand at global scope and before the types are first used in a column, so the unnamed
// namespace is closed for it and opened again afterwards.
Q_DECLARE_METATYPE(platform::TcpTableRow)
Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(Outcome)

namespace {

// A helper child listening on a free port; gives the port it printed.
int startListeningChild(QProcess& child, const QStringList& extra = {}) {
    // Port 0 asks for whichever port is free, so no fixed number can clash with another program or
    // a parallel test run.
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--serve"), QStringLiteral("0"), QStringLiteral("squatter")} + extra);
    // The first output also tells that the child is ready, so a test must not look the port up
    // before this wait is over. A failed start, 10 seconds of silence and a line that is no number
    // all give 0, which lets callers do with the one check port > 0.
    if (!child.waitForStarted() || !child.waitForReadyRead(10000))
        return 0;
    return child.readLine().trimmed().toInt();
}

// Starts the child as prepareChild prepares it, but with no console at all on Windows: not
// even the hidden one Qt gives a child of a program without a console (CREATE_NO_WINDOW).
bool startWithoutConsole(QProcess& child) {
    // Has to run before the block below, which picks up the modifier set here and calls it without
    // checking that there is one.
    platform::prepareChild(&child);
#ifdef Q_OS_WIN
    // QProcess holds a single modifier, so setting a new one drops the old. The one from
    // prepareChild is captured and run first; the flags are changed after it, so that nothing it
    // sets can undo the change.
    child.setCreateProcessArgumentsModifier(
        [prepared = child.createProcessArgumentsModifier()](QProcess::CreateProcessArguments* arguments) {
            prepared(arguments);
            // Clears one bit and sets another, leaving the remaining creation flags as they were.
            arguments->flags = (arguments->flags & ~DWORD(CREATE_NO_WINDOW)) | DETACHED_PROCESS;
        });
#endif
    child.start();
    return child.waitForStarted();
}

// Wine's TCP tables name no owner (PID 0) and its netstat prints no listeners.
constexpr const char* ownerHiddenByWine = "Wine does not tell which process listens on a port (owner PID 0)";

} // namespace

// Qt Test finds the private slots through the meta-object. A slot ending in _data fills the rows
// for the slot of the same name without that ending, which then runs once for each row. The class
// has no fields, so no test depends on what another left behind.
class TestKillByPort : public QObject {
    Q_OBJECT
private slots:
    // These rows pin that this parser goes by the English word LISTENING: neither LISTEN nor a
    // translated word counts, and both give no result rather than an error. The parser tested by
    // netstatColumns covers the translated listings.
    void netstatListing_data() {
        QTest::addColumn<QString>("listing");
        QTest::addColumn<int>("port");
        QTest::addColumn<qint64>("pid"); // -1: no line taken

        const QString example =
            QStringLiteral("  TCP    0.0.0.0:8888           0.0.0.0:0              LISTENING       4242\n");
        // A value streamed into a row must have exactly the type of its column. A bare 4242 would
        // be an int and be rejected when the test runs, hence the qint64 around each identifier.
        QTest::newRow("example line") << example << 8888 << qint64(4242);
        QTest::newRow("example, other port") << example << 9990 << qint64(-1);
        // Port 8888 appears in all three lines, first as a foreign address and then on a UDP
        // socket. The answer has to be 4242, not 777 or 778.
        QTest::newRow("connection line first is passed over")
            << QStringLiteral("  TCP    127.0.0.1:51000        127.0.0.1:8888         ESTABLISHED     777\n"
                              "  UDP    0.0.0.0:8888           *:*                                    778\n"
                              "  TCP    0.0.0.0:8888           0.0.0.0:0              LISTENING       4242\n")
            << 8888 << qint64(4242);
        QTest::newRow("IPv4 and IPv6 lines: the first wins")
            << QStringLiteral("  TCP    0.0.0.0:9990           0.0.0.0:0              LISTENING       100\n"
                              "  TCP    [::]:9990              [::]:0                 LISTENING       200\n")
            << 9990 << qint64(100);
        // With these line ends a carriage return follows the identifier directly; it must not keep
        // 4242 from being read as a number.
        QTest::newRow("Windows line ends")
            << QStringLiteral("Active Connections\r\n\r\n  Proto  Local Address          Foreign Address        State  "
                              "         PID\r\n"
                              "  TCP    0.0.0.0:8888           0.0.0.0:0              LISTENING       4242\r\n")
            << 8888 << qint64(4242);
        QTest::newRow("tab before the identifier")
            << QStringLiteral("TCP 0.0.0.0:8888 0.0.0.0:0 LISTENING\t55\n") << 8888 << qint64(55);
        QTest::newRow("LISTEN only, as on Linux")
            << QStringLiteral(
                   "tcp        0      0 0.0.0.0:8888            0.0.0.0:*               LISTEN      4242/java\n")
            << 8888 << qint64(-1);
        QTest::newRow("translated state word")
            << QStringLiteral("  TCP    0.0.0.0:8888           0.0.0.0:0              ABHÖREN         4242\n") << 8888
            << qint64(-1);
        QTest::newRow("empty listing") << QString() << 8888 << qint64(-1);
    }
    void netstatListing() {
        QFETCH(QString, listing);
        QFETCH(int, port);
        QFETCH(qint64, pid);
        // No result is turned into -1 for the comparison. A listening process cannot have that
        // identifier, so it cannot be mistaken for a line that was taken.
        const std::optional<qint64> found = platform::parseNetstatListing(listing, port);
        QCOMPARE(found.value_or(-1), pid);
    }

    // A line that fits the port and the state but carries no usable identifier throws. That keeps
    // it apart from a listing with no fitting line, which gives an empty result and means that
    // nothing listens.
    void netstatLineWithoutIdentifierIsAnError_data() {
        QTest::addColumn<QString>("listing");
        QTest::newRow("empty") << QStringLiteral("  TCP    0.0.0.0:8888    0.0.0.0:0    LISTENING\r\n");
        QTest::newRow("not a number") << QStringLiteral("  TCP    0.0.0.0:8888    0.0.0.0:0    LISTENING   pid\n");
    }
    void netstatLineWithoutIdentifierIsAnError() {
        QFETCH(QString, listing);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, platform::parseNetstatListing(listing, 8888));
    }

    // Rows for the parser that must work whatever the language of the state word. In these
    // listings the listener can be told from the connection by its foreign address: port 0 for the
    // listener, 51000 for the connection on the same local port 8888.
    void netstatColumns_data() {
        QTest::addColumn<QString>("listing");
        QTest::addColumn<int>("port");
        QTest::addColumn<qint64>("pid"); // -1: no line taken

        // As each language's console prints it, an established connection before the listener.
        const QString english =
            QStringLiteral("\r\nActive Connections\r\n\r\n  Proto  Local Address          Foreign Address        State "
                           "          PID\r\n"
                           "  TCP    127.0.0.1:8888         127.0.0.1:51000        ESTABLISHED     777\r\n"
                           "  TCP    0.0.0.0:8888           0.0.0.0:0              LISTENING       4242\r\n");
        const QString french =
            QStringLiteral("\r\nConnexions actives\r\n\r\n  Proto  Adresse locale         Adresse distante       État  "
                           "         PID\r\n"
                           "  TCP    127.0.0.1:8888         127.0.0.1:51000        ÉTABLIE         777\r\n"
                           "  TCP    0.0.0.0:8888           0.0.0.0:0              ÉCOUTE          4242\r\n");
        const QString german =
            QStringLiteral("\r\nAktive Verbindungen\r\n\r\n  Proto  Lokale Adresse         Remoteadresse          "
                           "Status           PID\r\n"
                           "  TCP    127.0.0.1:8888         127.0.0.1:51000        HERGESTELLT     777\r\n"
                           "  TCP    0.0.0.0:8888           0.0.0.0:0              ABHÖREN         4242\r\n");
        const QString chinese =
            QStringLiteral("\r\n活动连接\r\n\r\n  协议  本地地址          外部地址        状态           PID\r\n"
                           "  TCP    127.0.0.1:8888         127.0.0.1:51000        已建立          777\r\n"
                           "  TCP    0.0.0.0:8888           0.0.0.0:0              监听            4242\r\n");
        QTest::newRow("English") << english << 8888 << qint64(4242);
        QTest::newRow("French") << french << 8888 << qint64(4242);
        QTest::newRow("German") << german << 8888 << qint64(4242);
        // The copy is needed because replace changes the string in place and german is const. The
        // byte 0x99 is Ö in the old console code pages and ™ in Windows-1252, so ABHÖREN arrives
        // as ABH™REN; the listener must still be found.
        QTest::newRow("German as a mis-decoded console prints it")
            << QString(german).replace(u'Ö', u'™') << 8888 << qint64(4242);
        QTest::newRow("German with an undecodable letter")
            << QString(german).replace(u'Ö', u'?') << 8888 << qint64(4242);
        QTest::newRow("Chinese") << chinese << 8888 << qint64(4242);
        QTest::newRow("Chinese, other port") << chinese << 9990 << qint64(-1);
        QTest::newRow("IPv6 listener first")
            << QStringLiteral("  TCP    [::]:9990              [::]:0                 LISTENING       200\n"
                              "  TCP    0.0.0.0:9990           0.0.0.0:0              LISTENING       100\n")
            << 9990 << qint64(200);
        // Guards against comparing text instead of the local port. A search for :8888 anywhere in
        // the line would stop at 777, and a test for a local address ending in 8888 would accept
        // 18888 and give 778.
        QTest::newRow("port only as the foreign address or a longer port")
            << QStringLiteral("  TCP    127.0.0.1:51000        127.0.0.1:8888         ESTABLISHED     777\n"
                              "  TCP    0.0.0.0:18888          0.0.0.0:0              LISTENING       778\n"
                              "  TCP    0.0.0.0:8888           0.0.0.0:0              LISTENING       4242\n")
            << 8888 << qint64(4242);
        QTest::newRow("UDP is not a listener")
            << QStringLiteral("  UDP    0.0.0.0:8888           *:*                                    778\n") << 8888
            << qint64(-1);
        QTest::newRow("tab before the identifier")
            << QStringLiteral("TCP 0.0.0.0:8888 0.0.0.0:0 LISTENING\t55\n") << 8888 << qint64(55);
        // The connection line is on the right local port and has no identifier. It must be passed
        // over as a connection before the missing identifier could count as an error, so the
        // result is empty and nothing is thrown.
        QTest::newRow("no PID column and no listener, as Wine prints it")
            << QStringLiteral(
                   "\r\nActive Connections\r\n\r\n  Proto  Local Address          Foreign Address        State\r\n"
                   "  TCP    127.0.0.1:8888         127.0.0.1:51000        ESTABLISHED\r\n")
            << 8888 << qint64(-1);
        QTest::newRow("empty listing") << QString() << 8888 << qint64(-1);
    }
    void netstatColumns() {
        QFETCH(QString, listing);
        QFETCH(int, port);
        QFETCH(qint64, pid);
        QCOMPARE(platform::parseNetstatColumns(listing, port).value_or(-1), pid);
    }

    // Both lines have foreign port 0 and so describe a listener on 8888. With the last column
    // absent or not numeric, the parser must throw instead of reporting the port as free.
    void netstatColumnsWithoutIdentifierIsAnError_data() {
        QTest::addColumn<QString>("listing");
        QTest::newRow("no identifier") << QStringLiteral("  TCP    0.0.0.0:8888    0.0.0.0:0    ABHÖREN\r\n");
        QTest::newRow("not a number") << QStringLiteral("  TCP    [::]:8888    [::]:0    LISTENING   pid\n");
    }
    void netstatColumnsWithoutIdentifierIsAnError() {
        QFETCH(QString, listing);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, platform::parseNetstatColumns(listing, 8888));
    }

    // Each row is written as port, state and owner. The test always asks for port 8888, so rows
    // for 9990 and 18888 must never be taken.
    void tcpTable_data() {
        using Rows = QList<platform::TcpTableRow>;
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<qint64>("pid"); // -1: no row taken
        constexpr int listen = platform::tcpStateListen;
        constexpr int established = 5;
        QTest::newRow("empty") << Rows{} << qint64(-1);
        QTest::newRow("listener") << Rows{{9990, listen, 11}, {8888, listen, 4242}} << qint64(4242);
        QTest::newRow("other ports only") << Rows{{9990, listen, 11}, {18888, listen, 12}} << qint64(-1);
        QTest::newRow("connection on the port first")
            << Rows{{8888, established, 777}, {8888, listen, 4242}} << qint64(4242);
        QTest::newRow("IPv4 and IPv6: the first wins") << Rows{{8888, listen, 100}, {8888, listen, 200}} << qint64(100);
        // An owner of 0 is still a result: something listens, though its process is unknown. That
        // differs from an empty result for a free port, and mayTerminate refuses 0 later on.
        QTest::newRow("owner hidden") << Rows{{8888, listen, 0}} << qint64(0);
    }
    void tcpTable() {
        QFETCH(QList<platform::TcpTableRow>, rows);
        QFETCH(qint64, pid);
        QCOMPARE(platform::listenerInTable(rows, 8888).value_or(-1), pid);
    }

    // The system is an argument of the rule, so the cases for Windows, Linux and macOS can all be
    // checked on whichever machine runs the test.
    void neverTerminated_data() {
        QTest::addColumn<qint64>("pid");
        QTest::addColumn<HostSystem>("system");
        QTest::addColumn<bool>("allowed");
        const qint64 own = QCoreApplication::applicationPid();
        QTest::newRow("0") << qint64(0) << HostSystem::linux << false;
        QTest::newRow("-1") << qint64(-1) << HostSystem::macos << false;
        QTest::newRow("own") << own << HostSystem::linux << false;
        // On Windows identifier 4 belongs to the System process. Elsewhere it is an ordinary
        // number, as the next row shows.
        QTest::newRow("4 on Windows") << qint64(4) << HostSystem::windows << false;
        QTest::newRow("4 elsewhere") << qint64(4) << HostSystem::linux << true;
        // No process with this identifier needs to exist, as the decision rests on the numbers and
        // the system alone.
        QTest::newRow("another process") << own + 1 << HostSystem::windows << true;
    }
    void neverTerminated() {
        QFETCH(qint64, pid);
        QFETCH(HostSystem, system);
        QFETCH(bool, allowed);
        QCOMPARE(platform::mayTerminate(pid, QCoreApplication::applicationPid(), system), allowed);
    }

    // For the POSIX kill call, 0 means the caller's whole process group and -1 means every process
    // it may signal, so neither may be passed on as if it named one process.
    void terminateRefusesGroupsAndItself() {
        // Were any of these sent, this test program would be among the processes that end.
        QVERIFY(!platform::terminateProcess(0));
        QVERIFY(!platform::terminateProcess(-1));
        QVERIFY(!platform::terminateProcess(QCoreApplication::applicationPid()));
        // Too large for a 32-bit process identifier. Cut down to its lower 32 bits, 2^40 becomes
        // 0, which would address the caller's own group, so it has to be refused before any
        // narrowing.
        QVERIFY(!platform::terminateProcess(qint64(1) << 40));
    }

    void findsTheListeningChild() {
        QProcess child;
        const int port = startListeningChild(child);
        QVERIFY(port > 0);
        const auto pid = testing::awaitTask(platform::findListeningProcess(port));
        // Checked ahead of the Wine branch on purpose: even there the lookup must report that
        // somebody listens, although the owner it gives is no use for the comparisons below.
        QVERIFY(pid.has_value());
        // QSKIP leaves the test at once, so the child is ended before it.
        if (testing::underWine()) {
            child.kill();
            child.waitForFinished();
            QSKIP(ownerHiddenByWine);
        }
        QCOMPARE(*pid, child.processId());
        // Windows names the executable file; Linux keeps the name cut to 15 bytes.
        const QString name = runningSystem() == HostSystem::windows
                                 ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                 : QCoreApplication::applicationName().left(15);
        QCOMPARE(platform::processName(*pid).value_or(QString()), name);
        child.kill();
        child.waitForFinished();
    }

    void nothingListening() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        // Read while the server still listens, because serverPort gives 0 after close. The result
        // is a port that was free a moment ago and that nobody should be listening on now.
        const int port = server.serverPort();
        server.close();
        QVERIFY(!testing::awaitTask(platform::findListeningProcess(port)).has_value());
        testing::awaitTask(starter::killProcessByPortAsync(port)); // nothing to do, no error
    }

    void killByPortEndsTheListeningChild() {
        if (testing::underWine())
            QSKIP(ownerHiddenByWine);
        QProcess child;
        const int port = startListeningChild(child);
        QVERIFY(port > 0);
        // Connected before the kill, so the signal cannot be missed.
        QSignalSpy finished(&child, &QProcess::finished);
        starter::killProcessByPort(port); // returns before anything is stopped
        QCOMPARE(child.state(), QProcess::Running);
        // The wait runs the event loop, through which QProcess learns that its child has ended.
        // The state check above comes before any such run.
        QVERIFY(finished.wait(10000));
        // Windows has no signals: the process is terminated with exit code 1.
        const bool windows = runningSystem() == HostSystem::windows;
        QCOMPARE(child.exitStatus(), windows ? QProcess::NormalExit : QProcess::CrashExit);
        // For a child ended by a signal on Unix, QProcess gives the signal number as the exit
        // code. Comparing with SIGTERM, 15, shows that the child was asked to end; a forced kill
        // would give 9.
        QCOMPARE(child.exitCode(), windows ? 1 : SIGTERM);
    }

    // Here the test program plays the launcher and holds the port itself. A kill that did not
    // refuse its own identifier would end the whole test run.
    void killByPortOfTheLauncherItselfLeavesItRunning() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::Any, 0));
        // Under Wine the owner found is 0, which is never terminated either.
        const auto pid = testing::awaitTask(platform::findListeningProcess(server.serverPort()));
        // Shows that the lookup does find an owner, so the survival checked below comes from the
        // refusal and not from an empty result.
        QVERIFY(pid.has_value());
        testing::awaitTask(starter::killProcessByPortAsync(server.serverPort()));
        QVERIFY(server.isListening()); // still here to say so
        // Skipped only at this point, so that Wine still runs the kill against owner 0 and just
        // the comparison of the owner is left out.
        if (testing::underWine())
            QSKIP(ownerHiddenByWine);
        QCOMPARE(*pid, QCoreApplication::applicationPid());
    }

    // A SIGTERM sent to 0 or -1 would reach this program too, so asking must refuse the same
    // identifiers as terminating. The last value again has only zeros in its lower 32 bits.
    void askRefusesGroupsAndItself() {
        QVERIFY(!platform::askToEnd(0));
        QVERIFY(!platform::askToEnd(-1));
        QVERIFY(!platform::askToEnd(QCoreApplication::applicationPid()));
        QVERIFY(!platform::askToEnd(qint64(1) << 40));
    }

    void stopAsksFirst_data() {
        QTest::addColumn<Start>("start");
        QTest::addColumn<bool>("ignoresAsk");
        // Rows that should end early get 10000 ms and must finish in under half of it, which
        // leaves a slow machine 5 seconds. The row that has to sit out its limit gets 1000 ms to
        // keep the test short.
        QTest::addColumn<int>("limitMs");
        QTest::addColumn<Outcome>("outcome");
        const bool windows = runningSystem() == HostSystem::windows;
        QTest::newRow("server") << Start::server << false << 10000 << Outcome::saved;
        QTest::newRow("server behind a batch script") << Start::batchScript << false << 10000 << Outcome::saved;
        QTest::newRow("ignores the ask") << Start::server << true << 1000
                                         << (windows ? Outcome::forcedAfterLimit : Outcome::leftRunning);
        // SIGTERM needs no console.
        QTest::newRow("no console") << Start::noConsole << false << 10000
                                    << (windows ? Outcome::forcedAtOnce : Outcome::saved);
    }
    void stopAsksFirst() {
        QFETCH(Start, start);
        QFETCH(bool, ignoresAsk);
        QFETCH(int, limitMs);
        QFETCH(Outcome, outcome);
        if (start == Start::batchScript && runningSystem() != HostSystem::windows)
            QSKIP("Only on Windows does a shell (cmd.exe) stand between the launcher and the server");
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString datastore = folder.filePath(QStringLiteral("datastore.txt"));
        // The server writes its own identifier here. Behind a batch script child.processId() is
        // that of cmd.exe, so it cannot be used to tell whether the server itself has ended.
        const QString pidFile = folder.filePath(QStringLiteral("server.pid"));
        QStringList arguments{QStringLiteral("--serve"), QStringLiteral("0"), QStringLiteral("devserver")};
        arguments << QStringLiteral("--datastore") << datastore << QStringLiteral("--pid-file") << pidFile;
        if (ignoresAsk)
            arguments << QStringLiteral("--ignore-term");
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments(arguments);
        // The script holds the complete command line, so the child's program becomes the script
        // and its arguments are emptied; otherwise they would be handed to the script as well.
        if (start == Start::batchScript) {
            const QString script = folder.filePath(QStringLiteral("dev_appserver.cmd"));
            helpers::writeScript(script, helpers::selfCommand(arguments));
            child.setProgram(script);
            child.setArguments({});
        }
        if (start == Start::noConsole)
            QVERIFY(startWithoutConsole(child));
        else
            testing::awaitTask(platform::startChild(&child, platform::ChildConsole::own));
        QVERIFY(child.waitForReadyRead(20000)); // its port: it listens, its datastore is open
        const qint64 server = readFile(pidFile).toLongLong();
        QVERIFY(server > 0);
        // Fixes the starting point: just one line before the stop. Any further line found later
        // was written because of the stop.
        QCOMPARE(readFile(datastore), QByteArray("devserver started\n"));

        QElapsedTimer clock;
        clock.start();
        // The stop is aimed at the process that was started directly, which behind a script is
        // cmd.exe, while the result is judged by the server's datastore and identifier.
        const bool ended = testing::awaitTask(
            platform::stopProcess(*platform::identify(child.processId()), std::chrono::milliseconds(limitMs)));
        const qint64 took = clock.elapsed();
        const QByteArray unsaved("devserver started\n");
        switch (outcome) {
        case Outcome::saved:
            QVERIFY(ended);
            // Behind a script, what ended may be cmd.exe, a moment before the server it ran saved.
            QTRY_COMPARE_WITH_TIMEOUT(readFile(datastore), unsaved + "devserver saved\n", 5000);
            // With a limit of 10000 ms the stop must be done within 5000 ms, which shows that the
            // server ended on being asked and not because the limit ran out.
            QVERIFY2(took < limitMs / 2, qPrintable(QStringLiteral("took %1 ms").arg(took)));
            break;
        case Outcome::forcedAtOnce:
            QVERIFY(ended);
            // The missing saved line shows that the process was cut off, and the short time below
            // that no limit was waited for when there was no way to ask.
            QCOMPARE(readFile(datastore), unsaved);
            QVERIFY2(took < limitMs / 2, qPrintable(QStringLiteral("took %1 ms").arg(took)));
            break;
        case Outcome::forcedAfterLimit:
            QVERIFY(ended);
            QCOMPARE(readFile(datastore), unsaved);
            // The lower bound matters here: the process must have had its full 1000 ms to save
            // before force was used.
            QVERIFY2(took >= limitMs, qPrintable(QStringLiteral("took %1 ms").arg(took)));
            break;
        case Outcome::leftRunning:
            QVERIFY(!ended);
            QVERIFY2(took >= limitMs, qPrintable(QStringLiteral("took %1 ms").arg(took)));
            QCOMPARE(child.state(), QProcess::Running);
            QCOMPARE(readFile(datastore), unsaved);
            // On Unix this sends SIGKILL, which a process cannot ignore as it can SIGTERM. Without
            // it the child would live on and the wait after the switch would fail.
            child.kill();
            break;
        }
        // The event loop that ran the stop may have seen it finish already.
        QVERIFY(child.state() == QProcess::NotRunning || child.waitForFinished(10000));
        // Also the server a script ran, which may end a moment after cmd.exe.
        QTRY_VERIFY_WITH_TIMEOUT(!helpers::processExists(server), 5000);
    }

    // A process found earlier may have ended and left its identifier to another, which started
    // later: a stop of the one found signals nothing and counts it as ended.
    void stopLeavesAnIdentifierGivenToAnotherAlone() {
        QProcess child;
        QVERIFY(startListeningChild(child) > 0);
        const std::optional<platform::ProcessIdentity> now = platform::identify(child.processId());
        QVERIFY(now);
        QVERIFY(platform::stillSame(*now));
        platform::ProcessIdentity found = *now;
        // Imitates a reused identifier without needing one: the number still fits the running
        // child, but the start time is one unit earlier than its real one, as if the process found
        // had started before it.
        --found.started;
        QVERIFY(!platform::stillSame(found));

        // True although the child is alive, because the process described by found no longer
        // exists and so counts as ended.
        QVERIFY(testing::awaitTask(platform::stopProcess(found, std::chrono::milliseconds(1000))));
        // Gives a signal sent by mistake time to take effect. QTest::qWait keeps the event loop
        // running; with a plain sleep QProcess would not notice the exit and the state would read
        // Running either way.
        QTest::qWait(300);
        QCOMPARE(child.state(), QProcess::Running);
        // The counterpart with the true start time does end the same child, so the start time
        // alone made the difference above.
        QVERIFY(testing::awaitTask(platform::stopProcess(*now)));
        QVERIFY(child.state() == QProcess::NotRunning || child.waitForFinished(10000));
    }

    void termIsOnlyAsked() {
        // A program that ignores SIGTERM keeps its port: the kill asks, it does not force.
        // Windows has no signals to ignore: there the process ends all the same.
        if (testing::underWine())
            QSKIP(ownerHiddenByWine);
        QProcess child;
        const int port = startListeningChild(child, {QStringLiteral("--ignore-term")});
        QVERIFY(port > 0);
        // Awaiting the task means that the kill has done all it is going to do, so a child still
        // running after the short wait below was not forced.
        testing::awaitTask(starter::killProcessByPortAsync(port));
        if (runningSystem() == HostSystem::windows) {
            QVERIFY(child.waitForFinished(10000));
            return;
        }
        QTest::qWait(300);
        QCOMPARE(child.state(), QProcess::Running);
        // Ends the child for good, as it does not react to SIGTERM.
        child.kill();
        child.waitForFinished();
    }

    // Whose listener a port has: ours when its command line names the application directory.
    void commandLineRefersToTheAppDir_data() {
        QTest::addColumn<int>("system");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("appDir");
        QTest::addColumn<bool>("ours");
        const int posix = int(HostSystem::linux);
        const int windows = int(HostSystem::windows);
        // The directory is followed by a slash, so it matches as a whole path component. Plain
        // literals are enough in these rows because QTest turns const char* into QString for the
        // column.
        QTest::newRow("path below") << posix << "java -cp /home/u/.tinkora/appengine/lib/x.jar"
                                    << "/home/u/.tinkora" << true;
        // The application directory has a trailing slash that the command line lacks, and the line
        // ends right after the name. Neither may prevent the match.
        QTest::newRow("directory itself, last") << posix << "java --dir /home/u/.tinkora"
                                                << "/home/u/.tinkora/" << true;
        // The text of the directory is contained in the line, but the name goes on with a 2. A
        // plain substring search would wrongly claim another directory's process as ours.
        QTest::newRow("longer name") << posix << "java /home/u/.tinkora2/x"
                                     << "/home/u/.tinkora" << false;
        QTest::newRow("elsewhere") << posix << "python3 -m jupyter notebook"
                                   << "/home/u/.tinkora" << false;
        QTest::newRow("case differs, linux") << posix << "java /HOME/u/.tinkora/x"
                                             << "/home/u/.tinkora" << false;
        QTest::newRow("case and slashes differ, windows")
            << windows << "\"C:\\Java\\java.exe\" -jar c:/users/u/appdata/roaming/Tinkora/appengine/lib/d.jar"
            << "C:\\Users\\u\\AppData\\Roaming\\tinkora" << true;
        QTest::newRow("quoted, windows") << windows << "java \"C:\\T\\build\\war\""
                                         << "C:\\T" << true;
        // An empty string is contained in every line, so without a rule of its own an unset
        // directory would make any process count as ours.
        QTest::newRow("empty app dir") << posix << "java /x"
                                       << "" << false;
    }
    void commandLineRefersToTheAppDir() {
        QFETCH(int, system);
        QFETCH(QString, line);
        QFETCH(QString, appDir);
        QFETCH(bool, ours);
        QCOMPARE(starter::refersToAppDir(line, appDir, HostSystem(system)), ours);
    }
};

// The program has to act both as the test and as the helper, since the tests start
// applicationFilePath() with --serve. A plain QTEST_MAIN would take those arguments for options of
// Qt Test.
TINKORA_TEST_MAIN_WITH_HELPERS(TestKillByPort)

#include "test_kill_by_port.moc"
