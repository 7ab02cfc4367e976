#include "async_wait.h"
#include "base/app_dirs.h"
#include "base/port_probe.h"
#include "base/settings.h"
#include "ground/detached.h"
#include "helper_programs.h"
#include "home_page.h"
#include "instance/starter.h"
#include "platform/child_process.h"
#include "platform/process_kill.h"
#include "private_network.h"
#include "temp_home.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

#ifdef Q_OS_WIN
constexpr bool windows = true;
#else
constexpr bool windows = false;
#endif

QString why(const char* text) {
    return QStringLiteral("Under Wine %1: %2").arg(helpers::wineVersion().value_or(QString()), QLatin1String(text));
}

const char* const noPortOwners =
    "closing and restarting stop servers by the owner of their port, which Wine does not tell (owner PID 0)";

const char* const cannotRefuse = "On Windows every process of the user can be terminated: no program refuses to stop.";

// The fake servers' helper lines end in CRLF on Windows.
QString lines(QString text) {
    return text.remove(u'\r');
}

} // namespace

// Whole starts against fake servers that really listen on 8888 and 9990, in a private network
// namespace. The fake programs (shell scripts, or batch scripts on Windows) note their arguments
// and working directory through this test program, which then serves as the server and notes its
// identifier. On Windows the application directory lies below a user name holding spaces,
// letters beyond ASCII and cmd's metacharacters.
class TestStartInstance : public QObject {
    Q_OBJECT
private:
    const QString starting = QStringLiteral("Starting Tinkora..");
    const QString terminating = QStringLiteral("Terminating previous session..");
    const QString buildserver = QStringLiteral("Starting tinkora buildserver..");
    const QString running = QStringLiteral("Tinkora Local Instance is running!");
    const QString portTaken = QStringLiteral(
        "Either a previous buildserver is running or the buildserver port is unavailable, please kill the process "
        "using the buildserver port and try again.");

    std::unique_ptr<TempHome> home_;
    QTemporaryDir bin_;
    QByteArray oldPath_, oldAppData_;
    std::unique_ptr<MyHomePageState> state_;
    QStringList stages_;
    QList<QProcess*> squatters_;

    QString bin(const QString& name) const { return QDir::toNativeSeparators(bin_.filePath(name)); }
    QString record(const QString& name) const {
        QFile file(bin_.filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // A path below the application directory, as the system under test writes it.
    QString appPath(const QStringList& names = {}) const {
        const QString app =
            windows ? QString::fromLocal8Bit(qgetenv("APPDATA")) + QStringLiteral("\\tinkora") : home_->appDir();
        return (QStringList{app} + names).join(windows ? u'\\' : u'/');
    }
    // A script line that notes the script's arguments and working directory under the name.
    QString recording(const QString& name) const {
        return helpers::selfCommand({QStringLiteral("--record"), bin(name)}) + u' ' + helpers::scriptArguments() +
               u'\n';
    }
    // A script line that becomes (or on Windows runs) the server.
    QString serving(const QString& port, const QString& name, const QString& text) const {
        return (windows ? QString() : QStringLiteral("exec ")) +
               helpers::selfCommand({QStringLiteral("--serve"), port, text, QStringLiteral("--pid-file"),
                                     bin(name + QStringLiteral(".pid"))});
    }
    // Output redirected to a file of the record directory (its path holds no character that
    // sh or cmd reads inside double quotes).
    QString into(const char* redirect, const QString& name) const {
        return QStringLiteral(" %1 \"%2\"\n").arg(QLatin1String(redirect), bin(name));
    }
    qint64 pid(const QString& name) const { return record(name + QStringLiteral(".pid")).trimmed().toLongLong(); }
    static bool portFree(int port) { return testing::awaitTask(util::isPortAvailable(port)); }

    // The search path with the record directory first and without any other Java runtime.
    QByteArray searchPath(bool withOthers) const {
        QStringList entries{bin_.path()};
        for (const QString& entry : QString::fromLocal8Bit(oldPath_).split(QDir::listSeparator(), Qt::SkipEmptyParts))
            if (withOthers || QStandardPaths::findExecutable(QStringLiteral("java"), {entry}).isEmpty())
                entries.append(entry);
        return QDir::toNativeSeparators(entries.join(QDir::listSeparator())).toLocal8Bit();
    }

    // Another program holding a port before the start.
    QProcess* squat(int port, const QStringList& extra = {}) {
        auto* process = new QProcess(this);
        process->start(QCoreApplication::applicationFilePath(),
                       QStringList{QStringLiteral("--serve"), QString::number(port), QStringLiteral("squatter")} +
                           extra);
        process->waitForReadyRead(10000);
        squatters_.append(process);
        return process;
    }

    void start() { startDetached(starter::startTinkora(state_.get())); }

private slots:
    void initTestCase() {
        if (!privateNetwork::inside())
            QSKIP(qPrintable(privateNetwork::unavailableReason()));
        home_ = std::make_unique<TempHome>();
        oldAppData_ = qgetenv("APPDATA");
        if (windows) {
            // Wine's cmd expands %NAME% again in what %* hands a batch script (Windows does not),
            // so under Wine the fake scripts would note another folder than they were given.
            QString user = QStringLiteral("Zo\u00EB M\u00FCller & Co %USERNAME% (1)^!");
            if (helpers::wineVersion()) {
                user.remove(QStringLiteral("%USERNAME% "));
                qInfo("%s", qPrintable(why("the user name holds no %NAME%, which its cmd would expand")));
            }
            qputenv("APPDATA",
                    QDir::toNativeSeparators(home_->path() + u'/' + user + QStringLiteral("/AppData/Roaming"))
                        .toLocal8Bit());
        }
        for (const char* dir : {"appengine/bin", "build/build/war", "build/build/dexCache", "buildserver"})
            QVERIFY(QDir().mkpath(appPath({QString::fromLatin1(dir)})));
        for (const char* jar : {"one.jar", "two.jar"})
            QFile(appPath({QStringLiteral("buildserver"), QString::fromLatin1(jar)})).open(QIODevice::WriteOnly);

        helpers::writeScript(util::getAppengineDevAppserverScript(),
                             recording(QStringLiteral("dev")) +
                                 serving(QStringLiteral("8888"), QStringLiteral("dev"), QStringLiteral("dev server")));
        helpers::writeScript(
            bin(windows ? QStringLiteral("java.cmd") : QStringLiteral("java")),
            recording(QStringLiteral("java")) +
                helpers::selfCommand({QStringLiteral("--check-listening"), QStringLiteral("8888")}) +
                into(">", QStringLiteral("java.saw")) +
                serving(QStringLiteral("9990"), QStringLiteral("java"), QStringLiteral("build server")));
        helpers::writeScript(bin(windows ? QStringLiteral("explorer.cmd") : QStringLiteral("x-www-browser")),
                             recording(QStringLiteral("browser")) +
                                 helpers::selfCommand({QStringLiteral("--check-listening"), QStringLiteral("8888"),
                                                       QStringLiteral("9990")}) +
                                 into(">>", QStringLiteral("browser.args")));
        oldPath_ = qgetenv("PATH");
        qputenv("PATH", searchPath(true));
        settings::useValues(QJsonObject{{QStringLiteral("shutdownToken"), QStringLiteral("abcde")}},
                            QStringLiteral("test settings"));
    }

    void cleanupTestCase() {
        // Port waits of ended sessions stop within a second; let them, so none outlives the test.
        QTest::qWait(1500);
        if (!oldPath_.isEmpty())
            qputenv("PATH", oldPath_);
        if (windows)
            qputenv("APPDATA", oldAppData_);
    }

    void init() {
        // Records only: the fake programs (batch scripts on Windows) stay.
        for (const QString& name : QDir(bin_.path()).entryList({QStringLiteral("*.*")}, QDir::Files))
            if (!name.endsWith(QStringLiteral(".cmd")))
                QFile::remove(bin_.filePath(name));
        state_ = std::make_unique<MyHomePageState>();
        stages_.clear();
        connect(state_.get(), &MyHomePageState::redraw, this, [this] {
            if (stages_.isEmpty() || stages_.last() != state_->startingStage())
                stages_.append(state_->startingStage());
        });
    }

    void cleanup() {
        // The browser opener of a start that reached running notes what it saw a moment later;
        // it must not write into the next test's record.
        // (Each opening notes its address, then what it saw of the two ports: three lines.)
        const qsizetype openings = stages_.count(running);
        QTRY_VERIFY_WITH_TIMEOUT(record(QStringLiteral("browser.args")).count(u'\n') >= 3 * openings, 15000);
        for (QProcess* squatter : std::as_const(squatters_)) {
            squatter->kill();
            squatter->waitForFinished();
            delete squatter;
        }
        squatters_.clear();
        testing::awaitTask(starter::killInstance(state_.get()));
        // Wine cannot tell the servers' ports to the close: they are stopped by what they noted.
        if (helpers::wineVersion()) {
            for (const char* server : {"dev", "java"})
                if (const qint64 id = pid(QString::fromLatin1(server)))
                    platform::terminateProcess(id);
        }
        QTRY_VERIFY_WITH_TIMEOUT(portFree(8888) && portFree(9990), 10000);
        testing::awaitTask(starter::settleKills(), 30000); // no stop left waiting into the next case
        state_.reset();
    }

    void wholeStartCopyAndClose() {
        start();
        QTRY_VERIFY_WITH_TIMEOUT(state_->runningState(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(lines(record(QStringLiteral("browser.args"))),
                                  QStringLiteral("http://localhost:8888\n8888 listening\n9990 listening\n"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(stages_, (QStringList{starting, buildserver, running}), 30000);
        QVERIFY(state_->startingState());
        QVERIFY(!state_->downloadingState());

        const QString war = appPath({QStringLiteral("build"), QStringLiteral("build"), QStringLiteral("war")});
        QCOMPARE(record(QStringLiteral("dev.args")), QStringLiteral("--port=8888\n--address=0.0.0.0\n%1\n").arg(war));
        QCOMPARE(lines(record(QStringLiteral("java.saw"))), QStringLiteral("8888 listening\n"));
        QCOMPARE(record(QStringLiteral("java.cwd")), appPath({QStringLiteral("buildserver")}));
        const QStringList javaArguments{
            QStringLiteral("-Xms3000m"),
            QStringLiteral("-Xmx3000m"),
            QStringLiteral("-Djava.awt.headless=true"),
            QStringLiteral("-classpath"),
            QStringLiteral("*"),
            QStringLiteral("com.daruru.quimbradore.buildserver.BuildServer"),
            QStringLiteral("--dexCacheDir"),
            appPath({QStringLiteral("build"), QStringLiteral("build"), QStringLiteral("dexCache")}),
            QStringLiteral("--shutdownToken"),
            QStringLiteral("abcde")};
        QCOMPARE(record(QStringLiteral("java.args")), javaArguments.join(u'\n') + u'\n');

        QTRY_VERIFY_WITH_TIMEOUT(starter::logs().contains(QStringLiteral("build server on standard error")), 30000);
        const QString copied = starter::copyLogs();
        for (const char* line : {"dev server on standard output", "dev server on standard error",
                                 "build server on standard output", "build server on standard error"})
            QVERIFY2(copied.contains(QLatin1String(line)), line);

        const qint64 devPid = pid(QStringLiteral("dev"));
        const qint64 javaPid = pid(QStringLiteral("java"));
        testing::awaitTask(starter::killInstance(state_.get()));
        QVERIFY(!state_->runningState());
        QVERIFY(!state_->startingState());
        if (helpers::wineVersion())
            QSKIP(qPrintable(why(noPortOwners)));
        QTRY_VERIFY_WITH_TIMEOUT(portFree(8888) && portFree(9990), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!helpers::processExists(devPid) && !helpers::processExists(javaPid), 30000);
        QCOMPARE(stages_.last(), running); // closing leaves the stage text as it was

        QTest::qWait(300);
        QCOMPARE(record(QStringLiteral("browser.args")).count(QStringLiteral("http://")), 1);
    }

    // The script's arguments reach it, and through it the program it runs, as they were given,
    // whatever cmd or sh would otherwise read in them.
    void scriptArgumentsArriveIntact_data() {
        QTest::addColumn<QString>("argument");
        QTest::newRow("spaces and letters beyond ASCII") << QStringLiteral("C:\\Users\\Zo\u00EB M\u00FCller\\AppData");
        QTest::newRow("operators") << QStringLiteral("a & echo pwned > pwned.txt | more < nul ^& (x) ; $(y) `z`");
        QTest::newRow("variables") << QStringLiteral("%PATH% %~dp0 %1 100% !PATH! $HOME");
        QTest::newRow("trailing backslash") << QStringLiteral("C:\\dir with space\\");
        QTest::newRow("empty") << QString();
        QTest::newRow("star") << QStringLiteral("*");
    }
    void scriptArgumentsArriveIntact() {
        QFETCH(QString, argument);
        if (argument.contains(u'%') && helpers::wineVersion())
            QSKIP(qPrintable(why("its cmd expands %NAME% again in what %* puts into a batch script, which Windows "
                                 "does not, so the fake script cannot pass a \"%\" on unchanged")));
        const QString script = bin(windows ? QStringLiteral("probe.cmd") : QStringLiteral("probe"));
        helpers::writeScript(script, recording(QStringLiteral("probe")));
        QProcess process;
        process.setProgram(script);
        process.setArguments({QStringLiteral("--port=8888"), argument, QStringLiteral("last")});
        process.setWorkingDirectory(bin_.path());
        testing::awaitTask(platform::startChild(&process));
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(record(QStringLiteral("probe.args")), QStringLiteral("--port=8888\n%1\nlast\n").arg(argument));
        QVERIFY(!QFile::exists(bin_.filePath(QStringLiteral("pwned.txt"))));
    }

    void cmdIsNotGivenWhatItCannotCarry_data() {
        QTest::addColumn<QString>("argument");
        QTest::newRow("double quote") << QStringLiteral("a\" & echo pwned");
        QTest::newRow("line feed") << QStringLiteral("a\necho pwned");
        QTest::newRow("carriage return") << QStringLiteral("a\recho pwned");
    }
    void cmdIsNotGivenWhatItCannotCarry() {
        QFETCH(QString, argument);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, platform::quoteForCmd(argument));
    }

    void startRightAfterCloseIsNotStoppedByTheClose() {
        if (helpers::wineVersion())
            QSKIP(qPrintable(why(noPortOwners)));
        start();
        QTRY_VERIFY_WITH_TIMEOUT(state_->runningState(), 30000);
        const qint64 oldDev = pid(QStringLiteral("dev"));
        const qint64 oldJava = pid(QStringLiteral("java"));
        // The close's kills are still looking for their processes when the new start begins.
        startDetached(starter::killInstance(state_.get()));
        start();
        QTRY_VERIFY_WITH_TIMEOUT(pid(QStringLiteral("java")) != oldJava && state_->runningState(), 30000);
        QVERIFY(pid(QStringLiteral("dev")) != oldDev);
        QTest::qWait(1000);
        QVERIFY(helpers::processExists(pid(QStringLiteral("dev"))));
        QVERIFY(helpers::processExists(pid(QStringLiteral("java"))));
        QVERIFY(!portFree(8888) && !portFree(9990));
    }

    void devServerPortTakenAtStart() {
        if (helpers::wineVersion())
            QSKIP(qPrintable(why(noPortOwners)));
        QProcess* squatter = squat(8888, {home_->appDir()}); // an old server of ours
        QVERIFY(!portFree(8888));
        start();
        QTRY_VERIFY_WITH_TIMEOUT(state_->runningState(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(stages_, (QStringList{starting, terminating, starting, buildserver, running}), 30000);
        QCOMPARE(squatter->state(), QProcess::NotRunning);
        QCOMPARE(squatter->exitStatus(), QProcess::CrashExit);
    }

    void buildServerPortTaken() {
        QProcess* squatter = squat(9990);
        start();
        // Wine hides a port's owner: then there is nobody to name.
        const QString who = helpers::wineVersion() ? QStringLiteral("another program")
                                                   : QStringLiteral("%1 (pid %2)")
                                                         .arg(QCoreApplication::applicationName().left(15))
                                                         .arg(squatter->processId());
        const QString told =
            portTaken + QStringLiteral(" Port 9990 is used by %1, which is not part of Tinkora.").arg(who);
        QTRY_COMPARE_WITH_TIMEOUT(state_->startingStage(), told, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(stages_, (QStringList{starting, buildserver, told}), 30000);
        QTest::qWait(500);
        QVERIFY(!QFile::exists(bin_.filePath(QStringLiteral("java.args"))));
        QVERIFY(!state_->runningState());
        QVERIFY(state_->startingState());
        QVERIFY(!portFree(8888)); // the development server keeps running
        QCOMPARE(record(QStringLiteral("browser.args")), QString());
    }

    void portHeldByAProgramThatWillNotStop() {
        if (windows)
            QSKIP(qPrintable(cannotRefuse));
        QProcess* squatter = squat(8888, {QStringLiteral("--ignore-term"), home_->appDir()});
        start();
        QTRY_VERIFY_WITH_TIMEOUT(state_->startingStage().startsWith(QStringLiteral("Port 8888")), 60000);
        QCOMPARE(state_->startingStage(),
                 QStringLiteral("Port 8888 is held by another program that could not be stopped: %1 (process %2). "
                                "Please close it and try again.")
                     .arg(QCoreApplication::applicationName().left(15))
                     .arg(squatter->processId()));
        QTRY_COMPARE_WITH_TIMEOUT(
            stages_, (QStringList{starting, terminating, starting, terminating, starting, state_->startingStage()}),
            30000);
        QVERIFY(!QFile::exists(bin_.filePath(QStringLiteral("dev.args"))));
    }

    // A script that is not executable on POSIX, or absent on Windows (which has no such bit).
    void serverThatCannotBeStarted_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("text");
        const QString script = util::getAppengineDevAppserverScript();
        QTest::newRow("development server script")
            << script << QStringLiteral("The development server could not be started: Cannot start %1: ").arg(script);
        QTest::newRow("java") << bin(windows ? QStringLiteral("java.cmd") : QStringLiteral("java"))
                              << QStringLiteral("The build server could not be started: Cannot start java: ");
    }
    void serverThatCannotBeStarted() {
        QFETCH(QString, program);
        QFETCH(QString, text);
        const QString away = program + QStringLiteral(".away");
        QFile file(program);
        const auto permissions = file.permissions();
        QVERIFY(windows ? file.rename(away) : file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        qputenv("PATH", searchPath(false));
        start();
        QTRY_VERIFY_WITH_TIMEOUT(state_->startingStage().startsWith(text), 30000);
        qputenv("PATH", searchPath(true));
        QVERIFY(windows ? QFile::rename(away, program) : QFile(program).setPermissions(permissions));
        QVERIFY(!state_->runningState());
    }

    // Another program on a port of the instance is named and left running until the user asks
    // for it to be stopped; "Close Instance" goes back without stopping it.
    void otherProgramOnAPort_data() {
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("stopIt");
        QTest::newRow("8888, stopped") << 8888 << true;
        QTest::newRow("8888, gone back") << 8888 << false;
        QTest::newRow("9990, stopped") << 9990 << true;
        QTest::newRow("9990, gone back") << 9990 << false;
    }
    void otherProgramOnAPort() {
        QFETCH(int, port);
        QFETCH(bool, stopIt);
        if (helpers::wineVersion())
            QSKIP(
                qPrintable(why("the program on the port is named and stopped by the port's owner, which Wine does not "
                               "tell (owner PID 0)")));
        QProcess* other = squat(port);
        start();
        const QString named = QStringLiteral("Port %1 is used by %2 (pid %3), which is not part of Tinkora.")
                                  .arg(port)
                                  .arg(QCoreApplication::applicationName().left(15))
                                  .arg(other->processId());
        QTRY_VERIFY_WITH_TIMEOUT(state_->startingStage().endsWith(named), 30000);
        QCOMPARE(state_->startHalt(), StartHalt::otherProgram);
        QTest::qWait(1000);
        QCOMPARE(other->state(), QProcess::Running);
        if (port == 9990)
            QVERIFY(state_->startingStage().startsWith(portTaken));
        else
            QVERIFY(!QFile::exists(bin_.filePath(QStringLiteral("dev.args"))));

        if (stopIt) {
            starter::stopOtherProgram();
            QTRY_VERIFY_WITH_TIMEOUT(state_->runningState(), 30000);
            QCOMPARE(other->state(), QProcess::NotRunning);
            QCOMPARE(state_->startHalt(), StartHalt::none);
            return;
        }
        testing::awaitTask(starter::killInstance(state_.get()));
        QVERIFY(!state_->startingState());
        QCOMPARE(state_->startHalt(), StartHalt::none);
        if (port == 9990) // our development server is stopped
            QTRY_VERIFY_WITH_TIMEOUT(portFree(8888), 10000);
        QTest::qWait(500);
        QCOMPARE(other->state(), QProcess::Running);
        starter::stopOtherProgram(); // nothing is asking any more
        QTest::qWait(300);
        QCOMPARE(other->state(), QProcess::Running);
    }

    // Close Instance right after a start has begun, then a new start: the old build server may
    // still be going down, and the new start waits for 9990 instead of telling of another program.
    void startRightAfterCloseWaitsForTheBuildServerPort() {
        if (helpers::wineVersion())
            QSKIP(qPrintable(why(noPortOwners)));
        start();
        QTRY_VERIFY_WITH_TIMEOUT(state_->runningState(), 30000);
        testing::awaitTask(starter::killInstance(state_.get()));
        start();
        QTRY_VERIFY_WITH_TIMEOUT(state_->runningState(), 30000);
        QVERIFY(!stages_.contains(portTaken));
        QVERIFY(std::none_of(stages_.begin(), stages_.end(),
                             [](const QString& stage) { return stage.contains(QStringLiteral("not part of")); }));
    }

    // A second press while a start is under way starts nothing more.
    void secondStartWhileOneIsUnderWay() {
        start();
        QCOMPARE(state_->startingStage(), starting); // at once, before any probe
        QVERIFY(state_->startingState());
        start();
        QTRY_VERIFY_WITH_TIMEOUT(state_->runningState(), 30000);
        QTest::qWait(500);
        QCOMPARE(stages_, (QStringList{starting, buildserver, running}));
    }

    // A server that keeps its port after the last attempt halts the start; "Close Instance" goes back.
    void heldPortHasAWayBack() {
        if (windows)
            QSKIP(qPrintable(cannotRefuse));
        squat(8888, {QStringLiteral("--ignore-term"), home_->appDir()});
        start();
        QTRY_VERIFY_WITH_TIMEOUT(state_->startingStage().startsWith(QStringLiteral("Port 8888 is held")), 60000);
        QCOMPARE(state_->startHalt(), StartHalt::failed);
        testing::awaitTask(starter::killInstance(state_.get()));
        QVERIFY(!state_->startingState() && !state_->runningState());
        QCOMPARE(state_->startHalt(), StartHalt::none);
    }
};

TINKORA_TEST_MAIN_IN_PRIVATE_NETWORK(TestStartInstance)

#include "test_start_instance.moc"
