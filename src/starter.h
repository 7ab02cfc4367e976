#pragma once

#include <QCoroTask>
#include <QString>

class MyHomePageState;
class QProcess;

// Starts the local instance (development server on 8888, build server on 9990), stops it by
// port, and keeps both servers' output for "Copy Logs".
namespace starter {

QCoro::Task<> startTinkora(MyHomePageState* state);
QCoro::Task<> runBuildserver();
void buildServerIsRunning();

// Stops whatever listens on the port; returns at once, the lookup and termination follow.
void killProcessByPort(int port);
// The same, ending once the listing has been read and the termination issued.
QCoro::Task<> killProcessByPortAsync(int port);
QCoro::Task<> killInstance(MyHomePageState* state);

// The log buffer holds at most this many characters (32 MiB as UTF-16); past that the oldest
// text goes.
inline constexpr qsizetype logLimit = 16 * 1024 * 1024;

const QString& logs();
void appendToLogs(const QString& piece);
// Sends a started server's standard error and standard output to the log buffer, each decoded
// as strict UTF-8 on its own, and deletes the process object once the server has ended.
void captureOutput(QProcess* process);
QCoro::Task<> copyLogs();

} // namespace starter
