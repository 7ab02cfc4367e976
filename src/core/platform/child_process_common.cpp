#include "platform/child_process.h"
#include "platform/child_process_system.h"

#include "ground/errors.h"
#include "ground/next_emission.h"

#include <QCoroProcess>
#include <QProcess>
#include <stdexcept>

namespace platform {

namespace {

QCoro::Task<> untilStarted(QProcess* process) {
    // The state leaves "starting" both when the program runs and when it failed to start.
    while (process->state() == QProcess::Starting)
        co_await nextEmission(process, &QProcess::stateChanged);
    if (process->state() == QProcess::NotRunning && process->error() == QProcess::FailedToStart)
        fail(text::translate("platform", "Cannot start %1: %2").arg(process->program(), process->errorString()));
}

} // namespace

QCoro::Task<> startChild(QProcess* process, ChildConsole console) {
    prepareChild(process, console);
    process->start();
    co_await untilStarted(process);
}

QCoro::Task<std::shared_ptr<ProcessGroup>> startInGroup(QProcess* process) {
    auto group = std::make_shared<ProcessGroup>();
    prepareChild(process, ChildConsole::own);
    group::prepare(process, *group);
    process->start();
    // The process exists once start() returns: a suspended one must be resumed before any wait.
    if (const qint64 pid = process->processId()) {
        group->leader = pid;
        if (const std::optional<ProcessIdentity> leader = identify(pid))
            group->members = {*leader};
        group::join(pid, *group);
    }
    QObject::connect(process, &QProcess::finished, process, [weak = std::weak_ptr(group)] {
        if (const std::shared_ptr<ProcessGroup> ended = weak.lock())
            noteLeaderEnded(*ended);
    });
    co_await untilStarted(process);
    co_return group;
}

QCoro::Task<QByteArray> runForOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    co_await startChild(&process);
    if (process.state() != QProcess::NotRunning)
        co_await qCoro(process).waitForFinished(-1);
    co_return process.readAllStandardOutput();
}

QString quoteForCmd(const QString& argument) {
    for (const QChar forbidden : {u'"', u'\r', u'\n', u'\0'}) {
        if (argument.contains(forbidden))
            throw std::invalid_argument(
                QStringLiteral("Cannot pass \"%1\" through cmd.exe: it holds a double quote, a line break or NUL.")
                    .arg(argument)
                    .toStdString());
    }
    // Between quotes cmd reads & | < > ^ ( ) as text, but still expands %NAME%. "%cd:~,%" is an
    // always defined variable cut to nothing: put after each "%", it leaves the "%" standing
    // and keeps it from opening a variable name.
    QString quoted(1, u'"');
    qsizetype backslashes = 0;
    for (const QChar c : argument) {
        backslashes = c == u'\\' ? backslashes + 1 : 0;
        quoted += c;
        if (c == u'%')
            quoted += QStringLiteral("%cd:~,%");
    }
    // Backslashes before the closing quote are doubled, or the program's parser reads \" as a quote.
    return quoted + QString(backslashes, u'\\') + u'"';
}

QString batchScriptArguments(const QString& script, const QStringList& arguments) {
    // /d: no AutoRun commands; /e:on for the "%" guard; /v:off so "!" stays text; /s /c: cmd
    // drops the outer pair of quotes and runs the rest as it stands.
    QString line = QStringLiteral("/d /e:on /v:off /s /c \"") + quoteForCmd(script);
    for (const QString& argument : arguments)
        line += u' ' + quoteForCmd(argument);
    return line + u'"';
}

} // namespace platform
