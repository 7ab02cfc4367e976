/*
 * Answers HTTP or HTTPS requests inside the test process from a table of canned responses. The
 * server hands each accepted socket to a connection object, which collects a request head, asks
 * the server for the answer through a hook, applies any byte range, and feeds the body to the
 * socket piece by piece. Everything runs on the event loop, driven by socket signals and a pause
 * timer. Hooks also report bytes and running answers back, so the server must outlive its
 * connections. HTTPS relies on certificates generated once and shared by every server in the
 * process.
 */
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
// Piece size when the response sets none.
constexpr qint64 defaultPiece = 64 * 1024;

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 206:
        return "Partial Content";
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
    case 416:
        return "Range Not Satisfiable";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

bool runOpenssl(const QString& dir, const QStringList& arguments) {
    QProcess openssl;
    openssl.setWorkingDirectory(dir);
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    // This blocks for up to a minute. A program that cannot be started also ends up here, as
    // waitForFinished() then returns false.
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        qWarning("openssl %s failed: %s", qPrintable(arguments.join(' ')), openssl.readAll().constData());
        return false;
    }
    return true;
}

// A test certificate authority and a server certificate it signed, made once per process.
struct TestCertificates {
    // Deletes its files when destroyed, so the keys and certificates last as long as the shared
    // instance.
    QTemporaryDir dir;
    bool ok = false;

    TestCertificates() {
        const QString path = dir.path();
        QFile extensions(path + QStringLiteral("/server.ext"));
        // The names a client may connect by must appear in subjectAltName, or its host name check
        // fails.
        ok = extensions.open(QIODevice::WriteOnly) &&
             extensions.write("basicConstraints=CA:FALSE\n"
                              "keyUsage=critical,digitalSignature,keyEncipherment\n"
                              "extendedKeyUsage=serverAuth\n"
                              "subjectAltName=DNS:localhost,IP:127.0.0.1,IP:127.0.0.2\n") > 0;
        // Closing flushes the text to disk, where the signing command below reads it.
        extensions.close();
        // Shared by both key requests. With -nodes the keys are written unencrypted, so they load
        // without a passphrase.
        const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                             QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        // The order matters: the authority comes first, then the server's key and signing request,
        // then the signature that needs the files of both. The && chain stops at the first failure
        // and leaves ok false.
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
        // Built on the first call, so servers and the authority file given to clients come from
        // the same set.
        static TestCertificates certificates;
        return certificates;
    }
};

QSslConfiguration serverConfiguration(const QString& certificateFile, const QString& keyFile) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    QFile certificate(certificateFile);
    QFile key(keyFile);
    if (certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)) {
        configuration.setLocalCertificate(QSslCertificate(&certificate, QSsl::Pem));
        // The key is parsed as an elliptic curve key in PEM form, so a certificate passed in from
        // outside needs that kind of key too.
        configuration.setPrivateKey(QSslKey(&key, QSsl::Ec, QSsl::Pem));
    }
    // Clients are not required to present a certificate of their own.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

// The value of a request header (its name in any case), as sent; empty when absent.
QByteArray headerValue(const QByteArray& head, const QByteArray& name) {
    // The first matching line wins. Splitting at the line feed leaves a carriage return on each
    // line, which trimmed() removes.
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// The part of the body an answer sends: from `offset`, `length` bytes.
struct Slice {
    qint64 offset = 0;
    qint64 length = 0;
};

// As a static file host answers one request: the whole body, one range of it, or 416.
Slice applyRange(FixtureResponse& response, const QByteArray& head, qint64 size) {
    // Both version headers go out even when ranges are off. The response is changed in place, so
    // this must run before the status line and headers are written.
    if (!response.etag.isEmpty())
        response.headers.emplaceBack("ETag", response.etag);
    if (!response.lastModified.isEmpty())
        response.headers.emplaceBack("Last-Modified", response.lastModified);
    if (!response.ranges)
        return {0, size};
    response.headers.emplaceBack("Accept-Ranges", "bytes");
    const QByteArray range = headerValue(head, "Range");
    const QByteArray ifRange = headerValue(head, "If-Range");
    // The ETag takes precedence over the modification date as the version that If-Range is
    // compared with.
    const QByteArray version = response.etag.isEmpty() ? response.lastModified : response.etag;
    // A client resuming another version gets the whole body, so it cannot join pieces of two
    // versions.
    if (!range.startsWith("bytes=") || (!ifRange.isEmpty() && ifRange != version))
        return {0, size};
    // "200-499" gives two bounds and "200-" gives a second, empty one. A suffix such as "-500" has
    // an empty first bound, and a list such as "0-1,5-9" splits into three parts; both fall back
    // to the whole body.
    const QList<QByteArray> bounds = range.mid(6).split('-');
    bool firstOk = false;
    bool lastOk = bounds.size() == 2 && bounds.at(1).isEmpty();
    const qint64 first = bounds.value(0).toLongLong(&firstOk);
    const qint64 last = lastOk ? size - 1 : bounds.value(1).toLongLong(&lastOk);
    if (bounds.size() != 2 || !firstOk || !lastOk || last < first)
        return {0, size};
    if (first >= size) {
        response.status = 416;
        response.headers.emplaceBack("Content-Range", "bytes */" + QByteArray::number(size));
        return {0, 0};
    }
    // Content-Range bounds are inclusive, hence the + 1 in the length. For 1000 bytes,
    // "bytes=200-499" gives offset 200 and length 300, while "bytes=900-5000" is clipped to
    // 900-999 and gives length 100.
    const qint64 end = qMin(last, size - 1);
    response.status = 206;
    response.headers.emplaceBack("Content-Range", "bytes " + QByteArray::number(first) + '-' + QByteArray::number(end) +
                                                      '/' + QByteArray::number(size));
    return {first, end - first + 1};
}

// What a connection tells the server it belongs to.
struct Hooks {
    std::function<FixtureResponse(const QString& target, const QByteArray& head)> answer;
    std::function<void(const QString& path, qint64 bytes)> sent;
    std::function<void(int change)> underWay; // +1 as an answer starts sending, -1 as it ends
};

// One client connection: reads requests one after another (keep-alive) and writes each answer
// with the pieces, pauses, stall or cut asked for.
class Connection : public QObject {
public:
    // The socket is the parent, so deleting it after the disconnect deletes this object as well.
    Connection(QTcpSocket* socket, Hooks hooks) : QObject(socket), socket_(socket), hooks_(std::move(hooks)) {
        pause_.setSingleShot(true);
        connect(&pause_, &QTimer::timeout, this, &Connection::pump);
        connect(socket, &QTcpSocket::bytesWritten, this, &Connection::pump);
        connect(socket, &QTcpSocket::readyRead, this, &Connection::read);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes may have arrived before readyRead was connected, and no new signal would announce
        // them.
        read();
    }
    // Balances the count for an answer that was stalled or broken off. The parent socket is
    // already being torn down when it deletes this child, so nothing here may touch socket_.
    ~Connection() override { setSending(false); }

private:
    void read() {
        // Input is gathered even during an answer, so a request sent early waits in the buffer
        // until pump() calls read() again.
        buffer_ += socket_->readAll();
        if (busy_)
            return;
        // An incomplete head stays buffered until more bytes come. Whatever follows the blank line
        // counts as the next request, so requests are expected to carry no body.
        const qsizetype end = buffer_.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> requestLine = buffer_.left(buffer_.indexOf("\r\n")).split(' ');
        const QByteArray head = buffer_.left(end);
        buffer_.remove(0, end + 4);
        busy_ = true;
        const QString target = requestLine.size() >= 2 ? QString::fromUtf8(requestLine.at(1)) : QString();
        path_ = target.section(QLatin1Char('?'), 0, 0);
        start(hooks_.answer(target, head), head);
    }

    void setSending(bool sending) {
        // Reports only real changes, so repeated calls cannot count an answer twice or take it off
        // twice.
        if (sending != sending_)
            hooks_.underWay(sending ? 1 : -1);
        sending_ = sending;
    }

    void start(FixtureResponse response, const QByteArray& requestHead) {
        // Compression comes before the size is taken, because it replaces the body. Without a
        // length, the answer then ends by closing the connection.
        if (response.compressIfAsked && headerValue(requestHead, "Accept-Encoding").contains("deflate")) {
            response.body = qCompress(response.body).mid(4); // the zlib stream, without Qt's length prefix
            response.headers.append(std::pair<QByteArray, QByteArray>("Content-Encoding", "deflate"));
            response.sendLength = false;
        }
        file_.reset();
        qint64 size = response.body.size();
        if (!response.bodyFile.isEmpty()) {
            file_ = std::make_unique<QFile>(response.bodyFile);
            if (!file_->open(QIODevice::ReadOnly))
                qWarning("fixture: cannot read %s", qPrintable(response.bodyFile));
            size = file_->size();
        }
        // May change the status to 206 or 416 and add headers, so it precedes the copy and the
        // building of the head.
        const Slice slice = applyRange(response, requestHead, size);
        response_ = response;
        // busy_ stays true, so later requests on this connection are buffered but never answered.
        if (response.silent)
            return;
        if (file_)
            file_->seek(slice.offset);
        offset_ = slice.offset;
        total_ = slice.length;
        // Stall and cut shorten only what is sent, not the length announced below. With a
        // 1000-byte body and cutAfter 300, the client reads "Content-Length: 1000", gets 300 bytes
        // and then sees the connection close.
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
            head += "Content-Length: " + QByteArray::number(response.statedLength.value_or(slice.length)) + "\r\n";
        else
            head += "Connection: close\r\n";
        socket_->write(head + "\r\n");
        // Must come before pump(), which can finish a small answer, and take it off the count,
        // within the same call.
        setSending(true);
        pump();
    }

    void pump() {
        // bytesWritten also fires for data of a finished answer. Without this check, such a late
        // signal would end that answer a second time.
        if (!busy_ || response_.silent)
            return;
        // Stops when the socket holds enough unsent data; bytesWritten calls pump() again as it
        // drains. The queue is tested before the write, so the last piece may carry it past the
        // limit.
        while (!pause_.isActive() && sent_ < total_ && socket_->bytesToWrite() < maxQueued) {
            const qint64 size =
                qMin(total_ - sent_, response_.pieceSize > 0 ? qint64(response_.pieceSize) : defaultPiece);
            // The file was positioned at the slice's start and reads on from there, while the
            // in-memory body needs the position worked out for each piece.
            const QByteArray piece = file_ ? file_->read(size) : response_.body.mid(offset_ + sent_, size);
            if (piece.isEmpty())
                break;
            socket_->write(piece);
            sent_ += piece.size();
            // Counts bytes handed to the socket, which the client may not have received yet.
            hooks_.sent(path_, piece.size());
            // There is no pause after the last piece: 10 bytes in pieces of 4 go out as 4, pause,
            // 4, pause, 2. The running timer ends the loop, also for bytesWritten signals that
            // arrive meanwhile.
            if (response_.pieceSize > 0 && response_.pauseMs > 0 && sent_ < total_)
                pause_.start(response_.pauseMs);
        }
        // More is due: the timer or the next bytesWritten signal resumes here. An empty body
        // passes straight through to the end of the answer.
        if (sent_ < total_)
            return;
        // The answer also remains counted as under way until the connection is destroyed.
        if (response_.stallAfter >= 0)
            return; // stays busy and silent
        setSending(false);
        if (response_.cutAfter >= 0 || !response_.sendLength) {
            // Being busy blocks further requests, and silent turns later pump() calls into no-ops
            // while the queue drains.
            busy_ = true;
            response_.silent = true;
            socket_->disconnectFromHost(); // after the queued bytes have gone out
            return;
        }
        busy_ = false;
        read(); // the next request on this connection, if any
    }

    QTcpSocket* socket_;
    Hooks hooks_;
    QByteArray buffer_;
    QString path_;
    // True from the moment a request is taken until its answer is fully handed to the socket; it
    // stays true after a silent, stalled or closing answer.
    bool busy_ = false;
    bool sending_ = false;
    // A private copy, so that marking it silent leaves the route's own answer unchanged.
    FixtureResponse response_;
    std::unique_ptr<QFile> file_;
    qint64 offset_ = 0;
    // Bytes this answer will really send, after range, stall and cut; sent_ counts up to it from
    // 0, relative to offset_.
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
    // The body stays empty, so the answer states length 0 and the connection can carry the next
    // request.
    response.headers = {{"Location", location.toUtf8()}};
    return response;
}

HttpFixture::HttpFixture(Scheme scheme, QObject* parent) : QObject(parent), scheme_(scheme) {
    clock_.start();
    if (scheme == Scheme::https) {
        auto* server = new QSslServer(this);
        // The first HTTPS server in a process waits here while the certificates are made. A
        // failure is reported later, by listen().
        const TestCertificates& certificates = TestCertificates::instance();
        server->setSslConfiguration(
            serverConfiguration(certificates.file("server.pem"), certificates.file("server.key")));
        server_ = server;
    } else {
        server_ = new QTcpServer(this);
    }
    // With QSslServer a socket joins the pending queue only after its TLS handshake, which the
    // newConnection signal does not wait for.
    connect(server_, &QTcpServer::pendingConnectionAvailable, this, &HttpFixture::accept);
}

// The connections go first: they report to this server as they end.
HttpFixture::~HttpFixture() {
    // Deletes the child sockets and their connections while the counters they report to still
    // exist. Left to the QObject base destructor, this would happen after those members were gone.
    delete server_;
}

void HttpFixture::useCertificate(const QString& certificateFile, const QString& keyFile) {
    // On a plain HTTP server the cast gives null and the call does nothing.
    if (auto* server = qobject_cast<QSslServer*>(server_))
        server->setSslConfiguration(serverConfiguration(certificateFile, keyFile));
}

bool HttpFixture::listen(const QHostAddress& address) {
    if (scheme_ == Scheme::https && !TestCertificates::instance().ok) {
        qWarning("fixture: no test certificates");
        return false;
    }
    // Port 0 lets the system choose a free port, so port() and origin() are meaningful only after
    // this succeeds.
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
    routeInTurn(path, {response});
}

void HttpFixture::routeInTurn(const QString& path, const QList<FixtureResponse>& answers) {
    routes_.insert(path, answers);
    // Restarts the sequence, so a path that is routed again begins with its first new answer.
    answered_.remove(path);
}

QList<HttpFixture::Request> HttpFixture::requestsFor(const QString& path) const {
    QList<Request> found;
    for (const Request& request : log_)
        if (request.target.section(QLatin1Char('?'), 0, 0) == path)
            found.append(request);
    return found;
}

FixtureResponse HttpFixture::answer(const QString& target, const QByteArray& head) {
    requests_.append(target);
    log_.append({target, headerValue(head, "Range"), headerValue(head, "If-Range"), clock_.elapsed()});
    // The request is logged before the signal, and the route is looked up after it. A directly
    // connected slot can therefore see this request in the log and still change the answer it
    // gets.
    emit requestReceived(target);
    const QString path = target.section(QLatin1Char('?'), 0, 0);
    const QList<FixtureResponse> answers = routes_.value(path);
    if (answers.isEmpty())
        return FixtureResponse::text("not found", 404);
    // The counter keeps rising while the index is capped at the last answer: with three answers,
    // five requests get indexes 0, 1, 2, 2, 2.
    return answers.at(qMin(answered_[path]++, answers.size() - 1));
}

QString HttpFixture::caCertificateFile() {
    const TestCertificates& certificates = TestCertificates::instance();
    return certificates.ok ? certificates.file("ca.pem") : QString();
}

void HttpFixture::accept() {
    // Takes every waiting socket. The connection object needs no owner here, as its socket deletes
    // it.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        new Connection(socket,
                       Hooks{[this](const QString& target, const QByteArray& head) { return answer(target, head); },
                             [this](const QString& path, qint64 bytes) { bodyBytes_[path] += bytes; },
                             [this](int change) {
                                 underWay_ += change;
                                 // Keeps the peak; a falling count leaves it as it is.
                                 mostAtOnce_ = qMax(mostAtOnce_, underWay_);
                             }});
    }
}
