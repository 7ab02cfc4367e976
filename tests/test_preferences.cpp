/*
 * Checks where the preference store keeps its file on each system, what it writes there, and how
 * it behaves when the file is absent, corrupt or impossible to write. Apart from the last test,
 * each one first makes a TempHome, so that the store's path leads into a temporary folder, and
 * then awaits the store and uses it. The loaded store outlives a single request, so a test that
 * wants the file read again has to reset it. The last test runs this program a second time, as a
 * child without the variable that names the folder.
 */
#include "async_wait.h"
#include "platform/preferences.h"
#include "read_all.h"
#include "temp_home.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {
// Runs the task to its end and hands back its result; an exception thrown in the task comes out
// here, which corruptFileFailsAndIsLeftIntact relies on.
template <typename T> T wait(QCoro::Task<T> task) {
    return testing::awaitTask(std::move(task));
}

} // namespace

class TestPreferences : public QObject {
    Q_OBJECT
private slots:
    void storeLivesInTheUsersDataFolder_data();
    void storeLivesInTheUsersDataFolder();
    void storeOfTheRunningSystem();
    void recordRoundTripsThroughTheFile();
    void absentRecordReadsAsNothing();
    void corruptFileFailsAndIsLeftIntact();
    void unwritableFileKeepsValueInMemory();
    void failedRegistrationSaysSoOnStandardOutput();
};

void TestPreferences::storeLivesInTheUsersDataFolder_data() {
    QTest::addColumn<HostSystem>("system");
    QTest::addColumn<QByteArray>("xdgDataHome");
    QTest::addColumn<QString>("path"); // {home}: the temporary home
    QTest::newRow("linux") << HostSystem::linux << QByteArray()
                           << "{home}/.local/share/tinkora-offline/preferences.json";
    QTest::newRow("linux, XDG_DATA_HOME")
        << HostSystem::linux << QByteArray("/srv/data") << "/srv/data/tinkora-offline/preferences.json";
    QTest::newRow("windows") << HostSystem::windows << QByteArray()
                             << R"(C:\Users\ada\AppData\Roaming\tinkora-offline\preferences.json)";
    QTest::newRow("macos: the system's defaults") << HostSystem::macos << QByteArray() << QString();
}

void TestPreferences::storeLivesInTheUsersDataFolder() {
    QFETCH(HostSystem, system);
    QFETCH(QByteArray, xdgDataHome);
    QFETCH(QString, path);
    TempHome home;
    qputenv("APPDATA", R"(C:\Users\ada\AppData\Roaming)");
    // An empty column means the variable is left alone; setting it to an empty value would be a
    // different case.
    if (!xdgDataHome.isEmpty())
        qputenv("XDG_DATA_HOME", xdgDataHome);
    // Registers the row's system instead of the running one, so that each row can be checked on
    // any machine.
    preferences::registerPlatformServices(system);
    QCOMPARE(PreferenceStore::filePath(), path.replace("{home}", home.path()));
}

// Under the running system's real rules the store follows the per-user folder that TempHome
// redirects, and that folder is where the system itself keeps roaming application data.
void TestPreferences::storeOfTheRunningSystem() {
    TempHome home;
#ifdef Q_OS_WIN
    const QString roaming = qEnvironmentVariable("APPDATA");
    QCOMPARE(PreferenceStore::filePath(), roaming + R"(\tinkora-offline\preferences.json)");
    QCOMPARE(QDir::fromNativeSeparators(roaming), home.path() + "/AppData/Roaming");
#else
    QCOMPARE(PreferenceStore::filePath(), home.path() + "/.local/share/tinkora-offline/preferences.json");
#endif
    PreferenceStore* store = wait(PreferenceStore::getInstance());
    QVERIFY(wait(store->setString("depsVersion", "7")));
    QVERIFY(QFile::exists(PreferenceStore::filePath()));
}

void TestPreferences::recordRoundTripsThroughTheFile() {
    TempHome home;
    PreferenceStore* store = wait(PreferenceStore::getInstance());
    QVERIFY(wait(store->setString("depsVersion", "2.5")));
    const auto document = QJsonDocument::fromJson(readAll(PreferenceStore::filePath())).object();
    // The file holds the key with the prefix "tinkora.", which callers of setString and getString
    // leave out.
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
    // The closing brace is missing, so this does not parse as JSON.
    const QByteArray corrupt = "{\"tinkora.depsVersion\": \"2\"";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(corrupt);
    file.close();

    QVERIFY_THROWS_EXCEPTION(std::exception, wait(PreferenceStore::getInstance()));
    // The broken file must keep its bytes: replacing it with an empty store would lose what a user
    // could still recover.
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
    const QString folder = QFileInfo(PreferenceStore::filePath()).absolutePath();
    // Makes only the parent, .local/share on Linux, so that the name of the store's folder is
    // still free for the plain file.
    QDir().mkpath(QFileInfo(folder).absolutePath());
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PreferenceStore* store = wait(PreferenceStore::getInstance());
    // False reports that the value did not reach the disk, yet the store goes on answering with it
    // from memory.
    QVERIFY(!wait(store->setString("depsVersion", "4")));
    QCOMPARE(store->getString("depsVersion"), std::optional<QString>("4"));
}

void TestPreferences::failedRegistrationSaysSoOnStandardOutput() {
    // The variable the running system's directory locator names the store's folder from.
    const QString variable = runningSystem() == HostSystem::windows ? "APPDATA" : "HOME";
    // Set for the child process started below, which runs this same function. It must return
    // before the parent's part, or it would start a child of its own.
    if (qEnvironmentVariableIsSet("TINKORA_REGISTRATION_CHILD")) {
        try {
            preferences::registerPlatformServices();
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
    environment.remove(variable);
    // On Linux this variable names the data folder in place of HOME, as the /srv/data row shows,
    // so with it set the missing HOME would go unnoticed.
    environment.remove("XDG_DATA_HOME");
    environment.insert("TINKORA_REGISTRATION_CHILD", "1");
    child.setProcessEnvironment(environment);
    // The argument makes Qt Test run this one function, so the string has to change whenever the
    // function is renamed.
    child.start(QCoreApplication::applicationFilePath(), {"failedRegistrationSaysSoOnStandardOutput"});
    QVERIFY(child.waitForFinished(30000));
    // A Windows program's standard output ends its lines with CRLF.
    const QString output = QString::fromUtf8(child.readAllStandardOutput()).replace("\r\n", "\n");
    QVERIFY2(output.contains("Failed to register the directory locator: the environment variable " + variable +
                             " is not set. The application may not work as expected.\n"),
             qPrintable(output));
    // The child prints "store: " only from its second catch, so this shows that getInstance()
    // threw after the failed registration.
    QVERIFY2(output.contains("store: The preference store is not available"), qPrintable(output));
}

QTEST_GUILESS_MAIN(TestPreferences)
#include "test_preferences.moc"
