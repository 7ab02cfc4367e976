#include "instance/starter.h"
#include "instance/starter_capture.h"

#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <memory>
#include <stdexcept>

namespace starter {
namespace {

// One buffer for the whole run, across every start and stop: "Copy Logs" gives all of it.
QString _logs;

} // namespace

const QString& logs() {
    return _logs;
}

void appendToLogs(const QString& piece) {
    const qsizetype size = _logs.size() + piece.size();
    // The whole limit is reserved at once: the system hands out its pages only as the text
    // reaches them, and the text never has to be copied to grow.
    if (_logs.capacity() < logLimit)
        _logs.reserve(logLimit);
    if (size <= logLimit) {
        _logs.append(piece);
        return;
    }
    // Trim to well below the limit, so a full buffer is moved once per quarter of it appended
    // rather than on every piece. The text moves within its own memory, which stays allocated.
    const qsizetype keep = logLimit - logLimit / 4;
    const qsizetype fromPiece = std::min(piece.size(), keep);
    const qsizetype fromOld = std::max<qsizetype>(0, keep - fromPiece);
    std::copy(_logs.cend() - fromOld, _logs.cend(), _logs.begin());
    _logs.truncate(fromOld);
    _logs.append(QStringView(piece).last(fromPiece));
    if (!_logs.isEmpty() && _logs.front().isLowSurrogate())
        _logs.remove(0, 1); // the other half of that character went with the oldest text
}

namespace {

// One output stream of a server with a byte buffer of its own, reused for every read.
struct Stream {
    QProcess::ProcessChannel channel;
    StreamCapture capture;
    QByteArray bytes;

    void read(QProcess* process) {
        process->setReadChannel(channel);
        for (qint64 available; (available = process->bytesAvailable()) > 0;) {
            bytes.resize(std::min<qint64>(available, 1024 * 1024));
            const qint64 count = process->read(bytes.data(), bytes.size());
            if (count <= 0)
                return;
            capture.take(QByteArrayView(bytes.constData(), count));
        }
    }
};

} // namespace

void captureOutput(QProcess* process) {
    const QString program = QFileInfo(process->program()).fileName();
    auto error = std::make_shared<Stream>(
        Stream{QProcess::StandardError, StreamCapture(QStringLiteral("standard error of %1").arg(program)), {}});
    auto output = std::make_shared<Stream>(
        Stream{QProcess::StandardOutput, StreamCapture(QStringLiteral("standard output of %1").arg(program)), {}});
    QObject::connect(process, &QProcess::readyReadStandardError, process, [process, error] { error->read(process); });
    QObject::connect(process, &QProcess::readyReadStandardOutput, process,
                     [process, output] { output->read(process); });
    QObject::connect(process, &QProcess::finished, process, [process, error, output] {
        error->read(process);
        error->capture.end();
        output->read(process);
        output->capture.end();
        process->deleteLater();
    });
}

} // namespace starter
