/*
 * Finds out whether something accepts TCP connections on a localhost port, leaving the event loop
 * free while a connection is pending. The name is resolved to a list of addresses, tried one after
 * another, each on a non-blocking socket of its own. The first success ends the search; otherwise
 * one error code stands for the whole list.
 */
#include "platform/socket_probe.h"

#include "platform/next_emission.h"

#include <QByteArray>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <netdb.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

using AddressList = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

AddressList resolveLocalhost(int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* head = nullptr;
    const int rc = getaddrinfo("localhost", QByteArray::number(port).constData(), &hints, &head);
    if (rc != 0)
        throw std::runtime_error(std::string("Cannot resolve localhost: ") + gai_strerror(rc));
    return AddressList(head, &freeaddrinfo);
}

// Closes the descriptor however the attempt ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// Zero when the address accepted the connection, else the system's error code.
QCoro::Task<int> attempt(const addrinfo& address) {
    Descriptor socket{::socket(address.ai_family, address.ai_socktype, address.ai_protocol)};
    if (socket.fd < 0)
        co_return errno;
    ::fcntl(socket.fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(socket.fd, F_SETFL, ::fcntl(socket.fd, F_GETFL) | O_NONBLOCK);
    if (::connect(socket.fd, address.ai_addr, address.ai_addrlen) == 0)
        co_return 0;
    // EINPROGRESS is the normal answer of a non-blocking connect, and after EINTR the attempt also
    // carries on by itself, so both go on to wait.
    if (errno != EINPROGRESS && errno != EINTR)
        co_return errno;

    // The socket becomes writable once the attempt has ended, whichever way it ended.
    QSocketNotifier notifier(socket.fd, QSocketNotifier::Write);
    co_await nextEmission(&notifier, &QSocketNotifier::activated);
    notifier.setEnabled(false);
    int error = 0;
    socklen_t length = sizeof error;
    // Writable does not mean connected: SO_ERROR tells, with 0 for success or a code such as
    // ECONNREFUSED.
    if (::getsockopt(socket.fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        co_return errno;
    co_return error;
}

} // namespace

QCoro::Task<ConnectOutcome> connectToLocalhost(int port) {
    // Held here for the whole loop, because attempt keeps a reference into the list while it is
    // suspended.
    const AddressList addresses = resolveLocalhost(port);
    int reported = 0;
    for (const addrinfo* address = addresses.get(); address; address = address->ai_next) {
        const int error = co_await attempt(*address);
        if (error == 0)
            co_return ConnectOutcome{true, 0};
        // The first error stands unless a later address refuses.
        if (reported == 0 || error == ECONNREFUSED)
            reported = error;
    }
    co_return ConnectOutcome{false, reported};
}

} // namespace platform
