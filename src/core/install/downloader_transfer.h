#pragma once

#include "ground/text.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class QNetworkReply;

namespace downloader {

// The SHA-256 of a file taken in file order on a thread of its own while the file is still
// being written: each byte is read back once the writers have said it and all before it are on
// disk, so that the digest is the one of the bytes on disk and keeps up with them where it can.
class FollowingDigest {
public:
    explicit FollowingDigest(const QString& path);
    ~FollowingDigest();

    // Every byte before `bytes` is on disk. Callable from any thread.
    void reach(qint64 bytes);
    // Hashes the file to its end as it is on disk now and returns the digest (lower-case
    // hexadecimal). Blocks until then: call it on a worker.
    QString finish();

private:
    void run();
    void finishWith(const QString& digest, const QString& failure);

    QString path_;
    std::mutex mutex_;
    std::condition_variable changed_;
    qint64 reachable_ = 0;
    bool ending_ = false;
    bool stopping_ = false;
    bool done_ = false;
    QString digest_;
    QString failure_;
    std::thread thread_;
};

// Writes one download's chunks, in order, on a thread of its own, so that a slow disk never
// holds up the event loop. Its slots are called through queued invocations.
class ChunkWriter : public QObject {
    Q_OBJECT
public:
    explicit ChunkWriter(const QString& path) : file_(path) {}

    // Writes from byte `at` of the file on, keeping what the file holds elsewhere.
    void open(qint64 at);
    void write(const QByteArray& chunk);
    // Closes the file, keeping what was written; with `complete`, flushes it first.
    void close(bool complete);

signals:
    // Once the bytes are in the file.
    void written(qint64 bytes);
    void failed(const Text& failure);
    void closed();

private:
    QFile file_;
    bool broken_ = false;
};

// One response body streamed into a file as it arrives. When the response head arrives, the
// caller decides how its body is taken: written from a given byte of the file on, or not taken
// at all. Each chunk is written, then counted and reported; the transfer fails
// when the connection is not made or the body stalls within the limits.
class Transfer : public QObject {
    Q_OBJECT
public:
    struct Limits {
        std::chrono::milliseconds connect;
        std::chrono::milliseconds stall;
    };
    struct Take {
        enum class Kind { take, none } kind = Kind::take;
        qint64 at = 0;      // with Kind::take: the byte of the file the body's first goes to
        qint64 limit = -1;  // at most this many bytes of the body are taken, then the transfer ends well
        Text failure;       // with Kind::none: why, or empty when there is nothing to take
        bool retry = false; // with a failure: a later request may well succeed (e.g. a 503)
    };
    using Head = std::function<Take(const QNetworkReply& reply)>;
    // Called for every chunk once it is in the file, with its size.
    using Progress = std::function<void(qint64 bytes)>;

    Transfer(QNetworkReply* reply, const QString& filePath, Limits limits, Head head, Progress progress);
    ~Transfer() override;

    // True when the failure is one a retry may mend: the connection closed or reset part way,
    // the body stalled, or the head said so.
    bool retryable() const { return retryable_; }

    // Ends the transfer with this failure (e.g. because another part of the download failed).
    void stop(const Text& failure) { fail(failure, false); }

signals:
    // Once, after the file has been closed: an empty text when the whole body has been saved,
    // else why not.
    void ended(const Text& failure);

private:
    void arm();
    void headArrived();
    void readChunks();
    void openFile(qint64 at);
    void complete();
    void fail(const Text& failure, bool retryable);

    QNetworkReply* reply_;
    Limits limits_;
    Head head_;
    Progress progress_;
    QThread thread_;
    ChunkWriter* writer_;
    QTimer watchdog_;
    bool connecting_ = true;
    bool decided_ = false;
    bool opened_ = false;
    bool closing_ = false;
    bool readScheduled_ = false;
    bool retryable_ = false;
    qint64 limit_ = -1;
    qint64 taken_ = 0;
    qint64 pending_ = 0; // handed to the writer, not yet written
    Text failure_;
};

} // namespace downloader
