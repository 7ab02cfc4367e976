/*
 * Creates a symbolic link and reports failure as a text. On Windows success is judged by what then
 * stands at the link's path, not by the call's return value.
 */
#include "symbolic_link.h"

#include "wine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace testing {

QString makeSymbolicLink(const QString& target, const QString& link) {
#ifdef Q_OS_WIN
    // Windows distinguishes links to files from links to directories, so the target should exist
    // before the link is made.
    const DWORD flags =
        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE | (QFileInfo(target).isDir() ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0);
    const std::wstring from = QDir::toNativeSeparators(link).toStdWString();
    const std::wstring to = QDir::toNativeSeparators(target).toStdWString();
    const bool made = CreateSymbolicLinkW(from.c_str(), to.c_str(), flags);
    // Fetched before the next system call, which may overwrite it.
    const DWORD error = made ? 0 : GetLastError();
    // These are the attributes of the link itself, not of its target.
    const DWORD attributes = GetFileAttributesW(from.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return {};
    if (underWine())
        return QStringLiteral("Wine's CreateSymbolicLinkW makes no symbolic link");
    return QStringLiteral("Windows refused a symbolic link (error %1): it needs Developer Mode or the "
                          "privilege to create symbolic links")
        .arg(error);
#else
    return QFile::link(target, link) ? QString() : QStringLiteral("no symbolic link could be made at %1").arg(link);
#endif
}

} // namespace testing
