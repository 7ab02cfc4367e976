#include "platform/socket_probe.h"

// Winsock before anything that might pull in windows.h.
#include <winsock2.h>
#include <ws2tcpip.h>

#include "platform/next_emission.h"

#include <QByteArray>
#include <QSocketNotifier>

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

// Zero when the address accepted the connection, else the Winsock error code.
QCoro::Task<int> attempt(const addrinfo& address) {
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

    // Qt watches a socket for writing through FD_CONNECT as well, which arrives when the attempt
    // has ended, whichever way it ended.
    QSocketNotifier notifier(static_cast<qintptr>(socket.handle), QSocketNotifier::Write);
    co_await nextEmission(&notifier, &QSocketNotifier::activated);
    notifier.setEnabled(false);
    int error = 0;
    int length = sizeof error;
    if (getsockopt(socket.handle, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0)
        co_return WSAGetLastError();
    co_return error;
}

} // namespace

QCoro::Task<ConnectOutcome> connectToLocalhost(int port) {
    startWinsock();
    const AddressList addresses = resolveLocalhost(port);
    int reported = 0;
    for (const addrinfo* address = addresses.get(); address; address = address->ai_next) {
        const int error = co_await attempt(*address);
        if (error == 0)
            co_return ConnectOutcome{true, 0};
        if (reported == 0 || error == WSAECONNREFUSED)
            reported = error;
    }
    co_return ConnectOutcome{false, reported};
}

} // namespace platform
