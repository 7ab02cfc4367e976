/*
 * Moves a network reply's body into a file, driven by the reply's signals and one timer. The head
 * opens the file, each chunk restarts the timer and is then counted, written and hashed, and the
 * end of the reply decides the outcome. Both replyFinished on success and fail on an error set
 * done_ before they emit ended, so handlers that run later return early and the result is given
 * once.
 */
#include "downloader_transfer.h"

#include "platform/http_client.h"

#include <QNetworkReply>

namespace downloader {
namespace {

// Bounds what Qt keeps in memory when the disk is slower than the network.
constexpr qint64 readBufferSize = 1024 * 1024;

// The head of a redirect is not the answer: the file waits for the head of the final response.
bool isRedirect(const QNetworkReply* reply) {
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A 302 with a Location header counts; a 304 without one is a final answer.
    return status >= 300 && status < 400 && reply->hasRawHeader("Location");
}

QString seconds(std::chrono::milliseconds limit) {
    // 1500 ms reads as "1.5", 30000 ms as "30".
    return QString::number(std::chrono::duration<double>(limit).count());
}

} // namespace

Transfer::Transfer(QNetworkReply* reply, const QString& filePath, Limits limits, Progress progress)
    : reply_(reply), file_(filePath), limits_(limits), progress_(std::move(progress)) {
    reply->setReadBufferSize(readBufferSize);
    watchdog_.setSingleShot(true);
    connect(&watchdog_, &QTimer::timeout, this, [this] {
        fail(connecting_ ? QStringLiteral("no connection was made within %1 seconds").arg(seconds(limits_.connect))
                         : QStringLiteral("no data arrived for %1 seconds").arg(seconds(limits_.stall)));
    });
    // Each hop of a redirect connects anew; once the request is out, only the stall limit counts.
    connect(reply, &QNetworkReply::redirected, this, [this] { connecting_ = true; arm(); });
    connect(reply, &QNetworkReply::requestSent, this, [this] { connecting_ = false; arm(); });
    connect(reply, &QNetworkReply::metaDataChanged, this, &Transfer::headArrived);
    connect(reply, &QNetworkReply::readyRead, this, &Transfer::readChunk);
    connect(reply, &QNetworkReply::finished, this, &Transfer::replyFinished);
    arm();
}

// Starting a running timer restarts it, so each sign of progress earns the full limit again.
void Transfer::arm() {
    if (!done_)
        watchdog_.start(connecting_ ? limits_.connect : limits_.stall);
}

void Transfer::headArrived() {
    if (done_ || isRedirect(reply_))
        return;
    connecting_ = false;
    arm();
    if (!file_.isOpen())
        openFile();
}

bool Transfer::openFile() {
    if (file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return true;
    fail(QStringLiteral("it could not be saved (%1)").arg(file_.errorString()));
    return false;
}

void Transfer::readChunk() {
    if (done_)
        return;
    const QByteArray chunk = reply_->readAll();
    if (chunk.isEmpty())
        return;
    connecting_ = false;
    arm();
    if (!file_.isOpen() && !openFile())
        return;
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid())
        return fail(QStringLiteral("the server did not state its length"));
    received_ += chunk.size();
    progress_(received_, length.toLongLong());
    if (file_.write(chunk) != chunk.size())
        return fail(QStringLiteral("it could not be saved (%1)").arg(file_.errorString()));
    // Hashed only after a full write, so the digest covers just what the file took.
    hash_.addData(chunk);
}

void Transfer::replyFinished() {
    // Bytes can still be waiting when the reply finishes; they are saved first, and that may
    // itself fail.
    readChunk();
    if (done_)
        return;
    const QString failure = http_client::describeFailure(reply_);
    if (!failure.isEmpty())
        return fail(failure);
    // An empty body brings no chunk, yet still leaves an empty file.
    if (!file_.isOpen() && !openFile())
        return;
    // A buffered write can fail late, as on a full disk, and close() would not tell.
    if (!file_.flush())
        return fail(QStringLiteral("it could not be saved (%1)").arg(file_.errorString()));
    file_.close();
    done_ = true;
    watchdog_.stop();
    emit ended(QString());
}

void Transfer::fail(const QString& failure) {
    if (done_)
        return;
    // Set before abort(), which emits finished at once and so re-enters replyFinished.
    done_ = true;
    watchdog_.stop();
    file_.close(); // what was written so far stays
    if (!reply_->isFinished())
        reply_->abort();
    emit ended(failure);
}

} // namespace downloader
