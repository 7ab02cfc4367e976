/*
 * Ends a process through a handle opened with just the right to terminate it.
 */
#include "platform/process_kill.h"

#include <QCoreApplication>

#include <windows.h>

namespace platform {

bool terminateProcess(qint64 pid) {
    // Past MAXDWORD the cast below would wrap and could name another process.
    if (!mayTerminate(pid, QCoreApplication::applicationPid(), runningSystem()) || pid > MAXDWORD)
        return false;
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return false;
    const bool requested = TerminateProcess(process, 1) != 0;
    CloseHandle(process);
    return requested;
}

} // namespace platform
