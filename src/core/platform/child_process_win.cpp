#include "platform/child_process.h"

#include "base/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <stdexcept>

#include <windows.h>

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
        fail(QStringLiteral("Cannot find the system folder, which holds cmd.exe."));
    return QString::fromWCharArray(folder, length) + QStringLiteral("\\cmd.exe");
}

// A bare name is looked for on PATH with the endings of PATHEXT, as cmd would; a path is taken
// as it stands.
QString locate(const QString& program) {
    if (!program.contains(u'/') && !program.contains(u'\\'))
        return QStandardPaths::findExecutable(program);
    return QFileInfo(program).isFile() ? program : QString();
}

} // namespace

void prepareChild(QProcess* process, ChildConsole console) {
    const QString found = locate(process->program());
    if (found.isEmpty())
        fail(QStringLiteral("Cannot start %1: no such program was found%2")
                 .arg(process->program(),
                      QFileInfo(process->program()).isRelative() ? QStringLiteral(" on PATH") : QString()));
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
