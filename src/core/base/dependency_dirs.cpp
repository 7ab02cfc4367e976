#include "base/dependency_dirs.h"

#include "base/app_dirs.h"
#include "ground/detached.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace dependency_dirs {
namespace {

const QString suffix = QStringLiteral(".deleting");

// QDir::removeRecursively empties what a folder link points at, and on Windows it walks into a
// junction: neither is used on these folders.
bool removeEntry(const QString& path) {
    if (QFile::remove(path))
        return true;
    if (isLink(path))
        return QDir().rmdir(path); // to Windows a link to a folder is a folder, removed as one
    // A read-only file cannot be deleted on Windows.
    QFile file(path);
    return file.setPermissions(file.permissions() | QFileDevice::WriteOwner) && file.remove();
}

void removeLeftover(const QString& path) {
    if (!removeFolder(path))
        fail(text::translate("dependency_dirs", "Cannot remove %1 completely.").arg(path));
}

} // namespace

bool isLink(const QString& path) {
    const QFileInfo info(path);
    return info.isSymLink() || info.isJunction();
}

bool removeFolder(const QString& path) {
    if (isLink(path))
        return removeEntry(path);
    if (!QFileInfo(path).isDir())
        return true;
    bool whole = true;
    QDirIterator entries(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString entry = entries.next();
        whole = (!isLink(entry) && QFileInfo(entry).isDir() ? removeFolder(entry) : removeEntry(entry)) && whole;
    }
    return whole && QDir().rmdir(path);
}

void deleteDependencyDirectory(const QString& name) {
    const QString path = util::appPath({name});
    const QString aside = path + suffix;
    removeLeftover(aside);
    if (!isLink(path) && !QFileInfo(path).isDir())
        fail(text::translate("dependency_dirs", "Cannot delete %1: no such directory.").arg(path));
    // A link moves aside as a link and is removed as one: what it points at was never ours.
    if (!QDir().rename(path, aside))
        fail(text::translate("dependency_dirs",
                             "Cannot delete %1: it cannot be renamed, a program may still be using it.")
                 .arg(path));
    removeLeftover(aside);
}

void removeDeletionLeftovers() {
    for (const Dependency& dependency : all) {
        try {
            removeLeftover(util::appPath({QString(dependency.directory) + suffix}));
        } catch (...) {
            reportUnhandledError(std::current_exception());
        }
    }
}

} // namespace dependency_dirs
