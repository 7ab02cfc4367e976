#include "platform/process_command_line.h"

#if defined(Q_OS_MACOS)
#include "platform/child_process.h"
#else
#include <QFile>
#endif

namespace platform {

#if defined(Q_OS_MACOS)

QCoro::Task<std::optional<QString>> processCommandLine(qint64 pid) {
    if (pid <= 0)
        co_return std::nullopt;
    // (The list is named first: some compilers mishandle a braced list inside co_await.)
    const QStringList arguments{QStringLiteral("-o"), QStringLiteral("command="), QStringLiteral("-p"),
                                QString::number(pid)};
    const QString line = QString::fromUtf8(co_await runForOutput(QStringLiteral("ps"), arguments)).trimmed();
    if (line.isEmpty())
        co_return std::nullopt;
    co_return line;
}

#else

QCoro::Task<std::optional<QString>> processCommandLine(qint64 pid) {
    if (pid <= 0)
        co_return std::nullopt;
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        co_return std::nullopt;
    QByteArray arguments = file.readAll();
    // Arguments end in NUL each; a zombie or kernel thread has none.
    if (arguments.isEmpty())
        co_return std::nullopt;
    if (arguments.endsWith('\0'))
        arguments.chop(1);
    arguments.replace('\0', ' ');
    co_return QString::fromLocal8Bit(arguments);
}

#endif

} // namespace platform
