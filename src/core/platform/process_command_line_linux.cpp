#include "platform/process_command_line.h"

#include <QFile>

namespace platform {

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

} // namespace platform
