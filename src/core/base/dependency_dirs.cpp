#include "base/dependency_dirs.h"

#include "base/app_dirs.h"
#include "ground/detached.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace dependency_dirs {
namespace {

const QString suffix = QStringLiteral(".deleting");

void removeLeftover(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink() ? !QFile::remove(path) : info.isDir() && !QDir(path).removeRecursively())
        fail(QStringLiteral("Cannot remove ") + path + QStringLiteral(" completely."));
}

} // namespace

void deleteDependencyDirectory(const QString& name) {
    const QString path = util::appPath({name});
    const QString aside = path + suffix;
    removeLeftover(aside);
    const QFileInfo info(path);
    if (!info.isSymLink() && !info.isDir())
        fail(QStringLiteral("Cannot delete ") + path + QStringLiteral(": no such directory."));
    // A link moves aside as a link and is removed as one: what it points at was never ours.
    if (!QDir().rename(path, aside))
        fail(QStringLiteral("Cannot delete ") + path +
             QStringLiteral(": it cannot be renamed, a program may still be using it."));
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
