#include "platform/native_path.h"

#include <QDir>

std::filesystem::path nativePath(const QString& path) {
    // The "\\?\" form is taken literally: it must be absolute, cleaned of "." and "..", with
    // backslashes only.
    const QString absolute = QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
    if (absolute.startsWith(QStringLiteral("\\\\?\\")))
        return std::filesystem::path(absolute.toStdWString());
    if (absolute.startsWith(QStringLiteral("\\\\"))) // a share: \\server\share\...
        return std::filesystem::path((QStringLiteral("\\\\?\\UNC\\") + absolute.mid(2)).toStdWString());
    return std::filesystem::path((QStringLiteral("\\\\?\\") + absolute).toStdWString());
}
