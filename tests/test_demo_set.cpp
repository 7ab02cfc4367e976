/*
 * Unpacks the built demo archives into a temporary home and runs the servers in them as real child
 * processes. The unpacking happens once, in initTestCase, and the test functions then work from
 * that one directory, so none of them can run without it. The development server is started on
 * port 0 and its port is read back from the first line it prints, while the build server sits on
 * the fixed port 9990. Each server is stopped with terminate() and waited for before its test
 * ends. The token put into the settings is also what the build server's output is searched for, as
 * it must not appear there.
 */
#include "base/settings.h"
#include "demo_build.h"
#include "helper_programs.h"
#include "instance/starter.h"
#include "platform/zip_extract.h"
#include "private_network.h"
#include "raw_http.h"
#include "temp_home.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

// The demo dependency set as the launcher meets it: the three archives unpacked with the
// launcher's own extractor into an application directory, the development server started with
// the launcher's arguments, and the build server started exactly as the launcher starts it, on
// its fixed port 9990 inside a private network namespace.
class TestDemoSet : public QObject {
    Q_OBJECT
private:
    // Lives as long as the test object, so what initTestCase unpacks stays in place for every test
    // function.
    TempHome home_;
    // The rows of buildServer_requiresItsOptions_data spell out the same five letters. Change both
    // together, or the check that the output does not contain the token no longer looks for what
    // was passed.
    const QByteArray token_ = "qzxwv";

    QString at(const QString& relative) const { return home_.appDir() + u'/' + relative; }

    // Listening on ::1 fails on a machine without an IPv6 loopback address. No port is given, so
    // the system picks a free one, and the probe gives it back when it goes out of scope.
    static bool ipv6Loopback() {
        QTcpServer probe;
        return probe.listen(QHostAddress::LocalHostIPv6);
    }

private slots:
    void initTestCase() {
        settings::useValues({{QStringLiteral("shutdownToken"), QString::fromLatin1(token_)}},
                            QStringLiteral("test settings"));
        for (const char* name : {"appengine", "build", "buildserver"}) {
            const QString archive = demoBuildPath(QStringLiteral("archives/%1.zip").arg(QLatin1String(name)));
            // A failed check in initTestCase makes Qt Test skip the test functions, so a missing
            // archive is reported once, here, and not as a row of servers that would not start.
            QVERIFY2(QFile::exists(archive),
                     qPrintable(archive + QStringLiteral(" was not built: the build needs JDK 17 and zip "
                                                         "(scripts/setup installs both)")));
            extractZip(archive, at(QString::fromLatin1(name)));
        }
    }

    void archives_unpackWhereTheLauncherLooks() {
        const QFileInfo script(at(QStringLiteral("appengine/bin/dev_appserver.sh")));
        // The tests below start this script directly, so the extractor has to carry the executable
        // permission over from the archive.
        QVERIFY(script.isFile() && script.isExecutable());
        QVERIFY(QFileInfo(at(QStringLiteral("appengine/bin/dev_appserver.cmd"))).isFile());
        QVERIFY(QFileInfo(at(QStringLiteral("build/build/dexCache"))).isDir());
        QFile page(at(QStringLiteral("build/build/war/index.html")));
        QVERIFY(page.open(QIODevice::ReadOnly));
        QVERIFY(page.readAll().contains("served by the local Tinkora instance"));
        QVERIFY(!QDir(at(QStringLiteral("buildserver"))).entryList({QStringLiteral("*.jar")}, QDir::Files).isEmpty());
    }

    void devServer_servesTheWebApplication() {
        QProcess server;
        server.setProcessChannelMode(QProcess::MergedChannels);
        // The launcher's arguments, on a port of the system's choosing.
        server.start(
            at(QStringLiteral("appengine/bin/dev_appserver.sh")),
            {QStringLiteral("--port=0"), QStringLiteral("--address=0.0.0.0"), at(QStringLiteral("build/build/war"))});
        // The port is known only from what the server prints, so nothing can be asked of it before
        // its first output.
        QVERIFY2(server.waitForReadyRead(30000), "the development server printed nothing");
        const QByteArray line = server.readLine();
        const QByteArray listening = "Dev server listening on http://0.0.0.0:";
        QVERIFY2(line.startsWith(listening), line.constData());
        const auto port = quint16(line.mid(listening.size()).split('/').first().toUInt());

        QFile page(at(QStringLiteral("build/build/war/index.html")));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QByteArray expected = page.readAll();
        QStringList hosts{QStringLiteral("127.0.0.1")};
        if (ipv6Loopback())
            hosts << QStringLiteral("::1");
        for (const QString& host : hosts) {
            const raw_http::Answer answer = raw_http::request(host, port, "/");
            QVERIFY2(answer.error.isEmpty(), qPrintable(answer.error));
            QCOMPARE(answer.status, 200);
            QVERIFY(answer.body == expected);
        }
        QCOMPARE(raw_http::request(QStringLiteral("127.0.0.1"), port, "/nothing.html").status, 404);
        // This request and the next climb out of the war directory, once with plain dots and once
        // with %2e, the encoded dot. build/build/dexCache does exist, as
        // archives_unpackWhereTheLauncherLooks checks, so the second 404 does not come from a
        // missing target.
        QCOMPARE(raw_http::request(QStringLiteral("127.0.0.1"), port, "/../index.html").status, 404);
        QCOMPARE(raw_http::request(QStringLiteral("127.0.0.1"), port, "/%2e%2e/dexCache").status, 404);
        QByteArray log;
        // The expression is evaluated again until it holds. Since readAll() empties the buffer,
        // the pieces are gathered in log, and a line that arrives in two halves is still found.
        QTRY_VERIFY((log += server.readAll()).contains("GET /nothing.html 404"));
        server.terminate();
        QVERIFY(server.waitForFinished(30000));
    }

    // On a shared set the launcher points the server at the account's own datastore.
    void devServer_takesTheSharedSetsFlags() {
        QTemporaryDir own;
        // The temporary directory starts empty, so data/appengine-generated does not exist yet and
        // has to be made along with the file.
        const QString store = own.filePath(QStringLiteral("data/appengine-generated/local_db.bin"));
        QProcess server;
        server.setProcessChannelMode(QProcess::MergedChannels);
        server.start(at(QStringLiteral("appengine/bin/dev_appserver.sh")),
                     {QStringLiteral("--port=0"), QStringLiteral("--address=127.0.0.1"),
                      QStringLiteral("--jvm_flag=-Ddatastore.backing_store=") + store,
                      QStringLiteral("--jvm_flag=-Dblobstore.backing_store=") + own.path(),
                      QStringLiteral("--jvm_flag=-Ddatastore.no_index_auto_gen=true"),
                      at(QStringLiteral("build/build/war"))});
        QVERIFY2(server.waitForReadyRead(30000), "the development server printed nothing");
        const QByteArray line = server.readLine();
        QVERIFY2(line.startsWith("Dev server listening on http://127.0.0.1:"), line.constData());
        // The listening line has been read by now, so the datastore file must be there by the time
        // the server announces itself.
        QVERIFY(QFileInfo(store).isFile());
        server.terminate();
        QVERIFY(server.waitForFinished(30000));
    }

    void buildServer_startsAsTheLauncherStartsIt() {
        // The port cannot be chosen here, and outside a private network another process could
        // already hold 9990 or answer in the server's place.
        if (!privateNetwork::inside())
            QSKIP(qPrintable(privateNetwork::unavailableReason()));
        QProcess server;
        server.setWorkingDirectory(at(QStringLiteral("buildserver")));
        server.start(QStringLiteral("java"), starter::buildServerArguments());
        QVERIFY2(server.waitForStarted(), "java cannot be started");
        // Also ends when the process is no longer running, so a server that dies at the start
        // fails the checks below at once and does not use up the 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(server.state() != QProcess::Running ||
                                     raw_http::request(QStringLiteral("localhost"), 9990, "/health").status == 200,
                                 30000);
        const raw_http::Answer health = raw_http::request(QStringLiteral("localhost"), 9990, "/health");
        QCOMPARE(health.status, 200);
        QCOMPARE(health.body, QByteArray("ok"));

        server.terminate(); // SIGTERM, as a kill by port sends
        QVERIFY(server.waitForFinished(30000));
        const QByteArray output = server.readAllStandardOutput() + server.readAllStandardError();
        QVERIFY2(output.contains("Build server stopped"), output.constData());
        QVERIFY(!output.contains(token_));
        // An error is the wanted result here: with the process gone, nothing may answer on the
        // port.
        QVERIFY(!raw_http::request(QStringLiteral("127.0.0.1"), 9990, "/health").error.isEmpty());
    }

    void buildServer_requiresItsOptions_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        QTest::newRow("none") << QStringList{} << "are required";
        QTest::newRow("no token") << QStringList{"--dexCacheDir", "cache"} << "are required";
        QTest::newRow("no cache") << QStringList{"--shutdownToken", "qzxwv"} << "are required";
        QTest::newRow("token without value")
            << QStringList{"--dexCacheDir", "cache", "--shutdownToken"} << "needs a value";
        QTest::newRow("unknown option") << QStringList{"--shutdownToken", "qzxwv", "--port", "1"}
                                        << "unexpected argument";
    }

    void buildServer_requiresItsOptions() {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        QProcess server;
        server.setWorkingDirectory(at(QStringLiteral("buildserver")));
        // Keeps the first six of the launcher's arguments and puts the row's options in place of
        // the rest. The number has to follow any change in the order or count of what
        // buildServerArguments() returns.
        server.start(QStringLiteral("java"), starter::buildServerArguments().mid(0, 6) + options);
        QVERIFY(server.waitForFinished(30000));
        // Each row must end with this exit code by itself, so no server is left running and no
        // terminate() is needed.
        QCOMPARE(server.exitCode(), 2);
        const QByteArray output = server.readAllStandardOutput() + server.readAllStandardError();
        QVERIFY2(output.contains(message.toUtf8()), output.constData());
        QVERIFY(!output.contains(token_));
    }
};

TINKORA_TEST_MAIN_IN_PRIVATE_NETWORK(TestDemoSet)

#include "test_demo_set.moc"
