#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace platform {

// The identifiers of the processes running now, of every account, as far as the system shows
// them. Linux reads /proc, macOS asks proc_listallpids, Windows takes a snapshot of the processes.
QList<qint64> runningProcesses();

// The account a process runs as: its user name ("DOMAIN\name" on Windows), or its number where
// the name is unknown; none when the process is gone or the system does not tell.
std::optional<QString> processUser(qint64 pid);

} // namespace platform
