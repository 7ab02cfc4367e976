#pragma once

#include "platform/host_system.h"

#include <QString>
#include <QStringList>
#include <optional>

// Where the installation lives on each system.
namespace util {

// The value of an environment variable that names a directory, without a trailing separator;
// throws when it is unset or not absolute.
QString requireDirectoryVariable(HostSystem system, const QString& name);

// The application directory, or none on a system other than Windows, macOS and Linux.
// Throws when the environment variable it is built from is unset or not absolute.
std::optional<QString> resolveAppDir(HostSystem system = runningSystem());
std::optional<QString> resolveHomeDir(HostSystem system = runningSystem());

// The application directory; throws where the system has none.
QString requireAppDir(HostSystem system = runningSystem());

// The application directory joined with the given names.
QString appPath(const QStringList& names, HostSystem system = runningSystem());

// The development server's script in depsFolder (installed.h).
QString getAppengineDevAppserverScript(HostSystem system = runningSystem());

} // namespace util
