/*
 * Runs the three upgrader coroutines against a local HTTP server and checks the text they hand
 * back, or that they throw. Data rows name an operation by a short word, which operation() turns
 * into the coroutine and path() into the file it should request. init() starts a new server for
 * each row and points the versionBaseAddress setting at it; a test then registers its route before
 * it starts the coroutine, and awaitTask() yields the result or the exception.
 */
#include "async_wait.h"
#include "base/settings.h"
#include "http_fixture.h"
#include "updates/upgrader.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QStringEncoder>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using Operation = std::function<QCoro::Task<QString>()>;

// A name other than "version" or "deps" falls through to getUpdateURL. path() uses the same words
// and the same fallback, so a new operation has to be added to both.
Operation operation(const QString& name) {
    if (name == u"version")
        return upgrader::checkVersion;
    if (name == u"deps")
        return upgrader::checkDepsVersion;
    return upgrader::getUpdateURL;
}

QString path(const QString& name) {
    if (name == u"version")
        return QStringLiteral("/version.json");
    if (name == u"deps")
        return QStringLiteral("/depsVersion.json");
    return QStringLiteral("/updateURL.json");
}

// The encoder writes no byte order mark by default, so the charset in the header is the sole hint
// at the encoding. The five characters of "1.1" with its quotes become ten bytes.
QByteArray utf16le(const QString& text) {
    QStringEncoder encoder(QStringConverter::Utf16LE);
    return encoder(text);
}

} // namespace

class TestUpgrader : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // A fresh fixture per test keeps request logs apart.
        fixture_ = std::make_unique<HttpFixture>();
        QVERIFY(fixture_->listen());
        // This comes after listen(), so the origin stored in the setting belongs to a server that
        // is already listening.
        settings::useValues({{QStringLiteral("versionBaseAddress"), fixture_->origin()}}, QStringLiteral("test"));
    }

    // Also runs after a row that has reset the fixture itself; resetting an empty pointer does
    // nothing.
    void cleanup() { fixture_.reset(); }

    void value_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");

        const QByteArray json = "application/json";
        // For version and url the double quotes are dropped from the text; for deps they stay, as
        // the two rows with a quoted 2 show.
        QTest::newRow("quoted 1.1") << "version" << 200 << json << QByteArray("\"1.1\"") << "1.1";
        QTest::newRow("bare 2") << "deps" << 200 << json << QByteArray("2") << "2";
        QTest::newRow("quoted 2 kept for deps") << "deps" << 200 << json << QByteArray("\"2\"") << "\"2\"";
        QTest::newRow("quoted 2 for version") << "version" << 200 << json << QByteArray("\"2\"") << "2";
        // The body is not decoded as JSON: just the quote characters go and the backslash before
        // one stays, so "a\"b" comes back as a\b.
        QTest::newRow("escaped quote, version") << "version" << 200 << json << QByteArray(R"("a\"b")") << R"(a\b)";
        QTest::newRow("escaped quote, url")
            << "url" << 200 << json << QByteArray(R"("https://x.test/p?q=\"v\"")") << R"(https://x.test/p?q=\v\)";
        QTest::newRow("escaped quote kept for deps") << "deps" << 200 << json << QByteArray(R"("a\"b")") << R"("a\"b")";
        for (const char* name : {"version", "deps", "url"})
            QTest::addRow("null, %s", name) << name << 200 << json << QByteArray("null") << "null";
        // An HTTP error status is not a failure here: the body of the 404 goes through the same
        // steps as a good answer, quotes dropped for version and kept for deps.
        QTest::newRow("404 error text, version")
            << "version" << 404 << json << QByteArray(R"({"error": "Not Found"})") << "{error: Not Found}";
        QTest::newRow("404 error text, deps")
            << "deps" << 404 << json << QByteArray(R"({"error": "Not Found"})") << R"({"error": "Not Found"})";
        QTest::newRow("500 plain text") << "url" << 500 << QByteArray("text/plain") << QByteArray("oops") << "oops";
        QTest::newRow("white space kept") << "version" << 200 << json << QByteArray(" \"1.1\"\n") << " 1.1\n";
        QTest::newRow("ISO-8859-1 named")
            << "url" << 200 << QByteArray("text/plain; charset=ISO-8859-1") << QByteArray("caf\xe9") << "café";
        // Byte 0x80 is the euro sign in windows-1252 but a control character in ISO-8859-1, so
        // this row fails if the quoted charset name is not understood.
        QTest::newRow("windows-1252 named, quoted charset")
            << "version" << 200 << QByteArray("text/plain; charset=\"windows-1252\"") << QByteArray("\x80 1") << "€ 1";
        QTest::newRow("UTF-16LE named") << "version" << 200 << QByteArray("application/json;charset=UTF-16LE")
                                        << utf16le("\"1.1\"") << "1.1";
        QTest::newRow("UTF-8 named") << "deps" << 200 << QByteArray("application/json; Charset=utf-8")
                                     << QByteArray("\xe2\x82\xac") << "€";
        // The bytes c3 a9 are "é" in UTF-8. Coming back as the two characters "Ã©" proves that,
        // with no charset named, even JSON is read as ISO-8859-1.
        QTest::newRow("no charset: ISO-8859-1") << "deps" << 200 << json << QByteArray("\xc3\xa9") << "Ã©";
        QTest::newRow("unknown charset: ISO-8859-1")
            << "deps" << 200 << QByteArray("text/plain; charset=x-no-such-set") << QByteArray("\xe9") << "é";
        QTest::newRow("no content type") << "deps" << 200 << QByteArray() << QByteArray("1.5") << "1.5";
    }

    void value() {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);

        FixtureResponse response = FixtureResponse::text(body, status);
        // Drops whatever headers text() set, so that the row alone decides the content type; an
        // empty one means that no such header is added.
        response.headers.clear();
        if (!contentType.isEmpty())
            response.headers.append({"Content-Type", contentType});
        fixture_->route(path(operation), response);

        // The leading colons are needed because the fetched string called operation hides the
        // function of that name.
        QCOMPARE(testing::awaitTask(::operation(operation)()), expected);
        // The list must match whole, so a repeated request or one to another path fails the row.
        QCOMPARE(fixture_->requests(), QStringList{path(operation)});
    }

    void failure_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("problem");

        QTest::newRow("undecodable UTF-8") << "version"
                                           << "undecodable";
        QTest::newRow("body cut short") << "deps"
                                        << "cut";
        QTest::newRow("nothing listening") << "url"
                                           << "refused";
        QTest::newRow("no setting") << "version"
                                    << "no setting";
    }

    void failure() {
        QFETCH(QString, operation);
        QFETCH(QString, problem);

        if (problem == u"undecodable") {
            // Byte 0xff cannot occur in UTF-8. As the header names that charset, the call has to
            // throw instead of returning a replacement character.
            FixtureResponse response = FixtureResponse::text("\"1.\xff\"");
            response.headers = {{"Content-Type", "application/json; charset=utf-8"}};
            fixture_->route(path(operation), response);
        } else if (problem == u"cut") {
            FixtureResponse response = FixtureResponse::text("123456");
            response.cutAfter = 2;
            fixture_->route(path(operation), response);
        } else if (problem == u"refused") {
            // The port of a server that has gone away refuses connections.
            const QString origin = fixture_->origin();
            // The origin is copied first, because the fixture that knows it is destroyed here.
            fixture_.reset();
            settings::useValues({{QStringLiteral("versionBaseAddress"), origin}}, QStringLiteral("test"));
        } else {
            // Replaces the values from init() with none, which leaves the upgrader without a base
            // address.
            settings::useValues({}, QStringLiteral("test"));
        }

        QVERIFY_THROWS_EXCEPTION(std::exception, testing::awaitTask(::operation(operation)()));
    }

    // The time limit ends a request whose answer stalls, like any other failed request.
    void stalledAnswerEndsAfterTimeLimit() {
        FixtureResponse response = FixtureResponse::text("\"1.1\"");
        response.stallAfter = 2;
        fixture_->route(QStringLiteral("/version.json"), response);

        QElapsedTimer timer;
        timer.start();
        QVERIFY_THROWS_EXCEPTION(std::exception, testing::awaitTask(upgrader::checkVersion()));
        // The lower bound shows that the call really waited and did not fail at once; the upper
        // bound shows that the stall is cut off.
        QVERIFY2(timer.elapsed() >= 14000 && timer.elapsed() < 25000, QByteArray::number(timer.elapsed()));
    }

    // Calls are independent: overlapping calls each make their own request and get their own value.
    void overlappingCalls() {
        fixture_->route(QStringLiteral("/version.json"), FixtureResponse::text("\"1.2\""));
        fixture_->route(QStringLiteral("/depsVersion.json"), FixtureResponse::text("3"));
        fixture_->route(QStringLiteral("/updateURL.json"), FixtureResponse::text("\"https://x.test/\""));

        // The tasks start running when they are created, so the three requests overlap before the
        // first one is awaited. Awaiting them one by one then shows that no result has landed in
        // another call.
        auto version = upgrader::checkVersion();
        auto deps = upgrader::checkDepsVersion();
        auto url = upgrader::getUpdateURL();
        QCOMPARE(testing::awaitTask(std::move(version)), QStringLiteral("1.2"));
        QCOMPARE(testing::awaitTask(std::move(deps)), QStringLiteral("3"));
        QCOMPARE(testing::awaitTask(std::move(url)), QStringLiteral("https://x.test/"));
        // Just the number is checked, since overlapping requests may arrive in a different order.
        QCOMPARE(fixture_->requests().size(), 3);
    }

private:
    std::unique_ptr<HttpFixture> fixture_;
};

QTEST_GUILESS_MAIN(TestUpgrader)
#include "test_upgrader.moc"
