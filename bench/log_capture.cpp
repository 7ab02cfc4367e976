// Throughput of the server output capture: a child (this program in its writing role) writes
// the given megabytes (default 200) of log lines to its standard output as fast as it can; the
// capture decodes them into the log buffer. Several runs in one process, so the later ones run
// with the buffer already at its limit. Prints each run and the median.
//   bench_log_capture [megabytes] [runs] [--utf8]    (--utf8: one non-ASCII character a line)
#include "instance/starter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

QByteArray line(bool utf8) {
    return utf8 ? QByteArray("2024-05-01 12:00:00 INFO  [main] com.example.Server - request handled in 12 ms, café\n")
                : QByteArray("2024-05-01 12:00:00 INFO  [main] com.example.Server - request handled in 12 ms, cafe\n");
}

int write(qint64 megabytes, bool utf8) {
    QByteArray block;
    while (block.size() < 64 * 1024)
        block += line(utf8);
    for (qint64 left = megabytes * 1024 * 1024; left > 0; left -= block.size()) {
        const qint64 size = std::min<qint64>(left, block.size());
        for (qint64 done = 0; done < size;) {
            const ssize_t n = ::write(1, block.constData() + done, size - done);
            if (n <= 0)
                return 1;
            done += n;
        }
    }
    return 0;
}

// Resident memory of this process in MiB.
double residentMiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0) : 0;
}

// CPU time of this process (the launcher's side only, not the writing child).
double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

struct Run {
    double seconds;
    double cpuSeconds;
    double peakMiB;
};

Run runOnce(qint64 megabytes, bool utf8) {
    auto* process = new QProcess;
    QStringList arguments{QStringLiteral("--write"), QString::number(megabytes)};
    if (utf8)
        arguments << QStringLiteral("--utf8");
    process->start(QCoreApplication::applicationFilePath(), arguments);
    process->waitForStarted();
    starter::captureOutput(process);
    QPointer<QProcess> alive(process);
    double peak = 0;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] { peak = std::max(peak, residentMiB()); });
    sampler.start(50);
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = cpuSeconds();
    while (alive)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = clock.elapsed() / 1000.0;
    return {seconds, cpuSeconds() - cpuBefore, std::max(peak, residentMiB())};
}

} // namespace

int main(int argc, char** argv) {
    const bool utf8 = argc > 1 && std::strcmp(argv[argc - 1], "--utf8") == 0;
    if (argc > 2 && std::strcmp(argv[1], "--write") == 0)
        return write(std::atoll(argv[2]), utf8);
    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 && argv[1][0] != '-' ? std::atoll(argv[1]) : 200;
    const int runs = argc > 2 && argv[2][0] != '-' ? std::atoi(argv[2]) : 5;
    std::vector<double> rates;
    std::vector<double> cpuRates;
    std::printf("log limit: %lld characters (%.0f MiB of UTF-16)\n", static_cast<long long>(starter::logLimit),
                starter::logLimit * 2 / (1024.0 * 1024.0));
    for (int run = 1; run <= runs; ++run) {
        const Run result = runOnce(megabytes, utf8);
        const double megabytesDecimal = megabytes * 1024 * 1024 / 1e6;
        rates.push_back(megabytesDecimal / result.seconds);
        cpuRates.push_back(megabytesDecimal / result.cpuSeconds);
        std::printf("run %d: %lld MiB in %.2f s = %.0f MB/s (%.0f MB per CPU second); buffer %lld characters; "
                    "peak resident %.0f MiB\n",
                    run, static_cast<long long>(megabytes), result.seconds, rates.back(), cpuRates.back(),
                    static_cast<long long>(starter::logs().size()), result.peakMiB);
    }
    std::sort(rates.begin(), rates.end());
    std::sort(cpuRates.begin(), cpuRates.end());
    std::printf("median: %.0f MB/s, %.0f MB per CPU second (target: at least 200 MB/s)\n", rates[rates.size() / 2],
                cpuRates[cpuRates.size() / 2]);
    return 0;
}
