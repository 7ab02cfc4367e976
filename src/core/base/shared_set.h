#pragma once

#include "platform/host_system.h"

#include <QString>
#include <optional>

// The dependency set an administrator installs once for every account of a computer
// (`tinkora-offline --install-for-everyone`). Every account reads it; only administrators change it.
namespace shared_set {

// The computer's shared folder: /var/lib/tinkora-offline, %ProgramData%\Tinkora Offline or
// /Library/Application Support/Tinkora Offline; none on another system. Throws on Windows when
// %ProgramData% is unset or not absolute.
std::optional<QString> folder(HostSystem system = runningSystem());

// What the shared folder holds, from its record (`recordName` beside the three directories).
struct Record {
    QString version;  // the dependency-set version
    QString archives; // the three archives' SHA-256 digests, in the order of dependency_dirs::all, blank-separated
};
inline constexpr auto recordName = "installed.json";

// The record, when the shared folder has one that can be read.
std::optional<Record> readRecord(HostSystem system = runningSystem());
// Written whole or not at all, readable by every account; throws when it cannot be saved.
void writeRecord(const Record& record, HostSystem system = runningSystem());

// True when the shared folder holds a complete set: its record and the three directories.
bool isComplete(HostSystem system = runningSystem());

// Lets every account read `path` and everything below it: folders 0755, files 0644 and 0755 for
// those their owner may run, set whatever the umask; links are left as they are. Throws when a
// mode cannot be set. Nothing changes on Windows: there everything below the shared folder
// inherits the folder's own ACL (platform::restrictChangesToAdministrators).
void openToEveryAccount(const QString& path, HostSystem system = runningSystem());

} // namespace shared_set
