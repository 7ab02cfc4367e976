#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

namespace platform {

// The identifier of the process that listens on the local TCP port, or none when nothing does
// or the system does not tell. Linux reads /proc, macOS asks lsof, Windows reads the system's
// TCP tables (falling back on "netstat -ano" when they cannot be read). The identifier may be
// 0 where the system hides the owner (Wine does). Throws when no listing can be had or the
// listing names no valid identifier.
QCoro::Task<std::optional<qint64>> findListeningProcess(int port);

// The program name of a process, where the system tells it.
std::optional<QString> processName(qint64 pid);

// The owner of the port in a listing of the Windows network statistics tool ("netstat -ano"):
// the first line holding both ":PORT" and "LISTENING" names it after "LISTENING" once spaces
// are removed. None when no line holds both; throws when that line's identifier is not a
// decimal integer.
std::optional<qint64> parseNetstatListing(const QString& listing, int port);

// The same listing read by its columns, in whatever language the system prints it: the first
// TCP line whose local address ends in ":PORT" and whose foreign address is "0.0.0.0:0" or
// "[::]:0" (only a listening socket has no peer) names its owner in its last column. The state
// word is not read. None when no line is such; throws when that line's last column is not a
// decimal integer.
std::optional<qint64> parseNetstatColumns(const QString& listing, int port);

// One row of a system TCP table.
struct TcpTableRow {
    int localPort = 0;
    int state = 0; // MIB_TCP_STATE: 2 is listening
    qint64 ownerPid = 0;
};
inline constexpr int tcpStateListen = 2;

// The owner of the first listening row on the port, in table order; none when there is none.
std::optional<qint64> listenerInTable(const QList<TcpTableRow>& rows, int port);

} // namespace platform
