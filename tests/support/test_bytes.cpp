/*
 * Makes test data that is repeatable for a given seed, and the digest to check it by.
 */
#include "test_bytes.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

QByteArray noise(qint64 size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    // The generator fills 32-bit words: 4096 bytes take 1024.
    QRandomGenerator(seed).fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

QString sha256(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}
