#include "helper_programs.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <sys/types.h>
#else
#include <windows.h>
#endif

namespace helpers {
namespace {

QString shellQuote(const QString& text) {
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

int serve(int argc, char** argv) {
#ifdef Q_OS_UNIX
    if (argc > 4 && QByteArray(argv[4]) == "--ignore-term")
        std::signal(SIGTERM, SIG_IGN);
#endif
    QCoreApplication app(argc, argv);
    for (const QByteArray& port : QByteArray(argv[2]).split(',')) {
        auto* server = new QTcpServer(&app);
        if (!server->listen(QHostAddress::Any, port.toUShort())) {
            std::fprintf(stderr, "cannot listen on %s: %s\n", port.constData(), qPrintable(server->errorString()));
            return 3;
        }
        QObject::connect(server, &QTcpServer::newConnection, server, [server] {
            while (QTcpSocket* socket = server->nextPendingConnection())
                socket->deleteLater();
        });
        if (port == "0")
            std::printf("%d\n", server->serverPort());
    }
    std::printf("%s on standard output\n", argv[3]);
    std::fflush(stdout);
    std::fprintf(stderr, "%s on standard error\n", argv[3]);
    return app.exec();
}

int checkListening(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (int i = 2; i < argc; ++i) {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("localhost"), QByteArray(argv[i]).toUShort());
        std::printf("%s %s\n", argv[i], socket.waitForConnected(2000) ? "listening" : "free");
    }
    return 0;
}

} // namespace

std::optional<int> runIfAsked(int argc, char** argv) {
    if (argc >= 4 && QByteArray(argv[1]) == "--serve")
        return serve(argc, argv);
    if (argc >= 2 && QByteArray(argv[1]) == "--check-listening")
        return checkListening(argc, argv);
    return std::nullopt;
}

QString selfCommand(const QStringList& arguments) {
    QStringList words{shellQuote(QCoreApplication::applicationFilePath())};
    for (const QString& argument : arguments)
        words.append(shellQuote(argument));
    return words.join(u' ');
}

void writeScript(const QString& path, const QString& body) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    file.write("#!/bin/sh\n" + body.toUtf8() + '\n');
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

bool processExists(qint64 pid) {
#ifdef Q_OS_UNIX
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
#else
    if (pid <= 0 || pid > MAXDWORD)
        return false;
    // A process object outlives its process while handles to it are open (QProcess keeps one):
    // it has ended once it is signalled.
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
#endif
}

} // namespace helpers
