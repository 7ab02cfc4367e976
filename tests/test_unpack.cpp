/*
 * Runs the unpacking steps against small archives in a temporary application directory and
 * compares what is left on disk, then checks the worker facility on its own. The unpacking tests
 * set up the disk, run one or more steps through worker::start and outcome, and look at the error
 * text and the files left behind. The full run goes in a fixed order, appengine, build,
 * buildserver, and ends at the first failure. Projects living inside the build folder are moved
 * away by a successful build step and come back through projects::putBack.
 */
#include "base/app_dirs.h"
#include "ground/worker.h"
#include "install/downloader.h"
#include "install/projects.h"
#include "read_all.h"
#include "symbolic_link.h"
#include "temp_home.h"
#include "zip_writer.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <thread>

// The unpacking steps on their workers, and the worker facility under it.
class TestUnpack : public QObject {
    Q_OBJECT

    static void writeFile(const QString& path, const QByteArray& content) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // The third name has a backslash as separator, yet the tests look for the jar inside a lib
    // folder, so a step has to accept both kinds of slash. The name inside the contents shows
    // which archive a file came from.
    static QList<zip_writer::Entry> entriesOf(const QByteArray& name) {
        return {{"bin/", {}}, {"bin/start.sh", "start " + name}, {"lib\\" + name + ".jar", "jar of " + name}};
    }

    static void placeArchives(const TempHome& home) {
        QDir().mkpath(home.appDir());
        for (const char* name : {"appengine", "build", "buildserver"})
            QVERIFY(
                zip_writer::write(home.appDir() + QStringLiteral("/%1.zip").arg(QLatin1String(name)), entriesOf(name)));
    }

    // Waits, with the event loop running, for a worker's result; gives its error or nothing.
    static QString outcome(const worker::Result& result) {
        // Waited for through the result's own lock, which a race detector sees, unlike Qt's: the
        // error the worker made is read here.
        if (!QTest::qWaitFor([&] { return result.isFinished(); }, 30000))
            return QStringLiteral("<still running>");
        QFuture<void> future = result.future();
        try {
            // The result is finished by now, so this does not block; it is called because it
            // rethrows the exception the worker ended with.
            future.waitForFinished();
        } catch (const std::exception& error) {
            return QString::fromUtf8(error.what());
        }
        return {};
    }

    // The three steps one after another, as the installation starts them, up to the first error.
    static QString unpackInOrder() {
        for (const auto step :
             {downloader::unpackAppengineFiles, downloader::unpackBuildFiles, downloader::unpackBuildServerFiles}) {
            // The next step starts only once this one has ended without an error, so after a
            // failure the later archives are still packed. A timeout also counts as an error, as
            // outcome then gives a text.
            if (const QString error = outcome(worker::start(step, 0)); !error.isEmpty())
                return error;
        }
        return {};
    }

private slots:
    void eachStepUnpacksItsOwnArchive() {
        TempHome home;
        placeArchives(home);
        QCOMPARE(outcome(worker::start(downloader::unpackAppengineFiles, 0)), QString());
        // Taken after the first step alone: its own zip has turned into a folder and the other two
        // are untouched.
        QCOMPARE(QDir(home.appDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"appengine", "build.zip", "buildserver.zip"}));
        QCOMPARE(outcome(worker::start(downloader::unpackBuildFiles, 0)), QString());
        QCOMPARE(outcome(worker::start(downloader::unpackBuildServerFiles, 0)), QString());
        for (const char* name : {"appengine", "build", "buildserver"}) {
            const QString dir = home.appDir() + QLatin1Char('/') + QLatin1String(name);
            QCOMPARE(readOrAbsent(dir + QStringLiteral("/bin/start.sh")), "start " + QByteArray(name));
            QCOMPARE(readOrAbsent(dir + QStringLiteral("/lib/%1.jar").arg(QLatin1String(name))),
                     "jar of " + QByteArray(name));
            QVERIFY(!QFile::exists(dir + QStringLiteral(".zip")));
        }
    }

    void failureInTheSecondStep_data() {
        QTest::addColumn<int>("files");
        QTest::newRow("small archive") << 0;
        QTest::newRow("large archive, written by several threads") << 400;
    }
    void failureInTheSecondStep() {
        QFETCH(int, files);
        TempHome home;
        placeArchives(home);
        QList<zip_writer::Entry> entries = entriesOf("build");
        // Even numbers go to the front and odd ones to the end, so 400 files put 200 before and
        // 200 after the three original entries. With 0 the archive keeps just those three.
        for (int i = 0; i < files; ++i) // the damaged entry lands in the middle
            entries.insert(i % 2 ? entries.size() : 0,
                           {"lib/more/file" + QByteArray::number(i), QByteArray(3000, 'm')});
        QByteArray damaged = zip_writer::bytes(entries);
        QVERIFY(zip_writer::damage(damaged, "jar of build"));
        writeFile(home.appDir() + QStringLiteral("/build.zip"), damaged);

        const QString error = unpackInOrder();
        QVERIFY2(error.contains(QStringLiteral("build.zip")) && error.contains(QStringLiteral("build.jar")),
                 qPrintable(error));
        // The first step's work stays, the failed step keeps its archive byte for byte so it can
        // be tried again, and the third step never began.
        QCOMPARE(readOrAbsent(home.appDir() + QStringLiteral("/appengine/lib/appengine.jar")),
                 QByteArray("jar of appengine"));
        QVERIFY(!QFile::exists(home.appDir() + QStringLiteral("/appengine.zip")));
        QCOMPARE(readOrAbsent(home.appDir() + QStringLiteral("/build.zip")), damaged);
        QVERIFY(!QFile::exists(home.appDir() + QStringLiteral("/buildserver")));
        QVERIFY(QFile::exists(home.appDir() + QStringLiteral("/buildserver.zip")));
        // Nothing half filled is left that could count as installed.
        QVERIFY(!QFile::exists(home.appDir() + QStringLiteral("/build")));
        QVERIFY(!QFile::exists(home.appDir() + QStringLiteral("/build.unpacking")));
    }

    void leftoversOfAnEarlierAttemptAreReplaced() {
        TempHome home;
        placeArchives(home);
        // If the step unpacked on top of this folder, stale.txt would end up among the installed
        // files.
        writeFile(home.appDir() + QStringLiteral("/appengine.unpacking/stale.txt"), "cut off half way");
        QCOMPARE(unpackInOrder(), QString());
        QVERIFY(!QFile::exists(home.appDir() + QStringLiteral("/appengine/stale.txt")));
        QVERIFY(!QFile::exists(home.appDir() + QStringLiteral("/appengine.unpacking")));
        QCOMPARE(readOrAbsent(home.appDir() + QStringLiteral("/appengine/bin/start.sh")),
                 QByteArray("start appengine"));
    }

    void missingArchiveStopsTheSteps() {
        TempHome home;
        QDir().mkpath(home.appDir());
        const QString error = unpackInOrder();
        QVERIFY2(error.contains(QStringLiteral("appengine.zip")), qPrintable(error));
        QVERIFY(!QFile::exists(home.appDir() + QStringLiteral("/appengine")));
        QVERIFY(!QFile::exists(home.appDir() + QStringLiteral("/appengine.unpacking")));
        QVERIFY(!QFile::exists(home.appDir() + QStringLiteral("/build")));
    }

    // A directory already installed is replaced whole: nothing of the old one stays beside the
    // new files (a jar the new set dropped would sit on the build server's class path), and the
    // projects in "build" wait in their kept place for the installation to put them back.
    void replacesAnInstalledDirectoryWhole_data() {
        QTest::addColumn<bool>("leftovers");
        QTest::newRow("installed") << false;
        QTest::newRow("beside what a cut-off step left") << true;
    }
    void replacesAnInstalledDirectoryWhole() {
        QFETCH(bool, leftovers);
        TempHome home;
        placeArchives(home);
        const QString build = home.appDir() + QStringLiteral("/build");
        writeFile(build + QStringLiteral("/bin/start.sh"), "an older start");
        writeFile(build + QStringLiteral("/lib/dropped.jar"), "not in the new archive");
        // The projects sit inside the build folder that is about to be replaced, so deleting it
        // with the rest would lose them.
        writeFile(projects::liveFolder() + QStringLiteral("/local_db.bin"), "the students' work");
        if (leftovers) {
            // Both names are taken before the step starts, so it has to clear them before it can
            // use them itself.
            writeFile(build + QStringLiteral(".unpacking/bin/start.sh"), "half written");
            writeFile(build + QStringLiteral(".deleting/lib/old.jar"), "half deleted");
        }
        QCOMPARE(unpackInOrder(), QString());
        QCOMPARE(readOrAbsent(build + QStringLiteral("/bin/start.sh")), QByteArray("start build"));
        QCOMPARE(readOrAbsent(build + QStringLiteral("/lib/build.jar")), QByteArray("jar of build"));
        QVERIFY(!QFile::exists(build + QStringLiteral("/lib/dropped.jar")));
        // The exact listing shows that no zip, .unpacking or .deleting is left. "data" is there
        // only because projects were kept; runs without projects do not list it.
        QCOMPARE(QDir(home.appDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"appengine", "build", "buildserver", "data"}));
        // The step moves the projects out but does not return them: the live folder is missing
        // until putBack is called.
        QVERIFY(!QFile::exists(projects::liveFolder()));
        QCOMPARE(readOrAbsent(projects::keptFolder() + QStringLiteral("/local_db.bin")), "the students' work");
        projects::putBack();
        QCOMPARE(readOrAbsent(projects::liveFolder() + QStringLiteral("/local_db.bin")), "the students' work");
    }

    // A step that fails leaves the installed directory as it was, projects included.
    void failureLeavesTheInstalledDirectory_data() {
        // Each row makes the step fail for a different reason. damage is the content to spoil, or
        // empty for an intact archive, and named is the text the error has to hold besides
        // build.zip.
        QTest::addColumn<QList<zip_writer::Entry>>("entries");
        QTest::addColumn<QByteArray>("damage");
        QTest::addColumn<bool>("inTheWay"); // a file where the old folder would move aside
        QTest::addColumn<QString>("named");
        QTest::newRow("damaged entry") << entriesOf("build") << QByteArray("jar of build") << false << "build.jar";
        QTest::newRow("a name no file system holds")
            << QList<zip_writer::Entry>{{"bin/start.sh", "start build"}, {QByteArray(300, 'n'), "too long a name"}}
            << QByteArray() << false << "nnnn";
        QTest::newRow("the old folder cannot move aside")
            << entriesOf("build") << QByteArray() << true << "build.deleting";
    }
    void failureLeavesTheInstalledDirectory() {
        QFETCH(QList<zip_writer::Entry>, entries);
        QFETCH(QByteArray, damage);
        QFETCH(bool, inTheWay);
        QFETCH(QString, named);
        TempHome home;
        const QString build = home.appDir() + QStringLiteral("/build");
        writeFile(build + QStringLiteral("/bin/start.sh"), "an older start");
        writeFile(build + QStringLiteral("/lib/old.jar"), "not in the new archive");
        writeFile(projects::liveFolder() + QStringLiteral("/local_db.bin"), "the students' work");
        QByteArray archive = zip_writer::bytes(entries);
        if (!damage.isEmpty())
            QVERIFY(zip_writer::damage(archive, damage));
        writeFile(home.appDir() + QStringLiteral("/build.zip"), archive);
        if (inTheWay)
            writeFile(build + QStringLiteral(".deleting"), "a file");

        const QString error = outcome(worker::start(downloader::unpackBuildFiles, 0));
        QVERIFY2(error.contains(QStringLiteral("build.zip")) && error.contains(named), qPrintable(error));
        // The zip is kept, and no .unpacking folder or "data" is left. In the last row the
        // blocking file survives too, so the step does not clear away a plain file it finds there.
        QCOMPARE(QDir(home.appDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (inTheWay ? QStringList{"build", "build.deleting", "build.zip"} : QStringList{"build", "build.zip"}));
        QCOMPARE(readOrAbsent(build + QStringLiteral("/bin/start.sh")), QByteArray("an older start"));
        QCOMPARE(readOrAbsent(build + QStringLiteral("/lib/old.jar")), QByteArray("not in the new archive"));
        QCOMPARE(readOrAbsent(projects::liveFolder() + QStringLiteral("/local_db.bin")), "the students' work");
    }

    // A folder the user moved to another drive and linked back (a symbolic link; on Windows also
    // a junction): the unpacking removes the link, or one inside an installed directory, as a
    // link. The files it points at stay whole.
    void linkedFoldersAreReplacedAsLinks_data() {
        QTest::addColumn<QString>("link");
        QTest::newRow("the installed directory") << "appengine";
        QTest::newRow("one inside the installed directory") << "appengine/lib/moved";
        QTest::newRow("what a cut-short deletion left") << "appengine.deleting";
        QTest::newRow("what a cut-off unpacking left") << "appengine.unpacking";
        QTest::newRow("the web application, holding the projects") << "build";
    }
    void linkedFoldersAreReplacedAsLinks() {
        QFETCH(QString, link);
        TempHome home;
        placeArchives(home);
        QTemporaryDir elsewhere;
        writeFile(elsewhere.filePath(QStringLiteral("bin/start.sh")), "the moved start");
        writeFile(elsewhere.filePath(QStringLiteral("lib/moved.jar")), "the moved jar");
        const QString at = home.appDir() + QLatin1Char('/') + link;
        // The other three rows need a real installed directory around or beside the link. In the
        // first and last row the link itself takes the directory's name, so nothing may be written
        // there before it exists.
        if (link != QStringLiteral("appengine") && link != QStringLiteral("build"))
            writeFile(home.appDir() + QStringLiteral("/appengine/bin/start.sh"), "an older start");
        QDir().mkpath(QFileInfo(at).absolutePath());
        // Making links can be refused by the system, on Windows for instance without the needed
        // right; the reason is then reported and the row skipped.
        if (const QString whyNot = testing::makeSymbolicLink(elsewhere.path(), at); !whyNot.isEmpty())
            QSKIP(qPrintable(whyNot));
        // Written after the link is made, so the projects really lie in the linked folder
        // elsewhere and have to be brought out through the link.
        if (link == QStringLiteral("build"))
            writeFile(projects::liveFolder() + QStringLiteral("/local_db.bin"), "the students' work");

        QCOMPARE(unpackInOrder(), QString());
        QCOMPARE(readOrAbsent(elsewhere.filePath(QStringLiteral("bin/start.sh"))), QByteArray("the moved start"));
        QCOMPARE(readOrAbsent(elsewhere.filePath(QStringLiteral("lib/moved.jar"))), QByteArray("the moved jar"));
        // QDir::System is added so that a link whose target is gone would be listed as well.
        QCOMPARE(QDir(home.appDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 link == QStringLiteral("build") ? (QStringList{"appengine", "build", "buildserver", "data"})
                                                 : (QStringList{"appengine", "build", "buildserver"}));
        for (const char* name : {"appengine", "build"}) {
            const QString dir = home.appDir() + QLatin1Char('/') + QLatin1String(name);
            QVERIFY(!QFileInfo(dir).isSymLink());
            QCOMPARE(readOrAbsent(dir + QStringLiteral("/bin/start.sh")), "start " + QByteArray(name));
            // The old contents must not be carried into the new folder: had the step written
            // through the link, moved.jar would be found here.
            QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/lib/moved.jar")));
        }
        if (link == QStringLiteral("build")) {
            projects::putBack();
            QCOMPARE(readOrAbsent(projects::liveFolder() + QStringLiteral("/local_db.bin")), "the students' work");
        }
    }

    // A long user name puts the application directory deep down; deep entries below it then pass
    // Windows' old path limit of 260 characters. They are written whole, and a name no file
    // system holds fails the step without leaving a directory that counts as installed.
    void longPathsBelowALongUserName() {
        TempHome home;
        const QString user = home.path() + QLatin1Char('/') + QString(120, QLatin1Char('u'));
#ifdef Q_OS_WIN
        qputenv("APPDATA", QDir::toNativeSeparators(user + QStringLiteral("/AppData/Roaming")).toUtf8());
#else
        qputenv("HOME", user.toUtf8());
#endif
        // Resolved after the variable is changed, so the directory lies under the 120-letter user
        // name rather than directly under the temporary home.
        const QString appDir = util::resolveAppDir().value();
        QVERIFY(QDir().mkpath(appDir));
        QByteArray deep;
        // Five folders, a to e, of 40 letters and a slash each make 205 characters; with the user
        // name's 120 the path is past 260, while no single name is too long.
        for (char letter = 'a'; letter < 'f'; ++letter)
            deep += QByteArray(40, letter) + '/';
        QVERIFY(zip_writer::write(appDir + QStringLiteral("/appengine.zip"), {{deep + "deep.txt", "deep"}}));
        // fine.txt is valid, so this also shows that a partly good archive leaves nothing in
        // build.
        QVERIFY(zip_writer::write(appDir + QStringLiteral("/build.zip"),
                                  {{deep + "fine.txt", "fine"}, {deep + QByteArray(300, 'n'), "too long a name"}}));

        const QString error = unpackInOrder();
        const QString deepFile =
            appDir + QStringLiteral("/appengine/") + QString::fromLatin1(deep) + QStringLiteral("deep.txt");
        QVERIFY2(deepFile.size() > 260, qPrintable(deepFile));
        QCOMPARE(readOrAbsent(deepFile), QByteArray("deep"));
        QVERIFY2(error.contains(QStringLiteral("build.zip")) && error.contains(QStringLiteral("nnnn")),
                 qPrintable(error));
        QVERIFY(!QFile::exists(appDir + QStringLiteral("/build")));
        QVERIFY(!QFile::exists(appDir + QStringLiteral("/build.unpacking")));
        QVERIFY(QFile::exists(appDir + QStringLiteral("/build.zip")));
    }

    void workerOutlivesItsStarter() {
        const auto uiThread = std::this_thread::get_id();
        std::thread::id firstThread, secondThread;
        std::atomic<bool> firstReturned{false};
        std::atomic<int> secondArgument{-1};
        // Starts with no permits, so the second worker blocks in acquire until the test releases
        // it; this keeps it running while its starter returns.
        QSemaphore release;
        const worker::Result result = worker::start(
            [&](int) {
                firstThread = std::this_thread::get_id();
                // This inner result is returned from the first worker, and the outer result must
                // not finish before it does.
                worker::Result handedOn = worker::start(
                    [&](int argument) {
                        secondThread = std::this_thread::get_id();
                        release.acquire();
                        secondArgument = argument;
                        return worker::Result::ready();
                    },
                    7);
                firstReturned = true;
                return handedOn;
            },
            0);
        QTRY_VERIFY(firstReturned);
        // Gives the first worker time to return after setting the flag, so that a result finished
        // too early would be noticed.
        QTest::qWait(50);
        QVERIFY(!result.isFinished()); // the second worker still runs, its starter is done
        // Has to come before outcome, which would otherwise wait its 30 seconds and give "<still
        // running>".
        release.release();
        QCOMPARE(outcome(result), QString());
        QCOMPARE(secondArgument.load(), 7);
        // The ids are read only after the result is finished, so both workers have written them.
        // Neither worker may run on the test's thread, and the second must not share the first
        // one's.
        QVERIFY(firstThread != uiThread && secondThread != uiThread && secondThread != firstThread);
    }

    void errorsReachTheResult_data() {
        QTest::addColumn<bool>("inSecond");
        QTest::newRow("in the first worker") << false;
        QTest::newRow("in the worker it started") << true;
    }
    void errorsReachTheResult() {
        QFETCH(bool, inSecond);
        const worker::Result result = worker::start(
            [inSecond](int) -> worker::Result {
                // Thrown on the worker's thread, where outcome cannot catch it directly: it has to
                // travel in the result.
                if (!inSecond)
                    throw std::runtime_error("first failed");
                // The return type is written out because a body that only throws would be deduced
                // as void. This error passes through two results, the inner one and the one the
                // test holds.
                return worker::start([](int) -> worker::Result { throw std::runtime_error("second failed"); }, 0);
            },
            0);
        QCOMPARE(outcome(result), inSecond ? QStringLiteral("second failed") : QStringLiteral("first failed"));
    }
};

QTEST_GUILESS_MAIN(TestUnpack)
#include "test_unpack.moc"
