#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

namespace platform {

// The command line of a running process, its arguments joined by spaces; none when the process
// is gone or the system does not let us read it. Linux reads /proc, macOS asks ps, Windows asks
// the process itself (NtQueryInformationProcess).
QCoro::Task<std::optional<QString>> processCommandLine(qint64 pid);

} // namespace platform
