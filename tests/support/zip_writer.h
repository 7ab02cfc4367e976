#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// Small real zip archives for tests, written with libzip.
namespace zip_writer {

// Stored entries keep their bytes findable, so that a test can damage them; deflated ones make a
// small download that unpacks large and go through the inflater.
enum class Compression { stored, deflated };

struct Entry {
    QByteArray name; // ending in "/" for a directory
    QByteArray data = {};
    quint32 mode = 0; // Unix mode with file type; 0 leaves libzip's default attributes
    quint8 opsys = 3; // the system that made the entry: Unix (ZIP_OPSYS_UNIX)
    std::optional<Compression> compression = std::nullopt; // the archive's when not given
};

bool write(const QString& path, const QList<Entry>& entries, Compression compression = Compression::stored);

// The same archive as bytes.
QByteArray bytes(const QList<Entry>& entries, Compression compression = Compression::stored);

// Flips the first byte of an entry's stored data, so that its checksum no longer matches.
bool damage(QByteArray& archive, const QByteArray& data);

} // namespace zip_writer
