#include "async_wait.h"
#include "base/app_dirs.h"
#include "base/port_probe.h"
#include "helper_programs.h"
#include "home_page_driver.h"
#include "install/downloader.h"
#include "install/projects.h"
#include "install_site.h"
#include "instance/starter.h"
#include "launcher_child.h"
#include "platform/preferences.h"
#include "private_network.h"
#include "read_all.h"
#include "temp_home.h"
#include "zip_writer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// The students' projects live in the development server's datastore below "build"; every road
// that deletes or replaces "build" keeps them.
class TestProjectsKept : public QObject {
    Q_OBJECT

private slots:
    void init() { home_ = std::make_unique<TempHome>(); }
    void cleanup() { home_.reset(); }

    void keptAsideAndPutBack() {
        const QString live = projects::liveFolder();
        writeFile(live + "/local_db.bin", "projects");
        writeFile(live + "/datastore-indexes-auto.xml", "indexes");

        projects::keepAside();
        QVERIFY(!QFileInfo::exists(live));
        QCOMPARE(entries(projects::keptFolder()), (QStringList{"datastore-indexes-auto.xml", "local_db.bin"}));

        // Not while "build" is away: there is nowhere to put them.
        QVERIFY(QDir(util::appPath({"build"})).removeRecursively());
        projects::putBack();
        QVERIFY(QFileInfo::exists(projects::keptFolder()));

        QVERIFY(QDir().mkpath(util::appPath({"build", "build", "war"})));
        projects::putBack();
        QVERIFY(!QFileInfo::exists(projects::keptFolder()));
        QCOMPARE(readAll(live + "/local_db.bin"), QByteArray("projects"));

        // Nothing to do is no error.
        QVERIFY(QDir(live).removeRecursively());
        projects::keepAside();
        projects::putBack();
        QVERIFY(!QFileInfo::exists(projects::keptFolder()));
    }

    // Two copies never overwrite one another. The kept one is the students' (only keeping them
    // aside makes it): the live one is set aside, whole, and the user is told where.
    void twoCopiesAreNeverMerged_data() {
        QTest::addColumn<bool>("atPutBack");
        QTest::newRow("put back over a folder the archive brought") << true;
        QTest::newRow("kept aside beside the kept projects") << false;
    }
    void twoCopiesAreNeverMerged() {
        QFETCH(bool, atPutBack);
        writeFile(projects::keptFolder() + "/local_db.bin", "kept");
        writeFile(projects::liveFolder() + "/local_db.bin", "live");
        const QStringList before = projects::setAsideNow();

        atPutBack ? projects::putBack() : projects::keepAside();

        const QString stays = atPutBack ? projects::liveFolder() : projects::keptFolder();
        QCOMPARE(readAll(stays + "/local_db.bin"), QByteArray("kept"));
        QVERIFY(!QFileInfo::exists(atPutBack ? projects::keptFolder() : projects::liveFolder()));
        const QStringList setAside = entries(projects::setAsideFolder());
        QCOMPARE(setAside.size(), 1);
        QCOMPARE(readAll(projects::setAsideFolder() + "/" + setAside.first() + "/local_db.bin"), QByteArray("live"));
        QCOMPARE(toldOfSetAside(before), QStringList{setAsideSentence(setAside.first())});
        QCOMPARE(toldOfSetAside(projects::setAsideNow()), QStringList());
    }

    // Backups go by the order they were made, not by the date in their names: a clock that was
    // ahead, or one that is behind now, never costs the newest.
    void backupsKeptInTheOrderMade_data() {
        QTest::addColumn<QByteArray>("record"); // the order the earlier ones were made in, if kept
        QTest::addColumn<QString>("oldest");
        QTest::newRow("made before the order was kept, by a clock that was ahead")
            << QByteArray() << "2099-01-01_00-00-00";
        QTest::newRow("in the order kept, by a clock that jumped")
            << QByteArray("2099-01-03_00-00-00\n2099-01-01_00-00-00\n2099-01-02_00-00-00\n") << "2099-01-03_00-00-00";
    }
    void backupsKeptInTheOrderMade() {
        QFETCH(QByteArray, record);
        QFETCH(QString, oldest);
        const QStringList earlier{"2099-01-01_00-00-00", "2099-01-02_00-00-00", "2099-01-03_00-00-00"};
        for (const QString& name : earlier)
            writeFile(projects::backupsFolder() + "/" + name + "/local_db.bin", name.toUtf8());
        if (!record.isEmpty())
            writeFile(projects::backupsFolder() + "/.order", record);
        writeFile(projects::liveFolder() + "/local_db.bin", "today's");

        const std::optional<QString> backup = projects::backUp();
        QVERIFY(backup);
        QCOMPARE(readAll(*backup + "/local_db.bin"), QByteArray("today's"));
        QStringList expected = earlier;
        expected.removeAll(oldest);
        expected.append(QFileInfo(*backup).fileName());
        expected.sort();
        QCOMPARE(entries(projects::backupsFolder()), expected);

        // The new one is the newest from now on.
        const std::optional<QString> next = projects::backUp();
        QVERIFY(next);
        QVERIFY(QFileInfo::exists(*backup));
        QVERIFY(QFileInfo::exists(*next));
        QCOMPARE(entries(projects::backupsFolder()).size(), 3);
    }

    // A datastore with nothing in it makes no backup, so none pushes out one that holds projects.
    void emptyDatastoreKeepsTheBackupOfProjects_data() {
        QTest::addColumn<QByteArray>("emptyFile"); // none: an empty folder
        QTest::newRow("an empty folder") << QByteArray();
        QTest::newRow("nothing but an empty file") << QByteArray("local_db.bin");
    }
    void emptyDatastoreKeepsTheBackupOfProjects() {
        QFETCH(QByteArray, emptyFile);
        writeFile(projects::liveFolder() + "/local_db.bin", "projects");
        const std::optional<QString> good = projects::backUp();
        QVERIFY(good);

        QVERIFY(QDir(projects::liveFolder()).removeRecursively());
        QVERIFY(QDir().mkpath(projects::liveFolder() + "/nested"));
        if (!emptyFile.isEmpty())
            writeFile(projects::liveFolder() + "/" + emptyFile, {});
        for (int i = 0; i < 4; ++i)
            QVERIFY(!projects::backUp());
        QCOMPARE(entries(projects::backupsFolder()), QStringList{QFileInfo(*good).fileName()});
        QCOMPARE(readAll(*good + "/local_db.bin"), QByteArray("projects"));
    }

    void backupsKeepTheNewestThree() {
        QVERIFY(!projects::backUp()); // nothing to copy
        QVERIFY(!QFileInfo::exists(projects::backupsFolder()));
        QVERIFY(QDir().mkpath(projects::backupsFolder() + "/2000-01-01_00-00-00.partial")); // a copy cut short

        QStringList made;
        for (int i = 1; i <= 4; ++i) {
            writeFile(projects::liveFolder() + "/local_db.bin", "version " + QByteArray::number(i));
            writeFile(projects::liveFolder() + "/nested/more.bin", "more");
            const std::optional<QString> backup = projects::backUp();
            QVERIFY(backup);
            QCOMPARE(readAll(*backup + "/local_db.bin"), "version " + QByteArray::number(i));
            QCOMPARE(readAll(*backup + "/nested/more.bin"), QByteArray("more"));
            made.append(QFileInfo(*backup).fileName());
        }
        QCOMPARE(entries(projects::backupsFolder()), made.mid(1));
        // A copy, not a move: the projects stay where they are.
        QCOMPARE(readAll(projects::liveFolder() + "/local_db.bin"), QByteArray("version 4"));

        // With "build" gone, the kept folder is what is copied.
        projects::keepAside();
        QVERIFY(projects::backUp());
        QCOMPARE(entries(projects::backupsFolder()).size(), 3);
    }

    // After a refresh the projects wait in their kept place. An installation that unpacks a "build"
    // with a datastore of its own and then fails, and the "Download" after it, never put that
    // datastore in their place: it is set aside, whole, and the user is told where.
    void anArchivesDatastoreNeverTakesTheProjectsPlace() {
        home_.reset();
        InstallSite site;
        writeFile(projects::keptFolder() + "/local_db.bin", "the students' work");
        site.serve("appengine", InstallSite::goodArchive("appengine"));
        site.serve("build",
                   zip_writer::bytes({{"build/war/index.html", "<p>Tinkora</p>"},
                                      {"build/war/WEB-INF/appengine-generated/local_db.bin", "the archive's"}}));
        site.serve("buildserver", FixtureResponse::text("quota exceeded"), InstallSite::goodArchive("buildserver"));
        testing::awaitTask(downloader::startDownloader(&site.state));
        QVERIFY(QFileInfo::exists(site.appPath("build")));
        QVERIFY(!QFileInfo::exists(site.appPath("buildserver")));
        QCOMPARE(readAll(projects::keptFolder() + "/local_db.bin"), QByteArray("the students' work"));

        site.serve("buildserver", InstallSite::goodArchive("buildserver"));
        const qsizetype toldBefore = site.snackBars.size();
        testing::awaitTask(downloader::startDownloader(&site.state));
        QVERIFY(QFileInfo::exists(site.appPath("buildserver")));
        QCOMPARE(readAll(projects::liveFolder() + "/local_db.bin"), QByteArray("the students' work"));
        QVERIFY(!QFileInfo::exists(projects::keptFolder()));
        // The first attempt's "build" is replaced, and the second's brought one again.
        const QStringList setAside = entries(projects::setAsideFolder());
        QCOMPARE(setAside.size(), 2);
        QStringList sentences;
        for (const QString& name : setAside) {
            QCOMPARE(readAll(projects::setAsideFolder() + "/" + name + "/local_db.bin"), QByteArray("the archive's"));
            sentences << setAsideSentence(name);
        }
        QCOMPARE(site.snackBars.mid(toldBefore), sentences);
    }

    // Start, work, close, a newer set, "Update Tinkora", "Download", start: the datastore holds
    // the first session and the second after it, and a backup holds the first.
    void projectsSurviveTheUpdate() {
        if (!privateNetwork::inside())
            QSKIP(qPrintable(privateNetwork::unavailableReason()));
        home_.reset();
        InstallSite site;
        site.versions.route("/version.json", FixtureResponse::text("\"1.0\""));
        QTemporaryDir bin;
        const QString label = bin.filePath("session");
        serveSetWithDatastore(site, label);
        helpers::writeScript(bin.filePath("java"), "exec " + helpers::selfCommand({"--serve", "9990", "java"}));
        helpers::writeScript(bin.filePath("x-www-browser"), "true");
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8() + ':' + oldPath);
        const QString datastore = projects::liveFolder() + "/local_db.bin";

        HomePageDriver driver;
        QVERIFY(driver.download());
        writeFile(label, "first");
        QVERIFY(runAndClose(driver));
        QCOMPARE(readAll(datastore), QByteArray("first started\nfirst saved\n"));

        site.versions.route("/depsVersion.json", FixtureResponse::text("3"));
        QVERIFY(driver.press("updateButton"));
        QVERIFY(driver.waitFor([&] { return driver.mainButton() == "Download"; }, 20000));
        QVERIFY(!QFileInfo::exists(site.appPath("build")));
        QCOMPARE(readAll(projects::keptFolder() + "/local_db.bin"), QByteArray("first started\nfirst saved\n"));
        const QStringList backups = entries(projects::backupsFolder());
        QCOMPARE(backups.size(), 1);
        const QString backup = projects::backupsFolder() + "/" + backups.first();
        QCOMPARE(readAll(backup + "/local_db.bin"), QByteArray("first started\nfirst saved\n"));
        QVERIFY2(driver.waitFor([&] { return driver.snackBars.size() >= 2; }, 10000),
                 qPrintable(driver.snackBars.join(" / ")));
        QCOMPARE(driver.snackBars.mid(0, 2),
                 (QStringList{"A new version is available ( 3 )!",
                              "Your projects are kept. A backup of them is in " + QDir::toNativeSeparators(backup)}));

        QVERIFY(driver.download());
        QCOMPARE(readAll(datastore), QByteArray("first started\nfirst saved\n"));
        QVERIFY(!QFileInfo::exists(projects::keptFolder()));
        writeFile(label, "second");
        QVERIFY(runAndClose(driver));
        QCOMPARE(readAll(datastore), QByteArray("first started\nfirst saved\nsecond started\nsecond saved\n"));
        qputenv("PATH", oldPath);
    }

    // A file held in the projects (a mount point cannot be renamed, as a file held open on
    // Windows cannot): the refresh stops before it deletes anything, and says why.
    void heldProjectsStopTheRefreshBeforeDeleting() {
        if (!privateNetwork::inside())
            QSKIP(qPrintable(privateNetwork::unavailableReason()));
        home_.reset();
        InstallSite site;
        site.serveGoodSet();
        const QString appDir = site.home.appDir();
        for (const char* name : {"appengine", "buildserver"})
            QVERIFY(QDir().mkpath(appDir + "/" + name));
        // An older set is recorded: an unrecorded one is not replaced on the first press.
        QVERIFY(testing::awaitTask(testing::awaitTask(PreferenceStore::getInstance())->setString("depsVersion", "1")));
        const QString live = projects::liveFolder();
        QVERIFY(QDir().mkpath(live));
        QTemporaryDir work;
        const QString settingsFile = work.filePath("settings.json");
        site.writeSettingsFile(settingsFile); // the refresh fetches the new set before it keeps the projects
        const QString report = work.filePath("report.json");
        const QStringList steps{"sh:mount -t tmpfs tmpfs '" + live + "' && echo projects > '" + live + "/local_db.bin'",
                                "update", "sh:(sleep 5; touch '" + work.filePath("settled") + "') >/dev/null 2>&1 &",
                                "hold:" + work.filePath("settled")};
        const launcherChild::MountedRun run = launcherChild::runWithOwnMounts(settingsFile, report, steps);
        if (run.mountRefused())
            QSKIP(qPrintable("no private mount namespace with a tmpfs is permitted here: " + run.output));
        QVERIFY2(run.exitCode == 0, qPrintable(run.report.value("failed").toString() + run.output));
        const QJsonObject& seen = run.report;

        const QJsonArray snackBars = seen.value("snackBars").toArray();
        QCOMPARE(snackBars.size(), 2);
        QCOMPARE(snackBars.at(0).toString(), "A new version is available ( 2 )!");
        QVERIFY2(snackBars.at(1).toString().startsWith("Nothing was deleted: your projects could not be kept safe. "
                                                       "The projects in " +
                                                       live + " cannot be moved to "),
                 qPrintable(snackBars.at(1).toString()));
        const QJsonObject after = seen.value("after").toArray().last().toObject();
        QCOMPARE(after.value("appDir").toArray(),
                 QJsonArray({"appengine", "appengine.zip.part", "appengine.zip.part.json", "build", "build.zip.part",
                             "build.zip.part.json", "buildserver", "buildserver.zip.part", "buildserver.zip.part.json",
                             "data"}));
        QCOMPARE(after.value("mainButton").toString(), "Start Tinkora");
        QVERIFY(!QFileInfo::exists(projects::keptFolder()));
    }

private:
    static QString setAsideSentence(const QString& name) {
        return "Your projects are safe. Another projects folder that was in their way was set aside in " +
               QDir::toNativeSeparators(projects::setAsideFolder() + "/" + name);
    }

    static QStringList toldOfSetAside(const QStringList& before) {
        MyHomePageState state;
        QStringList told;
        QObject::connect(&state, &MyHomePageState::snackBarRequested, [&](const QString& text) { told << text; });
        projects::tellSetAside(&state, before);
        return told;
    }

    // The development server of the set is the stand-in: its datastore in the web application
    // directory it is given, its session named by the label file.
    void serveSetWithDatastore(InstallSite& site, const QString& label) {
        const QString script = "#!/bin/sh\nexec " + helpers::selfCommand({"--serve", "8888"}) + " \"$(cat '" + label +
                               "')\" --datastore \"$3/WEB-INF/appengine-generated/local_db.bin\"\n";
        site.serve("appengine", zip_writer::bytes({{"bin/", {}}, {"bin/dev_appserver.sh", script.toUtf8(), 0100755}}));
        site.serve("build", zip_writer::bytes({{"build/war/index.html", "<p>Tinkora</p>"}}));
        site.serve("buildserver", InstallSite::goodArchive("buildserver"));
    }

    // Starts the instance, waits until it runs, closes it and waits until the servers have ended.
    bool runAndClose(HomePageDriver& driver) {
        if (!driver.start() || !driver.waitFor([&] { return driver.state().runningState(); }, 30000))
            return false;
        if (!driver.press("closeInstanceButton"))
            return false;
        const bool portsFree = driver.waitFor(
            [] {
                return testing::awaitTask(util::isPortAvailable(8888)) &&
                       testing::awaitTask(util::isPortAvailable(9990));
            },
            20000);
        // A server's group may outlive its port for a moment; closed means its stop has ended too.
        testing::awaitTask(starter::settleKills(), 30000);
        return portsFree;
    }

    std::unique_ptr<TempHome> home_;
};

TINKORA_TEST_MAIN_WITH_LAUNCHER_CHILD(TestProjectsKept)

#include "test_projects_kept.moc"
