#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

// tinkora-mirror run by tests as the separate program it is (see demo_build.h for where it is).
namespace mirror_tool {

struct Outcome {
    int code = -1; // -1 when it crashed or did not end in time
    QString out, err;
};

// Runs it with the arguments and waits for its end.
Outcome run(const QStringList& arguments);
// The same while this process's event loop turns, for a tool that talks to a server of the test's.
Outcome runTurning(const QStringList& arguments);

// A running `tinkora-mirror serve ...`, killed when this object goes.
class Server : public QObject {
public:
    Server();
    ~Server() override;

    // Starts it with the arguments after "serve" and waits for its "serving ... on URL" line;
    // false when it ended or printed nothing in time (output() then tells why).
    bool start(const QStringList& arguments);

    QString origin() const { return origin_; } // e.g. "http://127.0.0.1:8765"
    quint16 port() const;
    qint64 pid() const { return process_.processId(); }
    QByteArray output() const { return output_; } // its standard output and error so far

private:
    QProcess process_;
    QByteArray output_;
    QString origin_;
};

} // namespace mirror_tool
