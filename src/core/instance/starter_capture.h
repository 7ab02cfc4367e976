#pragma once

#include "ground/detached.h"
#include "instance/starter.h"

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <utility>

namespace starter {

// Decodes one output stream of a server as UTF-8. A byte that is not UTF-8 (a server writing in
// the system's ANSI code page, a folder named in it) shows as U+FFFD and the capture goes on, so
// one odd byte never costs the rest of the log. Apart from captureOutput so that its decoding can
// be driven without a process (fuzz/fuzz_log_capture.cpp).
class StreamCapture {
public:
    explicit StreamCapture(QString stream) : stream_(std::move(stream)) {}

    void take(QByteArrayView bytes) {
        if (bytes.isEmpty())
            return;
        // One text reused for every piece: a fresh allocation per read costs more than decoding.
        piece_.resize(decoder_.requiredSpace(bytes.size()));
        piece_.truncate(decoder_.appendToBuffer(piece_.data(), bytes) - piece_.constData());
        if (decoder_.hasError())
            reportOnce();
        if (!piece_.isEmpty())
            appendToLogs(piece_);
    }

    void end() {
        // A character left unfinished raises the decoder's error once any further byte follows
        // it (decode() is lazy: it decodes only when its result is taken). After an earlier
        // error that signal is gone, and only the unfinished character's replacement is missed.
        const bool earlierError = decoder_.hasError();
        const QString probe = decoder_.decode(QByteArrayView("\n"));
        if (!earlierError && decoder_.hasError()) {
            reportOnce();
            appendToLogs(QString(QChar::ReplacementCharacter));
        }
    }

private:
    void reportOnce() {
        if (reported_)
            return;
        reported_ = true;
        const QString message =
            QStringLiteral("The %1 is not all valid UTF-8; such bytes show as U+FFFD.").arg(stream_);
        reportUnhandledError(message);
    }

    QString stream_;
    QStringDecoder decoder_{QStringDecoder::Utf8};
    QString piece_;
    bool reported_ = false;
};

} // namespace starter
