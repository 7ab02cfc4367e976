#include "base/settings.h"

#include "base/source.h"
#include "ground/console.h"
#include "ground/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QUrl>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcSettings, "tinkora.settings")

namespace settings {
namespace {

// Read once at start-up and the same for every module for the whole run, as the launcher's
// settings are; tests replace them with useValues.
QJsonObject values_;
QString source_; // where the values came from, or where we looked
// Why no values could be read (null when they were) and the path it names; worded when it is
// told, since the settings are read before the language is known.
const char* loadProblem_ = nullptr;
QString loadProblemPath_;

// The per-user configuration folder's settings file: the roaming application data on Windows,
// the XDG configuration home elsewhere; none when the variable it is built from is unset.
QString userSettingsPath(HostSystem system) {
    if (system == HostSystem::windows) {
        const QString appData = qEnvironmentVariable("APPDATA");
        return appData.isEmpty()
                   ? QString()
                   : joinPath(system, {appData, QStringLiteral("tinkora-offline"), QStringLiteral("settings.json")});
    }
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty())
        configHome = qEnvironmentVariable("HOME") + QStringLiteral("/.config");
    return configHome + QStringLiteral("/tinkora-offline/settings.json");
}

// The settings files an administrator puts down for every account of the machine, read after
// the user's own: the program data folder on Windows, /Library/Application Support on macOS,
// each folder of XDG_CONFIG_DIRS (default /etc/xdg) elsewhere.
QStringList systemSettingsPaths(HostSystem system) {
    const QString file = QStringLiteral("tinkora-offline/settings.json");
    if (system == HostSystem::windows) {
        const QString programData = qEnvironmentVariable("ProgramData");
        return programData.isEmpty() ? QStringList()
                                     : QStringList{joinPath(system, {programData, QStringLiteral("tinkora-offline"),
                                                                     QStringLiteral("settings.json")})};
    }
    if (system == HostSystem::macos)
        return {QStringLiteral("/Library/Application Support/") + file};
    QStringList folders = qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
    if (folders.isEmpty())
        folders = {QStringLiteral("/etc/xdg")};
    QStringList paths;
    for (const QString& folder : folders)
        paths << folder + u'/' + file;
    return paths;
}

// One place the settings may come from. A kit stands for its settings.json: once its folder
// exists it is the one used, whole or not, so a kit is never mixed with another file's values.
struct Candidate {
    QString path;
    QString kit; // the kit folder; empty for a plain settings file
};

Candidate kitCandidate(const QString& folder) {
    return {QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("settings.json"))),
            QDir::toNativeSeparators(folder)};
}

QList<Candidate> candidatePaths(HostSystem system) {
    if (const QString requested = source::requestedFolder(); !requested.isEmpty())
        return {kitCandidate(requested)};
    const QString fromEnvironment = qEnvironmentVariable("TINKORA_OFFLINE_SETTINGS");
    if (!fromEnvironment.isEmpty())
        return {{fromEnvironment, {}}};
    QList<Candidate> candidates;
    if (QCoreApplication::instance()) {
        const QDir beside(QCoreApplication::applicationDirPath());
        candidates << kitCandidate(beside.filePath(source::kitFolderName))
                   << Candidate{QDir::toNativeSeparators(beside.filePath(QStringLiteral("settings.json"))), {}};
    }
    if (const QString user = userSettingsPath(system); !user.isEmpty())
        candidates << Candidate{user, {}};
    for (const QString& path : systemSettingsPaths(system))
        candidates << Candidate{path, {}};
    return candidates;
}

bool isLoopbackHost(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

Text checkOrigin(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const bool bareOrigin = url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty() &&
                            (url.path().isEmpty() || url.path() == u'/') && !url.hasQuery() && !url.hasFragment();
    if (!bareOrigin)
        return text::translate("settings",
                               "must be an origin: a scheme and a host with an optional port, nothing more");
    if (url.scheme() == u"https")
        return {};
    if (url.scheme() == u"http" && isLoopbackHost(url.host()))
        return {};
    return text::translate("settings", "must use https (plain http only for a loopback host)");
}

// The whole text, not a line of it: "$" alone would also match before a final line break.
bool matches(const char* pattern, const QString& text) {
    return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern))).match(text).hasMatch();
}

} // namespace

void useValues(const QJsonObject& values, const QString& source) {
    console::hideValues({values.value(key::downloadApiKey).toString(), values.value(key::shutdownToken).toString()});
    values_ = values;
    source_ = source;
    loadProblem_ = nullptr;
}

void load(HostSystem system) {
    const QList<Candidate> candidates = candidatePaths(system);
    source::useKit({});
    QStringList looked;
    for (const Candidate& candidate : candidates) {
        looked << candidate.path;
        QFile file(candidate.path);
        if (!candidate.kit.isEmpty()) {
            if (!QFileInfo(candidate.kit).isDir())
                continue;
            source::useKit(candidate.kit);
        } else if (!file.exists()) {
            continue;
        }
        values_ = {};
        source_ = candidate.path;
        if (!file.open(QIODevice::ReadOnly)) {
            loadProblem_ = candidate.kit.isEmpty()
                               ? QT_TRANSLATE_NOOP("settings", "the settings file %1 cannot be read")
                               : QT_TRANSLATE_NOOP("settings", "the kit %1 has no readable settings.json");
            loadProblemPath_ = candidate.kit.isEmpty() ? candidate.path : candidate.kit;
            return;
        }
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            loadProblem_ = QT_TRANSLATE_NOOP("settings", "the settings file %1 is not a JSON object");
            loadProblemPath_ = candidate.path;
            return;
        }
        useValues(document.object(), candidate.path);
        return;
    }
    values_ = {};
    source_ = looked.join(QStringLiteral(", "));
    loadProblem_ = QT_TRANSLATE_NOOP("settings", "no settings file was found (looked for %1)");
    loadProblemPath_ = source_;
}

QString source() {
    return source_;
}

Text checkForm(const QString& key, const QString& value) {
    if (key == key::versionBaseAddress || key == key::downloadBaseAddress)
        return checkOrigin(value);
    if (key == key::downloadApiKey)
        return matches("[A-Za-z0-9]{39}", value) ? Text()
                                                 : text::translate("settings", "must be 39 letters and digits");
    if (key.endsWith(QStringLiteral("FileId")))
        return matches("[A-Za-z0-9_-]{33}", value)
                   ? Text()
                   : text::translate("settings", "must be 33 letters, digits, hyphens or underscores");
    if (key.endsWith(QStringLiteral("Sha256")))
        return matches("[0-9A-Fa-f]{64}", value) ? Text()
                                                 : text::translate("settings", "must be 64 hexadecimal digits");
    if (key == key::shutdownToken)
        return matches("[a-z]{5}", value) ? Text() : text::translate("settings", "must be five lower-case letters");
    if (key == key::devServerAddress)
        return value == u"all" || value == u"loopback" ? Text()
                                                       : text::translate("settings", "must be all or loopback");
    if (key == key::language)
        return matches("[a-z]{2,3}([_-][A-Za-z0-9]{2,4})?", value)
                   ? Text()
                   : text::translate("settings", "must be a language code such as es or pt_BR");
    return {};
}

QString value(const QString& key) {
    if (loadProblem_)
        fail(text::translate("settings", "The setting %1 is not available: %2.")
                 .arg(key, text::translate("settings", loadProblem_).arg(loadProblemPath_)));
    const QJsonValue entry = values_.value(key);
    if (!entry.isString())
        fail(text::translate("settings", "The setting %1 is missing or not a text in %2.").arg(key, source_));
    const Text problem = checkForm(key, entry.toString());
    if (!problem.isEmpty())
        fail(text::translate("settings", "The setting %1 in %2 %3.").arg(key, source_, problem));
    return entry.toString();
}

QString optionalValue(const QString& key) {
    const QJsonValue entry = values_.value(key);
    return entry.isString() ? entry.toString() : QString();
}

QString valueOr(const QString& key, const QString& fallback) {
    if (loadProblem_ || !values_.contains(key))
        return fallback;
    return value(key);
}

} // namespace settings
