/*
 * Checks the HTTP client against in-process fixture servers, and checks that quitting the program
 * aborts a request that is still waiting. The data-driven tests set the process-wide settings,
 * start a fixture, give it routes and pass an address to one blocking fetch helper, then compare
 * the body and the failure text. The quit test needs a whole process to end, so it starts this
 * same executable again with a special argument. main sends that child to its own function, whose
 * printed lines and exit code the parent test compares.
 */
#include "base/settings.h"
#include "ground/detached.h"
#include "http_fixture.h"
#include "platform/http_client.h"
#include "updates/upgrader.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <memory>

namespace {

const char* const quitWhileWaiting = "--quit-while-waiting";

// The threads that QNetworkAccessManagers run their connections on, by the name Qt gives them.
int managerThreads() {
    // The kernel cuts a thread's name to 15 characters, so the full class name would never match;
    // the 14-character prefix still fits. A thread that ends between the listing and the open
    // fails to open and is not counted.
    int count = 0;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("QNetworkAccess"))
            ++count;
    }
    return count;
}

// The coroutine holds only a reference, so the caller's string must outlive it. Exceptions are
// turned into text here, so a failed or aborted check ends up in the outcome instead of reaching
// the detached starter.
QCoro::Task<> askVersion(QString& outcome) {
    try {
        outcome = co_await upgrader::checkVersion();
    } catch (...) {
        outcome = describeError(std::current_exception()).english;
    }
}

// The child of quitWhileARequestWaits: asks an HTTPS host that takes the request and never
// answers, quits once the request has arrived, and prints what became of it and how many
// managers' threads are left.
int quitWhileARequestWaits(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    HttpFixture server(HttpFixture::Scheme::https);
    // A non-zero exit code makes the parent's exit check fail, so a child that could not set up
    // its server is not taken for a passed run.
    if (!server.listen())
        return 3;
    FixtureResponse silent;
    silent.silent = true;
    server.route(QStringLiteral("/version.json"), silent);
    settings::useValues({{QStringLiteral("versionBaseAddress"), server.origin()},
                         {QStringLiteral("caCertificatesFile"), HttpFixture::caCertificateFile()}},
                        QStringLiteral("test"));
    // This text stays if the coroutine never resumes, and the parent's comparison then fails.
    QString outcome = QStringLiteral("still waiting");
    startDetached(askVersion(outcome));
    // The queued connection delivers the quit through the event loop, so it takes effect inside
    // exec() and not in the middle of the server's signal.
    QObject::connect(&server, &HttpFixture::requestReceived, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    QCoreApplication::exec();
    // Qt's threads are detached: one that has finished may still be listed for a moment.
    QDeadlineTimer gone(2000);
    // The wait ends after 2 seconds even if threads remain; the count printed below is then above
    // zero and the parent's comparison fails.
    while (managerThreads() > 0 && !gone.hasExpired())
        QThread::msleep(10);
    std::printf("%s\n%d manager threads\n", qPrintable(outcome), managerThreads());
    return 0;
}

} // namespace

// The launcher's request rules, checked against the fixture server over HTTP and HTTPS.
class TestHttpClient : public QObject {
    Q_OBJECT

    struct Answer {
        QByteArray body;
        // Empty when the client saw no failure.
        QString failure;
    };

    static Answer fetch(const QString& address) {
        // Declared before the reply so that it is destroyed after it; a manager destroyed first
        // would delete its child reply, and the unique_ptr would delete it again.
        QNetworkAccessManager manager;
        std::unique_ptr<QNetworkReply> reply(http_client::get(
            manager,
            http_client::makeRequest(QUrl(address), settings::optionalValue(settings::key::caCertificatesFile))));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        // A reply that has already finished will not emit the signal again, so waiting for it
        // would use up the full 20 seconds.
        if (!reply->isFinished())
            finished.wait(20000);
        return {reply->isOpen() ? reply->readAll() : QByteArray(), http_client::describeFailure(reply.get()).english};
    }

    // The settings outlast a single test, so each test that fetches calls this first and does not
    // depend on what an earlier row left.
    static void trustTestAuthority(bool trust) {
        QJsonObject values;
        if (trust)
            values.insert(QStringLiteral("caCertificatesFile"), HttpFixture::caCertificateFile());
        settings::useValues(values, QStringLiteral("test"));
    }

private slots:
    void redirectRule_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https anywhere") << "https://example.org/a" << true;
        QTest::newRow("http to localhost") << "http://localhost:8/a" << true;
        QTest::newRow("http to 127.0.0.9") << "http://127.0.0.9/a" << true;
        QTest::newRow("http to ::1") << "http://[::1]:80/a" << true;
        QTest::newRow("http elsewhere") << "http://example.org/a" << false;
        QTest::newRow("other scheme") << "ftp://localhost/a" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
    }
    void redirectRule() {
        QFETCH(QString, target);
        QFETCH(bool, allowed);
        QCOMPARE(http_client::redirectAllowed(QUrl(target)), allowed);
    }

    // The rows sit on both sides of the limit: five redirects are followed, the sixth fails.
    void redirects_data() {
        QTest::addColumn<bool>("secure");
        QTest::addColumn<int>("hops");
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("http, 5 hops") << false << 5 << true;
        QTest::newRow("http, 6 hops") << false << 6 << false;
        QTest::newRow("https, 5 hops") << true << 5 << true;
        QTest::newRow("https, 6 hops") << true << 6 << false;
    }
    void redirects() {
        QFETCH(bool, secure);
        QFETCH(int, hops);
        QFETCH(bool, succeeds);
        trustTestAuthority(secure);
        const auto scheme = secure ? HttpFixture::Scheme::https : HttpFixture::Scheme::http;
        HttpFixture first(scheme), second(scheme);
        QVERIFY(first.listen());
        QVERIFY(second.listen(QHostAddress(QStringLiteral("127.0.0.2"))));
        // The hops alternate between the two hosts, by address and by name.
        for (int hop = 0; hop < hops; ++hop) {
            // With 5 hops, /0, /2 and /4 are on the first server and /1 and /3 on the second; /4
            // redirects to /5 on the second, which is why an odd count puts the final answer
            // there.
            HttpFixture& from = hop % 2 == 0 ? first : second;
            HttpFixture& to = hop % 2 == 0 ? second : first;
            const QString host = hop % 2 == 0 ? QString() : QStringLiteral("localhost");
            from.route(QStringLiteral("/%1").arg(hop),
                       FixtureResponse::redirect(to.origin(host) + QStringLiteral("/%1").arg(hop + 1)));
        }
        HttpFixture& last = hops % 2 == 0 ? first : second;
        last.route(QStringLiteral("/%1").arg(hops), FixtureResponse::text("arrived"));

        const Answer answer = fetch(first.origin() + QStringLiteral("/0?x=1"));
        if (succeeds) {
            QCOMPARE(answer.failure, QString());
            QCOMPARE(answer.body, QByteArray("arrived"));
        } else {
            QCOMPARE(answer.failure, QStringLiteral("there were too many redirects"));
        }
        // The query must reach the server unchanged. value(0) gives an empty string if nothing was
        // requested, so the comparison fails without an out-of-range access.
        QCOMPARE(first.requests().value(0), QStringLiteral("/0?x=1"));
    }

    void insecureRedirectIsRefused_data() {
        QTest::addColumn<bool>("secure");
        QTest::addColumn<QString>("target");
        QTest::newRow("http to http elsewhere") << false << "http://example.invalid/b";
        QTest::newRow("https to http elsewhere") << true << "http://example.invalid/b";
        // This target is acceptable by redirectRule, yet refused here because the redirect would
        // leave HTTPS for plain HTTP.
        QTest::newRow("https to http loopback") << true << "http://127.0.0.1:9/b";
    }
    void insecureRedirectIsRefused() {
        QFETCH(bool, secure);
        QFETCH(QString, target);
        trustTestAuthority(secure);
        HttpFixture server(secure ? HttpFixture::Scheme::https : HttpFixture::Scheme::http);
        QVERIFY(server.listen());
        server.route(QStringLiteral("/a"), FixtureResponse::redirect(target));
        // Nothing answers at the targets, so following the redirect would give a different failure
        // text from the one expected.
        QCOMPARE(fetch(server.origin() + QStringLiteral("/a")).failure,
                 QStringLiteral("a redirect to an insecure address was refused"));
    }

    void untrustedAuthorityFails() {
        trustTestAuthority(false);
        HttpFixture server(HttpFixture::Scheme::https);
        QVERIFY(server.listen());
        server.route(QStringLiteral("/a"), FixtureResponse::text("secret"));
        const Answer answer = fetch(server.origin() + QStringLiteral("/a"));
        QCOMPARE(answer.failure,
                 QStringLiteral("the server's certificate is not trusted by this computer (issued by \"Tinkora Test "
                                "CA\")"));
        // The body must not come through along with the failure.
        QVERIFY(answer.body.isEmpty());
    }

    // A path without a route still gets a complete answer, so the failure text is empty and the
    // body readable. An empty failure therefore does not mean that the resource was found.
    void errorStatusIsNoFailure() {
        trustTestAuthority(false);
        HttpFixture server;
        QVERIFY(server.listen());
        const Answer answer = fetch(server.origin() + QStringLiteral("/missing"));
        QCOMPARE(answer.failure, QString());
        QCOMPARE(answer.body, QByteArray("not found"));
    }

    void unreadableAuthorityFileIsAnError() {
        // The exception comes while the request is being built, before anything is sent, so no
        // server is needed.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 http_client::makeRequest(QUrl(QStringLiteral("https://localhost/")),
                                                          QStringLiteral("/nonexistent/ca.pem")));
    }

    void fixtureBehaviours_data() {
        QTest::addColumn<bool>("secure");
        QTest::newRow("http") << false;
        QTest::newRow("https") << true;
    }
    void fixtureBehaviours() {
        QFETCH(bool, secure);
        trustTestAuthority(secure);
        HttpFixture server(secure ? HttpFixture::Scheme::https : HttpFixture::Scheme::http);
        QVERIFY(server.listen());
        // The body goes out as ten pieces of 100 bytes and must arrive whole.
        FixtureResponse pieces = FixtureResponse::text(QByteArray(1000, 'p'));
        pieces.pieceSize = 100;
        pieces.pauseMs = 5;
        server.route(QStringLiteral("/pieces"), pieces);
        // Without a stated length, the client can only take the closed connection as the end of
        // the body, and this must not count as a failure.
        FixtureResponse unstated = FixtureResponse::text("until the end");
        unstated.sendLength = false;
        server.route(QStringLiteral("/unstated"), unstated);
        // Here 1000 bytes are promised and the connection ends after 10, so the same closing must
        // be reported as an error.
        FixtureResponse cut = FixtureResponse::text(QByteArray(1000, 'c'));
        cut.cutAfter = 10;
        server.route(QStringLiteral("/cut"), cut);

        QCOMPARE(fetch(server.origin() + QStringLiteral("/pieces")).body, QByteArray(1000, 'p'));
        QCOMPARE(fetch(server.origin() + QStringLiteral("/unstated")).body, QByteArray("until the end"));
        QCOMPARE(fetch(server.origin() + QStringLiteral("/cut")).failure,
                 QStringLiteral("the server closed the connection too early"));
    }

    // Quitting while a request waits for a host that never answers: the request is aborted and
    // its manager deleted with its thread and connection at the quit, and the program ends at
    // once, well before the request's own time limit (15 s), and cleanly.
    void quitWhileARequestWaits() {
#ifndef Q_OS_LINUX
        QSKIP("counts the managers' threads in /proc: Linux only");
#endif
        QProcess child;
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(quitWhileWaiting)});
        QVERIFY(child.waitForFinished(30000));
        const QByteArray errors = child.readAllStandardError();
        // The child's error output becomes the failure message, since a crash there would
        // otherwise leave no trace in this test's log.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, errors.constData());
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()),
                 QStringLiteral("Cannot read /version.json from the version service: the request was cancelled.\n"
                                "0 manager threads\n"));
        qInfo("the child ended after %lld ms", clock.elapsed());
    }
};

int main(int argc, char** argv) {
    // Checked before the application object is created, because a process may have only one and
    // the child makes its own. Qt Test would also reject the argument as an unknown option.
    if (argc == 2 && qstrcmp(argv[1], quitWhileWaiting) == 0)
        return quitWhileARequestWaits(argc, argv);
    QCoreApplication application(argc, argv);
    TestHttpClient test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_http_client.moc"
