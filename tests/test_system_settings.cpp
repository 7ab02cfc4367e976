/*
 * Checks which settings.json is used when several places could hold one. Two tests point
 * XDG_CONFIG_DIRS at folders below a TempHome before settings::load and give each file a different
 * token, so the value read back tells which file it came from. The third leaves the variable unset
 * to see the default folder.
 */
#include "base/settings.h"
#include "temp_home.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

void writeSettings(const QString& folder, const QString& token) {
    QVERIFY(QDir().mkpath(folder + "/tinkora-offline"));
    QFile file(folder + "/tinkora-offline/settings.json");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{"shutdownToken", token}}).toJson());
}

} // namespace

// An administrator's settings file serves every account that has none of its own.
class TestSystemSettings : public QObject {
    Q_OBJECT
private slots:
    // Keeps a value inherited from the shell out of the tests.
    void init() { qunsetenv("TINKORA_OFFLINE_SETTINGS"); }
    void cleanup() { qunsetenv("XDG_CONFIG_DIRS"); }

    void firstSystemFolderWithTheFileIsRead() {
        TempHome home;
        // The first folder holds no file and must be passed over; of the two that do, the earlier
        // one wins.
        qputenv("XDG_CONFIG_DIRS",
                (home.path() + "/empty:" + home.path() + "/school:" + home.path() + "/other").toUtf8());
        writeSettings(home.path() + "/school", "schol");
        writeSettings(home.path() + "/other", "other");
        settings::load(HostSystem::linux);
        QCOMPARE(settings::value("shutdownToken"), QStringLiteral("schol"));
    }

    void usersOwnFileComesFirst() {
        TempHome home;
        qputenv("XDG_CONFIG_DIRS", (home.path() + "/school").toUtf8());
        writeSettings(home.path() + "/school", "schol");
        writeSettings(home.path() + "/.config", "mines");
        settings::load(HostSystem::linux);
        QCOMPARE(settings::value("shutdownToken"), QStringLiteral("mines"));
    }

    void etcXdgIsTheDefault() {
        TempHome home;
        settings::load(HostSystem::linux);
        // The machine may really have this file, so a value without an error is accepted only
        // then; otherwise the error must name the default path.
        try {
            settings::value("shutdownToken");
            if (!QFile::exists("/etc/xdg/tinkora-offline/settings.json"))
                QFAIL("no error without a settings file");
        } catch (const std::exception& error) {
            QVERIFY2(QString(error.what()).contains("/etc/xdg/tinkora-offline/settings.json"), error.what());
        }
    }
};

QTEST_GUILESS_MAIN(TestSystemSettings)
#include "test_system_settings.moc"
