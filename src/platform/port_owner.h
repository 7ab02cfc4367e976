#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

namespace platform {

// The identifier of the process that listens on the local TCP port, or none when nothing does
// or the system does not tell. Linux reads /proc, macOS asks lsof, Windows reads "netstat -ano".
// Throws when the system's listing cannot be had or names no valid identifier.
QCoro::Task<std::optional<qint64>> findListeningProcess(int port);

// The program name of a process, where the system tells it.
std::optional<QString> processName(qint64 pid);

// The owner of the port in a listing of the Windows network statistics tool ("netstat -ano"):
// the first line holding both ":PORT" and "LISTENING" names it after "LISTENING" once spaces
// are removed. None when no line holds both; throws when that line's identifier is not a
// decimal integer.
std::optional<qint64> parseNetstatListing(const QString& listing, int port);

} // namespace platform
