/*
 * Fixes the running system at compile time, while separators and joined paths follow whichever
 * system the caller passes in.
 */
#include "platform/host_system.h"

#include <QStringList>

HostSystem runningSystem() {
#if defined(Q_OS_WIN)
    return HostSystem::windows;
#elif defined(Q_OS_MACOS)
    return HostSystem::macos;
#elif defined(Q_OS_LINUX)
    return HostSystem::linux;
#else
    return HostSystem::other;
#endif
}

QString pathSeparator(HostSystem system) {
    return system == HostSystem::windows ? QStringLiteral("\\") : QStringLiteral("/");
}

// Empty pieces still get their separator: "a", "", "b" gives "a//b" on Linux.
QString joinPath(HostSystem system, const QStringList& pieces) {
    return pieces.join(pathSeparator(system));
}
