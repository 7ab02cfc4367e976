#pragma once

#include <QString>
#include <filesystem>

// A path for the standard library's and C libraries' file calls. On Windows it is the absolute
// path in the "\\?\" form, which lifts the 260-character limit of those calls (Qt's own file
// classes lift it themselves); elsewhere the path as it stands.
std::filesystem::path nativePath(const QString& path);
