/*
 * Runs nginx as a child process on a configuration written into a temporary folder, and extracts
 * the server block of the mirror documentation so that tests can run what it shows. The caller
 * fills in the block's directives, then passes the block to start(), which wraps it in a minimal
 * configuration and tries the port until it accepts a connection. After a failure the log file and
 * the process output together give the reason.
 */
#include "nginx_server.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpSocket>

namespace nginx {
namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QString program() {
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("nginx"));
    // An unprivileged user's PATH may lack sbin.
    return onPath.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("nginx"),
                                                             {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                            : onPath;
}

QByteArray documentedServerBlock(const QList<std::pair<QByteArray, QByteArray>>& values, QString& why) {
    const QString docs = qEnvironmentVariable("TINKORA_SOURCE_DIR") + QStringLiteral("/docs/mirror.md");
    const QByteArray text = contentOf(docs);
    const qsizetype start = text.indexOf("```nginx\n");
    // Nine is the length of the opening fence with its line break, so the search for the closing
    // fence starts at the block's first character.
    const qsizetype end = text.indexOf("```", start + 9);
    if (start < 0 || end < 0) {
        why = docs + QStringLiteral(" has no nginx block");
        return {};
    }
    QString block = QString::fromUtf8(text.mid(start + 9, end - start - 9));
    for (const auto& [name, value] : values) {
        // The name followed by a blank, so that ssl_certificate never matches ssl_certificate_key.
        const QRegularExpression directive(QStringLiteral("^(\\s*%1\\s)[^;]*;").arg(QString::fromUtf8(name)),
                                           QRegularExpression::MultilineOption);
        // Finds the first matching directive only; a later one of the same name keeps its value.
        const QRegularExpressionMatch found = directive.match(block);
        if (!found.hasMatch()) {
            why = QStringLiteral("the nginx block of %1 has no %2 directive").arg(docs, QString::fromUtf8(name));
            return {};
        }
        // With {"root", "/tmp/x"}, the line "    root /srv/files;" becomes "    root /tmp/x;". The
        // captured part keeps the indentation, and replacing by position inserts the value
        // literally, backslashes included.
        block.replace(found.capturedStart(), found.capturedLength(),
                      found.captured(1) + QString::fromUtf8(value) + u';');
    }
    return block.toUtf8();
}

Server::~Server() {
    // The process must be gone before dir_ is removed, since nginx keeps its logs and pid file
    // there.
    process_.kill();
    process_.waitForFinished();
}

bool Server::start(const QByteArray& serverBlock, quint16 port) {
    // Paths quoted: the temporary folder's name is not ours to choose. user root: in a user
    // namespace only root is mapped, so nginx could not switch to nobody.
    QByteArray text = "user root;\ndaemon off;\nmaster_process off;\npid \"DIR/nginx.pid\";\n"
                      "error_log \"DIR/error.log\" info;\nevents { worker_connections 64; }\n"
                      "http {\n    access_log \"DIR/access.log\";\n";
    // Without these, nginx uses the temporary folders built into it, which an ordinary user may
    // not be able to write.
    for (const char* kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
        text += QByteArray("    ") + kind + "_temp_path \"DIR/" + kind + "\";\n";
    // Done before the caller's block is appended, so the letters DIR in that block stay untouched.
    // The closing brace written after the block ends the http section opened above.
    text.replace("DIR", dir_.path().toUtf8());
    QFile conf(dir_.filePath(QStringLiteral("nginx.conf")));
    if (!conf.open(QIODevice::WriteOnly) || conf.write(text + serverBlock + "}\n") < 0)
        return false;
    // Closing flushes the file, so nginx reads the complete configuration.
    conf.close();
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // -e: the log for what goes wrong before the configuration is read.
    process_.start(program(), {QStringLiteral("-p"), dir_.path(), QStringLiteral("-c"), conf.fileName(),
                               QStringLiteral("-e"), dir_.filePath(QStringLiteral("error.log"))});
    const QDeadlineTimer deadline(20000);
    // waitForStarted() returns at once when the process is already running and gives false when it
    // could not start, which ends the loop.
    while (process_.waitForStarted() && !deadline.hasExpired()) {
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (probe.waitForConnected(200))
            return true;
        // Serves as the pause between two attempts and also notices an nginx that has quit, for
        // instance over a bad directive, without using up the deadline.
        if (process_.waitForFinished(100))
            break;
    }
    return false;
}

QByteArray Server::errors() {
    // readAll() drains the process output, so a second call repeats the log file but not the
    // output already returned.
    return contentOf(dir_.filePath(QStringLiteral("error.log"))) + process_.readAll();
}

QByteArray Server::accessLog() const {
    return contentOf(dir_.filePath(QStringLiteral("access.log")));
}

} // namespace nginx
