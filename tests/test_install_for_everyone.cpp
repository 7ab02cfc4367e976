#include "helper_programs.h"
#include "http_fixture.h"
#include "zip_writer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <unistd.h>

// `tinkora-offline --install-for-everyone` run as the built program, as root, in namespaces of its
// own: a mount namespace with a tmpfs on the shared folder, a network namespace (ports 8888 and
// 9990 are fixed) and a process namespace (only this test's processes may name the shared folder),
// against a loopback HTTP server of small real archives, and from a kit.
namespace {

const char* const marker = "TINKORA_INSTALL_FOR_EVERYONE_NAMESPACES";
const QString shared = QStringLiteral("/var/lib/tinkora-offline");
const QStringList asNobody{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                           QStringLiteral("--clear-groups")};
QString unavailable;

// One dependency set: its version and three archives, each with a file identifier of its own.
struct Set {
    QString version;
    QList<QByteArray> archives; // appengine, build, buildserver
    QStringList ids;
};

QByteArray sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Archives made as a careless packer would: files only their owner may read, a script only its
// owner may run.
Set makeSet(const QString& version) {
    using zip_writer::Entry;
    const QByteArray tag = version.toLatin1();
    Set set{version, {}, {}};
    set.archives << zip_writer::bytes({Entry{"bin/", {}, 040700},
                                       Entry{"bin/dev_appserver.sh", "#!/bin/sh\necho " + tag + "\n", 0100700},
                                       Entry{"lib/devserver.jar", "jar " + tag, 0100600}})
                 << zip_writer::bytes({Entry{"build/war/index.html", "set " + tag, 0100600}})
                 << zip_writer::bytes({Entry{"buildserver.jar", "build server " + tag, 0100600}});
    for (const char* name : {"appengine", "build", "buildserver"})
        set.ids << QStringLiteral("%1%2").arg(QLatin1String(name), version).leftJustified(33, u'x');
    return set;
}

QJsonObject settingsFor(const Set& set, const QString& origin) {
    QJsonObject values{{QStringLiteral("versionBaseAddress"), origin},
                       {QStringLiteral("downloadBaseAddress"), origin},
                       {QStringLiteral("downloadApiKey"), QStringLiteral("k").repeated(39)},
                       {QStringLiteral("shutdownToken"), QStringLiteral("abcde")}};
    const char* names[] = {"appengine", "build", "buildserver"};
    for (int i = 0; i < 3; ++i) {
        values.insert(QStringLiteral("%1FileId").arg(QLatin1String(names[i])), set.ids[i]);
        values.insert(QStringLiteral("%1Sha256").arg(QLatin1String(names[i])),
                      QString::fromLatin1(sha256(set.archives[i])));
    }
    return values;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry below the folder with its mode and content; `only` limits it to those names at the top.
QMap<QString, QString> snapshot(const QString& folder, const QStringList& only = {}) {
    QMap<QString, QString> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        const QString relative = QDir(folder).relativeFilePath(entry.filePath());
        if (!only.isEmpty() && !only.contains(relative.section(u'/', 0, 0)))
            continue;
        entries.insert(relative,
                       QString::number(int(entry.permissions()), 16) + u' ' +
                           QString::fromLatin1(sha256(entry.isDir() ? QByteArray() : readFile(entry.filePath()))));
    }
    return entries;
}

const QStringList installedNames{QStringLiteral("appengine"), QStringLiteral("build"), QStringLiteral("buildserver"),
                                 QStringLiteral("installed.json")};

} // namespace

class TestInstallForEveryone : public QObject {
    Q_OBJECT
private:
    QTemporaryDir work_;
    HttpFixture server_;
    Set two_ = makeSet(QStringLiteral("2"));
    Set three_ = makeSet(QStringLiteral("3"));

    QString at(const QString& name) const { return work_.filePath(name); }
    static QString launcher() {
        return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../tinkora-offline"));
    }

    struct Run {
        int exitCode = -1;
        QString out, err;
    };

    // The launcher with no display, with the settings file; `wrapper` runs it through another
    // program first. The loop turns meanwhile: the server is this process's.
    Run run(const QStringList& arguments, const QString& settingsFile, const QStringList& wrapper = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("HOME"), at(QStringLiteral("home")));
        environment.insert(QStringLiteral("TINKORA_OFFLINE_SETTINGS"), settingsFile);
        QProcess process;
        process.setProcessEnvironment(environment);
        const QStringList command = wrapper + QStringList{launcher()} + arguments;
        QEventLoop loop;
        connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(40000, &loop, &QEventLoop::quit);
        process.start(command.first(), command.mid(1));
        Run result;
        if (process.waitForStarted())
            loop.exec();
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
        if (process.exitStatus() == QProcess::NormalExit)
            result.exitCode = process.exitCode();
        result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        result.err = QString::fromLocal8Bit(process.readAllStandardError());
        return result;
    }

    // The archive requests the server has had so far.
    qsizetype archiveRequests() const {
        const QStringList requests = server_.requests();
        return std::count_if(requests.begin(), requests.end(),
                             [](const QString& target) { return target.startsWith(QStringLiteral("/drive/")); });
    }

    void serve(const Set& set) {
        server_.route(QStringLiteral("/depsVersion.json"), FixtureResponse::text(set.version.toLatin1()));
        for (int i = 0; i < 3; ++i) {
            FixtureResponse archive;
            archive.body = set.archives[i];
            archive.headers = {{"Content-Type", "application/zip"}};
            server_.route(QStringLiteral("/drive/v3/files/") + set.ids[i], archive);
        }
    }

    void verifyInstalled(const Set& set) {
        const QJsonObject record =
            QJsonDocument::fromJson(readFile(shared + QStringLiteral("/installed.json"))).object();
        QCOMPARE(record.value(QStringLiteral("depsVersion")).toString(), set.version);
        QStringList digests;
        for (const QByteArray& archive : set.archives)
            digests << QString::fromLatin1(sha256(archive));
        QCOMPARE(record.value(QStringLiteral("depsArchives")).toString(), digests.join(u' '));
        QCOMPARE(readFile(shared + QStringLiteral("/build/build/war/index.html")), "set " + set.version.toLatin1());
    }

private slots:
    void initTestCase() {
        if (!unavailable.isEmpty())
            QSKIP(qPrintable(unavailable));
        QVERIFY(QFileInfo::exists(launcher()));
        QVERIFY(server_.listen());
        // The mount point is made in the machine's tree; the tmpfs on it is this namespace's alone.
        QVERIFY(QDir().mkpath(shared));
        QCOMPARE(QProcess::execute(QStringLiteral("mount"),
                                   {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                    QStringLiteral("mode=0755"), QStringLiteral("tinkora-test"), shared}),
                 0);
        QVERIFY(QDir().mkpath(at(QStringLiteral("home"))));
        for (const Set* set : {&two_, &three_})
            QVERIFY(writeFile(at(QStringLiteral("settings-%1.json").arg(set->version)),
                              QJsonDocument(settingsFor(*set, server_.origin())).toJson()));
        // A kit of set 3, as tinkora-mirror packs one: its settings, the three values, the archives.
        const QString kit = at(QStringLiteral("kit"));
        QVERIFY(writeFile(kit + QStringLiteral("/settings.json"), readFile(at(QStringLiteral("settings-3.json")))));
        QVERIFY(writeFile(kit + QStringLiteral("/version.json"), "1.0"));
        QVERIFY(writeFile(kit + QStringLiteral("/depsVersion.json"), "3"));
        QVERIFY(writeFile(kit + QStringLiteral("/updateURL.json"), "\"https://example.org/t\""));
        for (int i = 0; i < 3; ++i)
            QVERIFY(writeFile(kit + QStringLiteral("/drive/v3/files/") + three_.ids[i], three_.archives[i]));
    }

    void helpNamesTheOption() {
        const Run help = run({QStringLiteral("--help")}, QString());
        QCOMPARE(help.exitCode, 0);
        QVERIFY2(help.out.contains(QStringLiteral("--install-for-everyone")), qPrintable(help.out));
    }

    // Installed whole and readable by every account; a second run fetches nothing.
    void installsFromTheMirror() {
        serve(two_);
        // An administrator's tight umask leaves every account out, unless the modes are set.
        const Run first =
            run({QStringLiteral("--install-for-everyone")}, at(QStringLiteral("settings-2.json")),
                {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("umask 077 && exec \"$0\" \"$@\"")});
        QVERIFY2(first.exitCode == 0, qPrintable(first.out + first.err));
        QVERIFY2(first.out.contains(QStringLiteral("buildserver.zip: verified")), qPrintable(first.out));
        QCOMPARE(archiveRequests(), 3);
        verifyInstalled(two_);
        QCOMPARE(QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), installedNames);
        const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                         QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        const auto runnable =
            QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        const QMap<QString, QFileDevice::Permissions> modes{
            {QString(), all | runnable},
            {QStringLiteral("installed.json"), all},
            {QStringLiteral("appengine/bin"), all | runnable},
            {QStringLiteral("appengine/bin/dev_appserver.sh"), all | runnable},
            {QStringLiteral("appengine/lib/devserver.jar"), all},
            {QStringLiteral("build/build/war/index.html"), all},
            {QStringLiteral("buildserver/buildserver.jar"), all}};
        for (auto mode = modes.begin(); mode != modes.end(); ++mode)
            QVERIFY2(QFileInfo(shared + u'/' + mode.key()).permissions() == mode.value(), qPrintable(mode.key()));
        // Another account reads it all.
        QProcess reader;
        reader.start(asNobody.first(),
                     asNobody.mid(1) + QStringList{QStringLiteral("cat"),
                                                   shared + QStringLiteral("/build/build/war/index.html"),
                                                   shared + QStringLiteral("/installed.json")});
        QVERIFY(reader.waitForFinished());
        QCOMPARE(reader.exitCode(), 0);

        const Run second = run({QStringLiteral("--install-for-everyone")}, at(QStringLiteral("settings-2.json")));
        QVERIFY2(second.exitCode == 0, qPrintable(second.out + second.err));
        QVERIFY2(second.out.contains(QStringLiteral("is current (set 2)")), qPrintable(second.out));
        QCOMPARE(archiveRequests(), 3);
        QCOMPARE(server_.requests().filter(QStringLiteral("/depsVersion.json")).size(), 2);
    }

    // Each changes nothing at all in the shared folder and fetches no archive.
    void refusals_data() {
        QTest::addColumn<QStringList>("wrapper");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("other"); // a command running meanwhile; "SELF" is this program
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said"); // part of standard error

        const QStringList install{QStringLiteral("--install-for-everyone")};
        QTest::newRow("not an administrator")
            << asNobody << install << QStringList() << 1 << QStringLiteral("only an administrator may run it");
        QTest::newRow("an unknown option") << QStringList() << (install + QStringList{QStringLiteral("--fast")})
                                           << QStringList() << 2 << QStringLiteral("Unknown option 'fast'");
        QTest::newRow("with --check") << QStringList() << (install + QStringList{QStringLiteral("--check")})
                                      << QStringList() << 2 << QStringLiteral("go alone");
        QTest::newRow("a kit that is not there")
            << QStringList() << (install + QStringList{QStringLiteral("--source"), QStringLiteral("/nonexistent")})
            << QStringList() << 2 << QStringLiteral("does not exist");
        QTest::newRow("another account's server on 8888")
            << QStringList() << install
            << (asNobody + QStringList{QStringLiteral("SELF"), QStringLiteral("--serve"), QStringLiteral("8888"),
                                       QStringLiteral("server")})
            << 1 << QStringLiteral("user nobody, pid ");
        QTest::newRow("a program running from the shared folder")
            << QStringList() << install
            << QStringList{QStringLiteral("SELF"), QStringLiteral("--serve"), QStringLiteral("0"),
                           shared + QStringLiteral("/appengine/bin")}
            << 1 << QStringLiteral("user root, pid ");
    }

    void refusals() {
        QFETCH(QStringList, wrapper);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, other);
        other.replaceInStrings(QRegularExpression(QStringLiteral("^SELF$")), QCoreApplication::applicationFilePath());
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        QVERIFY(QFile::exists(shared + QStringLiteral("/installed.json")));
        serve(three_); // a newer set is offered
        const QMap<QString, QString> before = snapshot(shared);
        const qsizetype fetched = archiveRequests();
        QProcess running;
        if (!other.isEmpty()) {
            running.start(other.first(), other.mid(1));
            QVERIFY(running.waitForStarted());
            QVERIFY(running.waitForReadyRead(10000)); // it writes once it listens
        }
        const qint64 pid = running.processId();
        const Run refused = run(arguments, at(QStringLiteral("settings-3.json")), wrapper);
        running.kill();
        running.waitForFinished();
        QVERIFY2(refused.exitCode == exitCode, qPrintable(refused.out + refused.err));
        QVERIFY2(refused.err.contains(said), qPrintable(refused.err));
        if (!other.isEmpty()) // setpriv runs the helper in its own place
            QVERIFY2(refused.err.contains(said + QString::number(pid)), qPrintable(refused.err));
        QCOMPARE(refused.err.trimmed().count(u'\n'), exitCode == 2 ? 1 : 0); // a wrong command line adds the hint
        QCOMPARE(snapshot(shared), before);
        QCOMPARE(archiveRequests(), fetched);
    }

    // An archive that fails its digest ends the update before anything is replaced.
    void failedDownloadKeepsTheSet() {
        serve(three_);
        FixtureResponse wrong;
        wrong.body = two_.archives[1];
        wrong.headers = {{"Content-Type", "application/zip"}};
        server_.route(QStringLiteral("/drive/v3/files/") + three_.ids[1], wrong);
        const QMap<QString, QString> before = snapshot(shared, installedNames);
        const Run failed = run({QStringLiteral("--install-for-everyone")}, at(QStringLiteral("settings-3.json")));
        QVERIFY2(failed.exitCode == 1, qPrintable(failed.out + failed.err));
        QVERIFY2(failed.err.startsWith(QStringLiteral("tinkora-offline: build.zip failed verification")),
                 qPrintable(failed.err));
        QCOMPARE(failed.err.trimmed().count(u'\n'), 0);
        QCOMPARE(snapshot(shared, installedNames), before);
        verifyInstalled(two_);
        for (const QString& name : QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            QVERIFY2(!name.endsWith(QStringLiteral(".unpacking")) && !name.endsWith(QStringLiteral(".deleting")),
                     qPrintable(name));
    }

    // The newer set from a kit, with no network; the set before it is replaced whole.
    void updatesFromAKit() {
        const qsizetype fetched = server_.requests().size();
        const Run updated =
            run({QStringLiteral("--install-for-everyone"), QStringLiteral("--source"), at(QStringLiteral("kit"))},
                at(QStringLiteral("settings-2.json")));
        QVERIFY2(updated.exitCode == 0, qPrintable(updated.out + updated.err));
        QCOMPARE(server_.requests().size(), fetched);
        verifyInstalled(three_);
        QCOMPARE(QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), installedNames);
        QCOMPARE(readFile(shared + QStringLiteral("/appengine/bin/dev_appserver.sh")), "#!/bin/sh\necho 3\n");
    }
};

// The whole program runs again as root in mount, network and process namespaces of its own, with
// its own /proc and loopback up.
int main(int argc, char** argv) {
    if (const auto code = helpers::runIfAsked(argc, argv))
        return *code;
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariable(marker) != QStringLiteral("1")) {
        if (::geteuid() != 0) {
            unavailable = QStringLiteral("only root may install for every account and run a process as another");
        } else if (QProcess::execute(
                       QStringLiteral("unshare"),
                       {QStringLiteral("-mnpf"), QStringLiteral("--mount-proc"), QStringLiteral("true")}) != 0) {
            unavailable = QStringLiteral("`unshare -mnpf --mount-proc` is not permitted here");
        } else {
            QProcess again;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(marker), QStringLiteral("1"));
            again.setProcessEnvironment(environment);
            again.setProcessChannelMode(QProcess::ForwardedChannels);
            again.start(
                QStringLiteral("unshare"),
                QStringList{QStringLiteral("-mnpf"), QStringLiteral("--mount-proc"), QStringLiteral("sh"),
                            QStringLiteral("-c"),
                            QStringLiteral("PATH=\"$PATH:/usr/sbin:/sbin\" ip link set lo up && exec \"$0\" \"$@\""),
                            application.applicationFilePath()} +
                    application.arguments().mid(1));
            if (!again.waitForFinished(-1) || again.exitStatus() != QProcess::NormalExit)
                return 1;
            return again.exitCode();
        }
    }
    TestInstallForEveryone test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_install_for_everyone.moc"
