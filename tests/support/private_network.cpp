/*
 * Moves a test program into its own network namespace by running it again through unshare. The
 * first run probes which option the system permits, starts the same program with the same
 * arguments and passes on its exit code. An environment variable marks the second run, which
 * therefore goes straight on to its tests. When no option works, the reason is stored for the
 * tests to show when they skip.
 */
#include "private_network.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace privateNetwork {
namespace {

const char* const marker = "TINKORA_PRIVATE_NETWORK";
QString reason;

// "ip" lives in sbin, which an unprivileged user's PATH may lack.
const QString bringUpLoopback = QStringLiteral("PATH=\"$PATH:/usr/sbin:/sbin\" ip link set lo up");

// Tries the real thing, namespace and loopback together, because a system may permit the one and
// refuse the other. Each failure adds its cause to `why`.
bool permitted(const QString& option, QString& why) {
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {option, QStringLiteral("sh"), QStringLiteral("-c"), bringUpLoopback});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        why += QStringLiteral("`unshare %1` + `ip link set lo up`: %2 %3; ")
                   .arg(option, probe.errorString(), QString::fromLocal8Bit(probe.readAllStandardError()).trimmed())
                   .simplified();
        return false;
    }
    return true;
}

// The network namespace a process is in, as /proc names it; empty when it is gone.
QByteArray networkOf(const QString& pid) {
#ifdef Q_OS_LINUX
    char target[64] = {};
    const ssize_t length = ::readlink(qPrintable("/proc/" + pid + "/ns/net"), target, sizeof target);
    // readlink adds no terminating zero and gives -1 on failure, so the length is passed
    // explicitly and a failure becomes an empty array.
    return QByteArray(target, qMax<ssize_t>(0, length));
#else
    Q_UNUSED(pid);
    return {};
#endif
}

} // namespace

QStringList processIds() {
    const QByteArray network = networkOf(QStringLiteral("self"));
    QStringList ids;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs))
        if (pid.toLongLong() > 0 && networkOf(pid) == network)
            ids.append(pid);
    return ids;
}

bool inside() {
    return qEnvironmentVariable(marker) == QStringLiteral("1");
}

QString unavailableReason() {
    return reason;
}

std::optional<int> rerunInside(int argc, char** argv) {
    // Without this check each run would start another one without end.
    if (inside())
        return std::nullopt;
#ifdef Q_OS_WIN
    // A Windows program cannot make a namespace; scripts/wine-tests runs Wine inside one and
    // sets the marker.
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    reason = QStringLiteral("not run by scripts/wine-tests inside a private network namespace, so the tests that "
                            "use the fixed ports 8888 and 9990 do not run");
    return std::nullopt;
#endif
    QString why;
    QString option;
    // -r maps the user to root in a new user namespace, which lets an unprivileged user do this
    // where the system allows it. Plain -n needs the privilege already, and is tried second.
    for (const QString& candidate : {QStringLiteral("-rn"), QStringLiteral("-n")}) {
        if (permitted(candidate, why)) {
            option = candidate;
            break;
        }
    }
    if (option.isEmpty()) {
        why.chop(2);
        reason = QStringLiteral("no private network namespace is permitted here (%1), so the tests that use the "
                                "fixed ports 8888 and 9990 do not run")
                     .arg(why);
        return std::nullopt;
    }
    return rerunThrough(option, marker, argc, argv);
}

int rerunThrough(const QString& option, const char* variable, int argc, char** argv) {
    // After the script, sh takes the next argument as $0 and the rest as "$@", so the program path
    // and its arguments arrive intact, blanks included. exec replaces the shell, so the exit code
    // is the program's own.
    QStringList arguments{option, QStringLiteral("sh"), QStringLiteral("-c"),
                          bringUpLoopback + QStringLiteral(" && exec \"$0\" \"$@\""),
                          QCoreApplication::applicationFilePath()};
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QProcess rerun;
    auto environment = QProcessEnvironment::systemEnvironment();
    // Set for the child alone; unshare and sh hand it down to the program.
    environment.insert(QString::fromLatin1(variable), QStringLiteral("1"));
    rerun.setProcessEnvironment(environment);
    rerun.setProcessChannelMode(QProcess::ForwardedChannels);
    rerun.start(QStringLiteral("unshare"), arguments);
    // Waits without a limit, since a whole test program runs here. A crash or a failed start gives
    // 1, so it cannot pass for success.
    if (!rerun.waitForFinished(-1) || rerun.exitStatus() != QProcess::NormalExit)
        return 1;
    return rerun.exitCode();
}

} // namespace privateNetwork
