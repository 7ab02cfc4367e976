#pragma once

#include "platform/host_system.h"

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <optional>

// Where the installation lives, whether it is complete, and the probes that tell when a
// server listens or a directory exists.
namespace util {

// The application directory, or none on a system other than Windows, macOS and Linux.
// Throws when the environment variable it is built from is unset or not absolute.
std::optional<QString> resolveAppDir(HostSystem system = runningSystem());
std::optional<QString> resolveHomeDir(HostSystem system = runningSystem());

// The application directory; throws where the system has none.
QString requireAppDir(HostSystem system = runningSystem());

// The application directory joined with the given names.
QString appPath(const QStringList& names, HostSystem system = runningSystem());

QString getAppengineDevAppserverScript(HostSystem system = runningSystem());

// True when "appengine", "build" and "buildserver" all exist as directories.
bool isDepsDownloaded(HostSystem system = runningSystem());

// True when the code is what a refused connection reports: the three codes the launcher has
// always known, plus the system's own refusal code.
bool isRefusalCode(HostSystem system, int code);

// True when nothing listens on the local port (the connection was refused).
QCoro::Task<bool> isPortAvailable(int port);

// Ends with true once something listens on the port, or with false once the time limit has
// passed. Probes at most every 100 ms.
QCoro::Task<bool> waitUntilPortIsUnavailable(int port,
                                             std::chrono::milliseconds timeLimit = std::chrono::milliseconds::max());

// Ends with true once the directory exists. ("Isavailable" is the system's own spelling, kept on
// purpose: docs/architecture.md.)
QCoro::Task<bool> waitUntilFolderIsavailable(QString path);

// Renames a folder, trying again every 100 ms while the system refuses, up to the time limit:
// on Windows a virus scanner or indexer briefly holds files it has just seen, and their folder
// cannot be renamed until it lets go. Blocks, so it is for worker threads. Throws, naming both
// folders and the system's reason, when the last try fails.
void renameFolderPatiently(const QString& from, const QString& to,
                           std::chrono::milliseconds timeLimit = std::chrono::seconds(5));

// Opens an absolute http or https address in the user's browser; refuses anything else.
// Returns at once; a failure is reported on standard error.
void openUrl(const QString& url, HostSystem system = runningSystem());

} // namespace util
