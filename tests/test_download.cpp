/*
 * Runs downloader::startDownloader against loopback servers and checks the stage text, the
 * progress, the snack bars and the files it leaves behind. Each test sets up an InstallSite with
 * an answer for the first archive and lets the installation run until it stops, mostly through
 * installUntilFailure. No test serves build.zip, so the 404 message for that file is the sign that
 * appengine.zip was accepted, and any other message means the first archive itself failed. The
 * time limits are shared through limits_, which init sets back before each test function and data
 * row, so a test that needs a short limit sets it before it starts the download.
 */
#include "async_wait.h"
#include "ground/detached.h"
#include "install/downloader.h"
#include "install_site.h"
#include "read_all.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <cmath>

using namespace std::chrono_literals;
using Scheme = HttpFixture::Scheme;

// Downloads of the first archive, seen through the launcher state: the installation goes on to
// the next archive only when this one has been saved and verified.
class TestDownload : public QObject {
    Q_OBJECT

    static const QString appengineNotVerified;
    static const QString buildNotServed; // the test serves no build.zip
    static const QString appengineFirst;
    // Differs from appengineFirst by the space before the bracket. A text that starts with this
    // prefix therefore comes from a chunk that arrived, and the first text, "..(0%)", does not
    // match it.
    static const QString appenginePrefix;

    // Gives a test one row for each scheme; the test function reads it with QFETCH and hands it to
    // its InstallSite.
    static void addSchemes() {
        QTest::addColumn<Scheme>("scheme");
        QTest::newRow("http") << Scheme::http;
        QTest::newRow("https") << Scheme::https;
    }

    // Runs the installation to its end and checks that it stopped with one snack bar that keeps
    // the key and the address to itself.
    void installUntilFailure(InstallSite& site, const QString& expected) {
        // Reads limits_ at this point, so a test has to change them before it calls this function.
        testing::awaitTask(downloader::startDownloader(&site.state, limits_));
        // Comparing the whole list catches a second message as well as a wrong one, and makes sure
        // that first() below has an element to return.
        QCOMPARE(site.snackBars, QStringList{expected});
        QVERIFY(!site.snackBars.first().contains(InstallSite::apiKey()));
        QVERIFY(!site.snackBars.first().contains(site.downloads.origin()));
        QVERIFY(!site.state.downloadingState());
    }

private slots:
    void init() { limits_ = {.connect = 5s, .stall = 5s, .retryPause = 10ms}; }

    void progressChunkByChunk_data() { addSchemes(); }
    void progressChunkByChunk() {
        QFETCH(Scheme, scheme);
        InstallSite site(scheme);
        FixtureResponse pieces;
        pieces.body = QByteArray(4000, 'a');
        // 4000 bytes in pieces of 800 make five steps of 0.2 each. The pause between them gives
        // the launcher time to draw one before the next arrives.
        pieces.pieceSize = 800;
        pieces.pauseMs = 60;
        site.serve(QStringLiteral("appengine"), pieces, pieces.body);
        installUntilFailure(site, buildNotServed);

        QCOMPARE(readOrAbsent(site.appPath(QStringLiteral("appengine.zip"))), pieces.body);
        // Before the first byte there is a text but no fraction, which is why the progress is
        // empty and not 0.
        QCOMPARE(site.shown.first(), (InstallSite::Shown{true, appengineFirst, std::nullopt}));
        // Each chunk drawn shows its percentage and fraction; the next archive's first text
        // appears with the last fraction still on the bar.
        qsizetype next = 1;
        double previous = 0;
        for (; next < site.shown.size() && site.shown.at(next).stage.startsWith(appenginePrefix); ++next) {
            const InstallSite::Shown& chunk = site.shown.at(next);
            // Starting from 0 and asking for strict growth rules out a redraw at 0 as well as the
            // same chunk drawn twice.
            QVERIFY(chunk.progress && *chunk.progress > previous);
            previous = *chunk.progress;
            // Two pieces may arrive together and be drawn as one step, so the fraction has to fall
            // on a multiple of 800 bytes but need not be the very next one. For example, 0.4 of
            // 4000 is 1600.
            QCOMPARE(std::fmod(*chunk.progress * 4000, 800.0), 0.0);
            QCOMPARE(chunk.stage,
                     appenginePrefix + QString::number(qRound(*chunk.progress * 100)) + QStringLiteral(" %)"));
        }
        // Entry 0 is the first text and counting starts at 1, so 3 means that at least two chunks
        // were drawn.
        QVERIFY2(next >= 3, "the chunks were not drawn one by one");
        // value() returns a default entry when the list has ended, so a missing redraw fails the
        // comparison and does not read past the end.
        QCOMPARE(site.shown.value(next),
                 (InstallSite::Shown{true, QStringLiteral("Downloading Build Files..(0%)"), 1.0}));
        QTRY_COMPARE(site.shown.last().downloading, false);
    }

    // The state keeps the values of the last chunk when a download stops, which shows the
    // percentage of a single chunk exactly.
    void percentOfOneChunk_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("percent");
        // 29 / 200 is 0.145, which a double cannot hold exactly. Times 100 it comes out just under
        // 14.5 and rounds to 14, while 1 / 8 is held exactly, gives 12.5 and rounds up to 13.
        QTest::newRow("29 of 200, below a half") << 200 << 29 << "14";
        QTest::newRow("1 of 8, a half rounds up") << 8 << 1 << "13";
        QTest::newRow("1 of 200") << 200 << 1 << "1";
        QTest::newRow("4 of 1000 shows 0") << 1000 << 4 << "0";
        QTest::newRow("199 of 200") << 200 << 199 << "100";
    }
    void percentOfOneChunk() {
        QFETCH(int, length);
        QFETCH(int, sent);
        QFETCH(QString, percent);
        // The stall limit is what ends these downloads, and it comes back in the message as "0.3
        // seconds".
        limits_ = {.connect = 5s, .stall = 300ms, .retryPause = 10ms};
        InstallSite site;
        FixtureResponse stalled;
        stalled.body = QByteArray(length, 'b');
        stalled.stallAfter = sent;
        site.serve(QStringLiteral("appengine"), stalled, stalled.body);
        installUntilFailure(site,
                            QStringLiteral("appengine.zip could not be downloaded: no data arrived for 0.3 seconds."));
        QCOMPARE(site.state.downloadingStage(), appenginePrefix + percent + QStringLiteral(" %)"));
        // The fraction is kept unrounded: the row that shows 14 % holds 0.145.
        QCOMPARE(site.state.downloadingProgress(), std::optional<double>(double(sent) / length));
        // What arrived is kept for the next attempt, under a name that is not the archive's.
        QCOMPARE(readOrAbsent(site.appPath(QStringLiteral("appengine.zip.part"))), QByteArray(sent, 'b'));
    }

    // The percentage counts bytes that arrived and says nothing about their content. A wrong body
    // still reaches 100 %, and only the verification after it rejects and deletes the file.
    void completeBodyEndsAtHundred() {
        InstallSite site;
        FixtureResponse wrong;
        wrong.body = "not the archive";
        // The last argument is the content the installation is told to expect, so a body that
        // differs from it fails verification.
        site.serve(QStringLiteral("appengine"), wrong, "the archive");
        installUntilFailure(site, appengineNotVerified);
        QCOMPARE(site.state.downloadingStage(), appenginePrefix + QStringLiteral("100 %)"));
        QCOMPARE(site.state.downloadingProgress(), std::optional<double>(1.0));
        QVERIFY(!QFile::exists(site.appPath(QStringLiteral("appengine.zip"))));
    }

    void firstTextBeforeTheAnswer() {
        limits_ = {.connect = 5s, .stall = 500ms, .retryPause = 10ms};
        InstallSite site;
        FixtureResponse silent;
        silent.silent = true;
        site.downloads.route(InstallSite::filePath(QStringLiteral("appengine")), silent);
        // Started without waiting, so that the state can be looked at while the request is still
        // unanswered. The task holds a pointer to site.state, and the wait for the snack bar below
        // keeps site alive until the download has given up.
        startDetached(downloader::startDownloader(&site.state, limits_));
        QTRY_COMPARE(site.downloads.requests().size(), 1);
        QCOMPARE(site.state.downloadingStage(), appengineFirst);
        QCOMPARE(site.state.downloadingProgress(), std::nullopt);
        QVERIFY(site.state.downloadingState());
        QVERIFY(!QFile::exists(site.appPath(QStringLiteral("appengine.zip")))); // opened only with the answer
        QTRY_COMPARE(site.snackBars, QStringList{QStringLiteral(
                                         "appengine.zip could not be downloaded: no data arrived for 0.5 seconds.")});
        QVERIFY(!site.state.downloadingState());
    }

    // A stated length of 0 is a valid answer, unlike a length that is not stated at all. The empty
    // file counts as downloaded, and no percentage is drawn, since there is no total to divide by.
    void lengthZero() {
        InstallSite site;
        site.serve(QStringLiteral("appengine"), QByteArray());
        QFile left(site.appPath(QStringLiteral("appengine.zip")));
        QDir().mkpath(site.home.appDir());
        // The leftover must not be empty, or the comparison below could not tell a replaced file
        // from an untouched one.
        QVERIFY(left.open(QIODevice::WriteOnly) && left.write("an earlier attempt") > 0);
        left.close();
        installUntilFailure(site, buildNotServed);
        QCOMPARE(readOrAbsent(site.appPath(QStringLiteral("appengine.zip"))), QByteArray());
        for (const InstallSite::Shown& shown : site.shown)
            QVERIFY2(!shown.stage.startsWith(appenginePrefix), qPrintable(shown.stage));
    }

    // Every way a download can fail: what the user is told, and what is kept for the next attempt.
    void failures_data() {
        QTest::addColumn<Scheme>("scheme");
        // Names the branch in failures() that prepares the server, so a new row with a new fault
        // needs a branch there.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("told");
        // The expected content of appengine.zip.part after the failure. "<absent>" is what
        // readOrAbsent gives for a file that does not exist, which keeps a missing file apart from
        // an empty one.
        QTest::addColumn<QByteArray>("fileLeft");
        for (Scheme scheme : {Scheme::http, Scheme::https}) {
            const char* name = scheme == Scheme::http ? "http" : "https";
            QTest::addRow("%s: no stated length", name)
                << scheme << "unstated"
                << "appengine.zip could not be downloaded: the server did not state its length."
                << QByteArray("<absent>");
            // With no body there is nothing to lose, yet the missing length is still an error.
            // Compare lengthZero, where the server states the 0.
            QTest::addRow("%s: no stated length, no body", name)
                << scheme << "unstated empty"
                << "appengine.zip could not be downloaded: the server did not state its length."
                << QByteArray("<absent>");
            QTest::addRow("%s: more than 5 redirects", name)
                << scheme << "redirects"
                << "appengine.zip could not be downloaded: there were too many redirects." << QByteArray("<absent>");
            QTest::addRow("%s: body cut short", name)
                << scheme << "cut"
                << "appengine.zip could not be downloaded: the server closed the connection too early."
                << QByteArray(300, 'c');
            QTest::addRow("%s: stalled body", name)
                << scheme << "stall"
                << "appengine.zip could not be downloaded: no data arrived for 0.3 seconds." << QByteArray(300, 'c');
            QTest::addRow("%s: an error page", name) << scheme << "404"
                                                     << "appengine.zip could not be downloaded: the server answered "
                                                        "404 (Not Found) instead of sending the archive."
                                                     << QByteArray("<absent>");
            QTest::addRow("%s: a text page with status 200", name)
                << scheme << "text page"
                << "appengine.zip could not be downloaded: the server sent a text page (text/html) instead of the "
                   "archive."
                << QByteArray("<absent>");
            QTest::addRow("%s: connection refused", name)
                << scheme << "refused"
                << "appengine.zip could not be downloaded: the connection was refused." << QByteArray("<absent>");
        }
        QTest::newRow("https: untrusted certificate")
            << Scheme::https << "untrusted"
            << "The server's certificate is not trusted by this computer (issued by \"Tinkora Test CA\"). If your "
               "school filters the web, ask for its certificate and name it in the setting caCertificatesFile."
            << QByteArray("<absent>");
        QTest::newRow("https: handshake never answered")
            << Scheme::https << "no handshake"
            << "appengine.zip could not be downloaded: no connection was made within 0.3 seconds."
            << QByteArray("<absent>");
        QTest::newRow("a bad setting")
            << Scheme::http << "bad key"
            << "The setting downloadApiKey in the test settings must be 39 letters and digits."
            << QByteArray("<absent>");
    }
    void failures() {
        QFETCH(Scheme, scheme);
        QFETCH(QString, fault);
        QFETCH(QString, told);
        QFETCH(QByteArray, fileLeft);
        // Only the limit a row is about is short, so a busy machine trips no other.
        limits_ = {.connect = fault == u"no handshake" ? 300ms : 5s,
                   .stall = fault == u"stall" ? 300ms : 5s,
                   .retryPause = 10ms};
        InstallSite site(scheme);
        HttpFixture other(scheme);
        // A second loopback address, so that a redirect to it leaves the host the download was
        // asked from.
        QVERIFY(other.listen(QHostAddress(QStringLiteral("127.0.0.2"))));
        const QString archive = QStringLiteral("appengine");
        FixtureResponse response;
        response.body = QByteArray(1000, 'c');
        if (fault.startsWith(QStringLiteral("unstated"))) {
            response.sendLength = false;
            if (fault.endsWith(QStringLiteral("empty")))
                response.body.clear();
        } else if (fault == u"redirects") {
            // This redirect leads to /1, and the loop adds /1 to /2 and so on up to /5 to /6. That
            // makes six redirects, one more than the five allowed.
            response = FixtureResponse::redirect(other.origin() + QStringLiteral("/1"));
            for (int hop = 1; hop < 6; ++hop)
                other.route(QStringLiteral("/%1").arg(hop),
                            FixtureResponse::redirect(QStringLiteral("/%1").arg(hop + 1)));
            // A client that followed all six would get an ordinary answer here, and the test would
            // then see a different message.
            other.route(QStringLiteral("/6"), FixtureResponse::text(response.body));
        } else if (fault == u"cut") {
            response.cutAfter = 300;
        } else if (fault == u"stall") {
            response.stallAfter = 300;
        } else if (fault == u"404") {
            response = FixtureResponse::text("File not found", 404);
        } else if (fault == u"text page") {
            // The status is 200 and the content is wrong too, so the message has to name the text
            // page and not a failed verification.
            response.headers = {{"Content-Type", "text/html; charset=UTF-8"}};
            response.body = "<html>Download quota exceeded</html>";
        } else if (fault == u"refused") {
            // Listens just long enough to be given a port. It goes out of scope at the end of this
            // branch, so nobody listens on that address when the installation starts.
            HttpFixture closed;
            QVERIFY(closed.listen());
            site.setSetting(QStringLiteral("downloadBaseAddress"), closed.origin());
        } else if (fault == u"untrusted") {
            site.setSetting(QStringLiteral("caCertificatesFile"), QString());
        } else if (fault == u"no handshake") {
            // The launcher speaks https to this server, which accepts the connection but does not
            // answer the handshake. The connect limit therefore has to cover the handshake as
            // well. The server must outlive the installation, which is why this branch runs it
            // itself and returns.
            HttpFixture plain;
            QVERIFY(plain.listen());
            site.setSetting(QStringLiteral("downloadBaseAddress"),
                            QStringLiteral("https://127.0.0.1:%1").arg(plain.port()));
            site.serve(archive, response, "the real archive");
            return installUntilFailure(site, told);
        } else if (fault == u"bad key") {
            site.setSetting(QStringLiteral("downloadApiKey"), QStringLiteral("short"));
        }
        // The expected content matches none of the bodies prepared above, so no row can pass
        // verification by accident.
        site.serve(archive, response, "the real archive");
        installUntilFailure(site, told);
        QCOMPARE(readOrAbsent(site.appPath(QStringLiteral("appengine.zip.part"))), fileLeft);
        QVERIFY(!QFile::exists(site.appPath(QStringLiteral("appengine.zip"))));
        // A body that broke off is asked for again (this host ignores ranges, so each try starts
        // over and ends where the last did); nothing else is.
        const bool brokeOff = fault == u"cut" || fault == u"stall";
        // Compares in both directions: a broken body must be asked for more than once, and any
        // other fault at most once. The refused row sends nothing to this server, because its base
        // address points elsewhere.
        QCOMPARE(site.downloads.requests().size() > 1, brokeOff);
        // The installation must not go on to the second archive after the first has failed.
        QVERIFY(!QFile::exists(site.appPath(QStringLiteral("build.zip"))));
    }

    void fileThatCannotBeWritten() {
        InstallSite site;
        site.serve(QStringLiteral("appengine"), InstallSite::goodArchive(QStringLiteral("appengine")));
        // A directory cannot be opened for writing as a file, so saving fails whatever permissions
        // the test runs with.
        QVERIFY(QDir().mkpath(site.appPath(QStringLiteral("appengine.zip.part")))); // a folder in the file's place
        testing::awaitTask(downloader::startDownloader(&site.state, limits_));
        QCOMPARE(site.snackBars.size(), 1);
        // Compares only the beginning, since the reason in the brackets is not fixed by this test.
        QVERIFY2(site.snackBars.first().startsWith(
                     QStringLiteral("appengine.zip could not be downloaded: it could not be saved (")),
                 qPrintable(site.snackBars.first()));
        QVERIFY(!site.state.downloadingState());
    }

    // A host or proxy that compresses whatever the client accepts would strip the length.
    void compressingServerSendsTheArchiveAsItIs() {
        InstallSite site;
        const QByteArray archive = InstallSite::goodArchive(QStringLiteral("appengine"));
        FixtureResponse compressing;
        compressing.body = archive;
        // If the request offered to take a compressed body, the length would be missing and the
        // download would fail as in the "no stated length" rows. Reaching build.zip shows that the
        // request made no such offer.
        compressing.compressIfAsked = true;
        site.serve(QStringLiteral("appengine"), compressing, archive);
        installUntilFailure(site, buildNotServed);
        // Verified, then unpacked while the next archive was asked for.
        QVERIFY(QFile::exists(site.appPath(QStringLiteral("appengine/appengine/readme.txt"))));
    }

    // Many static hosts label what they do not know as text: the digest decides, not the label.
    void archiveLabelledAsText() {
        InstallSite site;
        const QByteArray archive = InstallSite::goodArchive(QStringLiteral("appengine"));
        FixtureResponse plain;
        plain.body = archive;
        // The counterpart of the "text page" rows in failures(): the type is again a text type,
        // but here the content is the expected one, so the archive has to be accepted.
        plain.headers = {{"Content-Type", "text/plain"}};
        site.serve(QStringLiteral("appengine"), plain, archive);
        installUntilFailure(site, buildNotServed);
        QVERIFY(QFile::exists(site.appPath(QStringLiteral("appengine/appengine/readme.txt"))));
    }

    void redirectToAnotherHost_data() { addSchemes(); }
    void redirectToAnotherHost() {
        QFETCH(Scheme, scheme);
        InstallSite site(scheme);
        // The base address ends in a slash here. The comparison with filePath() at the end of the
        // test then also shows that the slash is not doubled in the request.
        site.setSetting(QStringLiteral("downloadBaseAddress"), site.downloads.origin() + QLatin1Char('/'));
        HttpFixture mirror(scheme);
        QVERIFY(mirror.listen(QHostAddress(QStringLiteral("127.0.0.2"))));
        const QByteArray archive = InstallSite::goodArchive(QStringLiteral("appengine"));
        FixtureResponse stored;
        stored.body = archive;
        mirror.route(QStringLiteral("/stored/appengine"), stored);
        // The expected content is that of the archive, although this server sends only a redirect,
        // so verification applies to what the mirror delivers.
        site.serve(QStringLiteral("appengine"),
                   FixtureResponse::redirect(mirror.origin() + QStringLiteral("/stored/appengine")), archive);
        installUntilFailure(site, buildNotServed);
        // Verified, then unpacked while the next archive was asked for.
        QVERIFY(QFile::exists(site.appPath(QStringLiteral("appengine/appengine/readme.txt"))));
        // The recorded requests include the query, as the next comparison shows. A bare path here
        // therefore means that the key was not passed on to the other host.
        QCOMPARE(mirror.requests(), QStringList{QStringLiteral("/stored/appengine")});
        // The request carried the identifier and the key in its query, nothing else.
        QCOMPARE(site.downloads.requests().first(), InstallSite::filePath(QStringLiteral("appengine")) +
                                                        QStringLiteral("?alt=media&key=") + InstallSite::apiKey());
    }

private:
    TimeLimits limits_;
};

// These texts are compared in full, so a change in the launcher's wording has to be made here too.
const QString TestDownload::appengineNotVerified =
    QStringLiteral("appengine.zip failed verification (not the expected file) and was deleted. The installation "
                   "stopped; \"Download\" tries again.");
const QString TestDownload::buildNotServed = QStringLiteral(
    "build.zip could not be downloaded: the server answered 404 (Not Found) instead of sending the archive.");
const QString TestDownload::appengineFirst = QStringLiteral("Downloading Appengine java SDK..(0%)");
const QString TestDownload::appenginePrefix = QStringLiteral("Downloading Appengine java SDK.. (");

QTEST_GUILESS_MAIN(TestDownload)
#include "test_download.moc"
