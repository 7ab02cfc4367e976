#include "app.h"
#include "async_wait.h"
#include "base/port_probe.h"
#include "base/settings.h"
#include "console_capture.h"
#include "ground/detached.h"
#include "helper_programs.h"
#include "home_page.h"
#include "home_page_driver.h"
#include "http_fixture.h"
#include "install/downloader.h"
#include "install_site.h"
#include "instance/starter.h"
#include "launcher_child.h"
#include "platform/preferences.h"
#include "private_network.h"
#include "read_all.h"
#include "temp_home.h"
#include "test_bytes.h"
#include "updates/upgrader.h"
#include "zip_writer.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

// A refresh that finds a newer set stops whatever listens on 8888 and 9990; only in a private
// network are those sure to be this test's own.
#define SKIP_UNLESS_PRIVATE_NETWORK()                                                                                  \
    if (!privateNetwork::inside())                                                                                     \
    QSKIP(qPrintable(privateNetwork::unavailableReason()))

// The order matters in two places: digests recorded under "depsArchives" are joined in it, and the
// tests count on the refresh deleting "appengine" first and "buildserver" last. The names also
// form settings keys, so "build" gives buildFileId and buildSha256.
const QStringList dependencyDirectories{"appengine", "build", "buildserver"};

// Another set than the good one: the same archives with one more file.
QByteArray otherArchive(const QString& name) {
    // The added file changes the archive's SHA-256, so settings that name the good archive reject
    // this one. It also leaves a trace after unpacking: for "build" it lands at
    // build/build/new.txt, because the archive carries a top folder of its own.
    return zip_writer::bytes({{name.toUtf8() + "/", {}},
                              {name.toUtf8() + "/readme.txt", "the " + name.toUtf8() + " files\n"},
                              {name.toUtf8() + "/new.txt", "of the newer set\n"}});
}

// Short waits for the refresh's downloads, so that a server that fails does so quickly.
TimeLimits quickLimits() {
    TimeLimits limits;
    limits.connect = std::chrono::milliseconds(500);
    limits.stall = std::chrono::milliseconds(500);
    limits.retryPause = std::chrono::milliseconds(20);
    return limits;
}

// A version service that takes about 1.2 s to answer "2.5".
FixtureResponse slowVersion() {
    FixtureResponse response = FixtureResponse::text("2.5");
    // One byte per piece splits "2.5" into three pieces with two pauses between them, 2 x 600 =
    // 1200 ms. That leaves a test time to act before the answer is complete.
    response.pieceSize = 1;
    response.pauseMs = 600;
    return response;
}

} // namespace

// Qt Test runs the private slots: initTestCase and cleanupTestCase once, init and cleanup around
// each test and again around each data row. A slot ending in _data supplies the rows of the test
// it is named after. QVERIFY and QCOMPARE leave only the function they stand in, so a check that
// fails inside a helper below marks the test as failed but lets its caller go on.
class TestUpdateFlow : public QObject {
    Q_OBJECT

private slots:
    // A fake browser opener goes first on PATH and notes each address it is given.
    void initTestCase() {
        QVERIFY(programs_.isValid());
        openedFile_ = programs_.filePath("opened.txt");
        // The script appends, so two presses leave two lines and a test can count them. The path
        // stands in single quotes inside the script and so must not contain one itself.
        helpers::writeScript(programs_.filePath("x-www-browser"), "printf '%s\\n' \"$1\" >> '" + openedFile_ + "'");
        oldPath_ = qgetenv("PATH");
        // The old PATH stays behind the new folder, since the tests still need the system's own
        // programs, such as the shell that runs these scripts.
        qputenv("PATH", programs_.path().toUtf8() + ':' + oldPath_);
    }
    void cleanupTestCase() { qputenv("PATH", oldPath_); }

    // Each data row starts from a new home and two new servers, so no route, request count or
    // installed directory carries over from the row before.
    void init() {
        home_ = std::make_unique<TempHome>();
        fixture_ = std::make_unique<HttpFixture>();
        downloads_ = std::make_unique<HttpFixture>();
        QVERIFY(fixture_->listen());
        QVERIFY(downloads_->listen());
        // A refresh fetches the archives the settings name before it deletes anything.
        settings_ = {{"versionBaseAddress", fixture_->origin()},
                     {"downloadBaseAddress", downloads_->origin()},
                     {"downloadApiKey", InstallSite::apiKey()}};
        // serveArchive adds the file id and digest of its archive to settings_ and hands the whole
        // object to the launcher. The loop therefore has to follow the assignment above, which
        // would otherwise wipe the six keys it adds and would itself not reach the launcher.
        for (const QString& name : dependencyDirectories)
            serveArchive(name, InstallSite::goodArchive(name));
        // The home page asks for this by itself. With "1.0" it offers no update, so tests about
        // other things are not covered by a modal dialog.
        fixture_->route("/version.json", FixtureResponse::text("\"1.0\""));
        // The file lies in programs_, which outlives a single test, so addresses noted by an
        // earlier test have to go here.
        QFile::remove(openedFile_);
    }
    void cleanup() {
        // A test may already have dropped downloads_ to play a lost network; resetting an empty
        // pointer again does nothing. The servers go before the home, the reverse of init.
        downloads_.reset();
        fixture_.reset();
        home_.reset();
    }

    // The rows bracket the launcher's own version: 1.0 is not newer, 1.1 is. Versions compare as
    // numbers, so "1.10" equals 1.1. NaN does read as a number, but every comparison with it is
    // false, hence neither an offer nor an error. The texts that give no number, "1.1.0" among
    // them, are reported as errors and offer nothing.
    void launcherVersion_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("reportsError");

        QTest::newRow("1.0") << QByteArray("\"1.0\"") << false << false;
        QTest::newRow("1.1") << QByteArray("\"1.1\"") << true << false;
        QTest::newRow("0.9") << QByteArray("\"0.9\"") << false << false;
        QTest::newRow("1.10 reads as 1.1") << QByteArray("\"1.10\"") << true << false;
        QTest::newRow("bare 2") << QByteArray("2") << true << false;
        QTest::newRow("NaN is never newer") << QByteArray("\"NaN\"") << false << false;
        QTest::newRow("null") << QByteArray("null") << false << true;
        QTest::newRow("empty") << QByteArray() << false << true;
        QTest::newRow("dotted 1.1.0") << QByteArray("\"1.1.0\"") << false << true;
    }

    void launcherVersion() {
        QFETCH(QByteArray, body);
        QFETCH(bool, offered);
        QFETCH(bool, reportsError);
        fixture_->route("/version.json", FixtureResponse::text(body));

        // The capture has to begin before the page exists, because the page sends its version
        // request unasked and the error could otherwise be written too early to be caught.
        ConsoleCapture errors(stderr);
        MyHomePage page("Tinkora Offline");
        page.show();
        if (reportsError) {
            errors.waitFor("Unhandled error");
        } else {
            // Polls for at most 100 x 20 ms = 2 s until the request has reached the server. If it
            // never does, the comparison of the requests below fails.
            for (int i = 0; i < 100 && fixture_->requests().isEmpty(); ++i)
                QTest::qWait(20);
            // A dialog that must not appear gives no signal to wait for, so the rows without an
            // offer allow it 300 ms to show up wrongly. Where one is expected, QTRY_VERIFY further
            // down does the waiting.
            QTest::qWait(offered ? 0 : 300);
        }
        const QByteArray errorText = errors.finish();

        // The exact list also shows that /updateURL.json is not asked merely because an update
        // exists; that request belongs to the press of "Download".
        QCOMPARE(fixture_->requests(), QStringList{"/version.json"});
        QCOMPARE(errorText.contains("Unhandled error"), reportsError);
        if (!offered) {
            QVERIFY(!page.findChild<QDialog*>("updateDialog"));
            return;
        }
        QTRY_VERIFY(page.findChild<QDialog*>("updateDialog"));
        auto* dialog = page.findChild<QDialog*>("updateDialog");
        QTRY_VERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), "Update Tinkora?");
        QCOMPARE(dialog->findChild<QLabel*>("updateDialogText")->text(), "A new version of tinkora is available.");
        QCOMPARE(QApplication::activeModalWidget(), dialog);
    }

    void dialogLooksAndCloses() {
        fixture_->route("/version.json", FixtureResponse::text("\"1.1\""));
        MyHomePage page("Tinkora Offline");
        page.show();
        QTRY_VERIFY(page.findChild<QDialog*>("updateDialog"));
        // A QPointer turns null when its object is deleted. The last check of this test relies on
        // that: it shows that "CANCEL" destroys the dialog and does not just hide it.
        QPointer<QDialog> dialog = page.findChild<QDialog*>("updateDialog");
        QTRY_VERIFY(dialog->isVisible());

        auto* cancel = dialog->findChild<QPushButton*>("updateDialogCancel");
        auto* download = dialog->findChild<QPushButton*>("updateDialogDownload");
        QCOMPARE(cancel->text(), "CANCEL");
        QCOMPARE(download->text(), "Download");
        // Both positions are mapped into the dialog first, since x() is relative to a button's own
        // parent and the two parents need not be the same.
        QVERIFY(cancel->mapTo(dialog, QPoint()).x() < download->mapTo(dialog, QPoint()).x());
        for (QPushButton* button : {cancel, download}) {
            QVERIFY(button->isFlat());
            QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(0x21, 0x96, 0xf3));
        }

        // Neither Escape nor a click on the page behind it closes it, and the click does not reach
        // the page (sent through the window system, where modality applies).
        QTest::keyClick(dialog, Qt::Key_Escape);
        auto* updateButton = page.findChild<QPushButton*>("updateButton");
        QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {},
                          updateButton->mapTo(&page, updateButton->rect().center()));
        // Gives a click that wrongly got through time to have an effect. The update button would
        // have asked for /depsVersion.json, which the exact request list below would show.
        QTest::qWait(200);
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(fixture_->requests(), QStringList{"/version.json"});

        QTest::mouseClick(cancel, Qt::LeftButton);
        QTRY_VERIFY(!dialog);
    }

    // Drawn under the launcher's own theme, whose style sheet fills every button with blue.
    void dialogIsDrawnAsAnAlert() {
        // From here on a matching Qt warning fails the test, even if every check passes. It must
        // be set before the page is built, as fonts are set up there.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Point size <= 0")));
        fixture_->route("/version.json", FixtureResponse::text("\"1.1\""));
        const auto page = MyApp().build();
        page->show();
        QTRY_VERIFY(page->findChild<QDialog*>("updateDialog"));
        auto* dialog = page->findChild<QDialog*>("updateDialog");
        QTRY_VERIFY(dialog->isVisible());
        const QFont title = dialog->findChild<QLabel*>("updateDialogTitle")->font();
        const QFont text = dialog->findChild<QLabel*>("updateDialogText")->font();
        // QFontInfo reports the size really used on screen. QFont::pixelSize would return -1 for a
        // font whose size was set in points, and the comparison would mean nothing.
        QVERIFY2(QFontInfo(title).pixelSize() > QFontInfo(text).pixelSize(),
                 qPrintable(QStringLiteral("%1 px against %2 px")
                                .arg(QFontInfo(title).pixelSize())
                                .arg(QFontInfo(text).pixelSize())));

        const QImage picture = dialog->grab().toImage();
        // A point two pixels in from the corner, clear of text and buttons, serves as the
        // background colour that the pixels of each button are compared with.
        const QColor background = picture.pixelColor(2, 2);
        for (const char* name : {"updateDialogCancel", "updateDialogDownload"}) {
            auto* button = dialog->findChild<QPushButton*>(name);
            const QRect area(button->mapTo(dialog, QPoint()), button->size());
            int blue = 0;
            int other = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    // A pixel counts as blue when its blue exceeds its red by more than 60. The
                    // letter colour 33, 150, 243 gives 243 - 33 = 210. On a white background an
                    // edge pixel blended half and half has red 144 and blue 249, a difference of
                    // 105, and is still blue; one with a quarter of the letter colour differs by
                    // about 52 and falls under other.
                    const QColor pixel = picture.pixelColor(x, y);
                    if (pixel == background)
                        continue;
                    (pixel.blue() > pixel.red() + 60 ? blue : other)++;
                }
            }
            // For a button of 100 x 36 = 3600 pixels, fewer than 1800 may differ from the
            // background. Thin letters stay far below that, while a button filled by the theme's
            // style sheet would exceed it.
            const int all = area.width() * area.height();
            // Blue letters on the dialog's own background: most of the button is background.
            QVERIFY2(
                blue > 0 && blue + other < all / 2,
                qPrintable(
                    QStringLiteral("%1: %2 blue and %3 other of %4 pixels").arg(name).arg(blue).arg(other).arg(all)));
        }
        // A style sheet set on the application outlasts the page, and the tests that follow would
        // be drawn under it.
        qApp->setStyleSheet(QString());
    }

    void downloadOpensTheUpdatePageOnEveryPress() {
        // The query with its "&" and "=" has to reach the opener as one unchanged argument, which
        // the comparison with the opener's file shows.
        const QByteArray address = "https://tinkora.test/download?from=1.0&to=1.1";
        fixture_->route("/version.json", FixtureResponse::text("\"1.1\""));
        fixture_->route("/updateURL.json", FixtureResponse::text("\"" + address + "\""));
        MyHomePage page("Tinkora Offline");
        page.show();
        QTRY_VERIFY(page.findChild<QDialog*>("updateDialog"));
        auto* dialog = page.findChild<QDialog*>("updateDialog");
        auto* download = dialog->findChild<QPushButton*>("updateDialogDownload");

        QTest::mouseClick(download, Qt::LeftButton);
        // The opener is a separate process and may write some time after the click. Waiting here
        // also keeps the second press from mixing its line with the first.
        QTRY_COMPARE(readAll(openedFile_), address + '\n');
        QTest::mouseClick(download, Qt::LeftButton);
        QTRY_COMPARE(readAll(openedFile_), address + '\n' + address + '\n');

        // The address is fetched anew for each press and not remembered from the first one, so a
        // changed address on the server would take effect at once.
        QCOMPARE(fixture_->requests().count("/updateURL.json"), 2);
        QVERIFY(dialog->isVisible());
    }

    // With no browser opener, the dialog's "Download" gives the address in a snack bar; an
    // address that is not a web one is neither opened nor offered.
    void noBrowserGivesTheUpdateAddress_data() {
        // The expected value is the whole list of snack bars. An empty list in the second row
        // means that no message at all may appear for an address that is not a web one.
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("web page") << QByteArray("https://tinkora.test/download")
                                  << QStringList{
                                         "No web browser could be opened. Open https://tinkora.test/download in "
                                         "your browser."};
        QTest::newRow("a program's path") << QByteArray("/usr/bin/xterm") << QStringList{};
    }

    void noBrowserGivesTheUpdateAddress() {
        QFETCH(QByteArray, address);
        QFETCH(QStringList, expected);
        fixture_->route("/version.json", FixtureResponse::text("\"1.1\""));
        fixture_->route("/updateURL.json", FixtureResponse::text("\"" + address + "\""));
        // An empty folder as the entire PATH leaves no opener to be found, neither the fake one
        // nor one of the system's.
        QTemporaryDir noOpener;
        qputenv("PATH", noOpener.path().toUtf8());
        // Runs on every way out of the function, including a failed check. Without it later tests
        // would find neither the fake programs nor the shell tools.
        const auto restorePath = qScopeGuard([this] { qputenv("PATH", programs_.path().toUtf8() + ':' + oldPath_); });
        MyHomePage page("Tinkora Offline");
        page.show();
        QTRY_VERIFY(page.findChild<QDialog*>("updateDialog"));
        QSignalSpy snackBars(&page.state(), &MyHomePageState::snackBarRequested);
        QTest::mouseClick(page.findChild<QDialog*>("updateDialog")->findChild<QPushButton*>("updateDialogDownload"),
                          Qt::LeftButton);
        QTRY_COMPARE(fixture_->requests().count("/updateURL.json"), 1);
        // The request arrives before its answer has been handled, so the message, or its absence,
        // is judged a little later.
        QTest::qWait(200);
        QStringList shown;
        for (const QList<QVariant>& signal : snackBars)
            shown << signal.first().toString();
        QCOMPARE(shown, expected);
    }

    // Versions compare as numbers, so 1.10 is 1.1 and therefore older than 1.9; a comparison part
    // by part would say the opposite. Without a stored version a remote 1 counts as up to date,
    // while a higher one leads to the warning that unknownInstalledVersionIsToldFirst checks.
    void refresh_data() {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<QByteArray>("remote");
        QTest::addColumn<bool>("newer");

        QTest::newRow("absent & 1") << std::optional<QString>() << QByteArray("1") << false;
        QTest::newRow("2 & 3") << std::optional<QString>("2") << QByteArray("3") << true;
        QTest::newRow("3 & 2") << std::optional<QString>("3") << QByteArray("2") << false;
        QTest::newRow("1.10 & 1.9") << std::optional<QString>("1.10") << QByteArray("1.9") << true;
        QTest::newRow("2 & 2") << std::optional<QString>("2") << QByteArray("2") << false;
    }

    void refresh() {
        QFETCH(std::optional<QString>, stored);
        QFETCH(QByteArray, remote);
        QFETCH(bool, newer);
        // Rows without a newer set stop nothing that listens on the two ports, so they can run on
        // any machine.
        if (newer)
            SKIP_UNLESS_PRIVATE_NETWORK();
        fixture_->route("/depsVersion.json", FixtureResponse::text(remote));
        if (stored)
            QVERIFY(testing::awaitTask(storeVersion(*stored)));
        makeDependencies(dependencyDirectories);
        MyHomePage page("Tinkora Offline");
        // No process runs behind these two flags. They are set by hand so that the end of the test
        // can see whether the refresh turned them off.
        page.state().changeStartingState(true);
        page.state().changeRunningState(true);
        QSignalSpy snackBars(&page.state(), &MyHomePageState::snackBarRequested);

        ConsoleCapture output(stdout);
        page.state().updateDeps();
        // The result is not checked here, so that the console capture is finished in any case. A
        // missing snack bar is caught by the count that follows.
        snackBars.wait(5000);
        const QByteArray console = output.finish();

        // The test framework's own messages may share standard output.
        QVERIFY2(console.split('\n').contains(remote), console.constData());
        QCOMPARE(snackBars.size(), 1);
        const QString expected = newer ? "A new version is available ( " + remote + " )!" : "Tinkora Is Up To Date!";
        QCOMPARE(snackBars.first().first().toString(), expected);
        if (newer) {
            // "buildserver" is the last to be deleted, so once it is gone the other two can be
            // checked without another wait.
            QTRY_VERIFY_WITH_TIMEOUT(!QDir(home_->appDir()).exists("buildserver"), 15000);
            for (const QString& name : dependencyDirectories)
                QVERIFY(!QDir(home_->appDir()).exists(name));
            QTRY_COMPARE(page.findChild<QPushButton*>("mainButton")->text(), "Download");
        } else {
            QTest::qWait(200);
            for (const QString& name : dependencyDirectories)
                QVERIFY(QDir(home_->appDir()).exists(name));
        }
        // The instance is stopped exactly when a newer set was found.
        QCOMPARE(page.state().runningState(), !newer);
        QCOMPARE(page.state().startingState(), !newer);
        // The refresh leaves the version record as it was, even after it has deleted the
        // directories. The new version is recorded by the download that follows.
        QCOMPARE(storedVersionOnDisk(), stored);
    }

    // A remote text that is no number (quotes kept for this value) ends the refresh quietly.
    void refreshWithQuotedRemote() {
        // The same quoting is accepted for the launcher's version, where "1.1" in quotes is
        // offered as an update. Here the quotes stay part of the text, and the conversion to a
        // number fails.
        fixture_->route("/depsVersion.json", FixtureResponse::text("\"3\""));
        makeDependencies(dependencyDirectories);
        MyHomePage page("Tinkora Offline");
        QSignalSpy snackBars(&page.state(), &MyHomePageState::snackBarRequested);

        ConsoleCapture errors(stderr);
        page.state().updateDeps();
        errors.waitFor("Unhandled error");
        const QByteArray errorText = errors.finish();

        QVERIFY2(errorText.contains("does not read as a number"), errorText.constData());
        // The failure goes to the error output alone: no snack bar, and the directories checked
        // below stay.
        QCOMPARE(snackBars.size(), 0);
        for (const QString& name : dependencyDirectories)
            QVERIFY(QDir(home_->appDir()).exists(name));
    }

    // The refresh deletes what the instance runs from only once the instance has let go of its
    // ports. A server of Tinkora that this run did not start and that ignores the stop is left
    // running, as it chose, and then nothing is deleted under it.
    void refreshStopsTheInstanceFirst_data() {
        QTest::addColumn<bool>("ignoresStop");
        QTest::newRow("instance stops") << false;
        QTest::newRow("instance ignores the stop") << true;
    }

    void refreshStopsTheInstanceFirst() {
        QFETCH(bool, ignoresStop);
        SKIP_UNLESS_PRIVATE_NETWORK();
        fixture_->route("/depsVersion.json", FixtureResponse::text("2"));
        makeDependencies(dependencyDirectories);
        QVERIFY(testing::awaitTask(storeVersion("1"))); // an older set is installed
        QProcess instance;
        // The program starts itself as the instance. One helper process holds both ports, so a
        // refresh that sees both come free knows that this one process let go.
        QStringList arguments{"--serve", "8888,9990", "instance"};
        if (ignoresStop)
            arguments << "--ignore-term";
        arguments << home_->appDir(); // named on its command line, as a real server's
        instance.start(QCoreApplication::applicationFilePath(), arguments);
        // Waits for the helper's first output. Without this the refresh could look at the ports
        // before the helper holds them, and find nothing to stop.
        QVERIFY(instance.waitForReadyRead(10000));
        MyHomePage page("Tinkora Offline");
        QSignalSpy snackBars(&page.state(), &MyHomePageState::snackBarRequested);

        QElapsedTimer sinceNewerSetFound;
        page.state().updateDeps();
        QVERIFY(snackBars.wait(5000));
        // The clock starts when the first snack bar, the news of the newer set, has appeared. The
        // measured time thus covers stopping the instance and deleting, not the version request.
        sinceNewerSetFound.start();
        if (ignoresStop) {
            QTRY_VERIFY_WITH_TIMEOUT(snackBars.size() == 2, 15000);
            const qint64 waited = sinceNewerSetFound.elapsed();
            // The refresh gives a server 10 s to end. The limit is 500 ms lower because the clock
            // starts slightly later than the refresh's own wait.
            QVERIFY2(waited >= 9500, QByteArray::number(waited));
            const QString refusal = snackBars.at(1).first().toString();
            QVERIFY2(refusal.startsWith("Nothing was deleted: Tinkora is still running (") &&
                         refusal.contains(QString(" pid %1 on port ").arg(instance.processId())) &&
                         refusal.endsWith(") and did not end when asked. Close it and press \"Update Tinkora\" "
                                          "again."),
                     qPrintable(refusal));
            QTRY_VERIFY(!page.state().refreshing());
            for (const QString& name : dependencyDirectories)
                QVERIFY(QDir(home_->appDir()).exists(name));
            QCOMPARE(instance.state(), QProcess::Running);
            // The helper ignores the polite stop, so the test has to end it with SIGKILL, or it
            // would hold both ports into the next test.
            instance.kill();
            instance.waitForFinished();
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(home_->appDir()).exists("buildserver"), 15000);
        const qint64 waited = sinceNewerSetFound.elapsed();
        qInfo() << "directories deleted" << waited << "ms after the newer set was found";
        for (const QString& name : dependencyDirectories)
            QVERIFY(!QDir(home_->appDir()).exists(name));
        // An instance that ends when asked must not cost the full 10 s: the deletion goes ahead as
        // soon as the ports are free.
        QVERIFY2(waited < 5000, QByteArray::number(waited));
        QTRY_COMPARE(instance.state(), QProcess::NotRunning);
        QCOMPARE(instance.exitStatus(), QProcess::CrashExit); // ended by its signal
    }

    // A server the launcher started that ignores the stop is forced, with what it started, before
    // anything of its directories is moved or deleted.
    void refreshForcesOurServerThatIgnoresTheStop() {
        SKIP_UNLESS_PRIVATE_NETWORK();
        fixture_->route("/depsVersion.json", FixtureResponse::text("2"));
        makeDependencies(dependencyDirectories);
        QVERIFY(testing::awaitTask(storeVersion("1"))); // an older set is installed
        const QString pidFile = programs_.filePath("devserver.pid");
        // programs_ is shared by the tests, and a process id left there by an earlier run would be
        // taken for that of the new server.
        QFile::remove(pidFile);
        makeDevServer({"--serve", "8888", "dev", "--ignore-term", "--pid-file", pidFile});
        // No build server: the start halts with the development server running.
        helpers::writeScript(programs_.filePath("java"), "exit 3");
        // The false java comes first on PATH for as long as it exists, so a later test that starts
        // Tinkora would fail on it too.
        const auto noJava = qScopeGuard([this] { QFile::remove(programs_.filePath("java")); });
        MyHomePage page("Tinkora Offline");
        // The start runs on in the event loop while the test waits for the state it ends in. It
        // fails at the build server, which leaves the development server running as a child of
        // this run.
        startDetached(starter::startTinkora(&page.state()));
        QTRY_VERIFY_WITH_TIMEOUT(page.state().startHalt() == StartHalt::failed, 20000);
        const qint64 devServer = readAll(pidFile).trimmed().toLongLong();
        // This check has to stand before the guard below: kill with process id 0 would signal the
        // test's own process group.
        QVERIFY(devServer > 0);
        // The server ignores the normal stop, so if a check fails before the refresh has forced
        // it, this is what keeps it from outliving the test.
        const auto leftOver = qScopeGuard([devServer] { ::kill(static_cast<pid_t>(devServer), SIGKILL); });
        QVERIFY(helpers::processExists(devServer));
        QSignalSpy snackBars(&page.state(), &MyHomePageState::snackBarRequested);

        page.state().updateDeps();
        QVERIFY(snackBars.wait(5000));
        QElapsedTimer sinceNewerSetFound;
        sinceNewerSetFound.start();
        // Looked at often: the server must be gone before "build" is.
        QVERIFY(QTest::qWaitFor([&] { return !QDir(home_->appDir()).exists("build"); }, 20000));
        QVERIFY(!helpers::processExists(devServer));
        // Force comes only after the server has had its 10 s to end by itself, less 500 ms for the
        // clock starting after the snack bar.
        QVERIFY2(sinceNewerSetFound.elapsed() >= 9500, QByteArray::number(sinceNewerSetFound.elapsed()));
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(home_->appDir()).exists("buildserver"), 15000);
        QCOMPARE(snackBars.first().first().toString(), "A new version is available ( 2 )!");
    }

    // A refresh never runs while a start is under way, nor a start while a refresh runs: the
    // start's put-back of the projects and the refresh's move-aside never overlap.
    void refreshRefusedWhileAStartIsUnderWay() {
        SKIP_UNLESS_PRIVATE_NETWORK();
        fixture_->route("/depsVersion.json", FixtureResponse::text("2"));
        makeDependencies(dependencyDirectories);
        QVERIFY(testing::awaitTask(storeVersion("1"))); // an older set is installed
        const QString pidFile = programs_.filePath("slow.pid");
        QFile::remove(pidFile);
        // A development server that never opens its port keeps the start waiting for it.
        makeDevServer({"--serve", "0", "slow", "--pid-file", pidFile});
        MyHomePage page("Tinkora Offline");
        startDetached(starter::startTinkora(&page.state()));
        // The process id file appears once the script's helper is running. From then on the start
        // is certain to be under way, waiting for a port that will not open.
        QTRY_VERIFY_WITH_TIMEOUT(readAll(pidFile).trimmed().toLongLong() > 0, 20000);
        QSignalSpy snackBars(&page.state(), &MyHomePageState::snackBarRequested);

        page.state().updateDeps();
        // The first snack bar announces the newer version, the second gives the refusal. The
        // refresh thus asks the version service first and looks for a running start only before it
        // would stop or delete anything.
        QTRY_VERIFY_WITH_TIMEOUT(snackBars.size() == 2, 10000);
        QCOMPARE(snackBars.at(1).first().toString(),
                 "A start of Tinkora is under way, so nothing was deleted. Press \"Update Tinkora\" again once it "
                 "has finished.");
        QTRY_VERIFY(!page.state().refreshing());
        for (const QString& name : dependencyDirectories)
            QVERIFY(QDir(home_->appDir()).exists(name));
        QVERIFY(page.state().startingState());
        QCOMPARE(page.state().startingStage(), "Starting Tinkora..");

        // The start is still waiting, so it has to be ended here with its server; otherwise both
        // would run on into the next test.
        testing::awaitTask(starter::killInstance(&page.state()));
        testing::awaitTask(starter::settleKills());
        QTRY_VERIFY(!helpers::processExists(readAll(pidFile).trimmed().toLongLong()));

        // The opposite case, on a state without a page: with a refresh at its removing stage,
        // startTinkora returns at once and leaves no trace in the state.
        MyHomePageState refreshing;
        refreshing.changeRefresh(Refresh::removing);
        testing::awaitTask(starter::startTinkora(&refreshing));
        QVERIFY(!refreshing.startingState());
        QCOMPARE(refreshing.startingStage(), QString());
    }

    // A link (a dependency directory, one inside it, one a deletion cut short left) is removed as
    // a link; what it points at stays.
    void linkedDirectoryIsUnlinked_data() {
        QTest::addColumn<QString>("link");
        QTest::newRow("a dependency directory") << "appengine";
        QTest::newRow("inside a dependency directory") << "buildserver/lib/moved";
        QTest::newRow("left by a deletion cut short") << "build.deleting";
    }
    void linkedDirectoryIsUnlinked() {
        QFETCH(QString, link);
        SKIP_UNLESS_PRIVATE_NETWORK();
        fixture_->route("/depsVersion.json", FixtureResponse::text("2"));
        makeDependencies({"build", "buildserver"});
        // When the link is to be "appengine" itself, no directory may hold that name, or the link
        // could not be created.
        if (link != "appengine")
            makeDependencies({"appengine"});
        QVERIFY(testing::awaitTask(storeVersion("1"))); // an older set is installed
        QTemporaryDir elsewhere;
        QVERIFY(QFile(elsewhere.filePath("keep.txt")).open(QIODevice::WriteOnly));
        // Makes the folder that will hold the link. For "buildserver/lib/moved" that is
        // buildserver/lib; for the other two rows it is the application directory, which exists
        // already.
        QVERIFY(QDir().mkpath(QFileInfo(home_->appDir() + "/" + link).absolutePath()));
        QVERIFY(QFile::link(elsewhere.path(), home_->appDir() + "/" + link));
        MyHomePage page("Tinkora Offline");

        page.state().updateDeps();
        QTRY_VERIFY_WITH_TIMEOUT(!page.state().refreshing(), 15000);
        // QDir::System makes the listing include links whose target is gone. Without it a link
        // left behind over a deleted target would go unnoticed.
        QStringList left = QDir(home_->appDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        left.removeAll("data");
        left.removeIf([](const QString& name) { return name.contains(".zip.part"); }); // the new set, fetched first
        QCOMPARE(left, QStringList());
        // A deletion that followed the link instead of removing it would have taken this file
        // along.
        QVERIFY(QFileInfo::exists(elsewhere.filePath("keep.txt")));
    }

    // While the refresh waits for the servers to let go and deletes, a press of the main button
    // starts nothing from the directories being deleted.
    void mainButtonStartsNothingDuringTheRefresh() {
        SKIP_UNLESS_PRIVATE_NETWORK();
        fixture_->route("/depsVersion.json", FixtureResponse::text("2"));
        makeDependencies(dependencyDirectories);
        QVERIFY(testing::awaitTask(storeVersion("1"))); // an older set is installed
        // Were it started, the development server would hold 8888 until stopped.
        QVERIFY(QDir().mkpath(home_->appDir() + "/appengine/bin"));
        helpers::writeScript(home_->appDir() + "/appengine/bin/dev_appserver.sh",
                             "exec " + helpers::selfCommand({"--serve", "8888", "dev", home_->appDir()}));
        // A build server deaf to the stop keeps the refresh waiting for its full 10 s.
        QProcess buildServer;
        buildServer.start(QCoreApplication::applicationFilePath(),
                          {"--serve", "9990", "build server", "--ignore-term", home_->appDir()});
        QVERIFY(buildServer.waitForReadyRead(10000));
        MyHomePage page("Tinkora Offline");
        page.show();
        // Lets the page look at the directories and redraw, so that the button has its final text
        // before it is checked.
        QTest::qWait(100);
        auto* mainButton = page.findChild<QPushButton*>("mainButton");
        auto* updateButton = page.findChild<QPushButton*>("updateButton");
        auto* hint = page.findChild<QLabel*>("hint");
        QCOMPARE(mainButton->text(), "Start Tinkora");
        QSignalSpy snackBars(&page.state(), &MyHomePageState::snackBarRequested);

        page.state().updateDeps();
        QVERIFY(snackBars.wait(5000));
        QTRY_VERIFY(!mainButton->isEnabled());
        QVERIFY(!updateButton->isEnabled());
        QTRY_COMPARE(hint->text(), "Stopping Tinkora and removing its old dependencies..");
        QVERIFY(page.findChild<QWidget*>("welcomePanel")->isVisible());
        // Three rounds of 500 ms take about 1.5 s, well inside the 10 s that the deaf build server
        // holds the refresh. Both ways to press the button, mouse and space bar, are tried in each
        // round.
        for (int press = 0; press < 3; ++press) {
            QTest::mouseClick(mainButton, Qt::LeftButton);
            QTest::keyClick(mainButton, Qt::Key_Space);
            QTest::qWait(500);
            QVERIFY(QDir(home_->appDir()).exists("appengine"));
            QVERIFY(!page.state().startingState() && !page.state().downloadingState());
            // The state alone might miss a start that slipped through. The script written above
            // would occupy port 8888, so a free port shows that it was not run.
            QVERIFY(testing::awaitTask(util::isPortAvailable(8888)));
        }

        // The build server is not one this run started: left running, as it chose, it keeps the
        // refresh from deleting anything.
        QTRY_VERIFY_WITH_TIMEOUT(!page.state().refreshing(), 15000);
        QVERIFY(snackBars.last().first().toString().startsWith("Nothing was deleted: Tinkora is still running ("));
        for (const QString& name : dependencyDirectories)
            QVERIFY(QDir(home_->appDir()).exists(name));
        QTRY_VERIFY(mainButton->isEnabled());
        QVERIFY(updateButton->isEnabled());
        QCOMPARE(mainButton->text(), "Start Tinkora");
        QCOMPARE(hint->text(), "Please click the following button to start tinkora.");
        buildServer.kill();
        buildServer.waitForFinished();
        // A press that had been queued during the refresh would take effect about now, when the
        // buttons work again, so the port and the state are looked at once more.
        QTest::qWait(500);
        QVERIFY(testing::awaitTask(util::isPortAvailable(8888)));
        QVERIFY(!page.state().startingState());
        QCOMPARE(page.state().startingStage(), QString());
    }

    // A deletion cut short (a mount point inside "appengine" cannot be removed) leaves the
    // directory only under its .deleting name: nothing counts as installed, and the next
    // "Download" removes the leftover, installs and puts the projects kept meanwhile back.
    void refreshCutShortNeverLooksInstalled() {
        SKIP_UNLESS_PRIVATE_NETWORK();
        InstallSite site;
        site.serveGoodSet();
        // InstallSite brings a home of its own, so the directories have to be made there and not
        // in home_, the default of makeDependencies.
        makeDependencies(dependencyDirectories, site.home.appDir());
        QVERIFY(testing::awaitTask(storeVersion("1"))); // an older set is installed
        QTemporaryDir work;
        const QString settingsFile = work.filePath("settings.json");
        site.writeSettingsFile(settingsFile);
        const QString appDir = site.home.appDir();
        QVERIFY(QDir().mkpath(appDir + "/appengine/lib"));
        // The user's projects lie inside the "build" directory, which a refresh deletes. They must
        // therefore be copied out first, to data/appengine-generated, and returned by the next
        // installation.
        const QString datastore = "/build/build/war/WEB-INF/appengine-generated/local_db.bin";
        QVERIFY(QDir().mkpath(QFileInfo(appDir + datastore).absolutePath()));
        {
            QFile file(appDir + datastore);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("projects");
        }
        const QString report = work.filePath("report.json");
        // These steps run in order in a child launcher. The system refuses to remove a directory
        // that something is mounted on, so the deletion of "appengine" can be renamed and begun
        // but not finished. The child then stays until the .deleting name exists and one further
        // second has passed.
        const QStringList steps{"sh:mount -t tmpfs tmpfs '" + appDir + "/appengine/lib' && touch '" + appDir +
                                    "/appengine/lib/held'",
                                "update", "hold:" + appDir + "/appengine.deleting",
                                // lets the screen settle after the cut before it is looked at
                                "sh:(sleep 1; touch '" + work.filePath("settled") + "') >/dev/null 2>&1 &",
                                "hold:" + work.filePath("settled")};
        const launcherChild::MountedRun run = launcherChild::runWithOwnMounts(settingsFile, report, steps);
        // A system that forbids the mount says nothing about the launcher, so that case skips the
        // test, while any other failure of the child fails it below.
        if (run.mountRefused())
            QSKIP(qPrintable("no private mount namespace with a tmpfs is permitted here: " + run.output));
        QVERIFY2(run.exitCode == 0, qPrintable(run.report.value("failed").toString() + run.output));
        const QJsonObject& seen = run.report;
        const QJsonArray snackBars = seen.value("snackBars").toArray();
        QCOMPARE(snackBars.size(), 3);
        QCOMPARE(snackBars.at(0).toString(), "A new version is available ( 2 )!");
        QVERIFY(snackBars.at(1).toString().startsWith("Your projects are kept. A backup of them is in " + appDir +
                                                      "/data/backups/"));
        QCOMPARE(snackBars.at(2).toString(), "Part of the old folder " + appDir +
                                                 "/appengine.deleting could not be removed: a program may still be "
                                                 "using it. Close that program; \"Download\" removes the rest.");
        // What the child saw after its last step: the screen and the folder once the deletion had
        // been cut short. "build" and "buildserver" are still there, since the refresh stops at
        // the first directory it cannot remove, yet the button says "Download" because "appengine"
        // is missing.
        const QJsonObject afterCut = seen.value("after").toArray().last().toObject();
        QCOMPARE(afterCut.value("panels").toString(), "welcome");
        QCOMPARE(afterCut.value("mainButton").toString(), "Download");
        // The new set waits, fetched and verified, for "Download".
        QCOMPARE(afterCut.value("appDir").toArray(),
                 QJsonArray({"appengine.deleting", "appengine.zip.part", "appengine.zip.part.json", "build",
                             "build.zip.part", "build.zip.part.json", "buildserver", "buildserver.zip.part",
                             "buildserver.zip.part.json", "data"}));
        QCOMPARE(readAll(appDir + "/data/appengine-generated/local_db.bin"), QByteArray("projects"));

        // The mount went with the child; what is left of the directory is an ordinary leftover.
        QVERIFY(!QFileInfo::exists(appDir + "/appengine"));
        QVERIFY(QFileInfo(appDir + "/appengine.deleting").isDir());
        // The second half runs in this process, outside the child's mounts, like a new run of the
        // launcher that finds the leftovers of an earlier one.
        HomePageDriver driver;
        QCOMPARE(driver.mainButton(), "Download");
        QVERIFY(driver.download());
        QCOMPARE(driver.mainButton(), "Start Tinkora");
        QVERIFY(!QFileInfo::exists(appDir + "/appengine.deleting"));
        for (const QString& name : dependencyDirectories)
            QVERIFY(QFileInfo(appDir + "/" + name).isDir());
        QCOMPARE(readAll(appDir + datastore), QByteArray("projects"));
    }

    void secondRefreshEndsAtMissingAppengine() {
        SKIP_UNLESS_PRIVATE_NETWORK();
        fixture_->route("/depsVersion.json", FixtureResponse::text("3"));
        QVERIFY(testing::awaitTask(storeVersion("2")));
        makeDependencies(dependencyDirectories);
        MyHomePage page("Tinkora Offline");
        QSignalSpy snackBars(&page.state(), &MyHomePageState::snackBarRequested);
        page.state().updateDeps();
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(home_->appDir()).exists("buildserver"), 15000);
        QTRY_VERIFY(!page.state().refreshing()); // ends once its worker has reported back

        // Just "build" is put back, so the refresh meets a missing "appengine", the first
        // directory it deals with. The record still says 2, as the first refresh did not change
        // it, and so version 3 counts as newer once more.
        makeDependencies({"build"});
        page.state().changeStartingState(true);
        page.state().changeRunningState(true);
        ConsoleCapture errors(stderr);
        page.state().updateDeps();
        errors.waitFor("Unhandled error");
        const QByteArray errorText = errors.finish();

        QVERIFY2(errorText.contains("/.tinkora/appengine"), errorText.constData());
        QCOMPARE(snackBars.size(), 2);
        QCOMPARE(snackBars.at(1).first().toString(), "A new version is available ( 3 )!");
        QVERIFY(!page.state().runningState());
        // Stopping comes before deleting: the flags are already off when the refresh fails at the
        // missing directory, and "build", which would have been next, is left alone.
        QVERIFY(!page.state().startingState());
        QVERIFY(QDir(home_->appDir()).exists("build"));
    }

    // The refresh is busy from the press: "Download" before the answer starts nothing, and a
    // second press asks nothing more.
    void refreshIsBusyFromThePress() {
        SKIP_UNLESS_PRIVATE_NETWORK();
        fixture_->route("/depsVersion.json", slowVersion());
        MyHomePage page("Tinkora Offline");
        page.show();
        QTest::qWait(100);
        auto* mainButton = page.findChild<QPushButton*>("mainButton");
        auto* updateButton = page.findChild<QPushButton*>("updateButton");
        QCOMPARE(mainButton->text(), "Download");
        QSignalSpy snackBars(&page.state(), &MyHomePageState::snackBarRequested);

        // The two clicks and the call follow each other without a turn of the event loop. The
        // buttons are disabled later, at the redraw, so at this point it is the state itself that
        // has to refuse the second and third action.
        QTest::mouseClick(updateButton, Qt::LeftButton);
        QTest::mouseClick(mainButton, Qt::LeftButton);
        page.state().updateDeps();
        QVERIFY(!page.state().downloadingState());
        QTRY_VERIFY(!updateButton->isEnabled());
        QVERIFY(!mainButton->isEnabled());
        QCOMPARE(page.findChild<QLabel*>("hint")->text(), "Looking for a newer version of Tinkora..");

        QVERIFY(snackBars.wait(5000));
        QTRY_VERIFY_WITH_TIMEOUT(updateButton->isEnabled(), 15000);
        QTest::qWait(300);
        // The 300 ms wait before this lets a second refresh, had one been queued, send its request
        // and be counted.
        QCOMPARE(fixture_->requests().count("/depsVersion.json"), 1);
        QCOMPARE(snackBars.size(), 1);
        QVERIFY(!page.state().downloadingState());
    }

    // An installation that runs when the answer comes is never pulled from under: nothing is
    // deleted, and the installation ends whole.
    void refreshDeletesNothingWhileAnInstallationRuns() {
        SKIP_UNLESS_PRIVATE_NETWORK();
        InstallSite site;
        site.serveGoodSet();
        site.versions.route("/version.json", FixtureResponse::text("\"1.0\""));
        site.versions.route("/depsVersion.json", slowVersion());
        FixtureResponse slowArchive;
        slowArchive.body = InstallSite::goodArchive("buildserver");
        // Cuts the archive into about eight pieces with 400 ms between them, so it takes roughly 3
        // s, while the version answer takes 1.2 s and so arrives in the middle of the
        // installation. For 805 bytes a piece has 100 bytes, which makes eight full pieces and one
        // of 5. The lower bound of 1 keeps a body under eight bytes from giving a piece size of 0.
        slowArchive.pieceSize = qMax<qsizetype>(1, slowArchive.body.size() / 8);
        slowArchive.pauseMs = 400;
        site.serve("buildserver", slowArchive, slowArchive.body);
        MyHomePage page("Tinkora Offline");
        QSignalSpy snackBars(&page.state(), &MyHomePageState::snackBarRequested);

        // The refresh is asked for first and the installation starts while it waits for its
        // answer. The refresh therefore has to look for an installation after the answer has come,
        // not just at the press.
        page.state().updateDeps();
        startDetached(downloader::startDownloader(&page.state()));
        QVERIFY(snackBars.wait(10000));
        QCOMPARE(snackBars.first().first().toString(),
                 "An installation is under way, so nothing was deleted. Press \"Update Tinkora\" again once it has "
                 "finished.");
        QTRY_VERIFY_WITH_TIMEOUT(!page.state().downloadingState() && !page.state().refreshing(), 30000);
        for (const QString& name : dependencyDirectories)
            QVERIFY2(QFileInfo(site.appPath(name)).isDir(), qPrintable(name));
        // The label follows at the redraw, one turn of the event loop after the state.
        QTRY_COMPARE(page.findChild<QPushButton*>("mainButton")->text(), "Start Tinkora");
    }

    // A directory that cannot be removed is named on screen, with what to do.
    void directoryThatCannotBeRemovedIsTold() {
        SKIP_UNLESS_PRIVATE_NETWORK();
        fixture_->route("/depsVersion.json", FixtureResponse::text("3"));
        QVERIFY(testing::awaitTask(storeVersion("2")));
        makeDependencies(dependencyDirectories);
        // A file where the directory would be moved aside: the rename fails, the name stays.
        QVERIFY(QFile(home_->appDir() + "/appengine.deleting").open(QIODevice::WriteOnly));
        MyHomePage page("Tinkora Offline");
        QSignalSpy snackBars(&page.state(), &MyHomePageState::snackBarRequested);

        page.state().updateDeps();
        QTRY_VERIFY_WITH_TIMEOUT(snackBars.size() == 2, 15000);
        QCOMPARE(snackBars.at(0).first().toString(), "A new version is available ( 3 )!");
        QCOMPARE(snackBars.at(1).first().toString(),
                 "The folder " + home_->appDir() +
                     "/appengine could not be removed: a program may still be using it. Close that program and "
                     "press \"Update Tinkora\" again.");
        // "appengine" is the first to be removed, and the refresh ends when that fails, so the two
        // directories after it must be untouched as well.
        for (const QString& name : dependencyDirectories)
            QVERIFY(QDir(home_->appDir()).exists(name));
    }

    // With no record of the installed version, a present installation is not deleted on that
    // alone: the user is told, and a second press replaces it.
    void unknownInstalledVersionIsToldFirst() {
        SKIP_UNLESS_PRIVATE_NETWORK();
        fixture_->route("/depsVersion.json", FixtureResponse::text("2"));
        makeDependencies(dependencyDirectories);
        MyHomePage page("Tinkora Offline");
        page.state().changeStartingState(true);
        page.state().changeRunningState(true);
        QSignalSpy snackBars(&page.state(), &MyHomePageState::snackBarRequested);

        page.state().updateDeps();
        QVERIFY(snackBars.wait(5000));
        QCOMPARE(snackBars.first().first().toString(),
                 "The installed version of Tinkora is unknown, so nothing was deleted. Version 2 is available: press "
                 "\"Update Tinkora\" again to replace the installation with it.");
        QTRY_VERIFY(!page.state().refreshing());
        QTest::qWait(300);
        for (const QString& name : dependencyDirectories)
            QVERIFY(QDir(home_->appDir()).exists(name));
        // The flags were set by hand above; had the refresh tried to stop an instance, they would
        // be off now.
        QVERIFY(page.state().runningState()); // nothing was stopped either

        page.state().updateDeps();
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(home_->appDir()).exists("buildserver"), 15000);
        QCOMPARE(snackBars.at(1).first().toString(), "A new version is available ( 2 )!");
        for (const QString& name : dependencyDirectories)
            QVERIFY(!QDir(home_->appDir()).exists(name));
        // Replacing the installation does not invent a record: none existed before, and the
        // refresh itself writes none.
        QCOMPARE(storedVersionOnDisk(), std::nullopt);
    }

    // A new set that cannot be had (yet) leaves Tinkora as it is: nothing is stopped or deleted,
    // and the user is told why.
    void newSetThatCannotBeHadDeletesNothing_data() {
        // A fault is a kind and its target, split at the colon: in "404:buildserver" the server
        // answers 404 for that archive. For "unset" the target is a settings key, and "closed" has
        // no target because the whole archive server goes away.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("told"); // how the reason begins
        QTest::newRow("no network any more") << "closed"
                                             << "appengine.zip could not be downloaded: ";
        QTest::newRow("the server stops answering") << "silent:build"
                                                    << "build.zip could not be downloaded: ";
        QTest::newRow("a mirror not yet filled") << "404:buildserver"
                                                 << "buildserver.zip could not be downloaded: the server answered 404";
        QTest::newRow("settings not yet handed out") << "unset:buildserverSha256"
                                                     << "The setting buildserverSha256 is missing";
        QTest::newRow("another file than the settings name")
            << "other:appengine"
            << "appengine.zip failed verification (not the expected file) and was deleted. \"Update Tinkora\" tries "
               "again.";
    }

    void newSetThatCannotBeHadDeletesNothing() {
        QFETCH(QString, fault);
        QFETCH(QString, told);
        SKIP_UNLESS_PRIVATE_NETWORK();
        const QString target = fault.section(u':', 1);
        if (fault == "closed")
            downloads_.reset();
        else if (fault.startsWith("silent:")) {
            FixtureResponse silent;
            silent.silent = true;
            downloads_->route(InstallSite::filePath(target), silent);
        } else if (fault.startsWith("404:"))
            downloads_->route(InstallSite::filePath(target), FixtureResponse::text("Not Found", 404));
        else if (fault.startsWith("unset:")) {
            settings_.remove(target);
            // Taking the key out of settings_ changes just the test's own copy, so the whole
            // object has to be handed to the launcher again.
            settings::useValues(settings_, "test");
        } else {
            FixtureResponse other;
            // The server now hands out a sound archive whose digest differs from the one in the
            // settings, which still name the good one. The check of the SHA-256 is thus the step
            // that has to refuse it.
            other.body = otherArchive(target);
            other.headers = {{"Content-Type", "application/zip"}};
            downloads_->route(InstallSite::filePath(target), other);
        }
        fixture_->route("/depsVersion.json", FixtureResponse::text("2"));
        QVERIFY(testing::awaitTask(storeVersion("1")));
        makeDependencies(dependencyDirectories);
        MyHomePage page("Tinkora Offline");
        page.state().changeStartingState(true);
        page.state().changeRunningState(true);
        QSignalSpy snackBars(&page.state(), &MyHomePageState::snackBarRequested);

        // Calling the upgrader directly allows the short time limits, but it goes past updateDeps,
        // so the state is put to checking by hand.
        page.state().changeRefresh(Refresh::checking);
        testing::awaitTask(upgrader::refreshDependencies(&page.state(), quickLimits()));

        QCOMPARE(snackBars.size(), 2);
        QCOMPARE(snackBars.at(0).first().toString(), "A new version is available ( 2 )!");
        const QString reason = snackBars.at(1).first().toString();
        QVERIFY2(reason.startsWith("Tinkora stays as it is: the new version is not available yet. " + told),
                 qPrintable(reason));
        // The text of the file is compared, not just the directory's presence, so a directory
        // deleted and made again would be noticed.
        for (const QString& name : dependencyDirectories)
            QCOMPARE(readAll(home_->appDir() + "/" + name + "/inner/file.txt"), QByteArray("content"));
        QVERIFY(page.state().runningState() && page.state().startingState()); // nothing was stopped
        QVERIFY(!page.state().refreshing());
        QCOMPARE(page.findChild<QPushButton*>("mainButton")->text(), "Start Tinkora");
    }

    // The refresh fetches the new set while Tinkora still runs, and deletes only once it is in
    // hand; the following "Download" then needs no network at all.
    void downloadAfterTheRefreshOnlyUnpacks() {
        SKIP_UNLESS_PRIVATE_NETWORK();
        FixtureResponse slowly;
        slowly.body = InstallSite::goodArchive("appengine");
        slowly.headers = {{"Content-Type", "application/zip"}};
        // About eight pieces with 150 ms between them stretch this download to roughly a second,
        // long enough for the hint and the still running instance to be seen during it.
        slowly.pieceSize = qMax<qsizetype>(1, slowly.body.size() / 8);
        slowly.pauseMs = 150;
        downloads_->route(InstallSite::filePath("appengine"), slowly);
        fixture_->route("/depsVersion.json", FixtureResponse::text("2"));
        QVERIFY(testing::awaitTask(storeVersion("1")));
        makeDependencies(dependencyDirectories);
        MyHomePage page("Tinkora Offline");
        page.show();
        page.state().changeRunningState(true);
        QSignalSpy snackBars(&page.state(), &MyHomePageState::snackBarRequested);
        auto* hint = page.findChild<QLabel*>("hint");

        page.state().updateDeps();
        QTRY_COMPARE(hint->text(), "Downloading the new version of Tinkora..");
        QVERIFY(page.state().runningState());
        QVERIFY(QDir(home_->appDir()).exists("appengine"));
        QTRY_VERIFY_WITH_TIMEOUT(!page.state().refreshing(), 20000);
        for (const QString& name : dependencyDirectories)
            QVERIFY(!QFileInfo::exists(home_->appDir() + "/" + name));
        QVERIFY(!page.state().runningState());

        // Takes away the archive server while the version service stays. If the installation asked
        // for a single archive again, it would fail here.
        downloads_.reset(); // no network any more
        testing::awaitTask(downloader::startDownloader(&page.state(), quickLimits()));
        // Still the one message from the refresh, so the installation had nothing to complain
        // about.
        QCOMPARE(snackBars.size(), 1);
        for (const QString& name : dependencyDirectories)
            QCOMPARE(readAll(home_->appDir() + "/" + name + "/" + name + "/readme.txt"),
                     "the " + name.toUtf8() + " files\n");
        QTRY_COMPARE(page.findChild<QPushButton*>("mainButton")->text(), "Start Tinkora");
        QTRY_COMPARE(storedVersionOnDisk(), std::optional<QString>("2"));
    }

    // The record names the archives installed beside the version: settings that name other
    // archives are a newer set whatever the version service says, and a record of the version
    // alone (written before the archives were recorded) is still read.
    void archivesRecordedBesideTheVersion_data() {
        // With the same archives, or with none recorded, the version number decides. With other
        // archives the set counts as newer whatever the numbers say, even when 4 is installed and
        // the service offers 3.
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("archives"); // "none", "same" or "other" than the settings name
        QTest::addColumn<QByteArray>("remote");
        QTest::addColumn<bool>("newer");
        QTest::newRow("version alone, the same") << "3"
                                                 << "none" << QByteArray("3") << false;
        QTest::newRow("version alone, a newer") << "2"
                                                << "none" << QByteArray("3") << true;
        QTest::newRow("same archives, same version") << "3"
                                                     << "same" << QByteArray("3") << false;
        QTest::newRow("same archives, a newer version") << "2"
                                                        << "same" << QByteArray("3") << true;
        QTest::newRow("other archives, same version") << "3"
                                                      << "other" << QByteArray("3") << true;
        QTest::newRow("other archives, an older version") << "4"
                                                          << "other" << QByteArray("3") << true;
    }

    void archivesRecordedBesideTheVersion() {
        QFETCH(QString, version);
        QFETCH(QString, archives);
        QFETCH(QByteArray, remote);
        QFETCH(bool, newer);
        SKIP_UNLESS_PRIVATE_NETWORK();
        fixture_->route("/depsVersion.json", FixtureResponse::text(remote));
        QVERIFY(testing::awaitTask(storeVersion(version)));
        if (archives != "none") {
            // The record is the three SHA-256 digests in the order of dependencyDirectories with a
            // space between them. Another order or separator would not match what the settings
            // name, and the "same" rows would wrongly count as newer.
            QStringList digests;
            for (const QString& name : dependencyDirectories)
                digests << sha256(archives == "same" ? InstallSite::goodArchive(name) : otherArchive(name));
            QVERIFY(testing::awaitTask(store("depsArchives", digests.join(' '))));
        }
        makeDependencies(dependencyDirectories);
        MyHomePage page("Tinkora Offline");
        QSignalSpy snackBars(&page.state(), &MyHomePageState::snackBarRequested);

        page.state().updateDeps();
        QTRY_VERIFY_WITH_TIMEOUT(!page.state().refreshing(), 20000);
        QVERIFY(!snackBars.isEmpty());
        QCOMPARE(snackBars.first().first().toString(),
                 newer ? "A new version is available ( " + remote + " )!" : "Tinkora Is Up To Date!");
        for (const QString& name : dependencyDirectories)
            QCOMPARE(QFileInfo::exists(home_->appDir() + "/" + name), !newer);
    }

    // A set announced before the machines get its settings is installed with the old archives
    // and recorded under the new version; once the settings name the new archives, "Update
    // Tinkora" replaces them, and after that the set is up to date.
    void setAnnouncedBeforeItsSettingsIsReplacedLater() {
        SKIP_UNLESS_PRIVATE_NETWORK();
        fixture_->route("/depsVersion.json", FixtureResponse::text("3"));
        MyHomePage page("Tinkora Offline");
        QSignalSpy snackBars(&page.state(), &MyHomePageState::snackBarRequested);
        // Nothing is installed yet, so this installs the good archives, which the settings name at
        // this point, and records them under version 3.
        testing::awaitTask(downloader::startDownloader(&page.state(), quickLimits()));
        QTRY_COMPARE(storedOnDisk("depsVersion"), std::optional<QString>("3"));
        QVERIFY(!QFileInfo::exists(home_->appDir() + "/build/build/new.txt"));

        // serveArchive changes the served file and its digest in the settings together, as when
        // the machines are given new settings.
        for (const QString& name : dependencyDirectories)
            serveArchive(name, otherArchive(name));
        // The recorded and the remote version are both 3, so the differing digests are the one
        // reason left for the refresh to find a newer set.
        page.state().updateDeps();
        QTRY_VERIFY_WITH_TIMEOUT(!page.state().refreshing(), 20000);
        QCOMPARE(snackBars.size(), 1);
        QCOMPARE(snackBars.first().first().toString(), "A new version is available ( 3 )!");
        QVERIFY(!QFileInfo::exists(home_->appDir() + "/build"));

        testing::awaitTask(downloader::startDownloader(&page.state(), quickLimits()));
        QCOMPARE(readAll(home_->appDir() + "/build/build/new.txt"), QByteArray("of the newer set\n"));
        page.state().updateDeps();
        QTRY_VERIFY_WITH_TIMEOUT(!page.state().refreshing(), 20000);
        // The count runs over both refreshes: one message each, and none from the installation
        // between them.
        QCOMPARE(snackBars.size(), 2);
        QCOMPARE(snackBars.last().first().toString(), "Tinkora Is Up To Date!");
    }

    // The deletions run beside the window's event loop: it keeps turning while a large
    // directory goes, and sees the state between two deletions.
    void windowAnswersWhileTheRefreshDeletes() {
        SKIP_UNLESS_PRIVATE_NETWORK();
        fixture_->route("/depsVersion.json", FixtureResponse::text("2"));
        QVERIFY(testing::awaitTask(storeVersion("1")));
        makeDependencies(dependencyDirectories);
        const QByteArray line(100, 'x');
        // 40 folders of 100 files give 4000 small files under "build". That directory goes after
        // "appengine" and before "buildserver", so deleting it fills the span in which the ticks
        // are counted.
        for (int folder = 0; folder < 40; ++folder) {
            const QString path = home_->appDir() + "/build/many/" + QString::number(folder);
            QVERIFY(QDir().mkpath(path));
            for (int file = 0; file < 100; ++file) {
                QFile out(path + "/" + QString::number(file));
                QVERIFY(out.open(QIODevice::WriteOnly) && out.write(line) == line.size());
            }
        }
        MyHomePage page("Tinkora Offline");
        int ticksMidway = 0; // "appengine" gone, "buildserver" still there
        qint64 longestGap = 0;
        QElapsedTimer sinceTick;
        QTimer ticker;
        ticker.setInterval(5);
        connect(&ticker, &QTimer::timeout, [&] {
            // restart returns the time since the last tick and sets the clock to zero in one step.
            // The longest gap is reported but not checked, since it depends on the speed of the
            // machine.
            longestGap = qMax(longestGap, sinceTick.restart());
            if (!QFileInfo::exists(home_->appDir() + "/appengine") &&
                QFileInfo::exists(home_->appDir() + "/buildserver"))
                ++ticksMidway;
        });

        // The clock has to run before the first tick, which reads it.
        sinceTick.start();
        ticker.start();
        page.state().updateDeps();
        QTRY_VERIFY_WITH_TIMEOUT(!page.state().refreshing(), 20000);
        ticker.stop();
        qInfo() << ticksMidway << "ticks while the directories were deleted; the longest gap during the refresh"
                << longestGap << "ms";
        QVERIFY(!QFileInfo::exists(home_->appDir() + "/buildserver"));
        // Ticks every 5 ms need a turning event loop. A deletion done on the window's own thread
        // would hold the loop until "buildserver" was gone too, and the count would stay at 0.
        QVERIFY2(ticksMidway >= 3, QByteArray::number(ticksMidway));
    }

private:
    // Serves `archive` as the dependency `name` and makes the settings name it.
    void serveArchive(const QString& name, const QByteArray& archive) {
        // May be called again for the same name during a test: the route and both settings keys
        // are then replaced. For "build" these are buildFileId and buildSha256, the latter
        // computed from the very bytes served, so the archive passes verification.
        FixtureResponse response;
        response.body = archive;
        response.headers = {{"Content-Type", "application/zip"}};
        downloads_->route(InstallSite::filePath(name), response);
        settings_.insert(name + "FileId", InstallSite::fileId(name));
        settings_.insert(name + "Sha256", sha256(archive));
        settings::useValues(settings_, "test");
    }

    // Key and value are taken by value because a coroutine may go on after its caller's arguments
    // are gone; references could then point to destroyed strings.
    QCoro::Task<bool> store(QString key, QString value) {
        PreferenceStore* store = co_await PreferenceStore::getInstance();
        co_return co_await store->setString(key, value);
    }

    QCoro::Task<bool> storeVersion(QString version) { return store("depsVersion", version); }

    // What a fresh run would read: the store loaded again from its file.
    std::optional<QString> storedOnDisk(const QString& key) {
        // Drops the store held in memory. Otherwise getString could answer with a value that never
        // reached the file.
        PreferenceStore::resetForTesting();
        return testing::awaitTask(PreferenceStore::getInstance())->getString(key);
    }

    std::optional<QString> storedVersionOnDisk() { return storedOnDisk("depsVersion"); }

    // The development server script runs this program as a helper with these arguments.
    void makeDevServer(const QStringList& arguments) {
        // With exec the shell is replaced by the helper, so the process the launcher started, the
        // one that writes its id to the pid file and the one that gets the stop signal are the
        // same.
        QVERIFY(QDir().mkpath(home_->appDir() + "/appengine/bin"));
        helpers::writeScript(home_->appDir() + "/appengine/bin/dev_appserver.sh",
                             "exec " + helpers::selfCommand(arguments));
    }

    void makeDependencies(const QStringList& names, QString appDir = {}) {
        // An empty appDir stands for the home of the current test. Tests that use an InstallSite
        // pass that site's directory instead.
        if (appDir.isEmpty())
            appDir = home_->appDir();
        for (const QString& name : names) {
            QVERIFY(QDir().mkpath(appDir + "/" + name + "/inner"));
            QFile file(appDir + "/" + name + "/inner/file.txt");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("content");
        }
    }

    // Lives as long as the test object, so scripts and pid files in it pass from one test to the
    // next unless they are removed. The home and the servers below are made anew by init.
    QTemporaryDir programs_;
    QString openedFile_;
    QByteArray oldPath_;
    std::unique_ptr<TempHome> home_;
    std::unique_ptr<HttpFixture> fixture_;
    std::unique_ptr<HttpFixture> downloads_;
    // Always holds the complete set of values, since useValues is given the whole object and not a
    // single changed key.
    QJsonObject settings_;
};

int main(int argc, char** argv) {
    if (const auto code = helpers::runIfAsked(argc, argv))
        return *code;
    QApplication app(argc, argv);
    if (const auto code = launcherChild::runIfAsked(argc, argv))
        return *code;
    // Runs the whole program again inside a private network and passes on its exit code. Without a
    // value the tests run in this process, and those that need such a network skip themselves if
    // it is not inside one.
    if (const auto code = privateNetwork::rerunInside(argc, argv))
        return *code;
    TestUpdateFlow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_update_flow.moc"
