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

void killProcessByPort(int port);
QCoro::Task<> killInstance(MyHomePageState* state);

const QString& logs();
void appendToLogs(const QString& piece);
QCoro::Task<> copyLogs();

} // namespace starter
