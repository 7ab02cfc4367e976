#include "async_wait.h"
#include "console_capture.h"
#include "install/downloader.h"
#include "install/projects.h"
#include "install_site.h"
#include "platform/preferences.h"
#include "read_all.h"
#include "zip_writer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTest>
#include <cstdio>

using Scheme = HttpFixture::Scheme;

// The whole installation: three downloads, the unpacking chain, the panel left at the very end
// and the dependency-set version recorded after that.
class TestInstallSequence : public QObject {
    Q_OBJECT

    static std::optional<QString> recordedVersion() {
        return testing::awaitTask(PreferenceStore::getInstance())->getString(QStringLiteral("depsVersion"));
    }

    static void checkInstalled(const InstallSite& site) {
        for (const char* name : {"appengine", "build", "buildserver"}) {
            const QString dir = site.appPath(QLatin1String(name));
            QCOMPARE(readOrAbsent(dir + QStringLiteral("/%1/readme.txt").arg(QLatin1String(name))),
                     "the " + QByteArray(name) + " files\n");
            QVERIFY(!QFile::exists(dir + QStringLiteral(".zip")));
        }
        QVERIFY(QFileInfo(site.home.path() + QStringLiteral("/.tinkora/bin")).isDir());
    }

private slots:
    // Qt Test writes log messages to standard output, where they would mix with ours.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("tinkora.*.debug=false")); }

    void goodSet_data() {
        QTest::addColumn<Scheme>("scheme");
        QTest::newRow("http") << Scheme::http;
        QTest::newRow("https") << Scheme::https;
    }
    void goodSet() {
        QFETCH(Scheme, scheme);
        InstallSite site(scheme);
        site.serveGoodSet();
        // The last archive comes slowly, so the version asked for at the beginning has its answer.
        FixtureResponse slowly;
        slowly.body = InstallSite::goodArchive(QStringLiteral("buildserver"));
        slowly.pieceSize = 64;
        slowly.pauseMs = 60;
        site.serve(QStringLiteral("buildserver"), slowly, slowly.body);
        bool recordedBeforeLeaving = false;
        QObject::connect(&site.state, &MyHomePageState::redraw, [&] {
            if (!site.state.downloadingState())
                recordedBeforeLeaving = readOrAbsent(PreferenceStore::filePath()).contains("depsVersion");
        });

        ConsoleCapture output(stdout);
        testing::awaitTask(downloader::startDownloader(&site.state));
        QCOMPARE(output.finish(), site.home.appDir().toUtf8());

        QCOMPARE(site.snackBars, QStringList());
        checkInstalled(site);
        QCOMPARE(site.shown.first(),
                 (InstallSite::Shown{true, QStringLiteral("Downloading Appengine java SDK..(0%)"), std::nullopt}));
        QTRY_COMPARE(site.shown.last(), (InstallSite::Shown{false, QStringLiteral("Unpacking Files.."), std::nullopt}));
        QCOMPARE(site.shown.at(site.shown.size() - 2),
                 (InstallSite::Shown{true, QStringLiteral("Unpacking Files.."), std::nullopt}));
        // Recorded before the panel is left: "Update Tinkora" pressed at once finds the set installed.
        QVERIFY(recordedBeforeLeaving);
        QTRY_COMPARE(recordedVersion(), std::optional<QString>(QStringLiteral("2")));
        // Asked for once: nothing is left running after the installation.
        QTest::qWait(300);
        QCOMPARE(site.versions.requests(), QStringList{QStringLiteral("/depsVersion.json")});
    }

    // The version is asked for as the installation begins, and again at its end only when that
    // first request had no answer by then; only a value that reads as a number is recorded.
    void whichVersionIsRecorded_data() {
        QTest::addColumn<QByteArray>("atBeginning"); // "down": the version service refuses
        QTest::addColumn<QByteArray>("atEnd");
        QTest::addColumn<QString>("recorded"); // empty: nothing recorded
        QTest::newRow("down at the end") << QByteArray("3") << QByteArray("down") << "3";
        QTest::newRow("down at both ends") << QByteArray("down") << QByteArray("down") << "";
        QTest::newRow("down at the beginning") << QByteArray("down") << QByteArray("4") << "4";
        QTest::newRow("null") << QByteArray("null") << QByteArray("null") << "";
        QTest::newRow("a quoted value") << QByteArray("\"2\"") << QByteArray("\"2\"") << "";
        QTest::newRow("a 404 page") << QByteArray("404") << QByteArray("404") << "";
        QTest::newRow("null at the end only") << QByteArray("5") << QByteArray("null") << "5";
        // The archives are those of the set the installation began with.
        QTest::newRow("newer at the end") << QByteArray("3") << QByteArray("4") << "3";
    }
    void whichVersionIsRecorded() {
        QFETCH(QByteArray, atBeginning);
        QFETCH(QByteArray, atEnd);
        QFETCH(QString, recorded);
        InstallSite site;
        site.serveGoodSet();
        QString closedOrigin;
        {
            HttpFixture closed;
            QVERIFY(closed.listen());
            closedOrigin = closed.origin();
        }
        const QString liveOrigin = site.versions.origin();
        const auto answer = [&](const QByteArray& body) {
            site.setSetting(QStringLiteral("versionBaseAddress"), body == "down" ? closedOrigin : liveOrigin);
            site.versions.route(QStringLiteral("/depsVersion.json"),
                                body == "404" ? FixtureResponse::text("<html>Not Found</html>", 404)
                                              : FixtureResponse::text(body));
        };
        answer(atBeginning);
        // The first call has read its address and been sent once the first archive is asked for.
        QObject::connect(&site.downloads, &HttpFixture::requestReceived, [&](const QString& target) {
            if (target.startsWith(InstallSite::filePath(QStringLiteral("buildserver"))))
                answer(atEnd);
        });
        testing::awaitTask(downloader::startDownloader(&site.state));
        QVERIFY(!site.state.downloadingState());
        checkInstalled(site);
        if (recorded.isEmpty()) {
            QTest::qWait(500);
            QCOMPARE(recordedVersion(), std::nullopt);
        } else {
            QTRY_COMPARE(recordedVersion(), std::optional<QString>(recorded));
        }
    }

    // The record names the archives installed beside the version, which stays the text member
    // that the stores of earlier launchers hold.
    void recordNamesTheArchives() {
        InstallSite site;
        site.serveGoodSet();
        testing::awaitTask(downloader::startDownloader(&site.state));
        checkInstalled(site);
        QStringList digests;
        for (const char* name : {"appengine", "build", "buildserver"})
            digests << QString::fromLatin1(
                QCryptographicHash::hash(InstallSite::goodArchive(QLatin1String(name)), QCryptographicHash::Sha256)
                    .toHex());
        const auto member = [](const char* name) {
            return QJsonDocument::fromJson(readOrAbsent(PreferenceStore::filePath()))
                .object()
                .value(QLatin1String(name));
        };
        QTRY_COMPARE(member("tinkora.depsVersion"), QJsonValue(QStringLiteral("2")));
        QCOMPARE(member("tinkora.depsArchives"), QJsonValue(digests.join(u' ')));
    }

    // The unpacking, already started, is still awaited; then the user learns why nothing was recorded.
    void unavailableStoreIsReportedAfterUnpacking() {
        InstallSite site;
        site.serveGoodSet();
        QVERIFY(QDir().mkpath(QFileInfo(PreferenceStore::filePath()).absolutePath()));
        QFile corrupt(PreferenceStore::filePath());
        QVERIFY(corrupt.open(QIODevice::WriteOnly) && corrupt.write("{ not json") > 0);
        corrupt.close();

        testing::awaitTask(downloader::startDownloader(&site.state));
        checkInstalled(site);
        QCOMPARE(site.snackBars.size(), 1);
        QVERIFY2(site.snackBars.first().contains(QStringLiteral("preference store")),
                 qPrintable(site.snackBars.first()));
        QVERIFY(!site.state.downloadingState());
        QCOMPARE(readOrAbsent(PreferenceStore::filePath()), QByteArray("{ not json"));
    }

    void failureInTheSecondUnpackingStep() {
        InstallSite site;
        site.serveGoodSet();
        QByteArray damaged = InstallSite::goodArchive(QStringLiteral("build"));
        QVERIFY(zip_writer::damage(damaged, "the build files"));
        site.serve(QStringLiteral("build"), damaged);

        testing::awaitTask(downloader::startDownloader(&site.state));
        QCOMPARE(site.snackBars.size(), 1);
        QVERIFY2(site.snackBars.first().contains(QStringLiteral("build.zip")), qPrintable(site.snackBars.first()));
        QVERIFY(!site.state.downloadingState());
        QCOMPARE(readOrAbsent(site.appPath(QStringLiteral("appengine/appengine/readme.txt"))),
                 QByteArray("the appengine files\n"));
        QVERIFY(!QFile::exists(site.appPath(QStringLiteral("appengine.zip"))));
        QCOMPARE(readOrAbsent(site.appPath(QStringLiteral("build.zip"))), damaged);
        QVERIFY(!QFile::exists(site.appPath(QStringLiteral("buildserver"))));
        QTest::qWait(300);
        QCOMPARE(recordedVersion(), std::nullopt);
    }

    void overAnExistingInstallation() {
        InstallSite site;
        site.serveGoodSet();
        for (const char* name : {"appengine", "build", "buildserver"}) {
            const QString dir = site.appPath(QLatin1String(name)) + QLatin1Char('/') + QLatin1String(name);
            QVERIFY(QDir().mkpath(dir));
            for (const char* file : {"readme.txt", "kept.txt"}) {
                QFile old(dir + QLatin1Char('/') + QLatin1String(file));
                QVERIFY(old.open(QIODevice::WriteOnly) && old.write("from before") > 0);
            }
        }
        QVERIFY(QDir().mkpath(projects::liveFolder()));
        QFile datastore(projects::liveFolder() + QStringLiteral("/local_db.bin"));
        QVERIFY(datastore.open(QIODevice::WriteOnly) && datastore.write("the students' work") > 0);
        datastore.close();
        QVERIFY(testing::awaitTask(testing::awaitTask(PreferenceStore::getInstance())
                                       ->setString(QStringLiteral("depsVersion"), QStringLiteral("1"))));

        testing::awaitTask(downloader::startDownloader(&site.state));
        QCOMPARE(site.snackBars, QStringList());
        checkInstalled(site);
        // Each directory is replaced whole: nothing of the old set stays beside the new files.
        QVERIFY(!QFile::exists(site.appPath(QStringLiteral("build/build/kept.txt"))));
        QCOMPARE(readOrAbsent(datastore.fileName()), QByteArray("the students' work"));
        QVERIFY(!QFile::exists(projects::keptFolder()));
        QTRY_COMPARE(recordedVersion(), std::optional<QString>(QStringLiteral("2")));
    }
};

QTEST_GUILESS_MAIN(TestInstallSequence)
#include "test_install_sequence.moc"
