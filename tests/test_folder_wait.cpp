#include "async_wait.h"
#include "util.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The wait for a directory: it tests on a timer and never holds up the event loop.
class TestFolderWait : public QObject {
    Q_OBJECT

private slots:
    void existingDirectoryEndsAtOnce() {
        QTemporaryDir dir;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(testing::awaitTask(util::waitUntilFolderIsavailable(dir.path())));
        QVERIFY(clock.elapsed() < 100);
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
        QTimer::singleShot(400, [&] {
            QFile::remove(path);
            QVERIFY(QDir().mkdir(path));
        });
        QElapsedTimer clock;
        clock.start();
        QVERIFY(testing::awaitTask(util::waitUntilFolderIsavailable(path)));
        QVERIFY(clock.elapsed() >= 400);
        QVERIFY2(clock.elapsed() < 400 + 300, "the directory was noticed late");
        QVERIFY2(ticks >= 10, "the event loop was held up while waiting");
    }

    void unanswerableTestIsAnError() {
        QTemporaryDir dir;
        const QString loop = dir.filePath(QStringLiteral("loop"));
        QVERIFY(QFile::link(loop, loop));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 testing::awaitTask(util::waitUntilFolderIsavailable(loop + QStringLiteral("/inner"))));
    }
};

QTEST_GUILESS_MAIN(TestFolderWait)
#include "test_folder_wait.moc"
