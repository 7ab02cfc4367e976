#pragma once

#include <QByteArray>
#include <QString>

// Bytes that do not compress, the same for the same seed: an archive of about their size.
QByteArray noise(qint64 size, quint32 seed);

// The SHA-256 of bytes as the settings write a digest (lower-case hexadecimal).
QString sha256(const QByteArray& bytes);
