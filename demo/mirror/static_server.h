#pragma once

#include <QHostAddress>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <optional>

class QTcpServer;

// A static GET/HEAD server for a packed mirror folder. The query string is ignored; a request
// path is percent-decoded and must stay inside the folder ("..", and symbolic links that lead
// outside, are refused with 403); a missing file, a directory or a name spelled otherwise than
// its folder lists it gives 404, and so does the launcher's settings file (which holds the key and
// the token) by whatever path or link it is reached. Files are streamed with a
// Content-Length in chunks as the socket drains; each connection answers one request. A GET may
// ask for one byte range (Range, guarded by If-Range), so that broken downloads resume; every
// file answer carries a strong ETag and a Last-Modified date.
namespace mirror {

class StaticServer : public QObject {
    Q_OBJECT
public:
    // Throws std::runtime_error when the folder cannot be read.
    explicit StaticServer(const QString& folder, QObject* parent = nullptr);

    // Starts listening, over TLS when a configuration is given. Throws std::runtime_error with
    // the address and the reason when it cannot (e.g. the port is in use).
    void listen(const QHostAddress& address, quint16 port, const std::optional<QSslConfiguration>& tls);

    QString root() const { return root_; }
    quint16 port() const;

private:
    void accept();

    QString root_;
    QTcpServer* server_ = nullptr;
};

// A TLS configuration from PEM files: the certificate (followed by its chain) and its private
// key. Throws std::runtime_error naming the file when one cannot be read or used.
QSslConfiguration loadTls(const QString& certificateFile, const QString& keyFile);

} // namespace mirror
