/*
 * Tries the resolved localhost addresses in turn under one shared deadline and stops at the first
 * that accepts.
 */
#include "platform/socket_probe.h"

#include "platform/socket_probe_system.h"

namespace platform {

QCoro::Task<ConnectOutcome> connectToLocalhost(int port) {
    const QList<probe::Address> addresses = probe::resolveLocalhost(port);
    const QDeadlineTimer deadline = probe::probeDeadline();
    int reported = 0;
    for (const probe::Address& address : addresses) {
        const int error = co_await probe::attempt(address, deadline);
        if (error == 0)
            co_return ConnectOutcome{true, 0};
        // A refusal outranks other errors: a timeout followed by a refusal reports the refusal, as
        // does the reverse.
        if (reported == 0 || error == probe::refusedError)
            reported = error;
    }
    co_return ConnectOutcome{false, reported};
}

} // namespace platform
