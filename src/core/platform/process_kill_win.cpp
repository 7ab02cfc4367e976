#include "platform/process_kill.h"

#include "platform/child_process.h"
#include "platform/process_kill_system.h"

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <vector>

#include <windows.h>

namespace platform {
namespace {

// When the last Ctrl+C of our own asking was sent, in GetTickCount64's milliseconds.
std::atomic<ULONGLONG> lastAsked{0};

// The launcher is attached to the console when it sends Ctrl+C, so the event may reach it too, on
// a thread of its own, possibly after it has let the console go. This handler lets it live
// through its own event for a few seconds after asking (a real Ctrl+C in a console build's
// terminal within them is lost too). SetConsoleCtrlHandler(nullptr, TRUE) instead would be
// inherited by a server started before it is undone, which could then never be asked to end.
BOOL WINAPI outliveOwnAsk(DWORD event) {
    return event == CTRL_C_EVENT && GetTickCount64() - lastAsked.load() < 5000;
}

// The processes attached to our console; none when we have no console.
std::vector<DWORD> ourConsoleProcesses() {
    std::vector<DWORD> processes(16);
    DWORD count = 0;
    while ((count = GetConsoleProcessList(processes.data(), DWORD(processes.size()))) > processes.size())
        processes.resize(count);
    processes.resize(count);
    return processes;
}

// Back to the console we had, through any process still on it (the parent, when it shares it).
// Were we alone on it, it went with FreeConsole and there is none to go back to.
void reattach(const std::vector<DWORD>& processes) {
    for (const DWORD process : processes) {
        if (process != GetCurrentProcessId() && AttachConsole(process))
            return;
    }
}

// The processes of a job, as far as the system lists them at once.
std::vector<DWORD> jobProcesses(HANDLE job) {
    struct {
        JOBOBJECT_BASIC_PROCESS_ID_LIST list;
        ULONG_PTR more[63];
    } ids{};
    ids.list.NumberOfAssignedProcesses = 64;
    if (!QueryInformationJobObject(job, JobObjectBasicProcessIdList, &ids, sizeof ids, nullptr))
        return {};
    std::vector<DWORD> processes;
    for (DWORD i = 0; i < ids.list.NumberOfProcessIdsInList && i < 64; ++i)
        processes.push_back(static_cast<DWORD>(ids.list.ProcessIdList[i]));
    return processes;
}

// Without a job the group is its leader alone, reached by its identifier: only while that is still
// the process started.
bool leaderStillSame(const ProcessGroup& group) {
    return !group.members.empty() && stillSame(group.members.front());
}

} // namespace

namespace processes {

// The creation time, which a process given the same identifier later cannot share.
std::optional<quint64> startTime(qint64 pid) {
    if (pid <= 0 || pid > MAXDWORD)
        return std::nullopt;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return std::nullopt;
    FILETIME created{}, exited{}, kernel{}, user{};
    const bool read = GetProcessTimes(process, &created, &exited, &kernel, &user) != 0;
    CloseHandle(process);
    if (!read)
        return std::nullopt;
    return (quint64(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

} // namespace processes

EndRight endRight(qint64 pid) {
    if (pid <= 0 || pid == 4)
        return EndRight::system;
    if (!mayTerminate(pid, QCoreApplication::applicationPid(), runningSystem()) || pid > MAXDWORD)
        return EndRight::denied;
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED ? EndRight::denied : EndRight::allowed;
    CloseHandle(process);
    return EndRight::allowed;
}

// Every process of the job shares the server's hidden console unless it made its own: one Ctrl+C
// there reaches them all.
bool askGroupToEnd(ProcessGroup& group) {
    if (!group.job)
        return leaderStillSame(group) && askToEnd(group.leader);
    for (const DWORD process : jobProcesses(group.job))
        if (askToEnd(process))
            return true;
    return false;
}

bool terminateGroup(ProcessGroup& group) {
    if (!group.job)
        return leaderStillSame(group) && terminateProcess(group.leader);
    return TerminateJobObject(group.job, 1) != 0;
}

bool groupRunning(ProcessGroup& group) {
    if (!group.job)
        return leaderStillSame(group) && isRunning(group.leader);
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION information{};
    if (!QueryInformationJobObject(group.job, JobObjectBasicAccountingInformation, &information, sizeof information,
                                   nullptr))
        return leaderStillSame(group) && isRunning(group.leader);
    return information.ActiveProcesses > 0;
}

bool inGroup(qint64 pid, ProcessGroup& group) {
    if (pid <= 0 || pid > MAXDWORD)
        return false;
    if (!group.job)
        return pid == group.leader && leaderStillSame(group);
    const std::vector<DWORD> processes = jobProcesses(group.job);
    return std::find(processes.begin(), processes.end(), static_cast<DWORD>(pid)) != processes.end();
}

// The job holds its processes: nothing is left to note.
void noteLeaderEnded(ProcessGroup&) {}

bool terminateProcess(qint64 pid) {
    if (!mayTerminate(pid, QCoreApplication::applicationPid(), runningSystem()) || pid > MAXDWORD)
        return false;
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return false;
    const bool requested = TerminateProcess(process, 1) != 0;
    CloseHandle(process);
    return requested;
}

bool askToEnd(qint64 pid) {
    if (!mayTerminate(pid, QCoreApplication::applicationPid(), runningSystem()) || !isRunning(pid))
        return false;
    const DWORD target = static_cast<DWORD>(pid);
    // A child on our own console (started without one of its own) cannot be asked: Ctrl+C there
    // would reach the launcher's terminal and everything else running in it.
    const std::vector<DWORD> ours = ourConsoleProcesses();
    if (std::find(ours.begin(), ours.end(), target) != ours.end())
        return false;
    static const bool handled = SetConsoleCtrlHandler(outliveOwnAsk, TRUE) != 0;
    if (!handled)
        return false;
    // Attaching may put the console's handles in place of the standard ones, and FreeConsole may
    // close them: without a console of its own the launcher gets its own back; with one,
    // reattaching sets them up as at its start.
    const HANDLE standard[] = {GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE),
                               GetStdHandle(STD_ERROR_HANDLE)};
    // Even without a console there may be a handle that stands for none (Wine gives one to a
    // program started from a Unix shell), which AttachConsole takes for a console.
    FreeConsole();
    bool asked = false;
    if (AttachConsole(target)) {
        lastAsked = GetTickCount64();
        asked = GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != 0;
        FreeConsole();
    }
    if (!ours.empty()) {
        reattach(ours);
    } else {
        SetStdHandle(STD_INPUT_HANDLE, standard[0]);
        SetStdHandle(STD_OUTPUT_HANDLE, standard[1]);
        SetStdHandle(STD_ERROR_HANDLE, standard[2]);
    }
    return asked;
}

bool isRunning(qint64 pid) {
    if (pid <= 0 || pid > MAXDWORD)
        return false;
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return false;
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

} // namespace platform
