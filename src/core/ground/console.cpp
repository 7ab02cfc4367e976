#include "ground/console.h"

#include <QMutex>
#include <cstdio>

namespace console {
namespace {

// The secrets to mask, known once the settings are read; every writer of the run masks them.
// Log messages may come from the unpacking workers.
QMutex mutex;
QList<QByteArray> hidden;

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    writeLine(Stream::error, qFormatLogMessage(type, context, message));
}

} // namespace

void write(Stream stream, const QByteArray& bytes) {
    QMutexLocker lock(&mutex);
    QByteArray masked = bytes;
    for (const QByteArray& secret : std::as_const(hidden))
        masked.replace(secret, "********");
    FILE* file = stream == Stream::output ? stdout : stderr;
    std::fwrite(masked.constData(), 1, size_t(masked.size()), file);
    std::fflush(file);
}

void write(Stream stream, const QString& text) {
    write(stream, text.toLocal8Bit());
}

void writeLine(Stream stream, const QString& line) {
    write(stream, line + u'\n');
}

void hideValues(const QStringList& secrets) {
    QMutexLocker lock(&mutex);
    hidden.clear();
    for (const QString& secret : secrets) {
        // Both encodings a text can reach the console in.
        for (const QByteArray& encoded : {secret.toUtf8(), secret.toLocal8Bit()}) {
            if (!encoded.isEmpty() && !hidden.contains(encoded))
                hidden << encoded;
        }
    }
}

MessageHandler installMessageHandler() {
    return qInstallMessageHandler(messageHandler);
}

} // namespace console
