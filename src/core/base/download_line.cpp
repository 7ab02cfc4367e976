/*
 * Turns the state of one archive's download or unpacking into a single line of text, and measures
 * transfer speed. TransferRate::add takes samples of the bytes held and keeps a smoothed rate;
 * downloadLine takes a speed from DownloadFacts and divides the bytes still to come by it for the
 * time left. Parts that are not known are left out of the line.
 */
#include "base/download_line.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <cmath>

namespace {

QString size(qint64 bytes) {
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

// Rounded more coarsely the longer it is, so that a smoothed speed still reads steadily.
QString timeLeft(double seconds) {
    const QLocale locale;
    const qint64 whole = qMax<qint64>(1, qint64(std::ceil(seconds)));
    if (whole < 10)
        return QCoreApplication::translate("downloader", "about %1 s left").arg(locale.toString(whole));
    // Rounded up to the next multiple of 5: 12 gives (12 + 4) / 5 * 5 = 15, and 54 gives 55.
    if (whole < 55)
        return QCoreApplication::translate("downloader", "about %1 s left").arg(locale.toString((whole + 4) / 5 * 5));
    const qint64 minutes = qMax<qint64>(1, std::llround(seconds / 60));
    if (minutes < 60)
        return QCoreApplication::translate("downloader", "about %1 min left").arg(locale.toString(minutes));
    if (minutes >= 24 * 60)
        return QCoreApplication::translate("downloader", "more than a day left");
    // Rounding before the split carries into the hours: 63 minutes are 13 fives, so 1 h 5 min,
    // while 119 minutes are 24 fives, so 2 h and never 1 h 60 min.
    const qint64 fives = std::llround(double(minutes) / 5); // the hours and minutes in steps of 5 minutes
    const qint64 hours = fives / 12, rest = fives % 12 * 5;
    if (rest == 0)
        return QCoreApplication::translate("downloader", "about %1 h left").arg(locale.toString(hours));
    return QCoreApplication::translate("downloader", "about %1 h %2 min left")
        .arg(locale.toString(hours), locale.toString(rest));
}

} // namespace

std::optional<double> DownloadFacts::fraction() const {
    if (total <= 0)
        return std::nullopt;
    return double(done) / double(total);
}

QString downloadLine(const DownloadFacts& facts) {
    if (facts.archive <= 0)
        return {};
    const QLocale locale;
    QStringList parts{QCoreApplication::translate("downloader", "Archive %1 of %2")
                          .arg(locale.toString(facts.archive), locale.toString(facts.archives))};
    if (facts.unpacking) {
        parts
            << (facts.total > 0
                    ? QCoreApplication::translate("downloader", "%1 of %2 files unpacked")
                          .arg(locale.toString(facts.done), locale.toString(facts.total))
                    : QCoreApplication::translate("downloader", "%1 files unpacked").arg(locale.toString(facts.done)));
        return parts.join(QStringLiteral(" · "));
    }
    if (facts.total > 0)
        parts << QCoreApplication::translate("downloader", "%1 of %2").arg(size(facts.done), size(facts.total));
    else if (facts.done > 0)
        parts << QCoreApplication::translate("downloader", "%1 so far").arg(size(facts.done));
    if (facts.continuedFrom > 0)
        parts << QCoreApplication::translate("downloader", "continued from %1").arg(size(facts.continuedFrom));
    // Waiting takes the place of both the speed and the time left, even when a speed is still
    // known.
    if (facts.waiting) {
        parts << QCoreApplication::translate("downloader", "waiting for the server");
    } else if (facts.bytesPerSecond && *facts.bytesPerSecond > 0) {
        parts << QCoreApplication::translate("downloader", "%1/s").arg(size(qint64(*facts.bytesPerSecond)));
        if (facts.total > 0 && facts.done < facts.total)
            parts << timeLeft(double(facts.total - facts.done) / *facts.bytesPerSecond);
    }
    return parts.join(QStringLiteral(" · "));
}

void TransferRate::add(qint64 ms, qint64 held) {
    nowMs_ = ms;
    if (!started_) {
        started_ = true;
        startMs_ = lastMs_ = lastByteMs_ = ms;
        startHeld_ = lastHeld_ = held;
        return;
    }
    // Noted before the early returns below, so that bytes in a sample too close to be weighed
    // still end the waiting.
    if (held > lastHeld_)
        lastByteMs_ = ms;
    if (!rate_) {
        // An average over the first seconds: the first chunks come in bursts.
        if (ms - startMs_ >= settleMs && held > startHeld_) {
            // 3,000,000 bytes over 2,000 ms give 1,500,000 bytes per second. If nothing has come
            // by then, the start stays put and the silent time counts in the average.
            rate_ = double(held - startHeld_) * 1000 / double(ms - startMs_);
            lastMs_ = ms;
            lastHeld_ = held;
        }
        return;
    }
    const qint64 elapsed = ms - lastMs_;
    if (elapsed < 100)
        return; // chunks close together count together, at the next sample
    // After 1,000 ms the new speed weighs 1 - exp(-0.2), about 0.18: a rate of 1 MB/s meeting 2
    // MB/s moves to about 1.18 MB/s. A longer gap weighs more.
    const double now = double(held - lastHeld_) * 1000 / double(elapsed);
    *rate_ += (1 - std::exp(-double(elapsed) / smoothingMs)) * (now - *rate_);
    lastMs_ = ms;
    lastHeld_ = held;
}
