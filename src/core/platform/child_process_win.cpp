#include "platform/child_process.h"
#include "platform/child_process_system.h"

#include "ground/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <stdexcept>

#include <windows.h>

#include <tlhelp32.h>

namespace platform {
namespace {

bool isBatchScript(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(u"cmd", Qt::CaseInsensitive) == 0 || suffix.compare(u"bat", Qt::CaseInsensitive) == 0;
}

QString commandInterpreter() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        fail(text::translate("platform", "Cannot find the system folder, which holds cmd.exe."));
    return QString::fromWCharArray(folder, length) + QStringLiteral("\\cmd.exe");
}

// A bare name is looked for on PATH with the endings of PATHEXT, as cmd would; a path is taken
// as it stands.
QString locate(const QString& program) {
    if (!program.contains(u'/') && !program.contains(u'\\'))
        return QStandardPaths::findExecutable(program);
    return QFileInfo(program).isFile() ? program : QString();
}

// Qt closes the new process's thread handle, so the suspended thread is found by its process:
// a process created suspended has that one thread and nothing else can have added another.
bool resume(DWORD pid) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    bool resumed = false;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != pid)
            continue;
        if (const HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID)) {
            resumed = ResumeThread(thread) != DWORD(-1) || resumed;
            CloseHandle(thread);
        }
    }
    CloseHandle(snapshot);
    return resumed;
}

} // namespace

ProcessGroup::~ProcessGroup() {
    if (job)
        CloseHandle(job);
}

namespace group {

void prepare(QProcess* process, ProcessGroup& group) {
    group.job = CreateJobObjectW(nullptr, nullptr);
    if (!group.job)
        return; // the server runs outside a job, ended by its own identifier alone
    process->setCreateProcessArgumentsModifier(
        [prepared = process->createProcessArgumentsModifier()](QProcess::CreateProcessArguments* arguments) {
            prepared(arguments);
            arguments->flags |= CREATE_SUSPENDED;
        });
}

void join(qint64 pid, ProcessGroup& group) {
    if (!group.job)
        return;
    const HANDLE process = OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid));
    if (!process || !AssignProcessToJobObject(group.job, process)) {
        CloseHandle(group.job);
        group.job = nullptr;
    }
    const bool resumed = resume(static_cast<DWORD>(pid));
    const DWORD error = GetLastError();
    if (process) {
        if (!resumed)
            TerminateProcess(process, 1); // a process suspended for ever would hold what it opened
        CloseHandle(process);
    }
    if (!resumed)
        fail(text::translate("platform", "Cannot resume the new process %1 (error %2).")
                 .arg(QString::number(pid), QString::number(error)));
}

} // namespace group

void prepareChild(QProcess* process, ChildConsole console) {
    const QString found = locate(process->program());
    if (found.isEmpty())
        fail((QFileInfo(process->program()).isRelative()
                  ? text::translate("platform", "Cannot start %1: no such program was found on PATH")
                  : text::translate("platform", "Cannot start %1: no such program was found"))
                 .arg(process->program()));
    QString application = QDir::toNativeSeparators(found);
    QString commandLine;
    if (isBatchScript(application)) {
        commandLine = QStringLiteral("cmd.exe ") + batchScriptArguments(application, process->arguments());
        application = commandInterpreter();
    }
    const bool ownConsole = console == ChildConsole::own;
    // After Ctrl+C cmd.exe asks "Terminate batch job (Y/N)?" on standard input; at end of file it
    // ends the script instead of waiting for an answer nobody gives.
    if (ownConsole)
        process->setStandardInputFile(QProcess::nullDevice());
    // The program stays as the caller named it, for messages; only what CreateProcess is given
    // changes. Both texts live in the modifier, as long as the process object.
    process->setCreateProcessArgumentsModifier(
        [application, commandLine, ownConsole](QProcess::CreateProcessArguments* arguments) mutable {
            arguments->applicationName = reinterpret_cast<const wchar_t*>(application.utf16());
            if (!commandLine.isEmpty())
                arguments->arguments = reinterpret_cast<wchar_t*>(commandLine.data());
            if (ownConsole) {
                // A console of its own, never shown, that askToEnd can attach to; the standard
                // handles stay the pipes Qt set up (STARTF_USESTDHANDLES).
                arguments->flags = (arguments->flags & ~DWORD(CREATE_NO_WINDOW)) | CREATE_NEW_CONSOLE;
                arguments->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
                arguments->startupInfo->wShowWindow = SW_HIDE;
            }
        });
}

} // namespace platform
