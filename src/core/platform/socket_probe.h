#pragma once

#include <QCoroTask>

namespace platform {

// How one connection attempt to a local port ended.
struct ConnectOutcome {
    bool connected = false;
    // The system's own error code when not connected (errno, or the Winsock code on Windows).
    int systemError = 0;
};

// Connects to "localhost" on the port with a non-blocking socket, waiting on the event loop,
// and closes the connection at once. Every address the name resolves to is tried in turn, as the
// system does for a name; the first that accepts ends the attempt. When all fail, a refusal is
// reported in preference to other errors, since it alone says that nothing listens there.
// No time limit of its own on POSIX; on Windows a probe ends within 5 seconds, as not connected
// with WSAETIMEDOUT when no attempt has ended by then. Throws when the name cannot be resolved.
QCoro::Task<ConnectOutcome> connectToLocalhost(int port);

// Binds a TCP socket to the port on every IPv4 address and lets it go at once. True only when the
// system refuses for want of rights (EACCES; WSAEACCES on Windows, as for a port in a range it
// excludes for Hyper-V or WSL, which no listing shows); a port in use or any other failure gives false.
bool bindRefusedForRights(int port);

} // namespace platform
