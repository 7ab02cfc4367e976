#pragma once

#include "platform/detached.h"
#include "starter.h"

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <stdexcept>
#include <utility>

namespace starter {

// Decodes one output stream of a server. After an error the rest of the stream is still read,
// and dropped, so the server never blocks writing into a pipe nobody reads. Apart from
// captureOutput so that its decoding can be driven without a process (fuzz/fuzz_log_capture.cpp).
class StreamCapture {
public:
    explicit StreamCapture(QString stream) : stream_(std::move(stream)) {}

    void take(QByteArrayView bytes) {
        if (failed_ || bytes.isEmpty())
            return;
        // One text reused for every piece: a fresh allocation per read costs more than decoding.
        piece_.resize(decoder_.requiredSpace(bytes.size()));
        piece_.truncate(decoder_.appendToBuffer(piece_.data(), bytes) - piece_.constData());
        if (decoder_.hasError())
            return fail(QStringLiteral("is not valid UTF-8; the rest of it is left out of the logs"));
        if (!piece_.isEmpty())
            appendToLogs(piece_);
    }

    void end() {
        if (failed_)
            return;
        // A character left unfinished shows as an error as soon as any further byte follows it.
        // (decode() is lazy: it decodes only when its result is taken.)
        const QString probe = decoder_.decode(QByteArrayView("\n"));
        if (decoder_.hasError())
            fail(QStringLiteral("ends in the middle of a character"));
    }

private:
    void fail(const QString& why) {
        failed_ = true;
        const QString message = QStringLiteral("The %1 %2.").arg(stream_, why);
        reportUnhandledError(std::make_exception_ptr(std::runtime_error(message.toStdString())));
    }

    QString stream_;
    QStringDecoder decoder_{QStringDecoder::Utf8};
    QString piece_;
    bool failed_ = false;
};

} // namespace starter
