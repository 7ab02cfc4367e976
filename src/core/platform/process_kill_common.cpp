#include "platform/process_kill.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QDeadlineTimer>

namespace platform {

bool mayTerminate(qint64 pid, qint64 ownPid, HostSystem system) {
    return pid > 0 && pid != ownPid && !(system == HostSystem::windows && pid == 4);
}

QCoro::Task<bool> stopProcess(qint64 pid, std::chrono::milliseconds limit) {
    if (!mayTerminate(pid, QCoreApplication::applicationPid(), runningSystem()))
        co_return false;
    if (askToEnd(pid)) {
        const QDeadlineTimer deadline(limit);
        while (isRunning(pid) && !deadline.hasExpired())
            co_await QCoro::sleepFor(std::chrono::milliseconds(100));
    }
    if (!isRunning(pid))
        co_return true;
    if (runningSystem() != HostSystem::windows)
        co_return false;
    terminateProcess(pid);
    // TerminateProcess returns before the process has gone; its files are let go soon after.
    const QDeadlineTimer deadline(std::chrono::seconds(2));
    while (isRunning(pid) && !deadline.hasExpired())
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    co_return !isRunning(pid);
}

} // namespace platform
