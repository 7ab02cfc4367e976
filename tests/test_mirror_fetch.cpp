/*
 * Runs the mirror tool's fetch command against an in-test HTTP host and judges each run by its
 * exit code, its output, the files it leaves and the requests the host recorded. The small helpers
 * build the host's answers, read files back and take snapshots, and the test class combines them
 * into scenarios. Routes on the host, the archive bytes, the hosted settings file and the mirror
 * folder carry over from one test function to the next, so the early functions depend on their
 * order and cannot be run alone. Later functions mostly use folders of their own, but still rely
 * on the routes and archives left before them.
 */
#include "async_wait.h"
#include "base/open_url.h"
#include "base/settings.h"
#include "demo_build.h"
#include "http_fixture.h"
#include "install/downloader_fetch.h"
#include "mirror_tool.h"
#include "test_bytes.h"
#include "zip_writer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QString key = QStringLiteral("hostedKey0123456789abcdefghijklmnopqrst");
// The two arrays run in parallel with archives_: one index picks an archive's name, its identifier
// on the host and its bytes. A name also forms the setting names, so names[1] gives "buildFileId"
// and "buildSha256".
const QString names[] = {QStringLiteral("appengine"), QStringLiteral("build"), QStringLiteral("buildserver")};
const QString ids[] = {QStringLiteral("appengine-hosted-identifier-00001"),
                       QStringLiteral("build-hosted-identifier-000000002"),
                       QStringLiteral("buildserver-hosted-identifier-003")};
// Bytes sent before the first answer breaks off. It must stay below the size of the first archive,
// whose noise alone is 2500000 bytes, or nothing would be left to continue.
constexpr qint64 cutAt = 300000;

// An unreadable or absent file gives the same empty array as an empty one, so comparisons with
// non-empty expected bytes also prove that the file exists.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The path without its query. Requests are looked up by it, while a request's target still carries
// "?alt=media&key=".
QString filesPath(int index) {
    return QStringLiteral("/drive/v3/files/") + ids[index];
}

// A static file host holding `content` in the version `etag`.
FixtureResponse fileHost(const QByteArray& content, const QByteArray& etag) {
    FixtureResponse host;
    host.body = content;
    host.headers = {{"Content-Type", "application/zip"}};
    // Continuing a broken download needs a host that answers range requests; the version tag lets
    // the client ask for the rest of the same version.
    host.ranges = true;
    host.etag = etag;
    return host;
}

// Every file below a folder, by its path there, with its bytes and permissions.
QMap<QString, QByteArray> snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    // Hidden files are included so that a leftover dot file counts as a change. Folders themselves
    // are not recorded, and a folder that does not exist gives an empty map.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The permissions go in front of the bytes in hexadecimal, so a change of mode alone makes
        // two snapshots differ. A file readable and writable by its owner alone starts with "6600
        // " on Unix.
        files.insert(QDir(folder).relativeFilePath(path),
                     QByteArray::number(int(QFile::permissions(path)), 16) + ' ' + fileBytes(path));
    }
    return files;
}

// The requests' ranges, for a failure message.
QString describe(const QList<HttpFixture::Request>& requests) {
    QStringList lines;
    for (const HttpFixture::Request& request : requests)
        lines << QStringLiteral("Range \"%1\" If-Range \"%2\"")
                     .arg(QString::fromLatin1(request.range), QString::fromLatin1(request.ifRange));
    return lines.join(QStringLiteral("; "));
}

// The tool never shows the key it fetches with, nor an address that carries it.
bool keptSecret(const mirror_tool::Outcome& run) {
    return !run.out.contains(key) && !run.err.contains(key);
}

struct Answer {
    // Stays 0 when no answer came in time, which no real HTTP status equals.
    int status = 0;
    QByteArray body;
};

// Waits in the event loop for up to 30 seconds. The reply is declared after its manager and so is
// destroyed first, and the status and body are taken out before that happens.
Answer get(const QString& address) {
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(address))));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!finished.wait(30000))
        return {};
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

} // namespace

// `tinkora-mirror fetch` against a loopback host that stands for the hosted services: three real
// archives, the first one cut off once part way, and the three version values. The functions run in
// order on one mirror folder: a first run, a run with nothing new, a run with a new archive while
// the old folder is served, then runs that must leave everything as it was.
class TestMirrorFetch : public QObject {
    Q_OBJECT
private:
    QTemporaryDir work_;
    // Its routes outlive the function that sets them: whoever changes one must put it back or
    // count on the later functions seeing the change.
    HttpFixture host_;
    // The bytes the host currently offers. hostedSettings() computes its digests from these, so a
    // replaced entry must be set before the settings are written.
    QByteArray archives_[3];
    QString folder_;
    QJsonObject mirrorSettings_; // the folder's settings after the latest good run

    QString path(const QString& name) const { return work_.filePath(name); }

    // Builds the settings anew on each call, with digests of the present archives. The download
    // address ends in a slash and the version address does not; the exact target comparison in the
    // first run shows that the joined address gets no doubled slash.
    QJsonObject hostedSettings() const {
        QJsonObject settings{{QStringLiteral("versionBaseAddress"), host_.origin()},
                             {QStringLiteral("downloadBaseAddress"), host_.origin() + u'/'},
                             {QStringLiteral("downloadApiKey"), key},
                             {QStringLiteral("shutdownToken"), QStringLiteral("hosts")}};
        for (int index = 0; index < 3; ++index) {
            settings.insert(names[index] + QStringLiteral("FileId"), ids[index]);
            settings.insert(names[index] + QStringLiteral("Sha256"), sha256(archives_[index]));
        }
        return settings;
    }

    // Replaces a file of the same name. The bytes are flushed and the file closed when the local
    // QFile goes out of scope, so the tool can read it as soon as this returns. An empty name
    // means that it could not be opened.
    QString writeSettings(const QString& name, const QJsonObject& settings) const {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(QJsonDocument(settings).toJson());
        return file.fileName();
    }

    QJsonObject folderSettings() const {
        return QJsonDocument::fromJson(fileBytes(folder_ + QStringLiteral("/settings.json"))).object();
    }

    qsizetype archiveRequests(int index) const { return host_.requestsFor(filesPath(index)).size(); }

    // Returns once the run has ended, since the outcome includes the exit code. The
    // changed-archive test starts the process itself because it has to look at the folder during
    // the run.
    static mirror_tool::Outcome fetch(const QString& from, const QString& out) {
        return mirror_tool::runTurning(
            {QStringLiteral("fetch"), QStringLiteral("--from"), from, QStringLiteral("--out"), out});
    }

private slots:
    void initTestCase() {
        QVERIFY2(QFile::exists(demoBuildPath(QStringLiteral("tinkora-mirror"))), "tinkora-mirror was not built");
        // Stored noise: the first archive is large enough to be cut well inside its first request.
        archives_[0] = zip_writer::bytes({{"appengine/", {}}, {"appengine/blob.bin", noise(2500000, 1)}});
        archives_[1] = zip_writer::bytes({{"build/war/index.html", "<p>one</p>"}, {"build/blob", noise(200000, 2)}});
        archives_[2] = zip_writer::bytes({{"buildserver.jar", "jar"}});
        QVERIFY(host_.listen());
        FixtureResponse cut = fileHost(archives_[0], "\"a1\"");
        cut.cutAfter = cutAt;
        // The first request gets the shortened answer and the next one a whole host. Both carry
        // the same version tag, so the part already received still belongs to what the second
        // answer offers.
        host_.routeInTurn(filesPath(0), {cut, fileHost(archives_[0], "\"a1\"")});
        host_.route(filesPath(1), fileHost(archives_[1], "\"b1\""));
        host_.route(filesPath(2), fileHost(archives_[2], "\"c1\""));
        host_.route(QStringLiteral("/version.json"), FixtureResponse::text("\"1.0\""));
        // The line break at the end is deliberate: the first run expects the folder to hold "2"
        // without it.
        host_.route(QStringLiteral("/depsVersion.json"), FixtureResponse::text("2\n"));
        host_.route(QStringLiteral("/updateURL.json"), FixtureResponse::text("\"https://example.org/tinkora/update\""));
        folder_ = path(QStringLiteral("mirror"));
    }

    // Leaves behind hosted.json, the filled mirror folder and mirrorSettings_, which the next two
    // functions start from.
    void firstRun_writesTheWholeFolder() {
        const mirror_tool::Outcome run = fetch(writeSettings(QStringLiteral("hosted.json"), hostedSettings()), folder_);
        QVERIFY2(run.code == 0, qPrintable(run.out + run.err));
        QVERIFY(keptSecret(run));
        // Not a terminal: plain lines, no line rewritten in place.
        QVERIFY2(!run.out.contains(u'\r') && run.out.contains(QStringLiteral("appengine.zip: 100 %")),
                 qPrintable(run.out));

        // The launcher's address form, key included; the cut was continued, so no byte came twice.
        for (int index = 0; index < 3; ++index)
            for (const HttpFixture::Request& request : host_.requestsFor(filesPath(index)))
                QCOMPARE(request.target, filesPath(index) + QStringLiteral("?alt=media&key=") + key);
        // (Qt may send a request again by itself when its connection closes: the count of requests
        // and bytes says nothing of the continuation, the range asked for after the cut does.)
        const auto appengine = host_.requestsFor(filesPath(0));
        // With 300000 bytes received, offsets 0 to 299999 are there, so the continuation has to
        // ask for "bytes=300000-". If-Range makes the host send the whole file instead of a tail
        // if its version has changed. One matching request is enough, as others may be repeats.
        QVERIFY2(std::any_of(appengine.begin(), appengine.end(),
                             [](const HttpFixture::Request& request) {
                                 return request.range.startsWith("bytes=" + QByteArray::number(cutAt) + '-') &&
                                        request.ifRange == "\"a1\"";
                             }),
                 qPrintable(describe(appengine)));

        QCOMPARE(fileBytes(folder_ + QStringLiteral("/version.json")), QByteArray("\"1.0\""));
        QCOMPARE(fileBytes(folder_ + QStringLiteral("/depsVersion.json")), QByteArray("2"));
        QCOMPARE(fileBytes(folder_ + QStringLiteral("/updateURL.json")),
                 QByteArray("\"https://example.org/tinkora/update\""));
        mirrorSettings_ = folderSettings();
        // Installs the folder's settings as the current ones, so that checkForm and value below
        // judge what the tool wrote and not the hosted values.
        settings::useValues(mirrorSettings_, folder_ + QStringLiteral("/settings.json"));
        for (const char* name :
             {"versionBaseAddress", "downloadBaseAddress", "downloadApiKey", "appengineFileId", "buildFileId",
              "buildserverFileId", "appengineSha256", "buildSha256", "buildserverSha256", "shutdownToken"})
            QVERIFY(settings::checkForm(QLatin1String(name), settings::value(QLatin1String(name))).isEmpty());
        // The address written when the run is given no --base-address.
        QCOMPARE(settings::value(settings::key::downloadBaseAddress), QStringLiteral("http://127.0.0.1:8765"));
        // The folder has a key of its own; the hosted one must not be handed on to those who use
        // the mirror.
        QVERIFY(settings::value(settings::key::downloadApiKey) != key);
        // The folder names each archive by the identifier in its own settings, so the lookup goes
        // through those settings and not through ids.
        for (int index = 0; index < 3; ++index) {
            const QString id = mirrorSettings_.value(names[index] + QStringLiteral("FileId")).toString();
            QCOMPARE(fileBytes(folder_ + QStringLiteral("/drive/v3/files/") + id), archives_[index]);
            QCOMPARE(mirrorSettings_.value(names[index] + QStringLiteral("Sha256")).toString(),
                     sha256(archives_[index]));
        }
        QCOMPARE(QDir(folder_ + QStringLiteral("/drive/v3/files")).entryList(QDir::Files).size(), 3);
        // Masking out the owner's read and write bits must leave nothing. Mode 0600 reads as
        // 0x6600 and gives 0, whereas mode 0644 would leave 0x44, the read bits of group and
        // others.
        QCOMPARE(QFile::permissions(folder_ + QStringLiteral("/settings.json")) &
                     ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                 QFile::Permissions());
        // The working folder beside the target must be gone after a good run; a broken run may
        // keep it for the next one.
        QVERIFY(!QFileInfo::exists(folder_ + QStringLiteral(".fetching")));

        // Served by tinkora-mirror, the launcher's own fetch takes each archive with its digest.
        mirror_tool::Server server;
        // Port 0 lets the system pick a free port, so the requests below use server.origin() and
        // not the address written in the settings.
        QVERIFY2(server.start({folder_, QStringLiteral("--port"), QStringLiteral("0")}), server.output().constData());
        for (int index = 0; index < 3; ++index) {
            const QString id = mirrorSettings_.value(names[index] + QStringLiteral("FileId")).toString();
            const QString digest = mirrorSettings_.value(names[index] + QStringLiteral("Sha256")).toString();
            const downloader::Source source{QUrl(server.origin() + QStringLiteral("/drive/v3/files/") + id +
                                                 QStringLiteral("?alt=media&key=") +
                                                 settings::value(settings::key::downloadApiKey)),
                                            {},
                                            id,
                                            digest};
            // Downloads to the work folder, outside the mirror, so the snapshots taken of the
            // mirror later are not affected.
            const downloader::Fetched fetched = testing::awaitTask(downloader::fetchArchive(
                path(names[index] + QStringLiteral(".zip")), source, {}, [](qint64, qint64) {}));
            QCOMPARE(fetched.digest, digest);
        }
        QCOMPARE(get(server.origin() + QStringLiteral("/depsVersion.json")).body, QByteArray("2"));
    }

    void secondRun_fetchesNothingAndChangesNothing() {
        const QMap<QString, QByteArray> before = snapshot(folder_);
        // Marks the end of the host's request list so far; what follows this position after the
        // run was asked for by that run.
        const qsizetype asked = host_.requests().size();
        qsizetype archivesAsked[3];
        for (int index = 0; index < 3; ++index)
            archivesAsked[index] = archiveRequests(index);

        const mirror_tool::Outcome run = fetch(path(QStringLiteral("hosted.json")), folder_);
        QVERIFY2(run.code == 0, qPrintable(run.out + run.err));
        QVERIFY(keptSecret(run));
        QVERIFY2(run.out.contains(QStringLiteral("is up to date")), qPrintable(run.out));
        for (int index = 0; index < 3; ++index)
            QCOMPARE(archiveRequests(index), archivesAsked[index]);
        // Compares the complete list in order: the three version values are read again and nothing
        // else is asked for, which also rules out a request for an archive that was then thrown
        // away.
        QCOMPARE(host_.requests().mid(asked),
                 (QStringList{QStringLiteral("/version.json"), QStringLiteral("/depsVersion.json"),
                              QStringLiteral("/updateURL.json")}));
        // Covers settings.json too, so an unchanged run must not make new identifiers or a new
        // key.
        QVERIFY(snapshot(folder_) == before);
        QVERIFY(!QFileInfo::exists(folder_ + QStringLiteral(".fetching")));
    }

    void changedArchive_fetchedAloneWhileTheOldSetIsServed() {
        // A new build archive, sent slowly enough to look at the served folder meanwhile.
        const QByteArray newBuild =
            zip_writer::bytes({{"build/war/index.html", "<p>two</p>"}, {"build/blob", noise(400000, 3)}});
        FixtureResponse slow = fileHost(newBuild, "\"b2\"");
        // 400000 bytes in pieces of 8192 make about 49 pieces, and 49 pauses of 80 ms come to
        // roughly 3.9 seconds. The checks made during the run must fit into that time, because the
        // later wait for the end counts only a signal that arrives while it waits.
        slow.pieceSize = 8 * 1024; // about four seconds
        slow.pauseMs = 80;
        // This slow answer stays in place for the functions after this one, until the broken-run
        // test replaces it.
        host_.route(filesPath(1), slow);
        host_.route(QStringLiteral("/depsVersion.json"), FixtureResponse::text("3"));
        // Must come before hostedSettings(), which then states the new digest. The identifier on
        // the host stays the same, so the digest is what tells the tool that the build archive has
        // changed.
        const QByteArray oldBuild = std::exchange(archives_[1], newBuild);
        const QString hosted = writeSettings(QStringLiteral("hosted.json"), hostedSettings());
        const QJsonObject before = mirrorSettings_;
        const QString oldBuildPath = QStringLiteral("/drive/v3/files/") + before.value("buildFileId").toString();
        const qsizetype buildAsked = archiveRequests(1);
        const qsizetype othersAsked = archiveRequests(0) + archiveRequests(2);

        mirror_tool::Server server;
        // Started before the fetch and never restarted, so the checks at the end also show that a
        // running server takes up the new set.
        QVERIFY2(server.start({folder_, QStringLiteral("--port"), QStringLiteral("0")}), server.output().constData());
        QProcess tool;
        // Connected before the start so that the end of the process cannot be missed.
        QSignalSpy finished(&tool, &QProcess::finished);
        tool.start(demoBuildPath(QStringLiteral("tinkora-mirror")),
                   {QStringLiteral("fetch"), QStringLiteral("--from"), hosted, QStringLiteral("--out"), folder_});
        // Once the host has seen a new request for the build archive, the run is in the middle of
        // its download and the old set must still be served whole.
        QTRY_VERIFY_WITH_TIMEOUT(archiveRequests(1) > buildAsked, 30000);
        // The host already answers "3", so "2" shows that new version values are not put in place
        // ahead of the archive.
        QCOMPARE(get(server.origin() + QStringLiteral("/depsVersion.json")).body, QByteArray("2"));
        QVERIFY(get(server.origin() + oldBuildPath).body == oldBuild);
        QVERIFY(QFileInfo::exists(folder_ + QStringLiteral(".fetching")));
        QVERIFY(finished.wait(60000));
        const mirror_tool::Outcome run{tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
                                       QString::fromUtf8(tool.readAllStandardError())};
        QVERIFY2(run.code == 0, qPrintable(run.out + run.err));
        QVERIFY(keptSecret(run));

        // Only the new archive came; it has a new identifier, the rest is kept.
        QCOMPARE(archiveRequests(0) + archiveRequests(2), othersAsked);
        mirrorSettings_ = folderSettings();
        for (const char* kept : {"downloadApiKey", "shutdownToken", "appengineFileId", "buildserverFileId",
                                 "downloadBaseAddress", "appengineSha256"})
            QCOMPARE(mirrorSettings_.value(QLatin1String(kept)), before.value(QLatin1String(kept)));
        // A new identifier means that one address never stands for two different contents: the old
        // address ends in 404 below and does not return the new bytes.
        QVERIFY(mirrorSettings_.value("buildFileId") != before.value("buildFileId"));
        QCOMPARE(mirrorSettings_.value("buildSha256").toString(), sha256(newBuild));
        // Still three files, so the replaced archive was removed and not kept next to its
        // successor.
        QCOMPARE(QDir(folder_ + QStringLiteral("/drive/v3/files")).entryList(QDir::Files).size(), 3);
        const QString newBuildPath = QStringLiteral("/drive/v3/files/") + mirrorSettings_["buildFileId"].toString();
        QVERIFY(get(server.origin() + newBuildPath).body == newBuild);
        QCOMPARE(get(server.origin() + oldBuildPath).status, 404);
        QCOMPARE(get(server.origin() + QStringLiteral("/depsVersion.json")).body, QByteArray("3"));
        QVERIFY(!QFileInfo::exists(folder_ + QStringLiteral(".fetching")));
    }

    void wrongDigest_writesNothing_data() {
        QTest::addColumn<QString>("out");
        // "fresh" does not exist before the run, while "mirror" is the folder filled and updated
        // by the functions above.
        QTest::newRow("a new folder") << QStringLiteral("fresh");
        QTest::newRow("the served folder") << QStringLiteral("mirror");
    }

    void wrongDigest_writesNothing() {
        QFETCH(QString, out);
        const QString folder = path(out);
        QJsonObject wrong = hostedSettings();
        // A well-formed digest that the host's bytes cannot match, so the run gets past the check
        // of the settings and fails after the download.
        wrong.insert(QStringLiteral("buildSha256"), sha256("another archive"));
        const QMap<QString, QByteArray> before = snapshot(folder);

        const mirror_tool::Outcome run = fetch(writeSettings(QStringLiteral("wrong.json"), wrong), folder);
        QVERIFY2(run.code == 1 && run.err.contains(QStringLiteral("build.zip does not match its digest")),
                 qPrintable(run.out + run.err));
        QVERIFY(keptSecret(run));
        // A new folder must not appear at all, and the served one must not vanish.
        QCOMPARE(QFileInfo::exists(folder), out == u"mirror");
        QVERIFY(snapshot(folder) == before);
        // Nor does it wait beside the folder for the next run.
        const QDir downloads(folder + QStringLiteral(".fetching/downloads"));
        // The trailing star also catches partial files with a further suffix. Keeping the rejected
        // bytes would let the next run pick them up again. A downloads folder that does not exist
        // lists as empty and passes.
        QCOMPARE(downloads.entryList({QStringLiteral("build.zip*")}, QDir::Files), QStringList());
    }

    void settingsKeptApart_stayUntilSomethingChanges() {
        const QString folder = path(QStringLiteral("apart"));
        const QString kept = path(QStringLiteral("apart.json"));
        const QStringList arguments{QStringLiteral("fetch"),
                                    QStringLiteral("--from"),
                                    path(QStringLiteral("hosted.json")),
                                    QStringLiteral("--out"),
                                    folder,
                                    QStringLiteral("--settings"),
                                    kept,
                                    QStringLiteral("--base-address"),
                                    QStringLiteral("https://mirror.example:8443")};
        const mirror_tool::Outcome first = mirror_tool::runTurning(arguments);
        QVERIFY2(first.code == 0, qPrintable(first.out + first.err));
        // With --settings the file goes to the given path alone, and the folder that gets served
        // holds no copy of it.
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/settings.json")));
        const QByteArray settings = fileBytes(kept);
        QCOMPARE(QJsonDocument::fromJson(settings)["downloadBaseAddress"].toString(),
                 QStringLiteral("https://mirror.example:8443"));
        QCOMPARE(QFile::permissions(kept) &
                     ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                 QFile::Permissions());

        // Without --base-address the folder keeps the one it was given.
        const mirror_tool::Outcome again = mirror_tool::runTurning(arguments.mid(0, 7));
        QVERIFY2(again.code == 0 && again.out.contains(QStringLiteral("is up to date")),
                 qPrintable(again.out + again.err));
        // Equal byte for byte, so the key, the identifiers and the given base address all survive
        // a run that finds nothing new.
        QCOMPARE(fileBytes(kept), settings);
        QVERIFY(!QFileInfo::exists(kept + QStringLiteral(".fetching")));
    }

    void brokenRun_continuedByTheNext() {
        const QString folder = path(QStringLiteral("resumed"));
        // Fails the second archive after the first has been fetched, which leaves a run with one
        // finished download.
        host_.route(filesPath(1), FixtureResponse::text("gone for now", 404));
        const mirror_tool::Outcome broken = fetch(path(QStringLiteral("hosted.json")), folder);
        QVERIFY2(broken.code == 1 && broken.err.contains(QStringLiteral("build.zip could not be fetched")),
                 qPrintable(broken.out + broken.err));
        // The target folder does not appear until a run succeeds; what was fetched waits beside
        // it.
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral(".fetching/downloads/appengine.zip")));

        // The build archive is offered again, now at full speed, which also ends the slow answer
        // set earlier.
        host_.route(filesPath(1), fileHost(archives_[1], "\"b2\""));
        const qsizetype appengineAsked = archiveRequests(0);
        const mirror_tool::Outcome next = fetch(path(QStringLiteral("hosted.json")), folder);
        QVERIFY2(next.code == 0 && next.out.contains(QStringLiteral("appengine.zip: fetched by an earlier run")),
                 qPrintable(next.out + next.err));
        // The finished archive is taken from the working folder without a single new request to
        // the host.
        QCOMPARE(archiveRequests(0), appengineAsked);
        const QJsonObject written =
            QJsonDocument::fromJson(fileBytes(folder + QStringLiteral("/settings.json"))).object();
        for (int index = 0; index < 3; ++index)
            QCOMPARE(fileBytes(folder + QStringLiteral("/drive/v3/files/") +
                               written.value(names[index] + QStringLiteral("FileId")).toString()),
                     archives_[index]);
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral(".fetching")));
    }

    void secondFetchAtOnce_refused() {
        const QString folder = path(QStringLiteral("locked"));
        // Takes the lock file that the tool uses for this folder, standing in for a fetch that is
        // still running. The lock is held until the function returns, so it covers the whole run.
        QLockFile lock(folder + QStringLiteral(".lock"));
        QVERIFY(lock.tryLock(0));
        const mirror_tool::Outcome run = fetch(path(QStringLiteral("hosted.json")), folder);
        QVERIFY2(run.code == 1 && run.err.contains(QStringLiteral("another fetch is filling")), qPrintable(run.err));
        // The refusal has to come before the working folder is made, or two runs could write into
        // the same one.
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral(".fetching")));
    }

    void badInput_data() {
        QTest::addColumn<QStringList>("arguments"); // {hosted}: the hosted settings changed by the next two
        QTest::addColumn<QString>("setting");       // empty: none changed
        QTest::addColumn<QString>("value");         // empty: the setting is left out
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // {hosted} and {work} are placeholders that badInput() fills in, because the changed
        // settings file is written there for each row.
        const QStringList fromHosted{QStringLiteral("fetch"), QStringLiteral("--from"), QStringLiteral("{hosted}"),
                                     QStringLiteral("--out"), QStringLiteral("{work}/refused")};
        // A wrong command line gives code 2; the rows below, where the arguments are complete but
        // the run cannot go on, give 1.
        QTest::newRow("no --from") << QStringList{QStringLiteral("fetch"), QStringLiteral("--out"),
                                                  QStringLiteral("{work}/refused")}
                                   << QString() << QString() << 2 << QStringLiteral("--from is required");
        QTest::newRow("no such settings file")
            << QStringList{QStringLiteral("fetch"), QStringLiteral("--from"), QStringLiteral("{work}/none.json"),
                           QStringLiteral("--out"), QStringLiteral("{work}/refused")}
            << QString() << QString() << 1 << QStringLiteral("none.json cannot be read");
        QTest::newRow("malformed key") << fromHosted << QStringLiteral("downloadApiKey") << QStringLiteral("short") << 1
                                       << QStringLiteral("The setting downloadApiKey in");
        QTest::newRow("identifier missing") << fromHosted << QStringLiteral("buildFileId") << QString() << 1
                                            << QStringLiteral("The setting buildFileId is missing");
        // Counts on nothing listening on port 1 of the loopback address, so the connection fails
        // at once.
        QTest::newRow("version service down")
            << fromHosted << QStringLiteral("versionBaseAddress") << QStringLiteral("http://127.0.0.1:1") << 1
            << QStringLiteral("Cannot read /version.json");
        // Points at an existing folder with a file of the user's own, which the tool must refuse
        // to fill.
        QTest::newRow("not a mirror folder")
            << QStringList{QStringLiteral("fetch"), QStringLiteral("--from"), QStringLiteral("{hosted}"),
                           QStringLiteral("--out"), QStringLiteral("{work}/notes")}
            << QString() << QString() << 1 << QStringLiteral("is not a mirror folder");
    }

    void badInput() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, setting);
        QFETCH(QString, value);
        QFETCH(int, code);
        QFETCH(QString, message);
        QJsonObject hosted = hostedSettings();
        // Both branches are cast to void because insert returns an iterator and remove returns
        // nothing, and the conditional operator needs one type for both.
        if (!setting.isEmpty())
            value.isEmpty() ? void(hosted.remove(setting)) : void(hosted.insert(setting, value));
        const QString hostedFile = writeSettings(QStringLiteral("changed.json"), hosted);
        QVERIFY(QDir().mkpath(path(QStringLiteral("notes"))));
        // Written anew for every row, although one row alone names this folder. It is closed
        // before the run so that the tool finds the five bytes on disk.
        QFile notes(path(QStringLiteral("notes/notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("mine\n") == 5);
        notes.close();
        for (QString& argument : arguments)
            argument.replace(QStringLiteral("{hosted}"), hostedFile).replace(QStringLiteral("{work}"), work_.path());

        const mirror_tool::Outcome run = mirror_tool::runTurning(arguments);
        QCOMPARE(run.code, code);
        QVERIFY(keptSecret(run));
        QVERIFY2(run.err.startsWith(QStringLiteral("tinkora-mirror: ")) && run.err.contains(message),
                 qPrintable(run.err));
        // Checked for each row: bad input must be found before the output folder is created.
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("refused"))));
        QCOMPARE(fileBytes(path(QStringLiteral("notes/notes.txt"))), QByteArray("mine\n"));
    }

    // The update page is taken exactly when the launcher would open it.
    void updateAddress_asTheLauncherTakesIt_data() {
        QTest::addColumn<QByteArray>("served");  // /updateURL.json as the version service answers it
        QTest::addColumn<QByteArray>("written"); // the folder's updateURL.json; empty: refused
        // Spaces are written percent-encoded, so the folder's file may differ from what the
        // service sent.
        QTest::newRow("with a space") << QByteArray("\"https://example.org/tinkora/get the update\"")
                                      << QByteArray("\"https://example.org/tinkora/get%20the%20update\"");
        QTest::newRow("with a query") << QByteArray("\"http://example.org/get?os=linux&v=2\"")
                                      << QByteArray("\"http://example.org/get?os=linux&v=2\"");
        QTest::newRow("not on the web") << QByteArray("\"ftp://example.org/update\"") << QByteArray();
        QTest::newRow("no host") << QByteArray("\"https:///update\"") << QByteArray();
        QTest::newRow("a path") << QByteArray("\"/usr/bin/update\"") << QByteArray();
    }

    void updateAddress_asTheLauncherTakesIt() {
        QFETCH(QByteArray, served);
        QFETCH(QByteArray, written);
        // The launcher reads the value with its quotes removed and opens only what this accepts.
        QCOMPARE(util::isWebAddress(QString::fromUtf8(served).remove(u'"')), !written.isEmpty());
        host_.route(QStringLiteral("/updateURL.json"), FixtureResponse::text(served));
        // A folder for each row, named after its tag, so that no row finds the result of an
        // earlier one.
        const QString out = path(QStringLiteral("update-") + QString::fromLatin1(QTest::currentDataTag()));
        const mirror_tool::Outcome run = fetch(writeSettings(QStringLiteral("hosted.json"), hostedSettings()), out);
        // Put back before the first check, because a failed check returns from the function at
        // once and would leave the odd address for the next row.
        host_.route(QStringLiteral("/updateURL.json"), FixtureResponse::text("\"https://example.org/tinkora/update\""));
        QVERIFY(keptSecret(run));
        if (written.isEmpty()) {
            QCOMPARE(run.code, 1);
            QVERIFY2(run.err.contains(QStringLiteral("updateURL.json does not hold what the launcher reads there")),
                     qPrintable(run.err));
            QVERIFY(!QFileInfo::exists(out));
            return;
        }
        QVERIFY2(run.code == 0, qPrintable(run.out + run.err));
        QCOMPARE(fileBytes(out + QStringLiteral("/updateURL.json")), written);
    }
};

// Runs the private slots in the order of their declaration, which the shared folder needs, with an
// event loop but no display. The moc output is included below because the Q_OBJECT class is
// defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestMirrorFetch)
#include "test_mirror_fetch.moc"
