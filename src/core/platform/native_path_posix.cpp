/*
 * Converts the path to UTF-8 and changes nothing else, so a relative path stays relative.
 */
#include "platform/native_path.h"

std::filesystem::path nativePath(const QString& path) {
    return std::filesystem::path(path.toStdString());
}
