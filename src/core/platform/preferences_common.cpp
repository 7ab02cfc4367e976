/*
 * Keeps the user's text settings in memory and on disk. Registration finds the data directory and
 * then marks the store as available; getInstance loads the values at its first call and hands out
 * the same object until a reset. Reads are answered from memory alone, while a write changes
 * memory first and then the JSON file, or the user defaults on macOS. The variables below carry
 * the system and directory from registration to the later calls, so registration has to come
 * first.
 */
#include "platform/preferences.h"

#include "ground/console.h"
#include "ground/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSettings>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

const QString keyPrefix = QStringLiteral("tinkora.");
const QString folderName = QStringLiteral("tinkora-offline");

// What registration set up for this run: the system's one store, shared by every module.
HostSystem storeSystem = HostSystem::other;
QString dataDirectory; // from the directory locator; empty on macOS
bool storeRegistered = false;
std::unique_ptr<PreferenceStore> instance;

// An empty variable counts as unset, so no path is built on an empty base.
QString requireVariable(const char* name) {
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        fail(text::translate("preferences", "the environment variable %1 is not set").arg(QLatin1String(name)));
    return value;
}

// The per-user data folder of the system, as the directory locator names it.
QString locateDataDirectory(HostSystem system) {
    switch (system) {
    case HostSystem::windows:
        return requireVariable("APPDATA");
    case HostSystem::linux: {
        const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
        // With HOME=/home/user and no XDG_DATA_HOME this gives /home/user/.local/share; when
        // XDG_DATA_HOME is set it is taken as it stands and HOME is not needed.
        return xdg.isEmpty() ? requireVariable("HOME") + QStringLiteral("/.local/share") : xdg;
    }
    case HostSystem::macos:
    case HostSystem::other:
        break;
    }
    return {};
}

// A missing or blank file yields an empty object, as on a first run. Unreadable or malformed
// content fails instead: starting empty there would let the next setString replace the user's
// data.
QJsonObject readStoreFile(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        fail(text::translate("preferences", "The preference store %1 cannot be read.").arg(path));
    const QByteArray content = file.readAll();
    if (content.trimmed().isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        fail(text::translate("preferences", "The preference store %1 is not valid JSON; it was left as it is.")
                 .arg(path));
    return document.object();
}

void registerComponent(const char* component, const std::function<void()>& registration) {
    try {
        registration();
    } catch (const std::exception& error) {
        console::writeLine(console::Stream::output,
                           QStringLiteral("Failed to register %1: %2. The application may not work as expected.")
                               .arg(QLatin1String(component), QString::fromUtf8(error.what())));
        // Passed on so that registerPlatformServices stops here: after a failed directory locator,
        // storeRegistered must stay false.
        throw;
    }
}

} // namespace

QString PreferenceStore::filePath() {
    if (dataDirectory.isEmpty())
        return {};
    return joinPath(storeSystem, {dataDirectory, folderName, QStringLiteral("preferences.json")});
}

QCoro::Task<PreferenceStore*> PreferenceStore::getInstance() {
    if (!storeRegistered)
        fail(text::translate("preferences", "The preference store is not available on this system."));
    if (!instance) {
        auto store = std::make_unique<PreferenceStore>();
        if (storeSystem == HostSystem::macos) {
            // The keys come back with the prefix setString saved them under, so they match
            // getString's lookup. Values are turned into strings because getString returns nothing
            // for other types.
            QSettings defaults(QSettings::NativeFormat, QSettings::UserScope, folderName);
            for (const QString& key : defaults.allKeys())
                store->values_.insert(key, defaults.value(key).toString());
        } else {
            store->values_ = readStoreFile(filePath());
        }
        // Set only once loading has succeeded, so a failed load leaves it null and the next call
        // reads again.
        instance = std::move(store);
    }
    co_return instance.get();
}

std::optional<QString> PreferenceStore::getString(const QString& key) const {
    const QJsonValue value = values_.value(keyPrefix + key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

QCoro::Task<bool> PreferenceStore::setString(const QString& key, const QString& value) {
    values_.insert(keyPrefix + key, value);
    if (storeSystem == HostSystem::macos) {
        QSettings defaults(QSettings::NativeFormat, QSettings::UserScope, folderName);
        defaults.setValue(keyPrefix + key, value);
        // Writes the change out now, so that the status below reports on it.
        defaults.sync();
        co_return defaults.status() == QSettings::NoError;
    }
    // Written whole to a temporary file and renamed, so a crash never leaves a broken store.
    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // Each step runs only if the one before succeeded; without the commit the old file stays in
    // place.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(QJsonDocument(values_).toJson(QJsonDocument::Compact)) >= 0 && file.commit();
    if (!written) {
        console::writeLine(
            console::Stream::error,
            QStringLiteral("The preference store %1 could not be written: %2").arg(path, file.errorString()));
    }
    co_return written;
}

// The registration and directory are kept, but pointers handed out earlier by getInstance are no
// longer valid.
void PreferenceStore::resetForTesting() {
    instance.reset();
}

namespace preferences {

void registerPlatformServices(HostSystem system) {
    if (system == HostSystem::other)
        return;
    storeSystem = system;
    registerComponent("the directory locator", [system] { dataDirectory = locateDataDirectory(system); });
    registerComponent("the preference store", [] { storeRegistered = true; });
}

} // namespace preferences
