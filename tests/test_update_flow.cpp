#include "async_wait.h"
#include "helper_programs.h"
#include "home_page.h"
#include "http_fixture.h"
#include "platform/preferences.h"
#include "private_network.h"
#include "settings.h"
#include "temp_home.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// Sends what the program writes on one of its standard streams to a file until finish().
// Finish before any check fails, so that the test's own report is not swallowed.
class StreamCapture {
  public:
    explicit StreamCapture(FILE* stream) : stream_(stream) {
        file_.open();
        std::fflush(stream_);
        saved_ = ::dup(::fileno(stream_));
        ::dup2(file_.handle(), ::fileno(stream_));
    }
    ~StreamCapture() { finish(); }

    QByteArray text() {
        std::fflush(stream_);
        QFile reader(file_.fileName());
        return reader.open(QIODevice::ReadOnly) ? reader.readAll() : QByteArray();
    }
    // Lets the event loop run until the text shows up or five seconds have passed.
    bool waitFor(const QByteArray& piece) {
        for (int i = 0; i < 250 && !text().contains(piece); ++i)
            QTest::qWait(20);
        return text().contains(piece);
    }
    QByteArray finish() {
        if (saved_ >= 0) {
            std::fflush(stream_);
            ::dup2(saved_, ::fileno(stream_));
            ::close(saved_);
            saved_ = -1;
        }
        return text();
    }

  private:
    FILE* stream_;
    QTemporaryFile file_;
    int saved_ = -1;
};

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A refresh that finds a newer set stops whatever listens on 8888 and 9990; only in a private
// network are those sure to be this test's own.
#define SKIP_UNLESS_PRIVATE_NETWORK()                                                                        \
    if (!privateNetwork::inside())                                                                           \
    QSKIP(qPrintable(privateNetwork::unavailableReason()))

const QStringList dependencyDirectories{"appengine", "build", "buildserver"};

} // namespace

class TestUpdateFlow : public QObject {
    Q_OBJECT

  private slots:
    // A fake browser opener goes first on PATH and notes each address it is given.
    void initTestCase() {
        QVERIFY(programs_.isValid());
        openedFile_ = programs_.filePath("opened.txt");
        helpers::writeScript(programs_.filePath("x-www-browser"),
                             "printf '%s\\n' \"$1\" >> '" + openedFile_ + "'");
        oldPath_ = qgetenv("PATH");
        qputenv("PATH", programs_.path().toUtf8() + ':' + oldPath_);
    }
    void cleanupTestCase() { qputenv("PATH", oldPath_); }

    void init() {
        home_ = std::make_unique<TempHome>();
        fixture_ = std::make_unique<HttpFixture>();
        QVERIFY(fixture_->listen());
        settings::useValues({{"versionBaseAddress", fixture_->origin()}}, "test");
        fixture_->route("/version.json", FixtureResponse::text("\"1.0\""));
        QFile::remove(openedFile_);
    }
    void cleanup() {
        fixture_.reset();
        home_.reset();
    }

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

        StreamCapture errors(stderr);
        MyHomePage page("Tinkora Offline");
        page.show();
        if (reportsError) {
            errors.waitFor("Unhandled error");
        } else {
            for (int i = 0; i < 100 && fixture_->requests().isEmpty(); ++i)
                QTest::qWait(20);
            QTest::qWait(offered ? 0 : 300);
        }
        const QByteArray errorText = errors.finish();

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
        QCOMPARE(dialog->findChild<QLabel*>("updateDialogText")->text(),
                 "A new version of tinkora is available.");
        QCOMPARE(QApplication::activeModalWidget(), dialog);
    }

    void dialogLooksAndCloses() {
        fixture_->route("/version.json", FixtureResponse::text("\"1.1\""));
        MyHomePage page("Tinkora Offline");
        page.show();
        QTRY_VERIFY(page.findChild<QDialog*>("updateDialog"));
        QPointer<QDialog> dialog = page.findChild<QDialog*>("updateDialog");
        QTRY_VERIFY(dialog->isVisible());

        auto* cancel = dialog->findChild<QPushButton*>("updateDialogCancel");
        auto* download = dialog->findChild<QPushButton*>("updateDialogDownload");
        QCOMPARE(cancel->text(), "CANCEL");
        QCOMPARE(download->text(), "Download");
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
        QTest::qWait(200);
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(fixture_->requests(), QStringList{"/version.json"});

        QTest::mouseClick(cancel, Qt::LeftButton);
        QTRY_VERIFY(!dialog);
    }

    void downloadOpensTheUpdatePageOnEveryPress() {
        const QByteArray address = "https://tinkora.test/download?from=1.0&to=1.1";
        fixture_->route("/version.json", FixtureResponse::text("\"1.1\""));
        fixture_->route("/updateURL.json", FixtureResponse::text("\"" + address + "\""));
        MyHomePage page("Tinkora Offline");
        page.show();
        QTRY_VERIFY(page.findChild<QDialog*>("updateDialog"));
        auto* dialog = page.findChild<QDialog*>("updateDialog");
        auto* download = dialog->findChild<QPushButton*>("updateDialogDownload");

        QTest::mouseClick(download, Qt::LeftButton);
        QTRY_COMPARE(readAll(openedFile_), address + '\n');
        QTest::mouseClick(download, Qt::LeftButton);
        QTRY_COMPARE(readAll(openedFile_), address + '\n' + address + '\n');

        QCOMPARE(fixture_->requests().count("/updateURL.json"), 2);
        QVERIFY(dialog->isVisible());
    }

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
        if (newer)
            SKIP_UNLESS_PRIVATE_NETWORK();
        fixture_->route("/depsVersion.json", FixtureResponse::text(remote));
        if (stored)
            QVERIFY(testing::awaitTask(storeVersion(*stored)));
        makeDependencies(dependencyDirectories);
        MyHomePage page("Tinkora Offline");
        page.state().changeStartingState(true);
        page.state().changeRunningState(true);
        QSignalSpy snackBars(&page.state(), &MyHomePageState::snackBarRequested);

        StreamCapture output(stdout);
        page.state().updateDeps();
        snackBars.wait(5000);
        const QByteArray console = output.finish();

        // The test framework's own messages may share standard output.
        QVERIFY2(console.split('\n').contains(remote), console.constData());
        QCOMPARE(snackBars.size(), 1);
        const QString expected =
            newer ? "A new version is available ( " + remote + " )!" : "Tinkora Is Up To Date!";
        QCOMPARE(snackBars.first().first().toString(), expected);
        if (newer) {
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
        QCOMPARE(storedVersionOnDisk(), stored);
    }

    // A remote text that is no number (quotes kept for this value) ends the refresh quietly.
    void refreshWithQuotedRemote() {
        fixture_->route("/depsVersion.json", FixtureResponse::text("\"3\""));
        makeDependencies(dependencyDirectories);
        MyHomePage page("Tinkora Offline");
        QSignalSpy snackBars(&page.state(), &MyHomePageState::snackBarRequested);

        StreamCapture errors(stderr);
        page.state().updateDeps();
        errors.waitFor("Unhandled error");
        const QByteArray errorText = errors.finish();

        QVERIFY2(errorText.contains("does not read as a number"), errorText.constData());
        QCOMPARE(snackBars.size(), 0);
        for (const QString& name : dependencyDirectories)
            QVERIFY(QDir(home_->appDir()).exists(name));
    }

    // The refresh deletes what the instance runs from only once the instance has let go of its
    // ports, or once 10 s have passed.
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
        QProcess instance;
        QStringList arguments{"--serve", "8888,9990", "instance"};
        if (ignoresStop)
            arguments << "--ignore-term";
        arguments << home_->appDir(); // named on its command line, as a real server's
        instance.start(QCoreApplication::applicationFilePath(), arguments);
        QVERIFY(instance.waitForReadyRead(10000));
        MyHomePage page("Tinkora Offline");
        QSignalSpy snackBars(&page.state(), &MyHomePageState::snackBarRequested);

        QElapsedTimer sinceNewerSetFound;
        page.state().updateDeps();
        QVERIFY(snackBars.wait(5000));
        sinceNewerSetFound.start();
        if (ignoresStop) {
            QTest::qWait(2000);
            QVERIFY(QDir(home_->appDir()).exists("appengine"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(home_->appDir()).exists("buildserver"), 15000);
        const qint64 waited = sinceNewerSetFound.elapsed();
        qInfo() << "directories deleted" << waited << "ms after the newer set was found";
        for (const QString& name : dependencyDirectories)
            QVERIFY(!QDir(home_->appDir()).exists(name));
        if (ignoresStop) {
            QVERIFY2(waited >= 9500, QByteArray::number(waited));
            QCOMPARE(instance.state(), QProcess::Running);
            instance.kill();
            instance.waitForFinished();
        } else {
            QVERIFY2(waited < 5000, QByteArray::number(waited));
            QTRY_COMPARE(instance.state(), QProcess::NotRunning);
            QCOMPARE(instance.exitStatus(), QProcess::CrashExit); // ended by its signal
        }
    }

    // A dependency directory that is a link is removed as a link; what it points at stays.
    void linkedDirectoryIsUnlinked() {
        SKIP_UNLESS_PRIVATE_NETWORK();
        fixture_->route("/depsVersion.json", FixtureResponse::text("2"));
        makeDependencies({"build", "buildserver"});
        QTemporaryDir elsewhere;
        QVERIFY(QFile(elsewhere.filePath("keep.txt")).open(QIODevice::WriteOnly));
        QVERIFY(QFile::link(elsewhere.path(), home_->appDir() + "/appengine"));
        MyHomePage page("Tinkora Offline");

        page.state().updateDeps();
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(home_->appDir()).exists("buildserver"), 15000);
        QVERIFY(!QFileInfo::exists(home_->appDir() + "/appengine"));
        QVERIFY(QFileInfo::exists(elsewhere.filePath("keep.txt")));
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

        makeDependencies({"build"});
        page.state().changeStartingState(true);
        page.state().changeRunningState(true);
        StreamCapture errors(stderr);
        page.state().updateDeps();
        errors.waitFor("Unhandled error");
        const QByteArray errorText = errors.finish();

        QVERIFY2(errorText.contains("/.tinkora/appengine"), errorText.constData());
        QCOMPARE(snackBars.size(), 2);
        QCOMPARE(snackBars.at(1).first().toString(), "A new version is available ( 3 )!");
        QVERIFY(!page.state().runningState());
        QVERIFY(!page.state().startingState());
        QVERIFY(QDir(home_->appDir()).exists("build"));
    }

  private:
    QCoro::Task<bool> storeVersion(QString version) {
        PreferenceStore* store = co_await PreferenceStore::getInstance();
        co_return co_await store->setString("depsVersion", version);
    }

    // What a fresh run would read: the store loaded again from its file.
    std::optional<QString> storedVersionOnDisk() {
        PreferenceStore::resetForTesting();
        return testing::awaitTask(PreferenceStore::getInstance())->getString("depsVersion");
    }

    void makeDependencies(const QStringList& names) {
        for (const QString& name : names) {
            QVERIFY(QDir().mkpath(home_->appDir() + "/" + name + "/inner"));
            QFile file(home_->appDir() + "/" + name + "/inner/file.txt");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("content");
        }
    }

    QTemporaryDir programs_;
    QString openedFile_;
    QByteArray oldPath_;
    std::unique_ptr<TempHome> home_;
    std::unique_ptr<HttpFixture> fixture_;
};

int main(int argc, char** argv) {
    if (const auto code = helpers::runIfAsked(argc, argv))
        return *code;
    QApplication app(argc, argv);
    if (const auto code = privateNetwork::rerunInside(argc, argv))
        return *code;
    TestUpdateFlow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_update_flow.moc"
