/*
 * Builds zip archives with libzip from entries held in memory, on disk or, through a temporary
 * file, as bytes. libzip gathers the entries first and writes the archive in zip_close(), so a
 * write error may show only there.
 */
#include "zip_writer.h"

#include <QFile>
#include <QTemporaryDir>
#include <zip.h>

namespace zip_writer {

namespace {
constexpr time_t fixedTime = 1577880000; // 2020-01-01 12:00 UTC
}

bool write(const QString& path, const QList<Entry>& entries, Compression compression) {
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return false;
    for (const Entry& entry : entries) {
        zip_int64_t index = -1;
        if (entry.name.endsWith('/')) {
            index = zip_dir_add(archive, entry.name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // The 0 leaves the buffer with the caller: libzip reads it when the archive is closed,
            // so `entries` must stay unchanged until then.
            zip_source_t* source = zip_source_buffer(archive, entry.data.constData(), entry.data.size(), 0);
            index = zip_file_add(archive, entry.name.constData(), source, ZIP_FL_ENC_UTF_8);
            const bool deflated = entry.compression.value_or(compression) == Compression::deflated;
            if (index >= 0)
                zip_set_file_compression(archive, index, deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE, deflated ? 1 : 0);
        }
        if (index < 0) {
            // Drops the archive without writing the entries gathered so far.
            zip_discard(archive);
            return false;
        }
        // A fixed time: the same entries make the same bytes, so a test can compute an archive's
        // digest again without racing the clock's two-second steps.
        zip_file_set_mtime(archive, index, fixedTime, 0);
        // The Unix mode belongs in the upper 16 bits of the attributes: 0100644 becomes
        // 0x81A40000.
        if (entry.mode != 0 || entry.opsys != ZIP_OPSYS_UNIX)
            zip_file_set_external_attributes(archive, index, 0, entry.opsys, entry.mode << 16);
    }
    return zip_close(archive) == 0;
}

QByteArray bytes(const QList<Entry>& entries, Compression compression) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.zip"));
    QFile file(path);
    return write(path, entries, compression) && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool damage(QByteArray& archive, const QByteArray& data) {
    const qsizetype at = archive.indexOf(data);
    if (at < 0)
        return false;
    // XOR with a non-zero value changes the byte whatever it was, and the archive keeps its
    // length. Deflated data would normally not be found by the search above.
    archive[at] = char(archive[at] ^ 0x5a);
    return true;
}

} // namespace zip_writer
