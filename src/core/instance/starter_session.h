#pragma once

// Internal to the starter module: the start in progress and what the stopping side needs of it.

#include "base/launcher_state.h"
#include "ground/time_limits.h"
#include "platform/child_process.h"
#include "platform/host_system.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

namespace starter {

// A server that a start began, watched until it ends.
struct Server {
    qint64 pid = 0;
    std::shared_ptr<platform::ProcessGroup> group; // the server and what it started
    bool ended = false;
    int exitCode = 0;
    bool crashed = false;
};

// One start, from the press of "Start Tinkora" until a close or a newer start ends it. Every
// step of the start checks live() after each wait, so an ended start never acts again.
class Session : public QObject {
    Q_OBJECT
public:
    Session(MyHomePageState* state, TimeLimits limits);

    bool live() const { return !ended_ && state; }
    // Closed, superseded, or its screen is gone; a pending question is answered "no".
    void end();
    bool ended() const { return ended_; }
    // Sets the stage text while the start is live.
    void show(const QString& text);
    // The start stops short of running, saying why; the panel then offers a way on.
    void halt(const QString& text, StartHalt why = StartHalt::failed);

    QPointer<MyHomePageState> state;
    const TimeLimits limits;
    QList<std::shared_ptr<Server>> servers; // the servers this start began
    bool settled = false;                   // running, or halted on a failure

signals:
    void answered(bool stop);

private:
    bool ended_ = false;
};

// Counts the tasks of one kind still under way, so that another task can wait until none is.
class UnderWay : public QObject {
    Q_OBJECT
public:
    int count = 0;
    void finishOne() {
        if (--count == 0)
            emit settled();
    }
signals:
    void settled();
};

// Counts one task for as long as it lives.
class Counted {
public:
    explicit Counted(UnderWay& tasks) : tasks_(tasks) { ++tasks_.count; }
    ~Counted() { tasks_.finishOne(); }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

private:
    UnderWay& tasks_;
};

// The starts whose steps are not all done yet, an ended start included until its last step.
UnderWay& startsUnderWay();

// Ends with true once the port is free, with false once the limit has passed.
QCoro::Task<bool> waitUntilPortIsFree(int port, std::chrono::milliseconds limit);

// Make the port free for the next server. False when the start cannot go on: it has ended, or
// it has halted with the reason on the panel.
QCoro::Task<bool> clearDevServerPort(std::shared_ptr<Session> session);
QCoro::Task<bool> clearBuildServerPort(std::shared_ptr<Session> session);

// The start in progress or the last one; null before the first.
std::shared_ptr<Session>& currentSession();

// What listens on a port, as far as the system tells.
struct PortOwner {
    std::optional<qint64> pid;
    QString name; // empty when unknown
    bool ours = false;
};
QCoro::Task<PortOwner> findPortOwner(int port);

// After a server ended before its port listened: the text that tells the port is reserved by the
// system (nothing listens there, yet binding it is refused for want of rights), or none.
QCoro::Task<std::optional<QString>> reservedPortText(int port);
QString reservedPortWords(int port, HostSystem system);

// Every server that a start of this run began counts as ours while it runs, whatever its
// command line, and so does every process it started.
void noteServerStarted(qint64 pid, std::shared_ptr<platform::ProcessGroup> group);
void noteServerEnded(qint64 pid);

} // namespace starter
