#pragma once

#include "platform/sha256.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <functional>

class QNetworkReply;

namespace downloader {

// Writes and hashes one download's chunks, in order, on a thread of its own, so that a slow
// disk never holds up the event loop. Its slots are called through queued invocations.
class ChunkWriter : public QObject {
    Q_OBJECT
public:
    explicit ChunkWriter(const QString& path) : file_(path) {}

    void open();
    void write(const QByteArray& chunk);
    // Closes the file, keeping what was written; with `complete`, flushes it first and reports
    // the digest of everything written.
    void close(bool complete);

signals:
    void written(qint64 bytes);
    void failed(const QString& failure);
    void closed(const QString& digest); // lower-case hexadecimal; empty when not complete

private:
    QFile file_;
    Sha256 hash_;
    bool broken_ = false;
};

// One response body streamed into a file as it arrives: the file is opened (and emptied) when
// the response head arrives, each chunk is counted and reported, then written and hashed, and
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
    ~Transfer() override;

    // The SHA-256 digest of what was written, in lower-case hexadecimal, once ended well.
    QString digest() const { return digest_; }

signals:
    // Once, after the file has been closed: an empty text when the whole body has been saved,
    // else why not.
    void ended(const QString& failure);

private:
    void arm();
    void headArrived();
    void readChunks();
    void openFile();
    void complete();
    void fail(const QString& failure);
    void writerClosed(const QString& digest);

    QNetworkReply* reply_;
    Limits limits_;
    Progress progress_;
    QThread thread_;
    ChunkWriter* writer_;
    QTimer watchdog_;
    bool connecting_ = true;
    bool opened_ = false;
    bool closing_ = false;
    bool readScheduled_ = false;
    qint64 received_ = 0;
    qint64 pending_ = 0; // handed to the writer, not yet written
    QString failure_;
    QString digest_;
};

} // namespace downloader
