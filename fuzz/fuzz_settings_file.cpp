// A settings file as input, read the way the launcher reads it at start-up. Every value that is
// handed out keeps to the form that makes it safe where it goes (an address whose host cannot
// be changed by what is appended to it, identifiers that cannot leave their path segment or
// query item, a token of plain letters), and no refusal repeats the value it refused.
#include "base/settings.h"
#include "fuzz_support.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>
#include <cstring>
#include <stdexcept>

namespace {

QTemporaryDir* folder = nullptr;

const QStringList keys{
    "versionBaseAddress", "downloadBaseAddress", "downloadApiKey", "appengineFileId",   "buildFileId",
    "buildserverFileId",  "appengineSha256",     "buildSha256",    "buildserverSha256", "shutdownToken",
    "caCertificatesFile", "devServerAddress",    "language"};

bool onlyOf(const QString& text, const char* allowed) {
    for (QChar c : text)
        if (c.unicode() > 127 || !std::strchr(allowed, char(c.unicode())) || c.unicode() == 0)
            return false;
    return !text.isEmpty();
}

const char* alphanumeric = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// An origin that something is appended to must keep its scheme, host and port.
void checkOrigin(const QString& origin) {
    const QUrl url(origin);
    const bool loopback = url.host() == u"localhost" || QHostAddress(url.host()).isLoopback();
    FUZZ_CHECK(url.scheme() == u"https" || (url.scheme() == u"http" && loopback), "https, or http on loopback");
    FUZZ_CHECK(url.userInfo().isEmpty(), "no user information in an origin");
    const QUrl joined(origin + QStringLiteral("/drive/v3/files/aZ09_-?alt=media&key=k"));
    FUZZ_CHECK(joined.scheme() == url.scheme() && joined.host() == url.host() && joined.port() == url.port(),
               "a path appended to the origin leaves its scheme, host and port");
    FUZZ_CHECK(joined.path().endsWith(QStringLiteral("/drive/v3/files/aZ09_-")), "the appended path stays a path");
}

void checkAccepted(const QString& key, const QString& value) {
    if (key.endsWith(QStringLiteral("BaseAddress")))
        checkOrigin(value);
    else if (key == u"downloadApiKey")
        FUZZ_CHECK(onlyOf(value, alphanumeric), "the API key is letters and digits");
    else if (key.endsWith(QStringLiteral("FileId")))
        FUZZ_CHECK(onlyOf(value, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-"),
                   "a file identifier stays within its path segment");
    else if (key.endsWith(QStringLiteral("Sha256")))
        FUZZ_CHECK(onlyOf(value, "0123456789ABCDEFabcdef") && value.size() == 64, "a digest is hexadecimal");
    else if (key == u"shutdownToken")
        FUZZ_CHECK(onlyOf(value, "abcdefghijklmnopqrstuvwxyz"), "the token is plain letters");
    else if (key == u"devServerAddress")
        FUZZ_CHECK(value == u"all" || value == u"loopback", "the address is one of two words");
    else if (key == u"language")
        FUZZ_CHECK(onlyOf(value, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") &&
                       value.size() <= 8,
                   "a language code names no path: it becomes part of a resource's name");
}

// The messages are built from the key, the file's path and fixed English texts, all plain ASCII,
// so a value with any other character in it can only appear in one if the value was copied in.
bool distinctive(const QString& value) {
    for (QChar c : value)
        if (c.unicode() > 126 || c.unicode() < 32)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    static QTemporaryDir made; // removed again when the run ends
    folder = &made;
    qputenv("TINKORA_OFFLINE_SETTINGS", folder->filePath(QStringLiteral("settings.json")).toUtf8());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray content = fuzz::bytes(data, size);
    {
        QFile file(folder->filePath(QStringLiteral("settings.json")));
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the settings file can be written");
        file.write(content);
    }
    settings::load();
    const QJsonObject written = QJsonDocument::fromJson(content).object();
    for (const QString& key : keys) {
        const QJsonValue entry = written.value(key);
        try {
            const QString value = settings::value(key);
            FUZZ_CHECK(entry.isString() && entry.toString() == value, "a value handed out is the one in the file");
            checkAccepted(key, value);
        } catch (const std::runtime_error& error) {
            const QString message = QString::fromUtf8(error.what());
            FUZZ_CHECK(message.contains(key), "a refusal names the key");
            const QString value = entry.toString();
            FUZZ_CHECK(!distinctive(value) || !message.contains(value), "a refusal never repeats the value");
        }
        FUZZ_CHECK(settings::optionalValue(key) == (entry.isString() ? entry.toString() : QString()),
                   "an optional value is the text in the file, or nothing");
    }
    return 0;
}
