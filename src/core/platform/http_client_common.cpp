#include "platform/http_client.h"

#include "ground/errors.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

Q_LOGGING_CATEGORY(lcHttp, "tinkora.http")

namespace http_client {
namespace {

constexpr int maximumRedirects = 5;
constexpr const char* refusedRedirectProperty = "tinkoraRefusedRedirect";
constexpr const char* refusalKindProperty = "tinkoraRefusedCertificate";
constexpr const char* refusalIssuerProperty = "tinkoraRefusedCertificateIssuer";

bool isLoopbackHost(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// The additional authorities of the file; none when no file is named.
QList<QSslCertificate> extraAuthorities(const QString& path) {
    if (path.isEmpty())
        return {};
    const QList<QSslCertificate> certificates =
        QSslCertificate::fromPath(path, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    if (certificates.isEmpty())
        fail(text::translate("http_client", "The setting caCertificatesFile names %1, which holds no PEM certificate.")
                 .arg(path));
    return certificates;
}

// Errors Qt derives from the status line alone; the body of such an answer is still delivered.
bool isStatusError(QNetworkReply::NetworkError error) {
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError &&
            error != QNetworkReply::ContentReSendError) ||
           (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError) ||
           error == QNetworkReply::ProtocolInvalidOperationError ||
           error == QNetworkReply::ProxyAuthenticationRequiredError;
}

// An expiry or another name alone is said as such; any other complaint is one of trust, which
// says most, as an intercepting proxy's certificate may be for another name too.
CertificateRefusal::Kind kindOf(const QList<QSslError>& errors) {
    bool expired = false;
    bool otherName = false;
    for (const QSslError& error : errors) {
        if (error.error() == QSslError::CertificateExpired || error.error() == QSslError::CertificateNotYetValid)
            expired = true;
        else if (error.error() == QSslError::HostNameMismatch)
            otherName = true;
        else
            return CertificateRefusal::Kind::untrusted;
    }
    return expired     ? CertificateRefusal::Kind::expired
           : otherName ? CertificateRefusal::Kind::otherName
                       : CertificateRefusal::Kind::untrusted;
}

// Noted on the reply while its chain is at hand; the reply then fails, as no error is ignored.
void noteRefusal(QNetworkReply* reply, const QList<QSslError>& errors) {
    QList<QSslCertificate> chain = reply->sslConfiguration().peerCertificateChain();
    if (chain.isEmpty())
        for (const QSslError& error : errors)
            if (!error.certificate().isNull())
                chain << error.certificate();
    reply->setProperty(refusalKindProperty, int(kindOf(errors)));
    reply->setProperty(refusalIssuerProperty, chain.isEmpty() ? QString() : chain.last().issuerDisplayName());
}

// Every client's manager not yet deleted, and whether the application has quit; on the
// user-interface thread only.
std::vector<QPointer<QNetworkAccessManager>> managers;
bool quit = false;

void endAllAtQuit() {
    quit = true;
    for (const QPointer<QNetworkAccessManager>& manager : std::exchange(managers, {})) {
        if (!manager)
            continue;
        // Aborting one may resume its holder, which may let other replies go.
        QList<QPointer<QNetworkReply>> replies;
        for (QNetworkReply* reply : manager->findChildren<QNetworkReply*>())
            replies.append(reply);
        for (const QPointer<QNetworkReply>& reply : replies)
            if (reply)
                reply->abort();
        delete manager.data();
    }
}

void watchForQuit() {
    static bool watching = false;
    if (QCoreApplication* application = QCoreApplication::instance(); application && !std::exchange(watching, true))
        QObject::connect(application, &QCoreApplication::aboutToQuit, application, &endAllAtQuit);
}

// A download passes every byte through buffers of a few hundred KiB, made and freed hundreds of
// times a second on several threads. By default glibc soon gives blocks that large back to the
// system, and each new one then faults its pages in again: a quarter of a fast download's time.
// Blocks up to 4 MiB now come from the heap, and up to 64 MiB freed stays there for the next.
void keepDownloadBuffers() {
#ifdef __GLIBC__
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 4 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
    });
#endif
}

} // namespace

Client::Client() : manager_(new QNetworkAccessManager) {
    keepDownloadBuffers();
    watchForQuit();
    std::erase_if(managers, [](const QPointer<QNetworkAccessManager>& manager) { return manager.isNull(); });
    managers.push_back(manager_);
}

Client::~Client() {
    if (manager_)
        manager_->deleteLater();
}

QNetworkReply* Client::get(const QNetworkRequest& request) {
    if (quit || !manager_)
        fail(text::translate("http_client", "The launcher is quitting."));
    return http_client::get(*manager_, request);
}

void useSystemProxy() {
    QNetworkProxyFactory::setUseSystemConfiguration(true);
}

QNetworkRequest makeRequest(const QUrl& url, const QString& caCertificatesFile) {
    QNetworkRequest request(url);
    // Qt refuses https to http itself; the user-verified policy would let us allow it towards
    // loopback, but Qt 6.4 loses the answer when such a redirect returns to an earlier host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    const QList<QSslCertificate> authorities = extraAuthorities(caCertificatesFile);
    if (!authorities.isEmpty()) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        // Read once a run: parsing the system's store takes a good part of a second each time.
        static const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
        configuration.setCaCertificates(system + authorities);
        request.setSslConfiguration(configuration);
    }
    return request;
}

bool redirectAllowed(const QUrl& target) {
    if (target.scheme() == u"https")
        return true;
    return target.scheme() == u"http" && isLoopbackHost(target.host());
}

QNetworkReply* get(QNetworkAccessManager& manager, const QNetworkRequest& request) {
    QNetworkReply* reply = manager.get(request);
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
        if (redirectAllowed(target))
            return;
        qCWarning(lcHttp) << "refused a redirect to scheme" << target.scheme() << "on host" << target.host();
        reply->setProperty(refusedRedirectProperty, true);
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                     [reply](const QList<QSslError>& errors) { noteRefusal(reply, errors); });
    return reply;
}

std::optional<CertificateRefusal> certificateRefusal(const QNetworkReply* reply) {
    const QVariant kind = reply->property(refusalKindProperty);
    const QString issuer = reply->property(refusalIssuerProperty).toString();
    if (reply->error() != QNetworkReply::SslHandshakeFailedError || !kind.isValid() || issuer.isEmpty())
        return std::nullopt;
    return CertificateRefusal{CertificateRefusal::Kind(kind.toInt()), issuer};
}

CertificateRefused::CertificateRefused(const Text& message, CertificateRefusal refused)
    : Failure({message.english, describeRefusal(refused)}), refusal(std::move(refused)) {}

void failRequest(const Text& message, const std::optional<CertificateRefusal>& refusal) {
    if (refusal)
        throw CertificateRefused(message, *refusal);
    fail(message);
}

QString describeRefusal(const CertificateRefusal& refusal) {
    switch (refusal.kind) {
    case CertificateRefusal::Kind::untrusted:
        return QCoreApplication::translate("http_client",
                                           "The server's certificate is not trusted by this computer (issued by "
                                           "\"%1\"). If your school filters the web, ask for its certificate and "
                                           "name it in the setting caCertificatesFile.")
            .arg(refusal.issuer);
    case CertificateRefusal::Kind::expired:
        return QCoreApplication::translate("http_client",
                                           "The server's certificate has expired or is not valid yet (issued by "
                                           "\"%1\"). Check this computer's date and time; if they are right, the "
                                           "server's owner must renew the certificate.")
            .arg(refusal.issuer);
    case CertificateRefusal::Kind::otherName:
        return QCoreApplication::translate("http_client",
                                           "The server's certificate is for another name (issued by \"%1\"). Check "
                                           "the addresses in the settings; if they are right, something on your "
                                           "network answers in the server's place.")
            .arg(refusal.issuer);
    }
    return {};
}

Text describeFailure(const QNetworkReply* reply) {
    if (reply->property(refusedRedirectProperty).toBool())
        return text::translate("http_client", "a redirect to an insecure address was refused");
    if (const std::optional<CertificateRefusal> refusal = certificateRefusal(reply)) {
        const Text kind =
            refusal->kind == CertificateRefusal::Kind::untrusted
                ? text::translate("http_client",
                                  "the server's certificate is not trusted by this computer (issued by \"%1\")")
            : refusal->kind == CertificateRefusal::Kind::expired
                ? text::translate("http_client",
                                  "the server's certificate has expired or is not valid yet (issued by \"%1\")")
                : text::translate("http_client", "the server's certificate is for another name (issued by \"%1\")");
        return kind.arg(refusal->issuer);
    }
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::NoError || isStatusError(error))
        return {};
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return text::translate("http_client", "the connection was refused");
    case QNetworkReply::RemoteHostClosedError:
        return text::translate("http_client", "the server closed the connection too early");
    case QNetworkReply::HostNotFoundError:
        return text::translate("http_client", "the server's name could not be found");
    case QNetworkReply::TimeoutError:
        return text::translate("http_client", "the connection timed out");
    case QNetworkReply::OperationCanceledError:
        return text::translate("http_client", "the request was cancelled");
    case QNetworkReply::SslHandshakeFailedError:
        return text::translate("http_client", "the secure connection could not be established");
    case QNetworkReply::TooManyRedirectsError:
        return text::translate("http_client", "there were too many redirects");
    case QNetworkReply::InsecureRedirectError:
        return text::translate("http_client", "a redirect to an insecure address was refused");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return text::translate("http_client", "the network failed");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownProxyError:
        return text::translate("http_client", "the proxy failed");
    default:
        return text::translate("http_client", "the server's answer could not be read");
    }
}

} // namespace http_client
