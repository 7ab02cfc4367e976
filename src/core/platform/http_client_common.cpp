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
#include <stdexcept>
#include <utility>
#include <vector>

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
        fail(QStringLiteral("The setting caCertificatesFile names %1, which holds no PEM certificate.").arg(path));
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

} // namespace

Client::Client() : manager_(new QNetworkAccessManager) {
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
        fail(QStringLiteral("The launcher is quitting."));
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

void failRequest(const QString& message, const std::optional<CertificateRefusal>& refusal) {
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

QString describeOnScreen(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const CertificateRefused& refused) {
        return describeRefusal(refused.refusal);
    } catch (...) {
        return describeError(error);
    }
}

QString describeFailure(const QNetworkReply* reply) {
    if (reply->property(refusedRedirectProperty).toBool())
        return QStringLiteral("a redirect to an insecure address was refused");
    if (const std::optional<CertificateRefusal> refusal = certificateRefusal(reply)) {
        const QString kind =
            refusal->kind == CertificateRefusal::Kind::untrusted ? QStringLiteral("is not trusted by this computer")
            : refusal->kind == CertificateRefusal::Kind::expired ? QStringLiteral("has expired or is not valid yet")
                                                                 : QStringLiteral("is for another name");
        return QStringLiteral("the server's certificate %1 (issued by \"%2\")").arg(kind, refusal->issuer);
    }
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::NoError || isStatusError(error))
        return {};
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("the connection was refused");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("the server closed the connection too early");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("the server's name could not be found");
    case QNetworkReply::TimeoutError:
        return QStringLiteral("the connection timed out");
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("the request was cancelled");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("the secure connection could not be established");
    case QNetworkReply::TooManyRedirectsError:
        return QStringLiteral("there were too many redirects");
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("a redirect to an insecure address was refused");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return QStringLiteral("the network failed");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownProxyError:
        return QStringLiteral("the proxy failed");
    default:
        return QStringLiteral("the server's answer could not be read");
    }
}

} // namespace http_client
