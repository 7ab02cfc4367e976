#include "platform/process_kill_system.h"

#include <QDir>
#include <QFile>

namespace platform::processes {

// One read of /proc/PID/stat gives the group and the start time (clock ticks since boot) of the
// same process.
std::optional<Seen> see(qint64 pid) {
    if (pid <= 0)
        return std::nullopt;
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray stat = file.readAll();
    // The name, in parentheses, may hold spaces and parentheses itself: the fields follow the last ")".
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return std::nullopt;
    // From the third field, the state, on: the group is the fifth field, the start time the 22nd.
    const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
    if (fields.size() < 20)
        return std::nullopt;
    bool groupRead = false;
    bool startRead = false;
    const qint64 group = fields[2].toLongLong(&groupRead);
    const quint64 started = fields[19].toULongLong(&startRead);
    if (!groupRead || !startRead)
        return std::nullopt;
    return Seen{{pid, started}, group};
}

std::vector<ProcessIdentity> groupMembers(qint64 group) {
    std::vector<ProcessIdentity> members;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        if (const std::optional<Seen> seen = see(pid); seen && seen->group == group)
            members.push_back(seen->identity);
    }
    return members;
}

} // namespace platform::processes
