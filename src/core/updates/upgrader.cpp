/*
 * Reads the version service's three values as plain text and compares versions as numbers. The
 * public tasks each pass a fixed path to fetch, directly or through fetchWithoutQuotes; fetch
 * takes the value from the kit folder when one is set, otherwise from a GET whose body goes
 * through decodeBody. No state is kept between calls, and failures reach the awaiting caller as
 * exceptions.
 */
#include "updates/upgrader.h"

#include "base/settings.h"
#include "base/source.h"
#include "ground/errors.h"
#include "platform/http_client.h"

#include <QCoroNetworkReply>
#include <QStringDecoder>

#include <optional>

namespace upgrader {
namespace {

// Qt applies this to a stall in the transfer, not to its total duration: a slow answer that keeps
// sending bytes may take longer.
constexpr int requestTimeLimitMs = 15000;

// The charset parameter of a Content-Type value, without quotes; empty when there is none.
QByteArray charsetOf(const QByteArray& contentType) {
    const QList<QByteArray> parts = contentType.split(';');
    // Part 0 is the media type, so parameters start at 1: text/plain; Charset="utf-8" gives utf-8.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype equals = parts[i].indexOf('=');
        if (equals < 0 || parts[i].left(equals).trimmed().toLower() != "charset")
            continue;
        QByteArray value = parts[i].mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

QString decodeBody(const QByteArray& body, const QByteArray& contentType, const QString& path) {
    // Stateless: a sequence cut off at the end of the body counts as undecodable.
    const auto flags = QStringConverter::Flag::Stateless;
    const QByteArray charset = charsetOf(contentType);
    std::optional<QStringDecoder> decoder;
    if (!charset.isEmpty())
        decoder.emplace(charset.constData(), flags);
    // A charset name Qt does not know gives an invalid decoder and falls back to Latin-1 as well.
    // Latin-1 maps every byte to a character, so the error below can only concern a charset the
    // answer named.
    if (!decoder || !decoder->isValid())
        decoder.emplace(QStringConverter::Latin1, flags);
    // The type must stay QString: decode() returns a lazy object, and hasError() means nothing
    // until the conversion has run.
    const QString text = decoder->decode(body);
    if (decoder->hasError())
        fail(text::translate("upgrader", "The answer for %1 cannot be decoded as %2.")
                 .arg(path, QString::fromLatin1(charset)));
    return text;
}

// One GET on a client made for it; the body of any answer, whatever its status, is the value.
// From a kit, the file of that name in its folder is the value.
QCoro::Task<QString> fetch(QString path) {
    if (!source::kitFolder().isEmpty())
        co_return source::readKitValue(path);
    QString base = settings::value(settings::key::versionBaseAddress);
    // The paths begin with a slash, so a base ending in "/v/" gives "/v/version.json", not
    // "/v//version.json".
    if (base.endsWith(u'/'))
        base.chop(1);
    QNetworkRequest request =
        http_client::makeRequest(QUrl(base + path), settings::optionalValue(settings::key::caCertificatesFile));
    request.setTransferTimeout(requestTimeLimitMs);

    http_client::Client client;
    QNetworkReply* reply = client.get(request);
    co_await reply;

    const Text failure = http_client::describeFailure(reply);
    if (!failure.isEmpty())
        http_client::failRequest(
            text::translate("upgrader", "Cannot read %1 from the version service: %2.").arg(path, failure),
            http_client::certificateRefusal(reply));
    co_return decodeBody(reply->readAll(), reply->rawHeader("Content-Type"), path);
}

// The path is taken by value because the caller's temporary is gone once the task suspends.
QCoro::Task<QString> fetchWithoutQuotes(QString path) {
    QString text = co_await fetch(std::move(path));
    co_return text.remove(u'"');
}

double readVersion(const QString& text) {
    bool ok = false;
    // Surrounding whitespace, such as a final newline, is accepted; empty text or a remaining
    // quote mark is not.
    const double value = text.toDouble(&ok);
    if (!ok)
        fail(text::translate("upgrader", "The version text \"%1\" does not read as a number.").arg(text));
    return value;
}

} // namespace

bool isNewer(const QString& candidate, const QString& current) {
    const double installed = readVersion(current);
    return readVersion(candidate) > installed;
}

QCoro::Task<QString> checkVersion() {
    return fetchWithoutQuotes(QStringLiteral("/version.json"));
}

// Quotes are kept here, so isNewer accepts the answer only when it is a bare number.
QCoro::Task<QString> checkDepsVersion() {
    return fetch(QStringLiteral("/depsVersion.json"));
}

QCoro::Task<QString> getUpdateURL() {
    return fetchWithoutQuotes(QStringLiteral("/updateURL.json"));
}

} // namespace upgrader
