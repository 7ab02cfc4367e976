/*
 * Finds a port's listening process in netstat text; the first line that matches decides, by its
 * identifier or by an error.
 */
#include "platform/port_owner.h"

#include <QStringList>
#include <stdexcept>

namespace platform {

std::optional<qint64> parseNetstatListing(const QString& listing, int port) {
    static const QString listening = QStringLiteral("LISTENING");
    const QString portText = u':' + QString::number(port);
    // A carriage return before a line feed stays on its line; the trim below removes it.
    for (const QString& line : listing.split(u'\n')) {
        if (!line.contains(portText) || !line.contains(listening))
            continue;
        QString packed = line;
        // A line ending in "LISTENING   4321" packs to "LISTENING4321", and what follows the word
        // is "4321".
        packed.remove(u' ');
        const QString rest = packed.mid(packed.indexOf(listening) + listening.size()).trimmed();
        bool ok = false;
        const qint64 pid = rest.toLongLong(&ok, 10);
        // An empty rest also fails to parse, so a line cut off after the word throws rather than
        // giving 0.
        if (!ok)
            throw std::runtime_error(QStringLiteral("The netstat line for port %1 names no process identifier: \"%2\"")
                                         .arg(port)
                                         .arg(line.trimmed())
                                         .toStdString());
        return pid;
    }
    return std::nullopt;
}

} // namespace platform
