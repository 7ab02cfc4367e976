/*
 * Points the stream's file descriptor at a file and keeps a duplicate of the old one in saved_,
 * which finish() puts back. A saved_ of -1 tells finish() that there is nothing to restore, so the
 * destructor can call it a second time.
 */
#include "console_capture.h"

#include "read_all.h"

#include <QFile>
#include <QTest>
#include <fcntl.h>

#ifdef Q_OS_WIN
#include <io.h>
#define dup _dup
#define dup2 _dup2
#define fileno _fileno
#define close _close
#else
#include <unistd.h>
#endif

ConsoleCapture::ConsoleCapture(FILE* stream) : stream_(stream), path_(dir_.filePath(QStringLiteral("console"))) {
    std::fflush(stream_);
#ifdef Q_OS_WIN
    const int file = _wopen(reinterpret_cast<const wchar_t*>(path_.utf16()), _O_WRONLY | _O_CREAT | _O_BINARY, 0600);
#else
    const int file = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CREAT, 0600);
#endif
    if (file < 0)
        return;
    saved_ = ::dup(::fileno(stream_));
    ::dup2(file, ::fileno(stream_));
    ::close(file);
}

ConsoleCapture::~ConsoleCapture() {
    finish();
}

QByteArray ConsoleCapture::text() {
    std::fflush(stream_);
    return readAll(path_);
}

bool ConsoleCapture::waitFor(const QByteArray& piece) {
    for (int i = 0; i < 250 && !text().contains(piece); ++i)
        QTest::qWait(20);
    return text().contains(piece);
}

QByteArray ConsoleCapture::finish() {
    if (saved_ >= 0) {
        // Buffered text must reach the file before the descriptor is switched back, or it would
        // come out on the restored stream.
        std::fflush(stream_);
        ::dup2(saved_, ::fileno(stream_));
        ::close(saved_);
        saved_ = -1;
    }
    return text();
}
