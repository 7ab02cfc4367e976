#include "install/downloader_transfer.h"

#include "ground/errors.h"
#include "platform/http_client.h"
#include "platform/sha256.h"

#include <QFileInfo>
#include <QLocale>
#include <QNetworkReply>

namespace downloader {
namespace {

// What Qt may hold for us, and what may wait for the disk, before reading pauses: memory stays
// bounded whatever the speeds of the network and the disk.
constexpr qint64 readBufferSize = 1024 * 1024;
constexpr qint64 maxPending = 4 * 1024 * 1024;
// At most this much is taken per turn of the event loop, so that a turn stays short.
constexpr qint64 chunkSize = 256 * 1024;

// The head of a redirect is not the answer: the file waits for the head of the final response.
bool isRedirect(const QNetworkReply* reply) {
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 300 && status < 400 && reply->hasRawHeader("Location");
}

// A connection closed or reset part way: the host or the network may well do better next time.
bool brokeOff(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        return false;
    }
}

Text seconds(std::chrono::milliseconds limit) {
    return {QString::number(std::chrono::duration<double>(limit).count()),
            QLocale().toString(std::chrono::duration<double>(limit).count())};
}

Text notSaved(const QString& cause) {
    return text::translate("downloader", "it could not be saved (%1)").arg(cause);
}

} // namespace

FollowingDigest::FollowingDigest(const QString& path) : path_(path), thread_([this] { run(); }) {}

FollowingDigest::~FollowingDigest() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void FollowingDigest::reach(qint64 bytes) {
    {
        std::lock_guard lock(mutex_);
        reachable_ = qMax(reachable_, bytes);
    }
    changed_.notify_all();
}

QString FollowingDigest::finish() {
    std::unique_lock lock(mutex_);
    ending_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return done_; });
    if (!failure_.isEmpty())
        fail(text::translate("downloader", "%1 could not be read back (%2).")
                 .arg(QFileInfo(path_).fileName(), failure_));
    return digest_;
}

void FollowingDigest::run() {
    constexpr qint64 block = 1024 * 1024;
    Sha256 hash;
    QFile file(path_);
    qint64 hashed = 0;
    for (;;) {
        bool toTheEnd = false;
        qint64 until = 0;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || ending_ || reachable_ > hashed; });
            if (stopping_)
                return;
            toTheEnd = ending_;
            until = reachable_;
        }
        // The file is there once a writer has said a byte is in it, or has opened it at the end.
        // Unbuffered: a buffer would keep bytes read ahead of the writers.
        if (!file.isOpen() && !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return finishWith({}, file.errorString());
        // A block at a time, so that a new end or a stop is seen soon.
        const QByteArray data =
            file.seek(hashed) ? file.read(toTheEnd ? block : qMin(block, until - hashed)) : QByteArray();
        if (data.isEmpty() && file.error() != QFileDevice::NoError)
            return finishWith({}, file.errorString());
        if (data.isEmpty() && toTheEnd)
            return finishWith(QString::fromLatin1(hash.result().toHex()), {});
        if (data.isEmpty())
            return finishWith({}, QStringLiteral("it is shorter than was written"));
        hash.addData(data);
        hashed += data.size();
    }
}

void FollowingDigest::finishWith(const QString& digest, const QString& failure) {
    {
        std::lock_guard lock(mutex_);
        digest_ = digest;
        failure_ = failure;
        done_ = true;
    }
    changed_.notify_all();
}

void ChunkWriter::open(qint64 at) {
    if (!file_.open(QIODevice::ReadWrite | QIODevice::Unbuffered) || !file_.seek(at)) {
        broken_ = true;
        emit failed(notSaved(file_.errorString()));
    }
}

void ChunkWriter::write(const QByteArray& chunk) {
    // A short write carries no error (a full disk, say); writing the rest then tells why.
    qint64 done = 0;
    while (!broken_ && done < chunk.size()) {
        const qint64 written = file_.write(chunk.constData() + done, chunk.size() - done);
        if (written <= 0) {
            broken_ = true;
            emit failed(notSaved(file_.errorString()));
            break;
        }
        done += written;
    }
    emit written(done);
}

void ChunkWriter::close(bool complete) {
    if (complete && !broken_ && file_.isOpen() && !file_.flush()) {
        broken_ = true;
        emit failed(notSaved(file_.errorString()));
    }
    file_.close();
    emit closed();
}

Transfer::Transfer(QNetworkReply* reply, const QString& filePath, Limits limits, Head head, Progress progress)
    : reply_(reply), limits_(limits), head_(std::move(head)), progress_(std::move(progress)),
      writer_(new ChunkWriter(filePath)) {
    writer_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, writer_, &QObject::deleteLater);
    connect(writer_, &ChunkWriter::written, this, [this](qint64 bytes) {
        pending_ -= bytes;
        progress_(bytes);
        arm(); // while reading waits for a slow disk, the transfer has not stalled
        readChunks();
    });
    connect(writer_, &ChunkWriter::failed, this, [this](const Text& failure) { fail(failure, false); });
    connect(writer_, &ChunkWriter::closed, this, [this] { emit ended(failure_); });
    thread_.start();

    reply->setReadBufferSize(readBufferSize);
    watchdog_.setSingleShot(true);
    connect(&watchdog_, &QTimer::timeout, this, [this] {
        if (connecting_)
            fail(
                text::translate("downloader", "no connection was made within %1 seconds").arg(seconds(limits_.connect)),
                false);
        else
            fail(text::translate("downloader", "no data arrived for %1 seconds").arg(seconds(limits_.stall)), true);
    });
    // Each hop of a redirect connects anew; once the request is out, only the stall limit counts.
    connect(reply, &QNetworkReply::redirected, this, [this] {
        connecting_ = true;
        arm();
    });
    connect(reply, &QNetworkReply::requestSent, this, [this] {
        connecting_ = false;
        arm();
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, &Transfer::headArrived);
    connect(reply, &QNetworkReply::readyRead, this, &Transfer::readChunks);
    connect(reply, &QNetworkReply::finished, this, &Transfer::readChunks);
    arm();
}

Transfer::~Transfer() {
    // By now the writer has closed the file (`ended` waits for it); its thread just ends.
    thread_.quit();
    thread_.wait();
}

void Transfer::arm() {
    if (!closing_)
        watchdog_.start(connecting_ ? limits_.connect : limits_.stall);
}

void Transfer::headArrived() {
    if (closing_ || decided_ || isRedirect(reply_) ||
        !reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return;
    decided_ = true;
    connecting_ = false;
    arm();
    const Take take = head_(*reply_);
    if (take.kind == Take::Kind::none) {
        if (!take.failure.isEmpty())
            return fail(take.failure, take.retry);
        return complete();
    }
    limit_ = take.limit;
    openFile(take.at);
}

void Transfer::openFile(qint64 at) {
    opened_ = true;
    QMetaObject::invokeMethod(
        writer_, [writer = writer_, at] { writer->open(at); }, Qt::QueuedConnection);
}

void Transfer::readChunks() {
    readScheduled_ = false;
    headArrived(); // a reply may finish without telling its head first
    if (!closing_ && opened_ && pending_ < maxPending && reply_->bytesAvailable() > 0) {
        qint64 size = chunkSize;
        if (limit_ >= 0)
            size = qMin(size, limit_ - taken_);
        const QByteArray chunk = reply_->read(size);
        arm();
        taken_ += chunk.size();
        pending_ += chunk.size();
        QMetaObject::invokeMethod(
            writer_, [writer = writer_, chunk] { writer->write(chunk); }, Qt::QueuedConnection);
        if (limit_ >= 0 && taken_ >= limit_)
            return complete();
        if (reply_->bytesAvailable() > 0 && pending_ < maxPending && !readScheduled_) {
            readScheduled_ = true; // the rest in the next turn
            QMetaObject::invokeMethod(this, &Transfer::readChunks, Qt::QueuedConnection);
        }
    }
    if (!closing_ && reply_->isFinished() && (!opened_ || reply_->bytesAvailable() == 0))
        complete();
}

void Transfer::complete() {
    const bool limitReached = limit_ >= 0 && taken_ >= limit_;
    if (!limitReached) {
        const Text failure = http_client::describeFailure(reply_);
        if (!failure.isEmpty())
            return fail(failure, brokeOff(reply_->error()));
    }
    closing_ = true;
    watchdog_.stop();
    if (!reply_->isFinished())
        reply_->abort(); // the rest of this answer belongs to another part of the download
    QMetaObject::invokeMethod(
        writer_, [writer = writer_] { writer->close(true); }, Qt::QueuedConnection);
}

void Transfer::fail(const Text& failure, bool retryable) {
    if (!failure_.isEmpty())
        return;
    failure_ = failure;
    retryable_ = retryable;
    watchdog_.stop();
    const bool writerClosing = closing_;
    closing_ = true;
    if (!reply_->isFinished())
        reply_->abort();
    if (writerClosing)
        return; // the writer is closing already and will report the failure with it
    // What was handed over is still written: the file keeps everything received before the failure.
    QMetaObject::invokeMethod(
        writer_, [writer = writer_] { writer->close(false); }, Qt::QueuedConnection);
}

} // namespace downloader
