#include "platform/process_kill.h"

#include "platform/child_process.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QDeadlineTimer>
#include <functional>

namespace platform {

bool mayTerminate(qint64 pid, qint64 ownPid, HostSystem system) {
    return pid > 0 && pid != ownPid && !(system == HostSystem::windows && pid == 4);
}

namespace {

// Asks, waits up to the limit, then forces on Windows; POSIX leaves a program that ignores the
// ask running, as it chose.
QCoro::Task<bool> stopWith(std::function<bool()> ask, std::function<bool()> running, std::function<void()> force,
                           std::chrono::milliseconds limit) {
    if (ask()) {
        const QDeadlineTimer deadline(limit);
        while (running() && !deadline.hasExpired())
            co_await QCoro::sleepFor(std::chrono::milliseconds(100));
    }
    if (!running())
        co_return true;
    if (runningSystem() != HostSystem::windows)
        co_return false;
    force();
    // TerminateProcess returns before the process has gone; its files are let go soon after.
    const QDeadlineTimer deadline(std::chrono::seconds(2));
    while (running() && !deadline.hasExpired())
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    co_return !running();
}

} // namespace

QCoro::Task<bool> stopProcess(qint64 pid, std::chrono::milliseconds limit) {
    if (!mayTerminate(pid, QCoreApplication::applicationPid(), runningSystem()))
        co_return false;
    co_return co_await stopWith([pid] { return askToEnd(pid); }, [pid] { return isRunning(pid); },
                                [pid] { terminateProcess(pid); }, limit);
}

QCoro::Task<bool> stopGroup(std::shared_ptr<ProcessGroup> group, std::chrono::milliseconds limit) {
    if (!group || !mayTerminate(group->leader, QCoreApplication::applicationPid(), runningSystem()))
        co_return false;
    const ProcessGroup& g = *group;
    co_return co_await stopWith([&g] { return askGroupToEnd(g); }, [&g] { return groupRunning(g); },
                                [&g] { terminateGroup(g); }, limit);
}

} // namespace platform
