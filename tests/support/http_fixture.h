#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class QTcpServer;
class QTcpSocket;

// One canned answer of the fixture server. Connections are kept alive after an answer with a
// stated length; a close-delimited or cut answer closes its connection.
struct FixtureResponse {
    int status = 200;
    QList<std::pair<QByteArray, QByteArray>> headers; // e.g. {"Content-Type", "text/plain; charset=UTF-8"}
    QByteArray body;
    QString bodyFile;                   // when set, the body is streamed from this file instead
    bool sendLength = true;             // false: no Content-Length, the body ends when the connection closes
    std::optional<qint64> statedLength; // a Content-Length other than the body's real size
    qint64 stallAfter = -1;             // send this many body bytes, then nothing more (connection kept open)
    qint64 cutAfter = -1;               // send this many body bytes, then close the connection
    int pieceSize = 0;                  // > 0: send the body in pieces of this size ...
    int pauseMs = 0;                    // ... with this pause between two pieces
    bool silent = false;                // read the request and never answer
    bool compressIfAsked = false;       // as a compressing proxy: deflate the body when the request
                                        // accepts it, and send it without a length
    // As a static file host: "Accept-Ranges: bytes", one "Range: bytes=A-[B]" honoured (206 with
    // Content-Range, 416 from the end on) unless an If-Range names another version than `etag`
    // (or `lastModified` when there is no ETag). Without it every request gets the whole body.
    bool ranges = false;
    QByteArray etag;         // sent as ETag when set (quotes included)
    QByteArray lastModified; // sent as Last-Modified when set

    static FixtureResponse text(const QByteArray& body, int status = 200);
    static FixtureResponse redirect(const QString& location, int status = 302);
};

// An in-process HTTP or HTTPS server on a loopback address with a route table, for tests.
// Routes are matched by path alone; unknown paths get a 404. HTTPS uses a certificate signed by
// a test certificate authority made with the `openssl` command at the first use in a process.
class HttpFixture : public QObject {
    Q_OBJECT
public:
    enum class Scheme { http, https };

    explicit HttpFixture(Scheme scheme = Scheme::http, QObject* parent = nullptr);
    ~HttpFixture() override;

    // HTTPS: presents this certificate (PEM, with its EC key) instead of the test authority's.
    void useCertificate(const QString& certificateFile, const QString& keyFile);
    // Starts listening on a free port of the given address; false (with a warning) when it cannot.
    bool listen(const QHostAddress& address = QHostAddress::LocalHost);
    quint16 port() const;
    // "http://127.0.0.1:port" or "https://...", with another host name when given (e.g. "localhost").
    QString origin(const QString& host = QString()) const;

    void route(const QString& path, const FixtureResponse& response);
    // One answer per request, in turn; the last one answers every request after them.
    void routeInTurn(const QString& path, const QList<FixtureResponse>& answers);

    // Every request target received so far (path and query), in order of arrival.
    QStringList requests() const { return requests_; }

    // One request as received: its target, its range headers (empty when absent) and when it
    // came, in milliseconds since the server was made.
    struct Request {
        QString target;
        QByteArray range;
        QByteArray ifRange;
        qint64 atMs = 0;
    };
    // The requests for a path (without the query), in order of arrival.
    QList<Request> requestsFor(const QString& path) const;
    // Body bytes handed to the connections for a path, over every answer.
    qint64 bodyBytesSent(const QString& path) const { return bodyBytes_.value(path); }
    // The answers under way now, and the most that were under way at the same time.
    int underWay() const { return underWay_; }
    int mostAtOnce() const { return mostAtOnce_; }

    // The test certificate authority (PEM) that signed the HTTPS server's certificate, valid for
    // "localhost", 127.0.0.1 and 127.0.0.2. Empty when the certificates could not be made.
    static QString caCertificateFile();

signals:
    void requestReceived(const QString& target);

private:
    void accept();
    FixtureResponse answer(const QString& target, const QByteArray& head);

    Scheme scheme_;
    QTcpServer* server_ = nullptr;
    QHash<QString, QList<FixtureResponse>> routes_;
    QHash<QString, int> answered_;
    QHash<QString, qint64> bodyBytes_;
    QStringList requests_;
    QList<Request> log_;
    QElapsedTimer clock_;
    int underWay_ = 0;
    int mostAtOnce_ = 0;
};
