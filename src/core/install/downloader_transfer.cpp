#include "install/downloader_transfer.h"

#include "platform/http_client.h"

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

void ChunkWriter::open(bool append) {
    const QIODevice::OpenMode mode = append ? QIODevice::Append : QIODevice::Truncate;
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered | mode)) {
        broken_ = true;
        emit failed(notSaved(file_.errorString()));
        return;
    }
    if (digest_ && (!digest_->hash || digest_->bytes != file_.size()))
        catchUp();
}

void ChunkWriter::catchUp() {
    digest_->hash.emplace();
    digest_->bytes = 0;
    QFile kept(file_.fileName());
    if (!kept.open(QIODevice::ReadOnly)) {
        broken_ = true;
        emit failed(text::translate("downloader", "it could not be read back (%1)").arg(kept.errorString()));
        return;
    }
    for (QByteArray data = kept.read(1024 * 1024); !data.isEmpty(); data = kept.read(1024 * 1024)) {
        digest_->hash->addData(data);
        digest_->bytes += data.size();
    }
}

void ChunkWriter::write(const QByteArray& chunk) {
    // A short write carries no error (a full disk, say); writing the rest then tells why.
    for (qint64 done = 0; !broken_ && done < chunk.size();) {
        const qint64 written = file_.write(chunk.constData() + done, chunk.size() - done);
        if (written <= 0) {
            broken_ = true;
            emit failed(notSaved(file_.errorString()));
        }
        done += written;
    }
    if (digest_ && !broken_) {
        digest_->hash->addData(chunk);
        digest_->bytes += chunk.size();
    }
    emit written(chunk.size());
}

void ChunkWriter::close(bool complete) {
    if (complete && !broken_ && file_.isOpen() && !file_.flush()) {
        broken_ = true;
        emit failed(notSaved(file_.errorString()));
    }
    file_.close();
    emit closed();
}

Transfer::Transfer(QNetworkReply* reply, const QString& filePath, Limits limits, Head head, Progress progress,
                   FileDigest* digest)
    : reply_(reply), limits_(limits), head_(std::move(head)), progress_(std::move(progress)),
      writer_(new ChunkWriter(filePath, digest)) {
    writer_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, writer_, &QObject::deleteLater);
    connect(writer_, &ChunkWriter::written, this, [this](qint64 bytes) {
        pending_ -= bytes;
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
    openFile(take.kind == Take::Kind::append);
}

void Transfer::openFile(bool append) {
    opened_ = true;
    QMetaObject::invokeMethod(
        writer_, [writer = writer_, append] { writer->open(append); }, Qt::QueuedConnection);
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
        progress_(chunk.size());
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
