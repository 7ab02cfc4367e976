/*
 * Provokes faults in the launcher's download, update and start paths, then checks what the home
 * page shows and that the same action succeeds once the fault is gone. For each row, init() builds
 * a fresh Site; a setup function then spoils its settings, its mirror's answers, its files or the
 * fake servers before a HomePageDriver presses buttons. After the checks, Site::mend() restores a
 * good world within the same HOME and the row acts again. The rows of faultAcrossRuns instead run
 * the launcher as a child process, so that it can be killed or given a tiny disk. Settings file,
 * PATH and stub programs are shared by all rows, which is why cleanup() stops leftover processes
 * and puts PATH back.
 */
#include "async_wait.h"
#include "base/app_dirs.h"
#include "base/port_probe.h"
#include "base/settings.h"
#include "helper_programs.h"
#include "home_page_driver.h"
#include "http_fixture.h"
#include "install/downloader.h"
#include "instance/starter.h"
#include "launcher_child.h"
#include "platform/preferences.h"
#include "private_network.h"
#include "read_all.h"
#include "temp_home.h"
#include "zip_writer.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLoggingCategory>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Creates the parent directories first, so callers can name a file in a folder that does not exist
// yet. The result is false when the file cannot be opened or takes fewer bytes than given.
bool writeAll(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// True when the text is the pattern, in which "*" stands for any text.
bool matches(const QString& text, const QString& pattern) {
    // Splitting at the stars gives the fixed pieces: "a*b*c" becomes "a", "b", "c". The first must
    // open the text, the last must close it, and those between must follow in order.
    const QStringList pieces = pattern.split(u'*');
    // Without a star there is a single piece, and the text has to equal it exactly.
    if (pieces.size() == 1)
        return text == pattern;
    if (!text.startsWith(pieces.first()))
        return false;
    qsizetype at = pieces.first().size();
    // Taking the leftmost hit for each middle piece leaves the most text for the pieces after it,
    // so no backtracking is needed.
    for (qsizetype i = 1; i + 1 < pieces.size(); ++i) {
        at = text.indexOf(pieces[i], at);
        if (at < 0)
            return false;
        at += pieces[i].size();
    }
    // The size test keeps the last piece from reusing characters already matched. For the pattern
    // "ab*b" and the text "ab", at is 2 while 2 - 1 is 1, so there is no match although the text
    // ends in "b".
    return text.size() - pieces.last().size() >= at && text.endsWith(pieces.last());
}

// The suffix alone has 34 characters, so left(33) yields exactly 33 for any archive name, the
// length the settings demand. "appengine" keeps 24 characters of the suffix, "buildserver" 22, and
// the leading name keeps the identifiers distinct.
QString fileId(const QString& archive) {
    return (archive + QStringLiteral("-fault-table-identifier-0123456789")).left(33);
}

// Has to stay at 39 letters and digits, or the good settings would themselves be rejected as
// malformed.
const QString apiKey = QStringLiteral("FaultTableKey0123456789abcdefghijklmnop");
// Each name serves three times: as prefix of the FileId and Sha256 settings, as source of the
// mirror path, and as the directory under the application directory.
const QStringList dependencies{QStringLiteral("appengine"), QStringLiteral("build"), QStringLiteral("buildserver")};

} // namespace

// One launcher's world: a fresh HOME, a mirror (over HTTPS, its authority trusted, where a row
// needs it) and the settings file that points at it.
class Site {
public:
    // The mirror must listen before mend(), which writes the mirror's origin into the settings
    // file.
    Site(const QString& settingsFile, HttpFixture::Scheme scheme) : mirror(scheme), settingsFile_(settingsFile) {
        QVERIFY(mirror.listen());
        mend();
    }

    // Back to a good mirror and good settings, and nothing of the user's in the way.
    void mend() {
        mirror.route(QStringLiteral("/version.json"), FixtureResponse::text("\"1.0\""));
        mirror.route(QStringLiteral("/depsVersion.json"), FixtureResponse::text("2"));
        // The buffer starts uninitialized but is filled completely: 262144 bytes are 65536 words
        // of four bytes. The fixed seed gives the same bytes on every call, so a mended archive
        // equals the one served before.
        QByteArray payload(256 * 1024, Qt::Uninitialized);
        QRandomGenerator(11).fillRange(reinterpret_cast<quint32*>(payload.data()), payload.size() / 4);
        serve(QStringLiteral("appengine"), {{"bin/dev_appserver.sh", "#!/bin/sh\n"}, {"lib/payload.bin", payload}});
        serve(QStringLiteral("build"), {{"build/war/index.html", "<p>local</p>"}, {"build/dexCache/", {}}});
        serve(QStringLiteral("buildserver"), {{"buildserver.jar", "a jar"}});
        // This replaces the whole object, including the digests that serve() has just inserted.
        // The loop below therefore puts them back from archives_, and any key a setup added or
        // removed is forgotten.
        values = QJsonObject{{"versionBaseAddress", mirror.origin()},
                             {"downloadBaseAddress", mirror.origin()},
                             {"downloadApiKey", apiKey},
                             {"shutdownToken", "abcde"}};
        // Over plain HTTP the key stays absent, so a value left by noCertificate() disappears here
        // too.
        if (mirror.origin().startsWith(QStringLiteral("https:")))
            values.insert(QStringLiteral("caCertificatesFile"), HttpFixture::caCertificateFile());
        for (const QString& name : dependencies) {
            values.insert(name + QStringLiteral("FileId"), fileId(name));
            values.insert(name + QStringLiteral("Sha256"), digest(archives_.value(name)));
        }
        writeSettings();
        // Only a plain file is removed. A directory stays, because rows whose installation
        // succeeded despite the fault check after mending that it is still complete.
        if (QFileInfo(home.appDir()).isFile())
            QFile::remove(home.appDir());
        // A store holding a JSON object is kept with its contents. One that does not parse is
        // removed so that the launcher can write a new one.
        if (!QJsonDocument::fromJson(readAll(PreferenceStore::filePath())).isObject())
            QFile::remove(PreferenceStore::filePath());
    }

    // Publishes the archive with these entries, answered as `response` says.
    void serve(const QString& name, const QList<zip_writer::Entry>& entries, FixtureResponse response = {},
               zip_writer::Compression compression = zip_writer::Compression::stored) {
        // Besides publishing, this remembers the bytes for respond() and the entries for
        // installed(), and updates the digest setting, so a replaced archive still verifies. Any
        // body already set in the response is overwritten.
        const QByteArray archive = zip_writer::bytes(entries, compression);
        archives_[name] = archive;
        entries_[name] = entries;
        response.body = archive;
        mirror.route(path(name), response);
        values.insert(name + QStringLiteral("Sha256"), digest(archive));
        writeSettings();
    }

    // Answers for the archive as `response` says, with the archive as its body.
    void respond(const QString& name, FixtureResponse response) {
        // The digest setting is left alone: it still describes the whole archive, whatever part of
        // it the response lets through.
        response.body = archives_.value(name);
        mirror.route(path(name), response);
    }

    QString path(const QString& name) const { return QStringLiteral("/drive/v3/files/") + fileId(name); }
    QByteArray archive(const QString& name) const { return archives_.value(name); }

    void writeSettings() {
        // QVERIFY returns from this function alone, so a failed write also skips the reload.
        // Callers that must not go on have to ask QTest::currentTestFailed().
        QVERIFY(writeAll(settingsFile_, QJsonDocument(values).toJson()));
        settings::load();
    }

    // "missing KEY" or "malformed KEY=VALUE" written to the settings file; false for other faults.
    bool breakSetting(const QString& fault) {
        // The offsets are the lengths of the two prefixes, 8 and 10. "malformed
        // buildFileId=build-file-id" gives the key "buildFileId" and the value "build-file-id";
        // only the first "=" separates, so a value may contain more of them.
        if (fault.startsWith(QStringLiteral("missing ")))
            values.remove(fault.mid(8));
        else if (fault.startsWith(QStringLiteral("malformed ")))
            values.insert(fault.mid(10).section(u'=', 0, 0), fault.section(u'=', 1));
        else
            return false;
        writeSettings();
        return true;
    }

    QString appPath(const QString& name) const { return home.appDir() + u'/' + name; }
    // Hidden entries are listed as well, so a forgotten working file cannot escape the comparison
    // in installed(). QDir sorts by name by default, which makes the result comparable to a fixed
    // list.
    QStringList appEntries() const {
        return QDir(home.appDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Every file of the three archives in its place, and no archive left.
    bool installed() const {
        // Names ending in "/" are directories and have no content to compare. The other entries
        // are compared byte for byte with what serve() packed.
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            for (const zip_writer::Entry& entry : it.value())
                if (!entry.name.endsWith('/') &&
                    readAll(appPath(it.key() + u'/' + QString::fromUtf8(entry.name))) != entry.data)
                    return false;
        // An exact comparison, so a leftover archive, part file or working directory fails it too.
        // "bin" belongs to a complete installation although it is none of the three archives.
        return appEntries() == QStringList({"appengine", "bin", "build", "buildserver"});
    }

    // Empty when the store is missing, does not parse, lacks the key or holds something other than
    // a text there. Rows with a corrupt store can therefore use the same check for "nothing
    // recorded".
    static QString recorded() {
        return QJsonDocument::fromJson(readAll(PreferenceStore::filePath()))
            .object()
            .value(QStringLiteral("tinkora.depsVersion"))
            .toString();
    }

    // Declared before the mirror and the settings, so the fresh HOME is in place while they are
    // made and is the last of the public members to go.
    TempHome home;
    HttpFixture mirror;
    // Setups change this directly; a change takes effect only after writeSettings().
    QJsonObject values;

private:
    // Yields 64 lower-case hexadecimal digits, the form the Sha256 settings require.
    static QString digest(const QByteArray& bytes) {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    }

    QString settingsFile_;
    // The intact bytes of the archive last given to serve(). Damaged answers never alter them, so
    // sizes and digests can always be taken from here.
    QHash<QString, QByteArray> archives_;
    QHash<QString, QList<zip_writer::Entry>> entries_;
};

// Declared ahead because the Setup type below names a member of the class before its definition.
class TestFaultTable;
// How a row brings its fault about; the row's fault is passed for the setups that read it.
using Setup = void (TestFaultTable::*)(const QString& fault);
// Needed to keep a member function pointer in a test data column and to fetch it again with
// QFETCH.
Q_DECLARE_METATYPE(Setup)

// Each row: a fault provoked for real, what the user sees afterwards, and that nothing is lost:
// once the fault is mended, the next press of the same button does its whole work.
class TestFaultTable : public QObject {
    Q_OBJECT
private:
    // Lives as long as the test object, unlike the HOME of a row. Settings file, stub programs and
    // reports therefore keep their paths from row to row, and what a row leaves in them must be
    // rewritten or removed.
    QTemporaryDir work_;
    // The PATH found at the beginning, to which init() adds the stub directory and which cleanup()
    // restores.
    QByteArray oldPath_;
    // Made anew for each row. Distrusting the certificate needs another scheme, so that setup
    // replaces the object in the middle of a row.
    std::unique_ptr<Site> site_;
    QList<QProcess*> others_;         // programs of a row that hold a port
    QList<qint64> strays_;            // servers of a faulty start
    TimeLimits limits_ = rowLimits(); // what the row's screen may wait

    // A broken body is retried at once: the fixtures break every answer alike.
    static TimeLimits rowLimits() { return {.retryPause = 20ms}; }

    QString at(const QString& name) const { return work_.filePath(name); }
    QString settingsFile() const { return at(QStringLiteral("settings.json")); }
    // The data functions run before init() has made the row's Site, when its HOME is not yet
    // known. They write placeholders, and the test function fills them in here.
    QString expand(QString text) const {
        return text.replace(QStringLiteral("{settings}"), settingsFile())
            .replace(QStringLiteral("{store}"), PreferenceStore::filePath())
            .replace(QStringLiteral("{work}"), work_.path());
    }
    // Blocks until the probe has finished, so it can stand directly in a QTRY condition.
    static bool portFree(int port) { return testing::awaitTask(util::isPortAvailable(port)); }

    // Each row's own fault, brought about on a good site; a row's setup may read the row's fault.
    void breakSetting(const QString& fault) { QVERIFY(site_->breakSetting(fault)); }
    void refuseDownloads(const QString&) { pointAtClosedPort(QStringLiteral("downloadBaseAddress")); }
    void refuseVersions(const QString&) { pointAtClosedPort(QStringLiteral("versionBaseAddress")); }
    // The fixture listens just long enough to be given an address. It is destroyed on return, so
    // the setting then names a port where nobody answers and a connection is refused.
    void pointAtClosedPort(const QString& setting) {
        HttpFixture closed;
        QVERIFY(closed.listen());
        site_->values.insert(setting, closed.origin());
        site_->writeSettings();
    }
    void distrust(const QString&) {
        site_.reset(); // first: each HOME puts back the one before it
        // The constructor writes good settings for the new scheme, including the test authority.
        // Removing that one key afterwards leaves a working HTTPS mirror whose certificate has no
        // trusted issuer.
        site_ = std::make_unique<Site>(settingsFile(), HttpFixture::Scheme::https);
        site_->values.remove(QStringLiteral("caCertificatesFile"));
        site_->writeSettings();
    }
    void noCertificate(const QString&) {
        // The file exists and can be read, so what fails is finding a certificate in it, not
        // opening it.
        QVERIFY(writeAll(at(QStringLiteral("no-certificate.pem")), "not a certificate\n"));
        site_->values.insert(QStringLiteral("caCertificatesFile"), at(QStringLiteral("no-certificate.pem")));
        site_->writeSettings();
    }
    void redirectLoop(const QString&) {
        const QString path = site_->path(QStringLiteral("appengine"));
        // The answer sends the client back to the very path it asked for, so following it can
        // never reach a body.
        site_->mirror.route(path, FixtureResponse::redirect(site_->mirror.origin() + path));
    }
    // The appengine archive, sent as `response` breaks it.
    void sendAppengine(const FixtureResponse& response) { site_->respond(QStringLiteral("appengine"), response); }
    qint64 appengineSize() const { return site_->archive(QStringLiteral("appengine")).size(); }
    void omitLength(const QString&) {
        FixtureResponse response;
        response.sendLength = false;
        sendAppengine(response);
    }
    void cutAtOneByte(const QString&) {
        FixtureResponse response;
        response.cutAfter = 1;
        sendAppengine(response);
    }
    // Multiplying before dividing keeps the fraction. The payload alone is 262144 bytes, so the
    // cut comes after at least 259522 of them, late enough that nearly everything has arrived.
    void cutAt99Percent(const QString&) {
        FixtureResponse response;
        response.cutAfter = appengineSize() * 99 / 100;
        sendAppengine(response);
    }
    void stall(const QString&) {
        // The expected message, "no data arrived for 1 seconds", repeats this limit; change both
        // together. The limit also spares the row a long wait.
        limits_.stall = 1s;
        FixtureResponse response;
        response.stallAfter = appengineSize() / 2;
        sendAppengine(response);
    }
    // Flipping the lowest bit of the middle byte keeps the length, so the transfer looks complete
    // and the digest has to reveal the change. The route is set directly because respond() would
    // send the intact archive.
    void tamperWithBuild(const QString&) {
        QByteArray tampered = site_->archive(QStringLiteral("build"));
        tampered[tampered.size() / 2] = char(tampered[tampered.size() / 2] ^ 1);
        FixtureResponse tamperedAnswer;
        tamperedAnswer.body = tampered;
        site_->mirror.route(site_->path(QStringLiteral("build")), tamperedAnswer);
    }
    void fileAtAppDir(const QString&) { QVERIFY(writeAll(site_->home.appDir(), "the user's own file\n")); }
    // The text stops after the colon, as if a write had been cut short, so it is no JSON document.
    void corruptStore(const QString&) { QVERIFY(writeAll(PreferenceStore::filePath(), "{\"tinkora.depsVersion\": ")); }
    // The reload matters: the settings were loaded when the Site was made, and this has to be seen
    // without a restart of the process.
    void removeSettingsFile(const QString&) {
        QVERIFY(QFile::remove(settingsFile()));
        settings::load();
    }
    void settingsNotJson(const QString&) {
        QVERIFY(writeAll(settingsFile(), "{ not json"));
        settings::load();
    }

    // Fake servers that really listen on 8888 and 9990 (this program in its serving role), noting
    // their process identifiers, and a browser opener that notes its calls.
    void installFakeInstance() {
        const QString app = site_->home.appDir();
        // The archive "build" has its own top directory "build", which is why the name appears
        // twice in these paths.
        for (const char* dir : {"appengine/bin", "build/build/war", "build/build/dexCache", "buildserver"})
            QVERIFY(QDir().mkpath(app + u'/' + QLatin1String(dir)));
        QVERIFY(writeAll(app + QStringLiteral("/buildserver/one.jar"), "jar"));
        // The development server is replaced where the installation would have put it, the build
        // server by a "java" in the stub directory, which init() places first on PATH.
        fakeServer(
            devServer(), QStringLiteral("dev"),
            helpers::selfCommand({QStringLiteral("--serve"), QStringLiteral("8888"), QStringLiteral("dev server")}));
        fakeServer(
            buildServer(), QStringLiteral("java"),
            helpers::selfCommand({QStringLiteral("--serve"), QStringLiteral("9990"), QStringLiteral("build server")}));
        // Appends one line per argument, so a second call of the opener would show up as an extra
        // line. The calls file is deleted between rows.
        helpers::writeScript(
            at(QStringLiteral("bin/x-www-browser")),
            QStringLiteral("printf '%s\\n' \"$@\" >> '%1'").arg(at(QStringLiteral("bin/browser.calls"))));
    }
    // The shell notes its own process identifier and then becomes the server through exec. The
    // number in the file is thus the server's, and killing it leaves no shell or orphan behind.
    void fakeServer(const QString& path, const QString& name, const QString& command) {
        helpers::writeScript(path, QStringLiteral("echo $$ > '%1'\nexec %2")
                                       .arg(at(QStringLiteral("bin/") + name + QStringLiteral(".pid")), command));
    }
    // Gives 0 when the file is missing or holds no number. Callers have to test for a positive
    // value before kill(), since 0 would signal the whole process group of the test.
    qint64 pidOf(const QString& name) const {
        return readAll(at(QStringLiteral("bin/") + name + QStringLiteral(".pid"))).trimmed().toLongLong();
    }

    // Each start row's own fault, brought about on the fake instance.
    QString devServer() const { return site_->appPath(QStringLiteral("appengine/bin/dev_appserver.sh")); }
    QString buildServer() const { return at(QStringLiteral("bin/java")); }
    // Replaces the fake server by a script that writes no pid file, so pidOf("dev") gives 0. The
    // message goes to standard error, which "Copy Logs" must therefore hold as well.
    void devExits(const QString&) {
        helpers::writeScript(devServer(),
                             QStringLiteral("echo 'dev_appserver: no Java runtime was found' >&2; exit 1"));
    }
    void javaExits(const QString&) {
        helpers::writeScript(
            buildServer(),
            QStringLiteral("echo 'Error: Could not reserve enough space for 3072000KB object heap' >&2; exit 1"));
    }
    // The server prints a line and stays alive without opening its port, so the time limit is what
    // ends the start. Both execs keep the noted process identifier valid.
    void devNeverListens(const QString&) {
        fakeServer(devServer(), QStringLiteral("dev"),
                   QStringLiteral("sh -c 'echo dev server waiting; exec sleep 600'"));
    }
    void javaNeverListens(const QString&) {
        fakeServer(buildServer(), QStringLiteral("java"),
                   QStringLiteral("sh -c 'echo build server waiting; exec sleep 600'"));
    }
    void hideNetstat(const QString&) {
        // With the stub directory alone on PATH, "java" and the browser opener are still found,
        // while the system's tools are not. The two checks make sure that this holds on the
        // machine at hand.
        qputenv("PATH", at(QStringLiteral("bin")).toUtf8());
        QVERIFY(QStandardPaths::findExecutable(QStringLiteral("netstat")).isEmpty());
        QVERIFY(QStandardPaths::findExecutable(QStringLiteral("lsof")).isEmpty());
        // An old server of ours: its command line names the application directory.
        auto* squatter = new QProcess(this);
        squatter->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--serve"), QStringLiteral("8888"),
                                                                  QStringLiteral("squatter"), site_->home.appDir()});
        // Waits for the first output of the old server before the row goes on, so that it is up
        // when the launcher looks at port 8888.
        QVERIFY(squatter->waitForReadyRead(10000));
        others_.append(squatter);
    }
    void removeOpener(const QString&) {
        QVERIFY(QFile::remove(at(QStringLiteral("bin/x-www-browser"))));
        // Another opener further along PATH would be started in place of the stub, so the row
        // demands that there is none.
        QVERIFY(QStandardPaths::findExecutable(QStringLiteral("x-www-browser")).isEmpty());
    }

    // A hidden label counts as empty, so text left over from an earlier start cannot satisfy a
    // check.
    QString startingStageOnScreen(HomePageDriver& driver) const {
        const auto* label = driver.page().findChild<QLabel*>(QStringLiteral("startingStage"));
        return label->isVisible() ? label->text() : QString();
    }

    // Runs this program as a launcher child with the steps; `wrapper` goes before it (e.g. unshare).
    void runChild(QProcess& child, const QString& report, const QStringList& steps, const QStringList& wrapper = {}) {
        // A wrapper consists of its program and first arguments; this executable and the child's
        // arguments follow. With "sh -c" as wrapper, the script thus receives the executable as
        // "$0" and the rest as "$@".
        const QStringList arguments = launcherChild::arguments(report, steps);
        if (wrapper.isEmpty())
            child.start(QCoreApplication::applicationFilePath(), arguments);
        else
            child.start(wrapper.first(),
                        wrapper.mid(1) + QStringList{QCoreApplication::applicationFilePath()} + arguments);
        QVERIFY(child.waitForStarted());
    }

    // Why a private mount namespace with a tmpfs cannot be had here; empty when it can.
    QString mountNamespaceProblem() const {
        // Tries the real thing: a mount inside a new namespace, over the work directory. It
        // vanishes with the probe's processes, so the directory of the running test is not
        // covered.
        QProcess probe;
        probe.setProcessChannelMode(QProcess::MergedChannels);
        probe.start(QStringLiteral("unshare"),
                    {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("mount -t tmpfs -o size=64k tmpfs '%1'").arg(work_.path())});
        // A missing unshare, a timeout and a refused mount all end up below, with whatever the
        // probe printed as the reason; the channels are merged so that error output is part of it.
        if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            return {};
        return QStringLiteral("no private mount namespace with a tmpfs is permitted here (`unshare -m` + "
                              "mount: %1), so the "
                              "disk cannot be filled for real")
            .arg(QString::fromLocal8Bit(probe.readAll()).simplified());
    }

private slots:
    void initTestCase() {
        QLoggingCategory::setFilterRules(QStringLiteral("tinkora.*.debug=false"));
        QVERIFY(QDir().mkpath(at(QStringLiteral("bin"))));
        oldPath_ = qgetenv("PATH");
        // Leads the launcher code to the file that Site writes. The path is the same for every
        // row; only the content changes.
        qputenv("TINKORA_OFFLINE_SETTINGS", settingsFile().toUtf8());
        QVERIFY2(!HttpFixture::caCertificateFile().isEmpty(), "openssl could not make the test authority");
    }
    void cleanupTestCase() { qunsetenv("TINKORA_OFFLINE_SETTINGS"); }

    void init() {
        // The stub directory comes first, so its "java" and "x-www-browser" win over installed
        // ones, while the other tools are still found.
        qputenv("PATH", at(QStringLiteral("bin")).toUtf8() + ':' + oldPath_);
        site_ = std::make_unique<Site>(settingsFile(), HttpFixture::Scheme::http);
    }
    // Also runs after a failed or skipped row, so it assumes nothing about how far the row came.
    // Processes are stopped before the Site and its HOME go away.
    void cleanup() {
        for (const char* name : {"dev", "java"}) {
            // The identifier has to be read before the file is removed, and the file must go so
            // that the next row cannot kill by a stale number.
            if (const qint64 pid = pidOf(QLatin1String(name)); pid > 0 && helpers::processExists(pid))
                ::kill(pid_t(pid), SIGKILL);
            QFile::remove(at(QStringLiteral("bin/%1.pid").arg(QLatin1String(name))));
        }
        QFile::remove(at(QStringLiteral("bin/browser.calls")));
        qDeleteAll(others_); // kills what still runs
        others_.clear();
        // These identifiers come from the first start of a row; the second start has overwritten
        // the pid files that held them.
        for (qint64 pid : std::as_const(strays_))
            if (helpers::processExists(pid))
                ::kill(pid_t(pid), SIGKILL);
        strays_.clear();
        site_.reset();
        limits_ = rowLimits();
        qputenv("PATH", oldPath_);
    }

    // Faults met by "Download" (and two by "Update Tinkora"): the snack bar told, what the main
    // button reads afterwards. The welcome panel is always back.
    void installationFault_data() {
        // The order of the columns is the order in which each row below streams its values, and
        // the test function fetches them by these names.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("told"); // "*" stands for any text; "" for no snack bar
        QTest::addColumn<QString>("after");
        const QString download = QStringLiteral("Download"), update = QStringLiteral("Update Tinkora");
        const QString start = QStringLiteral("Start Tinkora");
        const QString appengineFailed = QStringLiteral("appengine.zip could not be downloaded: ");
        // A fault that meets every download alike is expected to be told for appengine.zip alone:
        // the installation stops there instead of reporting each archive.
        QTest::newRow("mirror refuses connections") << "refused" << &TestFaultTable::refuseDownloads << download
                                                    << appengineFailed + "the connection was refused." << download;
        QTest::newRow("TLS certificate not trusted")
            << "untrusted" << &TestFaultTable::distrust << download
            << "The server's certificate is not trusted by this computer (issued by \"Tinkora Test CA\"). If your "
               "school filters the web, ask for its certificate and name it in the setting caCertificatesFile."
            << download;
        QTest::newRow("redirect loop") << "redirect loop" << &TestFaultTable::redirectLoop << download
                                       << appengineFailed + "there were too many redirects." << download;
        QTest::newRow("response without a length")
            << "no length" << &TestFaultTable::omitLength << download
            << appengineFailed + "the server did not state its length." << download;
        QTest::newRow("body cut at 1 byte")
            << "cut 1" << &TestFaultTable::cutAtOneByte << download
            << appengineFailed + "the server closed the connection too early." << download;
        QTest::newRow("body cut at 99%") << "cut 99%" << &TestFaultTable::cutAt99Percent << download
                                         << appengineFailed + "the server closed the connection too early." << download;
        QTest::newRow("stalled body") << "stall" << &TestFaultTable::stall << download
                                      << appengineFailed + "no data arrived for 1 seconds." << download;
        QTest::newRow("archive digest does not match")
            << "digest" << &TestFaultTable::tamperWithBuild << download
            << "build.zip failed verification (not the expected file) and was deleted. The installation stopped; "
               "\"Download\" tries again."
            << download;
        QTest::newRow("application directory is a file")
            << "app dir is a file" << &TestFaultTable::fileAtAppDir << download
            << appengineFailed + "it could not be saved (Not a directory)." << download;
        // The archives install normally here and only the record of the version fails, hence a
        // message together with a main button that reads "Start Tinkora".
        QTest::newRow("corrupt preference store")
            << "corrupt store" << &TestFaultTable::corruptStore << download
            << "The preference store {store} is not valid JSON; it was left as it is." << start;
        QTest::newRow("corrupt preference store, update")
            << "corrupt store" << &TestFaultTable::corruptStore << update << "" << start;
        QTest::newRow("version service refuses, update")
            << "versions refused" << &TestFaultTable::refuseVersions << update << "" << start;
        // The star leaves open which setting is named, since with no file at all every one of them
        // is unavailable.
        QTest::newRow("settings file missing")
            << "settings missing" << &TestFaultTable::removeSettingsFile << download
            << "The setting * is not available: no settings file was found (looked for {settings})." << download;
        QTest::newRow("settings file not JSON")
            << "settings not json" << &TestFaultTable::settingsNotJson << download
            << "The setting * is not available: the settings file {settings} is not a JSON object." << download;
        QTest::newRow("caCertificatesFile holds no certificate")
            << "no certificate" << &TestFaultTable::noCertificate << download
            << "The setting caCertificatesFile names {work}/no-certificate.pem, which holds no PEM "
               "certificate."
            << download;
        // Each key the installation reads, missing and malformed; the malformed value is never shown.
        const QString fileIdProblem = QStringLiteral("must be 33 letters, digits, hyphens or underscores");
        const QString digestProblem = QStringLiteral("must be 64 hexadecimal digits");
        // Each value breaks its rule in one recognizable way: the key has 38 characters where 39
        // are required, and the digest of 64 letters "g" has the right length but no hexadecimal
        // digits. The third member is the part of the message that states the rule.
        const QList<std::tuple<QString, QString, QString>> keys{
            {"downloadBaseAddress", "http://mirror.example", "must use https (plain http only for a loopback host)"},
            {"downloadApiKey", "FaultTableKey0123456789abcdefghijklmno", "must be 39 letters and digits"},
            {"appengineFileId", "appengine/../../other-file-id-0123", fileIdProblem},
            {"buildFileId", "build-file-id", fileIdProblem},
            {"buildserverFileId", "buildserver file identifier 0123", fileIdProblem},
            {"appengineSha256", "0123456789abcdef", digestProblem},
            {"buildSha256", QString(64, u'g'), digestProblem},
            {"buildserverSha256", "sha256", digestProblem}};
        for (const auto& [name, bad, problem] : keys) {
            QTest::addRow("setting %s missing", qPrintable(name))
                << "missing " + name << &TestFaultTable::breakSetting << download
                << "The setting " + name + " is missing or not a text in {settings}." << download;
            QTest::addRow("setting %s malformed", qPrintable(name))
                << "malformed " + name + '=' + bad << &TestFaultTable::breakSetting << download
                << "The setting " + name + " in {settings} " + problem + '.' << download;
        }
        // Only the record needs the version service: the installation itself goes through.
        QTest::newRow("setting versionBaseAddress missing")
            << "missing versionBaseAddress" << &TestFaultTable::breakSetting << download << "" << start;
        QTest::newRow("setting versionBaseAddress malformed")
            << "malformed versionBaseAddress=ftp://mirror.example" << &TestFaultTable::breakSetting << download << ""
            << start;
    }

    // Order matters: bring the fault about, note the user's file, press, check, mend, press again.
    // The same driver serves both presses, so recovery must work without restarting the page.
    void installationFault() {
        QFETCH(QString, fault);
        QFETCH(Setup, setup);
        QFETCH(QString, button);
        QFETCH(QString, told);
        QFETCH(QString, after);
        told = expand(told);
        // An update needs something installed. Three empty directories are enough for the main
        // button to read "Start Tinkora".
        if (button != u"Download")
            for (const QString& name : dependencies)
                QVERIFY(QDir().mkpath(site_->appPath(name)));
        (this->*setup)(fault);
        // A QVERIFY that fails inside a setup leaves only the setup. Without this check the row
        // would go on without its fault.
        if (QTest::currentTestFailed())
            return;
        // Read after the setup and before the page exists, so the later comparison shows what the
        // launcher did. Which path is read depends on where the setup put the user's file.
        const QByteArray userFile =
            readAll(fault == u"corrupt store" ? PreferenceStore::filePath() : site_->home.appDir());

        HomePageDriver driver;
        // The limits must be in place before the button is pressed, because some setups have
        // shortened them.
        driver.page().setTimeLimits(limits_);
        if (button == u"Download") {
            QVERIFY(driver.download());
        } else {
            QVERIFY(driver.press(QStringLiteral("updateButton")));
            // These rows expect no snack bar, so there is no event to wait for; a second gives an
            // unwanted one time to appear.
            QTest::qWait(1000);
        }
        QCOMPARE(driver.panels(), QStringLiteral("welcome"));
        QCOMPARE(driver.mainButton(), after);
        if (told.isEmpty()) {
            QCOMPARE(driver.snackBars, QStringList());
        } else {
            // Exactly one message is allowed, and the size is checked before first() is called on
            // the list.
            QCOMPARE(driver.snackBars.size(), 1);
            QVERIFY2(matches(driver.snackBars.first(), told), qPrintable(driver.snackBars.first()));
            QCOMPARE(driver.snackBarOnScreen(), driver.snackBars.first());
        }
        // The message may name the setting but not repeat its value, which could be a key or token
        // that the user mistyped.
        if (fault.startsWith(QStringLiteral("malformed ")))
            QVERIFY(!driver.snackBars.join(u'\n').contains(fault.section(u'=', 1)));
        // Nothing of the user's is touched, and nothing half made is taken for an installation.
        QCOMPARE(readAll(fault == u"corrupt store" ? PreferenceStore::filePath() : site_->home.appDir()), userFile);
        // The buildserver directory stands for a finished installation. Where the button reads
        // "Start Tinkora" after a download instead, the fault touched only the version record and
        // every file must be in place.
        if (after == u"Download")
            QVERIFY(!QFileInfo::exists(site_->appPath(QStringLiteral("buildserver"))));
        else if (button == u"Download")
            QVERIFY(site_->installed());
        // The record may be written a moment after the button changes, so the check for its
        // absence waits a little.
        QTest::qWait(200);
        QCOMPARE(Site::recorded(), QString());

        // Mended: the same press does its whole work.
        site_->mend();
        // Messages of the faulty press would otherwise be counted against the mended one.
        driver.snackBars.clear();
        if (button == u"Download") {
            // A row that is already installed is not downloaded again; it only has to survive
            // mending. Nor is a record expected there, as no new installation writes one.
            if (after == u"Download")
                QVERIFY(driver.download());
            QVERIFY(site_->installed());
            QCOMPARE(driver.snackBars, QStringList());
            if (after == u"Download")
                QTRY_COMPARE(Site::recorded(), QStringLiteral("2"));
        } else {
            // The stored version equals the "2" that the mirror answers, so the update finds
            // nothing to do and says so. The store is reset after the write, so that the new file
            // is what counts.
            QVERIFY(writeAll(PreferenceStore::filePath(), "{\"tinkora.depsVersion\": \"2\"}"));
            PreferenceStore::resetForTesting();
            QVERIFY(driver.press(QStringLiteral("updateButton")));
            QTRY_COMPARE(driver.snackBars, QStringList{QStringLiteral("Tinkora Is Up To Date!")});
        }
    }

    // Faults met by "Start Tinkora": the stage text shown, whether the instance counts as running,
    // what "Copy Logs" holds, and whether a server of the faulty start is left behind once the
    // user has pressed "Close Instance" (shown on every start that halted) and started again.
    void startFault_data() {
        // The rows with a failing start expect running to be false, and the text for logs is a
        // fragment to be found, not the whole output.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("logs");
        QTest::addColumn<bool>("leftBehind");
        const QString starting = QStringLiteral("Starting Tinkora..");
        const QString buildserver = QStringLiteral("Starting tinkora buildserver..");
        const QString running = QStringLiteral("Tinkora Local Instance is running!");
        const QString devOutput = QStringLiteral("dev server on standard output");
        const QString buildOutput = QStringLiteral("build server on standard output");
        // Each arg() call fills the lowest remaining marker: first the server's name, then the
        // port. ended.arg("build server").arg(9990) yields "The build server ended with exit code
        // 1 before it opened port 9990."
        const QString ended =
            QStringLiteral("The %1 ended with exit code 1 before it opened port %2. \"Copy Logs\" holds its output.");
        // The 2 seconds in this text are the serverPort limit that startFault() sets, so the two
        // must change together.
        const QString limit =
            QStringLiteral("The %1 did not open port %2 within 2 seconds. \"Copy Logs\" holds its output.");
        QTest::newRow("development server exits at once")
            << "dev exits" << &TestFaultTable::devExits << ended.arg("development server").arg(8888) << false
            << "no Java runtime was found" << false;
        QTest::newRow("build server exits at once")
            << "java exits" << &TestFaultTable::javaExits << ended.arg("build server").arg(9990) << false
            << "Could not reserve enough space" << false;
        QTest::newRow("development server never listens")
            << "dev never listens" << &TestFaultTable::devNeverListens << limit.arg("development server").arg(8888)
            << false << "dev server waiting" << false;
        QTest::newRow("build server never listens")
            << "java never listens" << &TestFaultTable::javaNeverListens << limit.arg("build server").arg(9990) << false
            << "build server waiting" << false;
        // The start is expected to succeed: the old server on port 8888 has to be found and
        // stopped without either tool.
        QTest::newRow("netstat and lsof missing")
            << "no netstat" << &TestFaultTable::hideNetstat << running << true << buildOutput << false;
        QTest::newRow("browser opener missing")
            << "no opener" << &TestFaultTable::removeOpener << running << true << buildOutput << false;
        // The token concerns the build server only. The development server has started by then, so
        // its output is what the logs must hold.
        QTest::newRow("setting shutdownToken missing")
            << "missing shutdownToken" << &TestFaultTable::breakSetting
            << "The build server could not be started: The setting shutdownToken is missing or not a text in "
               "{settings}."
            << false << devOutput << false;
        QTest::newRow("setting shutdownToken malformed")
            << "malformed shutdownToken=Token1" << &TestFaultTable::breakSetting
            << "The build server could not be started: The setting shutdownToken in {settings} must be five "
               "lower-case letters."
            << false << devOutput << false;
    }

    void startFault() {
        QFETCH(QString, fault);
        QFETCH(Setup, setup);
        QFETCH(QString, stage);
        QFETCH(bool, running);
        QFETCH(QString, logs);
        QFETCH(bool, leftBehind);
        // The servers use the fixed ports 8888 and 9990. Outside a private network the rows could
        // collide with, or even stop, programs of the machine, so they are skipped.
        if (!privateNetwork::inside())
            QSKIP(qPrintable(privateNetwork::unavailableReason()));
        // A short limit for a server to open its port, so that its own message shows.
        limits_.serverPort = std::chrono::seconds(2);
        stage = expand(stage);
        // Has to precede the setup, which overwrites or removes parts of the fake instance.
        installFakeInstance();
        (this->*setup)(fault);
        if (QTest::currentTestFailed())
            return;

        // Held by pointer because the second half of the row needs a new page, as after a restart
        // of the launcher.
        auto driver = std::make_unique<HomePageDriver>();
        driver->page().setTimeLimits(limits_);
        QCOMPARE(driver->mainButton(), QStringLiteral("Start Tinkora"));
        QVERIFY(driver->press(QStringLiteral("mainButton")));
        QTRY_VERIFY_WITH_TIMEOUT(starter::logs().contains(logs), 20000);
        QTRY_VERIFY2_WITH_TIMEOUT(matches(startingStageOnScreen(*driver), stage),
                                  qPrintable(startingStageOnScreen(*driver)), 20000);
        if (!running)
            QTest::qWait(1500); // and nothing follows it
        // Repeated after the pause, since the message of a failed start must stay and not be
        // replaced by a later stage.
        QVERIFY(matches(startingStageOnScreen(*driver), stage));
        QCOMPARE(driver->state().runningState(), running);
        QCOMPARE(driver->panels(), QStringLiteral("starting"));
        // The stage has to have been shown on the way, which proves that the squatter was noticed
        // and that the port was not merely free.
        if (fault == u"no netstat")
            QVERIFY(driver->startingStages.contains(QStringLiteral("Terminating previous session..")));
        if (fault.startsWith(QStringLiteral("malformed ")))
            QVERIFY(!startingStageOnScreen(*driver).contains(fault.section(u'=', 1)));
        // The opener is a program of its own: it notes the address a moment after it was started.
        QTRY_COMPARE_WITH_TIMEOUT(readAll(at(QStringLiteral("bin/browser.calls"))),
                                  QByteArray(running && fault != u"no opener" ? "http://localhost:8888\n" : ""), 30000);

        QVERIFY(driver->press(QStringLiteral("copyLogsButton")));
        QTRY_COMPARE(driver->snackBarOnScreen(), QStringLiteral("Logs copied to clipboard!"));
        QVERIFY(QApplication::clipboard()->text().contains(logs));
        // Pressed after failed starts too: closing has to stop a server that did come up before
        // the other one failed.
        QVERIFY(driver->press(QStringLiteral("closeInstanceButton")));
        QTRY_COMPARE(driver->panels(), QStringLiteral("welcome"));
        QTRY_VERIFY_WITH_TIMEOUT(portFree(8888) && portFree(9990), 10000);
        // The ports may be free while a process is still ending, so pending kills are awaited
        // before survivors are looked for.
        testing::awaitTask(starter::settleKills(), 30000);
        // Saved now because the second start writes its own numbers into the same files. A server
        // that never ran has no number and is left out.
        for (const char* name : {"dev", "java"})
            if (const qint64 pid = pidOf(QLatin1String(name)); pid > 0)
                strays_.append(pid);

        // Mended and started again: a start runs (stopping what holds its port) and closes.
        driver.reset();
        // Undoes the reduced PATH of the netstat row; for the other rows it changes nothing.
        qputenv("PATH", at(QStringLiteral("bin")).toUtf8() + ':' + oldPath_);
        // Restores the settings, but not the scripts of the fake servers; installFakeInstance()
        // rewrites those, including a removed opener.
        site_->mend();
        installFakeInstance();
        driver = std::make_unique<HomePageDriver>();
        driver->page().setTimeLimits(limits_);
        QVERIFY(driver->start());
        QVERIFY(driver->press(QStringLiteral("closeInstanceButton")));
        QTRY_VERIFY_WITH_TIMEOUT(portFree(8888) && portFree(9990), 10000);
        testing::awaitTask(starter::settleKills(), 30000);
        QTest::qWait(300);
        // Looks only at processes of the faulty start. The ones of the second start have been
        // checked through their ports.
        const bool stray =
            std::any_of(strays_.begin(), strays_.end(), [](qint64 pid) { return helpers::processExists(pid); });
        QCOMPARE(stray, leftBehind);
    }

    // Faults that outlast a run of the launcher, which runs in a child process here: a disk that
    // fills (a small tmpfs at HOME in a private mount namespace) and the launcher killed half way.
    // What the user sees, and that the next "Download" repairs the installation.
    void faultAcrossRuns_data() {
        // An empty text for told marks the rows in which the launcher is killed and can say
        // nothing.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("told");
        // The stars cover the drive's name and the amounts, which depend on the file system. The
        // unit is fixed: kB for the download, MB for unpacking.
        QTest::newRow("disk fills during a download")
            << "disk full downloading"
            << "Not enough free space to download appengine.zip on the drive *: * kB needed, * kB free.";
        QTest::newRow("disk fills during unpacking")
            << "disk full unpacking"
            << "Not enough free space to unpack appengine.zip on the drive *: * MB needed, * MB free.";
        QTest::newRow("launcher killed during a download") << "killed downloading"
                                                           << "";
        QTest::newRow("launcher killed during unpacking") << "killed unpacking"
                                                          << "";
        QTest::newRow("launcher killed during the last unpacking step") << "killed unpacking buildserver"
                                                                        << "";
    }

    void faultAcrossRuns() {
        QFETCH(QString, fault);
        QFETCH(QString, told);
        const QString appengine = QStringLiteral("appengine");
        const QString report = at(QStringLiteral("report.json"));
        // A report left by an earlier row would otherwise be read as this child's if the child
        // failed to write one.
        QFile::remove(report);
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The archive whose download or unpacking the fault meets.
        const QString victim =
            fault.endsWith(QStringLiteral("buildserver")) ? QStringLiteral("buildserver") : appengine;
        if (fault.contains(QStringLiteral("unpacking"))) {
            // Small to download, large unpacked: the unpacking takes a while and needs room.
            const QByteArray zeros(4 << 20, '\0');
            QList<zip_writer::Entry> entries;
            // Killing needs time, so 64 files of 4 MiB make 256 MiB to unpack. For the full disk a
            // single file of 4 MiB is enough: it exceeds the 1 MiB disk and fits after the disk
            // has grown to 64 MiB.
            for (int i = 0; i < (fault.startsWith(QStringLiteral("killed")) ? 64 : 1); ++i)
                entries.append({"lib/zeros-" + QByteArray::number(i) + ".bin", zeros});
            // Serving again also renews the digest in the settings file, so the child accepts the
            // new archive.
            site_->serve(victim, entries, {}, zip_writer::Compression::deflated);
        }
        if (fault.startsWith(QStringLiteral("disk full"))) {
            const QString problem = mountNamespaceProblem();
            if (!problem.isEmpty())
                QSKIP(qPrintable(problem));
            // The appengine archive carries 256 KiB of payload, so 128k cannot hold the download.
            // With 1m the compressed zeros fit, and the space runs out at the unpacking.
            const QString size =
                fault.endsWith(QStringLiteral("downloading")) ? QStringLiteral("128k") : QStringLiteral("1m");
            // A file of the user's takes a page, so the disk fills part way through a write.
            const QStringList steps{"sh:head -c 1000 /dev/zero > \"$HOME/user-file\"", "download",
                                    "sh:mount -o remount,size=64m \"$HOME\"", "download",
                                    "sh:test -s \"$HOME/user-file\""};
            // The small disk is mounted over HOME before the launcher starts, inside the
            // namespace. exec then turns the shell into the launcher with its arguments.
            runChild(child, report, steps,
                     {"unshare", "-m", "sh", "-c",
                      "mount -t tmpfs -o size=" + size + " tmpfs \"$HOME\" && exec \"$0\" \"$@\""});
            // The mirror lives in this process, so its event loop must keep turning while the
            // child downloads. A blocking waitForFinished() would leave the child without answers.
            QVERIFY(QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 90000));
            const QJsonObject seen = launcherChild::readReport(report);
            QVERIFY2(child.exitCode() == 0,
                     qPrintable(seen.value(QStringLiteral("failed")).toString() + child.readAll()));
            const QJsonArray snackBars = seen.value(QStringLiteral("snackBars")).toArray();
            // One message for the whole run: the first download reports the full disk and the
            // second, with more room, reports nothing.
            QCOMPARE(snackBars.size(), 1);
            QVERIFY2(matches(snackBars.first().toString(), told), qPrintable(snackBars.first().toString()));
            const QJsonArray after = seen.value(QStringLiteral("after")).toArray();
            // The entries follow the steps by index: 1 is the state after the failed download, 3
            // the state after the download on the enlarged disk.
            QCOMPARE(after[1].toObject().value(QStringLiteral("panels")).toString(), QStringLiteral("welcome"));
            QCOMPARE(after[1].toObject().value(QStringLiteral("mainButton")).toString(), QStringLiteral("Download"));
            QCOMPARE(after[3].toObject().value(QStringLiteral("mainButton")).toString(),
                     QStringLiteral("Start Tinkora"));
            // The listing is taken from the report because the child's disk is invisible outside
            // its namespace; site_->installed() would look at the directory beneath it.
            QCOMPARE(after[3].toObject().value(QStringLiteral("appDir")).toArray(),
                     QJsonArray({"appengine", "bin", "build", "buildserver"}));
            return;
        }

        if (fault == u"killed downloading") {
            FixtureResponse slow;
            // More than 32 pieces of 8 KiB, 25 ms apart, stretch the download to roughly 0.8
            // seconds, enough to catch it half way.
            slow.pieceSize = 8192;
            slow.pauseMs = 25;
            site_->respond(appengine, slow);
        }
        runChild(child, report, {"download"});
        // Half downloaded (kept under the name of a part), or whole and not yet unpacked.
        const QString archive = site_->appPath(
            victim + (fault == u"killed downloading" ? QStringLiteral(".zip.part") : QStringLiteral(".zip")));
        // Waiting for a size above zero makes sure that some bytes are on the disk, so the next
        // run really meets a partial file.
        if (fault == u"killed downloading")
            QVERIFY(QTest::qWaitFor([&] { return QFileInfo(archive).size() > 0; }, 30000));
        else
            // A fresh directory is filled under a working name and renamed when complete.
            QVERIFY(QTest::qWaitFor(
                [&] { return QFileInfo(site_->appPath(victim + QStringLiteral(".unpacking"))).isDir(); }, 30000));
        // SIGKILL cannot be caught, so the launcher gets no chance to tidy up and its files stay
        // as they are at this moment.
        child.kill(); // SIGKILL
        QVERIFY(child.waitForFinished());
        QVERIFY(QFileInfo::exists(archive)); // half downloaded, or not yet unpacked
        // Confirms that the kill came in time; with a complete file the row would test something
        // else.
        if (fault == u"killed downloading")
            QVERIFY(QFileInfo(archive).size() < site_->archive(appengine).size());
        // Stopped at the first archive, the installation cannot have reached the last one. With
        // buildserver as victim the check is left out.
        if (victim == appengine)
            QVERIFY(!QFileInfo::exists(site_->appPath(QStringLiteral("buildserver"))));

        // Started again.
        HomePageDriver driver;
        driver.page().setTimeLimits(limits_);
        QCOMPARE(driver.panels(), QStringLiteral("welcome"));
        // The remains of the killed run must not pass for an installation, or the user would be
        // offered a start that cannot work.
        QCOMPARE(driver.mainButton(), QStringLiteral("Download"));
        QVERIFY(driver.download());
        QCOMPARE(driver.snackBars, QStringList());
        // Also shows that the remains are gone, as the exact listing leaves no room for a part
        // file, an archive or a working directory.
        QVERIFY(site_->installed());
        QTRY_COMPARE(Site::recorded(), QStringLiteral("2"));
    }
};

// This one executable plays several parts: the tests start it again as the launcher child and,
// with "--serve", as a fake server. The entry point therefore has to accept more than the usual
// test arguments.
TINKORA_TEST_MAIN_WITH_LAUNCHER_CHILD(TestFaultTable)

#include "test_fault_table.moc"
