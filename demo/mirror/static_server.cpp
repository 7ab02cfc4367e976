#include "static_server.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>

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
    case 206:
        return "Partial Content";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 416:
        return "Range Not Satisfiable";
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

// Each name below the root as its folder lists it. A file system that ignores case (FAT, exFAT)
// opens a file under any spelling, and through FUSE each spelling may even get an inode of its
// own, so the file's identity alone cannot catch them.
bool spelledAsListed(const QString& root, const QString& canonical) {
    QString folder = root;
    for (const QString& name : canonical.sliced(root.size() + 1).split(u'/')) {
        const auto listed =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (!listed.contains(name))
            return false;
        folder += u'/' + name;
    }
    return true;
}

// Whether an open file is the folder's settings file, whatever path led to it (a link, another
// spelling): the same device and inode.
bool isSettingsFile(const QString& root, const struct stat& opened) {
    struct stat settings {};
    return ::stat(QFile::encodeName(root + QStringLiteral("/settings.json")).constData(), &settings) == 0 &&
           settings.st_dev == opened.st_dev && settings.st_ino == opened.st_ino;
}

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
    if (!QFileInfo(canonical).isFile() || !spelledAsListed(root, canonical))
        return {404, {}};
    return {200, canonical};
}

QByteArray contentType(const QString& file) {
    return file.endsWith(QStringLiteral(".json")) ? "application/json" : "application/octet-stream";
}

// The value of a header field in a request head, its repeats joined as a list.
std::optional<QByteArray> field(const QByteArray& head, QByteArrayView name) {
    std::optional<QByteArray> value;
    for (const QByteArray& line : head.split('\n').mid(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        value = value ? *value + ", " + line.mid(colon + 1).trimmed() : line.mid(colon + 1).trimmed();
    }
    return value;
}

// Digits as a number; a number too large to hold becomes the largest one, which is past any end.
std::optional<qint64> decimal(QByteArrayView text) {
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value > (largest - 9) / 10 ? largest : value * 10 + (c - '0');
    }
    return value;
}

// The part of a file of `size` bytes that a Range header asks for: 206 with the span, 416, or 200
// for the whole file when the header is malformed or asks for several ranges, which a server may
// answer with the whole file.
struct Part {
    int status = 200;
    qint64 first = 0;
    qint64 length = 0;
};

Part part(const QByteArray& range, qint64 size) {
    const Part whole{200, 0, size};
    const qsizetype equals = range.indexOf('=');
    if (equals < 0 || range.left(equals).trimmed().compare("bytes", Qt::CaseInsensitive) != 0)
        return whole;
    const QByteArray spec = range.mid(equals + 1).trimmed();
    const qsizetype dash = spec.indexOf('-');
    if (dash < 0)
        return whole;
    const std::optional<qint64> first = decimal(spec.first(dash));
    const std::optional<qint64> last = decimal(spec.sliced(dash + 1));
    if (!first) { // the last N bytes
        if (dash != 0 || !last)
            return whole;
        if (*last == 0)
            return {416};
        const qint64 length = std::min(*last, size);
        return length == 0 ? whole : Part{206, size - length, length};
    }
    if ((dash + 1 < spec.size() && !last) || (last && *last < *first))
        return whole;
    if (*first >= size)
        return {416};
    return {206, *first, std::min(last.value_or(size - 1), size - 1) - *first + 1};
}

QByteArray httpDate(qint64 secondsSinceEpoch) {
    const QDateTime time = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::UTC);
    return QLocale::c().toString(time, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1();
}

// Size and modification time to the nanosecond: a file rewritten within the same second still
// gets a new tag, so a download resumed across the change starts again.
QByteArray entityTag(const struct stat& facts) {
    const qint64 nanoseconds = qint64(facts.st_mtim.tv_sec) * 1000000000 + facts.st_mtim.tv_nsec;
    return '"' + QByteArray::number(qint64(facts.st_size), 16) + '-' + QByteArray::number(nanoseconds, 16) + '"';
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
                answer(431, "HEAD");
            return;
        }
        head_.truncate(end);
        const QList<QByteArray> requestLine = head_.left(head_.indexOf("\r\n")).split(' ');
        if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
            answer(400, "GET");
            return;
        }
        const QByteArray& method = requestLine[0];
        const QByteArray& target = requestLine[1];
        if (method != "GET" && method != "HEAD") {
            answer(405, "GET");
            return;
        }
        const Resolved resolved = resolve(root_, target);
        const int status = resolved.status == 200 ? answerFile(method, resolved.file) : answer(resolved.status, method);
        std::printf("%s %s %d\n", method.constData(), printable(pathOf(target)).constData(), status);
        std::fflush(stdout);
    }

    // A short text answer; `fields` are more header lines.
    int answer(int status, const QByteArray& method, QByteArray fields = {}) {
        const QByteArray body = reason(status) + '\n';
        fields += "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
        if (status == 405)
            fields += "Allow: GET, HEAD\r\n";
        send(status, fields, method == "HEAD" ? QByteArray() : body);
        return status;
    }

    // The file, or the byte range of it that a GET asks for. If-Range holds the validator of the
    // copy the client has part of: when it is not the current one, the client gets the whole file.
    int answerFile(const QByteArray& method, const QString& path) {
        file_ = std::make_unique<QFile>(path);
        struct stat facts {};
        if (!file_->open(QIODevice::ReadOnly) || fstat(file_->handle(), &facts) != 0) {
            file_.reset();
            return answer(403, method);
        }
        if (isSettingsFile(root_, facts)) {
            file_.reset();
            return answer(404, method);
        }
        const qint64 size = facts.st_size;
        const QByteArray tag = entityTag(facts);
        const QByteArray lastModified = httpDate(facts.st_mtim.tv_sec);
        const std::optional<QByteArray> range = field(head_, "Range");
        const std::optional<QByteArray> ifRange = field(head_, "If-Range");
        const bool current = !ifRange || *ifRange == tag || *ifRange == lastModified;
        const Part sent = method == "GET" && range && current ? part(*range, size) : Part{200, 0, size};
        QByteArray head = "Accept-Ranges: bytes\r\nETag: " + tag + "\r\nLast-Modified: " + lastModified + "\r\n";
        if (sent.status == 416) {
            file_.reset();
            return answer(416, method, head + "Content-Range: bytes */" + QByteArray::number(size) + "\r\n");
        }
        head +=
            "Content-Type: " + contentType(path) + "\r\nContent-Length: " + QByteArray::number(sent.length) + "\r\n";
        if (sent.status == 206)
            head += "Content-Range: bytes " + QByteArray::number(sent.first) + '-' +
                    QByteArray::number(sent.first + sent.length - 1) + '/' + QByteArray::number(size) + "\r\n";
        if (method == "HEAD" || !file_->seek(sent.first))
            file_.reset();
        remaining_ = sent.length;
        send(sent.status, head, {});
        return sent.status;
    }

    void send(int status, const QByteArray& fields, const QByteArray& body) {
        answered_ = true;
        socket_->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n" + fields +
                       "Connection: close\r\n\r\n" + body);
        pump();
    }

    // Writes the next chunks while the socket has room; closes once all is queued.
    void pump() {
        if (!answered_)
            return;
        while (file_ && queued() < maxQueued) {
            const QByteArray chunk = remaining_ > 0 ? file_->read(std::min(chunkSize, remaining_)) : QByteArray();
            if (chunk.isEmpty()) {
                file_.reset();
                break;
            }
            remaining_ -= chunk.size();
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
    qint64 remaining_ = 0; // bytes of the file still to send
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
