/*
 * Checks which application and home directories are derived from the environment for each
 * HostSystem, and when the dependencies count as installed. Most tests pass the system as an
 * argument, so the rules of Windows, macOS and Linux are exercised on whichever machine runs them.
 * The environment belongs to the whole process, so tests that change it first create a TempHome,
 * which must outlive the calls being checked. The last test uses the real system and compares the
 * results with what Qt reports.
 */
#include "base/app_dirs.h"
#include "base/installed.h"
#include "temp_home.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row, so
// the two names must stay in step.
class TestUtil : public QObject {
    Q_OBJECT
private slots:
    void directoriesBySystem_data();
    void directoriesBySystem();
    void unusableEnvironmentIsNamed_data();
    void unusableEnvironmentIsNamed();
    void windowsProfileNameIgnoresCase();
    void otherSystemHasNoDirectories();
    void installedNeedsAllThreeDirectories_data();
    void installedNeedsAllThreeDirectories();
    void directoriesOfTheRunningSystem();
};

// The expected texts carry the separators of the system under test, not of the host. The script
// follows from the application directory, with the ending .cmd on Windows and .sh on the other
// two.
void TestUtil::directoriesBySystem_data() {
    QTest::addColumn<HostSystem>("system");
    QTest::addColumn<QString>("appDir");
    QTest::addColumn<QString>("homeDir");
    QTest::addColumn<QString>("script");
    QTest::newRow("windows") << HostSystem::windows << R"(C:\Users\ada\AppData\Roaming\tinkora)"
                             << R"(C:\Users\ada)"
                             << R"(C:\Users\ada\AppData\Roaming\tinkora\appengine\bin\dev_appserver.cmd)";
    QTest::newRow("macos") << HostSystem::macos << "/Users/ada/Library/Application/Tinkora"
                           << "/Users/ada"
                           << "/Users/ada/Library/Application/Tinkora/appengine/bin/dev_appserver.sh";
    QTest::newRow("linux") << HostSystem::linux << "/home/ada/.tinkora"
                           << "/home/ada"
                           << "/home/ada/.tinkora/appengine/bin/dev_appserver.sh";
}

void TestUtil::directoriesBySystem() {
    QFETCH(HostSystem, system);
    QFETCH(QString, appDir);
    QFETCH(QString, homeDir);
    QFETCH(QString, script);
    TempHome home;
    const bool mac = system == HostSystem::macos;
    // macOS and Linux both read HOME, so its value depends on the row. The two Windows variables
    // are set for all rows and must not influence the others.
    qputenv("HOME", mac ? "/Users/ada" : "/home/ada");
    qputenv("APPDATA", R"(C:\Users\ada\AppData\Roaming)");
    qputenv("USERPROFILE", R"(C:\Users\ada)");
    QCOMPARE(util::resolveAppDir(system).value(), appDir);
    QCOMPARE(util::resolveHomeDir(system).value(), homeDir);
    QCOMPARE(util::getAppengineDevAppserverScript(system), script);
    // Removed before TempHome goes out of scope, so the invented Windows paths do not stay behind
    // for later tests.
    qunsetenv("APPDATA");
    qunsetenv("USERPROFILE");
}

void TestUtil::unusableEnvironmentIsNamed_data() {
    QTest::addColumn<QByteArray>("value");
    // A null array stands for "remove the variable"; isNull() in the test tells it apart from a
    // value.
    QTest::newRow("unset") << QByteArray();
    QTest::newRow("relative") << QByteArray("home/ada");
}

void TestUtil::unusableEnvironmentIsNamed() {
    QFETCH(QByteArray, value);
    TempHome home;
    if (value.isNull())
        qunsetenv("HOME");
    else
        qputenv("HOME", value);
    try {
        // The result is ignored, since the call has to throw: without a usable absolute HOME there
        // is no directory to return. The message must name the variable, so that a user can tell
        // what to correct.
        util::resolveAppDir(HostSystem::linux);
        QFAIL("expected an error");
    } catch (const std::exception& error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains("HOME"), error.what());
    }
}

void TestUtil::windowsProfileNameIgnoresCase() {
    TempHome home; // gives the real USERPROFILE back on Windows
    // On Windows variable names ignore case anyway. Elsewhere this is a different variable from
    // USERPROFILE, so the row passes only if the lookup itself ignores case.
    qputenv("userprofile", R"(D:\Profiles\bo)");
    QCOMPARE(util::resolveHomeDir(HostSystem::windows).value(), QStringLiteral(R"(D:\Profiles\bo)"));
    qunsetenv("userprofile");
}

void TestUtil::otherSystemHasNoDirectories() {
    // For an unknown system the two resolvers return an empty value, while the functions that need
    // a path from them throw.
    QVERIFY(!util::resolveAppDir(HostSystem::other));
    QVERIFY(!util::resolveHomeDir(HostSystem::other));
    QVERIFY_THROWS_EXCEPTION(std::exception, util::getAppengineDevAppserverScript(HostSystem::other));
    QVERIFY_THROWS_EXCEPTION(std::exception, util::isDepsDownloaded(HostSystem::other));
}

void TestUtil::installedNeedsAllThreeDirectories_data() {
    QTest::addColumn<QStringList>("directories");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("installed");
    QTest::newRow("none") << QStringList{} << QStringList{} << false;
    QTest::newRow("two of three") << QStringList{"appengine", "build"} << QStringList{} << false;
    // All three names exist here, but one is a file, so testing for mere existence would give the
    // wrong answer.
    QTest::newRow("build is a plain file") << QStringList{"appengine", "buildserver"} << QStringList{"build"} << false;
    QTest::newRow("all three") << QStringList{"appengine", "build", "buildserver"} << QStringList{} << true;
}

void TestUtil::installedNeedsAllThreeDirectories() {
    QFETCH(QStringList, directories);
    QFETCH(QStringList, files);
    QFETCH(bool, installed);
    TempHome home;
    for (const QString& name : directories)
        QVERIFY(QDir().mkpath(home.appDir() + "/" + name));
    for (const QString& name : files) {
        // Needed for rows whose directories have not created the application directory yet;
        // mkpath() also succeeds when it already exists.
        QDir().mkpath(home.appDir());
        QFile file(home.appDir() + "/" + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(util::isDepsDownloaded(), installed);
}

// The running system's own directories: under a temporary home they follow the variables it
// redirects; without it they agree with the folders the system itself names for the user.
void TestUtil::directoriesOfTheRunningSystem() {
    {
        // The inner block ends the temporary home, so the lookups after it see the user's real
        // environment again.
        TempHome home;
        QCOMPARE(util::resolveAppDir().value(), home.appDir());
#ifdef Q_OS_WIN
        QCOMPARE(util::resolveHomeDir().value(), QDir::toNativeSeparators(home.path()));
        QVERIFY(QDir().mkpath(home.appDir()));
        QVERIFY(QFileInfo(home.appDir()).isDir());
#else
        QCOMPARE(util::resolveHomeDir().value(), home.path());
#endif
    }
    const QString appDir = util::resolveAppDir().value();
    const QString homeDir = util::resolveHomeDir().value();
#ifdef Q_OS_WIN
    // With no organisation name, the application's roaming data folder lies directly in the
    // user's roaming application data.
    const QString roaming = QFileInfo(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).path();
    // Dropping the last part of Qt's folder leaves the roaming folder itself. Both sides are
    // brought to forward slashes and lower case, because Windows paths may differ in either and
    // still be the same place.
    QCOMPARE(QDir::fromNativeSeparators(appDir).toLower(), (roaming + "/tinkora").toLower());
    QCOMPARE(QDir::fromNativeSeparators(homeDir).toLower(), QDir::homePath().toLower());
    // The comparisons above hide the separator, so this checks separately that the results hold
    // backslashes alone.
    QVERIFY2(!appDir.contains(u'/') && !homeDir.contains(u'/'), qPrintable(appDir + " " + homeDir));
#else
    QCOMPARE(appDir, QDir::homePath() + "/.tinkora");
    QCOMPARE(homeDir, QDir::homePath());
#endif
}

QTEST_GUILESS_MAIN(TestUtil)
#include "test_util.moc"
