// QueryFullProcessImageNameW belongs to the Vista API level, above some toolchains' default.
#if !defined(_WIN32_WINNT) || _WIN32_WINNT < 0x0600
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#endif

#include "platform/port_owner.h"

#include "platform/child_process.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <windows.h>

namespace platform {

QCoro::Task<std::optional<qint64>> findListeningProcess(int port) {
    // (The list is named first: some compilers mishandle a braced list inside co_await.)
    const QStringList arguments{QStringLiteral("-ano")};
    const QByteArray output = co_await runForOutput(QStringLiteral("netstat"), arguments);
    // netstat writes in the console's current code page.
    QStringDecoder decoder(QStringDecoder::System);
    co_return parseNetstatListing(decoder.decode(output), port);
}

std::optional<QString> processName(qint64 pid) {
    if (pid <= 0 || pid > MAXDWORD)
        return std::nullopt;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return std::nullopt;
    wchar_t path[MAX_PATH];
    DWORD length = MAX_PATH;
    const bool found = QueryFullProcessImageNameW(process, 0, path, &length) != 0;
    CloseHandle(process);
    if (!found)
        return std::nullopt;
    return QFileInfo(QString::fromWCharArray(path, static_cast<int>(length))).fileName();
}

} // namespace platform
