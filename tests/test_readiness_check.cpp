/*
 * Runs the launcher's readiness check as a child process in prepared situations and compares its
 * JSON report, its plain report and its exit status with what the situation calls for.
 * initTestCase packs the served folders, the kits and the settings files once into a shared
 * temporary folder and starts two servers that the later tests use. A test then makes a temporary
 * home, takes a copy of the environment, calls runCheck once for JSON and once for plain text, and
 * hands both results to verify. The temporary home has to exist before the environment is copied,
 * or the child would get the real HOME.
 */
#include "demo_build.h"
#include "helper_programs.h"
#include "http_fixture.h"
#include "mirror_tool.h"
#include "private_network.h"
#include "temp_home.h"
#include "test_authority.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

// `tinkora-offline --check [--json]` run as the built program, with no display, against
// tinkora-mirror serving the demo set over HTTP and over HTTPS with an authority of this test,
// inside a private network namespace (ports 8888 and 9990 are fixed).
class TestReadinessCheck : public QObject {
    Q_OBJECT
private:
    // Holds the packed folders, settings files and server certificate for the whole run. Members
    // are destroyed in reverse order, so declared first it outlasts the servers that read from it.
    QTemporaryDir work_;
    std::unique_ptr<mirror_tool::Server> plain_, secure_;
    // Fixed numbers, because the origins are written into the packed settings before either server
    // is started.
    static constexpr quint16 plainPort = 8765;
    static constexpr quint16 securePort = 8766;
    // The order is that of the report, not just a set of names: verify compares the whole sequence
    // and uses a name's index as its line number in the plain report. The kit test also relies on
    // the first three places.
    const QStringList names{QStringLiteral("settings"),     QStringLiteral("versionService"),
                            QStringLiteral("downloads"),    QStringLiteral("port8888"),
                            QStringLiteral("port9990"),     QStringLiteral("java"),
                            QStringLiteral("diskSpace"),    QStringLiteral("appDirectory"),
                            QStringLiteral("installation"), QStringLiteral("devServerAddress")};

    QString at(const QString& name) const { return work_.filePath(name); }

    // Found relative to this test's own program, one folder up: from /b/tests it is
    // /b/tests/../tinkora-offline.
    static QString launcher() {
        return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../tinkora-offline"));
    }

    // A file that cannot be opened and one that holds no JSON object both give an empty object, so
    // a caller that depends on a value has to check that value itself.
    static QJsonObject readJson(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }
    static void writeJson(const QString& path, const QJsonObject& values) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(values).toJson());
    }

    // Packs the demo set into the folder with settings for the origin (a kit: its settings inside).
    void pack(const QString& folder, const QString& origin, const QString& settingsFile = {}) {
        QStringList arguments{QStringLiteral("pack")};
        // For "build" this adds two arguments, --build and the path of archives/build.zip in the
        // demo set.
        for (const char* name : {"appengine", "build", "buildserver"})
            arguments << QStringLiteral("--%1").arg(QLatin1String(name))
                      << demoBuildPath(QStringLiteral("archives/%1.zip").arg(QLatin1String(name)));
        arguments << QStringLiteral("--launcher-version") << QStringLiteral("1.0") << QStringLiteral("--deps-version")
                  << QStringLiteral("2") << QStringLiteral("--update-url") << QStringLiteral("https://example.org/t")
                  << QStringLiteral("--base-address") << origin << QStringLiteral("--out") << folder;
        if (!settingsFile.isEmpty())
            arguments << QStringLiteral("--settings") << settingsFile;
        const mirror_tool::Outcome packed = mirror_tool::run(arguments);
        QVERIFY2(packed.code == 0, qPrintable(packed.err));
    }

    struct Run {
        // Stays -1 when the process crashed or was killed for taking too long, which matches none
        // of the statuses the tests expect (0, 1 and 2).
        int exitCode = -1;
        QByteArray out, err;
    };

    // The launcher with no display at all, in the given environment; `wrapper` runs it through
    // another program first (e.g. a private mount).
    static Run runCheck(QProcessEnvironment environment, const QStringList& arguments,
                        const QStringList& wrapper = {}) {
        // Taken out even if the test itself was started with them, so that the check cannot lean
        // on a screen or a platform plugin chosen outside.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        QProcess process;
        process.setProcessEnvironment(environment);
        const QStringList command = wrapper + QStringList{launcher()} + arguments;
        // The event loop runs meanwhile: a server of this process may have to answer.
        QEventLoop loop;
        // Whichever comes first ends the wait: the process finishing, or 60 s, which leaves room
        // for the 15 s the check itself gives to services that never answer. The timer is bound to
        // the loop and is dropped with it when this method returns early.
        connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        process.start(command.first(), command.mid(1));
        Run run;
        if (process.waitForStarted())
            loop.exec();
        // Still running here means that the 60 s ran out. Killing it makes the exit status a
        // crash, so exitCode keeps its -1, while the output written so far is still returned for
        // the failure message.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
        if (process.exitStatus() == QProcess::NormalExit)
            run.exitCode = process.exitCode();
        run.out = process.readAllStandardOutput();
        run.err = process.readAllStandardError();
        return run;
    }

    // The JSON document's shape, the check's status and detail, the exit status and the plain
    // report's lines agree with the situation.
    void verify(const Run& json, const Run& plain, const QString& check, const QString& status, const QString& detail,
                bool ready) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(json.out, &error);
        QVERIFY2(error.error == QJsonParseError::NoError && document.isObject(), json.out + json.err);
        const QJsonObject report = document.object();
        QVERIFY(report.value(QStringLiteral("ready")).isBool());
        QCOMPARE(report.value(QStringLiteral("ready")).toBool(), ready);
        // The exit status has to repeat the verdict of the document: 0 for ready, 1 for not ready.
        // Warnings do not count against it, as the rows with status "warning" are expected to be
        // ready.
        QCOMPARE(json.exitCode, ready ? 0 : 1);
        const QJsonArray checks = report.value(QStringLiteral("checks")).toArray();
        QStringList seen;
        QJsonObject found;
        for (const QJsonValue& entry : checks) {
            const QJsonObject one = entry.toObject();
            // QJsonObject gives its keys sorted, so the expected list is alphabetical whatever
            // order the report wrote them in. Comparing the whole list also rejects an extra key.
            QCOMPARE(one.keys(),
                     QStringList({QStringLiteral("detail"), QStringLiteral("name"), QStringLiteral("status")}));
            QVERIFY(QStringList({QStringLiteral("ok"), QStringLiteral("warning"), QStringLiteral("failed")})
                        .contains(one.value(QStringLiteral("status")).toString()));
            QVERIFY(!one.value(QStringLiteral("detail")).toString().isEmpty());
            seen << one.value(QStringLiteral("name")).toString();
            // Remembers the entry under test while the loop goes on to check the shape of the
            // others.
            if (seen.last() == check)
                found = one;
        }
        // Proves that no check is missing, doubled or out of place, and with that also that the
        // entry looked for was found, before its status and detail are compared.
        QCOMPARE(seen, names);
        QVERIFY2(found.value(QStringLiteral("status")).toString() == status, json.out.constData());
        QVERIFY2(found.value(QStringLiteral("detail")).toString().contains(detail), json.out.constData());
        if (ready) // everything else well too; nothing is installed yet, which is a warning
            for (const QJsonValue& entry : checks)
                if (entry[QStringLiteral("name")] != check)
                    QVERIFY2(entry[QStringLiteral("status")].toString() ==
                                 (entry[QStringLiteral("name")].toString() == u"installation" ? u"warning" : u"ok"),
                             json.out.constData());

        // The two reports come from separate runs in the same situation, so they have to reach the
        // same verdict.
        QCOMPARE(plain.exitCode, json.exitCode);
        // Trimming removes the final newline, which would otherwise give an empty last line. Ten
        // checks and the verdict make eleven lines.
        const QList<QByteArray> lines = plain.out.trimmed().split('\n');
        QCOMPARE(lines.size(), names.size() + 1);
        QVERIFY2(lines.last().startsWith(ready ? "Ready" : "Not ready"), plain.out.constData());
        // The line is picked by position: "port8888" has index 3 in names, so with status "failed"
        // the fourth line must start with "failed ". The space makes sure the status is the whole
        // first word.
        QVERIFY(lines[names.indexOf(check)].startsWith(status.toLatin1() + ' '));
    }

private slots:
    // A skip in this method skips all the tests of the class, so they need not ask again for the
    // private network or the demo set.
    void initTestCase() {
        if (!privateNetwork::inside())
            QSKIP(qPrintable(privateNetwork::unavailableReason()));
        if (!demoSetBuilt())
            QSKIP("the demo set and tinkora-mirror are not built");
        QVERIFY(QFileInfo::exists(launcher()));
        // An authority that names itself as an intercepting proxy would.
        QVERIFY(testing::makeAuthority(work_.path(), QStringLiteral("/O=Example Filter/CN=Example Filter Proxy CA")));
        const QString plainOrigin = QStringLiteral("http://127.0.0.1:%1").arg(plainPort);
        const QString secureOrigin = QStringLiteral("https://127.0.0.1:%1").arg(securePort);
        pack(at(QStringLiteral("plain")), plainOrigin, at(QStringLiteral("plain.json")));
        pack(at(QStringLiteral("secure")), secureOrigin, at(QStringLiteral("secure.json")));
        // Kept in members so that the servers go on running for the tests that follow.
        plain_ = std::make_unique<mirror_tool::Server>();
        QVERIFY2(plain_->start({at(QStringLiteral("plain")), QStringLiteral("--port"), QString::number(plainPort)}),
                 plain_->output().constData());
        secure_ = std::make_unique<mirror_tool::Server>();
        QVERIFY2(secure_->start({at(QStringLiteral("secure")), QStringLiteral("--port"), QString::number(securePort),
                                 QStringLiteral("--cert"), at(QStringLiteral("server.pem")), QStringLiteral("--key"),
                                 at(QStringLiteral("server.key"))}),
                 secure_->output().constData());
        // Two kits, the second without its build archive.
        for (const char* name : {"kit", "kit-without-build"})
            pack(at(QLatin1String(name)), plainOrigin);
        // The archive is stored under its file id, not its name, so the id has to come from the
        // kit's own settings. QFile::remove returns false when there is nothing to remove, so a
        // wrong id fails here and does not leave the kit whole.
        const QJsonObject kitSettings = readJson(at(QStringLiteral("kit-without-build/settings.json")));
        QVERIFY(QFile::remove(at(QStringLiteral("kit-without-build/drive/v3/files/")) +
                              kitSettings.value(QStringLiteral("buildFileId")).toString()));
        // The version service of this file is where nothing listens.
        QJsonObject down = readJson(at(QStringLiteral("plain.json")));
        // The other values stay as packed, so that the version service is the one thing that
        // differs from plain.json.
        down.insert(QStringLiteral("versionBaseAddress"), QStringLiteral("http://127.0.0.1:8799"));
        writeJson(at(QStringLiteral("down.json")), down);
        // An authorities file that holds no certificate.
        QJsonObject badAuthorities = readJson(at(QStringLiteral("plain.json")));
        // Names a file that exists and can be read but is JSON, so the check has to fail over the
        // contents and not over a missing file.
        badAuthorities.insert(QStringLiteral("caCertificatesFile"), at(QStringLiteral("down.json")));
        writeJson(at(QStringLiteral("bad-authorities.json")), badAuthorities);
    }

    void situations_data() {
        // plain.json, secure.json, down.json and bad-authorities.json are made by initTestCase;
        // whole.json and silent.json are written by situations when their row runs; missing.json
        // is never made.
        QTest::addColumn<QString>("settingsFile");
        QTest::addColumn<QString>("setup"); // what else differs from a machine where all is well
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("detail"); // a part of the check's detail
        QTest::addColumn<bool>("ready");

        // The values are streamed in the order in which the columns were added; a new column needs
        // a place in both.
        const auto row = [](const char* name, const char* settingsFile, const char* setup, const char* check,
                            const char* status, const char* detail, bool ready) {
            QTest::newRow(name) << QString::fromUtf8(settingsFile) << QString::fromUtf8(setup)
                                << QString::fromUtf8(check) << QString::fromUtf8(status) << QString::fromUtf8(detail)
                                << ready;
        };
        row("all well", "plain.json", "", "downloads", "ok", "with ranges", true);
        // Port 8888 is taken here as in the "another program" row below, but by a server of the
        // launcher's own, so the result is "ok" and not "failed".
        row("a Tinkora server on 8888", "plain.json", "ours", "port8888", "ok", "a Tinkora server is running", true);
        row("a host that ignores ranges", "whole.json", "no ranges", "downloads", "warning", "without ranges", true);
        // The number after the space is what situations records as the installed set. The packs
        // are made with --deps-version 2, so "installed 2" is up to date and "installed 1" gets
        // the warning to update.
        row("set 2 installed, as offered", "plain.json", "installed 2", "installation", "ok", "set 2 installed", true);
        row("set 1 installed, 2 offered", "plain.json", "installed 1", "installation", "warning", "Update Tinkora",
            true);
        row("another program on 8888", "plain.json", "holder", "port8888", "failed", "which is not part of Tinkora",
            false);
        row("no java", "plain.json", "no java", "java", "failed", "no java on the PATH", false);
        row("services that never answer", "silent.json", "silent", "downloads", "failed",
            "the three archives: no answer came within 15 s", false);
        row("version service down", "down.json", "", "versionService", "failed", "the connection was refused", false);
        // The quoted issuer is the CN given to makeAuthority in initTestCase; the two have to
        // change together.
        row("unknown authority", "secure.json", "", "versionService", "failed", "issued by \"Example Filter Proxy CA\"",
            false);
        row("no settings file", "missing.json", "", "settings", "failed", "no settings file was found", false);
        row("an authorities file without a certificate", "bad-authorities.json", "", "settings", "failed",
            "holds no PEM certificate", false);
        row("no home folder", "plain.json", "no home", "appDirectory", "failed", "HOME is not set", false);
        row("read-only application directory", "plain.json", "read-only", "appDirectory", "failed", "cannot be written",
            false);
    }

    // Brings about the one difference the row names, runs the check in both forms and leaves the
    // reports to verify. What follows covers what verify does not: the pid of a program on the
    // port, the download key staying out of the output, and the home left untouched.
    void situations() {
        QFETCH(QString, settingsFile);
        QFETCH(QString, setup);
        QFETCH(QString, check);
        QFETCH(QString, status);
        QFETCH(QString, detail);
        QFETCH(bool, ready);
        // Must come before the copy of the environment on the next line: it sets HOME for this
        // process, and the launcher gets HOME through that copy.
        TempHome home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TINKORA_OFFLINE_SETTINGS"), at(settingsFile));
        QStringList wrapper;
        // These three are declared outside the branches because they have to last through both
        // runs of the check.
        QProcess holder;
        QTemporaryDir emptyPath;
        HttpFixture fixture;
        if (setup == u"holder" || setup == u"ours") {
            QStringList arguments{QStringLiteral("--serve"), QStringLiteral("8888"), QStringLiteral("a server")};
            // The starter knows its own servers by the application directory on their command line.
            if (setup == u"ours" && QDir().mkpath(home.appDir()))
                arguments << QStringLiteral("--pid-file") << home.appDir() + QStringLiteral("/server.pid");
            // This test program serves as the other server, started with --serve. Waiting for its
            // first output keeps the check from looking at port 8888 too early and finding it
            // free.
            holder.start(QCoreApplication::applicationFilePath(), arguments);
            QVERIFY(holder.waitForReadyRead(10000));
        } else if (setup == u"no ranges" || setup == u"silent") {
            // One server for both services: it sends each file whole, or never answers.
            QVERIFY(fixture.listen());
            // Starts from plain.json to keep its file ids and key; only the two addresses are
            // replaced below.
            QJsonObject values = readJson(at(QStringLiteral("plain.json")));
            FixtureResponse version = FixtureResponse::text("2");
            version.silent = setup == u"silent";
            fixture.route(QStringLiteral("/depsVersion.json"), version);
            for (const char* name : {"appengine", "build", "buildserver"}) {
                // The settings key is put together from the archive's name: "build" gives
                // "buildFileId". The id is then both the name of the packed file and the last part
                // of the address it is served at.
                const QString id = values.value(QLatin1String(name) + QStringLiteral("FileId")).toString();
                FixtureResponse archive;
                archive.bodyFile = at(QStringLiteral("plain/drive/v3/files/")) + id;
                archive.silent = version.silent;
                fixture.route(QStringLiteral("/drive/v3/files/") + id, archive);
            }
            values.insert(QStringLiteral("versionBaseAddress"), fixture.origin());
            values.insert(QStringLiteral("downloadBaseAddress"), fixture.origin());
            // Written here and not in initTestCase, because the fixture whose origin it holds
            // exists just for this row.
            writeJson(at(settingsFile), values);
        } else if (setup.startsWith(u"installed")) {
            for (const char* name : {"appengine", "build", "buildserver"})
                QVERIFY(QDir().mkpath(home.appDir() + u'/' + QLatin1String(name)));
            // QFile does not create folders, so the preferences' folder has to be there before the
            // file is written.
            QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/.local/share/tinkora-offline")));
            // For "installed 1" the section after the space is "1", stored under the key the
            // launcher's preferences use for the installed set.
            writeJson(home.path() + QStringLiteral("/.local/share/tinkora-offline/preferences.json"),
                      {{QStringLiteral("tinkora.depsVersion"), setup.section(u' ', 1)}});
        } else if (setup == u"no home") {
            // Removed from the child's environment alone; this process keeps its HOME.
            environment.remove(QStringLiteral("HOME"));
        } else if (setup == u"no java") {
            // An empty folder as PATH hides java, while the launcher still starts because it is
            // called by its full path.
            environment.insert(QStringLiteral("PATH"), emptyPath.path());
        } else if (setup == u"read-only") {
            // The folder must exist to be mounted onto itself. In the script below "sh" is $0 and
            // the application directory is $1; after the shift, "$@" is the launcher with its
            // arguments, and exec hands its exit status straight back. With -e a refused mount
            // ends the script before the launcher starts, and the message it leaves on the error
            // output is what the skip further down looks for.
            QVERIFY(QDir().mkpath(home.appDir()));
            // Root writes through permissions: only a read-only mount stops it.
            wrapper = QStringList{QStringLiteral("unshare"),
                                  QStringLiteral("-m"),
                                  QStringLiteral("/bin/sh"),
                                  QStringLiteral("-ec"),
                                  QStringLiteral("mount --bind \"$1\" \"$1\"; mount -o remount,bind,ro \"$1\"; shift; "
                                                 "exec \"$@\""),
                                  QStringLiteral("sh"),
                                  home.appDir()};
        }
        // The missing.json row has no file to read a key from, so plain.json's key is looked for
        // there instead.
        const QString named = QFileInfo::exists(at(settingsFile)) ? settingsFile : QStringLiteral("plain.json");
        const QString key = readJson(at(named)).value(QStringLiteral("downloadApiKey")).toString();
        // An empty key would make the search through the output below meaningless.
        QVERIFY(!key.isEmpty());

        const Run json = runCheck(environment, {QStringLiteral("--check"), QStringLiteral("--json")}, wrapper);
        // Tested before the plain run and before verify, so that a machine that forbids the mount
        // skips the row and does not fail it.
        if (setup == u"read-only" && json.err.contains("mount"))
            QSKIP(qPrintable(QStringLiteral("no read-only mount here: %1").arg(QString::fromLocal8Bit(json.err))));
        const Run plain = runCheck(environment, {QStringLiteral("--check")}, wrapper);
        verify(json, plain, check, status, detail, ready);
        // A failed QVERIFY inside verify returns from verify alone, so without this test the
        // method would carry on with reports already known to be wrong.
        if (QTest::currentTestFailed())
            return;
        // True in the "holder" and "ours" rows, where a server was started; in the others this
        // QProcess was never used.
        if (holder.state() == QProcess::Running) // named by its pid
            QVERIFY(json.out.contains(QStringLiteral("(pid %1)").arg(holder.processId()).toUtf8()));
        // All four outputs are searched, the error output included, since a message about a failed
        // request could carry the key as well.
        for (const QByteArray& output : {json.out, json.err, plain.out, plain.err})
            QVERIFY2(!output.contains(key.toLatin1()), output.constData());
        // It looked and changed nothing: no folder made, no preference written.
        if (setup == u"" || setup == u"holder" || setup == u"no java") {
            // Rows such as "ours", "installed 2" and "read-only" are left out because their setup
            // makes the application directory itself.
            QVERIFY(!QFileInfo::exists(home.appDir()));
            QVERIFY(!QFileInfo::exists(home.path() + QStringLiteral("/.local/share/tinkora-offline")));
        }
        if (holder.state() != QProcess::NotRunning) {
            QCOMPARE(holder.state(), QProcess::Running); // never stopped by the check
            // Ended and waited for so that port 8888 is free again for the next row. After an
            // early return the destructor of QProcess does the same.
            holder.kill();
            holder.waitForFinished();
        }
    }

    // --json alone would open the window: it is refused as a wrong command line is.
    void jsonAloneIsRefused() {
        TempHome home;
        const Run run = runCheck(QProcessEnvironment::systemEnvironment(), {QStringLiteral("--json")});
        // 2 stands apart from the 1 of a report that says not ready, so a caller can tell a wrong
        // command line from a machine with a problem.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("--json goes with --check"), run.err.constData());
        QVERIFY(run.out.isEmpty());
    }

    // A launcher open with the same home holds its lock; the check runs beside it and leaves it be.
    void besideAnOpenLauncher() {
        TempHome home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TINKORA_OFFLINE_SETTINGS"), at(QStringLiteral("plain.json")));
        QProcess open;
        QProcessEnvironment withScreen = environment;
        // Lets the open launcher run without a screen. It goes into a separate copy, so the
        // environment for the checks does not have it.
        withScreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        open.setProcessEnvironment(withScreen);
        open.start(launcher(), {});
        // The lock file shows that the launcher has come far enough to hold its lock; checking
        // sooner would not test the two side by side.
        QTRY_VERIFY_WITH_TIMEOUT(
            QFile::exists(home.path() + QStringLiteral("/.local/share/tinkora-offline/launcher.lock")), 10000);
        const Run json = runCheck(environment, {QStringLiteral("--check"), QStringLiteral("--json")});
        const Run plain = runCheck(environment, {QStringLiteral("--check")});
        // With ready given as true, verify also demands "ok" for the other checks apart from the
        // installation warning, so an open launcher must not make a port or the application
        // directory look taken.
        verify(json, plain, QStringLiteral("settings"), QStringLiteral("ok"), QStringLiteral("plain.json"), true);
        QCOMPARE(open.state(), QProcess::Running);
        open.kill();
        open.waitForFinished();
    }

    // From a kit (--source) its files stand for the services; no settings file is named.
    void kit_data() {
        QTest::addColumn<QString>("kit");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("ready");
        // Both rows look at "downloads", so the lambda fills in that column itself.
        const auto row = [](const char* name, const char* kit, const char* status, const char* detail, bool ready) {
            QTest::newRow(name) << QString::fromUtf8(kit) << QStringLiteral("downloads") << QString::fromUtf8(status)
                                << QString::fromUtf8(detail) << ready;
        };
        row("whole", "kit", "ok", "holds the three archives", true);
        // The expected text stops before the file id, which is not known until the kit is packed.
        row("without build.zip", "kit-without-build", "failed", "build.zip (drive/v3/files/", false);
    }

    void kit() {
        QFETCH(QString, kit);
        QFETCH(QString, check);
        QFETCH(QString, status);
        QFETCH(QString, detail);
        QFETCH(bool, ready);
        TempHome home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A settings file named in the environment of the test run would otherwise reach the
        // launcher alongside the kit.
        environment.remove(QStringLiteral("TINKORA_OFFLINE_SETTINGS"));
        const QStringList arguments{QStringLiteral("--source"), at(kit), QStringLiteral("--check")};
        const Run json = runCheck(environment, arguments + QStringList{QStringLiteral("--json")});
        const Run plain = runCheck(environment, arguments);
        verify(json, plain, check, status, detail, ready);
        const QByteArray named = "kit " + at(kit).toUtf8();
        // value gives an empty line when the index is past the end, so a report that is too short
        // fails the comparison and does not read outside the list.
        for (const int line : {0, 1, 2}) // settings, versionService, downloads
            QVERIFY2(plain.out.split('\n').value(line).contains(named), plain.out.constData());
        // Holds for the incomplete kit as well as the whole one: checking a kit must not begin to
        // install it.
        QVERIFY(!QFileInfo::exists(home.appDir()));
    }
};

TINKORA_TEST_MAIN_IN_PRIVATE_NETWORK(TestReadinessCheck)
#include "test_readiness_check.moc"
