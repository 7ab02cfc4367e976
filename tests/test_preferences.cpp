#include "platform/preferences.h"
#include "async_wait.h"
#include "temp_home.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {
template <typename T> T wait(QCoro::Task<T> task) { return testing::awaitTask(std::move(task)); }

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestPreferences : public QObject {
    Q_OBJECT
private slots:
    void storeLivesInXdgDataHome();
    void recordRoundTripsThroughTheFile();
    void absentRecordReadsAsNothing();
    void corruptFileFailsAndIsLeftIntact();
    void unwritableFileKeepsValueInMemory();
    void failedRegistrationSaysSoOnStandardOutput();
};

void TestPreferences::storeLivesInXdgDataHome() {
    TempHome home;
    QCOMPARE(PreferenceStore::filePath(), home.path() + "/.local/share/tinkora-offline/preferences.json");
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    preferences::registerPlatformServices();
    QCOMPARE(PreferenceStore::filePath(), home.path() + "/data/tinkora-offline/preferences.json");
}

void TestPreferences::recordRoundTripsThroughTheFile() {
    TempHome home;
    PreferenceStore* store = wait(PreferenceStore::getInstance());
    QVERIFY(wait(store->setString("depsVersion", "2.5")));
    const auto document = QJsonDocument::fromJson(readAll(PreferenceStore::filePath())).object();
    QCOMPARE(document.value("tinkora.depsVersion").toString(), QStringLiteral("2.5"));

    PreferenceStore::resetForTesting(); // a new run loads from the file
    QCOMPARE(wait(PreferenceStore::getInstance())->getString("depsVersion"), std::optional<QString>("2.5"));
}

void TestPreferences::absentRecordReadsAsNothing() {
    TempHome home;
    QVERIFY(!wait(PreferenceStore::getInstance())->getString("depsVersion"));
}

void TestPreferences::corruptFileFailsAndIsLeftIntact() {
    TempHome home;
    const QString path = PreferenceStore::filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray corrupt = "{\"tinkora.depsVersion\": \"2\"";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(corrupt);
    file.close();

    QVERIFY_THROWS_EXCEPTION(std::exception, wait(PreferenceStore::getInstance()));
    QCOMPARE(readAll(path), corrupt);

    // The next request tries again and succeeds once the file is mended.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"tinkora.depsVersion\": \"3\"}");
    file.close();
    QCOMPARE(wait(PreferenceStore::getInstance())->getString("depsVersion"), std::optional<QString>("3"));
}

void TestPreferences::unwritableFileKeepsValueInMemory() {
    TempHome home;
    // A plain file where the store's folder should be makes every write fail.
    QDir().mkpath(home.path() + "/.local/share");
    QFile blocker(home.path() + "/.local/share/tinkora-offline");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PreferenceStore* store = wait(PreferenceStore::getInstance());
    QVERIFY(!wait(store->setString("depsVersion", "4")));
    QCOMPARE(store->getString("depsVersion"), std::optional<QString>("4"));
}

void TestPreferences::failedRegistrationSaysSoOnStandardOutput() {
    if (qEnvironmentVariableIsSet("TINKORA_REGISTRATION_CHILD")) {
        // Child: no HOME and no XDG_DATA_HOME, so the directory locator cannot name its folder.
        try {
            preferences::registerPlatformServices(HostSystem::linux);
        } catch (...) {
        }
        try {
            wait(PreferenceStore::getInstance());
        } catch (const std::exception& error) {
            std::printf("store: %s\n", error.what());
        }
        return;
    }
    QProcess child;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.remove("HOME");
    environment.remove("XDG_DATA_HOME");
    environment.insert("TINKORA_REGISTRATION_CHILD", "1");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"failedRegistrationSaysSoOnStandardOutput"});
    QVERIFY(child.waitForFinished(30000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    QVERIFY2(output.contains("Failed to register the directory locator: the environment variable HOME is not set. "
                             "The application may not work as expected.\n"),
             qPrintable(output));
    QVERIFY2(output.contains("store: The preference store is not available"), qPrintable(output));
}

QTEST_GUILESS_MAIN(TestPreferences)
#include "test_preferences.moc"
