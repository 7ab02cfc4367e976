/*
 * Looks up a process's group and start time through libproc, and lists the members of a group,
 * each confirmed by a lookup of its own.
 */
#include "platform/process_kill_system.h"

#include <climits>
#include <libproc.h>
#include <sys/proc_info.h>

namespace platform::processes {

std::optional<Seen> see(qint64 pid) {
    if (pid <= 0 || pid > INT_MAX)
        return std::nullopt;
    proc_bsdinfo info{};
    if (proc_pidinfo(static_cast<int>(pid), PROC_PIDTBSDINFO, 0, &info, sizeof info) != sizeof info)
        return std::nullopt;
    // Microseconds in one number: 5 seconds and 20 microseconds give 5000020. The fraction tells
    // apart processes started within the same second.
    const quint64 started = quint64(info.pbi_start_tvsec) * 1000000 + info.pbi_start_tvusec;
    return Seen{{pid, started}, qint64(info.pbi_pgid)};
}

std::vector<ProcessIdentity> groupMembers(qint64 group) {
    std::vector<pid_t> pids(256);
    int bytes = 0;
    // A full list may have been cut short: ask again with more room.
    while ((bytes = proc_listpids(PROC_PGRP_ONLY, static_cast<uint32_t>(group), pids.data(),
                                  static_cast<int>(pids.size() * sizeof(pid_t)))) >=
           static_cast<int>(pids.size() * sizeof(pid_t)))
        pids.resize(pids.size() * 2);
    std::vector<ProcessIdentity> members;
    // A listed process may have ended or changed group since, so see is asked again. With bytes at
    // 0 the loop does not run.
    for (int i = 0; i < bytes / static_cast<int>(sizeof(pid_t)); ++i)
        if (const std::optional<Seen> seen = see(pids[i]); seen && seen->group == group)
            members.push_back(seen->identity);
    return members;
}

} // namespace platform::processes
