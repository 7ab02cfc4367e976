#include "base/installed.h"

#include "base/app_dirs.h"
#include "base/dependency_dirs.h"

#include <QFileInfo>

namespace util {

bool isDepsDownloaded(HostSystem system) {
    for (const dependency_dirs::Dependency& dependency : dependency_dirs::all) {
        if (!QFileInfo(appPath({dependency.directory}, system)).isDir())
            return false;
    }
    return true;
}

} // namespace util
