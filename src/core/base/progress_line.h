#pragma once

#include <QString>

// One archive's progress on standard output (tinkora-mirror fetch, --install-for-everyone): on a terminal a line
// rewritten in place, otherwise (a pipe, a log file) a plain line at every tenth.
class ProgressLine {
public:
    explicit ProgressLine(QString name);
    void show(qint64 held, qint64 length);
    // Ends the line with what became of the archive.
    void finish(const QString& note);

private:
    QString name_;
    bool terminal_;
    int shown_ = -1;        // the percentage (terminal) or tenth (otherwise) last written
    qsizetype written_ = 0; // the length of the line on the terminal, while it is open
};
