#include "base/settings.h"
#include "temp_home.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTest>

namespace {
const QString apiKey = QStringLiteral("AIzaSyA1b2C3d4E5f6G7h8I9j0KkLlMmNnOoPpQ");

QJsonObject goodValues() {
    return {{"versionBaseAddress", "https://versions.example.org"},
            {"downloadBaseAddress", "https://files.example.org:8443"},
            {"downloadApiKey", apiKey},
            {"appengineFileId", "1aB-_cDeFgHiJkLmNoPqRsTuVwXyZ0123"},
            {"buildFileId", "2aB-_cDeFgHiJkLmNoPqRsTuVwXyZ0123"},
            {"buildserverFileId", "3aB-_cDeFgHiJkLmNoPqRsTuVwXyZ0123"},
            {"appengineSha256", QString(64, 'a')},
            {"buildSha256", QString(64, 'B')},
            {"buildserverSha256", QString(64, '0')},
            {"shutdownToken", "qwert"},
            {"devServerAddress", "loopback"},
            {"language", "pt_BR"}};
}

QString errorOf(const QString& key) {
    try {
        settings::value(key);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}
} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void goodValuesPass();
    void badValuesAreNamedNotShown_data();
    void badValuesAreNamedNotShown();
    void fileIsFoundThroughTheEnvironment();
    void missingFileSaysWhereItLooked_data();
    void missingFileSaysWhereItLooked();
    void fileIsFoundInTheUsersFolder();
};

void TestSettings::goodValuesPass() {
    const QJsonObject values = goodValues();
    settings::useValues(values, "test");
    for (auto it = values.begin(); it != values.end(); ++it)
        QCOMPARE(settings::value(it.key()), it.value().toString());
}

void TestSettings::badValuesAreNamedNotShown_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::newRow("missing key") << "buildFileId" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("not a text") << "buildFileId" << QJsonValue(42);
    QTest::newRow("plain http to a remote host") << "versionBaseAddress" << QJsonValue("http://example.org");
    QTest::newRow("origin with a path") << "downloadBaseAddress" << QJsonValue("https://example.org/files");
    QTest::newRow("other scheme") << "downloadBaseAddress" << QJsonValue("ftp://example.org");
    QTest::newRow("short key") << "downloadApiKey" << QJsonValue(apiKey.left(38));
    QTest::newRow("key with a symbol") << "downloadApiKey" << QJsonValue(apiKey.left(38) + "!");
    QTest::newRow("identifier with a dot") << "appengineFileId" << QJsonValue("1aB-_cDeFgHiJkLmNoPqRsTuVwXyZ012.");
    QTest::newRow("digest not hexadecimal") << "buildSha256" << QJsonValue(QString(63, 'a') + "g");
    QTest::newRow("token upper case") << "shutdownToken" << QJsonValue("Qwert");
    QTest::newRow("token too long") << "shutdownToken" << QJsonValue("qwerty");
    QTest::newRow("identifier ending in a line break") << "buildserverFileId" << QJsonValue(QString(33, 'a') + "\n");
    QTest::newRow("key ending in a line break") << "downloadApiKey" << QJsonValue(apiKey + "\n");
    QTest::newRow("digest ending in a line break") << "buildSha256" << QJsonValue(QString(64, 'a') + "\n");
    QTest::newRow("token ending in a line break") << "shutdownToken" << QJsonValue("qwert\n");
    QTest::newRow("address neither all nor loopback") << "devServerAddress" << QJsonValue("0.0.0.0");
    QTest::newRow("address in capitals") << "devServerAddress" << QJsonValue("ALL");
    QTest::newRow("language in capitals") << "language" << QJsonValue("ES");
    QTest::newRow("language as a path") << "language" << QJsonValue("../es");
    QTest::newRow("language with a line break") << "language" << QJsonValue("es\n");
}

void TestSettings::badValuesAreNamedNotShown() {
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QJsonObject values = goodValues();
    if (value.isUndefined())
        values.remove(key);
    else
        values.insert(key, value);
    settings::useValues(values, "/etc/tinkora/settings.json");
    const QString error = errorOf(key);
    QVERIFY2(error.contains(key), qPrintable(error));
    QVERIFY2(error.contains("/etc/tinkora/settings.json"), qPrintable(error));
    if (value.isString())
        QVERIFY2(!error.contains(value.toString()), qPrintable(error));
}

void TestSettings::fileIsFoundThroughTheEnvironment() {
    TempHome home;
    const QString path = home.path() + "/my-settings.json";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(goodValues()).toJson());
    file.close();
    qputenv("TINKORA_OFFLINE_SETTINGS", path.toUtf8());
    settings::load();
    qunsetenv("TINKORA_OFFLINE_SETTINGS");
    QCOMPARE(settings::value("shutdownToken"), QStringLiteral("qwert"));
}

void TestSettings::missingFileSaysWhereItLooked_data() {
    QTest::addColumn<HostSystem>("system");
    QTest::addColumn<QString>("userFile"); // {home}: the temporary home
    QTest::newRow("linux") << HostSystem::linux << "{home}/.config/tinkora-offline/settings.json";
    QTest::newRow("windows") << HostSystem::windows << R"(C:\Users\ada\AppData\Roaming\tinkora-offline\settings.json)";
}

void TestSettings::missingFileSaysWhereItLooked() {
    QFETCH(HostSystem, system);
    QFETCH(QString, userFile);
    TempHome home;
    qputenv("APPDATA", R"(C:\Users\ada\AppData\Roaming)");
    settings::load(system);
    const QString error = errorOf("downloadApiKey");
    QVERIFY2(error.contains("downloadApiKey"), qPrintable(error));
    QVERIFY2(error.contains(userFile.replace("{home}", home.path())), qPrintable(error));
}

// The file in the per-user folder of the running system is found: on Windows the roaming
// application data (%APPDATA%\tinkora-offline), on Linux the XDG configuration home.
void TestSettings::fileIsFoundInTheUsersFolder() {
    TempHome home;
#ifdef Q_OS_WIN
    const QString folder = qEnvironmentVariable("APPDATA") + R"(\tinkora-offline)";
#else
    const QString folder = home.path() + "/.config/tinkora-offline";
#endif
    QVERIFY(QDir().mkpath(folder));
    QFile file(folder + "/settings.json");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(goodValues()).toJson());
    file.close();
    settings::load();
    QCOMPARE(settings::value("buildFileId"), goodValues().value("buildFileId").toString());
}

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
