#pragma once

#include "platform/host_system.h"

#include <QString>
#include <atomic>

// Extracts a zip archive below a destination directory, synchronously (run it on a worker).
// Entries are taken in central-directory order; a backslash in a name is a separator; an entry
// whose place is not strictly inside the destination is skipped without error, and so is one, on
// Windows, whose name Windows cannot hold as written (a device name such as NUL or COM1.txt, a
// colon, trailing dots or spaces, characters like "?"), with a warning naming why; directories and
// files are created with their parents; existing files are replaced; symbolic links are skipped;
// on POSIX the rwx bits recorded for Unix-made entries are applied. Every file and the archive
// are closed before it returns. Throws std::runtime_error naming the archive and the cause when
// the archive cannot be read, an entry is damaged, or a file cannot be written.
//
// How far an extraction has come, read on any thread while it runs: the files to write, known once
// the archive has been read, and those written.
struct ExtractCount {
    std::atomic<qint64> files{0};
    std::atomic<qint64> written{0};
};

// All folders are created first, on the calling thread; the files are then written by `threads`
// threads, each reading through a handle of its own. 0 lets the archive decide: up to four on a
// large archive (8 MiB or 64 files), one otherwise. Entries that land on the same file, letter
// case aside, are written by one thread in archive order, so the later one still wins. The first
// error stops every thread at its next entry and is the one thrown; so is worker::Stopped when
// the application quits. `count`, when given, is kept up as the files are written.
void extractZip(const QString& archivePath, const QString& destination, HostSystem system = runningSystem(),
                int threads = 0, ExtractCount* count = nullptr);

// The bytes the archive's files take once unpacked, read from its central directory, for a check
// of the free space before extracting. With `over`, an existing directory the archive will be
// extracted over, each file counts only by what it adds to the one it replaces there. Throws
// std::runtime_error naming the archive when it cannot be read.
qint64 unpackedSize(const QString& archivePath, const QString& over = {});
