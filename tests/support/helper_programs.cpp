/*
 * Lets a test program act as its own helper process. runIfAsked() looks at the first argument and
 * either runs one of four modes and gives its exit code, or gives none so that the normal run goes
 * on. The modes listen on ports, probe ports, record their arguments or emit chosen bytes.
 * selfCommand() and writeScript() make the command lines and scripts that can start such a run.
 * savedPath and savedLine are shared between serve(), which has them filled, and the handlers that
 * end the process.
 */
#include "helper_programs.h"

#include "platform/child_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>
#else
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace helpers {
namespace {

// One word of the system's shell.
QString quoteWord(const QString& text) {
#ifdef Q_OS_WIN
    return platform::quoteForCmd(text); // for a batch file's lines: no "%" in helpers' arguments
#else
    // A single quote cannot stand inside single quotes, so each one closes them, adds an escaped
    // quote and opens them again: it's becomes 'it'\''s'.
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
#endif
}

bool writeFile(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::Truncate) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | mode) && file.write(bytes) == bytes.size();
}

// The datastore of a development server stand-in: a line when it starts, the rest only when it
// is asked to end gracefully, as App Engine's local datastore saves on shutdown.
char savedPath[4096];
// Plain arrays, filled before the handler is installed, so that the handler has nothing to
// allocate.
char savedLine[256];

void saveAndExit() {
#ifdef Q_OS_UNIX
    // This runs inside a signal handler, where only async-signal-safe calls are allowed: hence
    // open, write and _exit rather than QFile and exit.
    const int file = ::open(savedPath, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (file >= 0) {
        [[maybe_unused]] const auto written = ::write(file, savedLine, std::strlen(savedLine));
        ::close(file);
    }
    ::_exit(0);
#else
    if (FILE* file = std::fopen(savedPath, "ab")) {
        std::fputs(savedLine, file);
        std::fclose(file);
    }
    ExitProcess(0);
#endif
}

#ifdef Q_OS_UNIX
void onTerm(int) {
    saveAndExit();
}
#else
BOOL WINAPI onConsoleControl(DWORD) {
    saveAndExit();
    return TRUE;
}
#endif

bool keepDatastore(const QString& file, const QByteArray& text) {
    const QByteArray path = QFile::encodeName(file);
    const QByteArray saved = text + " saved\n";
    // A length equal to the array's is refused too, because the copies below include the
    // terminating zero: the longest line is 255 bytes.
    if (path.size() >= qsizetype(sizeof savedPath) || saved.size() >= qsizetype(sizeof savedLine))
        return false;
    std::memcpy(savedPath, path.constData(), path.size() + 1);
    std::memcpy(savedLine, saved.constData(), saved.size() + 1);
    // The "started" line is written before the handler is in place, so a "saved" line can never
    // come first.
    if (!QDir().mkpath(QFileInfo(file).absolutePath()) || !writeFile(file, text + " started\n", QIODevice::Append))
        return false;
#ifdef Q_OS_UNIX
    std::signal(SIGTERM, onTerm);
#else
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
#endif
    return true;
}

int serve(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Read as Unicode: a Windows program's argv is in the ANSI code page.
    const QStringList arguments = QCoreApplication::arguments();
    // Arguments 2 and 3 are the ports and the name used in the output; options follow from 4. On
    // Unix "--ignore-term" and "--datastore" both set what SIGTERM does, so the later one wins.
    for (qsizetype i = 4; i < arguments.size(); ++i) {
        if (arguments[i] == u"--ignore-term") {
#ifdef Q_OS_UNIX
            std::signal(SIGTERM, SIG_IGN);
#else
            SetConsoleCtrlHandler(nullptr, TRUE); // Ctrl+C, as askToEnd sends it, calls no handler
#endif
        } else if (arguments[i] == u"--datastore" && i + 1 < arguments.size()) {
            if (!keepDatastore(arguments[++i], argv[3]))
                return 3;
        } else if (arguments[i] == u"--pid-file" && i + 1 < arguments.size()) {
            if (!writeFile(arguments[++i], QByteArray::number(QCoreApplication::applicationPid())))
                return 3;
        }
    }
    for (const QByteArray& port : QByteArray(argv[2]).split(',')) {
        auto* server = new QTcpServer(&app);
        if (!server->listen(QHostAddress::Any, port.toUShort())) {
            std::fprintf(stderr, "cannot listen on %s: %s\n", port.constData(), qPrintable(server->errorString()));
            return 3;
        }
        // Clients are accepted and dropped at once, which is enough for a probe that only asks
        // whether something listens.
        QObject::connect(server, &QTcpServer::newConnection, server, [server] {
            while (QTcpSocket* socket = server->nextPendingConnection())
                socket->deleteLater();
        });
        // Port 0 lets the system choose a free port, so the number has to be printed for the
        // caller to learn it.
        if (port == "0")
            std::printf("%d\n", server->serverPort());
    }
    std::printf("%s on standard output\n", argv[3]);
    // Output to a pipe is held back until flushed, and exec() does not return while the server
    // runs. Whoever reads this line knows that all the ports are listening.
    std::fflush(stdout);
    std::fprintf(stderr, "%s on standard error\n", argv[3]);
    return app.exec();
}

int checkListening(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (int i = 2; i < argc; ++i) {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("localhost"), QByteArray(argv[i]).toUShort());
        // Whatever does not connect within two seconds counts as free, a timeout as well as a
        // refusal.
        std::printf("%s %s\n", argv[i], socket.waitForConnected(2000) ? "listening" : "free");
    }
    return 0;
}

int record(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString prefix = arguments[2];
    QByteArray lines;
    for (const QString& argument : arguments.mid(3))
        lines += argument.toUtf8() + '\n';
    // The arguments of several runs add up in ".args", one per line, while ".cwd" keeps only the
    // last run's directory.
    const bool written =
        writeFile(prefix + QStringLiteral(".args"), lines, QIODevice::Append) &&
        writeFile(prefix + QStringLiteral(".cwd"), QDir::toNativeSeparators(QDir::currentPath()).toUtf8());
    return written ? 0 : 3;
}

int emitPieces(int argc, char** argv) {
#ifdef Q_OS_WIN
    // The bytes go out as given: text mode would turn "\n" into "\r\n".
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    for (int i = 2; i < argc; ++i) {
        const QByteArray piece(argv[i]);
        if (piece == "pause") {
            QThread::msleep(250);
            continue;
        }
        // The piece "2:no%0A" writes "no" and a line feed to standard error; with "1:" it goes to
        // standard output. Flushing after each piece keeps the order between the two streams.
        FILE* stream = piece.startsWith("2:") ? stderr : stdout;
        const QByteArray bytes = QByteArray::fromPercentEncoding(piece.mid(2));
        std::fwrite(bytes.constData(), 1, bytes.size(), stream);
        std::fflush(stream);
    }
    return 0;
}

} // namespace

std::optional<int> runIfAsked(int argc, char** argv) {
    // Each count covers the fixed arguments its mode reads; with fewer, the program runs as if not
    // asked.
    if (argc >= 4 && QByteArray(argv[1]) == "--serve")
        return serve(argc, argv);
    if (argc >= 2 && QByteArray(argv[1]) == "--check-listening")
        return checkListening(argc, argv);
    if (argc >= 3 && QByteArray(argv[1]) == "--record")
        return record(argc, argv);
    if (argc >= 2 && QByteArray(argv[1]) == "--emit")
        return emitPieces(argc, argv);
    return std::nullopt;
}

QString selfCommand(const QStringList& arguments) {
    QStringList words{quoteWord(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()))};
    for (const QString& argument : arguments)
        words.append(quoteWord(argument));
    return words.join(u' ');
}

void writeScript(const QString& path, const QString& body) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
#ifdef Q_OS_WIN
    // The system reads a batch file in a code page, where other characters could turn into
    // different ones.
    for (const QChar c : body) {
        if (c.unicode() > 0x7f)
            throw std::runtime_error("a batch script body must be ASCII: " + body.toStdString());
    }
    file.write("@echo off\r\n" + body.toLatin1().replace("\n", "\r\n") + "\r\n");
#else
    file.write("#!/bin/sh\n" + body.toUtf8() + '\n');
    file.close();
    // A new file is not executable, and without these bits the script could not be started by its
    // path.
    file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
#endif
}

QString scriptArguments() {
#ifdef Q_OS_WIN
    return QStringLiteral("%*");
#else
    // The quotes keep an argument with spaces in one piece.
    return QStringLiteral("\"$@\"");
#endif
}

std::optional<QString> wineVersion() {
#ifdef Q_OS_WIN
    using Version = const char*(CDECL*)();
    // Wine's ntdll exports this function and that of Windows does not, so finding it tells the two
    // apart.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (const auto version =
            ntdll ? reinterpret_cast<Version>(reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version")))
                  : nullptr)
        return QString::fromLatin1(version());
#endif
    return std::nullopt;
}

bool processExists(qint64 pid) {
#ifdef Q_OS_UNIX
    // Signal 0 only checks and sends nothing; EPERM means that the process exists but belongs to
    // someone else. Zero and negative numbers would address process groups, so they are ruled out
    // first.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
#else
    if (pid <= 0 || pid > MAXDWORD)
        return false;
    // A process object outlives its process while handles to it are open (QProcess keeps one):
    // it has ended once it is signalled.
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;
    // A wait of zero only polls: a timeout means not signalled yet, so still running.
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
#endif
}

} // namespace helpers
