#include "async_wait.h"
#include "base/app_dirs.h"
#include "base/installed.h"
#include "base/launcher_state.h"
#include "base/port_probe.h"
#include "base/settings.h"
#include "base/shared_set.h"
#include "ground/detached.h"
#include "helper_programs.h"
#include "http_fixture.h"
#include "instance/starter.h"
#include "private_network.h"
#include "temp_home.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const char* const marker = "TINKORA_SHARED_SET_NAMESPACE";
const QString shared = QStringLiteral("/var/lib/tinkora-offline");
QString unavailable;

QString run(const QString& script) {
    QProcess shell;
    shell.start(QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("PATH=\"$PATH:/usr/sbin:/sbin\"; ") + script});
    if (!shell.waitForFinished(10000) || shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0)
        return QString::fromLocal8Bit(shell.readAllStandardError()).trimmed() + u' ' + shell.errorString();
    return {};
}

// Every path below the folder with its size and time: what a write would change.
QStringList snapshot(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries << QStringLiteral("%1 %2 %3")
                       .arg(info.filePath())
                       .arg(info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
}

QString read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

const QString digests = QStringLiteral("%1 %2 %3").arg(QString(64, u'a')).arg(QString(64, u'b')).arg(QString(64, u'c'));

} // namespace

// A student's account on a computer whose shared folder holds a complete set. The whole program
// runs in a mount and network namespace of its own (`unshare -rmn`): the shared folder is a tmpfs
// there, filled with stand-in servers and then mounted read-only, so that any write of a
// student's session below it fails; ports 8888 and 9990 are the namespace's own.
class TestSharedSetUse : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TempHome> home_;
    QTemporaryDir bin_;
    QByteArray oldPath_;

    QString bin(const QString& name) const { return bin_.filePath(name); }
    QString app(const QString& relative) const { return home_->appDir() + u'/' + relative; }
    static bool portFree(int port) { return testing::awaitTask(util::isPortAvailable(port)); }

    // Written with the folder writable for a moment, as an administrator's update would.
    static QString writeRecord(const shared_set::Record& record) {
        if (const QString problem = run(QStringLiteral("mount -o remount,rw ") + shared); !problem.isEmpty())
            return problem;
        shared_set::writeRecord(record);
        return run(QStringLiteral("mount -o remount,ro ") + shared);
    }

    void useSettings(const QJsonObject& extra = {}) {
        QJsonObject values{{QStringLiteral("shutdownToken"), QStringLiteral("abcde")}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            values.insert(it.key(), it.value());
        settings::useValues(values, QStringLiteral("test settings"));
    }

private slots:
    void initTestCase() {
        if (!unavailable.isEmpty())
            QSKIP(qPrintable(unavailable));
        // Where the machine has no such folder, one is made on a tmpfs over its parent (here only).
        const QString problem = run(QStringLiteral("set -e; [ -d %1 ] || { mount -t tmpfs tmpfs /var/lib; mkdir %1; }; "
                                                   "mount -t tmpfs tmpfs %1")
                                        .arg(shared));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        for (const char* dir : {"appengine/bin", "build/build/war", "buildserver"})
            QVERIFY(QDir().mkpath(shared + u'/' + QLatin1String(dir)));
        QFile(shared + QStringLiteral("/buildserver/one.jar")).open(QIODevice::WriteOnly);
        // The development server notes its arguments and writes its datastore where the flag says.
        helpers::writeScript(
            shared + QStringLiteral("/appengine/bin/dev_appserver.sh"),
            helpers::selfCommand({QStringLiteral("--record"), bin(QStringLiteral("dev"))}) + u' ' +
                helpers::scriptArguments() +
                QStringLiteral("\nfor a in \"$@\"; do case \"$a\" in --jvm_flag=-Ddatastore.backing_store=*) "
                               "store=\"${a#--jvm_flag=-Ddatastore.backing_store=}\";; esac; done\nexec ") +
                helpers::selfCommand(
                    {QStringLiteral("--serve"), QStringLiteral("8888"), QStringLiteral("dev server")}) +
                QStringLiteral(" --datastore \"$store\"\n"));
        shared_set::writeRecord({QStringLiteral("2"), digests});
        const QString readOnly = run(QStringLiteral("mount -o remount,ro ") + shared);
        QVERIFY2(readOnly.isEmpty(), qPrintable(readOnly));

        helpers::writeScript(bin(QStringLiteral("java")),
                             helpers::selfCommand({QStringLiteral("--record"), bin(QStringLiteral("java"))}) + u' ' +
                                 helpers::scriptArguments() + QStringLiteral("\nexec ") +
                                 helpers::selfCommand({QStringLiteral("--serve"), QStringLiteral("9990"),
                                                       QStringLiteral("build server")}) +
                                 u'\n');
        helpers::writeScript(bin(QStringLiteral("x-www-browser")), QStringLiteral("exit 0\n"));
        oldPath_ = qgetenv("PATH");
        qputenv("PATH", bin_.path().toLocal8Bit() + ':' + oldPath_);
    }

    void cleanupTestCase() {
        QTest::qWait(1500); // the port waits of the ended start stop within a second
        if (!oldPath_.isEmpty())
            qputenv("PATH", oldPath_);
    }

    void init() {
        home_ = std::make_unique<TempHome>();
        useSettings();
    }

    void cleanup() { home_.reset(); }

    // A student with nothing of their own starts at once from the shared set; their projects,
    // and everything else the session writes, go to their own folder alone.
    void startsFromTheSharedSet() {
        QVERIFY(util::usesSharedSet());
        QVERIFY(util::isDepsDownloaded()); // the screen offers "Start Tinkora"
        QVERIFY(!QFileInfo::exists(home_->appDir()));
        QVERIFY(!QFile(shared + QStringLiteral("/probe")).open(QIODevice::WriteOnly)); // read-only, even to root
        const QStringList before = snapshot(shared);

        MyHomePageState state;
        startDetached(starter::startTinkora(&state));
        QTRY_VERIFY_WITH_TIMEOUT(state.runningState(), 30000);

        const QString projects = app(QStringLiteral("data/appengine-generated"));
        QCOMPARE(read(bin(QStringLiteral("dev.args"))),
                 QStringList({QStringLiteral("--port=8888"), QStringLiteral("--address=0.0.0.0"),
                              QStringLiteral("--jvm_flag=-Ddatastore.backing_store=") + projects +
                                  QStringLiteral("/local_db.bin"),
                              QStringLiteral("--jvm_flag=-Dblobstore.backing_store=") + projects,
                              QStringLiteral("--jvm_flag=-Ddatastore.no_index_auto_gen=true"),
                              shared + QStringLiteral("/build/build/war"), QString()})
                     .join(u'\n'));
        QVERIFY(read(projects + QStringLiteral("/local_db.bin")).startsWith(QStringLiteral("dev server started")));
        QCOMPARE(read(bin(QStringLiteral("java.cwd"))).trimmed(), shared + QStringLiteral("/buildserver"));
        const QStringList java = read(bin(QStringLiteral("java.args"))).split(u'\n');
        QCOMPARE(java.value(java.indexOf(QStringLiteral("--dexCacheDir")) + 1), app(QStringLiteral("cache/dexCache")));
        QVERIFY(QFileInfo(app(QStringLiteral("cache/dexCache"))).isDir());

        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        for (const QString& folder : {app(QStringLiteral("data")), projects}) {
            const QFileDevice::Permissions permissions = QFileInfo(folder).permissions();
            QVERIFY2(permissions.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner),
                     qPrintable(folder));
            QVERIFY2(!(permissions & others), qPrintable(folder));
        }
        QCOMPARE(snapshot(shared), before);
        QVERIFY(!QFileInfo::exists(app(QStringLiteral("build"))));

        testing::awaitTask(starter::killInstance(&state));
        QTRY_VERIFY_WITH_TIMEOUT(portFree(8888) && portFree(9990), 10000);
        testing::awaitTask(starter::settleKills(), 30000);
    }

    // A student's own copy from before the shared set arrived gives its projects to their own
    // folder, never merged with projects already there, and goes; a snack bar says so once.
    void ownCopyGivesItsProjectsAndGoes_data() {
        QTest::addColumn<QString>("kept");   // what data/appengine-generated/local_db.bin holds; null: no folder
        QTest::addColumn<QString>("served"); // the projects the server then reads
        QTest::newRow("nothing kept") << QString() << "old projects";
        QTest::newRow("empty datastore kept") << ""
                                              << "old projects";
        QTest::newRow("other projects kept") << "newer projects"
                                             << "newer projects";
    }

    void ownCopyGivesItsProjectsAndGoes() {
        QFETCH(QString, kept);
        QFETCH(QString, served);
        const QString projects = app(QStringLiteral("data/appengine-generated"));
        const auto write = [](const QString& path, const QString& text) {
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text.toUtf8());
        };
        write(app(QStringLiteral("build/build/war/WEB-INF/appengine-generated/local_db.bin")),
              QStringLiteral("old projects"));
        write(app(QStringLiteral("appengine/bin/dev_appserver.sh")), QStringLiteral("exit 1\n"));
        write(app(QStringLiteral("buildserver/one.jar")), QString());
        if (!kept.isNull())
            write(projects + QStringLiteral("/local_db.bin"), kept);
        QVERIFY(util::usesSharedSet());

        MyHomePageState state;
        QSignalSpy snackBars(&state, &MyHomePageState::snackBarRequested);
        for (int start = 0; start < 2; ++start) { // the second start finds nothing left to move
            startDetached(starter::startTinkora(&state));
            QTRY_VERIFY_WITH_TIMEOUT(state.runningState(), 30000);
            testing::awaitTask(starter::killInstance(&state));
            QTRY_VERIFY_WITH_TIMEOUT(portFree(8888) && portFree(9990), 10000);
            testing::awaitTask(starter::settleKills(), 30000);
        }
        QVERIFY(read(projects + QStringLiteral("/local_db.bin")).startsWith(served));
        for (const char* dir : {"appengine", "build", "buildserver"})
            QVERIFY2(!QFileInfo::exists(app(QLatin1String(dir))), dir);
        QStringList told;
        for (const QList<QVariant>& signal : std::as_const(snackBars))
            told << signal.first().toString();
        QCOMPARE(told.filter(QStringLiteral("Your projects are now in ")),
                 QStringList{QStringLiteral("Your projects are now in %1. This computer's Tinkora is shared by all its "
                                            "accounts, so your own copy of it was removed to give the space back.")
                                 .arg(projects)});
        const QDir setAside(app(QStringLiteral("data/set-aside")));
        const QStringList asideNames = setAside.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (served == u"old projects") {
            QVERIFY(asideNames.isEmpty());
        } else { // the other copy is kept whole beside them, and told
            QCOMPARE(asideNames.size(), 1);
            QCOMPARE(read(setAside.filePath(asideNames.first() + QStringLiteral("/local_db.bin"))),
                     QStringLiteral("old projects"));
            QCOMPARE(told.filter(QStringLiteral("set aside")).size(), 1);
        }
    }

    void devServerAddressSetting_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("address"); // empty: refused
        QTest::newRow("absent") << QJsonValue() << "--address=0.0.0.0";
        QTest::newRow("all") << QJsonValue("all") << "--address=0.0.0.0";
        QTest::newRow("loopback") << QJsonValue("loopback") << "--address=127.0.0.1";
        QTest::newRow("other word") << QJsonValue("everywhere") << QString();
        QTest::newRow("address") << QJsonValue("127.0.0.1") << QString();
        QTest::newRow("not a text") << QJsonValue(1) << QString();
    }

    void devServerAddressSetting() {
        QFETCH(QJsonValue, value);
        QFETCH(QString, address);
        useSettings(value.isUndefined() || value.isNull() ? QJsonObject{}
                                                          : QJsonObject{{QStringLiteral("devServerAddress"), value}});
        try {
            const QStringList arguments = starter::devServerArguments();
            QVERIFY2(!address.isEmpty(), "a malformed value must be refused");
            QCOMPARE(arguments.value(1), address);
        } catch (const std::exception& error) {
            QVERIFY2(address.isEmpty(), error.what());
            QVERIFY(QString::fromUtf8(error.what()).contains(QStringLiteral("devServerAddress")));
        }
    }

    // "Update Tinkora" compares with the shared record, says who updates, and deletes nothing.
    void updateComparesWithTheSharedRecord_data() {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("namedDigest"); // the settings' appengineSha256; empty: none
        QTest::addColumn<QString>("told");
        const QString newer = QStringLiteral(
            "A newer version of Tinkora ( 3 ) is available. This computer's Tinkora is shared by all its accounts: "
            "an administrator updates it with tinkora-offline --install-for-everyone.");
        const QString current = QStringLiteral("Tinkora Is Up To Date!");
        QTest::newRow("older set") << "2" << QString() << newer;
        QTest::newRow("same set") << "3" << QString() << current;
        QTest::newRow("same archives") << "3" << QString(64, u'a') << current;
        QTest::newRow("other archives named") << "3" << QString(64, u'd') << newer;
    }

    void updateComparesWithTheSharedRecord() {
        QFETCH(QString, installed);
        QFETCH(QString, namedDigest);
        QFETCH(QString, told);
        HttpFixture service;
        QVERIFY(service.listen());
        service.route(QStringLiteral("/depsVersion.json"), FixtureResponse::text("3"));
        QJsonObject values{{QStringLiteral("versionBaseAddress"), service.origin()}};
        if (!namedDigest.isEmpty()) {
            values.insert(QStringLiteral("appengineSha256"), namedDigest);
            values.insert(QStringLiteral("buildSha256"), QString(64, u'b'));
            values.insert(QStringLiteral("buildserverSha256"), QString(64, u'c'));
        }
        useSettings(values);
        const QString problem = writeRecord({installed, digests});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(QDir().mkpath(app(QStringLiteral("data/appengine-generated"))));
        const QStringList shared0 = snapshot(shared), own0 = snapshot(home_->appDir());

        MyHomePageState state;
        QSignalSpy snackBars(&state, &MyHomePageState::snackBarRequested);
        state.updateDeps();
        QTRY_VERIFY_WITH_TIMEOUT(state.refresh() == Refresh::none, 10000);
        QCOMPARE(snackBars.size(), 1);
        QCOMPARE(snackBars.first().first().toString(), told);
        QCOMPARE(snapshot(shared), shared0);
        QCOMPARE(snapshot(home_->appDir()), own0);
        QCOMPARE(service.requestsFor(QStringLiteral("/depsVersion.json")).size(), 1);
        QCOMPARE(service.requests().size(), 1); // no archive fetched
    }

    // `--check --json` names the shared installation, the student's own folder, and warns of an
    // instance every computer of the network reaches.
    void checkReportsTheSharedSet_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("status");
        QTest::newRow("all") << "all"
                             << "warning";
        QTest::newRow("loopback") << "loopback"
                                  << "ok";
    }

    void checkReportsTheSharedSet() {
        QFETCH(QString, address);
        QFETCH(QString, status);
        const QString launcher =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../tinkora-offline"));
        if (!QFileInfo::exists(launcher))
            QSKIP("the launcher is not built");
        const QString problem = writeRecord({QStringLiteral("2"), digests});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QFile file(home_->path() + QStringLiteral("/settings.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Nothing answers on the version service's port: no source version, no wait.
        file.write(
            QJsonDocument(QJsonObject{{QStringLiteral("versionBaseAddress"), QStringLiteral("http://127.0.0.1:9")},
                                      {QStringLiteral("devServerAddress"), address}})
                .toJson());
        file.close();
        QProcess check;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TINKORA_OFFLINE_SETTINGS"), file.fileName());
        environment.insert(QStringLiteral("PATH"), QString::fromLocal8Bit(oldPath_)); // no stand-in java
        check.setProcessEnvironment(environment);
        check.start(launcher, {QStringLiteral("--check"), QStringLiteral("--json")});
        QVERIFY(check.waitForFinished(40000));
        const QJsonObject report = QJsonDocument::fromJson(check.readAllStandardOutput()).object();
        QCOMPARE(report.value(QStringLiteral("installation")).toString(), QStringLiteral("shared"));
        QCOMPARE(report.value(QStringLiteral("installedVersion")).toString(), QStringLiteral("2"));
        QCOMPARE(report.value(QStringLiteral("appDirectory")).toString(), home_->appDir());
        QString seen;
        for (const QJsonValue entry : report.value(QStringLiteral("checks")).toArray())
            if (entry[QStringLiteral("name")].toString() == u"devServerAddress")
                seen = entry[QStringLiteral("status")].toString();
        QCOMPARE(seen, status);
    }
};

int main(int argc, char** argv) {
    if (const auto code = helpers::runIfAsked(argc, argv))
        return *code;
    QApplication app(argc, argv);
    if (qgetenv(marker).isEmpty()) {
        if (QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("-rmn"), QStringLiteral("true")}) == 0)
            return privateNetwork::rerunThrough(QStringLiteral("-rmn"), marker, argc, argv);
        unavailable = QStringLiteral("no private mount and network namespace is permitted here (`unshare -rmn`)");
    }
    TestSharedSetUse test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_shared_set_use.moc"
