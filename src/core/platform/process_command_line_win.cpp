/*
 * Reads the command line of another process by asking the system for it, through a function looked
 * up in ntdll at run time. The coroutine awaits nothing: readCommandLine does all the work
 * synchronously.
 */
#include "platform/process_command_line.h"

#include <vector>

#include <windows.h>
#include <winternl.h>

namespace platform {
namespace {

// ProcessCommandLineInformation (Windows 8.1 and later): the command line as a UNICODE_STRING,
// read without touching the other process's memory.
constexpr int processCommandLineInformation = 60;

using QueryInformationProcess = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);

QueryInformationProcess queryFunction() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll)
        return nullptr;
    // Through a plain function type first: the direct cast draws a cast-function-type warning.
    return reinterpret_cast<QueryInformationProcess>(
        reinterpret_cast<void (*)()>(GetProcAddress(ntdll, "NtQueryInformationProcess")));
}

std::optional<QString> readCommandLine(qint64 pid) {
    // Looked up once, at the first call; a null result is kept too, and later calls then return
    // none.
    static const QueryInformationProcess query = queryFunction();
    if (!query || pid <= 0 || pid > MAXDWORD)
        return std::nullopt;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return std::nullopt;
    ULONG needed = 0;
    // Without a buffer the call can only report the size needed. If it reports none, needed stays
    // 0 and the check below skips the read.
    query(process, processCommandLineInformation, nullptr, 0, &needed);
    std::optional<QString> line;
    if (needed >= sizeof(UNICODE_STRING)) {
        std::vector<unsigned char> buffer(needed);
        if (query(process, processCommandLineInformation, buffer.data(), needed, &needed) >= 0) {
            const auto* text = reinterpret_cast<const UNICODE_STRING*>(buffer.data());
            // Length counts bytes, not characters: 20 bytes give 10 wchar_t of two bytes each.
            if (text->Buffer && text->Length > 0)
                line = QString::fromWCharArray(text->Buffer, text->Length / sizeof(wchar_t));
        }
    }
    CloseHandle(process);
    return line;
}

} // namespace

QCoro::Task<std::optional<QString>> processCommandLine(qint64 pid) {
    co_return readCommandLine(pid);
}

} // namespace platform
