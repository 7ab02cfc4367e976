#pragma once

// What each system's sockets give the one connect loop of socket_probe_common.cpp.

#include <QByteArray>
#include <QCoroTask>
#include <QDeadlineTimer>
#include <QList>
#include <QString>

namespace platform::probe {

// One address "localhost" resolves to: its family and its socket address as the system lays it out.
struct Address {
    int family = 0;
    QByteArray socketAddress;
};

// Readies the system's sockets before the first call: Windows Sockets must be started once per
// process; elsewhere there is nothing to do. Throws when it cannot be.
void startSockets();

// The system's words for a failed name lookup (getaddrinfo's code).
QString describeLookupError(int code);

// Zero when the address accepted the connection, else the system's error code; the timed-out
// code when the deadline passed first.
QCoro::Task<int> attempt(Address address, QDeadlineTimer deadline);

// The system's code for a refused connection.
extern const int refusedError;

// When a whole probe, started now, must end.
QDeadlineTimer probeDeadline();

} // namespace platform::probe
