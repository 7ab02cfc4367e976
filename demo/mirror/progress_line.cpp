/*
 * Shows how far a named item has come on standard output: a terminal gets one line rewritten in
 * place whenever the percentage changes, other output a separate line per step of ten.
 */
#include "progress_line.h"

#include "base/console.h"

#include <cstdio>
#include <unistd.h>

namespace mirror {

ProgressLine::ProgressLine(QString name) : name_(std::move(name)), terminal_(isatty(fileno(stdout)) == 1) {}

void ProgressLine::show(qint64 held, qint64 length) {
    if (length <= 0)
        return;
    const int percent = int(held * 100 / length);
    // Without a terminal, 40 to 49 percent all give step 4, so of successive calls in that range
    // only the first prints.
    const int step = terminal_ ? percent : percent / 10;
    if (step == shown_)
        return;
    shown_ = step;
    const QString size = length >= 1000000 ? QStringLiteral("%1 MB").arg(double(length) / 1e6, 0, 'f', 1)
                                           : QStringLiteral("%1 kB").arg(double(length) / 1e3, 0, 'f', 1);
    const QString text = QStringLiteral("%1: %2 % of %3").arg(name_).arg(percent).arg(size);
    if (terminal_) {
        console::write(console::Stream::output, u'\r' + text);
        open_ = true;
    } else {
        console::writeLine(console::Stream::output, text);
    }
}

void ProgressLine::finish(const QString& note) {
    // The rewritten line has no newline yet; ending it first keeps the note off it.
    if (std::exchange(open_, false))
        console::write(console::Stream::output, QStringLiteral("\n"));
    console::writeLine(console::Stream::output, name_ + QStringLiteral(": ") + note);
}

} // namespace mirror
