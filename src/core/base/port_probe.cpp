#include "base/port_probe.h"

#include "platform/socket_probe.h"

#include <QCoroTimer>
#include <QElapsedTimer>
#include <algorithm>

namespace util {
namespace {

// Long enough to leave the machine to the server being waited for, short enough that a server
// that has come up is noticed at once.
constexpr std::chrono::milliseconds probePause{100};

} // namespace

bool isRefusalCode(HostSystem system, int code) {
    // What Windows runtimes report for a refused connection (1225, -3260) and 11.
    if (code == 1225 || code == -3260 || code == 11)
        return true;
    // ECONNREFUSED as the running system's socket layer reports it.
    switch (system) {
    case HostSystem::linux:
        return code == 111;
    case HostSystem::macos:
        return code == 61;
    case HostSystem::windows:
        return code == 10061;
    case HostSystem::other:
        break;
    }
    return false;
}

QCoro::Task<bool> isPortAvailable(int port) {
    const platform::ConnectOutcome outcome = co_await platform::connectToLocalhost(port);
    co_return !outcome.connected && isRefusalCode(runningSystem(), outcome.systemError);
}

QCoro::Task<bool> waitUntilPortIsUnavailable(int port, std::chrono::milliseconds timeLimit) {
    QElapsedTimer clock;
    clock.start();
    while (co_await isPortAvailable(port)) {
        const auto left = timeLimit - std::chrono::milliseconds(clock.elapsed());
        if (left <= std::chrono::milliseconds::zero())
            co_return false;
        co_await QCoro::sleepFor(std::min(left, probePause));
    }
    co_return true;
}

} // namespace util
