/*
 * Deletes an installed directory by renaming it first and emptying it after, so a deletion cut
 * short leaves its remains under the ".deleting" name, where the next deletion or the sweep
 * removes them.
 */
#include "dependency_dirs.h"

#include "platform/detached.h"
#include "util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace dependency_dirs {
namespace {

const QString suffix = QStringLiteral(".deleting");

void removeLeftover(const QString& path) {
    const QFileInfo info(path);
    // A link to a directory also passes isDir, so links are tested first and only the link goes; a
    // path with nothing there succeeds.
    if (info.isSymLink() ? !QFile::remove(path) : info.isDir() && !QDir(path).removeRecursively())
        throw std::runtime_error("Cannot remove " + path.toStdString() + " completely.");
}

} // namespace

void deleteDependencyDirectory(const QString& name) {
    const QString path = util::appPath({name});
    const QString aside = path + suffix;
    // An old leftover would block the rename below.
    removeLeftover(aside);
    const QFileInfo info(path);
    if (!info.isSymLink() && !info.isDir())
        throw std::runtime_error("Cannot delete " + path.toStdString() + ": no such directory.");
    // A link moves aside as a link and is removed as one: what it points at was never ours.
    if (!QDir().rename(path, aside))
        throw std::runtime_error("Cannot delete " + path.toStdString() +
                                 ": it cannot be renamed, a program may still be using it.");
    removeLeftover(aside);
}

void removeDeletionLeftovers() {
    for (const char* name : {"appengine", "build", "buildserver"}) {
        // Caught per name, so one failure does not spare the rest.
        try {
            removeLeftover(util::appPath({QLatin1String(name) + suffix}));
        } catch (...) {
            reportUnhandledError(std::current_exception());
        }
    }
}

} // namespace dependency_dirs
