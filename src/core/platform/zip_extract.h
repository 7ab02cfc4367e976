#pragma once

#include "platform/host_system.h"

#include <QString>

// Extracts a zip archive below a destination directory, synchronously (run it on a worker).
// Entries are taken in central-directory order; a backslash in a name is a separator; an entry
// whose place is not strictly inside the destination is skipped without error, and so is one, on
// Windows, whose name Windows cannot hold as written (a device name such as NUL or COM1.txt, a
// colon, trailing dots or spaces, characters like "?"), with a warning naming why; directories and
// files are created with their parents; existing files are replaced; symbolic links are skipped;
// on POSIX the rwx bits recorded for Unix-made entries are applied. Every file and the archive
// are closed before it returns. Throws std::runtime_error naming the archive and the cause when
// the archive cannot be read, an entry is damaged, or a file cannot be written.
void extractZip(const QString& archivePath, const QString& destination, HostSystem system = runningSystem());
