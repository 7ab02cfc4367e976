/*
 * Sends a single hand-built HTTP request over a plain or TLS socket and collects the reply until
 * the peer closes or falls silent. request() does the blocking network part and hands the
 * collected bytes to parse(), which cuts them at the first blank line into head and body. A failed
 * connection or handshake, or a reply with no blank line, comes back as an Answer whose error is
 * set.
 */
#include "raw_http.h"

#include <QSslConfiguration>
#include <QSslSocket>

namespace raw_http {
namespace {

constexpr int timeoutMs = 30000;

Answer parse(const QByteArray& data) {
    Answer answer;
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        answer.error = QStringLiteral("no complete answer head in %1 bytes").arg(data.size());
        return answer;
    }
    const QList<QByteArray> lines = data.left(headEnd).split('\n');
    answer.status = lines.first().split(' ').value(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            answer.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    answer.body = data.mid(headEnd + 4);
    return answer;
}

} // namespace

Answer request(const QString& host, quint16 port, const QByteArray& target, const QByteArray& method,
               const QList<QSslCertificate>& trusted) {
    QSslSocket socket;
    if (trusted.isEmpty()) {
        socket.connectToHost(host, port);
    } else {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setCaCertificates(trusted);
        socket.setSslConfiguration(configuration);
        socket.connectToHostEncrypted(host, port);
    }
    const bool ready = trusted.isEmpty() ? socket.waitForConnected(timeoutMs) : socket.waitForEncrypted(timeoutMs);
    if (!ready) {
        Answer failed;
        failed.error = socket.errorString();
        return failed;
    }
    // An IPv6 address needs brackets in the Host header: "::1" becomes "[::1]".
    const QByteArray hostHeader = host.contains(u':') ? '[' + host.toUtf8() + ']' : host.toUtf8();
    socket.write(method + ' ' + target + " HTTP/1.1\r\nHost: " + hostHeader + "\r\nConnection: close\r\n\r\n");
    QByteArray data;
    // Ends when the server closes, which "Connection: close" asks for, or after 30 seconds without
    // new data.
    while (socket.waitForReadyRead(timeoutMs))
        data += socket.readAll();
    data += socket.readAll();
    return parse(data);
}

} // namespace raw_http
