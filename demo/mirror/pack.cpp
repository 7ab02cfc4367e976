#include "pack.h"

#include "base/open_url.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <filesystem>
#include <stdexcept>

namespace mirror {
namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString alphanumeric = letters + letters.toUpper() + QStringLiteral("0123456789");
const QString identifierAlphabet = alphanumeric + QStringLiteral("-_");

QString randomText(int length, const QString& alphabet) {
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text += alphabet.at(QRandomGenerator::system()->bounded(int(alphabet.size())));
    return text;
}

// The launcher reads the versions as decimal numbers.
void checkVersion(const QString& option, const QString& value) {
    if (!isVersion(value))
        fail(QStringLiteral("%1 must be a decimal number such as 1.0 or 2, not \"%2\"").arg(option, value));
}

bool isLoopback(const QString& host) {
    const QHostAddress address(host);
    return host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 ||
           (!address.isNull() && address.isLoopback());
}

// The origin the launcher will be given: http(s)://host[:port], plain http only for loopback,
// as the launcher accepts nothing else.
QString checkedOrigin(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const bool isOrigin = url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty() &&
                          (url.path().isEmpty() || url.path() == u'/') && !url.hasQuery() && !url.hasFragment();
    if (!isOrigin || (url.scheme() != u"https" && url.scheme() != u"http"))
        fail(QStringLiteral("--base-address must be an origin such as https://mirror.example:8443, not \"%1\"")
                 .arg(text));
    if (url.scheme() == u"http" && !isLoopback(url.host()))
        fail(QStringLiteral("--base-address may use plain http only for a loopback host; use https"));
    QUrl origin = url;
    origin.setPath({});
    return origin.toString(QUrl::FullyEncoded);
}

// The launcher's own check, so the folder offers any page the launcher would open. Fully encoded,
// the address holds no double quote, backslash or space, so it can stand between the quotes of a
// JSON text that the launcher reads by removing the quotes.
QString checkedUpdateUrl(const QString& text) {
    if (!util::isWebAddress(text))
        fail(QStringLiteral("--update-url must be an http or https address, not \"%1\"").arg(text));
    return QUrl(text).toString(QUrl::FullyEncoded);
}

void checkArchive(const QString& option, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !QFileInfo(path).isFile())
        fail(QStringLiteral("%1: the archive %2 cannot be read").arg(option, path));
    if (!file.read(2).startsWith("PK"))
        fail(QStringLiteral("%1: %2 is not a zip archive").arg(option, path));
}

void writeFile(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

// Created with owner-only permissions from the start, so the key and the token are never
// readable by others, not even for a moment.
void writePrivateFile(const QString& path, const QByteArray& content) {
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(content) != content.size() || !file.flush())
        fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

// Copies (or links) the archive into the folder and gives the digest of what is there (streamed,
// never whole in memory). A link keeps the file's date, and with it the ETag a resuming launcher holds.
QString publishArchive(const QString& source, const QString& destination, bool link) {
    QFile::remove(destination);
    std::error_code linkError;
    if (link)
        std::filesystem::create_hard_link(QFile::encodeName(source).toStdString(),
                                          QFile::encodeName(destination).toStdString(), linkError);
    if ((!link || linkError) && !QFile::copy(source, destination))
        fail(QStringLiteral("cannot copy %1 to %2").arg(source, destination));
    QFile copy(destination);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!copy.open(QIODevice::ReadOnly) || !hash.addData(&copy))
        fail(QStringLiteral("cannot read %1 back: %2").arg(destination, copy.errorString()));
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

bool isVersion(const QString& text) {
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+(\\.[0-9]+)?")));
    return form.match(text).hasMatch();
}

QString pack(const PackOptions& options) {
    const struct {
        const char* name; // the archive's name in the launcher's settings
        const char* option;
        QString path;
        QString id; // empty: a new one
    } archives[] = {{"appengine", "--appengine", options.appengine, options.appengineId},
                    {"build", "--build", options.build, options.buildId},
                    {"buildserver", "--buildserver", options.buildserver, options.buildserverId}};
    for (const auto& archive : archives)
        checkArchive(QString::fromLatin1(archive.option), archive.path);
    checkVersion(QStringLiteral("--launcher-version"), options.launcherVersion);
    checkVersion(QStringLiteral("--deps-version"), options.depsVersion);
    const QString updateUrl = checkedUpdateUrl(options.updateUrl);
    const QString origin = checkedOrigin(options.baseAddress);

    const QDir out(options.out);
    const QString filesPath = out.filePath(QStringLiteral("drive/v3/files"));
    if (!QDir().mkpath(filesPath))
        fail(QStringLiteral("cannot create the folder %1").arg(filesPath));

    writeFile(out.filePath(QStringLiteral("version.json")), '"' + options.launcherVersion.toUtf8() + '"');
    writeFile(out.filePath(QStringLiteral("depsVersion.json")), options.depsVersion.toUtf8());
    writeFile(out.filePath(QStringLiteral("updateURL.json")), '"' + updateUrl.toUtf8() + '"');

    const auto orNew = [](const QString& kept, int length, const QString& alphabet) {
        return kept.isEmpty() ? randomText(length, alphabet) : kept;
    };
    QJsonObject settings{{QStringLiteral("versionBaseAddress"), origin},
                         {QStringLiteral("downloadBaseAddress"), origin},
                         {QStringLiteral("downloadApiKey"), orNew(options.apiKey, 39, alphanumeric)},
                         {QStringLiteral("shutdownToken"), orNew(options.shutdownToken, 5, letters)}};
    for (const auto& archive : archives) {
        const QString id = orNew(archive.id, 33, identifierAlphabet);
        const QString name = QString::fromLatin1(archive.name);
        settings.insert(name + QStringLiteral("FileId"), id);
        settings.insert(name + QStringLiteral("Sha256"),
                        publishArchive(archive.path, filesPath + u'/' + id, options.linkArchives));
    }
    const QString settingsPath =
        options.settings.isEmpty() ? out.filePath(QStringLiteral("settings.json")) : options.settings;
    writePrivateFile(settingsPath, QJsonDocument(settings).toJson());
    return settingsPath;
}

} // namespace mirror
