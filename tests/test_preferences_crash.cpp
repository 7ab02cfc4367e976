#include "async_wait.h"
#include "platform/preferences.h"
#include "temp_home.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <csignal>
#include <cstdio>

// The preference store's file survives its writer being killed at any moment: a child process
// records values in a loop and is killed with SIGKILL; each time the file is whole JSON holding
// the value before or after the write that was under way, and the other entries are intact.
namespace {

// Two values of very different lengths, so that a torn or mixed write could not pass for either.
const QString shortValue = QStringLiteral("1.5");
const QString longValue = QStringLiteral("2.") + QString(20000, u'7');
const char* childVariable = "TINKORA_PREFERENCES_WRITER";

template <typename T> T wait(QCoro::Task<T> task) {
    return testing::awaitTask(std::move(task));
}

// The child's whole life: record the two values in turn until it is killed.
[[noreturn]] void writeForever() {
    preferences::registerPlatformServices();
    PreferenceStore* store = wait(PreferenceStore::getInstance());
    for (bool ready = false;; ready = true) {
        if (!wait(store->setString(QStringLiteral("depsVersion"), shortValue)) ||
            !wait(store->setString(QStringLiteral("depsVersion"), longValue)))
            std::_Exit(2);
        if (!ready) {
            std::printf("writing\n");
            std::fflush(stdout);
        }
    }
}

} // namespace

class TestPreferencesCrash : public QObject {
    Q_OBJECT
private slots:
    void killedWriterLeavesOldOrNewValue();
};

void TestPreferencesCrash::killedWriterLeavesOldOrNewValue() {
    if (qEnvironmentVariableIsSet(childVariable))
        writeForever();

    TempHome home; // the children inherit its HOME
    PreferenceStore* store = wait(PreferenceStore::getInstance());
    QVERIFY(wait(store->setString(QStringLiteral("other"), QStringLiteral("kept"))));
    const QString path = PreferenceStore::filePath();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(childVariable, QStringLiteral("1"));

    for (int round = 0; round < 50; ++round) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("killedWriterLeavesOldOrNewValue")});
        QVERIFY(child.waitForStarted());
        // "writing" comes once both values have been written once (after Qt Test's own header):
        // from then on every moment is in the middle of some write or between two.
        QByteArray output;
        while (!output.contains("writing\n") && child.waitForReadyRead(30000))
            output += child.readAllStandardOutput();
        QVERIFY2(output.contains("writing\n"),
                 qPrintable(QStringLiteral("round %1: the writer did not start").arg(round)));
        QTest::qWait(QRandomGenerator::global()->bounded(25));
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError && document.isObject(),
                 qPrintable(QStringLiteral("round %1: %2").arg(round).arg(error.errorString())));
        const QString value = document.object().value(QStringLiteral("tinkora.depsVersion")).toString();
        QVERIFY2(value == shortValue || value == longValue,
                 qPrintable(QStringLiteral("round %1: %2 characters").arg(round).arg(value.size())));
        QCOMPARE(document.object().value(QStringLiteral("tinkora.other")).toString(), QStringLiteral("kept"));

        // And the store itself, in a new run, reads what the file holds.
        PreferenceStore::resetForTesting();
        QCOMPARE(wait(PreferenceStore::getInstance())->getString(QStringLiteral("depsVersion")), std::optional(value));
    }
}

QTEST_GUILESS_MAIN(TestPreferencesCrash)
#include "test_preferences_crash.moc"
