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

    // A launcher of the temporary home, with no settings of its own and no display.
    static void start(QProcess& process) {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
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
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
