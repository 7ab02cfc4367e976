#pragma once

#include "ground/text.h"

#include <QString>

// Room on the drive that will hold a file, checked before the work that fills it, so that a
// full drive is told plainly instead of as a write error half way.
namespace disk_space {

// What the room is for, which the sentence names with the archive.
enum class Purpose { download, copy, unpack };

// Fails with a sentence naming what the room is for, the drive, what is needed and what is free
// when the drive that holds `path` (or the nearest existing folder above it) has less than
// `bytes` free. A drive whose free space cannot be read is not refused.
void require(const QString& path, qint64 bytes, Purpose purpose, const QString& archive);

// "61.2 MB", "950 kB", "12 bytes": decimal units, as file managers show them.
Text describeSize(qint64 bytes);

} // namespace disk_space
