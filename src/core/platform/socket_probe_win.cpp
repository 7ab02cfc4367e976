#include "platform/socket_probe_system.h"

#include "ground/errors.h"

// Winsock before anything that might pull in windows.h.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <QCoroTimer>

#include <chrono>
#include <stdexcept>
#include <string>

#ifdef _MSC_VER
#pragma comment(lib, "ws2_32.lib")
#endif

namespace platform::probe {
namespace {

// A probe that never ended could not be ended by a port wait's own time limit. A refused
// attempt on loopback takes Windows about a second per address (it retries the SYN twice), so
// this leaves room for both loopback addresses; a probe cut short counts as not refused.
constexpr std::chrono::seconds probeLimit{5};

// Closes the socket however the attempt ends.
struct Socket {
    SOCKET handle;
    ~Socket() {
        if (handle != INVALID_SOCKET)
            closesocket(handle);
    }
};

// How often a pending attempt is looked at: a refusal or an acceptance on loopback is seen
// within this, and the event loop stays free in between.
constexpr std::chrono::milliseconds pollInterval{10};

// Zero while the attempt is pending, else how it ended: -1 accepted, or the Winsock error code.
// Windows reports a failed attempt in the exception set, an accepted one in the write set.
int pollConnect(SOCKET handle) {
    fd_set writable;
    fd_set failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(handle, &writable);
    FD_SET(handle, &failed);
    timeval now{0, 0};
    if (::select(0, nullptr, &writable, &failed, &now) == SOCKET_ERROR)
        return WSAGetLastError();
    if (FD_ISSET(handle, &failed)) {
        int error = 0;
        int length = sizeof error;
        if (getsockopt(handle, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0)
            return WSAGetLastError();
        return error != 0 ? error : WSAECONNREFUSED;
    }
    return FD_ISSET(handle, &writable) ? -1 : 0;
}

} // namespace

const int refusedError = WSAECONNREFUSED;

QDeadlineTimer probeDeadline() {
    return QDeadlineTimer(probeLimit);
}

void startSockets() {
    static const int started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data);
    }();
    if (started != 0)
        fail(text::translate("platform", "Cannot start Windows Sockets (error %1)").arg(QString::number(started)));
}

QString describeLookupError(int code) {
    return QString::fromWCharArray(gai_strerrorW(code)).trimmed();
}

QCoro::Task<int> attempt(Address address, QDeadlineTimer deadline) {
    Socket socket{::socket(address.family, SOCK_STREAM, IPPROTO_TCP)};
    if (socket.handle == INVALID_SOCKET)
        co_return WSAGetLastError();
    u_long nonBlocking = 1;
    if (ioctlsocket(socket.handle, FIONBIO, &nonBlocking) != 0)
        co_return WSAGetLastError();
    const auto* target = reinterpret_cast<const sockaddr*>(address.socketAddress.constData());
    if (::connect(socket.handle, target, int(address.socketAddress.size())) == 0)
        co_return 0;
    const int started = WSAGetLastError();
    if (started != WSAEWOULDBLOCK)
        co_return started;

    // Polled rather than watched: a notifier (FD_CONNECT) that starts after Wine has already
    // seen the refusal is never told of it.
    for (;;) {
        const int ended = pollConnect(socket.handle);
        if (ended != 0)
            co_return ended == -1 ? 0 : ended;
        if (deadline.hasExpired())
            co_return WSAETIMEDOUT;
        co_await QCoro::sleepFor(pollInterval);
    }
}

} // namespace platform::probe

namespace platform {

bool bindRefusedForRights(int port) {
    try {
        probe::startSockets();
    } catch (...) {
        return false;
    }
    probe::Socket socket{::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)};
    if (socket.handle == INVALID_SOCKET)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    return ::bind(socket.handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) == SOCKET_ERROR &&
           WSAGetLastError() == WSAEACCES;
}

} // namespace platform
