#pragma once

#include <QString>

// The systems whose rules the launcher knows. Logic that differs by system takes one of these,
// so tests on one machine can check the rules of all three.
enum class HostSystem { windows, macos, linux, other };

HostSystem runningSystem();

// "\" on Windows, "/" elsewhere.
QString pathSeparator(HostSystem system);

// Joins the pieces with the system's separator; no normalisation.
QString joinPath(HostSystem system, const QStringList& pieces);
