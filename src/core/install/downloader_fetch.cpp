#include "install/downloader_fetch.h"

#include "base/disk_space.h"
#include "base/settings.h"
#include "ground/console.h"
#include "ground/worker.h"
#include "install/downloader_transfer.h"
#include "platform/http_client.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <memory>
#include <vector>

namespace downloader {
namespace {

// An archive this large comes over this many connections when the host answers ranges.
constexpr qint64 parallelFrom = 16 * 1024 * 1024;
// The first request asks for this much only: its answer tells the length and whether the host
// answers ranges, and an open-ended one would keep sending what the other pieces fetch.
constexpr qint64 firstAsk = 1024 * 1024;
constexpr int parallelPieces = 4;
// A piece gives up after this many tries in a row that brought no byte.
constexpr int triesWithoutProgress = 5;
// The host's file changed under the pieces this many times: it is not settled, give up.
constexpr int maxStartsOver = 3;
// While bytes arrive the record is saved this often, so that a run killed part way keeps most of
// them for the next.
constexpr qint64 saveEveryMs = 1000;

using Take = Transfer::Take;

// A piece ended because another failed: that other failure is the one told.
Text stopped() {
    return text::plain(QStringLiteral("stopped"));
}

// One archive's download in progress, shared by the tasks of its pieces.
struct Fetch {
    Fetch(const QString& path, Source from, TimeLimits timeLimits, std::function<void(qint64, qint64)> report,
          std::function<void(qint64)> taken)
        : archivePath(path), name(QFileInfo(path).fileName()), source(std::move(from)), limits(timeLimits),
          progress(std::move(report)), continued(std::move(taken)) {}

    QString archivePath;
    QString name;
    Source source;
    TimeLimits limits;
    std::function<void(qint64, qint64)> progress;
    std::function<void(qint64)> continued;
    http_client::Client client;
    Part part;                               // part.held: the bytes of each piece in the file
    std::shared_ptr<FollowingDigest> digest; // of NAME.part, following the bytes in order
    QElapsedTimer sinceSaved;
    QFuture<void> saving = QtFuture::makeReadyFuture(); // the record's latest save on a worker
    QList<bool> whole;                                  // the host said the piece is complete (416)
    QList<Transfer*> running;                           // each piece's transfer, while it runs
    std::vector<QCoro::Task<>> others;                  // the pieces after the first, once the layout is known
    std::exception_ptr failure;                         // the first failure of any piece: it ends all of them
    bool startOver = false;                             // the host's file is not the one the pieces came from
    qint64 shown = 0;
    QString contentType;

    qint64 heldInAll() const {
        qint64 sum = 0;
        for (qint64 bytes : part.held)
            sum += bytes;
        return sum;
    }
    // The bytes from the start with no gap: the digest may take them.
    qint64 heldFromTheStart() const {
        qint64 reached = 0;
        for (int index = 0; index < part.segments.size(); ++index) {
            const auto [start, end] = part.segments.at(index);
            reached = start + part.held.at(index);
            if (reached < end)
                break;
        }
        return reached;
    }
    void follow() {
        digest = std::make_shared<FollowingDigest>(partPath(archivePath));
        digest->reach(heldFromTheStart());
        sinceSaved.start();
    }
    // `bytes` more of piece `index` are in the file.
    void stored(int index, qint64 bytes) {
        part.held[index] += bytes;
        digest->reach(heldFromTheStart());
        report();
        if (!sinceSaved.hasExpired(saveEveryMs) || !saving.isFinished())
            return;
        sinceSaved.start();
        // On a worker: the save waits for the disk, which may be busy with the bytes themselves.
        saving = worker::run([path = archivePath, record = part] { savePart(path, record); });
    }
    void report() {
        shown = qMax(shown, heldInAll()); // a start over never shows the bar going back
        if (part.length > 0)
            progress(shown, part.length);
    }
    void stopAll(const Text& why) {
        for (Transfer* transfer : running)
            if (transfer)
                transfer->stop(why);
    }
    void layOut(qint64 length, const QString& validator, bool ranges) {
        part = {source.id, source.digest, validator, length, {}, {}};
        const int pieces = ranges && !validator.isEmpty() && length >= parallelFrom ? parallelPieces : 1;
        for (int index = 0; index < pieces; ++index)
            part.segments.append({length * index / pieces, length * (index + 1) / pieces});
        part.held = QList<qint64>(pieces, 0);
        QFile::remove(partPath(archivePath)); // nothing of an earlier layout is kept
        follow();
        whole = QList<bool>(pieces, false);
        Transfer* first = running.value(0);
        running = QList<Transfer*>(pieces, nullptr);
        running[0] = first; // the first piece's transfer is the one that learnt the layout
    }
};

QCoro::Task<> runPiece(Fetch& fetch, int index);

// A strong ETag, else Last-Modified: what If-Range may carry.
QString validatorOf(const QNetworkReply& reply) {
    const QString etag = QString::fromLatin1(reply.rawHeader("ETag")).trimmed();
    if (!etag.isEmpty() && !etag.startsWith(QStringLiteral("W/")))
        return etag;
    return QString::fromLatin1(reply.rawHeader("Last-Modified")).trimmed();
}

// "bytes 100-199/1000" → {100, 1000}; the total is -1 when the host does not tell it.
std::optional<std::pair<qint64, qint64>> contentRange(const QNetworkReply& reply) {
    static const QRegularExpression form(QStringLiteral("^bytes\\s+(\\d+)-(\\d+)/(\\d+|\\*)$"));
    const auto match = form.match(QString::fromLatin1(reply.rawHeader("Content-Range")).trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QString total = match.captured(3);
    return std::pair{match.captured(1).toLongLong(), total == QStringLiteral("*") ? -1 : total.toLongLong()};
}

Text answered(const QNetworkReply& reply, int status) {
    const QString reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
    if (reason.isEmpty())
        return text::translate("downloader", "the server answered %1 instead of sending the archive")
            .arg(QString::number(status));
    return text::translate("downloader", "the server answered %1 (%2) instead of sending the archive")
        .arg(QString::number(status), reason);
}

// How the answer to piece `index`, asked from `offset`, is taken.
Take decide(Fetch& fetch, int index, qint64 offset, const QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    fetch.contentType = reply.header(QNetworkRequest::ContentTypeHeader).toString();
    const bool fresh = fetch.part.length < 0;
    try {
        if (status == 206) {
            const auto range = contentRange(reply);
            if (!range || range->first != offset || (fresh && range->second < 0)) {
                fetch.startOver = true;
                return {Take::Kind::none, 0, -1,
                        text::translate("downloader", "the server sent another part of the file"), false};
            }
            if (fresh) {
                fetch.layOut(range->second, validatorOf(reply), true);
                disk_space::require(fetch.archivePath, fetch.part.length, disk_space::Purpose::download, fetch.name);
                savePart(fetch.archivePath, fetch.part);
                for (int other = 1; other < fetch.part.segments.size(); ++other)
                    fetch.others.push_back(runPiece(fetch, other));
            }
            const qint64 end = fetch.part.segments.at(index).second;
            return {Take::Kind::take, offset, end - offset, {}, false};
        }
        if (status == 200) {
            if (fetch.part.segments.size() > 1) {
                fetch.startOver = true; // a host that answered ranges before: the file changed
                return {Take::Kind::none, 0, -1, text::translate("downloader", "the file changed on the server"),
                        false};
            }
            const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
            if (!length.isValid())
                return {Take::Kind::none, 0, -1, text::translate("downloader", "the server did not state its length"),
                        false};
            if (offset > 0)
                console::writeLine(
                    console::Stream::output,
                    QStringLiteral("%1: the server sent the whole file again; starting over.").arg(fetch.name));
            fetch.layOut(length.toLongLong(), validatorOf(reply), false);
            disk_space::require(fetch.archivePath, fetch.part.length, disk_space::Purpose::download, fetch.name);
            savePart(fetch.archivePath, fetch.part);
            return {Take::Kind::take, 0, -1, {}, false};
        }
        if (status == 416 && !fresh) {
            fetch.whole[index] = true; // the digest of the whole decides
            return {Take::Kind::none, 0, -1, {}, false};
        }
        return {Take::Kind::none, 0, -1, answered(reply, status), status >= 500};
    } catch (...) {
        fetch.failure = std::current_exception(); // no room on the drive, or the record not saved
        return {Take::Kind::none, 0, -1, stopped(), false};
    }
}

QCoro::Task<> pause(Fetch& fetch, std::chrono::milliseconds length) {
    using namespace std::chrono_literals;
    for (auto left = length; left > 0ms && !fetch.failure && !fetch.startOver; left -= 100ms)
        co_await QCoro::sleepFor(qMin(left, std::chrono::milliseconds(100ms)));
}

// Fetches piece `index` until it is whole, retrying broken transfers from where they broke.
QCoro::Task<> fetchPiece(Fetch& fetch, int index) {
    int fruitless = 0;
    auto wait = fetch.limits.retryPause;
    // Said on the console when the piece goes on from bytes an earlier attempt left.
    bool resuming = fetch.part.held.value(index) > 0;
    while (!fetch.failure && !fetch.startOver) {
        const bool fresh = fetch.part.length < 0;
        qint64 start = 0, end = -1;
        if (!fresh) {
            std::tie(start, end) = fetch.part.segments.at(index);
            if (fetch.whole.at(index) || start + fetch.part.held.at(index) >= end)
                co_return;
        }
        const qint64 before = fetch.part.held.value(index);
        const qint64 offset = start + before;
        QNetworkRequest request = http_client::makeRequest(fetch.source.address, fetch.source.caCertificatesFile);
        // A compressed answer loses its stated length, which the progress needs.
        request.setRawHeader("Accept-Encoding", "identity");
        // Each piece needs a connection of its own: over HTTP/2 they would share one.
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        request.setRawHeader("Range", fresh ? QStringLiteral("bytes=0-%1").arg(firstAsk - 1).toLatin1()
                                            : QStringLiteral("bytes=%1-%2").arg(offset).arg(end - 1).toLatin1());
        if (!fresh && !fetch.part.validator.isEmpty())
            request.setRawHeader("If-Range", fetch.part.validator.toLatin1());
        if (std::exchange(resuming, false) && offset > 0) {
            console::writeLine(console::Stream::output, QStringLiteral("%1: continuing from byte %2 of %3.")
                                                            .arg(fetch.name)
                                                            .arg(offset)
                                                            .arg(fetch.part.length));
            if (fetch.continued)
                fetch.continued(fetch.heldInAll());
        }
        // The client deletes it at quit, if this piece is still waiting then.
        const QPointer<QNetworkReply> reply = fetch.client.get(request);
        const auto release = qScopeGuard([&reply] { delete reply.data(); });
        Transfer transfer(
            reply.data(), partPath(fetch.archivePath), {fetch.limits.connect, fetch.limits.stall},
            [&fetch, index, offset](const QNetworkReply& answer) { return decide(fetch, index, offset, answer); },
            [&fetch, index](qint64 bytes) { fetch.stored(index, bytes); });
        if (index < fetch.running.size())
            fetch.running[index] = &transfer;
        const Text failure = co_await qCoro(&transfer, &Transfer::ended);
        if (index < fetch.running.size())
            fetch.running[index] = nullptr;
        if (fetch.failure || fetch.startOver)
            co_return;
        if (failure.isEmpty() && (fetch.whole.at(index) || fetch.part.held.value(index) > before))
            continue;
        if (!failure.isEmpty() && !transfer.retryable()) {
            TransferFailed failed(failure);
            failed.refusal = reply ? http_client::certificateRefusal(reply) : std::nullopt;
            throw failed;
        }
        if (fetch.part.held.value(index) > before) {
            fruitless = 0;
            wait = fetch.limits.retryPause;
        } else if (++fruitless >= triesWithoutProgress) {
            throw TransferFailed(failure.isEmpty() ? text::translate("downloader", "the server sent nothing more")
                                                   : failure);
        }
        console::writeLine(
            console::Stream::error,
            QStringLiteral("%1: %2; trying again in %3 s.")
                .arg(fetch.name, failure.isEmpty() ? QStringLiteral("the answer ended early") : failure.english)
                .arg(std::chrono::duration<double>(wait).count()));
        co_await pause(fetch, wait);
        resuming = true;
        wait = qMin(wait * 2, fetch.limits.retryPause * 16);
    }
}

// A piece's task never throws: its failure ends the others and is kept for the archive.
QCoro::Task<> runPiece(Fetch& fetch, int index) {
    try {
        QCoro::Task<> fetching = fetchPiece(fetch, index);
        co_await std::move(fetching);
    } catch (...) {
        if (!fetch.failure)
            fetch.failure = std::current_exception();
    }
    if (fetch.failure || fetch.startOver)
        fetch.stopAll(stopped());
}

// What is on disk from an earlier attempt, or a fresh start.
void resume(Fetch& fetch) {
    fetch.others.clear();
    fetch.startOver = false;
    fetch.shown = 0;
    fetch.digest.reset();
    const std::optional<Part> kept = loadPart(fetch.archivePath, fetch.source.id, fetch.source.digest);
    if (!kept) {
        fetch.part = Part{};
        fetch.whole = {false};
        fetch.running = {nullptr};
        return;
    }
    fetch.part = *kept;
    const auto pieces = kept->segments.size();
    fetch.whole = QList<bool>(pieces, false);
    fetch.running = QList<Transfer*>(pieces, nullptr);
    fetch.follow(); // what an earlier run left is hashed while the rest arrives
    fetch.report();
    disk_space::require(fetch.archivePath, fetch.part.length - fetch.heldInAll(), disk_space::Purpose::download,
                        fetch.name);
    for (int index = 1; index < pieces; ++index)
        fetch.others.push_back(runPiece(fetch, index));
}

// A save still under way lands before the record is saved, thrown away or left to the caller.
QCoro::Task<> settle(Fetch& fetch) {
    try {
        co_await fetch.saving;
    } catch (const TransferFailed&) {
        // a record not saved only costs fetching its bytes again
    }
}

// What this run fetched counts for the next; a record not saved only costs fetching it again.
void keep(const Fetch& fetch) {
    if (fetch.part.length < 0)
        return;
    try {
        savePart(fetch.archivePath, fetch.part);
    } catch (const TransferFailed&) {
    }
}

} // namespace

QUrl archiveAddress(const dependency_dirs::Dependency& dependency) {
    // The base is an origin, which may end in "/".
    QString base = settings::value(settings::key::downloadBaseAddress);
    if (base.endsWith(u'/'))
        base.chop(1);
    return QUrl(base + QStringLiteral("/drive/v3/files/") + settings::value(dependency.idKey) +
                QStringLiteral("?alt=media&key=") + settings::value(settings::key::downloadApiKey));
}

QCoro::Task<Fetched> fetchArchive(const QString& archivePath, Source source, TimeLimits limits,
                                  std::function<void(qint64 held, qint64 length)> progress,
                                  std::function<void(qint64 held)> continued) {
    Fetch fetch(archivePath, std::move(source), limits, std::move(progress), std::move(continued));
    for (int round = 0;; ++round) {
        resume(fetch);
        QCoro::Task<> first = runPiece(fetch, 0);
        co_await std::move(first);
        for (QCoro::Task<>& other : fetch.others)
            co_await std::move(other);
        QCoro::Task<> settling = settle(fetch);
        co_await std::move(settling);
        if (fetch.failure) {
            keep(fetch);
            std::rethrow_exception(fetch.failure);
        }
        if (!fetch.startOver)
            break;
        discardPart(archivePath);
        console::writeLine(console::Stream::output,
                           QStringLiteral("%1: the file on the server changed; starting over.").arg(fetch.name));
        if (round + 1 >= maxStartsOver)
            throw TransferFailed(text::translate("downloader", "the file kept changing on the server"));
    }
    const auto digest = std::make_shared<worker::Handover<QString>>();
    // The record then counts the whole: a later run (the one after a refresh, say) takes it as it is.
    const QFuture<void> hashed = worker::run([following = fetch.digest, digest, archivePath, part = fetch.part] {
        digest->put(following->finish());
        savePart(archivePath, part);
    });
    co_await hashed;
    co_return Fetched{digest->take(), fetch.contentType};
}

} // namespace downloader
