#include "async_wait.h"
#include "base/folder_wait.h"
#include "symbolic_link.h"
#include "wine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtConcurrent>
#include <memory>

// The wait for a directory, which tests on a timer and never holds up the event loop, and the
// patient rename of a folder.
class TestFolderWait : public QObject {
    Q_OBJECT

    static void writeFile(const QString& path) {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    // The patient rename's error, or nothing when it succeeded.
    static QString renamed(const QString& from, const QString& to, std::chrono::milliseconds timeLimit) {
        try {
            util::renameFolderPatiently(from, to, timeLimit);
        } catch (const std::exception& error) {
            return QString::fromUtf8(error.what());
        }
        return {};
    }

private slots:
    void existingDirectoryEndsAtOnce() {
        QTemporaryDir dir;
        // Ready as it is made: the first test comes before any pause.
        auto wait = util::waitUntilFolderIsavailable(dir.path());
        QVERIFY(wait.isReady());
        QVERIFY(testing::awaitTask(std::move(wait)));
    }

    void endsWhenTheDirectoryAppears_data() {
        QTest::addColumn<bool>("plainFileFirst");
        QTest::newRow("nothing there at first") << false;
        QTest::newRow("a plain file there at first") << true;
    }
    void endsWhenTheDirectoryAppears() {
        QFETCH(bool, plainFileFirst);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("buildserver"));
        if (plainFileFirst) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(20);
        QElapsedTimer sinceMade;
        QTimer::singleShot(400, [&] {
            QFile::remove(path);
            QVERIFY(QDir().mkdir(path));
            sinceMade.start();
        });
        QVERIFY(testing::awaitTask(util::waitUntilFolderIsavailable(path)));
        QVERIFY(sinceMade.isValid());
        // Ten test intervals: room for a loaded machine, far less than a wait that polls seldom.
        QVERIFY2(sinceMade.elapsed() < 1000, "the directory was noticed late");
        QVERIFY2(ticks >= 10, "the event loop was held up while waiting");
    }

    void unanswerableTestIsAnError() {
        QTemporaryDir dir;
        const QString loop = dir.filePath(QStringLiteral("loop"));
        if (const QString whyNot = testing::makeSymbolicLink(loop, loop); !whyNot.isEmpty())
            QSKIP(qPrintable(whyNot));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 testing::awaitTask(util::waitUntilFolderIsavailable(loop + QStringLiteral("/inner"))));
    }

    // A refusal of the system (here a full folder in the way) is waited out, up to the limit.
    void renameWaitsWhileRefused_data() {
        QTest::addColumn<int>("blockedFor"); // ms; -1: for good
        QTest::newRow("nothing in the way") << 0;
        QTest::newRow("in the way for a while") << 400;
        QTest::newRow("in the way for good") << -1;
    }
    void renameWaitsWhileRefused() {
        QFETCH(int, blockedFor);
        QTemporaryDir dir;
        const QString from = dir.filePath(QStringLiteral("build.unpacking"));
        const QString to = dir.filePath(QStringLiteral("build"));
        writeFile(from + QStringLiteral("/war/index.html"));
        if (blockedFor != 0)
            writeFile(to + QStringLiteral("/in-the-way.txt"));
        QElapsedTimer clock;
        clock.start();
        QFuture<QString> rename = QtConcurrent::run([&] { return renamed(from, to, std::chrono::milliseconds(1500)); });
        if (blockedFor > 0) {
            QTest::qWait(blockedFor);
            // Moved out of the way in one step: emptied in place, the folder could take the
            // renamed one between two deletions (a folder may replace an empty one).
            QVERIFY(QDir().rename(to, to + QStringLiteral(".gone")));
        }
        QVERIFY(QTest::qWaitFor([&] { return rename.isFinished(); }, 10000));
        if (blockedFor < 0) {
            const QString error = rename.result();
            QVERIFY2(error.contains(from) && error.contains(to), qPrintable(error));
            QVERIFY(clock.elapsed() >= 1500);
            QVERIFY(QFile::exists(from + QStringLiteral("/war/index.html")));
            return;
        }
        QCOMPARE(rename.result(), QString());
        QVERIFY(clock.elapsed() >= blockedFor);
        QVERIFY(!QFile::exists(from));
        QVERIFY(QFile::exists(to + QStringLiteral("/war/index.html")));
    }

    // What a virus scanner does on Windows: it holds a new file open without share-delete, and
    // the folder cannot be renamed until it lets go.
    void renameWaitsForAHeldFile() {
#ifndef Q_OS_WIN
        QSKIP("Only Windows refuses to rename a folder while a file in it is held open");
#else
        if (testing::underWine())
            QSKIP("Wine renames a folder while a file in it is held open without share-delete, so the refusal cannot "
                  "be shown");
        QTemporaryDir dir;
        const QString from = dir.filePath(QStringLiteral("build.unpacking"));
        const QString to = dir.filePath(QStringLiteral("build"));
        writeFile(from + QStringLiteral("/f.jar"));
        auto held = std::make_unique<QFile>(from + QStringLiteral("/f.jar")); // Qt does not share delete
        QVERIFY(held->open(QIODevice::ReadOnly));
        QVERIFY(!QDir().rename(from, to));
        QFuture<QString> rename = QtConcurrent::run([&] { return renamed(from, to, std::chrono::seconds(5)); });
        QTest::qWait(400);
        held.reset();
        QVERIFY(QTest::qWaitFor([&] { return rename.isFinished(); }, 10000));
        QCOMPARE(rename.result(), QString());
        QVERIFY(QFile::exists(to + QStringLiteral("/f.jar")));
#endif
    }
};

QTEST_GUILESS_MAIN(TestFolderWait)
#include "test_folder_wait.moc"
