/*
 * Writes one archive's progress to standard output, skipping calls that would not change the step
 * shown. finish closes the line, and also works when show has written nothing.
 */
#include "base/progress_line.h"

#include "ground/console.h"
#include "platform/terminal.h"

#include <utility>

ProgressLine::ProgressLine(QString name) : name_(std::move(name)), terminal_(platform::outputIsTerminal()) {}

void ProgressLine::show(qint64 held, qint64 length) {
    if (length <= 0)
        return;
    const int percent = int(held * 100 / length);
    // 45 MB of 120 MB is 37 %: step 37 on a terminal, step 3 elsewhere, where the next line comes
    // at 40 %.
    const int step = terminal_ ? percent : percent / 10;
    if (step == shown_)
        return;
    shown_ = step;
    const QString size = length >= 1000000 ? QStringLiteral("%1 MB").arg(double(length) / 1e6, 0, 'f', 1)
                                           : QStringLiteral("%1 kB").arg(double(length) / 1e3, 0, 'f', 1);
    const QString text = QStringLiteral("%1: %2 % of %3").arg(name_).arg(percent).arg(size);
    if (terminal_) {
        console::write(console::Stream::output, u'\r' + text);
        written_ = text.size();
    } else {
        console::writeLine(console::Stream::output, text);
    }
}

// On a terminal the note takes the progress line's place, blanking what is left of it.
void ProgressLine::finish(const QString& note) {
    const QString text = name_ + QStringLiteral(": ") + note;
    // A 20-character text over a 30-character line is padded with 10 spaces, or the old tail would
    // stay visible. The width is reset, as the line is then closed.
    if (const qsizetype width = std::exchange(written_, 0); width > 0)
        console::write(console::Stream::output, u'\r' + text.leftJustified(width));
    else
        console::write(console::Stream::output, text);
    console::write(console::Stream::output, QStringLiteral("\n"));
}
