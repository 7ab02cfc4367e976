/*
 * Points the environment variables that name the user's folders at a temporary directory for as
 * long as the object lives. The constructor saves the old values, sets the new ones and only then
 * resets the preference store; the destructor restores the values and resets it again.
 */
#include "temp_home.h"

#include "platform/preferences.h"

#include <QDir>

namespace {

// The folders a Windows profile keeps its roaming application data in.
const QString roamingFolder = QStringLiteral("AppData/Roaming");

} // namespace

TempHome::TempHome() {
    // An unset variable is saved as nullopt, apart from one set to an empty value, so that the
    // destructor can unset it again.
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "APPDATA", "USERPROFILE"})
        saved_.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
    qputenv("HOME", dir_.path().toUtf8());
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
#ifdef Q_OS_WIN
    QDir(dir_.path()).mkpath(roamingFolder);
    qputenv("APPDATA", QDir::toNativeSeparators(dir_.filePath(roamingFolder)).toUtf8());
    qputenv("USERPROFILE", QDir::toNativeSeparators(dir_.path()).toUtf8());
#endif
    preferences::registerPlatformServices();
    PreferenceStore::resetForTesting();
}

TempHome::~TempHome() {
    for (const auto& [name, value] : saved_) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    PreferenceStore::resetForTesting();
}

QString TempHome::appDir() const {
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(dir_.filePath(roamingFolder + QStringLiteral("/tinkora")));
#else
    return dir_.path() + QStringLiteral("/.tinkora");
#endif
}
