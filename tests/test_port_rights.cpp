#include "async_wait.h"
#include "base/app_dirs.h"
#include "base/launcher_state.h"
#include "ground/detached.h"
#include "helper_programs.h"
#include "instance/starter.h"
#include "instance/starter_session.h"
#include "platform/process_kill.h"
#include "private_network.h"
#include "temp_home.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#ifdef Q_OS_LINUX
#include <grp.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

Q_DECLARE_METATYPE(platform::EndRight)

namespace {

// The rights a port's owner or a port itself denies the launcher are made real on Linux: the
// test runs as root in a network namespace of its own (`unshare -n`, no user namespace, so
// that other users exist), and takes away the capabilities that would override them.
const char* const marker = "TINKORA_PORT_RIGHTS_NETWORK";
QString unavailable;

std::optional<int> rerunInPrivateNetwork(int argc, char** argv) {
#ifdef Q_OS_LINUX
    if (qEnvironmentVariable(marker) == QStringLiteral("1"))
        return std::nullopt;
    if (::geteuid() != 0) {
        unavailable = QStringLiteral("only root can run a process of another user and a network namespace without a "
                                     "user namespace of its own");
        return std::nullopt;
    }
    if (QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("-n"), QStringLiteral("true")}) != 0) {
        unavailable = QStringLiteral("`unshare -n` is not permitted here");
        return std::nullopt;
    }
    return privateNetwork::rerunThrough(QStringLiteral("-n"), marker, argc, argv);
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    unavailable = QStringLiteral("another user's process and a refused bind are made real on Linux only (as root, "
                                 "in a network namespace); on Windows pid 4 and WSAEACCES cannot be arranged");
    return std::nullopt;
#endif
}

#ifdef Q_OS_LINUX
// Turns one capability of this process on or off in its effective set; the permitted set keeps it.
bool setCapability(int capability, bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    const __u32 bit = 1u << (capability % 32);
    if (on)
        data[capability / 32].effective |= bit;
    else
        data[capability / 32].effective &= ~bit;
    return ::syscall(SYS_capset, &header, data) == 0;
}

bool writeSetting(const char* path, const QByteArray& value) {
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::WriteOnly) && file.write(value) == value.size();
}
#endif

} // namespace

class TestPortRights : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TempHome> home_;

    void requireNamespace() {
        if (qEnvironmentVariable(marker) != QStringLiteral("1"))
            QSKIP(qPrintable(unavailable));
    }
    void writeDevServer(const QString& body) { helpers::writeScript(util::getAppengineDevAppserverScript(), body); }

private slots:
    void initTestCase() {
        home_ = std::make_unique<TempHome>();
        const QString app = util::resolveAppDir().value_or(QString());
        QVERIFY(!app.isEmpty());
        for (const char* dir : {"appengine/bin", "build/build/war"})
            QVERIFY(QDir().mkpath(app + u'/' + QString::fromLatin1(dir)));
    }

    void endRight_data() {
        QTest::addColumn<qint64>("pid");
        QTest::addColumn<platform::EndRight>("right");
        QTest::newRow("0") << qint64(0) << platform::EndRight::system;
        if (runningSystem() == HostSystem::windows) // "System", which a reserved URL of the HTTP service shows as
            QTest::newRow("4") << qint64(4) << platform::EndRight::system;
        QTest::newRow("the launcher") << QCoreApplication::applicationPid() << platform::EndRight::denied;
    }
    void endRight() {
        QFETCH(qint64, pid);
        QFETCH(platform::EndRight, right);
        QCOMPARE(platform::endRight(pid), right);
    }

    void ownChildMayBeEnded() {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--serve"), QStringLiteral("0"), QStringLiteral("child")});
        QVERIFY(child.waitForReadyRead(10000));
        QCOMPARE(platform::endRight(child.processId()), platform::EndRight::allowed);
        child.kill();
        child.waitForFinished();
    }

    // The system's own words for a reserved port: netsh only where it exists.
    void reservedPortWords_data() {
        QTest::addColumn<HostSystem>("system");
        QTest::addColumn<bool>("netsh");
        QTest::newRow("windows") << HostSystem::windows << true;
        QTest::newRow("linux") << HostSystem::linux << false;
        QTest::newRow("macos") << HostSystem::macos << false;
    }
    void reservedPortWords() {
        QFETCH(HostSystem, system);
        QFETCH(bool, netsh);
        const QString words = starter::reservedPortWords(9990, system);
        QVERIFY(words.startsWith(QStringLiteral("Port 9990 is reserved by the system")));
        QCOMPARE(words.contains(QStringLiteral("netsh interface ipv4 show excludedportrange protocol=tcp")), netsh);
    }

    // Another user's program on 8888, which the launcher can name but not signal: no "Stop
    // Program", which would only come back to the same question.
    void ownerTheLauncherMayNotStop() {
        requireNamespace();
#ifdef Q_OS_LINUX
        QProcess other;
        other.setChildProcessModifier([] {
            ::setgroups(0, nullptr);
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(70);
        });
        other.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--serve"), QStringLiteral("8888"), QStringLiteral("another user")});
        QVERIFY(other.waitForReadyRead(10000));
        QVERIFY(setCapability(CAP_KILL, false));
        MyHomePageState state;
        startDetached(starter::startTinkora(&state));
        const QString told = QStringLiteral("Port 8888 is held by %1 (pid %2), which Tinkora Offline may not stop. "
                                            "Please close it and try again.")
                                 .arg(QCoreApplication::applicationName().left(15))
                                 .arg(other.processId());
        QTRY_COMPARE_WITH_TIMEOUT(state.startingStage(), told, 30000);
        QCOMPARE(state.startHalt(), StartHalt::failed);
        testing::awaitTask(starter::killInstance(&state));
        testing::awaitTask(starter::settleKills(), 30000);
        QVERIFY(setCapability(CAP_KILL, true));
        QCOMPARE(other.state(), QProcess::Running);
        other.kill();
        other.waitForFinished();
#endif
    }

    // Ports below net.ipv4.ip_unprivileged_port_start need CAP_NET_BIND_SERVICE: taken away from
    // the server and the launcher, the development server cannot listen on 8888, nothing does.
    void reservedPort() {
        requireNamespace();
#ifdef Q_OS_LINUX
        writeDevServer(QStringLiteral("exec ") + helpers::selfCommand({QStringLiteral("--serve"),
                                                                       QStringLiteral("8888"), QStringLiteral("dev")}));
        QVERIFY(writeSetting("/proc/sys/net/ipv4/ip_unprivileged_port_start", "10000"));
        // Taken from the bounding set, it stays away from every program this one starts (last test).
        QVERIFY(::prctl(PR_CAPBSET_DROP, CAP_NET_BIND_SERVICE, 0, 0, 0) == 0);
        QVERIFY(setCapability(CAP_NET_BIND_SERVICE, false));
        MyHomePageState state;
        startDetached(starter::startTinkora(&state));
        QTRY_COMPARE_WITH_TIMEOUT(state.startingStage(), starter::reservedPortWords(8888, HostSystem::linux), 30000);
        QCOMPARE(state.startHalt(), StartHalt::failed);
        testing::awaitTask(starter::killInstance(&state));
        testing::awaitTask(starter::settleKills(), 30000);
        QVERIFY(writeSetting("/proc/sys/net/ipv4/ip_unprivileged_port_start", "1024"));
#endif
    }
};

int main(int argc, char** argv) {
    if (const auto code = helpers::runIfAsked(argc, argv))
        return *code;
    QApplication app(argc, argv);
    if (const auto code = rerunInPrivateNetwork(argc, argv))
        return *code;
    TestPortRights test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_port_rights.moc"
