#pragma once

#include "ground/errors.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

class QNetworkAccessManager;

// The launcher's one way of making HTTP requests, so that every request follows the same rules:
// at most 5 redirects, a redirect to plain http only from plain http towards a loopback host, and TLS that trusts
// the system's authorities plus those in the optional setting `caCertificatesFile`.
namespace http_client {

// Every request of this run goes through the system's proxy configuration (Windows and macOS
// settings; http_proxy, https_proxy and no_proxy on Linux): many school and company networks
// reach the web only through one. Called once at start-up.
void useSystemProxy();

// A GET request for the address with those rules, trusting also the authorities in the PEM file
// the setting names (none when empty). Throws when the file holds no certificate.
QNetworkRequest makeRequest(const QUrl& url, const QString& caCertificatesFile);

// Sends the request and checks every redirect of the reply; a refused redirect aborts it.
QNetworkReply* get(QNetworkAccessManager& manager, const QNetworkRequest& request);

// The launcher's requests go through one of these, made on the user-interface thread. Its
// manager ends with it (later, in the event loop: the holder may be resumed from one of its
// replies' signals), or when the application quits, whichever comes first: at quit the requests
// still running are aborted and the manager is deleted, so that no connection, nor its TLS
// state, is left for the clean-up at exit. Its replies may be gone then too.
class Client {
public:
    Client();
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // As get() above; throws once the application has quit.
    QNetworkReply* get(const QNetworkRequest& request);

private:
    QPointer<QNetworkAccessManager> manager_;
};

// True when a redirect to `target` may be followed: https anywhere, http only to a loopback host
// (and, as Qt enforces, never after https).
bool redirectAllowed(const QUrl& target);

// The reply's failure in plain words, without the address (which may carry a key): e.g.
// "the connection was refused". Empty when it has none: an error status alone is not a failure
// here, since the launcher takes the body of any answer.
Text describeFailure(const QNetworkReply* reply);

// Why the server's certificate was refused, and who issued it: the authority at the top of the
// chain the server presented, by which an intercepting proxy shows itself.
struct CertificateRefusal {
    enum class Kind { untrusted, expired, otherName };
    Kind kind;
    QString issuer;
};

// The refusal that ended the reply's secure connection, as get() noted it; none when the reply did
// not fail on a certificate (or its issuer has no name to tell).
std::optional<CertificateRefusal> certificateRefusal(const QNetworkReply* reply);

// The screen's sentence for a refused certificate: what is wrong, who issued it, what to do.
QString describeRefusal(const CertificateRefusal& refusal);

// A request that failed on the server's certificate: the console keeps the message's English,
// the screen shows describeRefusal's sentence in its place.
struct CertificateRefused : Failure {
    CertificateRefused(const Text& message, CertificateRefusal refused);
    CertificateRefusal refusal;
};

// Throws the message as CertificateRefused with the refusal when there is one, else as fail() does.
[[noreturn]] void failRequest(const Text& message, const std::optional<CertificateRefusal>& refusal);

} // namespace http_client
