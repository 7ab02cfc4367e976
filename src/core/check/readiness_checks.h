#pragma once

// Internal to the readiness check: the checks one by one, and what an earlier one learns for a
// later one.

#include "check/readiness.h"

#include <exception>
#include <optional>

namespace readiness {

struct Findings {
    std::optional<QString> sourceVersion; // the dependency set the source offers
    std::optional<qint64> archiveBytes;   // the three archives' length, when each one told it
    std::optional<qint64> unpackedBytes;  // what they unpack to, when it could be read
};

Check checkSettings();
QCoro::Task<Check> checkVersionService(Findings& findings);
QCoro::Task<Check> checkDownloads(Findings& findings);
QCoro::Task<Check> checkPort(int port);
QCoro::Task<Check> checkJava();
Check checkDiskSpace(const Findings& findings);
Check checkAppDirectory();
QCoro::Task<Check> checkInstallation(const Findings& findings);
// The computer's shared set, which every account uses when it is complete.
Check checkSharedInstallation(const Findings& findings);
Check checkDevServerAddress();

// From a kit: its depsVersion.json and its archives in place of the two services.
QString kitName();
Check checkKitVersion(Findings& findings);
Check checkKitArchives(Findings& findings);

// A failure to read a setting; a settings file that cannot be read at all is told by the
// settings check alone, and here only pointed at.
QString describeSettingsError(const std::exception_ptr& error);

// The worst of the statuses.
Status worst(Status a, Status b);

} // namespace readiness
