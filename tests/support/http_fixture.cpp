#include "http_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

constexpr qint64 maxQueued = 256 * 1024; // keep at most this much unsent in the socket
constexpr qint64 defaultPiece = 64 * 1024;

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

bool runOpenssl(const QString& dir, const QStringList& arguments) {
    QProcess openssl;
    openssl.setWorkingDirectory(dir);
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        qWarning("openssl %s failed: %s", qPrintable(arguments.join(' ')), openssl.readAll().constData());
        return false;
    }
    return true;
}

// A test certificate authority and a server certificate it signed, made once per process.
struct TestCertificates {
    QTemporaryDir dir;
    bool ok = false;

    TestCertificates() {
        const QString path = dir.path();
        QFile extensions(path + QStringLiteral("/server.ext"));
        ok = extensions.open(QIODevice::WriteOnly) &&
             extensions.write("basicConstraints=CA:FALSE\n"
                              "keyUsage=critical,digitalSignature,keyEncipherment\n"
                              "extendedKeyUsage=serverAuth\n"
                              "subjectAltName=DNS:localhost,IP:127.0.0.1,IP:127.0.0.2\n") > 0;
        extensions.close();
        const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                             QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        ok = ok &&
             runOpenssl(path,
                        QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                            QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                                        QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                                        QStringLiteral("-subj"), QStringLiteral("/CN=Tinkora Test CA"),
                                        QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                        QStringLiteral("-addext"),
                                        QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")}) &&
             runOpenssl(path, QStringList{QStringLiteral("req")} + ec +
                                  QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                              QStringLiteral("-out"), QStringLiteral("server.csr"),
                                              QStringLiteral("-subj"), QStringLiteral("/CN=localhost")}) &&
             runOpenssl(path, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                               QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                               QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                               QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
                               QStringLiteral("server.ext"), QStringLiteral("-out"), QStringLiteral("server.pem")});
    }

    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    static TestCertificates& instance() {
        static TestCertificates certificates;
        return certificates;
    }
};

QSslConfiguration serverConfiguration() {
    const TestCertificates& certificates = TestCertificates::instance();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    QFile certificate(certificates.file("server.pem"));
    QFile key(certificates.file("server.key"));
    if (certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)) {
        configuration.setLocalCertificate(QSslCertificate(&certificate, QSsl::Pem));
        configuration.setPrivateKey(QSslKey(&key, QSsl::Ec, QSsl::Pem));
    }
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

// One client connection: reads requests one after another (keep-alive) and writes each answer
// with the pieces, pauses, stall or cut asked for.
class Connection : public QObject {
public:
    using Router = std::function<FixtureResponse(const QString& target)>;

    Connection(QTcpSocket* socket, Router router) : QObject(socket), socket_(socket), router_(std::move(router)) {
        pause_.setSingleShot(true);
        connect(&pause_, &QTimer::timeout, this, &Connection::pump);
        connect(socket, &QTcpSocket::bytesWritten, this, &Connection::pump);
        connect(socket, &QTcpSocket::readyRead, this, &Connection::read);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        read();
    }

private:
    void read() {
        buffer_ += socket_->readAll();
        if (busy_)
            return;
        const qsizetype end = buffer_.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> requestLine = buffer_.left(buffer_.indexOf("\r\n")).split(' ');
        const QByteArray head = buffer_.left(end).toLower();
        buffer_.remove(0, end + 4);
        busy_ = true;
        start(router_(requestLine.size() >= 2 ? QString::fromUtf8(requestLine.at(1)) : QString()), head);
    }

    static bool acceptsDeflate(const QByteArray& head) {
        for (const QByteArray& line : head.split('\n'))
            if (line.startsWith("accept-encoding:") && line.contains("deflate"))
                return true;
        return false;
    }

    void start(FixtureResponse response, const QByteArray& requestHead) {
        if (response.compressIfAsked && acceptsDeflate(requestHead)) {
            response.body = qCompress(response.body).mid(4); // the zlib stream, without Qt's length prefix
            response.headers.append(std::pair<QByteArray, QByteArray>("Content-Encoding", "deflate"));
            response.sendLength = false;
        }
        response_ = response;
        if (response.silent)
            return;
        file_.reset();
        qint64 length = response.body.size();
        if (!response.bodyFile.isEmpty()) {
            file_ = std::make_unique<QFile>(response.bodyFile);
            if (!file_->open(QIODevice::ReadOnly))
                qWarning("fixture: cannot read %s", qPrintable(response.bodyFile));
            length = file_->size();
        }
        total_ = length;
        if (response.stallAfter >= 0)
            total_ = qMin(total_, response.stallAfter);
        if (response.cutAfter >= 0)
            total_ = qMin(total_, response.cutAfter);
        sent_ = 0;

        QByteArray head =
            "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
        for (const auto& [name, value] : response.headers)
            head += name + ": " + value + "\r\n";
        if (response.sendLength)
            head += "Content-Length: " + QByteArray::number(response.statedLength.value_or(length)) + "\r\n";
        else
            head += "Connection: close\r\n";
        socket_->write(head + "\r\n");
        pump();
    }

    void pump() {
        if (!busy_ || response_.silent)
            return;
        while (!pause_.isActive() && sent_ < total_ && socket_->bytesToWrite() < maxQueued) {
            const qint64 size =
                qMin(total_ - sent_, response_.pieceSize > 0 ? qint64(response_.pieceSize) : defaultPiece);
            const QByteArray piece = file_ ? file_->read(size) : response_.body.mid(sent_, size);
            if (piece.isEmpty())
                break;
            socket_->write(piece);
            sent_ += piece.size();
            if (response_.pieceSize > 0 && response_.pauseMs > 0 && sent_ < total_)
                pause_.start(response_.pauseMs);
        }
        if (sent_ < total_)
            return;
        if (response_.stallAfter >= 0)
            return; // stays busy and silent
        if (response_.cutAfter >= 0 || !response_.sendLength) {
            busy_ = true;
            response_.silent = true;
            socket_->disconnectFromHost(); // after the queued bytes have gone out
            return;
        }
        busy_ = false;
        read(); // the next request on this connection, if any
    }

    QTcpSocket* socket_;
    Router router_;
    QByteArray buffer_;
    bool busy_ = false;
    FixtureResponse response_;
    std::unique_ptr<QFile> file_;
    qint64 total_ = 0;
    qint64 sent_ = 0;
    QTimer pause_;
};

} // namespace

FixtureResponse FixtureResponse::text(const QByteArray& body, int status) {
    FixtureResponse response;
    response.status = status;
    response.body = body;
    response.headers = {{"Content-Type", "text/plain; charset=UTF-8"}};
    return response;
}

FixtureResponse FixtureResponse::redirect(const QString& location, int status) {
    FixtureResponse response;
    response.status = status;
    response.headers = {{"Location", location.toUtf8()}};
    return response;
}

HttpFixture::HttpFixture(Scheme scheme, QObject* parent) : QObject(parent), scheme_(scheme) {
    if (scheme == Scheme::https) {
        auto* server = new QSslServer(this);
        server->setSslConfiguration(serverConfiguration());
        server_ = server;
    } else {
        server_ = new QTcpServer(this);
    }
    connect(server_, &QTcpServer::pendingConnectionAvailable, this, &HttpFixture::accept);
}

HttpFixture::~HttpFixture() = default;

bool HttpFixture::listen(const QHostAddress& address) {
    if (scheme_ == Scheme::https && !TestCertificates::instance().ok) {
        qWarning("fixture: no test certificates");
        return false;
    }
    if (!server_->listen(address, 0)) {
        qWarning("fixture: cannot listen: %s", qPrintable(server_->errorString()));
        return false;
    }
    return true;
}

quint16 HttpFixture::port() const {
    return server_->serverPort();
}

QString HttpFixture::origin(const QString& host) const {
    const QString scheme = scheme_ == Scheme::https ? QStringLiteral("https") : QStringLiteral("http");
    const QString name = host.isEmpty() ? server_->serverAddress().toString() : host;
    return QStringLiteral("%1://%2:%3").arg(scheme, name).arg(port());
}

void HttpFixture::route(const QString& path, const FixtureResponse& response) {
    routes_.insert(path, response);
}

QString HttpFixture::caCertificateFile() {
    const TestCertificates& certificates = TestCertificates::instance();
    return certificates.ok ? certificates.file("ca.pem") : QString();
}

void HttpFixture::accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        new Connection(socket, [this](const QString& target) {
            requests_.append(target);
            emit requestReceived(target);
            return routes_.value(target.section(QLatin1Char('?'), 0, 0), FixtureResponse::text("not found", 404));
        });
    }
}
