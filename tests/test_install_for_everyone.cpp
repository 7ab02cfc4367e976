#include "demo_build.h"
#include "helper_programs.h"
#include "http_fixture.h"
#include "launcher_child.h"
#include "zip_writer.h"

#include <QApplication>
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
#include <sys/stat.h>
#include <unistd.h>

// `tinkora-offline --install-for-everyone` run as the built program, as root, in namespaces of its
// own: a mount namespace with a tmpfs on the shared folder, a network namespace (ports 8888 and
// 9990 are fixed) and a process namespace (only this test's processes may name the shared folder),
// against a loopback HTTP server of small real archives, and from a kit. Then two students, each an
// account of their own, start the demo set from the read-only shared folder one after the other.
namespace {

const char* const marker = "TINKORA_INSTALL_FOR_EVERYONE_NAMESPACES";
const QString shared = QStringLiteral("/var/lib/tinkora-offline");
QString unavailable;

// A command's prefix that runs it as the account `id`, with no groups.
QStringList asAccount(uint id) {
    return {QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(id), QStringLiteral("--regid=%1").arg(id),
            QStringLiteral("--clear-groups")};
}
const QStringList asNobody = asAccount(65534);

// One dependency set: its version and three archives, each with a file identifier of its own.
struct Set {
    QString version;
    QList<QByteArray> archives; // appengine, build, buildserver
    QStringList ids;
};

QByteArray sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QStringList fileIds(const QString& version) {
    QStringList ids;
    for (const char* name : {"appengine", "build", "buildserver"})
        ids << QStringLiteral("%1%2").arg(QLatin1String(name), version).leftJustified(33, u'x');
    return ids;
}

// Archives made as a careless packer would: files only their owner may read, a script only its
// owner may run.
Set makeSet(const QString& version) {
    using zip_writer::Entry;
    const QByteArray tag = version.toLatin1();
    Set set{version, {}, fileIds(version)};
    set.archives << zip_writer::bytes({Entry{"bin/", {}, 040700},
                                       Entry{"bin/dev_appserver.sh", "#!/bin/sh\necho " + tag + "\n", 0100700},
                                       Entry{"lib/devserver.jar", "jar " + tag, 0100600}})
                 << zip_writer::bytes({Entry{"build/war/index.html", "set " + tag, 0100600}})
                 << zip_writer::bytes({Entry{"buildserver.jar", "build server " + tag, 0100600}});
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

// The demo set's real archives, with Java servers, as the given version.
Set demoSet(const QString& version) {
    Set set{version, {}, fileIds(version)};
    for (const char* name : {"appengine", "build", "buildserver"})
        set.archives << readFile(demoBuildPath(QStringLiteral("archives/%1.zip").arg(QLatin1String(name))));
    return set;
}

// A student of the lab: an account of their own with a home of their own.
struct Student {
    uint id;
    QString home;
    QString data() const { return home + QStringLiteral("/.tinkora/data"); }
    QString datastore() const { return data() + QStringLiteral("/appengine-generated/local_db.bin"); }
};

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
    Set demo_ = demoSet(QStringLiteral("4"));
    Set five_ = makeSet(QStringLiteral("5"));
    QTemporaryDir lab_; // every account may pass through it
    QList<Student> students_;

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

    static QString remount(const char* mode) {
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-o"), QStringLiteral("remount,") + QLatin1String(mode), shared});
        if (mount.waitForFinished() && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0)
            return {};
        return QStringLiteral("mount -o remount,%1: ").arg(QLatin1String(mode)) +
               QString::fromLocal8Bit(mount.readAllStandardError());
    }

    // Exit code of the command run as the account; -1 when it did not end.
    static int runAs(uint id, const QStringList& command) {
        QProcess process;
        const QStringList whole = asAccount(id) + command;
        process.start(whole.first(), whole.mid(1));
        if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit)
            return -1;
        return process.exitCode();
    }

    // One session of the student as their own account, on the real home screen, which must open
    // on "Start Tinkora": the start, a project saved into the datastore (the launcher makes only
    // its folder, so a file there is the development server's), "Close Instance". Empty when
    // every step was done; else what the launcher showed and said.
    QString session(const Student& student) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                 "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), student.home);
        environment.insert(QStringLiteral("TINKORA_OFFLINE_SETTINGS"), lab_.filePath(QStringLiteral("settings.json")));
        environment.insert(QStringLiteral("PATH"),
                           lab_.filePath(QStringLiteral("bin")) + u':' + environment.value(QStringLiteral("PATH")));
        const QString report = student.home + QStringLiteral("/report.json");
        const QString save = QStringLiteral("sh:store=\"$HOME/.tinkora/data/appengine-generated/local_db.bin\"; "
                                            "[ -f \"$store\" ] && [ ! -s \"$store\" ] && "
                                            "echo \"project of $(id -u)\" >> \"$store\"");
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        const QStringList command =
            asAccount(student.id) + QStringList{QCoreApplication::applicationFilePath()} +
            launcherChild::arguments(report, {QStringLiteral("start"), save, QStringLiteral("close")});
        child.start(command.first(), command.mid(1));
        // The version service answers from this event loop.
        if (!QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 150000)) {
            child.kill();
            child.waitForFinished();
        }
        if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
            return {};
        return QString::fromUtf8(QJsonDocument(launcherChild::readReport(report)).toJson() + child.readAll());
    }

    static void verifyRecord(const Set& set) {
        const QJsonObject record =
            QJsonDocument::fromJson(readFile(shared + QStringLiteral("/installed.json"))).object();
        QCOMPARE(record.value(QStringLiteral("depsVersion")).toString(), set.version);
        QStringList digests;
        for (const QByteArray& archive : set.archives)
            digests << QString::fromLatin1(sha256(archive));
        QCOMPARE(record.value(QStringLiteral("depsArchives")).toString(), digests.join(u' '));
    }

    void verifyInstalled(const Set& set) {
        verifyRecord(set);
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
        for (const Set* set : {&two_, &three_, &demo_, &five_})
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

    // Two students, each an account of their own, start the demo set one after the other from the
    // shared folder, read-only throughout: no archive is fetched, each development server makes
    // its datastore where the launcher's flags say, and neither student can read the other's.
    void studentsStartFromTheSharedSet() {
        QVERIFY2(!demo_.archives.contains(QByteArray()),
                 "the demo archives were not built: the build needs JDK 17 and zip (scripts/setup installs both)");
        serve(demo_);
        const Run installed = run({QStringLiteral("--install-for-everyone")}, at(QStringLiteral("settings-4.json")));
        QVERIFY2(installed.exitCode == 0, qPrintable(installed.out + installed.err));
        verifyRecord(demo_);
        QVERIFY(QFileInfo(shared + QStringLiteral("/appengine/bin/dev_appserver.sh")).isExecutable());
        const QString readOnly = remount("ro");
        QVERIFY2(readOnly.isEmpty(), qPrintable(readOnly));
        QVERIFY(!QFile(shared + QStringLiteral("/probe")).open(QIODevice::WriteOnly)); // even to root

        QVERIFY(lab_.isValid());
        const QString settings = lab_.filePath(QStringLiteral("settings.json"));
        QVERIFY(writeFile(settings, readFile(at(QStringLiteral("settings-4.json")))));
        QCOMPARE(::chmod(QFile::encodeName(lab_.path()).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(settings).constData(), 0644), 0);
        QVERIFY(QDir().mkpath(lab_.filePath(QStringLiteral("bin"))));
        helpers::writeScript(lab_.filePath(QStringLiteral("bin/x-www-browser")), QStringLiteral("exit 0\n"));
        for (const uint id : {2001u, 2002u}) {
            const Student student{id, lab_.filePath(QStringLiteral("home-%1").arg(id))};
            QVERIFY(QDir().mkpath(student.home));
            QCOMPARE(::chown(QFile::encodeName(student.home).constData(), id, id), 0);
            QCOMPARE(::chmod(QFile::encodeName(student.home).constData(), 0755), 0); // the launcher keeps data/ private
            students_ << student;
        }

        const QMap<QString, QString> before = snapshot(shared);
        const qsizetype fetched = archiveRequests();
        for (const Student& student : std::as_const(students_)) {
            const QString problem = session(student);
            QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("student %1: ").arg(student.id) + problem));
            QCOMPARE(archiveRequests(), fetched);
            QCOMPARE(snapshot(shared), before);
            QCOMPARE(readFile(student.datastore()), QByteArray("project of ") + QByteArray::number(student.id) + '\n');
            for (const QString& path : {student.data(), student.datastore()})
                QVERIFY2(QFileInfo(path).ownerId() == student.id, qPrintable(path));
            QCOMPARE(QFileInfo(student.data()).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                  QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                                  QFileDevice::WriteUser | QFileDevice::ExeUser);
        }
        // Each reads their own projects, never the other's.
        for (const Student& reader : std::as_const(students_))
            for (const Student& owner : std::as_const(students_))
                QCOMPARE(runAs(reader.id, {QStringLiteral("cat"), owner.datastore()}) == 0, reader.id == owner.id);
        // No datastore anywhere else: not in the shared war, not in another home.
        QStringList datastores;
        for (const QString& root : {lab_.path(), shared}) {
            QDirIterator it(root, {QStringLiteral("local_db.bin")}, QDir::Files | QDir::Hidden,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                datastores << it.next();
        }
        datastores.sort();
        QCOMPARE(datastores, (QStringList{students_[0].datastore(), students_[1].datastore()}));
    }

    // The administrator's update while both students have projects keeps every one of them.
    void updateKeepsEveryStudentsProjects() {
        QCOMPARE(students_.size(), 2);
        QList<QMap<QString, QString>> projects;
        for (const Student& student : std::as_const(students_))
            projects << snapshot(student.data());
        QVERIFY(!projects.first().isEmpty());
        serve(five_);
        const QString writable = remount("rw");
        QVERIFY2(writable.isEmpty(), qPrintable(writable));
        const Run updated = run({QStringLiteral("--install-for-everyone")}, at(QStringLiteral("settings-5.json")));
        const QString readOnly = remount("ro");
        QVERIFY2(updated.exitCode == 0, qPrintable(updated.out + updated.err));
        QVERIFY2(readOnly.isEmpty(), qPrintable(readOnly));
        verifyInstalled(five_);
        for (qsizetype i = 0; i < students_.size(); ++i)
            QCOMPARE(snapshot(students_[i].data()), projects[i]);
    }
};

// The whole program runs again as root in mount, network and process namespaces of its own, with
// its own /proc and loopback up.
int main(int argc, char** argv) {
    if (const auto code = helpers::runIfAsked(argc, argv))
        return *code;
    QApplication application(argc, argv);
    if (const auto code = launcherChild::runIfAsked(argc, argv)) // a student's session
        return *code;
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
