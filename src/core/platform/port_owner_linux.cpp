#include "platform/port_owner.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QtConcurrent>

#include <algorithm>
#include <unistd.h>

namespace platform {

namespace {

// Inodes of the TCP sockets in state LISTEN (0A) on the port, from a /proc/net/tcp or tcp6 table:
// "sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid timeout inode ...".
void collectListeningInodes(const QString& table, int port, QSet<QByteArray>& inodes) {
    QFile file(table);
    if (!file.open(QIODevice::ReadOnly))
        return; // no IPv6 on this machine, for instance
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 10 || fields[3] != "0A")
            continue;
        const QByteArray local = fields[1];
        bool ok = false;
        if (local.mid(local.lastIndexOf(':') + 1).toInt(&ok, 16) == port && ok && fields[9] != "0")
            inodes.insert(fields[9]);
    }
}

bool holdsSocket(const QString& pid, const QSet<QByteArray>& links) {
    const QString fdDirectory = QStringLiteral("/proc/%1/fd").arg(pid);
    const QStringList fds = QDir(fdDirectory).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& fd : fds) {
        char target[64];
        const QByteArray path = QFile::encodeName(fdDirectory + u'/' + fd);
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        if (length > 0 && links.contains(QByteArray(target, length)))
            return true;
    }
    return false;
}

// Synchronous: reads every process's descriptor table, so it runs on a worker thread.
std::optional<qint64> findOnProc(int port) {
    QSet<QByteArray> inodes;
    collectListeningInodes(QStringLiteral("/proc/net/tcp"), port, inodes);
    collectListeningInodes(QStringLiteral("/proc/net/tcp6"), port, inodes);
    if (inodes.isEmpty())
        return std::nullopt;
    QSet<QByteArray> links;
    for (const QByteArray& inode : inodes)
        links.insert("socket:[" + inode + ']');

    QList<qint64> pids;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (ok)
            pids.append(pid);
    }
    // Lowest first: a server that forked helpers sharing its socket is the oldest of them.
    std::sort(pids.begin(), pids.end());
    for (qint64 pid : pids) {
        if (holdsSocket(QString::number(pid), links))
            return pid;
    }
    return std::nullopt;
}

} // namespace

QCoro::Task<std::optional<qint64>> findListeningProcess(int port) {
    co_return co_await QtConcurrent::run(findOnProc, port);
}

std::optional<QString> processName(qint64 pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString name = QString::fromUtf8(comm.readAll()).trimmed();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

} // namespace platform
