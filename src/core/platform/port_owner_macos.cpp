#include "platform/port_owner.h"

#include "platform/child_process.h"

#include <QCoroTask>
#include <libproc.h>

namespace platform {

QCoro::Task<std::optional<qint64>> findListeningProcess(int port) {
    // (The list is named first: some compilers mishandle a braced list inside co_await.)
    const QStringList arguments{QStringLiteral("-nP"), QStringLiteral("-iTCP:%1").arg(port),
                                QStringLiteral("-sTCP:LISTEN"), QStringLiteral("-t")};
    const QByteArray output = co_await runForOutput(QStringLiteral("lsof"), arguments);
    // One identifier a line; lsof ends with status 1 and prints nothing when nothing listens.
    for (const QByteArray& line : output.split('\n')) {
        bool ok = false;
        const qint64 pid = line.trimmed().toLongLong(&ok);
        if (ok)
            co_return pid;
    }
    co_return std::nullopt;
}

std::optional<QString> processName(qint64 pid) {
    char name[256] = {};
    if (proc_name(static_cast<int>(pid), name, sizeof name) <= 0)
        return std::nullopt;
    return QString::fromUtf8(name);
}

} // namespace platform
