#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>

class QNetworkReply;

namespace downloader {

// One response body streamed into a file as it arrives: the file is opened (and emptied) when
// the response head arrives, each chunk is counted, reported, written and hashed in turn, and
// the transfer fails when the connection is not made or the body stalls within the limits.
class Transfer : public QObject {
    Q_OBJECT
public:
    struct Limits {
        std::chrono::milliseconds connect;
        std::chrono::milliseconds stall;
    };
    // Called for every chunk before it is written, with the bytes received so far and the
    // length the response states.
    using Progress = std::function<void(qint64 received, qint64 length)>;

    Transfer(QNetworkReply* reply, const QString& filePath, Limits limits, Progress progress);

    // The SHA-256 digest of what was written, in lower-case hexadecimal.
    QString digest() const { return QString::fromLatin1(hash_.result().toHex()); }

signals:
    // Once: an empty text when the whole body has been saved and the file closed, else why not.
    void ended(const QString& failure);

private:
    void arm();
    void headArrived();
    void readChunk();
    void replyFinished();
    bool openFile();
    void fail(const QString& failure);

    QNetworkReply* reply_;
    QFile file_;
    Limits limits_;
    Progress progress_;
    QCryptographicHash hash_{QCryptographicHash::Sha256};
    QTimer watchdog_;
    bool connecting_ = true;
    bool done_ = false;
    qint64 received_ = 0;
};

} // namespace downloader
