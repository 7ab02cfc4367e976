/*
 * Reads version values and archives from a kit folder, and copies an archive while computing its
 * digest. The folder asked for and the folder in use are separate strings: noting a request does
 * not switch the source, and the kit readers resolve their paths against the one in use, so it
 * must be set first. Checking a kit goes through the same archive lookup as an installation. A
 * copy runs on a worker that shares a counter and a digest with the waiting coroutine, which polls
 * the one and takes the other at the end.
 */
#include "base/source.h"

#include "base/dependency_dirs.h"
#include "base/settings.h"
#include "ground/errors.h"
#include "ground/worker.h"
#include "platform/sha256.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <memory>

namespace source {
namespace {

// Decided once, before anything is read, and the same for the whole run.
QString requested_;
QString kit_;

QString inKit(const QString& relative) {
    return QDir::toNativeSeparators(QDir(kit_).filePath(relative));
}

Text incomplete(const QString& what) {
    return text::translate("source", "The kit %1 is incomplete: %2 is missing.")
        .arg(QDir::toNativeSeparators(kit_), what);
}

// Shared by the worker and the coroutine that waits for it. The count is atomic because one thread
// adds to it while the other reads it; the digest is put in only after the last byte is flushed.
struct Copy {
    std::atomic<qint64> held{0};
    worker::Handover<QString> digest;
};

void copyFile(const QString& from, const QString& to, Copy& copy) {
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly))
        fail(text::translate("source", "%1 cannot be read: %2.").arg(from, in.errorString()));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(text::translate("source", "%1 cannot be written: %2.").arg(to, out.errorString()));
    Sha256 hash;
    for (;;) {
        // Asked once per block, so a stop takes effect after at most 1 MiB more.
        if (worker::stopRequested())
            throw worker::Stopped();
        const QByteArray data = in.read(1024 * 1024);
        if (data.isEmpty())
            break;
        if (out.write(data) != data.size())
            fail(text::translate("source", "%1 cannot be written: %2.").arg(to, out.errorString()));
        hash.addData(data);
        copy.held += data.size();
    }
    // A read gives no data both at the end of the file and on an error. Without this test, a copy
    // cut short would pass with the digest of its first part.
    if (in.error() != QFileDevice::NoError)
        fail(text::translate("source", "%1 cannot be read: %2.").arg(from, in.errorString()));
    // QFile buffers what it is given, so a full drive may show only here; the digest is handed
    // over after that.
    if (!out.flush())
        fail(text::translate("source", "%1 cannot be written: %2.").arg(to, out.errorString()));
    copy.digest.put(QString::fromLatin1(hash.result().toHex()));
}

} // namespace

void requestFolder(const QString& folder) {
    requested_ = folder;
}

QString requestedFolder() {
    return requested_;
}

void useKit(const QString& folder) {
    kit_ = folder;
}

QString kitFolder() {
    return kit_;
}

QString readKitValue(const QString& path) {
    // QDir::filePath returns an absolute path unchanged, so "/version.json" would be looked for at
    // the root of the drive and not in the kit.
    const QString name = path.startsWith(u'/') ? path.mid(1) : path;
    QFile file(inKit(name));
    if (!file.open(QIODevice::ReadOnly))
        fail(incomplete(name));
    return QString::fromUtf8(file.readAll());
}

QString kitArchive(const QString& name, const QString& id) {
    const QString path = inKit(QStringLiteral("drive/v3/files/") + id);
    if (!QFileInfo(path).isFile())
        fail(incomplete(QStringLiteral("%1 (drive/v3/files/%2)").arg(name, id)));
    return path;
}

void checkKit() {
    // The settings first: without them the kit cannot even name its archives.
    QStringList ids;
    for (const dependency_dirs::Dependency& dependency : dependency_dirs::all)
        ids << settings::value(dependency.idKey);
    for (const char* name : {"version.json", "depsVersion.json", "updateURL.json"})
        if (!QFileInfo(inKit(QLatin1String(name))).isFile())
            fail(incomplete(QLatin1String(name)));
    // The identifiers were gathered in the order of `all`, so one index fits both. The returned
    // path is dropped: only the throw for a missing archive matters.
    for (qsizetype i = 0; i < ids.size(); ++i)
        kitArchive(dependency_dirs::all[std::size_t(i)].archive, ids[i]);
}

QCoro::Task<QString> copyArchive(QString from, QString to, std::function<void(qint64, qint64)> progress) {
    const qint64 length = QFileInfo(from).size();
    const auto copy = std::make_shared<Copy>();
    // The worker gets its own copies of the paths and a share of the counter, so these stay valid
    // even if the coroutine is destroyed first.
    const QFuture<void> copied = worker::run([from, to, copy] { copyFile(from, to, *copy); });
    // The worker only counts; the progress is told here, on the user-interface thread, a turn of
    // the event loop apart, so that every text gets drawn: the stage before it, and its last one
    // before the next archive's stage replaces it.
    for (bool done = false; !done;) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(100));
        // Read before the count: once this is true the count is final, so the last progress call
        // gives the full figure. An empty archive reports no progress, which spares the receiver a
        // length of zero.
        done = copied.isFinished();
        if (length > 0)
            progress(copy->held, length);
    }
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    // Rethrows what the worker threw, so the digest is taken only after a copy that ran to its
    // end.
    co_await copied;
    co_return copy->digest.take();
}

} // namespace source
