#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Small real zip archives for tests, written with libzip.
namespace zip_writer {

struct Entry {
    QByteArray name; // ending in "/" for a directory
    QByteArray data;
};

// Writes the entries (stored, not compressed, so that their bytes can be found and damaged).
bool write(const QString& path, const QList<Entry>& entries);

// The same archive as bytes.
QByteArray bytes(const QList<Entry>& entries);

// Flips the first byte of an entry's stored data, so that its checksum no longer matches.
bool damage(QByteArray& archive, const QByteArray& data);

} // namespace zip_writer
