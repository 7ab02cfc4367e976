/*
 * Resolves "localhost" and tries its addresses one by one until one accepts. The sockets
 * themselves are left to the functions of platform::probe, which each system implements. This part
 * decides the order of the attempts and which error is reported.
 */
#include "platform/socket_probe.h"

#include "ground/errors.h"
#include "platform/socket_probe_system.h"

// The one call both systems share is declared in different headers.
#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <sys/socket.h>
#endif

namespace platform {
namespace {

// The addresses "localhost" names, in the system's order. Throws when it cannot be resolved.
QList<probe::Address> resolveLocalhost(int port) {
    // Comes before getaddrinfo, which fails on Windows until Winsock has been started.
    probe::startSockets();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* head = nullptr;
    const int rc = getaddrinfo("localhost", QByteArray::number(port).constData(), &hints, &head);
    if (rc != 0)
        fail(text::translate("platform", "Cannot resolve localhost: %1 (error %2)")
                 .arg(probe::describeLookupError(rc), QString::number(rc)));
    QList<probe::Address> addresses;
    // The socket addresses are copied as bytes, since freeaddrinfo releases the originals before
    // any attempt is made.
    for (const addrinfo* entry = head; entry; entry = entry->ai_next)
        addresses.append({entry->ai_family,
                          QByteArray(reinterpret_cast<const char*>(entry->ai_addr), qsizetype(entry->ai_addrlen))});
    freeaddrinfo(head);
    return addresses;
}

} // namespace

QCoro::Task<ConnectOutcome> connectToLocalhost(int port) {
    const QList<probe::Address> addresses = resolveLocalhost(port);
    // Taken once, before the loop, so that all addresses share one limit instead of getting a
    // fresh one each.
    const QDeadlineTimer deadline = probe::probeDeadline();
    int reported = 0;
    for (const probe::Address& address : addresses) {
        const int error = co_await probe::attempt(address, deadline);
        if (error == 0)
            co_return ConnectOutcome{true, 0};
        // The first error stays unless a later one is a refusal: unreachable then refused gives
        // refused, and refused then unreachable stays refused.
        if (reported == 0 || error == probe::refusedError)
            reported = error;
    }
    co_return ConnectOutcome{false, reported};
}

} // namespace platform
