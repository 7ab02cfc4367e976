#include "platform/zip_extract.h"

#include "ground/errors.h"
#include "ground/worker.h"
#include "platform/native_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>

#include <zip.h>

#include <QThread>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

Q_LOGGING_CATEGORY(lcZip, "tinkora.zip")

namespace {

constexpr zip_int64_t chunkSize = 256 * 1024;
// Below these an archive is written by one thread: more would cost more than they save.
constexpr qint64 parallelBytes = 8 * 1024 * 1024;
constexpr qsizetype parallelFiles = 64;
constexpr int maxThreads = 4;
// Unix file type and permission bits, as kept in the upper half of the external attributes.
constexpr zip_uint32_t unixTypeMask = 0170000;
constexpr zip_uint32_t unixSymlink = 0120000;
constexpr zip_uint32_t unixRwxMask = 0777;

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

QString errorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// Qt spells the owner's bits twice (owner and user); group and others once each.
QFileDevice::Permissions permissionsOf(zip_uint32_t mode) {
    const int owner = (mode >> 6) & 7, group = (mode >> 3) & 7, others = mode & 7;
    return QFileDevice::Permissions::fromInt(owner << 12 | owner << 8 | group << 4 | others);
}

// Why Windows cannot hold the entry under its name, or nothing when it can. Such a name would
// land somewhere else than it says: on a device, in a stream of another file, or on the file
// whose name lacks the trailing dots and spaces that Windows drops.
QString windowsNameProblem(QString name) {
    static const QStringList devices = [] {
        QStringList names;
        for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
            names << QString::fromLatin1(device);
        for (const QChar digit : QStringLiteral("0123456789¹²³"))
            names << QStringLiteral("COM") + digit << QStringLiteral("LPT") + digit;
        return names;
    }();
    name.replace(u'\\', u'/');
    for (const QString& piece : name.split(u'/', Qt::SkipEmptyParts)) {
        if (piece == u"." || piece == u"..")
            continue;
        if (piece.contains(u':'))
            return QStringLiteral("on Windows a colon names a drive or an alternate data stream");
        for (const QChar c : piece) {
            if (c.unicode() < 32 || QStringLiteral("<>\"|?*").contains(c))
                return QStringLiteral("Windows does not allow the character U+%1 in file names")
                    .arg(c.unicode(), 4, 16, QLatin1Char('0'));
        }
        if (piece.endsWith(u'.') || piece.endsWith(u' '))
            return QStringLiteral("Windows drops the trailing dots and spaces of \"%1\"").arg(piece);
        // A device name stays one with any extension, and with spaces before it.
        QString stem = piece.left(piece.indexOf(u'.'));
        while (stem.endsWith(u' '))
            stem.chop(1);
        if (devices.contains(stem, Qt::CaseInsensitive))
            return QStringLiteral("\"%1\" names a device on Windows").arg(piece);
    }
    return {};
}

Archive openArchive(const QString& archivePath, const QString& name, bool checkConsistency) {
    // libzip takes UTF-8 names on Windows, and Qt's file names are UTF-8 elsewhere.
    const QByteArray path = QString::fromStdU16String(nativePath(archivePath).u16string()).toUtf8();
    int code = 0;
    // The consistency check is what reads every local header signature; archives whose
    // local and central headers merely disagree are still read, as other unzip tools do.
    Archive archive(zip_open(path.constData(), ZIP_RDONLY | (checkConsistency ? ZIP_CHECKCONS : 0), &code));
    if (!archive && checkConsistency && code == ZIP_ER_INCONS)
        archive.reset(zip_open(path.constData(), ZIP_RDONLY, &code));
    if (!archive)
        fail(text::translate("platform", "The archive %1 cannot be opened: %2.").arg(name, errorText(code)));
    return archive;
}

// A file entry to write, and the rwx bits to give it (0: the system's default).
struct FileJob {
    zip_uint64_t index;
    QString name;
    QString path;
    zip_uint32_t mode;
};

// The entries that land on one file, in archive order.
using Chain = std::vector<FileJob>;

// What the threads writing one archive share: the next chain to take, and the first error,
// which stops them all.
struct Shared {
    std::atomic<size_t> next{0};
    std::atomic<bool> stopped{false};
    std::mutex mutex;
    std::exception_ptr error;

    void stop(std::exception_ptr failure) {
        std::lock_guard lock(mutex);
        if (!error)
            error = failure;
        stopped = true;
    }
};

class Extractor {
public:
    Extractor(const QString& archivePath, const QString& destination, HostSystem system)
        : path_(archivePath), name_(QFileInfo(archivePath).fileName()), system_(system),
          archive_(openArchive(archivePath, name_, true)) {
        std::error_code error;
        std::filesystem::create_directories(nativePath(destination), error);
        root_ = QFileInfo(destination).canonicalFilePath();
        if (error || root_.isEmpty())
            fail(text::translate("platform", "The destination of %1 cannot be created: %2.")
                     .arg(name_, QString::fromStdString(error.message())));
        prefix_ = root_.endsWith(u'/') ? root_ : root_ + u'/';
    }

    void run(int threads, ExtractCount* count) {
        plan();
        count_ = count;
        if (count_)
            count_->files = files_;
        if (threads <= 0)
            threads = bytes_ >= parallelBytes || files_ >= parallelFiles
                          ? std::min(QThread::idealThreadCount(), maxThreads)
                          : 1;
        write(int(std::clamp<size_t>(size_t(threads), 1, std::max<size_t>(chains_.size(), 1))));
    }

private:
    // Creates the folders and gathers the files, on this thread alone: files are written only
    // into folders made and checked here, whatever thread writes them.
    void plan() {
        QHash<QString, size_t> chainOf; // by place, letter case aside
        const zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
        for (zip_int64_t index = 0; index < count; ++index) {
            // A quitting launcher must not wait for the rest of a large archive.
            if (worker::stopRequested())
                throw worker::Stopped();
            std::optional<FileJob> job = fileOf(zip_uint64_t(index));
            if (!job)
                continue;
            zip_stat_t stat;
            if (zip_stat_index(archive_.get(), job->index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
                bytes_ += qint64(std::min<zip_uint64_t>(stat.size, parallelBytes));
            ++files_;
            const QString key = job->path.toCaseFolded();
            if (const auto known = chainOf.constFind(key); known != chainOf.cend()) {
                chains_[*known].push_back(std::move(*job));
            } else {
                chainOf.insert(key, chains_.size());
                chains_.push_back({std::move(*job)});
            }
        }
    }

    // Creates the entry's folder, or its file's parents, and gives the file to write, if any.
    std::optional<FileJob> fileOf(zip_uint64_t index) {
        const char* raw = zip_get_name(archive_.get(), index, ZIP_FL_ENC_GUESS);
        if (!raw)
            fail(text::translate("platform", "The archive %1 is damaged: %2.")
                     .arg(name_, QString::fromUtf8(zip_strerror(archive_.get()))));
        const QString name = QString::fromUtf8(raw);
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(archive_.get(), index, 0, &opsys, &attributes);
        const bool unixMade = opsys == ZIP_OPSYS_UNIX;
        const zip_uint32_t mode = attributes >> 16;
        if (unixMade && (mode & unixTypeMask) == unixSymlink) {
            qCDebug(lcZip) << "Skipped the symbolic link" << name << "of" << name_;
            return std::nullopt;
        }

        if (const QString problem = system_ == HostSystem::windows ? windowsNameProblem(name) : QString();
            !problem.isEmpty()) {
            qCWarning(lcZip).noquote() << QStringLiteral("Skipped \"%1\" of %2: %3.").arg(name, name_, problem);
            return std::nullopt;
        }
        const std::optional<QString> place = placeOf(name);
        const bool isFolder = name.endsWith(u'/') || name.endsWith(u'\\');
        const qsizetype cut = place ? place->lastIndexOf(u'/') : -1;
        if (!place || !ensureFolder(isFolder ? *place : place->left(qMax(cut, 0)))) {
            qCWarning(lcZip) << "Skipped" << name << "of" << name_ << "since it lies outside the destination";
            return std::nullopt;
        }
        if (isFolder)
            return std::nullopt;
        return FileJob{index, name, prefix_ + *place, unixMade ? mode & unixRwxMask : 0};
    }

    // The entry's place relative to the destination, or nothing when it is not strictly inside.
    std::optional<QString> placeOf(QString name) const {
        name.replace(u'\\', u'/');
        // Names are relative: a rooted one or one with a drive letter never lands below the destination.
        const bool drive = name.size() > 1 && name[1] == u':' && name[0].isLetter();
        if (name.startsWith(u'/') || drive)
            return std::nullopt;
        const QString place = QDir::cleanPath(prefix_ + name);
        const auto sensitivity = system_ == HostSystem::windows ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (place.size() <= prefix_.size() || !place.startsWith(prefix_, sensitivity))
            return std::nullopt;
        return place.mid(prefix_.size());
    }

    // Creates the folder (relative to the destination) with its parents, and tells whether it
    // really lies inside: an existing symbolic link there may lead elsewhere.
    bool ensureFolder(const QString& relative) {
        if (relative.isEmpty())
            return true;
        if (const auto known = folders_.constFind(relative); known != folders_.cend())
            return *known;
        const qsizetype cut = relative.lastIndexOf(u'/');
        bool inside = ensureFolder(cut < 0 ? QString() : relative.left(cut));
        if (inside) {
            const QString path = prefix_ + relative;
            std::error_code error;
            const bool created = std::filesystem::create_directory(nativePath(path), error);
            if (error)
                fail(text::translate("platform", "The folder \"%1\" of %2 cannot be created: %3.")
                         .arg(relative, name_, QString::fromStdString(error.message())));
            if (!created) {
                const QString real = QFileInfo(path).canonicalFilePath();
                inside = real == root_ || real.startsWith(prefix_);
            }
        }
        folders_.insert(relative, inside);
        return inside;
    }

    // This thread writes with the handle that planned; each other thread gets one of its own,
    // since a libzip handle is not safe to share.
    void write(int threads) {
        // Opened here, one after another, so that only reading runs at once: opening an archive
        // sets the C library's time zone, which the race detector reports when done at once.
        std::vector<Archive> handles;
        for (int i = 1; i < threads; ++i)
            handles.push_back(openArchive(path_, name_, false));
        Shared shared;
        {
            std::vector<std::jthread> helpers;
            for (const Archive& handle : handles)
                helpers.emplace_back([this, &shared, archive = handle.get()] {
                    try {
                        drain(archive, shared);
                    } catch (...) {
                        shared.stop(std::current_exception());
                    }
                });
            try {
                drain(archive_.get(), shared);
            } catch (...) {
                shared.stop(std::current_exception());
            }
        } // joined: their files and handles are closed
        if (shared.error)
            std::rethrow_exception(shared.error);
    }

    // Writes chains until none is left or another thread has failed.
    void drain(zip_t* archive, Shared& shared) const {
        const auto buffer = std::make_unique<char[]>(chunkSize);
        for (size_t at = shared.next++; at < chains_.size(); at = shared.next++) {
            for (const FileJob& job : chains_[at]) {
                if (shared.stopped)
                    return;
                if (worker::stopRequested())
                    throw worker::Stopped();
                writeFile(archive, buffer.get(), job);
                if (count_)
                    ++count_->written;
            }
        }
    }

    void writeFile(zip_t* archive, char* buffer, const FileJob& job) const {
        const QString& name = job.name;
        const QString& path = job.path;
        const Entry entry(zip_fopen_index(archive, job.index, 0));
        if (!entry)
            failEntry(name, QString::fromUtf8(zip_strerror(archive)));
        // Removing first replaces a read-only file or a symbolic link instead of writing through
        // it, and NewOnly refuses whatever appears in between. Windows removes no read-only file.
        if (!QFile::remove(path)) {
            const QFileInfo existing(path);
            if (existing.isFile() && !existing.isSymLink() &&
                QFile::setPermissions(path, existing.permissions() | QFileDevice::WriteOwner))
                QFile::remove(path);
        }
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            failWrite(name, file.errorString());
        for (;;) {
            const zip_int64_t read = zip_fread(entry.get(), buffer, chunkSize);
            if (read < 0)
                failEntry(name, QString::fromUtf8(zip_file_strerror(entry.get())));
            if (read == 0)
                break;
            if (!writeWhole(file, buffer, read))
                failWrite(name, file.errorString());
        }
        // Only the rwx bits: setuid, setgid and sticky never come from an archive.
        if (job.mode != 0 && system_ != HostSystem::windows && !file.setPermissions(permissionsOf(job.mode)))
            failWrite(name, file.errorString());
        file.close();
        if (file.error() != QFileDevice::NoError)
            failWrite(name, file.errorString());
    }

    // Qt reports a short write (a disk that fills up) without an error; writing the rest then
    // fails with the system's reason, which the user is told instead of "Unknown error".
    static bool writeWhole(QFile& file, const char* data, qint64 size) {
        while (size > 0) {
            const qint64 written = file.write(data, size);
            if (written <= 0)
                return false;
            data += written;
            size -= written;
        }
        return true;
    }

    [[noreturn]] void failEntry(const QString& entry, const QString& cause) const {
        fail(text::translate("platform", "The entry \"%1\" of %2 is damaged: %3.").arg(entry, name_, cause));
    }
    [[noreturn]] void failWrite(const QString& entry, const QString& cause) const {
        fail(text::translate("platform", "The file \"%1\" of %2 cannot be written: %3.").arg(entry, name_, cause));
    }

    QString path_;
    QString name_;
    HostSystem system_;
    Archive archive_;
    QString root_;   // the destination's real path
    QString prefix_; // root_ ending in a separator
    QHash<QString, bool> folders_;
    std::vector<Chain> chains_;
    qint64 bytes_ = 0; // of the files, each counted up to the threshold
    qsizetype files_ = 0;
    ExtractCount* count_ = nullptr;
};

} // namespace

void extractZip(const QString& archivePath, const QString& destination, HostSystem system, int threads,
                ExtractCount* count) {
    Extractor(archivePath, destination, system).run(threads, count);
}

qint64 unpackedSize(const QString& archivePath, const QString& over) {
    const Archive archive = openArchive(archivePath, QFileInfo(archivePath).fileName(), false);
    const QString prefix = over.isEmpty() ? QString() : over + u'/';
    qint64 total = 0;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            continue; // the extraction tells what is wrong with it
        qint64 size = qint64(std::min<zip_uint64_t>(stat.size, std::numeric_limits<qint64>::max()));
        // A replaced file is removed before its successor is written; a name that lands elsewhere
        // or nowhere is never written, so counting it as nothing is harmless.
        if (!prefix.isEmpty() && (stat.valid & ZIP_STAT_NAME)) {
            const QFileInfo existing(prefix + QString::fromUtf8(stat.name).replace(u'\\', u'/'));
            if (existing.isFile() && !existing.isSymLink())
                size -= existing.size();
        }
        total += std::clamp(size, qint64(0), std::numeric_limits<qint64>::max() - total);
    }
    return total;
}
