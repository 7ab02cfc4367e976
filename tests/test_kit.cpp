/*
 * Packs installation kits into a scratch folder, starts a launcher on them and compares what it
 * reports with what each data row expects. The same executable plays both parts: main turns it
 * into a launcher child when its arguments ask for that, and otherwise runs the tests. A child
 * gets its kit and steps through runChild and answers with a JSON report, which the small readers
 * at the top pick apart. The installed version is read from the preferences file in the temporary
 * home, which lasts for one data row. Two tests work differently: one calls the upgrader in this
 * process, one starts the built launcher.
 */
#include "async_wait.h"
#include "base/launcher_state.h"
#include "base/settings.h"
#include "base/source.h"
#include "demo_build.h"
#include "helper_programs.h"
#include "install/downloader.h"
#include "launcher_child.h"
#include "mirror_tool.h"
#include "platform/preferences.h"
#include "private_network.h"
#include "read_all.h"
#include "temp_home.h"
#include "updates/upgrader.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Only joins the path under the scratch folder; nothing is created on disk.
QString at(const QTemporaryDir& dir, const QString& relative) {
    return dir.filePath(relative);
}

// A missing key or a value that is no array gives an empty list, so an empty result alone does not
// prove that the child reported anything. The tests therefore compare "done" before they look at
// the snack bars.
QStringList texts(const QJsonValue& value) {
    QStringList list;
    for (const QJsonValue& entry : value.toArray())
        list << entry.toString();
    return list;
}

// The entries of the application directory after the last step of a child's run.
QStringList appDirAfter(const QJsonObject& report) {
    // A report without steps gives an empty list: last() of an empty array is undefined, and each
    // conversion after it falls back to an empty value.
    return texts(report.value(QStringLiteral("after")).toArray().last().toObject().value(QStringLiteral("appDir")));
}

// Reads the file anew at each call, so it sees what a child process wrote. Without the key the
// result is an empty string, which badKitIsTold takes as "nothing installed".
QString recordedVersion() {
    return QJsonDocument::fromJson(readAll(PreferenceStore::filePath()))
        .object()
        .value(QStringLiteral("tinkora.depsVersion"))
        .toString();
}

// Gives an empty string when the key is absent or its value is not a text.
QString kitSetting(const QString& kit, const QString& key) {
    return QJsonDocument::fromJson(readAll(kit + QStringLiteral("/settings.json"))).object().value(key).toString();
}

} // namespace

// A kit is a folder packed by tinkora-mirror that the launcher installs from with no network:
// these run the launcher as a child in a private network with no server at all.
class TestKit : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Held by pointer so that init and cleanup decide when a home begins and ends, rather than the
    // lifetime of the test object.
    std::unique_ptr<TempHome> home_;

    // Packs the demo set into `folder`, its settings.json inside, as a kit of this version.
    static void pack(const QString& folder, const QString& depsVersion) {
        QStringList arguments{QStringLiteral("pack")};
        // Each name becomes an option and its archive: "build" adds --build and the demo set's
        // archives/build.zip.
        for (const char* name : {"appengine", "build", "buildserver"})
            arguments << QStringLiteral("--%1").arg(QLatin1String(name))
                      << demoBuildPath(QStringLiteral("archives/%1.zip").arg(QLatin1String(name)));
        // Only the dependency version differs between kits: the tests use "2" for the set
        // installed first and "3" for a newer one.
        arguments << QStringLiteral("--launcher-version") << QStringLiteral("1.0") << QStringLiteral("--deps-version")
                  << depsVersion << QStringLiteral("--update-url") << QStringLiteral("https://example.org/tinkora")
                  << QStringLiteral("--out") << folder;
        const mirror_tool::Outcome packed = mirror_tool::run(arguments);
        // A failed check returns from this helper alone: the test counts as failed, but its caller
        // goes on with the next statement.
        QVERIFY2(packed.code == 0, qPrintable(packed.err));
    }

    // "damage:FILE" flips a byte of it, "remove:FILE" removes it; FILE is a file of the kit, or
    // the archive a setting's identifier names. ID and KIT in `told` become the identifier and the
    // kit's folder.
    static void damageKit(const QString& kit, const QString& damage, QString& told) {
        // Takes all that follows the first colon, so "remove:settings.json" gives "settings.json".
        const QString target = damage.section(u':', 1);
        QString file = kit + u'/' + target;
        if (target.endsWith(QStringLiteral("FileId"))) {
            // The identifier comes from the kit's own settings.json, so it has to be looked up
            // while that file is still whole.
            const QString id = kitSetting(kit, target);
            file = kit + QStringLiteral("/drive/v3/files/") + id;
            told.replace(QStringLiteral("ID"), id);
        }
        // KIT is filled in after ID: the scratch folder has random letters in its name, and an
        // "ID" among them would otherwise be replaced too.
        told.replace(QStringLiteral("KIT"), kit);
        if (damage.startsWith(QStringLiteral("damage:"))) {
            QByteArray bytes = readAll(file);
            // XOR with a nonzero value always changes the byte (0x00 becomes 0x55) and the length
            // stays the same, so a check of the size alone would not notice. In a file of 1000
            // bytes it is byte 500. The file must not be empty, as there would be no byte to
            // change.
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x55);
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The file is flushed and closed when `out` goes out of scope, before a child reads
            // the kit.
            out.write(bytes);
        } else {
            QVERIFY(QFile::remove(file));
        }
    }

    // Runs `program` (this test program, or a copy of it) as a launcher child, with --source when
    // `kit` is given and TINKORA_OFFLINE_SETTINGS only when `settingsFile` is.
    QJsonObject runChild(const QString& program, const QString& kit, const QStringList& steps,
                         const QString& settingsFile = {}) {
        QProcess child;
        // Both output streams end up in the one text that is printed below when the child fails.
        child.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A value inherited from the shell that started the tests would change which settings the
        // child picks.
        environment.remove(QStringLiteral("TINKORA_OFFLINE_SETTINGS"));
        if (!settingsFile.isEmpty())
            environment.insert(QStringLiteral("TINKORA_OFFLINE_SETTINGS"), settingsFile);
        child.setProcessEnvironment(environment);
        const QString report = at(dir_, QStringLiteral("report.json"));
        // One test may run several children with the same report path; without this, a child that
        // wrote nothing would seem to have repeated the previous report.
        QFile::remove(report);
        QStringList arguments = launcherChild::arguments(report, steps);
        // --source has to come first, because main looks for it only directly after the program
        // name.
        if (!kit.isEmpty())
            arguments = QStringList{QStringLiteral("--source"), kit} + arguments;
        child.start(program, arguments);
        // A child that hangs is killed after two minutes. The second wait lets the killed process
        // end before its output is read; for one that has already ended it returns at once.
        if (!child.waitForFinished(120000))
            child.kill();
        child.waitForFinished();
        const QJsonObject seen = launcherChild::readReport(report);
        // A nonzero exit code is only logged here; the verdict is left to the callers, which
        // compare the report.
        if (child.exitCode() != 0)
            qWarning().noquote() << child.readAll() << QJsonDocument(seen).toJson();
        return seen;
    }

private slots:
    void initTestCase() {
        // A skip in initTestCase skips the whole class. Outside the private network the runs would
        // not prove that a kit needs no server.
        if (!privateNetwork::inside())
            QSKIP(qPrintable(privateNetwork::unavailableReason()));
        if (!demoSetBuilt())
            QSKIP("the demo set and tinkora-mirror are not built");
    }

    void init() {
        home_ = std::make_unique<TempHome>();
        // The rows reuse names such as "kit" and "stick", and QFile::copy refuses to overwrite, so
        // what the previous row left has to go.
        QDir(dir_.path()).removeRecursively();
        QVERIFY(QDir().mkpath(dir_.path()));
    }

    // Ends the old home before init makes the next. The assignment in init alone would construct
    // the new one while the old still existed.
    void cleanup() { home_.reset(); }

    void installsFromAKit_data() {
        QTest::addColumn<bool>("beside");
        QTest::newRow("--source DIR") << false;
        QTest::newRow("tinkora-kit beside the executable") << true;
    }

    void installsFromAKit() {
        QFETCH(bool, beside);
        QString program = QCoreApplication::applicationFilePath();
        QString kit = at(dir_, QStringLiteral("kit"));
        if (beside) {
            // A stick: the launcher and its kit side by side.
            QVERIFY(QDir().mkpath(at(dir_, QStringLiteral("stick"))));
            const QString copy = at(dir_, QStringLiteral("stick/launcher"));
            QVERIFY(QFile::copy(program, copy));
            // The copy is started as a program, so it needs the execute permission.
            QVERIFY(QFile::setPermissions(copy, QFile::permissions(program)));
            program = copy;
            kit = at(dir_, QStringLiteral("stick/tinkora-kit"));
        }
        pack(kit, QStringLiteral("2"));

        // With the kit beside the executable no --source is passed, so the child has to find the
        // folder by itself.
        const QJsonObject seen =
            runChild(program, beside ? QString() : kit, {QStringLiteral("download"), QStringLiteral("update")});
        QCOMPARE(texts(seen.value(QStringLiteral("done"))), (QStringList{"download", "update"}));
        const QStringList stages = texts(seen.value(QStringLiteral("downloadingStages")));
        QStringList expected{"Downloading Appengine java SDK..(0%)", "Downloading Appengine java SDK.. (100 %)",
                             "Downloading Build Files..(0%)",        "Downloading Build Files.. (100 %)",
                             "Downloading Buildserver Files..(0%)",  "Downloading Buildserver Files.. (100 %)"};
        // Tests only that each text occurs: other stages and percentages in between are allowed,
        // and the order is not checked.
        for (const QString& stage : expected)
            QVERIFY2(stages.contains(stage), qPrintable(stage + QStringLiteral(" not in ") + stages.join(u'|')));
        // The single message belongs to the update step, which finds version 2 both recorded and
        // in the kit. It also shows that the download step raised no message of its own.
        QCOMPARE(texts(seen.value(QStringLiteral("snackBars"))), QStringList{"Tinkora Is Up To Date!"});
        const QStringList installed = appDirAfter(seen);
        for (const char* name : {"appengine", "build", "buildserver"})
            QVERIFY2(installed.contains(QLatin1String(name)), qPrintable(installed.join(u' ')));
        // An archive must be gone once it is unpacked.
        for (const QString& entry : installed)
            QVERIFY2(!entry.contains(QStringLiteral(".zip")), qPrintable(entry));
        // The version file is compared as raw bytes, not parsed; trimming drops a line end.
        QCOMPARE(recordedVersion().toUtf8(), readAll(kit + QStringLiteral("/depsVersion.json")).trimmed());

        // A kit of a newer dependency set: "Update Tinkora" finds it.
        const QString newer = at(dir_, QStringLiteral("newer"));
        pack(newer, QStringLiteral("3"));
        // The home is still that of the first run, so this child finds version 2 recorded and is
        // offered 3.
        const QJsonObject updated =
            runChild(QCoreApplication::applicationFilePath(), newer, {QStringLiteral("update")});
        QCOMPARE(texts(updated.value(QStringLiteral("done"))), QStringList{"update"});
        // value(0) gives an empty string for an empty list, so a run without messages fails the
        // comparison instead of reading out of range.
        QCOMPARE(texts(updated.value(QStringLiteral("snackBars"))).value(0),
                 QStringLiteral("A new version is available ( 3 )!"));
    }

    // Where a kit ranks among the settings files; `{}` stands for a settings file of the network
    // that lacks every value, so that its use is told at once.
    void ranking_data() {
        // Words separated by spaces, which ranking() looks for with contains().
        QTest::addColumn<QString>("beside");   // in the folder of a copy of the executable
        QTest::addColumn<bool>("source");      // --source with a whole kit
        QTest::addColumn<bool>("environment"); // TINKORA_OFFLINE_SETTINGS names `{}`
        QTest::addColumn<QString>("told");     // the snack bar of "Download"; empty: installed
        QTest::newRow("a kit beside the executable before settings.json beside it")
            << "kit settings" << false << false << "";
        QTest::newRow("TINKORA_OFFLINE_SETTINGS before a kit beside the executable")
            << "kit" << false << true << "The setting downloadBaseAddress is missing or not a text in ENV.";
        QTest::newRow("--source before TINKORA_OFFLINE_SETTINGS") << "" << true << true << "";
        QTest::newRow("an empty tinkora-kit is used, not passed over")
            << "empty-kit settings" << false << false
            << "The setting appengineFileId is not available: the kit STICK/tinkora-kit has no readable settings.json.";
    }

    // Runs a copy of the executable in each row, so that only the files put into "stick" lie
    // beside it.
    void ranking() {
        QFETCH(QString, beside);
        QFETCH(bool, source);
        QFETCH(bool, environment);
        QFETCH(QString, told);
        const QString stick = at(dir_, QStringLiteral("stick"));
        const QString program = stick + QStringLiteral("/launcher");
        QVERIFY(QDir().mkpath(stick));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
        QVERIFY(QFile::setPermissions(program, QFile::permissions(QCoreApplication::applicationFilePath())));
        const QString empty = at(dir_, QStringLiteral("empty.json"));
        QFile emptyFile(empty);
        QVERIFY(emptyFile.open(QIODevice::WriteOnly) && emptyFile.write("{}") == 2);
        // Closing flushes the two bytes; the file is copied and read by others from here on.
        emptyFile.close();
        if (beside.contains(QStringLiteral("settings")))
            QVERIFY(QFile::copy(empty, stick + QStringLiteral("/settings.json")));
        // "empty-kit" has to be tested first, because it also contains "kit" and would otherwise
        // get a packed kit.
        if (beside.contains(QStringLiteral("empty-kit")))
            QVERIFY(QDir().mkpath(stick + QStringLiteral("/tinkora-kit")));
        else if (beside.contains(QStringLiteral("kit")))
            pack(stick + QStringLiteral("/tinkora-kit"), QStringLiteral("2"));
        const QString kit = at(dir_, QStringLiteral("kit"));
        if (source)
            pack(kit, QStringLiteral("2"));

        const QJsonObject seen =
            runChild(program, source ? kit : QString(), {QStringLiteral("download")}, environment ? empty : QString());
        // The step counts as done even when the installation is refused; success or failure shows
        // in the snack bar and the main button.
        QCOMPARE(texts(seen.value(QStringLiteral("done"))), QStringList{"download"});
        told.replace(QStringLiteral("ENV"), empty).replace(QStringLiteral("STICK"), stick);
        QCOMPARE(texts(seen.value(QStringLiteral("snackBars"))), told.isEmpty() ? QStringList() : QStringList{told});
        QCOMPARE(seen.value(QStringLiteral("after")).toArray().last().toObject().value(QStringLiteral("mainButton")),
                 told.isEmpty() ? QStringLiteral("Start Tinkora") : QStringLiteral("Download"));
    }

    // An incomplete or damaged kit is told in one sentence naming what is wrong and the folder,
    // and leaves neither an archive nor a directory of the set behind.
    void badKitIsTold_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QStringList>("left"); // of the set, in the application directory
        // Filled in per row: with "build" for %1 the sentence starts "build.zip failed
        // verification".
        const QString mismatch = QStringLiteral("%1.zip failed verification (not the expected file) and was deleted. "
                                                "The installation stopped; \"Download\" tries again.");
        // Nothing is left although the two other archives are whole: the installation stops at the
        // first one that fails.
        QTest::newRow("damaged archive") << "damage:appengineFileId" << mismatch.arg(u"appengine") << QStringList();
        // The archives verified before it wait, whole, for the next try; none is unpacked.
        QTest::newRow("damaged last archive")
            << "damage:buildserverFileId" << mismatch.arg(u"buildserver") << QStringList{"appengine.zip", "build.zip"};
        // appengine.zip comes before build.zip and is whole, yet it must not be left either. A
        // missing file has to be found before the first archive is stored, unlike a damaged one,
        // which shows only when its turn comes.
        QTest::newRow("missing archive") << "remove:buildFileId"
                                         << "The kit KIT is incomplete: build.zip (drive/v3/files/ID) is missing."
                                         << QStringList();
        QTest::newRow("missing settings") << "remove:settings.json"
                                          << "The setting appengineFileId is not available: the kit KIT has no "
                                             "readable settings.json."
                                          << QStringList();
        QTest::newRow("missing version file")
            << "remove:depsVersion.json"
            << "The kit KIT is incomplete: depsVersion.json is missing." << QStringList();
    }

    void badKitIsTold() {
        QFETCH(QString, damage);
        QFETCH(QString, told);
        QFETCH(QStringList, left);
        const QString kit = at(dir_, QStringLiteral("kit"));
        pack(kit, QStringLiteral("2"));
        // Also completes `told`, so it has to run before the comparison of the messages.
        damageKit(kit, damage, told);

        const QJsonObject seen = runChild(QCoreApplication::applicationFilePath(), kit, {QStringLiteral("download")});
        QCOMPARE(texts(seen.value(QStringLiteral("done"))), QStringList{"download"});
        QCOMPARE(texts(seen.value(QStringLiteral("snackBars"))), QStringList{told});
        QStringList set = appDirAfter(seen);
        // "bin" and "data" are not part of the set. What remains is compared in order, so `left`
        // has to list its names as the report does.
        set.removeAll(QStringLiteral("bin"));
        set.removeAll(QStringLiteral("data"));
        QCOMPARE(set, left);
        QCOMPARE(seen.value(QStringLiteral("after")).toArray().last().toObject().value(QStringLiteral("mainButton")),
                 QStringLiteral("Download"));
        // With a version recorded, a failed installation could pass for a finished one.
        QCOMPARE(recordedVersion(), QString());
    }

    // "Update Tinkora" from a kit deletes nothing until the kit is known to hold the new set
    // whole; a damaged or incomplete kit is told, and Tinkora stays as it is.
    void refreshChecksTheKitFirst_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("told"); // empty: the set is whole and the refresh deletes
        QTest::newRow("whole kit") << ""
                                   << "";
        QTest::newRow("damaged archive") << "damage:buildFileId"
                                         << "build.zip in the kit KIT failed verification (not the expected file).";
        QTest::newRow("missing archive")
            << "remove:buildserverFileId"
            << "The kit KIT is incomplete: buildserver.zip (drive/v3/files/ID) is missing.";
    }

    void refreshChecksTheKitFirst() {
        QFETCH(QString, damage);
        QFETCH(QString, told);
        const QString kit = at(dir_, QStringLiteral("kit"));
        pack(kit, QStringLiteral("3"));
        if (!damage.isEmpty())
            damageKit(kit, damage, told);
        // This test works in its own process, so the kit is chosen through the same call that main
        // makes for --source, ahead of loading the settings.
        source::requestFolder(kit);
        settings::load();
        // Runs on every way out, also when a check below fails and returns early; the choice of
        // kit would otherwise reach later tests in this process.
        const auto noKit = qScopeGuard([] {
            source::requestFolder({});
            source::useKit({});
        });
        QCOMPARE(source::kitFolder(), kit);
        PreferenceStore* store = testing::awaitTask(PreferenceStore::getInstance());
        // Version 2 counts as installed while the kit offers 3, so there is something to refresh.
        QVERIFY(testing::awaitTask(store->setString(QStringLiteral("depsVersion"), QStringLiteral("2"))));
        const QStringList set{QStringLiteral("appengine"), QStringLiteral("build"), QStringLiteral("buildserver")};
        // Stands in for an installed set. The inner folder means that deleting a component has to
        // work on a directory that is not empty.
        for (const QString& name : set)
            QVERIFY(QDir().mkpath(home_->appDir() + u'/' + name + QStringLiteral("/inner")));
        MyHomePageState state;
        // Connected before the refresh starts, so that its first message is recorded too.
        QSignalSpy snackBars(&state, &MyHomePageState::snackBarRequested);

        state.changeRefresh(Refresh::checking);
        testing::awaitTask(upgrader::refreshDependencies(&state));

        QStringList shown;
        for (const QList<QVariant>& signal : snackBars)
            shown << signal.first().toString();
        // Expected in every row: the new version is announced even if the kit then proves
        // unusable.
        QStringList expected{QStringLiteral("A new version is available ( 3 )!")};
        if (!told.isEmpty())
            expected << QStringLiteral("Tinkora stays as it is: the new version is not available yet. ") + told;
        QCOMPARE(shown, expected);
        // The directories must exist exactly when a complaint is expected: a whole kit has them
        // deleted, a bad one leaves all three.
        for (const QString& name : set)
            QCOMPARE(QFileInfo::exists(home_->appDir() + u'/' + name), !told.isEmpty());
        // After a successful refresh the same state and kit must be able to install the set again.
        if (told.isEmpty()) {
            testing::awaitTask(downloader::startDownloader(&state));
            for (const QString& name : set)
                QVERIFY(QFileInfo(home_->appDir() + u'/' + name).isDir());
        }
    }

    // The launcher itself refuses a --source folder that is not there, before anything else.
    void missingFolderIsAUsageError() {
        const QString launcher =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../tinkora-offline"));
        // The launcher is a separate program, one folder above the tests, and may not have been
        // built.
        if (!QFileInfo::exists(launcher))
            QSKIP("tinkora-offline is not built");
        QProcess process;
        const QString missing = at(dir_, QStringLiteral("no-such-kit"));
        process.start(launcher, {QStringLiteral("--source"), missing});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 2);
        // The whole error output is compared, so any further line, such as a warning printed
        // earlier, fails the test.
        QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()),
                 QStringLiteral("tinkora-offline: the folder '%1' given with --source does not exist\n"
                                "Try 'tinkora-offline --help'.\n")
                     .arg(missing));
    }
};

// As TINKORA_TEST_MAIN_WITH_LAUNCHER_CHILD, and a child takes "--source DIR" first, as the
// launcher's own command line does.
int main(int argc, char** argv) {
    // Comes before QApplication, so a process started as a helper ends without setting up a user
    // interface.
    if (const auto code = helpers::runIfAsked(argc, argv))
        return *code;
    QApplication app(argc, argv);
    // Copied after QApplication has taken the options it knows out of argc and argv. The vector
    // holds the same pointers, not copies of the texts.
    std::vector<char*> rest(argv, argv + argc);
    // More than two entries means that a folder follows the option, so rest[2] exists.
    if (rest.size() > 2 && QByteArray(rest[1]) == "--source") {
        source::requestFolder(QString::fromLocal8Bit(rest[2]));
        // Removes the option and its folder: {program, --source, DIR, X} becomes {program, X}.
        // argv itself stays whole for the calls below.
        rest.erase(rest.begin() + 1, rest.begin() + 3);
    }
    // Has to come after --source is removed and the folder requested, so that the child's own
    // arguments directly follow the program name and its steps use the kit.
    if (const auto code = launcherChild::runIfAsked(int(rest.size()), rest.data()))
        return *code;
    // A launcher child has returned by now, so only the test run itself is started again. If that
    // yields no code, the tests run in this process, and initTestCase skips them when it is not
    // inside the network.
    if (const auto code = privateNetwork::rerunInside(argc, argv))
        return *code;
    // Created only here, so a process that merely starts another one or acts as a child makes no
    // scratch folder.
    TestKit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_kit.moc"
