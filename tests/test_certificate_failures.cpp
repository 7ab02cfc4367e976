/*
 * Checks what the user and the console are told when a TLS server's certificate is refused for one
 * of three reasons: unknown authority, expired, or wrong name. initTestCase() makes two
 * authorities once; each data row then pairs a reason with the operation that meets it.
 * toldOnScreen() starts a server with the matching certificate, points one base address of an
 * InstallSite at it, starts the operation, and compares the snack bars and the captured stderr
 * with the row's texts.
 */
#include "async_wait.h"
#include "console_capture.h"
#include "ground/detached.h"
#include "http_fixture.h"
#include "install/downloader.h"
#include "install_site.h"
#include "test_authority.h"
#include "updates/upgrader.h"

#include <QHostAddress>
#include <QTemporaryDir>
#include <QTest>

// A download or the version service refused on the server's certificate is told on screen with
// what is wrong and who issued the certificate, against real TLS servers on loopback; the console
// keeps its English words.
class TestCertificateFailures : public QObject {
    Q_OBJECT

    QTemporaryDir filter_;  // an authority as a school's filtering proxy has one: nothing trusts it
    QTemporaryDir expired_; // a trusted authority whose server certificate has expired

    QString in(const QTemporaryDir& folder, const char* name) const { return folder.filePath(QLatin1String(name)); }

private slots:
    // Made once for all rows, since each authority means running openssl several times. The -1
    // gives the second one a server certificate that ran out a day ago, while the authority itself
    // is still valid, so expiry is the server certificate's alone.
    void initTestCase() {
        QVERIFY(testing::makeAuthority(filter_.path(), QStringLiteral("/O=Example School/CN=Example Filter CA")));
        QVERIFY(testing::makeAuthority(expired_.path(), QStringLiteral("/CN=Example Expired CA"), {}, -1));
    }

    // The `certificate` and `service` words are switches that toldOnScreen() compares literally; a
    // misspelt service would fall into its last branch, the version service.
    void toldOnScreen_data() {
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("console"); // the English words, as the console has them
        // The screen texts add advice on what to do; the console texts further down stop after the
        // reason and its issuer.
        const QString untrusted = QStringLiteral(
            "The server's certificate is not trusted by this computer (issued by \"Example Filter CA\"). If your "
            "school filters the web, ask for its certificate and name it in the setting caCertificatesFile.");
        const QString expired =
            QStringLiteral("The server's certificate has expired or is not valid yet (issued by \"Example Expired "
                           "CA\"). Check this computer's date and time; if they are right, the server's owner must "
                           "renew the certificate.");
        const QString otherName =
            QStringLiteral("The server's certificate is for another name (issued by \"Example Filter CA\"). Check "
                           "the addresses in the settings; if they are right, something on your network answers in "
                           "the server's place.");
        // The console line is one of these prefixes, telling which operation failed, followed by
        // the words for the reason.
        const QString download = QStringLiteral("Installation failed: appengine.zip could not be downloaded: ");
        const QString version = QStringLiteral("Cannot read /depsVersion.json from the version service: ");
        const QString untrustedWords = QStringLiteral(
            "the server's certificate is not trusted by this computer (issued by \"Example Filter CA\").");
        const QString expiredWords = QStringLiteral(
            "the server's certificate has expired or is not valid yet (issued by \"Example Expired CA\").");
        const QString otherNameWords =
            QStringLiteral("the server's certificate is for another name (issued by \"Example Filter CA\").");
        QTest::newRow("untrusted authority, download")
            << "untrusted"
            << "download" << QStringList{untrusted} << download + untrustedWords;
        QTest::newRow("untrusted authority, version service")
            << "untrusted"
            << "version service" << QStringList{untrusted} << version + untrustedWords;
        QTest::newRow("expired, download") << "expired"
                                           << "download" << QStringList{expired} << download + expiredWords;
        QTest::newRow("expired, version service")
            << "expired"
            << "version service" << QStringList{expired} << version + expiredWords;
        QTest::newRow("another name, download") << "other name"
                                                << "download" << QStringList{otherName} << download + otherNameWords;
        QTest::newRow("another name, version service")
            << "other name"
            << "version service" << QStringList{otherName} << version + otherNameWords;
        QTest::newRow("untrusted authority, the update dialog's Download")
            << "untrusted"
            << "update page" << QStringList{untrusted}
            << "Cannot read /updateURL.json from the version service: " + untrustedWords;
        // The only row with two snack bars: the version service still answers here, so the new
        // version is announced before its download is refused.
        QTest::newRow("untrusted authority, the refresh's download")
            << "untrusted"
            << "refresh download"
            << QStringList{"A new version is available ( 2 )!",
                           "Tinkora stays as it is: the new version is not available yet. " + untrusted}
            << "The refresh stopped: appengine.zip could not be downloaded: " + untrustedWords;
    }

    // "Download" and "Update Tinkora" against a server whose certificate is refused.
    void toldOnScreen() {
        QFETCH(QString, certificate);
        QFETCH(QString, service);
        QFETCH(QStringList, told);
        QFETCH(QString, console);
        // Only one base address is moved to the refusing server below, so a failure can be traced
        // to that one service.
        InstallSite site(HttpFixture::Scheme::https); // the other service is well, trusted
        HttpFixture server(HttpFixture::Scheme::https);
        // The "other name" rows share the filter authority with the "untrusted" ones; what sets
        // them apart is the address listened on and whether the authority is trusted.
        const QTemporaryDir& authority = certificate == u"expired" ? expired_ : filter_;
        server.useCertificate(in(authority, "server.pem"), in(authority, "server.key"));
        // Its certificate names localhost and 127.0.0.1 only.
        QVERIFY(server.listen(
            QHostAddress(certificate == u"other name" ? QStringLiteral("127.0.0.3") : QStringLiteral("127.0.0.1"))));
        // Trusting the authority leaves the date or the name as the only ground for refusal. The
        // untrusted rows skip this, so there the unknown issuer is the reason.
        if (certificate != u"untrusted")
            site.setSetting(QStringLiteral("caCertificatesFile"), in(authority, "ca.pem"));
        // Real answers are in place, so a connection accepted by mistake would reach the server as
        // a request and be caught by the check on requests() below.
        server.route(InstallSite::filePath(QStringLiteral("appengine")), FixtureResponse::text("an archive"));
        server.route(QStringLiteral("/depsVersion.json"), FixtureResponse::text("3"));

        // Capturing starts before the operation, so that its first words are not lost.
        ConsoleCapture errors(stderr);
        // The download is awaited to its end, while the update page is started detached; the wait
        // for the snack bars below covers whatever is still running.
        if (service == u"download") {
            site.setSetting(QStringLiteral("downloadBaseAddress"), server.origin());
            testing::awaitTask(downloader::startDownloader(&site.state));
        } else if (service == u"refresh download") { // the version service offers set 2
            site.setSetting(QStringLiteral("downloadBaseAddress"), server.origin());
            site.state.updateDeps();
        } else if (service == u"update page") {
            site.setSetting(QStringLiteral("versionBaseAddress"), server.origin());
            startDetached(upgrader::openUpdatePage(&site.state));
        } else {
            site.setSetting(QStringLiteral("versionBaseAddress"), server.origin());
            site.state.updateDeps();
        }
        // Waits for the number of messages only; their texts are compared once the console has
        // been read.
        QTRY_COMPARE(site.snackBars.size(), told.size());
        // The result is kept and checked only after finish(), so that the capture has ended before
        // a check can leave the function, and a failure can print all that was written.
        const bool consoleTold = errors.waitFor(console.toUtf8());
        const QByteArray written = errors.finish();
        QVERIFY2(consoleTold, written.constData());
        QCOMPARE(site.snackBars, told);
        // The error output must not give away the API key, whichever operation failed.
        QVERIFY(!written.contains(InstallSite::apiKey().toUtf8()));
        QVERIFY(server.requests().isEmpty()); // nothing was asked over a refused connection
        // A refused download must not leave the application believing that one is still running.
        QVERIFY(!site.state.downloadingState());
    }
};

QTEST_MAIN(TestCertificateFailures)
#include "test_certificate_failures.moc"
