#pragma once

#include "platform/host_system.h"

#include <QCoroTask>
#include <chrono>

// Whether something listens on a local port, and waiting until it does.
namespace util {

// True when the code is what a refused connection reports: the three codes the launcher has
// always known, plus the system's own refusal code.
bool isRefusalCode(HostSystem system, int code);

// True when nothing listens on the local port (the connection was refused).
QCoro::Task<bool> isPortAvailable(int port);

// Ends with true once something listens on the port, or with false once the time limit has
// passed. Probes at most every 100 ms.
QCoro::Task<bool> waitUntilPortIsUnavailable(int port,
                                             std::chrono::milliseconds timeLimit = std::chrono::milliseconds::max());

} // namespace util
