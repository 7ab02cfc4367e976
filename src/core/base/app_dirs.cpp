/*
 * Turns environment variables into the absolute paths the installation is built from. A variable
 * is looked up by the rules of the given HostSystem, refused if empty or relative, and stripped of
 * trailing separators before names are joined to it. The optional-returning functions give nothing
 * for an unsupported system but still throw for a bad variable, and requireAppDir turns that
 * missing result into an error too. Nothing is cached, so each call reads the environment again.
 */
#include "base/app_dirs.h"

#include "base/dependency_dirs.h"
#include "base/installed.h"
#include "ground/errors.h"

#include <QDir>
#include <QProcessEnvironment>
#include <stdexcept>

namespace util {
namespace {

// Windows matches environment names without regard to case; elsewhere they are exact.
QString environmentValue(HostSystem system, const QString& name) {
    const auto environment = QProcessEnvironment::systemEnvironment();
    if (system != HostSystem::windows)
        return environment.value(name);
    // The comparison follows the system argument, not the platform the code runs on, so "APPDATA"
    // also finds a key spelled "AppData".
    for (const QString& key : environment.keys()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return environment.value(key);
    }
    return {};
}

bool isAbsoluteFor(HostSystem system, const QString& path) {
    if (system == HostSystem::windows) {
        // The separator after the colon is required: "C:\x" passes, while "C:x" is relative to the
        // current folder of drive C.
        const bool drive =
            path.size() >= 3 && path[0].isLetter() && path[1] == u':' && (path[2] == u'\\' || path[2] == u'/');
        return drive || path.startsWith(QStringLiteral("\\\\"));
    }
    return path.startsWith(u'/');
}

} // namespace

// The directory a path is built from must be a usable absolute path; anything else would put
// the installation somewhere relative to wherever the launcher happens to run.
QString requireDirectoryVariable(HostSystem system, const QString& name) {
    const QString value = environmentValue(system, name);
    // An unset variable and one set to an empty text both end here, since the lookup returns an
    // empty string for either.
    if (value.isEmpty())
        fail(text::translate("util", "The environment variable %1 is not set.").arg(name));
    if (!isAbsoluteFor(system, value))
        fail(text::translate("util", "The environment variable %1 is not an absolute path.").arg(name));
    QString trimmed = value;
    const QString separator = pathSeparator(system);
    // Roots must survive the trimming: "/home/a//" becomes "/home/a", but "/" stays because of its
    // size. "C:\" has three characters and stays too, as "C:" alone would mean the current folder
    // of that drive.
    while (trimmed.size() > 1 && trimmed.endsWith(separator) && !(system == HostSystem::windows && trimmed.size() == 3))
        trimmed.chop(1);
    return trimmed;
}

std::optional<QString> resolveAppDir(HostSystem system) {
    switch (system) {
    case HostSystem::windows:
        return joinPath(system,
                        {requireDirectoryVariable(system, QStringLiteral("APPDATA")), QStringLiteral("tinkora")});
    case HostSystem::macos:
        return joinPath(system, {requireDirectoryVariable(system, QStringLiteral("HOME")), QStringLiteral("Library"),
                                 QStringLiteral("Application"), QStringLiteral("Tinkora")});
    case HostSystem::linux:
        return joinPath(system, {requireDirectoryVariable(system, QStringLiteral("HOME")), QStringLiteral(".tinkora")});
    case HostSystem::other:
        break;
    }
    return std::nullopt;
}

std::optional<QString> resolveHomeDir(HostSystem system) {
    switch (system) {
    case HostSystem::windows:
        return requireDirectoryVariable(system, QStringLiteral("UserProfile"));
    case HostSystem::macos:
    case HostSystem::linux:
        return requireDirectoryVariable(system, QStringLiteral("HOME"));
    case HostSystem::other:
        break;
    }
    return std::nullopt;
}

QString requireAppDir(HostSystem system) {
    const auto appDir = resolveAppDir(system);
    if (!appDir)
        fail(text::translate("util",
                             "This system has no application directory: only Windows, macOS and Linux are supported."));
    return *appDir;
}

QString appPath(const QStringList& names, HostSystem system) {
    return joinPath(system, QStringList{requireAppDir(system)} + names);
}

QString getAppengineDevAppserverScript(HostSystem system) {
    const QString script =
        system == HostSystem::windows ? QStringLiteral("dev_appserver.cmd") : QStringLiteral("dev_appserver.sh");
    return joinPath(system, {depsFolder(system), dependency_dirs::appengine.directory, QStringLiteral("bin"), script});
}

} // namespace util
