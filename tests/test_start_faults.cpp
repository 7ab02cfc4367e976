#include "helper_programs.h"
#include "launcher_child.h"
#include "private_network.h"
#include "temp_home.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Whole starts of the launcher, run as a child in a mount namespace of its own, against faults
// of the machine it runs on: "localhost" that does not resolve, no browser opener. Whatever
// happens, the panel says so and offers a way on.
class TestStartFaults : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TempHome> home_;
    QTemporaryDir work_;
    QByteArray oldPath_;

    QString settingsFile() const { return work_.filePath("settings.json"); }
    QString report() const { return work_.filePath("report.json"); }

    // PATH with the fake java first and without any browser opener of the machine.
    QByteArray pathWithoutOpener() const {
        QStringList entries{work_.filePath("bin")};
        for (const QString& entry : QString::fromLocal8Bit(oldPath_).split(u':', Qt::SkipEmptyParts))
            if (QStandardPaths::findExecutable("x-www-browser", {entry}).isEmpty())
                entries.append(entry);
        return entries.join(u':').toLocal8Bit();
    }

private slots:
    void initTestCase() {
        if (!privateNetwork::inside())
            QSKIP(qPrintable(privateNetwork::unavailableReason()));
        home_ = std::make_unique<TempHome>();
        const QString app = home_->appDir();
        for (const char* dir : {"appengine/bin", "build/build/war", "buildserver"})
            QVERIFY(QDir().mkpath(app + "/" + dir));
        helpers::writeScript(app + "/appengine/bin/dev_appserver.sh",
                             "exec " + helpers::selfCommand({"--serve", "8888", "dev server"}));
        QVERIFY(QDir().mkpath(work_.filePath("bin")));
        helpers::writeScript(work_.filePath("bin/java"),
                             "exec " + helpers::selfCommand({"--serve", "9990", "build server"}));
        QFile settings(settingsFile());
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(QJsonDocument(QJsonObject{{"shutdownToken", "abcde"}}).toJson());
        settings.close();
        QFile hosts(work_.filePath("hosts"));
        QVERIFY(hosts.open(QIODevice::WriteOnly));
        hosts.write("127.0.0.1 elsewhere\n");
        oldPath_ = qgetenv("PATH");
        qputenv("PATH", pathWithoutOpener());
    }
    void cleanupTestCase() {
        if (!oldPath_.isEmpty())
            qputenv("PATH", oldPath_);
        home_.reset();
    }

    // An error nothing in the start foresaw (the port probe cannot resolve "localhost") halts
    // the start with the reason, and "Close Instance" is offered.
    void escapeHaltsWithAWayBack() {
        const launcherChild::MountedRun run = launcherChild::runWithOwnMounts(
            settingsFile(), report(), {"sh:mount --bind '" + work_.filePath("hosts") + "' /etc/hosts", "start"}, 30000);
        if (run.mountRefused())
            QSKIP(qPrintable("no private mount namespace is permitted here: " + run.output));
        QVERIFY2(run.exitCode == 0, qPrintable(run.report.value("failed").toString() + run.output));
        const QJsonArray stages = run.report.value("startingStages").toArray();
        const QString halted = stages.last().toString();
        QVERIFY2(halted.startsWith("Tinkora could not be started: Cannot resolve localhost"), qPrintable(halted));
        // The step ends only once "Close Instance" shows.
        QCOMPARE(run.report.value("done").toArray().last().toString(), "start");
        QCOMPARE(run.report.value("after").toArray().at(1).toObject().value("panels").toString(), "starting");
    }

    // No browser opener: the instance runs, and a snack bar names the address to open.
    void noBrowserIsTold() {
        const launcherChild::MountedRun run =
            launcherChild::runWithOwnMounts(settingsFile(), report(), {"start", "close"}, 60000);
        QVERIFY2(run.exitCode == 0, qPrintable(run.report.value("failed").toString() + run.output));
        QCOMPARE(run.report.value("startingStages").toArray().last().toString(), "Tinkora Local Instance is running!");
        QCOMPARE(run.report.value("snackBars").toArray(),
                 QJsonArray{"No web browser could be opened. Open http://localhost:8888 in your browser."});
        QCOMPARE(run.report.value("after").toArray().at(0).toObject().value("panels").toString(), "starting");
    }
};

TINKORA_TEST_MAIN_WITH_LAUNCHER_CHILD(TestStartFaults)

#include "test_start_faults.moc"
