/*
 * Keeps the place, the record and the access rights of the dependency set that all accounts share.
 * Nothing is remembered between calls: the record and completeness functions work the folder out
 * again from the given system, and a system without one reads as having no set, while writing a
 * record there throws. A set counts as complete only when its record can be read and its
 * directories exist; what lies in the directories is not looked at. Opening the rights is a
 * separate step that takes a path of its own and does not consult the record.
 */
#include "base/shared_set.h"

#include "base/app_dirs.h"
#include "base/dependency_dirs.h"
#include "ground/errors.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace shared_set {
namespace {

QString recordPath(const QString& sharedFolder, HostSystem system) {
    return joinPath(system, {sharedFolder, QString::fromLatin1(recordName)});
}

constexpr QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                              QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions runnable =
    QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;

void openOne(const QFileInfo& entry) {
    // A folder needs the execute right to be entered, so it gets it whatever its old mode; a file
    // gets it only when its owner has it. A file at 0700 thus becomes 0755, and one at 0600
    // becomes 0644.
    const bool runs = entry.isDir() || entry.permission(QFileDevice::ExeOwner);
    if (!QFile::setPermissions(entry.filePath(), runs ? readable | runnable : readable))
        fail(text::translate("shared_set", "The rights of %1 cannot be set.").arg(entry.filePath()));
}

} // namespace

std::optional<QString> folder(HostSystem system) {
    switch (system) {
    case HostSystem::windows:
        return joinPath(system, {util::requireDirectoryVariable(system, QStringLiteral("ProgramData")),
                                 QStringLiteral("Tinkora Offline")});
    case HostSystem::macos:
        return QStringLiteral("/Library/Application Support/Tinkora Offline");
    case HostSystem::linux:
        return QStringLiteral("/var/lib/tinkora-offline");
    case HostSystem::other:
        break;
    }
    return std::nullopt;
}

std::optional<Record> readRecord(HostSystem system) {
    const std::optional<QString> shared = folder(system);
    if (!shared)
        return std::nullopt;
    QFile file(recordPath(*shared, system));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Text that is not valid JSON gives an empty object, so a damaged record, or one cut off at 64
    // KiB, ends up with an empty version and counts as absent below.
    const QJsonObject values = QJsonDocument::fromJson(file.read(64 * 1024)).object();
    Record record{values.value(dependency_dirs::depsVersionKey).toString(),
                  values.value(dependency_dirs::depsArchivesKey).toString()};
    if (record.version.isEmpty())
        return std::nullopt;
    return record;
}

void writeRecord(const Record& record, HostSystem system) {
    const std::optional<QString> shared = folder(system);
    if (!shared)
        fail(text::translate("shared_set", "This system has no folder for a shared installation."));
    const QJsonObject values{{dependency_dirs::depsVersionKey, record.version},
                             {dependency_dirs::depsArchivesKey, record.archives}};
    QSaveFile file(recordPath(*shared, system));
    // QSaveFile writes a temporary file and renames it on commit. The rights are set before that,
    // so the record never appears under its name with narrower ones. The first step to fail skips
    // the commit, and an earlier record stays as it was.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(readable) ||
        file.write(QJsonDocument(values).toJson()) < 0 || !file.commit())
        fail(text::translate("shared_set", "The record of the shared installation could not be saved (%1).")
                 .arg(file.errorString()));
}

bool isComplete(HostSystem system) {
    const std::optional<QString> shared = folder(system);
    if (!shared || !readRecord(system))
        return false;
    for (const dependency_dirs::Dependency& dependency : dependency_dirs::all) {
        if (!QFileInfo(joinPath(system, {*shared, dependency.directory})).isDir())
            return false;
    }
    return true;
}

void openToEveryAccount(const QString& path, HostSystem system) {
    if (system == HostSystem::windows)
        return;
    const QFileInfo top(path);
    // Setting the mode of a link would change its target, which may lie outside this tree.
    if (top.isSymLink())
        return;
    // The iterator below gives only what is inside the folder, so the folder itself is done here.
    openOne(top);
    if (!top.isDir())
        return;
    // The iterator follows no link into a folder, and a link's own mode means nothing.
    QDirIterator entries(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        if (!entry.isSymLink())
            openOne(entry);
    }
}

} // namespace shared_set
