#include "async_wait.h"
#include "base/settings.h"
#include "demo_build.h"
#include "helper_programs.h"
#include "home_page_driver.h"
#include "instance/starter.h"
#include "launcher_child.h"
#include "mirror_tool.h"
#include "nginx_server.h"
#include "platform/port_owner.h"
#include "platform/preferences.h"
#include "private_network.h"
#include "raw_http.h"
#include "read_all.h"
#include "temp_home.h"
#include "test_authority.h"
#include "zip_writer.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSslCertificate>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <string_view>
#include <unistd.h>

// The whole road of a first use, through the buttons of the real home screen, against
// tinkora-mirror (and once against nginx) serving the demo dependency set over HTTPS with an
// authority of this test, with the real demo servers on ports 8888 and 9990 inside a private
// network namespace.
class TestE2eRoad : public QObject {
    Q_OBJECT
private:
    QTemporaryDir work_; // the authority, mirror folders, the launcher's settings, a fake browser
    QByteArray oldPath_;
    std::unique_ptr<TempHome> home_;
    std::unique_ptr<mirror_tool::Server> mirror_;
    std::unique_ptr<nginx::Server> nginx_; // when it serves in place of tinkora-mirror
    static constexpr quint16 nginxPort = 8443;
    QString folder_; // what the mirror serves
    // An address of the private network that is not loopback: Qt never sends loopback names
    // through a proxy, so the proxied road reaches its mirror here.
    const QString outsideAddress = QStringLiteral("10.77.0.1");

    QString at(const QString& name) const { return work_.filePath(name); }
    QString appPath(const QString& name) const { return home_->appDir() + u'/' + name; }
    QString settingsFile() const { return at(QStringLiteral("settings.json")); }

    static QByteArray readAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void writeAll(const QString& path, const QByteArray& content) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size());
    }
    static QByteArray demoSource(const QString& relative) {
        return readAll(qEnvironmentVariable("TINKORA_SOURCE_DIR") + QStringLiteral("/demo/") + relative);
    }

    // Serves an empty folder over HTTPS on the given port (0: any); the folder is published later.
    bool serveMirror(quint16 port = 0, const QString& address = QStringLiteral("127.0.0.1")) {
        mirror_ = std::make_unique<mirror_tool::Server>();
        return mirror_->start({folder_, QStringLiteral("--port"), QString::number(port), QStringLiteral("--bind"),
                               address, QStringLiteral("--cert"), at(QStringLiteral("server.pem")),
                               QStringLiteral("--key"), at(QStringLiteral("server.key"))});
    }

    QString origin() const {
        return nginx_ ? QStringLiteral("https://127.0.0.1:%1").arg(nginxPort) : mirror_->origin();
    }

    static QByteArray quoted(const QString& path) { return '"' + path.toUtf8() + '"'; }

    // nginx in place of tinkora-mirror, running the server block of docs/mirror.md with the test
    // authority's certificate; false with `why` when it does not listen.
    bool serveWithNginx(QString& why) {
        const QByteArray block =
            nginx::documentedServerBlock({{"listen", "127.0.0.1:" + QByteArray::number(nginxPort) + " ssl"},
                                          {"ssl_certificate", quoted(at(QStringLiteral("server.pem")))},
                                          {"ssl_certificate_key", quoted(at(QStringLiteral("server.key")))},
                                          {"root", quoted(folder_)}},
                                         why);
        if (block.isEmpty())
            return false;
        mirror_.reset();
        nginx_ = std::make_unique<nginx::Server>();
        if (nginx_->start(block, nginxPort))
            return true;
        why = QString::fromUtf8(nginx_->errors());
        return false;
    }

    // Packs the demo set into the mirror's folder and hands the launcher the settings it wrote,
    // with the test authority added; `secrets` replaces generated values (the mirror ignores the key),
    // `appengine` the demo's appengine archive.
    void publish(const QString& depsVersion, const QJsonObject& secrets = {}, const QString& appengine = {}) {
        QStringList arguments{QStringLiteral("pack")};
        for (const char* name : {"appengine", "build", "buildserver"})
            arguments << QStringLiteral("--%1").arg(QLatin1String(name))
                      << (name == std::string_view("appengine") && !appengine.isEmpty()
                              ? appengine
                              : demoBuildPath(QStringLiteral("archives/%1.zip").arg(QLatin1String(name))));
        arguments << QStringLiteral("--launcher-version") << QStringLiteral("1.0") << QStringLiteral("--deps-version")
                  << depsVersion << QStringLiteral("--update-url") << QStringLiteral("https://example.org/tinkora")
                  << QStringLiteral("--base-address") << origin() << QStringLiteral("--out") << folder_
                  << QStringLiteral("--settings") << settingsFile();
        const mirror_tool::Outcome packed = mirror_tool::run(arguments);
        QVERIFY2(packed.code == 0, qPrintable(packed.err));
        QJsonObject values = QJsonDocument::fromJson(readAll(settingsFile())).object();
        values.insert(QStringLiteral("caCertificatesFile"), at(QStringLiteral("ca.pem")));
        for (auto it = secrets.begin(); it != secrets.end(); ++it)
            values.insert(it.key(), it.value());
        writeAll(settingsFile(), QJsonDocument(values).toJson());
        settings::load();
    }

    QString setting(const QString& key) const {
        return QJsonDocument::fromJson(readAll(settingsFile())).object().value(key).toString();
    }
    QString publishedArchive(const QString& name) const {
        return folder_ + QStringLiteral("/drive/v3/files/") + setting(name + QStringLiteral("FileId"));
    }

    // The install record as a new run would read it from the store's file.
    static QString recordedVersion() {
        return QJsonDocument::fromJson(readAll(PreferenceStore::filePath()))
            .object()
            .value(QStringLiteral("tinkora.depsVersion"))
            .toString();
    }

    void checkInstalled() {
        QVERIFY(QFileInfo(appPath(QStringLiteral("appengine/bin/dev_appserver.sh"))).isExecutable());
        QVERIFY(QFileInfo::exists(appPath(QStringLiteral("appengine/lib/devserver.jar"))));
        QCOMPARE(readAll(appPath(QStringLiteral("build/build/war/index.html"))),
                 demoSource(QStringLiteral("build/war/index.html")));
        QVERIFY(QFileInfo(appPath(QStringLiteral("build/build/dexCache"))).isDir());
        QVERIFY(QFileInfo::exists(appPath(QStringLiteral("buildserver/buildserver.jar"))));
        QCOMPARE(QDir(home_->appDir()).entryList({QStringLiteral("*.zip")}, QDir::Files | QDir::Hidden), QStringList());
    }

    static qint64 listener(int port) { return testing::awaitTask(platform::findListeningProcess(port)).value_or(0); }
    static bool portFree(int port) {
        return listener(port) == 0 && raw_http::request(QStringLiteral("127.0.0.1"), port, "/").status == 0;
    }

    // True when `expected` appear in `seen` in this order (other texts may come between).
    static bool inOrder(const QStringList& seen, const QStringList& expected) {
        qsizetype next = 0;
        for (const QString& text : seen)
            if (next < expected.size() && text == expected[next])
                ++next;
        return next == expected.size();
    }

    // Shapes the private network's loopback: `tc qdisc ARGUMENTS`.
    static bool shapeLoopback(const QStringList& arguments) {
        const QString tc = QStandardPaths::findExecutable(QStringLiteral("tc"),
                                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        return QProcess::execute(tc, QStringList{QStringLiteral("qdisc")} + arguments) == 0;
    }

    // The bytes the private network's loopback has carried so far.
    static qint64 loopbackBytes() {
        for (const QByteArray& line : readAll(QStringLiteral("/proc/net/dev")).split('\n'))
            if (line.trimmed().startsWith("lo:"))
                return line.mid(line.indexOf(':') + 1).simplified().split(' ').first().toLongLong();
        return -1;
    }

    QString browserCalls() const { return QString::fromUtf8(readAll(at(QStringLiteral("browser.calls")))); }

private slots:
    void initTestCase() {
        if (!privateNetwork::inside())
            QSKIP(qPrintable(privateNetwork::unavailableReason()));
        QVERIFY2(demoSetBuilt(), "the demo set was not built: it needs JDK 17 and zip (scripts/setup installs both)");
        QVERIFY2(testing::makeAuthority(work_.path(), QStringLiteral("/CN=Tinkora road authority"), outsideAddress),
                 "openssl could not make the test authority");
        helpers::writeScript(at(QStringLiteral("x-www-browser")),
                             QStringLiteral("printf '%s\\n' \"$@\" >> '%1'").arg(at(QStringLiteral("browser.calls"))));
        oldPath_ = qgetenv("PATH");
        qputenv("PATH", work_.path().toUtf8() + ':' + oldPath_);
        qputenv("TINKORA_OFFLINE_SETTINGS", settingsFile().toUtf8());
    }

    void cleanupTestCase() {
        if (!oldPath_.isEmpty())
            qputenv("PATH", oldPath_);
        qunsetenv("TINKORA_OFFLINE_SETTINGS");
    }

    void init() {
        home_ = std::make_unique<TempHome>();
        QFile::remove(at(QStringLiteral("browser.calls")));
        folder_ = at(QStringLiteral("mirror-%1-%2")
                         .arg(QLatin1String(QTest::currentTestFunction()), QLatin1String(QTest::currentDataTag())));
        QVERIFY(QDir().mkpath(folder_));
        QVERIFY2(serveMirror(), mirror_->output().constData());
    }

    void cleanup() {
        // A road that failed half way leaves its servers behind.
        for (int port : {8888, 9990})
            if (const qint64 pid = listener(port))
                ::kill(pid_t(pid), SIGKILL);
        mirror_.reset();
        nginx_.reset();
        home_.reset();
        QTRY_VERIFY(portFree(nginxPort)); // nginx gone with its object, nothing left listening
    }

    void road_data() {
        QTest::addColumn<bool>("nginx");
        QTest::newRow("tinkora-mirror") << false;
        QTest::newRow("nginx") << true;
    }

    void road() {
        QFETCH(bool, nginx);
        if (nginx && nginx::program().isEmpty())
            QSKIP("nginx is not installed (scripts/setup installs it): no real web server serves the road");
        QString why;
        QVERIFY2(!nginx || serveWithNginx(why), qPrintable(why));
        publish(QStringLiteral("2"));
        HomePageDriver driver;
        QCOMPARE(driver.panels(), QStringLiteral("welcome"));
        QCOMPARE(driver.hint(), QStringLiteral("Please download tinkora dependencies to get started."));

        // "Download": every archive's progress, then the unpacking; the version the mirror publishes.
        QVERIFY(driver.download());
        QStringList stages{"Downloading Appengine java SDK..(0%)", "Downloading Appengine java SDK.. (100 %)",
                           "Downloading Build Files..(0%)",        "Downloading Build Files.. (100 %)",
                           "Downloading Buildserver Files..(0%)",  "Downloading Buildserver Files.. (100 %)"};
        // The last unpacking may end within the turn that set its stage, before any redraw; when it
        // is drawn, it comes last.
        if (driver.downloadingStages.contains(QStringLiteral("Unpacking Files..")))
            stages << QStringLiteral("Unpacking Files..");
        QVERIFY2(inOrder(driver.downloadingStages, stages), qPrintable(driver.downloadingStages.join(u'|')));
        QCOMPARE(driver.snackBars, QStringList());
        checkInstalled();
        QCOMPARE(driver.mainButton(), QStringLiteral("Start Tinkora"));
        QTRY_COMPARE(recordedVersion().toUtf8(), readAll(folder_ + QStringLiteral("/depsVersion.json")));

        // "Start Tinkora": the real development server and build server, the page, the browser.
        QVERIFY(driver.start());
        QVERIFY2(inOrder(driver.startingStages, {"Starting Tinkora..", "Starting tinkora buildserver..",
                                                 "Tinkora Local Instance is running!"}),
                 qPrintable(driver.startingStages.join(u'|')));
        const qint64 devServer = listener(8888);
        const qint64 buildServer = listener(9990);
        QVERIFY(readAll(QStringLiteral("/proc/%1/cmdline").arg(devServer)).contains("devserver.jar"));
        QVERIFY(readAll(QStringLiteral("/proc/%1/cmdline").arg(buildServer))
                    .contains("com.daruru.quimbradore.buildserver.BuildServer"));
        const raw_http::Answer page = raw_http::request(QStringLiteral("localhost"), 8888, "/");
        QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
        QCOMPARE(page.status, 200);
        QCOMPARE(page.body, demoSource(QStringLiteral("build/war/index.html")));
        QCOMPARE(raw_http::request(QStringLiteral("localhost"), 9990, "/health").body, QByteArray("ok"));
        QTRY_COMPARE(browserCalls(), QStringLiteral("http://localhost:8888\n"));

        // "Copy Logs": both servers' output, the page request included.
        QTRY_VERIFY(starter::logs().contains(QStringLiteral("GET / 200")));
        QVERIFY(driver.press(QStringLiteral("copyLogsButton")));
        QTRY_COMPARE(driver.snackBarOnScreen(), QStringLiteral("Logs copied to clipboard!"));
        const QString clipboard = QApplication::clipboard()->text();
        for (const char* line :
             {"Dev server listening on http://0.0.0.0:8888", "GET / 200", "Build server listening on port 9990"})
            QVERIFY2(clipboard.contains(QLatin1String(line)), line);

        // "Close Instance": both processes gone, both ports free.
        QVERIFY(driver.press(QStringLiteral("closeInstanceButton")));
        QTRY_COMPARE(driver.panels(), QStringLiteral("welcome"));
        QTRY_VERIFY_WITH_TIMEOUT(!helpers::processExists(devServer) && !helpers::processExists(buildServer), 15000);
        QTRY_VERIFY(portFree(8888) && portFree(9990));
        testing::awaitTask(starter::settleKills(), 30000);
        QCOMPARE(browserCalls(), QStringLiteral("http://localhost:8888\n"));

        // A newer set published: "Update Tinkora" removes the installed one, then it is installed anew.
        publish(QStringLiteral("3"));
        QVERIFY(driver.press(QStringLiteral("updateButton")));
        QTRY_COMPARE(driver.snackBarOnScreen(), QStringLiteral("A new version is available ( 3 )!"));
        QTRY_COMPARE_WITH_TIMEOUT(driver.mainButton(), QStringLiteral("Download"), 15000);
        for (const char* name : {"appengine", "build", "buildserver"})
            QVERIFY(!QFileInfo::exists(appPath(QLatin1String(name))));
        QCOMPARE(recordedVersion(), QStringLiteral("2"));
        QVERIFY(driver.download());
        checkInstalled();
        QCOMPARE(driver.mainButton(), QStringLiteral("Start Tinkora"));
        QTRY_COMPARE(recordedVersion(), QStringLiteral("3"));

        // Every archive came from the server of this row.
        for (const char* name : {"appengine", "build", "buildserver"})
            QVERIFY(!nginx || nginx_->accessLog().contains("\"GET /drive/v3/files/" +
                                                           setting(QLatin1String(name) + "FileId").toUtf8()));
    }

    void resumesAfterKill_data() { road_data(); }

    // A large archive fetched in pieces by a launcher that is killed part way: the next run
    // continues the pieces where they stood, through either server.
    void resumesAfterKill() {
        QFETCH(bool, nginx);
        if (nginx && nginx::program().isEmpty())
            QSKIP("nginx is not installed (scripts/setup installs it): no real web server serves the pieces");
        QString why;
        QVERIFY2(!nginx || serveWithNginx(why), qPrintable(why));
        QList<zip_writer::Entry> entries; // random bytes: 20 MiB that no compression shrinks
        for (int i = 0; i < 4; ++i) {
            QByteArray data(5 << 20, Qt::Uninitialized);
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(data.data()), data.size() / 4);
            entries.append({"lib/random" + QByteArray::number(i) + ".bin", data});
        }
        QVERIFY(zip_writer::write(at(QStringLiteral("appengine-large.zip")), entries));
        publish(QStringLiteral("2"), {}, at(QStringLiteral("appengine-large.zip")));
        const qint64 size = QFileInfo(publishedArchive(QStringLiteral("appengine"))).size();
        // What the record counts as on disk: all pieces are written into appengine.zip.part.
        const auto held = [&] {
            qint64 bytes = 0;
            const QJsonObject record =
                QJsonDocument::fromJson(readOrAbsent(appPath(QStringLiteral("appengine.zip.part.json")))).object();
            for (const QJsonValue& piece : record.value(QStringLiteral("held")).toArray())
                bytes += qint64(piece.toDouble());
            return bytes;
        };

        // About 5 MB/s, so that the first run is seen with its pieces part way, and killed there.
        QVERIFY(
            shapeLoopback({"add", "dev", "lo", "root", "tbf", "rate", "40mbit", "burst", "256kb", "latency", "50ms"}));
        const auto unshape = qScopeGuard([] { shapeLoopback({"del", "dev", "lo", "root"}); });
        QProcess killed;
        killed.start(QCoreApplication::applicationFilePath(),
                     launcherChild::arguments(at(QStringLiteral("killed.json")), {"download"}));
        QTRY_VERIFY_WITH_TIMEOUT(held() > size / 3, 30000);
        killed.kill();
        QVERIFY(killed.waitForFinished());
        const qint64 kept = held();
        QVERIFY2(kept < size, qPrintable(QStringLiteral("%1 of %2 bytes").arg(kept).arg(size)));
        for (const QString& file : QStringList{"appengine.zip.part", "appengine.zip.part.json"})
            QVERIFY2(QFileInfo::exists(appPath(file)), qPrintable(file));

        // The next run installs, asking only for what the pieces lack.
        const qint64 wireBefore = loopbackBytes();
        const qsizetype logBefore = nginx ? nginx_->accessLog().size() : mirror_->output().size();
        const QString report = at(QStringLiteral("resumed-%1.json").arg(QLatin1String(QTest::currentDataTag())));
        const QString recorded = report + QStringLiteral(".recorded");
        QProcess resumed;
        resumed.setProcessChannelMode(QProcess::MergedChannels);
        // Held until the version is recorded: see installsThroughTheNetworksProxy.
        resumed.start(QCoreApplication::applicationFilePath(),
                      launcherChild::arguments(report, {"download", "hold:" + recorded}));
        const auto ended = [&] { return resumed.state() == QProcess::NotRunning; };
        if (QTest::qWaitFor([&] { return ended() || recordedVersion() == u"2"; }, 60000))
            writeAll(recorded, {});
        QVERIFY(QTest::qWaitFor(ended, 10000));
        const QByteArray output = resumed.readAll();
        const QJsonObject seen = launcherChild::readReport(report);
        QVERIFY2(resumed.exitCode() == 0 && seen.value("snackBars").toArray().isEmpty(),
                 output + QJsonDocument(seen).toJson());
        for (const zip_writer::Entry& entry : entries)
            QVERIFY(readAll(appPath(QStringLiteral("appengine/") + QString::fromUtf8(entry.name))) == entry.data);
        QCOMPARE(QDir(home_->appDir()).entryList({QStringLiteral("*.part*")}, QDir::Files), QStringList());

        // The server answered every request for the archive with a part, the launcher continued
        // its pieces past their first byte, and far less than the archive went over the wire.
        // From the second run's first request: nginx logs the killed run's requests as they end.
        const QByteArray whole = nginx ? nginx_->accessLog() : mirror_->output();
        const QByteArray log = whole.mid(whole.indexOf("GET /version.json", logBefore));
        const QByteArray archive = "/drive/v3/files/" + setting(QStringLiteral("appengineFileId")).toUtf8();
        int answers = 0;
        qint64 sent = 0; // as nginx counts it; tinkora-mirror does not log it
        for (const QByteArray& line : log.split('\n')) {
            if (!line.contains(archive))
                continue;
            // nginx: ... "GET /drive/... HTTP/1.1" 206 BYTES ...; tinkora-mirror: GET /drive/... 206
            const QList<QByteArray> fields =
                nginx ? line.split('"').value(2).trimmed().split(' ') : line.split(' ').mid(2);
            QVERIFY2(fields.first() == "206", line.constData());
            sent += fields.value(1).toLongLong();
            ++answers;
        }
        QVERIFY2(answers >= 1 && sent < size * 9 / 10, log.constData());
        const QRegularExpression continued(
            QStringLiteral("appengine\\.zip: continuing from byte (\\d+) of %1\\.").arg(size));
        int continuations = 0;
        for (auto it = continued.globalMatch(QString::fromUtf8(output)); it.hasNext(); ++continuations)
            QVERIFY(it.next().captured(1).toLongLong() > 0);
        QVERIFY2(continuations >= 1, output.constData());
        const qint64 wire = loopbackBytes() - wireBefore;
        QVERIFY2(wire < size * 9 / 10,
                 qPrintable(QStringLiteral("%1 bytes on the wire for an archive of %2, %3 of it kept")
                                .arg(wire)
                                .arg(size)
                                .arg(kept)));
        qInfo("kept %lld of %lld bytes; the next run moved %lld over loopback, %lld by nginx's log", kept, size, wire,
              sent);
    }

    // What the documented nginx block answers besides the road: the values as JSON, the archives
    // whole, no folder listing, and a settings file packed into the folder never, however asked for.
    void nginxServesNoSettings() {
        if (nginx::program().isEmpty())
            QSKIP("nginx is not installed (scripts/setup installs it): the nginx server block is not tried");
        QString why;
        QVERIFY2(serveWithNginx(why), qPrintable(why));
        publish(QStringLiteral("2"));
        QVERIFY(QFile::copy(settingsFile(), folder_ + QStringLiteral("/settings.json")));
        const QByteArray key = setting(QStringLiteral("downloadApiKey")).toUtf8();
        const QByteArray archive = "/drive/v3/files/" + setting(QStringLiteral("buildFileId")).toUtf8();
        const QList<QSslCertificate> trusted = QSslCertificate::fromPath(at(QStringLiteral("ca.pem")));
        const struct {
            QByteArray target;
            int status;
            QByteArray type, body;
        } cases[] = {
            {"/depsVersion.json", 200, "application/json", "2"},
            {archive + "?alt=media&key=" + key, 200, "application/octet-stream",
             readAll(publishedArchive(QStringLiteral("build")))},
            {"/drive/v3/files/", 404, "", ""},
            {"/settings.json", 404, "", ""},
            {"/settings.json?alt=media", 404, "", ""},
            {"//settings.json", 404, "", ""},
            {"/./settings.json", 404, "", ""},
            {"/drive/../settings.json", 404, "", ""},
            {"/settings%2Ejson", 404, "", ""},
            {"/settings.json/", 404, "", ""},
            {"/../settings.json", 400, "", ""},
        };
        for (const auto& [target, status, type, body] : cases) {
            const raw_http::Answer answer =
                raw_http::request(QStringLiteral("127.0.0.1"), nginxPort, target, "GET", trusted);
            QVERIFY2(answer.status == status,
                     qPrintable(target + ' ' + QByteArray::number(answer.status) + ' ' + answer.error.toUtf8()));
            QVERIFY2(!answer.body.contains(key), target.constData());
            if (status == 200) {
                QCOMPARE(answer.headers.value("content-type"), type);
                QCOMPARE(answer.headers.value("content-length"), QByteArray::number(body.size()));
                QVERIFY2(answer.body == body, target.constData());
            }
        }
    }

    void tamperedArchive() {
        publish(QStringLiteral("2"));
        const QByteArray good = readAll(publishedArchive(QStringLiteral("build")));
        QByteArray tampered = good;
        tampered[tampered.size() / 2] = char(tampered[tampered.size() / 2] ^ 0x20);
        writeAll(publishedArchive(QStringLiteral("build")), tampered);
        HomePageDriver driver;

        QVERIFY(driver.download());
        const QString told =
            QStringLiteral("build.zip failed verification (not the expected file) and was deleted. The installation "
                           "stopped; \"Download\" tries again.");
        QCOMPARE(driver.snackBars, QStringList{told});
        QCOMPARE(driver.snackBarOnScreen(), told);
        QCOMPARE(driver.mainButton(), QStringLiteral("Download"));
        // Not installed: the verified first archive was unpacked while the next downloaded, the
        // rejected one is gone with its part.
        QCOMPARE(QDir(home_->appDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"appengine", "bin"}));
        QTest::qWait(300);
        QCOMPARE(recordedVersion(), QString());

        // The mirror mended, "Download" again installs the set.
        writeAll(publishedArchive(QStringLiteral("build")), good);
        QVERIFY(driver.download());
        QCOMPARE(driver.snackBars, QStringList{told});
        checkInstalled();
        QTRY_COMPARE(recordedVersion(), QStringLiteral("2"));
    }

    // A whole run of the launcher in a child process with a known key and token: neither may show
    // up in its standard streams, its logs, anything on screen or any file under HOME; the token
    // is on the build server's command line only.
    void noSecretLeaks() {
        const QString key = QStringLiteral("LeakCheckKey0123456789abcdefghijklmnopq");
        const QString token = QStringLiteral("qzjxv");
        publish(QStringLiteral("2"), {{"downloadApiKey", key}, {"shutdownToken", token}});
        const quint16 port = mirror_->port();
        mirror_.reset(); // the first "Download" meets a mirror that is down
        const QString report = at(QStringLiteral("leaks.json"));
        const QStringList steps{"download",
                                "hold:" + at(QStringLiteral("mirror.up")),
                                "download",
                                "start",
                                "hold:" + at(QStringLiteral("proc.scanned")),
                                "copy",
                                "close",
                                "update"};
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), launcherChild::arguments(report, steps));
        const auto reached = [&](const QString& step) {
            return launcherChild::readReport(report).value(QStringLiteral("done")).toArray().contains(step);
        };

        QTRY_VERIFY_WITH_TIMEOUT(reached(QStringLiteral("download")), 30000);
        QVERIFY2(serveMirror(port), mirror_->output().constData());
        writeAll(at(QStringLiteral("mirror.up")), {});
        QTRY_VERIFY_WITH_TIMEOUT(reached(QStringLiteral("start")) || child.state() == QProcess::NotRunning, 90000);
        const QStringList holders = processesHolding({key.toUtf8(), token.toUtf8()});
        QVERIFY2(holders == QStringList{QStringLiteral("%1/cmdline").arg(listener(9990))},
                 qPrintable(describe(holders)));
        writeAll(at(QStringLiteral("proc.scanned")), {});
        QVERIFY(child.waitForFinished(90000));
        const QByteArray out = child.readAllStandardOutput();
        const QByteArray err = child.readAllStandardError();
        const QJsonObject seen = launcherChild::readReport(report);
        QVERIFY2(child.exitCode() == 0,
                 qPrintable(QStringLiteral("stopped at %1: %2").arg(seen.value("failed").toString(), err)));

        // The run went the whole way, and the capture saw it.
        QCOMPARE(seen.value("snackBars").toArray().first().toString(),
                 QStringLiteral("appengine.zip could not be downloaded: the connection was refused."));
        QVERIFY(seen.value("clipboard").toString().contains(QStringLiteral("Build server listening on port 9990")));
        QVERIFY(out.contains(home_->appDir().toUtf8()));
        QVERIFY(err.contains("Unhandled error"));

        const QByteArray reportText = QJsonDocument(seen).toJson();
        int files = 0;
        for (const QByteArray& secret : {key.toUtf8(), token.toUtf8()}) {
            QVERIFY2(!out.contains(secret), "standard output");
            QVERIFY2(!err.contains(secret), "standard error");
            QVERIFY2(!reportText.contains(secret), "stage texts, snack bars, logs or clipboard");
            QDirIterator it(home_->path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            for (files = 0; it.hasNext(); ++files) {
                const QString file = it.next();
                QVERIFY2(!readAll(file).contains(secret), qPrintable(file));
            }
        }
        QVERIFY(files > 5);
    }

    // A school network that reaches the web only through a proxy: the installation goes through
    // it, as the proxy's own log shows.
    void installsThroughTheNetworksProxy() {
        const QString ip = QStandardPaths::findExecutable(QStringLiteral("ip"),
                                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        QProcess address;
        address.start(ip, {QStringLiteral("addr"), QStringLiteral("replace"), outsideAddress + QStringLiteral("/32"),
                           QStringLiteral("dev"), QStringLiteral("lo")});
        QVERIFY(address.waitForFinished() && address.exitCode() == 0);
        QVERIFY2(serveMirror(0, outsideAddress), mirror_->output().constData());
        publish(QStringLiteral("2"));

        const QString log = at(QStringLiteral("proxy.log"));
        writeAll(at(QStringLiteral("proxy.conf")),
                 QStringLiteral("Port 8899\nListen 127.0.0.1\nTimeout 60\nLogLevel Info\nLogFile \"%1\"\n")
                     .arg(log)
                     .toUtf8());
        QProcess proxy;
        proxy.start(QStringLiteral("tinyproxy"),
                    {QStringLiteral("-d"), QStringLiteral("-c"), at(QStringLiteral("proxy.conf"))});
        QVERIFY2(proxy.waitForStarted(), "tinyproxy is missing (scripts/setup installs it)");
        QTRY_VERIFY(raw_http::request(QStringLiteral("127.0.0.1"), 8899, "/").status != 0);

        const QString report = at(QStringLiteral("proxied.json"));
        const QString recorded = at(QStringLiteral("recorded"));
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("https_proxy"), QStringLiteral("http://127.0.0.1:8899"));
        // Should it go wrong, its output tells what it did and when.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tinkora.*.debug=true"));
        environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"),
                           QStringLiteral("%{time process} %{category}: %{message}"));
        child.setProcessEnvironment(environment);
        // The version's record is fetched after the panel is back. The child stays until it is
        // written: ending during that request leaves Qt's network thread in OpenSSL while exit()
        // cleans OpenSSL up, and under AddressSanitizer the crash that follows hangs the exit.
        child.start(QCoreApplication::applicationFilePath(),
                    launcherChild::arguments(report, {QStringLiteral("download"), QStringLiteral("hold:") + recorded}));
        const auto ended = [&] { return child.state() == QProcess::NotRunning; };
        // The event loop runs meanwhile, so that the mirror's output is read as it comes.
        const QDeadlineTimer deadline(120000);
        if (QTest::qWaitFor([&] { return ended() || recordedVersion() == u"2"; }, int(deadline.remainingTime())))
            writeAll(recorded, {});
        const bool finished = QTest::qWaitFor(ended, int(deadline.remainingTime()));
        const QJsonObject seen = launcherChild::readReport(report);
        if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 ||
            !seen.value("snackBars").toArray().isEmpty())
            QFAIL(endAndTell(child, seen, log).constData()); // QVERIFY2 cuts a long message short
        checkInstalled();
        QCOMPARE(recordedVersion(), QStringLiteral("2"));

        proxy.kill();
        proxy.waitForFinished();
        // Three archives and the version asked for twice, each through its own tunnel.
        const QByteArray tunnels = QStringLiteral("CONNECT %1:%2").arg(outsideAddress).arg(mirror_->port()).toUtf8();
        QVERIFY2(readAll(log).count(tunnels) >= 5, readAll(log).constData());
    }

private:
    // Where a launcher child stood: how it ended (a hung one is ended, after gdb has shown its
    // threads), its report and output, and what the proxy and the mirror saw of it.
    QByteArray endAndTell(QProcess& child, const QJsonObject& report, const QString& proxyLog) const {
        QByteArray end = "ended with " + QByteArray::number(child.exitCode());
        if (child.state() != QProcess::NotRunning) {
            end = "did not end in time; its threads:\n" + threadStacks(child.processId());
            child.kill();
            child.waitForFinished();
        } else if (child.exitStatus() == QProcess::CrashExit) {
            end = "crashed";
        }
        return "the launcher child " + end + "\nits report: " + QJsonDocument(report).toJson(QJsonDocument::Compact) +
               "\nits output:\n" + child.readAll() + "\nthe proxy's log:\n" + readAll(proxyLog) +
               "\nthe mirror's output:\n" + mirror_->output();
    }

    // Where each thread of a process that hangs stands, when gdb is there to tell.
    static QByteArray threadStacks(qint64 pid) {
        QProcess gdb;
        gdb.setProcessChannelMode(QProcess::MergedChannels);
        gdb.start(QStringLiteral("gdb"), {QStringLiteral("-batch"), QStringLiteral("-p"), QString::number(pid),
                                          QStringLiteral("-ex"), QStringLiteral("thread apply all bt 25")});
        if (!gdb.waitForFinished(60000))
            gdb.kill();
        gdb.waitForFinished();
        return gdb.error() == QProcess::FailedToStart ? QByteArray("(no gdb)") : gdb.readAll();
    }

    static QString describe(const QStringList& holders) {
        QStringList named;
        for (const QString& holder : holders)
            named.append(holder + QStringLiteral(" (") +
                         QString::fromUtf8(
                             readAll(QStringLiteral("/proc/") + holder.section(u'/', 0, 0) + QStringLiteral("/comm")))
                             .trimmed() +
                         u')');
        return QStringLiteral("the secrets are in ") + named.join(QStringLiteral(", "));
    }

    // The /proc entries (PID/cmdline, PID/environ) of the processes in this private network that
    // hold one of the secrets.
    static QStringList processesHolding(const QList<QByteArray>& secrets) {
        QStringList holders;
        for (const QString& pid : privateNetwork::processIds()) {
            for (const char* part : {"cmdline", "environ"}) {
                const QByteArray content = readAll(QStringLiteral("/proc/%1/%2").arg(pid, QLatin1String(part)));
                for (const QByteArray& secret : secrets)
                    if (content.contains(secret) && !holders.contains(pid + u'/' + QLatin1String(part)))
                        holders.append(pid + u'/' + QLatin1String(part));
            }
        }
        return holders;
    }
};

TINKORA_TEST_MAIN_WITH_LAUNCHER_CHILD(TestE2eRoad)

#include "test_e2e_road.moc"
