#pragma once

#include <QString>
#include <QStringList>

// The one place that writes to the launcher's standard output and standard error, so that the
// rule "no secret reaches the console" holds here: every text is written with the secret values
// masked. Qt's log messages come here too once installMessageHandler() has run.
namespace console {

enum class Stream { output, error };

// Writes the bytes as they are (no line end added) and flushes.
void write(Stream stream, const QByteArray& bytes);
// Texts are written in the system's encoding.
void write(Stream stream, const QString& text);
void writeLine(Stream stream, const QString& line);

// The values never to be written; each is replaced by "********" wherever it stands.
void hideValues(const QStringList& secrets);

// Sends Qt's log messages (qCWarning and the like) through write(), in Qt's own format, on
// standard error. Returns the handler it replaced.
using MessageHandler = void (*)(QtMsgType, const QMessageLogContext&, const QString&);
MessageHandler installMessageHandler();

} // namespace console
