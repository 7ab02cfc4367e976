#include "platform/process_command_line.h"

#include "platform/child_process.h"

namespace platform {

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

} // namespace platform
