/*
 * Decides between the computer's shared set and the account's own directory. Both other answers
 * rest on usesSharedSet, so the folder named and the installed check follow the same choice.
 */
#include "base/installed.h"

#include "base/app_dirs.h"
#include "base/dependency_dirs.h"
#include "base/shared_set.h"

#include <QFileInfo>

namespace util {

bool usesSharedSet(HostSystem system) {
    try {
        return shared_set::isComplete(system);
    } catch (...) {
        return false; // e.g. %ProgramData% unset: the account's own copy is all there is
    }
}

QString depsFolder(HostSystem system) {
    return usesSharedSet(system) ? *shared_set::folder(system) : requireAppDir(system);
}

bool isDepsDownloaded(HostSystem system) {
    if (usesSharedSet(system))
        return true;
    // One missing directory is enough for false; what the directories hold is not looked at.
    for (const dependency_dirs::Dependency& dependency : dependency_dirs::all) {
        if (!QFileInfo(appPath({dependency.directory}, system)).isDir())
            return false;
    }
    return true;
}

} // namespace util
