/*
 * Lists processes by the numeric folder names under /proc and tells a process's user by the owner
 * of its folder.
 */
#include "platform/process_list.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QList<qint64> runningProcesses() {
    QList<qint64> pids;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Names such as "self" or "sys" do not parse and leave ok false, while "1234" becomes
        // process 1234.
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (ok && pid > 0)
            pids.append(pid);
    }
    return pids;
}

// /proc/PID belongs to the process's effective user.
std::optional<QString> processUser(qint64 pid) {
    const QFileInfo entry(QStringLiteral("/proc/%1").arg(pid));
    if (pid <= 0 || !entry.exists())
        return std::nullopt;
    const QString name = entry.owner();
    return name.isEmpty() ? QString::number(entry.ownerId()) : name;
}

} // namespace platform
