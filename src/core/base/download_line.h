#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The line under the downloading panel's stage text: which archive of the three, how much of it
// has arrived, the speed and the time left, or how far its unpacking has come.
struct DownloadFacts {
    int archive = 0; // 1, 2 or 3; 0 while no archive is under way (the line is empty)
    int archives = 3;
    bool unpacking = false;
    qint64 done = 0;                      // bytes held, or files unpacked
    qint64 total = -1;                    // the archive's size, or its files; -1 while unknown
    qint64 continuedFrom = -1;            // the byte a download was taken up again from; -1 when it was not
    std::optional<double> bytesPerSecond; // smoothed; none until there is enough to measure
    bool waiting = false;                 // no byte has come for a while

    // done ÷ total, when the total is known.
    std::optional<double> fraction() const;
    bool operator==(const DownloadFacts&) const = default;
};

// The line in the user's language and number format, e.g.
// "Archive 2 of 3 · 12.4 MB of 61.2 MB · 3.1 MB/s · about 20 s left".
QString downloadLine(const DownloadFacts& facts);

// The speed of one transfer, smoothed so that the time left does not jump: an average over the
// first seconds, then each new speed weighs in as an exponential moving average over about five
// seconds. Fed with the bytes held at moments of a monotonic clock, in milliseconds.
class TransferRate {
public:
    static constexpr qint64 settleMs = 2000;    // the first speed is told only after this long
    static constexpr qint64 smoothingMs = 5000; // the weight of a speed falls by e in this long
    static constexpr qint64 quietMs = 3000;     // no byte for this long is waiting

    void add(qint64 ms, qint64 held);
    std::optional<double> bytesPerSecond() const { return rate_; }
    bool waiting() const { return started_ && nowMs_ - lastByteMs_ >= quietMs; }

private:
    bool started_ = false;
    qint64 startMs_ = 0, startHeld_ = 0; // where the first average begins
    qint64 lastMs_ = 0, lastHeld_ = 0;   // the last sample that weighed in
    qint64 lastByteMs_ = 0, nowMs_ = 0;
    std::optional<double> rate_;
};
