/*
 * Starts a non-blocking connect, lets Qt's event loop watch the socket, and then reads how the
 * attempt ended as an errno value. The bind test at the end uses the same descriptor guard but
 * never waits.
 */
#include "platform/socket_probe_system.h"

#include "ground/errors.h"
#include "ground/next_emission.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::probe {
namespace {

// Closes the descriptor however the attempt ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

// The header's extern declaration makes this visible to other sources; a namespace-scope const is
// otherwise local to its own.
const int refusedError = ECONNREFUSED;

// No limit of its own: a refusal or an acceptance on loopback is reported at once.
QDeadlineTimer probeDeadline() {
    return QDeadlineTimer(QDeadlineTimer::Forever);
}

void startSockets() {}

QString describeLookupError(int code) {
    return QString::fromLocal8Bit(gai_strerror(code));
}

// The address is taken by value, so the coroutine keeps its own copy while suspended. The deadline
// goes unused here.
QCoro::Task<int> attempt(Address address, QDeadlineTimer) {
    Descriptor socket{::socket(address.family, SOCK_STREAM, IPPROTO_TCP)};
    if (socket.fd < 0)
        co_return errno;
    ::fcntl(socket.fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(socket.fd, F_SETFL, ::fcntl(socket.fd, F_GETFL) | O_NONBLOCK);
    const auto* target = reinterpret_cast<const sockaddr*>(address.socketAddress.constData());
    if (::connect(socket.fd, target, socklen_t(address.socketAddress.size())) == 0)
        co_return 0;
    // An interrupted connect carries on in the background just like one in progress, so both are
    // waited for rather than started again.
    if (errno != EINPROGRESS && errno != EINTR)
        co_return errno;

    // The socket becomes writable once the attempt has ended, whichever way it ended.
    QSocketNotifier notifier(socket.fd, QSocketNotifier::Write);
    co_await nextEmission(&notifier, &QSocketNotifier::activated);
    // The socket stays writable, so an enabled notifier would keep firing.
    notifier.setEnabled(false);
    int error = 0;
    socklen_t length = sizeof error;
    // The attempt's result lands in error, not in errno: a refusal gives ECONNREFUSED there, an
    // acceptance 0.
    if (::getsockopt(socket.fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        co_return errno;
    co_return error;
}

} // namespace platform::probe

namespace platform {

bool bindRefusedForRights(int port) {
    probe::Descriptor socket{::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP)};
    if (socket.fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    // The && reads errno only after a failed bind, and before the guard's close could change it;
    // EADDRINUSE thus gives false.
    return ::bind(socket.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno == EACCES;
}

} // namespace platform
