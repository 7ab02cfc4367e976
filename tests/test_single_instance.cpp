#include "temp_home.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>

// One launcher per user: the real program started twice with the same HOME.
class TestSingleInstance : public QObject {
    Q_OBJECT

    static QString launcher() {
        return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../tinkora-offline"));
    }

    // A launcher of the temporary home, with no settings of its own and no display; with
    // `quitAfterFirstFrame`, it ends once its first window (the main one or a message) is drawn.
    static void start(QProcess& process, bool quitAfterFirstFrame = false) {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (quitAfterFirstFrame)
            environment.insert(QStringLiteral("TINKORA_QUIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
        environment.insert(QStringLiteral("TINKORA_OFFLINE_SETTINGS"),
                           QDir::home().filePath(QStringLiteral("none.json")));
        process.setProcessEnvironment(environment);
        process.start(launcher(), {});
        QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
    }

    // Up once its lock and its window's server are in place.
    static void waitUntilUp(const TempHome& home) {
        QTRY_VERIFY_WITH_TIMEOUT(
            QFile::exists(home.path() + QStringLiteral("/.local/share/tinkora-offline/launcher.lock")), 10000);
        QTest::qWait(500);
    }

    static void stop(QProcess& process) {
        process.kill();
        process.waitForFinished();
    }

private slots:
    void secondLauncherEndsAndTheFirstGoesOn() {
        TempHome home;
        QProcess first;
        start(first);
        waitUntilUp(home);

        QProcess second;
        start(second);
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(second.readAllStandardError().contains("Tinkora Offline is already running."));
        QCOMPARE(first.state(), QProcess::Running);
        stop(first);
    }

    // A launcher killed outright leaves its lock behind; the next one takes it over.
    void lockOfAKilledLauncherIsTakenOver() {
        TempHome home;
        QProcess killed;
        start(killed);
        waitUntilUp(home);
        stop(killed);

        QProcess next;
        start(next);
        QVERIFY(!next.waitForFinished(3000));
        QCOMPARE(next.state(), QProcess::Running);
        QProcess third;
        start(third);
        QVERIFY(third.waitForFinished(10000));
        QVERIFY(third.readAllStandardError().contains("Tinkora Offline is already running."));
        stop(next);
    }

    // A lock that cannot be made (a file stands where its folder belongs, which stops root too)
    // lets no launcher run: each says why, in a message and on standard error, and fails.
    void lockThatCannotBeMadeLetsNoLauncherRun() {
        TempHome home;
        const QString folder = home.path() + QStringLiteral("/.local/share/tinkora-offline");
        QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        for (int run = 1; run <= 2; ++run) {
            QProcess launcher;
            start(launcher, true);
            QVERIFY(launcher.waitForFinished(20000));
            QCOMPARE(launcher.exitStatus(), QProcess::NormalExit);
            QCOMPARE(launcher.exitCode(), 1);
            const QByteArray told = launcher.readAllStandardError();
            QVERIFY2(told.contains("Tinkora Offline cannot start: its lock file " + QFile::encodeName(folder) +
                                   "/launcher.lock, which keeps a second launcher out of the same application "
                                   "directory, cannot be made (its folder cannot be created)."),
                     told.constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
