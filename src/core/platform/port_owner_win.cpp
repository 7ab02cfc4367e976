// QueryFullProcessImageNameW and GetExtendedTcpTable belong to the Vista API level, above some
// toolchains' default.
#if !defined(_WIN32_WINNT) || _WIN32_WINNT < 0x0600
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#endif

#include "platform/port_owner.h"

// Winsock before anything that might pull in windows.h.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <iphlpapi.h>
#include <windows.h>

#include "platform/child_process.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <vector>

namespace platform {
namespace {

Q_LOGGING_CATEGORY(lcPortOwner, "tinkora.platform")

// The listening rows of one address family, or none when the system will not give the table.
template <typename Table> std::optional<QList<TcpTableRow>> listenersOf(ULONG family) {
    std::vector<char> buffer;
    DWORD size = 0;
    DWORD rc = ERROR_INSUFFICIENT_BUFFER;
    // The table may grow between asking its size and reading it.
    for (int tries = 0; tries < 4 && rc == ERROR_INSUFFICIENT_BUFFER; ++tries) {
        buffer.resize(size);
        rc = GetExtendedTcpTable(buffer.data(), &size, FALSE, family, TCP_TABLE_OWNER_PID_LISTENER, 0);
    }
    if (rc != NO_ERROR) {
        qCWarning(lcPortOwner) << "Cannot read the TCP table of address family" << family << "- error" << rc;
        return std::nullopt;
    }
    const auto* table = reinterpret_cast<const Table*>(buffer.data());
    QList<TcpTableRow> rows;
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
        const auto& row = table->table[i];
        rows.append({ntohs(static_cast<u_short>(row.dwLocalPort)), static_cast<int>(row.dwState),
                     static_cast<qint64>(row.dwOwningPid)});
    }
    return rows;
}

// netstat writes in the console's OEM code page, which Qt's decoders do not all know.
QString fromOemCodePage(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    const int length = MultiByteToWideChar(CP_OEMCP, 0, bytes.constData(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_OEMCP, 0, bytes.constData(), static_cast<int>(bytes.size()), text.data(), length);
    return QString::fromStdWString(text);
}

} // namespace

QCoro::Task<std::optional<qint64>> findListeningProcess(int port) {
    auto rows = listenersOf<MIB_TCPTABLE_OWNER_PID>(AF_INET);
    const auto rows6 = listenersOf<MIB_TCP6TABLE_OWNER_PID>(AF_INET6);
    if (rows && rows6)
        co_return listenerInTable(*rows + *rows6, port);

    // (The list is named first: some compilers mishandle a braced list inside co_await.)
    const QStringList arguments{QStringLiteral("-ano")};
    const QByteArray output = co_await runForOutput(QStringLiteral("netstat"), arguments);
    // Read by columns: the state word is translated with the display language.
    co_return parseNetstatColumns(fromOemCodePage(output), port);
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
