#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <utility>

// nginx run by a test as a plain child process, never as the system's service (containers have
// no init): one process (`daemon off; master_process off;`) whose configuration, logs, pid file
// and temporary folders live in a folder of its own, killed when this object goes.
namespace nginx {

// The nginx program; empty when it is not installed.
QString program();

// The nginx server block of docs/mirror.md, with the named directives' values replaced (e.g.
// {"root", "/tmp/x"}); empty, with `why` set, when the block or one of the directives is missing.
QByteArray documentedServerBlock(const QList<std::pair<QByteArray, QByteArray>>& values, QString& why);

class Server {
public:
    Server() = default;
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Runs nginx with `serverBlock` as its only server and waits until `port` accepts
    // connections; false when it ended or did not listen in time (errors() then tells why).
    bool start(const QByteArray& serverBlock, quint16 port);

    QByteArray errors();          // its error log and standard streams
    QByteArray accessLog() const; // one line per request

private:
    QTemporaryDir dir_;
    QProcess process_;
};

} // namespace nginx
