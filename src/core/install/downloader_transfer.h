#pragma once

#include "ground/text.h"
#include "platform/sha256.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

class QNetworkReply;

namespace downloader {

// The SHA-256 of a file written from its start, kept up as its bytes are written, so that the
// file need not be read back once it is complete.
struct FileDigest {
    std::optional<Sha256> hash;
    qint64 bytes = 0; // of the file, the ones `hash` has taken
};

// Writes one download's chunks, in order, on a thread of its own, so that a slow disk never
// holds up the event loop. Its slots are called through queued invocations.
class ChunkWriter : public QObject {
    Q_OBJECT
public:
    // With a digest, every byte written is hashed into it too.
    ChunkWriter(const QString& path, FileDigest* digest) : file_(path), digest_(digest) {}

    // Appends to what the file holds, or empties it first. A digest that has not taken exactly
    // what the file holds (it comes from an earlier run, say) is made anew from the file.
    void open(bool append);
    void write(const QByteArray& chunk);
    // Closes the file, keeping what was written; with `complete`, flushes it first.
    void close(bool complete);

signals:
    void written(qint64 bytes);
    void failed(const Text& failure);
    void closed();

private:
    void catchUp();

    QFile file_;
    FileDigest* digest_;
    bool broken_ = false;
};

// One response body streamed into a file as it arrives. When the response head arrives, the
// caller decides how its body is taken: appended to the file, written over it from the start,
// or not taken at all. Each chunk is counted and reported, then written; the transfer fails
// when the connection is not made or the body stalls within the limits.
class Transfer : public QObject {
    Q_OBJECT
public:
    struct Limits {
        std::chrono::milliseconds connect;
        std::chrono::milliseconds stall;
    };
    struct Take {
        enum class Kind { append, startOver, none } kind = Kind::append;
        qint64 limit = -1;  // at most this many bytes of the body are taken, then the transfer ends well
        Text failure;       // with Kind::none: why, or empty when there is nothing to take
        bool retry = false; // with a failure: a later request may well succeed (e.g. a 503)
    };
    using Head = std::function<Take(const QNetworkReply& reply)>;
    // Called for every chunk before it is written, with its size.
    using Progress = std::function<void(qint64 bytes)>;

    // `digest`, when given, is kept up with the file (see ChunkWriter) and must outlive the transfer.
    Transfer(QNetworkReply* reply, const QString& filePath, Limits limits, Head head, Progress progress,
             FileDigest* digest = nullptr);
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
    void openFile(bool append);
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
