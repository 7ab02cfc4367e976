#include "platform/socket_probe.h"

// Winsock before anything that might pull in windows.h.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <QByteArray>
#include <QCoroTimer>
#include <QDeadlineTimer>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#ifdef _MSC_VER
#pragma comment(lib, "ws2_32.lib")
#endif

namespace platform {
namespace {

// Winsock must be started once per process before any socket call.
void startWinsock() {
    static const int started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data);
    }();
    if (started != 0)
        throw std::runtime_error("Cannot start Windows Sockets (error " + std::to_string(started) + ")");
}

// A probe that never ended could not be ended by a port wait's own time limit. A refused
// attempt on loopback takes Windows about a second per address (it retries the SYN twice), so
// this leaves room for both loopback addresses; a probe cut short counts as not refused.
constexpr std::chrono::seconds probeLimit{5};

using AddressList = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

AddressList resolveLocalhost(int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* head = nullptr;
    const int rc = getaddrinfo("localhost", QByteArray::number(port).constData(), &hints, &head);
    if (rc != 0)
        throw std::runtime_error("Cannot resolve localhost (error " + std::to_string(rc) + ")");
    return AddressList(head, &freeaddrinfo);
}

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

// Zero when the address accepted the connection, else the Winsock error code; WSAETIMEDOUT
// when the deadline passed first.
QCoro::Task<int> attempt(const addrinfo& address, QDeadlineTimer deadline) {
    Socket socket{::socket(address.ai_family, address.ai_socktype, address.ai_protocol)};
    if (socket.handle == INVALID_SOCKET)
        co_return WSAGetLastError();
    u_long nonBlocking = 1;
    if (ioctlsocket(socket.handle, FIONBIO, &nonBlocking) != 0)
        co_return WSAGetLastError();
    if (::connect(socket.handle, address.ai_addr, static_cast<int>(address.ai_addrlen)) == 0)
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

} // namespace

QCoro::Task<ConnectOutcome> connectToLocalhost(int port) {
    startWinsock();
    const AddressList addresses = resolveLocalhost(port);
    const QDeadlineTimer deadline(probeLimit);
    int reported = 0;
    for (const addrinfo* address = addresses.get(); address; address = address->ai_next) {
        const int error = co_await attempt(*address, deadline);
        if (error == 0)
            co_return ConnectOutcome{true, 0};
        if (reported == 0 || error == WSAECONNREFUSED)
            reported = error;
    }
    co_return ConnectOutcome{false, reported};
}

} // namespace platform
