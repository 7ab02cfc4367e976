#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>

// Waiting for a folder to appear, and renaming one that the system briefly holds.
namespace util {

// Ends with true once the directory exists. ("Isavailable" is the system's own spelling, kept on
// purpose: docs/architecture.md.)
QCoro::Task<bool> waitUntilFolderIsavailable(QString path);

// Renames a folder, trying again every 100 ms while the system refuses, up to the time limit:
// on Windows a virus scanner or indexer briefly holds files it has just seen, and their folder
// cannot be renamed until it lets go. Blocks, so it is for worker threads. Throws, naming both
// folders and the system's reason, when the last try fails.
void renameFolderPatiently(const QString& from, const QString& to,
                           std::chrono::milliseconds timeLimit = std::chrono::seconds(5));

} // namespace util
