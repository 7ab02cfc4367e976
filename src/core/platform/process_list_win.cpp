/*
 * Walks a snapshot of the system for process identifiers, and finds a process's user by opening
 * the process, then its token, and looking up the SID held there. The handles are closed by hand.
 */
#include "platform/process_list.h"

#include <vector>

#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

namespace platform {

QList<qint64> runningProcesses() {
    QList<qint64> pids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return pids;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the structure's size is set beforehand.
    entry.dwSize = sizeof entry;
    // Identifier 0, the idle process, is left out; processUser refuses it too.
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (entry.th32ProcessID != 0)
            pids.append(entry.th32ProcessID);
    CloseHandle(snapshot);
    return pids;
}

// The user of the process's token, named by its account.
std::optional<QString> processUser(qint64 pid) {
    // Windows identifiers have 32 bits: without the upper bound the cast below would turn
    // 4294967300 into process 4.
    if (pid <= 0 || pid > MAXDWORD)
        return std::nullopt;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return std::nullopt;
    HANDLE token = nullptr;
    std::optional<QString> user;
    if (OpenProcessToken(process, TOKEN_QUERY, &token)) {
        DWORD size = 0;
        // This call is expected to fail and only reports the size needed, which varies with the
        // length of the SID.
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::vector<unsigned char> buffer(size);
        if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
            // The SID lies inside buffer, so the buffer must outlive the lookup.
            const PSID sid = reinterpret_cast<const TOKEN_USER*>(buffer.data())->User.Sid;
            wchar_t name[256], domain[256];
            DWORD nameSize = 256, domainSize = 256;
            SID_NAME_USE use;
            if (LookupAccountSidW(nullptr, sid, name, &nameSize, domain, &domainSize, &use))
                user = QString::fromWCharArray(domain) + u'\\' + QString::fromWCharArray(name);
        }
        CloseHandle(token);
    }
    CloseHandle(process);
    return user;
}

} // namespace platform
