#include "starter.h"

#include "platform/detached.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>
#include <algorithm>
#include <memory>
#include <stdexcept>

namespace starter {
namespace {

QString _logs;

// Decodes one output stream of a server. After an error the rest of the stream is still read,
// and dropped, so the server never blocks writing into a pipe nobody reads.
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

} // namespace

const QString& logs() { return _logs; }

void appendToLogs(const QString& piece) {
    const qsizetype size = _logs.size() + piece.size();
    if (size <= logLimit) {
        // Grow geometrically, but never past the limit, so memory stays flat once it is reached.
        if (size > _logs.capacity())
            _logs.reserve(std::min(logLimit, std::max(size, 2 * _logs.capacity())));
        _logs.append(piece);
        return;
    }
    // Trim to well below the limit, so a full buffer is moved once per eighth of it appended
    // rather than on every piece. The text moves within its own memory, which stays allocated.
    const qsizetype keep = logLimit - logLimit / 8;
    const qsizetype fromPiece = std::min(piece.size(), keep);
    const qsizetype fromOld = std::max<qsizetype>(0, keep - fromPiece);
    std::copy(_logs.cend() - fromOld, _logs.cend(), _logs.begin());
    _logs.truncate(fromOld);
    _logs.append(QStringView(piece).last(fromPiece));
    if (!_logs.isEmpty() && _logs.front().isLowSurrogate())
        _logs.remove(0, 1); // the other half of that character went with the oldest text
}

void captureOutput(QProcess* process) {
    const QString program = QFileInfo(process->program()).fileName();
    auto error = std::make_shared<StreamCapture>(QStringLiteral("standard error of %1").arg(program));
    auto output = std::make_shared<StreamCapture>(QStringLiteral("standard output of %1").arg(program));
    QObject::connect(process, &QProcess::readyReadStandardError, process,
                     [process, error] { error->take(process->readAllStandardError()); });
    QObject::connect(process, &QProcess::readyReadStandardOutput, process,
                     [process, output] { output->take(process->readAllStandardOutput()); });
    QObject::connect(process, &QProcess::finished, process, [process, error, output] {
        error->take(process->readAllStandardError());
        error->end();
        output->take(process->readAllStandardOutput());
        output->end();
        process->deleteLater();
    });
}

} // namespace starter
