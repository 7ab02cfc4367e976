#include "async_wait.h"
#include "base/settings.h"
#include "demo_build.h"
#include "helper_programs.h"
#include "home_page_driver.h"
#include "instance/starter.h"
#include "mirror_tool.h"
#include "platform/port_owner.h"
#include "private_network.h"
#include "raw_http.h"
#include "read_all.h"
#include "temp_home.h"
#include "widgets/snack_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define TINKORA_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TINKORA_UNDER_ASAN 1
#endif
#endif

namespace {

int openDescriptors() {
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System).size());
}

qint64 residentKiB() {
    for (const QByteArray& line : readAll(QStringLiteral("/proc/self/status")).split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Every process in this private network other than this one: its id and name.
QStringList otherProcesses() {
    const QString self = QString::number(::getpid());
    QStringList found;
    for (const QString& pid : privateNetwork::processIds())
        if (pid != self)
            found.append(pid + u' ' + QString::fromUtf8(readAll("/proc/" + pid + "/comm")).trimmed());
    return found;
}

// This process's children, zombies included; the mirror aside.
QStringList childProcesses(qint64 mirror) {
    QStringList found;
    const QByteArray self = QByteArray::number(::getpid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        if (pid.toLongLong() <= 0 || pid.toLongLong() == mirror)
            continue;
        // "PID (COMM) STATE PPID ...": the name may hold spaces, so count from its closing parenthesis.
        const QByteArray stat = readAll("/proc/" + pid + "/stat");
        const QList<QByteArray> rest = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (rest.value(1) == self)
            found.append(QString::fromUtf8(stat.left(stat.lastIndexOf(')') + 1)));
    }
    return found;
}

} // namespace

// The home screen under load with the real demo servers on ports 8888 and 9990 (in a private
// network namespace): a thousand presses of "Update Tinkora" and of "Copy Logs" in quick
// succession, a hundred start/close cycles of the local instance. Nothing may crash, and no
// process, file descriptor or memory may be left behind.
class TestLoad : public QObject {
    Q_OBJECT
private:
    QTemporaryDir work_; // the mirror's folder, the launcher's settings, a fake browser
    QByteArray oldPath_;
    std::unique_ptr<TempHome> home_;
    std::unique_ptr<mirror_tool::Server> mirror_;
    std::unique_ptr<HomePageDriver> driver_;

    QString at(const QString& name) const { return work_.filePath(name); }

    bool closeInstance() {
        if (!driver_->press(QStringLiteral("closeInstanceButton")))
            return false;
        // Stopped means: the welcome panel back, both ports free, no server process left, and the
        // stops themselves ended (one still waiting at exit would be a leaked frame).
        const bool stopped = HomePageDriver::waitFor(
            [this] {
                return driver_->panels() == u"welcome" &&
                       raw_http::request(QStringLiteral("127.0.0.1"), 8888, "/").status == 0 &&
                       raw_http::request(QStringLiteral("127.0.0.1"), 9990, "/").status == 0 &&
                       childProcesses(mirror_->pid()).isEmpty() && otherProcesses().size() == 1; // the mirror
            },
            30000);
        testing::awaitTask(starter::settleKills(), 30000);
        return stopped;
    }

    int snackBarsWaiting() { return driver_->page().findChild<SnackBarHost*>()->queued(); }

    QString describeProcesses() const {
        return QStringLiteral("children: [%1], in the network: [%2]")
            .arg(childProcesses(mirror_->pid()).join(QStringLiteral(", ")),
                 otherProcesses().join(QStringLiteral(", ")));
    }

private slots:
    void initTestCase() {
        if (!privateNetwork::inside())
            QSKIP(qPrintable(privateNetwork::unavailableReason()));
        QVERIFY2(demoSetBuilt(), "the demo set was not built: it needs JDK 17 and zip (scripts/setup installs both)");
        helpers::writeScript(at(QStringLiteral("x-www-browser")),
                             QStringLiteral("echo >> '%1'").arg(at(QStringLiteral("browser.calls"))));
        oldPath_ = qgetenv("PATH");
        qputenv("PATH", work_.path().toUtf8() + ':' + oldPath_);
        home_ = std::make_unique<TempHome>();

        const QString folder = at(QStringLiteral("mirror"));
        QVERIFY(QDir().mkpath(folder));
        mirror_ = std::make_unique<mirror_tool::Server>();
        QVERIFY2(mirror_->start({folder, QStringLiteral("--port"), QStringLiteral("0")}),
                 mirror_->output().constData());
        QStringList arguments{QStringLiteral("pack")};
        for (const char* name : {"appengine", "build", "buildserver"})
            arguments << QStringLiteral("--%1").arg(QLatin1String(name))
                      << demoBuildPath(QStringLiteral("archives/%1.zip").arg(QLatin1String(name)));
        arguments << QStringLiteral("--launcher-version") << QStringLiteral("1.0") << QStringLiteral("--deps-version")
                  << QStringLiteral("2") << QStringLiteral("--update-url")
                  << QStringLiteral("https://example.org/tinkora") << QStringLiteral("--base-address")
                  << mirror_->origin() << QStringLiteral("--out") << folder << QStringLiteral("--settings")
                  << at(QStringLiteral("settings.json"));
        const mirror_tool::Outcome packed = mirror_tool::run(arguments);
        QVERIFY2(packed.code == 0, qPrintable(packed.err));
        qputenv("TINKORA_OFFLINE_SETTINGS", at(QStringLiteral("settings.json")).toUtf8());
        settings::load();

        driver_ = std::make_unique<HomePageDriver>();
        QVERIFY(driver_->download());
        QCOMPARE(driver_->snackBars, QStringList());
        QCOMPARE(driver_->mainButton(), QStringLiteral("Start Tinkora"));
    }

    void cleanupTestCase() {
        // A run that failed half way leaves its servers behind.
        for (int port : {8888, 9990})
            if (const qint64 pid = testing::awaitTask(platform::findListeningProcess(port)).value_or(0))
                ::kill(pid_t(pid), SIGKILL);
        driver_.reset();
        mirror_.reset();
        home_.reset();
        if (!oldPath_.isEmpty())
            qputenv("PATH", oldPath_);
        qunsetenv("TINKORA_OFFLINE_SETTINGS");
    }

    // One refresh at a time: each press waits until the one before has ended and the button is
    // back; all of them end, and the installed set stays.
    void thousandUpdatePresses() {
        const int before = openDescriptors();
        const qsizetype fetched = mirror_->output().count("GET /depsVersion.json 200");
        driver_->snackBars.clear();
        QElapsedTimer clock;
        clock.start();
        auto* updateButton = driver_->page().findChild<QPushButton*>(QStringLiteral("updateButton"));
        for (int i = 0; i < 1000; ++i) {
            QVERIFY(driver_->press(QStringLiteral("updateButton")));
            QVERIFY(driver_->waitFor([&] { return driver_->snackBars.size() == i + 1 && updateButton->isEnabled(); },
                                     10000));
        }
        QCOMPARE(driver_->snackBars.size(), 1000);
        qInfo("1000 refreshes ended %lld ms after the first press", clock.elapsed());
        QCOMPARE(driver_->snackBars.count(QStringLiteral("Tinkora Is Up To Date!")), 1000);
        QCOMPARE(mirror_->output().count("GET /depsVersion.json 200") - fetched, 1000);
        QCOMPARE(driver_->mainButton(), QStringLiteral("Start Tinkora"));
        QCOMPARE(driver_->snackBarOnScreen(), QStringLiteral("Tinkora Is Up To Date!"));
        QVERIFY(snackBarsWaiting() <= 1); // not a thousand times four seconds of the same message
        // The connections to the mirror are kept for reuse; at most six to one host.
        QVERIFY2(openDescriptors() <= before + 6,
                 qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(openDescriptors())));
        QVERIFY2(childProcesses(mirror_->pid()).isEmpty(), qPrintable(describeProcesses()));
    }

    void thousandCopyLogsPresses() {
        QVERIFY(driver_->start());
        QTRY_VERIFY(starter::logs().contains(QStringLiteral("Build server listening on port 9990")));
        driver_->snackBars.clear();
        const int waiting = snackBarsWaiting();
        for (int i = 0; i < 1000; ++i)
            QVERIFY(driver_->press(QStringLiteral("copyLogsButton")));
        QTRY_COMPARE(driver_->snackBars.size(), 1000);
        QCOMPARE(driver_->snackBars.count(QStringLiteral("Logs copied to clipboard!")), 1000);
        QCOMPARE(QApplication::clipboard()->text(), starter::logs());
        QVERIFY(snackBarsWaiting() <= waiting + 1);
        QVERIFY2(closeInstance(), qPrintable(describeProcesses()));
    }

    void hundredStartCloseCycles() {
        int descriptors = 0;
        qint64 memory = 0;
        QElapsedTimer clock;
        clock.start();
        for (int cycle = 1; cycle <= 100; ++cycle) {
            QVERIFY2(driver_->start(), qPrintable(QStringLiteral("cycle %1 did not start").arg(cycle)));
            QCOMPARE(raw_http::request(QStringLiteral("localhost"), 9990, "/health").body, QByteArray("ok"));
            QVERIFY2(closeInstance(), qPrintable(QStringLiteral("cycle %1: %2").arg(cycle).arg(describeProcesses())));
            if (cycle == 1) {
                descriptors = openDescriptors();
                memory = residentKiB();
            }
        }
        const int descriptorsAfter = openDescriptors();
        const qint64 memoryAfter = residentKiB();
        qInfo("100 cycles in %lld s; after the first: %d descriptors, %lld KiB resident; after the "
              "hundredth: %d, %lld KiB",
              clock.elapsed() / 1000, descriptors, memory, descriptorsAfter, memoryAfter);
        QVERIFY2(descriptorsAfter <= descriptors,
                 qPrintable(QStringLiteral("%1 more").arg(descriptorsAfter - descriptors)));
#ifndef TINKORA_UNDER_ASAN // its quarantine holds freed memory back on purpose
        // The log buffer grows by the servers' few lines a cycle; a leak of a cycle's widgets,
        // processes or buffers would show as far more.
        QVERIFY2(memoryAfter - memory < 8 * 1024, qPrintable(QStringLiteral("%1 KiB more").arg(memoryAfter - memory)));
#endif
        QCOMPARE(readAll(at(QStringLiteral("browser.calls"))).count('\n'), 101);
    }
};

TINKORA_TEST_MAIN_IN_PRIVATE_NETWORK(TestLoad)

#include "test_load.moc"
