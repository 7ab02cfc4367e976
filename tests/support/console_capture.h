#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <cstdio>

// Sends what this process writes on one of its standard streams (stdout or stderr) to a file
// until finish(). Finish before any check fails, so that the test's own report is not swallowed.
class ConsoleCapture {
public:
    explicit ConsoleCapture(FILE* stream);
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    // What was written so far.
    QByteArray text();
    // Lets the event loop run until the text holds the piece or five seconds have passed.
    bool waitFor(const QByteArray& piece);
    // Gives the stream back and returns what was written.
    QByteArray finish();

private:
    FILE* stream_;
    QTemporaryDir dir_;
    QString path_;
    int saved_ = -1;
};
