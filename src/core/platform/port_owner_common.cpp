/*
 * Picks a port's listening process out of netstat text or TCP table rows that the caller has
 * already obtained. Both text parsers stop at the first line that matches and pass its identifier
 * to decimalOrThrow, so a malformed one throws instead of letting a later line answer. Without a
 * match the result is empty, which callers can tell apart from an identifier of 0.
 */
#include "platform/port_owner.h"

#include "ground/errors.h"

#include <QRegularExpression>
#include <QStringList>
#include <stdexcept>

namespace platform {
namespace {

[[noreturn]] void throwNoIdentifier(int port, const QString& line) {
    fail(text::translate("platform", "The netstat line for port %1 names no process identifier: \"%2\"")
             .arg(QString::number(port), line.trimmed()));
}

qint64 decimalOrThrow(const QString& text, int port, const QString& line) {
    bool ok = false;
    const qint64 pid = text.toLongLong(&ok, 10);
    // Empty text fails the conversion too, so a line that ends before its identifier also throws.
    if (!ok)
        throwNoIdentifier(port, line);
    return pid;
}

} // namespace

std::optional<qint64> parseNetstatListing(const QString& listing, int port) {
    static const QString listening = QStringLiteral("LISTENING");
    const QString portText = u':' + QString::number(port);
    // A carriage return before a line feed stays on its line; the trim below removes it.
    for (const QString& line : listing.split(u'\n')) {
        if (!line.contains(portText) || !line.contains(listening))
            continue;
        QString packed = line;
        packed.remove(u' ');
        return decimalOrThrow(packed.mid(packed.indexOf(listening) + listening.size()).trimmed(), port, line);
    }
    return std::nullopt;
}

std::optional<qint64> parseNetstatColumns(const QString& listing, int port) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // With the colon and the match at the end, port 80 accepts "[::]:80" but neither "[::]:8080"
    // nor "[::]:180".
    const QString portEnd = u':' + QString::number(port);
    for (const QString& line : listing.split(u'\n')) {
        const QStringList columns = line.split(blanks, Qt::SkipEmptyParts);
        // Protocol, local address, foreign address, state (absent for some), identifier.
        if (columns.size() < 4 || columns[0] != QLatin1String("TCP") || !columns[1].endsWith(portEnd))
            continue;
        if (columns[2] != QLatin1String("0.0.0.0:0") && columns[2] != QLatin1String("[::]:0"))
            continue;
        // Taken from the end because a missing state, or one of several words, shifts the column's
        // index.
        return decimalOrThrow(columns.last(), port, line);
    }
    return std::nullopt;
}

std::optional<qint64> listenerInTable(const QList<TcpTableRow>& rows, int port) {
    for (const TcpTableRow& row : rows) {
        if (row.localPort == port && row.state == tcpStateListen)
            return row.ownerPid;
    }
    return std::nullopt;
}

} // namespace platform
