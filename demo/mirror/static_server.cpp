#include "static_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace mirror {
namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

constexpr qsizetype maxHead = 16 * 1024;
constexpr qint64 chunkSize = 64 * 1024;
constexpr qint64 maxQueued = 256 * 1024; // unsent bytes kept in the socket at most
constexpr int headTimeoutMs = 30000;

QByteArray reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Error";
    }
}

// The request path as a log can show it: printable ASCII only.
QByteArray printable(QByteArray path) {
    for (char& c : path)
        if (c < 0x20 || c > 0x7e)
            c = '?';
    return path;
}

// The path part of a request target: without query string or fragment.
QByteArray pathOf(QByteArray target) {
    for (char stop : {'?', '#'}) {
        const qsizetype at = target.indexOf(stop);
        if (at >= 0)
            target.truncate(at);
    }
    return target;
}

struct Resolved {
    int status = 404;
    QString file; // set when status is 200
};

// The file a request target names below the root (canonical, symbolic links resolved).
Resolved resolve(const QString& root, const QByteArray& target) {
    const QByteArray rawPath = pathOf(target);
    if (!rawPath.startsWith('/'))
        return {400, {}};
    const QString path = QUrl::fromPercentEncoding(rawPath);
    if (path.contains(QChar(0)) || path.contains(u'\\'))
        return {403, {}};
    QStringList segments;
    for (const QString& segment : path.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == u"..")
            return {403, {}};
        if (segment != u".")
            segments << segment;
    }
    const QFileInfo info(root + u'/' + segments.join(u'/'));
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        return {404, {}};
    if (!canonical.startsWith(root + u'/'))
        return {403, {}};
    if (!QFileInfo(canonical).isFile() || canonical == root + QStringLiteral("/settings.json"))
        return {404, {}};
    return {200, canonical};
}

QByteArray contentType(const QString& file) {
    return file.endsWith(QStringLiteral(".json")) ? "application/json" : "application/octet-stream";
}

// One client connection: reads one request head, answers it, then closes.
class Connection : public QObject {
public:
    Connection(QTcpSocket* socket, QString root) : QObject(socket), socket_(socket), root_(std::move(root)) {
        connect(socket, &QTcpSocket::readyRead, this, &Connection::read);
        connect(socket, &QTcpSocket::bytesWritten, this, &Connection::pump);
        if (auto* tls = qobject_cast<QSslSocket*>(socket))
            connect(tls, &QSslSocket::encryptedBytesWritten, this, &Connection::pump);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(headTimeoutMs, this, [this] {
            if (!answered_)
                socket_->abort();
        });
        read();
    }

private:
    void read() {
        if (answered_)
            return;
        head_ += socket_->readAll();
        const qsizetype end = head_.indexOf("\r\n\r\n");
        if (end < 0) {
            if (head_.size() > maxHead)
                answer(431, "HEAD", {});
            return;
        }
        const QList<QByteArray> requestLine = head_.left(head_.indexOf("\r\n")).split(' ');
        if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
            answer(400, "GET", {});
            return;
        }
        const QByteArray& method = requestLine[0];
        const QByteArray& target = requestLine[1];
        if (method != "GET" && method != "HEAD") {
            answer(405, "GET", {});
            return;
        }
        const Resolved resolved = resolve(root_, target);
        answer(resolved.status, method, resolved.file);
        std::printf("%s %s %d\n", method.constData(), printable(pathOf(target)).constData(), resolved.status);
        std::fflush(stdout);
    }

    void answer(int status, const QByteArray& method, const QString& file) {
        answered_ = true;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
        QByteArray body;
        if (status == 200) {
            file_ = std::make_unique<QFile>(file);
            if (!file_->open(QIODevice::ReadOnly)) {
                file_.reset();
                answer(403, method, {});
                return;
            }
            head += "Content-Type: " + contentType(file) + "\r\nContent-Length: " + QByteArray::number(file_->size()) +
                    "\r\n";
        } else {
            body = reason(status) + '\n';
            head += "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
            if (status == 405)
                head += "Allow: GET, HEAD\r\n";
        }
        socket_->write(head + "Connection: close\r\n\r\n");
        if (method == "HEAD")
            file_.reset();
        else
            socket_->write(body);
        pump();
    }

    // Writes the next chunks while the socket has room; closes once all is queued.
    void pump() {
        if (!answered_)
            return;
        while (file_ && queued() < maxQueued) {
            const QByteArray chunk = file_->read(chunkSize);
            if (chunk.isEmpty()) {
                file_.reset();
                break;
            }
            socket_->write(chunk);
        }
        if (!file_ && !closing_) {
            closing_ = true;
            socket_->disconnectFromHost(); // sends what is queued first
        }
    }

    // Over TLS the encrypted bytes wait in a buffer of their own.
    qint64 queued() const {
        const auto* tls = qobject_cast<const QSslSocket*>(socket_);
        return socket_->bytesToWrite() + (tls ? tls->encryptedBytesToWrite() : 0);
    }

    QTcpSocket* socket_;
    QString root_;
    QByteArray head_;
    std::unique_ptr<QFile> file_;
    bool answered_ = false;
    bool closing_ = false;
};

} // namespace

StaticServer::StaticServer(const QString& folder, QObject* parent) : QObject(parent) {
    const QFileInfo info(folder);
    root_ = info.canonicalFilePath();
    if (root_.isEmpty() || !info.isDir() || !info.isReadable() || !QDir(root_).isReadable())
        fail(QStringLiteral("cannot read the folder %1").arg(folder));
}

void StaticServer::listen(const QHostAddress& address, quint16 port, const std::optional<QSslConfiguration>& tls) {
    if (tls) {
        auto* server = new QSslServer(this);
        server->setSslConfiguration(*tls);
        server_ = server;
    } else {
        server_ = new QTcpServer(this);
    }
    connect(server_, &QTcpServer::pendingConnectionAvailable, this, &StaticServer::accept);
    if (!server_->listen(address, port))
        fail(QStringLiteral("cannot listen on %1 port %2: %3")
                 .arg(address.toString())
                 .arg(port)
                 .arg(server_->errorString()));
}

quint16 StaticServer::port() const {
    return server_ ? server_->serverPort() : 0;
}

void StaticServer::accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection())
        new Connection(socket, root_);
}

QSslConfiguration loadTls(const QString& certificateFile, const QString& keyFile) {
    if (!QSslSocket::supportsSsl())
        fail(QStringLiteral("TLS is not available: no TLS backend could be loaded"));
    const QList<QSslCertificate> chain = QSslCertificate::fromPath(certificateFile, QSsl::Pem);
    if (chain.isEmpty())
        fail(QStringLiteral("no PEM certificate could be read from %1").arg(certificateFile));
    QFile file(keyFile);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read the key %1: %2").arg(keyFile, file.errorString()));
    const QByteArray pem = file.readAll();
    QSslKey key;
    for (QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec, QSsl::Dsa}) {
        key = QSslKey(pem, algorithm, QSsl::Pem, QSsl::PrivateKey);
        if (!key.isNull())
            break;
    }
    if (key.isNull())
        fail(QStringLiteral("%1 holds no unencrypted PEM private key").arg(keyFile));
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(chain);
    configuration.setPrivateKey(key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

} // namespace mirror
