#include "async_wait.h"
#include "base/disk_space.h"
#include "install/downloader.h"
#include "install/downloader_fetch.h"
#include "install_site.h"
#include "launcher_child.h"
#include "read_all.h"
#include "test_bytes.h"
#include "zip_writer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace std::chrono_literals;
using Request = HttpFixture::Request;

namespace {

const QString prefix = QStringLiteral("Downloading Appengine java SDK.. (");
const QString unavailable = QStringLiteral("appengine.zip could not be downloaded: the server answered 503 (Service "
                                           "Unavailable) instead of sending the archive.");
const QString notVerified =
    QStringLiteral("appengine.zip failed verification (not the expected file) and was deleted. The installation "
                   "stopped; \"Download\" tries again.");
const QByteArray firstVersion = "\"v1\"";
const QByteArray firstDate = "Wed, 01 Jan 2025 10:00:00 GMT";

QString path() {
    return InstallSite::filePath(QStringLiteral("appengine"));
}

// An appengine archive around a blob that does not compress, so its size is about the blob's.
QList<zip_writer::Entry> entries(const QByteArray& blob) {
    return {{"appengine/", {}}, {"appengine/readme.txt", "the appengine files\n"}, {"appengine/blob.bin", blob}};
}

// A static file host holding `content`, in its first version unless told otherwise.
FixtureResponse fileHost(const QByteArray& content, QByteArray etag = firstVersion, QByteArray date = firstDate) {
    FixtureResponse host;
    host.body = content;
    host.headers = {{"Content-Type", "application/zip"}};
    host.ranges = true;
    host.etag = std::move(etag);
    host.lastModified = std::move(date);
    return host;
}

FixtureResponse cut(FixtureResponse response, qint64 after) {
    response.cutAfter = after;
    return response;
}

// A 503 without a body, so that the body bytes counted are the archive's alone.
FixtureResponse busy() {
    return FixtureResponse::text({}, 503);
}

qint64 rangeStart(const Request& request) {
    return request.range.startsWith("bytes=") ? request.range.mid(6).split('-').value(0).toLongLong() : 0;
}

// "bytes=N-", or the same range closed at the last byte.
bool asksForTheRest(const Request& request, qint64 from, qint64 size) {
    const QByteArray open = "bytes=" + QByteArray::number(from) + '-';
    return request.range == open || request.range == open + QByteArray::number(size - 1);
}

// The requests' ranges and validators, for a failure message.
QString describe(const QList<Request>& requests) {
    QStringList lines;
    for (const Request& request : requests)
        lines.append(QStringLiteral("Range \"%1\" If-Range \"%2\" at %3 ms")
                         .arg(QString::fromLatin1(request.range), QString::fromLatin1(request.ifRange))
                         .arg(request.atMs));
    return lines.join(QStringLiteral("; "));
}

bool fromZero(const Request& request) {
    return rangeStart(request) == 0;
}

// The bytes of each piece the record of `archive` counts as on disk.
QList<qint64> heldInRecord(const QString& archive) {
    QList<qint64> held;
    const QJsonObject record = QJsonDocument::fromJson(readOrAbsent(archive + QStringLiteral(".part.json"))).object();
    for (const QJsonValue& bytes : record.value(QStringLiteral("held")).toArray())
        held.append(qint64(bytes.toDouble()));
    return held;
}

} // namespace

// Downloads that break and are taken up again: within one run, after a failed or killed run,
// over several ranges at once, and what is thrown away instead of continued.
class TestDownloadResume : public QObject {
    Q_OBJECT

    TimeLimits limits_;
    QTemporaryDir work_;

    void install(InstallSite& site) { testing::awaitTask(downloader::startDownloader(&site.state, limits_)); }

    static void serveInTurn(InstallSite& site, const QList<FixtureResponse>& answers, const QByteArray& expected) {
        site.downloads.routeInTurn(path(), answers);
        site.setSetting(QStringLiteral("appengineSha256"), sha256(expected));
    }

    static void checkInstalled(const InstallSite& site, const QByteArray& blob) {
        QCOMPARE(site.snackBars, QStringList());
        QVERIFY(readOrAbsent(site.appPath(QStringLiteral("appengine/appengine/blob.bin"))) == blob);
        QCOMPARE(readOrAbsent(site.appPath(QStringLiteral("buildserver/buildserver/readme.txt"))),
                 QByteArray("the buildserver files\n"));
        checkNoPart(site);
    }

    static void checkNoPart(const InstallSite& site) {
        for (const char* suffix : {"", ".part", ".part.json"})
            QVERIFY2(!QFile::exists(site.appPath(QStringLiteral("appengine.zip") + QLatin1String(suffix))), suffix);
    }

    // Every percentage and fraction shown for the archive is at least the one before it.
    static void checkStagesNeverGoBack(const InstallSite& site) {
        int percent = -1;
        double fraction = -1;
        for (const InstallSite::Shown& shown : site.shown) {
            if (!shown.stage.startsWith(prefix))
                continue;
            const int now = shown.stage.mid(prefix.size()).section(QLatin1Char(' '), 0, 0).toInt();
            QVERIFY2(now >= percent, qPrintable(QStringLiteral("%1 after %2 %").arg(shown.stage).arg(percent)));
            QVERIFY(shown.progress && *shown.progress >= fraction);
            percent = now;
            fraction = *shown.progress;
        }
        QVERIFY(percent == 100);
    }

    // An archive large enough for pieces (17 MiB), in a file of its own and served from it.
    struct LargeArchive {
        QByteArray blob;    // the one entry's bytes
        QByteArray content; // the archive's, for its digest and size
        FixtureResponse host;
    };
    LargeArchive largeArchiveOnDisk(int seed) {
        LargeArchive large{noise(17 << 20, seed), {}, fileHost({})};
        large.host.bodyFile = work_.filePath(QStringLiteral("large-%1.zip").arg(seed));
        QTEST_ASSERT(zip_writer::write(large.host.bodyFile, entries(large.blob)));
        large.content = readAll(large.host.bodyFile);
        return large;
    }

    // A first run that keeps `kept` bytes: the host drops the connection there, then answers
    // 503 until the launcher gives up.
    void breakRun(InstallSite& site, const QByteArray& content, qint64 kept) {
        serveInTurn(site, {cut(fileHost(content), kept), busy()}, content);
        install(site);
        QCOMPARE(site.snackBars, QStringList{unavailable});
        QCOMPARE(QFileInfo(site.appPath(QStringLiteral("appengine.zip.part"))).size(), kept);
        QVERIFY(QFile::exists(site.appPath(QStringLiteral("appengine.zip.part.json"))));
        site.snackBars.clear();
    }

private slots:
    // The cases count requests and bytes sent, so a stall is what a host does on purpose: a busy
    // machine (Wine, three tests at once) can leave a reader idle for half a second while the host
    // has already written a whole piece into the socket, and a retry after that counts it twice.
    void init() { limits_ = TimeLimits{.connect = 5s, .stall = 10s, .retryPause = 20ms}; }

    // The host breaks the transfer part way; the launcher asks for the rest by itself.
    void resumesWithinTheRun_data() {
        QTest::addColumn<QList<FixtureResponse>>("faults"); // before a whole answer
        QTest::addColumn<QList<qint64>>("resumedAt");
        const FixtureResponse host = fileHost({});
        FixtureResponse stalled = host;
        stalled.stallAfter = 300000;
        QTest::newRow("dropped once") << QList{cut(host, 300000)} << QList<qint64>{300000};
        QTest::newRow("dropped twice") << QList{cut(host, 300000), cut(host, 300000)} << QList<qint64>{300000, 600000};
        QTest::newRow("stalled once") << QList{stalled} << QList<qint64>{300000};
        QTest::newRow("dropped, then a 503") << QList{cut(host, 300000), busy()} << QList<qint64>{300000, 300000};
    }
    void resumesWithinTheRun() {
        QFETCH(QList<FixtureResponse>, faults);
        QFETCH(QList<qint64>, resumedAt);
        InstallSite site;
        site.serveGoodSet();
        const QByteArray blob = noise(1 << 20, 1);
        const QByteArray content = zip_writer::bytes(entries(blob));
        for (FixtureResponse& fault : faults) {
            if (fault.status == 200)
                fault.body = content;
            if (fault.stallAfter >= 0)
                limits_.stall = 500ms;
        }
        serveInTurn(site, faults + QList{fileHost(content)}, content);
        install(site);
        checkInstalled(site, blob);
        checkStagesNeverGoBack(site);

        const QList<Request> requests = site.downloads.requestsFor(path());
        QCOMPARE(requests.size(), resumedAt.size() + 1);
        QVERIFY2(fromZero(requests.first()), requests.first().range.constData());
        for (qsizetype i = 0; i < resumedAt.size(); ++i) {
            QVERIFY2(asksForTheRest(requests.at(i + 1), resumedAt.at(i), content.size()),
                     requests.at(i + 1).range.constData());
            QCOMPARE(requests.at(i + 1).ifRange, firstVersion);
        }
        QCOMPARE(site.downloads.bodyBytesSent(path()), content.size());
    }

    // Five tries in a row bring nothing: the launcher gives up as it always did, after pauses
    // that double, and keeps what it has for the next press.
    void givesUpAfterFiveTriesWithoutProgress() {
        InstallSite site;
        site.serveGoodSet();
        const QByteArray content = zip_writer::bytes(entries(noise(1 << 20, 2)));
        breakRun(site, content, 300000);
        if (QTest::currentTestFailed())
            return;
        const QList<Request> requests = site.downloads.requestsFor(path());
        QCOMPARE(requests.size(), 1 + 5);
        for (qsizetype i = 1; i < requests.size(); ++i)
            QVERIFY2(asksForTheRest(requests.at(i), 300000, content.size()), requests.at(i).range.constData());
        for (qsizetype i = 2; i < requests.size(); ++i) {
            const qint64 gap = requests.at(i).atMs - requests.at(i - 1).atMs;
            const qint64 least = limits_.retryPause.count() << (i - 2);
            QVERIFY2(gap >= least * 9 / 10, qPrintable(QStringLiteral("pause %1: %2 ms").arg(i - 1).arg(gap)));
        }
        QVERIFY(!QFile::exists(site.appPath(QStringLiteral("build.zip"))));
    }

    // While each try brings something the launcher keeps trying; its pause never grows past 16 times the first.
    void keepsTryingWhileThereIsProgress() {
        limits_.retryPause = 30ms;
        InstallSite site;
        site.serveGoodSet();
        const QByteArray blob = noise(1 << 20, 3);
        const QByteArray content = zip_writer::bytes(entries(blob));
        serveInTurn(site, QList<FixtureResponse>(7, cut(fileHost(content), 20000)) + QList{fileHost(content)}, content);
        install(site);
        checkInstalled(site, blob);
        const QList<Request> requests = site.downloads.requestsFor(path());
        QCOMPARE(requests.size(), 8);
        for (qsizetype i = 1; i < requests.size(); ++i) {
#ifdef Q_OS_WIN
            // Under Wine what was in flight when the host closed the connection may be lost: that
            // try brought nothing and the next asks from the same byte, never from an earlier one.
            const qint64 from = rangeStart(requests.at(i));
            QVERIFY2(from % 20000 == 0 && from <= 20000 * i && from >= rangeStart(requests.at(i - 1)),
                     qPrintable(describe(requests)));
#else
            QCOMPARE(rangeStart(requests.at(i)), 20000 * i);
#endif
            QVERIFY2(requests.at(i).atMs - requests.at(i - 1).atMs < 16 * 30 + 2000, // room for a loaded machine
                     qPrintable(QStringLiteral("pause %1").arg(i)));
        }
    }

    // A host that answers every range with the whole file: the launcher starts over by itself.
    void hostThatIgnoresRangesStartsOver() {
        InstallSite site;
        site.serveGoodSet();
        const QByteArray blob = noise(1 << 20, 4);
        const QByteArray content = zip_writer::bytes(entries(blob));
        FixtureResponse plain = fileHost(content);
        plain.ranges = false;
        serveInTurn(site, {cut(plain, 300000), plain}, content);
        install(site);
        checkInstalled(site, blob);
        QCOMPARE(site.downloads.requestsFor(path()).size(), 2);
        QCOMPARE(site.downloads.bodyBytesSent(path()), 300000 + content.size());
    }

    // The file changed on the host between the break and the resume: If-Range names the first
    // version, the host sends the new one whole, and its digest is the one expected.
    void fileChangedBetweenTheBreakAndTheResume_data() {
        QTest::addColumn<QByteArray>("etag");
        QTest::addColumn<QByteArray>("validator");
        QTest::newRow("ETag") << firstVersion << firstVersion;
        QTest::newRow("Last-Modified only") << QByteArray() << firstDate;
    }
    void fileChangedBetweenTheBreakAndTheResume() {
        QFETCH(QByteArray, etag);
        QFETCH(QByteArray, validator);
        InstallSite site;
        site.serveGoodSet();
        const QByteArray before = zip_writer::bytes(entries(noise(1 << 20, 5)));
        const QByteArray blob = noise(1 << 20, 6);
        const QByteArray after = zip_writer::bytes(entries(blob));
        const QByteArray newTag = etag.isEmpty() ? QByteArray() : QByteArray("\"v2\"");
        serveInTurn(site,
                    {cut(fileHost(before, etag), 300000), fileHost(after, newTag, "Thu, 02 Jan 2025 10:00:00 GMT")},
                    after);
        install(site);
        checkInstalled(site, blob);
        const QList<Request> requests = site.downloads.requestsFor(path());
        QCOMPARE(requests.size(), 2);
        QVERIFY2(asksForTheRest(requests.at(1), 300000, before.size()), requests.at(1).range.constData());
        QCOMPARE(requests.at(1).ifRange, validator);
    }

    // A later press after a failed run: what the part on disk holds decides what is asked for.
    void laterPress_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("nothing changed: continued") << "none";
        QTest::newRow("part already whole: 416, verified") << "whole";
        QTest::newRow("another file identifier: thrown away") << "identifier";
        QTest::newRow("another digest: thrown away") << "digest";
        QTest::newRow("part corrupted on disk: deleted, told") << "corrupted";
    }
    void laterPress() {
        QFETCH(QString, change);
        InstallSite site;
        site.serveGoodSet();
        const QByteArray blob = noise(1 << 20, 7);
        QByteArray content = zip_writer::bytes(entries(blob));
        const qint64 kept = 400000;
        breakRun(site, content, kept);
        if (QTest::currentTestFailed())
            return;
        const QString part = site.appPath(QStringLiteral("appengine.zip.part"));
        QString served = path();
        QByteArray expectedBlob = blob;
        if (change == u"whole") {
            QFile file(part);
            QVERIFY(file.open(QIODevice::Append) && file.write(content.mid(kept)) == content.size() - kept);
            file.close();
            const QString archive = site.appPath(QStringLiteral("appengine.zip"));
            std::optional<downloader::Part> record =
                downloader::loadPart(archive, InstallSite::fileId(QStringLiteral("appengine")), sha256(content));
            QVERIFY(record);
            record->held = {content.size()};
            downloader::savePart(archive, *record);
        } else if (change == u"identifier") {
            const QString other = QStringLiteral("appengine_another_identifier_0123");
            site.setSetting(QStringLiteral("appengineFileId"), other);
            served = QStringLiteral("/drive/v3/files/") + other;
        } else if (change == u"digest") {
            expectedBlob = noise(1 << 20, 8);
            content = zip_writer::bytes(entries(expectedBlob));
        } else if (change == u"corrupted") {
            QFile file(part);
            QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(kept / 2));
            QVERIFY(file.write(QByteArray(1, char(content.at(kept / 2) ^ 0x55))) == 1);
        }
        const FixtureResponse host = fileHost(content, change == u"digest" ? "\"v2\"" : firstVersion);
        site.downloads.route(served, host);
        site.setSetting(QStringLiteral("appengineSha256"), sha256(content));
        const qsizetype before = site.downloads.requestsFor(served).size();
        const qint64 sentBefore = site.downloads.bodyBytesSent(served);
        install(site);
        const QList<Request> requests = site.downloads.requestsFor(served).mid(before);
        const qint64 sent = site.downloads.bodyBytesSent(served) - sentBefore;

        if (change == u"corrupted") {
            QCOMPARE(site.snackBars, QStringList{notVerified});
            checkNoPart(site);
            QVERIFY(!QFile::exists(site.appPath(QStringLiteral("appengine"))));
            site.snackBars.clear();
            const qsizetype third = site.downloads.requestsFor(served).size();
            install(site);
            checkInstalled(site, blob);
            QVERIFY(fromZero(site.downloads.requestsFor(served).at(third)));
            return;
        }
        checkInstalled(site, expectedBlob);
        if (change == u"none") {
            QCOMPARE(requests.size(), 1);
            QVERIFY2(asksForTheRest(requests.first(), kept, content.size()), requests.first().range.constData());
            QCOMPARE(requests.first().ifRange, firstVersion);
            QCOMPARE(sent, content.size() - kept);
        } else if (change == u"whole") {
            for (const Request& request : requests) // asking at all is up to the launcher
                QCOMPARE(request.range, "bytes=" + QByteArray::number(content.size()) + '-');
            QCOMPARE(sent, 0);
        } else {
            // From zero, with nothing of the old part reused and nothing fetched twice.
            QVERIFY2(!requests.isEmpty() && fromZero(requests.first()), qPrintable(describe(requests)));
            QCOMPARE(sent, content.size());
        }
    }

    // An archive whole and verified on disk (its unpacking failed, say) is not fetched again.
    void verifiedArchiveOnDiskIsNotFetchedAgain() {
        InstallSite site;
        site.serveGoodSet();
        const QByteArray blob = noise(1 << 16, 9);
        const QByteArray content = zip_writer::bytes(entries(blob));
        serveInTurn(site, {fileHost(content)}, content);
        QVERIFY(QDir().mkpath(site.home.appDir()));
        QFile file(site.appPath(QStringLiteral("appengine.zip")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        file.close();
        install(site);
        checkInstalled(site, blob);
        QCOMPARE(site.downloads.requestsFor(path()).size(), 0);
    }

    // 16 MiB and more from a host that answers ranges: four connections at once, each resuming
    // on its own; a host that answers 200 to a range gets one.
    void largeArchive_data() {
        QTest::addColumn<bool>("ranges");
        QTest::addColumn<bool>("cutOnce");
        QTest::newRow("ranges") << true << false;
        QTest::newRow("ranges, one segment dropped once") << true << true;
        QTest::newRow("no ranges: one connection") << false << false;
    }
    void largeArchive() {
        QFETCH(bool, ranges);
        QFETCH(bool, cutOnce);
        InstallSite site;
        site.serveGoodSet();
        auto [blob, content, host] = largeArchiveOnDisk(10);
        host.ranges = ranges;
        host.pieceSize = 256 * 1024; // slow enough for the connections to overlap, on a busy machine too
        host.pauseMs = 20;
        QList<FixtureResponse> answers{host};
        if (cutOnce)
            answers = {host, cut(host, 2 << 20), host};
        serveInTurn(site, answers, content);
        install(site);
        checkInstalled(site, blob);
        const QList<Request> requests = site.downloads.requestsFor(path());
        QSet<qint64> starts;
        for (const Request& request : requests)
            starts.insert(rangeStart(request));
        if (!ranges) {
            QCOMPARE(requests.size(), 1);
            QCOMPARE(site.downloads.mostAtOnce(), 1);
            QCOMPARE(site.downloads.bodyBytesSent(path()), content.size());
            return;
        }
        QVERIFY2(starts.size() >= 4, qPrintable(QString::number(starts.size())));
        // A cut answer may have ended before the last piece's connection opened.
        QVERIFY2(site.downloads.mostAtOnce() >= (cutOnce ? 3 : 4),
                 qPrintable(QString::number(site.downloads.mostAtOnce())));
        QVERIFY2(site.downloads.bodyBytesSent(path()) <= content.size() + (1 << 20),
                 qPrintable(QString::number(site.downloads.bodyBytesSent(path()))));
    }

    // The four pieces of a large archive as a stopped run left them in NAME.part: each is
    // continued, the bytes kept count towards the digest, and a byte spoiled in any piece fails
    // the whole, which goes with its record. A record that counts more than the file holds is
    // not trusted: the archive comes again from the start.
    void keptPiecesOfALargeArchive_data() {
        QTest::addColumn<int>("spoiled");   // the piece with a byte changed on disk, or -1
        QTest::addColumn<bool>("cutShort"); // the file ends inside the third piece's kept bytes
        QTest::newRow("kept as written") << -1 << false;
        QTest::newRow("first piece spoiled") << 0 << false;
        QTest::newRow("third piece spoiled") << 2 << false;
        QTest::newRow("file shorter than the record") << -1 << true;
    }
    void keptPiecesOfALargeArchive() {
        QFETCH(int, spoiled);
        QFETCH(bool, cutShort);
        InstallSite site;
        site.serveGoodSet();
        auto [blob, content, host] = largeArchiveOnDisk(13);
        serveInTurn(site, {host}, content);
        const qint64 length = content.size();
        downloader::Part part{InstallSite::fileId(QStringLiteral("appengine")),
                              sha256(content),
                              QString::fromLatin1(firstVersion),
                              length,
                              {},
                              {}};
        for (int index = 0; index < 4; ++index)
            part.segments.append({length * index / 4, length * (index + 1) / 4});
        part.held = {300000, 0, 1 << 20, part.segments.at(3).second - part.segments.at(3).first};
        QVERIFY(QDir().mkpath(site.home.appDir()));
        const QString archive = site.appPath(QStringLiteral("appengine.zip"));
        downloader::savePart(archive, part);
        QFile kept(downloader::partPath(archive));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        for (int index = 0; index < 4; ++index) {
            QByteArray bytes = content.mid(part.segments.at(index).first, part.held.at(index));
            if (index == spoiled)
                bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x55);
            QVERIFY(kept.seek(part.segments.at(index).first) && kept.write(bytes) == bytes.size());
        }
        if (cutShort)
            QVERIFY(kept.resize(part.segments.at(2).first + part.held.at(2) / 2));
        kept.close();
        install(site);
        if (spoiled >= 0) {
            QCOMPARE(site.snackBars, QStringList{notVerified});
            checkNoPart(site);
            QVERIFY(!QFile::exists(site.appPath(QStringLiteral("appengine"))));
            return;
        }
        checkInstalled(site, blob);
        const QList<Request> requests = site.downloads.requestsFor(path());
        if (cutShort) {
            QVERIFY2(fromZero(requests.first()), qPrintable(describe(requests)));
            QCOMPARE(site.downloads.bodyBytesSent(path()), length);
            return;
        }
        qint64 missing = 0;
        for (int index = 0; index < 4; ++index)
            missing += part.segments.at(index).second - part.segments.at(index).first - part.held.at(index);
        QCOMPARE(site.downloads.bodyBytesSent(path()), missing);
        for (const Request& request : requests)
            QVERIFY2(!fromZero(request), request.range.constData());
    }

    // A run cut off with all four pieces part way: the next press continues each from what the
    // record counts, and the whole, hashed from what is on disk, is the expected one.
    void cutOffWithPiecesPartWay() {
        limits_.retryPause = 100ms; // every piece asks once before any gives up, on a busy machine too
        InstallSite site;
        site.serveGoodSet();
        auto [blob, content, host] = largeArchiveOnDisk(14);
        // The first answer tells the layout; each piece's next one breaks off short of its end, and
        // every later one is a 503. Answers go by the piece asked for, not by the order of arrival:
        // a piece may try again before another has asked at all.
        serveInTurn(site, {host}, content);
        const qint64 length = content.size();
        const FixtureResponse whole = host;
        QSet<qint64> cutPieces;
        auto byPiece = std::make_unique<QObject>();
        connect(&site.downloads, &HttpFixture::requestReceived, byPiece.get(), [&](const QString& target) {
            const QList<Request> requests = site.downloads.requestsFor(path());
            if (!target.startsWith(path()) || requests.size() < 2)
                return;
            const qint64 from = rangeStart(requests.last());
            qint64 piece = 3;
            while (from < length * piece / 4)
                --piece;
            const bool first = !cutPieces.contains(piece);
            cutPieces.insert(piece);
            site.downloads.route(path(), first ? cut(whole, 3 << 20) : busy());
        });
        install(site);
        byPiece.reset();
        QCOMPARE(site.snackBars, QStringList{unavailable});
        site.snackBars.clear();
        const QList<qint64> held = heldInRecord(site.appPath(QStringLiteral("appengine.zip")));
        QCOMPARE(held.size(), 4);
        qint64 kept = 0;
        for (qint64 bytes : held) {
            QVERIFY2(bytes > 0 && bytes < content.size() / 4, qPrintable(QString::number(bytes)));
            kept += bytes;
        }

        site.downloads.route(path(), host);
        const qsizetype before = site.downloads.requestsFor(path()).size();
        const qint64 sentBefore = site.downloads.bodyBytesSent(path());
        install(site);
        checkInstalled(site, blob);
        const QList<Request> requests = site.downloads.requestsFor(path()).mid(before);
        QCOMPARE(requests.size(), 4);
        for (const Request& request : requests)
            QVERIFY2(!fromZero(request), request.range.constData());
        QCOMPARE(site.downloads.bodyBytesSent(path()) - sentBefore, content.size() - kept);
    }

    // A launcher killed part way leaves a part on disk; the next one asks only for the rest.
    void killedLauncherContinues() {
#ifndef Q_OS_LINUX
        QSKIP("kills a launcher child part way through a throttled download: Linux only");
#endif
        InstallSite site;
        site.serveGoodSet();
        const QByteArray blob = noise(2 << 20, 11);
        const QByteArray content = zip_writer::bytes(entries(blob));
        FixtureResponse slow = fileHost(content);
        slow.pieceSize = 32 * 1024;
        slow.pauseMs = 40;
        serveInTurn(site, {slow}, content);
        const QString settingsFile = work_.filePath(QStringLiteral("killed-settings.json"));
        site.writeSettingsFile(settingsFile);
        const QString report = work_.filePath(QStringLiteral("killed.json"));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TINKORA_OFFLINE_SETTINGS"), settingsFile);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), launcherChild::arguments(report, {"download"}));
        // The record counts the bytes a run leaves; it is saved as they arrive, a second apart.
        const QString archive = site.appPath(QStringLiteral("appengine.zip"));
        QTRY_VERIFY_WITH_TIMEOUT(heldInRecord(archive).value(0) >= 512 * 1024, 15000);
        child.kill(); // SIGKILL: nothing of the launcher runs after it
        QVERIFY(child.waitForFinished());
        QTRY_COMPARE(site.downloads.underWay(), 0); // the bytes of the killed one's connection all counted
        const qint64 kept = heldInRecord(archive).value(0);
        QVERIFY2(kept < content.size(), "the download ended before the kill");

        site.downloads.route(path(), fileHost(content));
        const qsizetype before = site.downloads.requestsFor(path()).size();
        const qint64 sentBefore = site.downloads.bodyBytesSent(path());
        child.start(QCoreApplication::applicationFilePath(), launcherChild::arguments(report, {"download"}));
        QVERIFY(child.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(child.state() == QProcess::NotRunning, 60000);
        const QJsonObject seen = launcherChild::readReport(report);
        QVERIFY2(child.exitCode() == 0, qPrintable(seen.value(QStringLiteral("failed")).toString()));
        QCOMPARE(seen.value(QStringLiteral("snackBars")).toArray(), QJsonArray());
        checkInstalled(site, blob);
        const QList<Request> requests = site.downloads.requestsFor(path()).mid(before);
        QCOMPARE(requests.size(), 1);
        const qint64 start = rangeStart(requests.first());
        QVERIFY2(start == kept, qPrintable(QStringLiteral("asked from %1 of %2 kept").arg(start).arg(kept)));
        QCOMPARE(site.downloads.bodyBytesSent(path()) - sentBefore, content.size() - start);
    }

    // A drive too small for what is still missing: told before anything is written.
    void notEnoughDiskSpace() {
#ifndef Q_OS_LINUX
        QSKIP("mounts a small tmpfs in a mount namespace of its own: Linux only");
#endif
        InstallSite site;
        site.serveGoodSet();
        const QByteArray content = zip_writer::bytes(entries(noise(3 << 20, 12)));
        serveInTurn(site, {fileHost(content)}, content);
        const QString settingsFile = work_.filePath(QStringLiteral("small-drive-settings.json"));
        site.writeSettingsFile(settingsFile);
        const QString appDir = site.home.appDir();
        QVERIFY(QDir().mkpath(appDir));
        const launcherChild::MountedRun run = launcherChild::runWithOwnMounts(
            settingsFile, work_.filePath(QStringLiteral("small-drive.json")),
            {QStringLiteral("sh:mount -t tmpfs -o size=1m tmpfs '%1'").arg(appDir), QStringLiteral("download")});
        if (run.mountRefused())
            QSKIP(qPrintable("no private mount namespace with a tmpfs is permitted here: " + run.output));
        QVERIFY2(run.exitCode == 0, qPrintable(run.report.value(QStringLiteral("failed")).toString() + run.output));
        const QJsonArray snackBars = run.report.value(QStringLiteral("snackBars")).toArray();
        QCOMPARE(snackBars.size(), 1);
        const QString told = snackBars.first().toString();
        const QString expected = QStringLiteral("Not enough free space to download appengine.zip on the drive %1: %2 "
                                                "needed, ")
                                     .arg(appDir, disk_space::describeSize(content.size()).english);
        QVERIFY2(told.startsWith(expected) && told.endsWith(QStringLiteral(" free.")), qPrintable(told));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (const auto code = launcherChild::runIfAsked(argc, argv))
        return *code;
    TestDownloadResume test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_download_resume.moc"
