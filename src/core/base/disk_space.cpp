/*
 * Refuses an operation early when the drive that would hold its result has too little space, with
 * an error giving the needed and the free amount. The check is advisory: if the free space cannot
 * be determined, the operation goes ahead. Sizes use decimal units.
 */
#include "base/disk_space.h"

#include "ground/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace disk_space {

Text describeSize(qint64 bytes) {
    if (bytes < 1000)
        return text::translate("disk_space", "%1 bytes").arg(text::number(bytes));
    // Integer division drops the remainder, so 1999 bytes read as 1 kB.
    if (bytes < 1000 * 1000)
        return text::translate("disk_space", "%1 kB").arg(text::number(bytes / 1000));
    if (bytes < qint64(1000) * 1000 * 1000)
        return text::translate("disk_space", "%1 MB").arg(text::number(double(bytes) / 1e6, 1));
    return text::translate("disk_space", "%1 GB").arg(text::number(double(bytes) / 1e9, 2));
}

void require(const QString& path, qint64 bytes, Purpose purpose, const QString& archive) {
    QFileInfo place(path);
    // The target may not exist yet, so the nearest existing parent stands for its drive; the last
    // condition ends the climb where a path is its own parent.
    while (!place.exists() && !place.isRoot() && place.absolutePath() != place.absoluteFilePath())
        place = QFileInfo(place.absolutePath());
    const QStorageInfo drive(place.absoluteFilePath());
    if (!drive.isValid() || !drive.isReady())
        return;
    const qint64 free = drive.bytesAvailable();
    if (free < 0 || free >= bytes)
        return;
    const Text sentence =
        purpose == Purpose::download
            ? text::translate("disk_space", "Not enough free space to download %1 on the drive %2: %3 needed, %4 free.")
        : purpose == Purpose::copy
            ? text::translate("disk_space", "Not enough free space to copy %1 on the drive %2: %3 needed, %4 free.")
            : text::translate("disk_space", "Not enough free space to unpack %1 on the drive %2: %3 needed, %4 free.");
    fail(sentence.arg(archive, QDir::toNativeSeparators(drive.rootPath()), describeSize(bytes), describeSize(free)));
}

} // namespace disk_space
