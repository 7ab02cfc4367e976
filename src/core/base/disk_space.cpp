#include "base/disk_space.h"

#include "ground/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace disk_space {

QString describeSize(qint64 bytes) {
    if (bytes < 1000)
        return QStringLiteral("%1 bytes").arg(bytes);
    if (bytes < 1000 * 1000)
        return QStringLiteral("%1 kB").arg(bytes / 1000);
    if (bytes < qint64(1000) * 1000 * 1000)
        return QStringLiteral("%1 MB").arg(double(bytes) / 1e6, 0, 'f', 1);
    return QStringLiteral("%1 GB").arg(double(bytes) / 1e9, 0, 'f', 2);
}

void require(const QString& path, qint64 bytes, const QString& purpose) {
    QFileInfo place(path);
    while (!place.exists() && !place.isRoot() && place.absolutePath() != place.absoluteFilePath())
        place = QFileInfo(place.absolutePath());
    const QStorageInfo drive(place.absoluteFilePath());
    if (!drive.isValid() || !drive.isReady())
        return;
    const qint64 free = drive.bytesAvailable();
    if (free < 0 || free >= bytes)
        return;
    fail(QStringLiteral("Not enough free space to %1 on the drive %2: %3 needed, %4 free.")
             .arg(purpose, QDir::toNativeSeparators(drive.rootPath()), describeSize(bytes), describeSize(free)));
}

} // namespace disk_space
