#pragma once

#include <QString>

// Room on the drive that will hold a file, checked before the work that fills it, so that a
// full drive is told plainly instead of as a write error half way.
namespace disk_space {

// Fails with a sentence naming the drive, what is needed and what is free when the drive that
// holds `path` (or the nearest existing folder above it) has less than `bytes` free. `purpose` ends
// "Not enough free space to ...", e.g. "download appengine.zip". A drive whose free space cannot
// be read is not refused.
void require(const QString& path, qint64 bytes, const QString& purpose);

// "61.2 MB", "950 kB", "12 bytes": decimal units, as file managers show them.
QString describeSize(qint64 bytes);

} // namespace disk_space
