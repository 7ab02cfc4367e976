#include "platform/process_kill.h"

#include "platform/child_process.h"
#include "platform/process_kill_system.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QDeadlineTimer>
#include <functional>

namespace platform {

bool mayTerminate(qint64 pid, qint64 ownPid, HostSystem system) {
    return pid > 0 && pid != ownPid && !(system == HostSystem::windows && pid == 4);
}

std::optional<ProcessIdentity> identify(qint64 pid) {
    const std::optional<quint64> started = processes::startTime(pid);
    return started ? std::optional(ProcessIdentity{pid, *started}) : std::nullopt;
}

bool stillSame(const ProcessIdentity& process) {
    return processes::startTime(process.pid) == process.started;
}

namespace {

// Asks, waits up to the limit, then forces, when there is a way to force.
QCoro::Task<bool> stopWith(std::function<bool()> ask, std::function<bool()> running, std::function<void()> force,
                           std::chrono::milliseconds limit) {
    if (ask()) {
        const QDeadlineTimer deadline(limit);
        while (running() && !deadline.hasExpired())
            co_await QCoro::sleepFor(std::chrono::milliseconds(100));
    }
    if (!running())
        co_return true;
    if (!force)
        co_return false;
    force();
    // TerminateProcess returns before the process has gone; its files are let go soon after.
    const QDeadlineTimer deadline(std::chrono::seconds(2));
    while (running() && !deadline.hasExpired())
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    co_return !running();
}

} // namespace

// A program that is not the launcher's is only asked on POSIX: one that ignores SIGTERM is left
// running, as it chose. Windows has no signal to ignore and forces it.
QCoro::Task<bool> stopProcess(ProcessIdentity process, std::chrono::milliseconds limit) {
    if (!mayTerminate(process.pid, QCoreApplication::applicationPid(), runningSystem()))
        co_return false;
    std::function<void()> force;
    if (runningSystem() == HostSystem::windows)
        force = [process] {
            if (stillSame(process))
                terminateProcess(process.pid);
        };
    co_return co_await stopWith([process] { return stillSame(process) && askToEnd(process.pid); },
                                [process] { return stillSame(process) && isRunning(process.pid); }, force, limit);
}

QCoro::Task<bool> stopGroup(std::shared_ptr<ProcessGroup> group, std::chrono::milliseconds limit) {
    if (!group || !mayTerminate(group->leader, QCoreApplication::applicationPid(), runningSystem()))
        co_return false;
    ProcessGroup& g = *group;
    co_return co_await stopWith([&g] { return askGroupToEnd(g); }, [&g] { return groupRunning(g); },
                                [&g] { terminateGroup(g); }, limit);
}

} // namespace platform
