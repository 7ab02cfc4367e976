#include "starter.h"
#include "starter_capture.h"

#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <memory>
#include <stdexcept>

namespace starter {
namespace {

QString _logs;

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
