#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslCertificate>
#include <QString>

// One HTTP/1.1 request written byte for byte, so that a test can send request targets that a
// client library would clean up (".." segments, percent-encoded dots). The answer is read until
// the server closes the connection. Blocking: for servers that run in another process.
namespace raw_http {

struct Answer {
    int status = 0;                        // 0 when no answer came
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    QString error; // why no answer came
};

// Over TLS when `trusted` holds the certificate authorities to check the server against.
Answer request(const QString& host, quint16 port, const QByteArray& target, const QByteArray& method = "GET",
               const QList<QSslCertificate>& trusted = {});

} // namespace raw_http
