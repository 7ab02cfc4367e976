// Bytes a server writes as input, delivered in two reads split where the first byte says. What
// reaches the log buffer does not depend on the split: valid UTF-8 arrives whole and unchanged,
// and with a malformed or unfinished sequence the text before the fault arrives whole, the rest
// with replacement characters.
#include "fuzz_support.h"
#include "instance/starter.h"
#include "instance/starter_capture.h"

#include <QStringDecoder>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const QByteArray output = fuzz::bytes(data + 1, size - 1);
    const qsizetype split = output.size() * data[0] / 255;

    // Whether the bytes are valid UTF-8, judged in one piece with nothing left pending at the end,
    // and the text before the first fault, decoded one byte at a time.
    QStringDecoder whole(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString unused = whole.decode(output);
    const bool valid = !whole.hasError();
    QStringDecoder bytewise(QStringDecoder::Utf8);
    QString beforeFault;
    for (const char& byte : output) {
        const QString piece = bytewise.decode(QByteArrayView(&byte, 1));
        if (bytewise.hasError())
            break;
        beforeFault += piece;
    }

    const qsizetype before = starter::logs().size();
    starter::StreamCapture capture(QStringLiteral("standard output of fuzz"));
    capture.take(QByteArrayView(output).first(split));
    capture.take(QByteArrayView(output).sliced(split));
    capture.end();
    const QString& logs = starter::logs();
    if (logs.size() < before) {
        // The buffer reached its bound and dropped its oldest text just now.
        FUZZ_CHECK(!logs.front().isLowSurrogate(), "the buffer never starts inside a character");
        FUZZ_CHECK(!valid || logs.endsWith(beforeFault), "valid UTF-8 still arrives whole");
        return 0;
    }
    const QString gained = logs.mid(before);

    if (valid)
        FUZZ_CHECK(gained == beforeFault, "valid UTF-8 arrives whole, however it was split");
    else
        FUZZ_CHECK(gained.startsWith(beforeFault), "the text before the fault arrives whole");
    return 0;
}
