#include "install/downloader_transfer.h"

#include "platform/http_client.h"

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

QString seconds(std::chrono::milliseconds limit) {
    return QString::number(std::chrono::duration<double>(limit).count());
}

QString notSaved(const QString& cause) {
    return QStringLiteral("it could not be saved (%1)").arg(cause);
}

} // namespace

void ChunkWriter::open() {
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        broken_ = true;
        emit failed(notSaved(file_.errorString()));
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
    if (!broken_)
        hash_.addData(chunk);
    emit written(chunk.size());
}

void ChunkWriter::close(bool complete) {
    if (complete && !broken_ && !file_.flush()) {
        broken_ = true;
        emit failed(notSaved(file_.errorString()));
    }
    file_.close();
    emit closed(complete && !broken_ ? QString::fromLatin1(hash_.result().toHex()) : QString());
}

Transfer::Transfer(QNetworkReply* reply, const QString& filePath, Limits limits, Progress progress)
    : reply_(reply), limits_(limits), progress_(std::move(progress)), writer_(new ChunkWriter(filePath)) {
    writer_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, writer_, &QObject::deleteLater);
    connect(writer_, &ChunkWriter::written, this, [this](qint64 bytes) {
        pending_ -= bytes;
        arm(); // while reading waits for a slow disk, the transfer has not stalled
        readChunks();
    });
    connect(writer_, &ChunkWriter::failed, this, &Transfer::fail);
    connect(writer_, &ChunkWriter::closed, this, &Transfer::writerClosed);
    thread_.start();

    reply->setReadBufferSize(readBufferSize);
    watchdog_.setSingleShot(true);
    connect(&watchdog_, &QTimer::timeout, this, [this] {
        fail(connecting_ ? QStringLiteral("no connection was made within %1 seconds").arg(seconds(limits_.connect))
                         : QStringLiteral("no data arrived for %1 seconds").arg(seconds(limits_.stall)));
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
    if (closing_ || isRedirect(reply_))
        return;
    connecting_ = false;
    arm();
    openFile();
}

void Transfer::openFile() {
    if (opened_)
        return;
    opened_ = true;
    QMetaObject::invokeMethod(writer_, &ChunkWriter::open, Qt::QueuedConnection);
}

void Transfer::readChunks() {
    readScheduled_ = false;
    if (!closing_ && pending_ < maxPending && reply_->bytesAvailable() > 0) {
        const QByteArray chunk = reply_->read(chunkSize);
        connecting_ = false;
        arm();
        openFile();
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid())
            return fail(QStringLiteral("the server did not state its length"));
        received_ += chunk.size();
        progress_(received_, length.toLongLong());
        pending_ += chunk.size();
        QMetaObject::invokeMethod(
            writer_, [writer = writer_, chunk] { writer->write(chunk); }, Qt::QueuedConnection);
        if (reply_->bytesAvailable() > 0 && pending_ < maxPending && !readScheduled_) {
            readScheduled_ = true; // the rest in the next turn
            QMetaObject::invokeMethod(this, &Transfer::readChunks, Qt::QueuedConnection);
        }
    }
    if (!closing_ && reply_->isFinished() && reply_->bytesAvailable() == 0)
        complete();
}

void Transfer::complete() {
    const QString failure = http_client::describeFailure(reply_);
    if (!failure.isEmpty())
        return fail(failure);
    closing_ = true;
    watchdog_.stop();
    openFile(); // a body of length 0 still makes its (empty) file
    QMetaObject::invokeMethod(
        writer_, [writer = writer_] { writer->close(true); }, Qt::QueuedConnection);
}

void Transfer::fail(const QString& failure) {
    if (!failure_.isEmpty())
        return;
    failure_ = failure;
    watchdog_.stop();
    if (!reply_->isFinished())
        reply_->abort();
    if (closing_)
        return; // the writer is closing already and will report the failure with it
    closing_ = true;
    // What was handed over is still written: the file keeps everything received before the failure.
    QMetaObject::invokeMethod(
        writer_, [writer = writer_] { writer->close(false); }, Qt::QueuedConnection);
}

void Transfer::writerClosed(const QString& digest) {
    digest_ = digest;
    emit ended(failure_);
}

} // namespace downloader
