/*
 * Asks libproc for the process identifiers and for a process's user number, which the account
 * database turns into a name.
 */
#include "platform/process_list.h"

#include <libproc.h>
#include <pwd.h>
#include <sys/proc_info.h>
#include <vector>

namespace platform {

QList<qint64> runningProcesses() {
    const int count = proc_listallpids(nullptr, 0);
    if (count <= 0)
        return {};
    std::vector<pid_t> pids(std::size_t(count) + 64); // room for those started meanwhile
    const int found = proc_listallpids(pids.data(), int(pids.size() * sizeof(pid_t)));
    QList<qint64> list;
    // A failed second call gives no positive count, so the loop does not run and the list stays
    // empty.
    for (int i = 0; i < found; ++i)
        if (pids[std::size_t(i)] > 0)
            list.append(pids[std::size_t(i)]);
    return list;
}

std::optional<QString> processUser(qint64 pid) {
    proc_bsdinfo info{};
    // proc_pidinfo returns the bytes it filled in, so only a complete structure counts as an
    // answer.
    if (pid <= 0 || proc_pidinfo(int(pid), PROC_PIDTBSDINFO, 0, &info, sizeof info) != int(sizeof info))
        return std::nullopt;
    if (const passwd* account = getpwuid(info.pbi_uid))
        return QString::fromLocal8Bit(account->pw_name);
    return QString::number(info.pbi_uid);
}

} // namespace platform
