// The launcher's CPU time while it waits for a port that opens late: the wait runs for the given
// seconds (default 10) until a server starts listening, several times; prints each run and the
// median share of one core.
#include "base/port_probe.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

int closedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

QCoro::Task<> measure(int runs, int seconds) {
    std::vector<double> shares;
    for (int run = 1; run <= runs; ++run) {
        const int port = closedPort();
        QTcpServer server;
        QTimer::singleShot(seconds * 1000, &server, [&] { server.listen(QHostAddress::Any, port); });
        QElapsedTimer wall;
        wall.start();
        const double cpuBefore = cpuSeconds();
        co_await util::waitUntilPortIsUnavailable(port);
        const double cpu = cpuSeconds() - cpuBefore;
        const double share = 100.0 * cpu / (wall.elapsed() / 1000.0);
        shares.push_back(share);
        std::printf("run %d: waited %.2f s, CPU %.3f s = %.2f%% of one core\n", run, wall.elapsed() / 1000.0, cpu,
                    share);
    }
    std::sort(shares.begin(), shares.end());
    std::printf("median: %.2f%% of one core (target: under 2%%)\n", shares[shares.size() / 2]);
    QCoreApplication::quit();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    QTimer::singleShot(0, [=] { measure(runs, seconds); });
    return app.exec();
}
