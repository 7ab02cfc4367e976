#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>

// Measures how long the event loop of the thread it lives in goes without turning: a timer asks
// to run every few milliseconds, and the longest gap between two runs is the worst stall.
class LoopWatch {
public:
    LoopWatch() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 gap = clock_.restart();
            if (gap > longest_) {
                longest_ = gap;
                longestAt_ = since_.elapsed();
            }
        });
    }
    void start() {
        longest_ = 0;
        clock_.start();
        since_.start();
        timer_.start(2);
    }
    qint64 longestGapMs() const { return longest_; }
    // When the longest gap ended, in ms since start().
    qint64 longestGapAtMs() const { return longestAt_; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
    qint64 longestAt_ = 0;
};

// Resident memory of this process in KiB: "VmRSS" now or "VmHWM" (the peak).
inline long residentKiB(const char* field) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    long value = -1;
    while (status && std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, std::strlen(field)) == 0)
            std::sscanf(line + std::strlen(field) + 1, "%ld", &value);
    }
    if (status)
        std::fclose(status);
    return value;
}
