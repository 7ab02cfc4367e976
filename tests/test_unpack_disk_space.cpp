#include "ground/worker.h"
#include "install/downloader.h"
#include "read_all.h"
#include "temp_home.h"
#include "zip_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

const char* const marker = "TINKORA_OWN_MOUNTS";
QString unavailable; // why no mount namespace could be had

QString runCommand(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {};
    return QStringLiteral("`%1 %2`: %3 %4")
        .arg(program, arguments.join(u' '), process.errorString(), QString::fromLocal8Bit(process.readAll()))
        .simplified();
}

// A small tmpfs over a folder of this program's own mount namespace, for as long as it lives.
struct Tmpfs {
    Tmpfs(const QString& folder, const QString& size) : folder(folder) {
        QDir().mkpath(folder);
        problem =
            runCommand(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                 QStringLiteral("size=") + size, QStringLiteral("tmpfs"), folder});
    }
    ~Tmpfs() {
        if (problem.isEmpty())
            runCommand(QStringLiteral("umount"), {QStringLiteral("-l"), folder});
    }
    QString folder;
    QString problem;
};

QString outcome(const worker::Result& result) {
    QFuture<void> future = result.future();
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 30000))
        return QStringLiteral("<still running>");
    try {
        future.waitForFinished();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

// The room an archive needs, checked before its step writes anything, on a drive really that
// small: a 1 MiB tmpfs over the application directory, in a mount namespace of this program's own.
class TestUnpackDiskSpace : public QObject {
    Q_OBJECT

private slots:
    void roomForTheFiles_data() {
        QTest::addColumn<int>("existing"); // KiB in each file of an installed buildserver; -1: none
        QTest::addColumn<int>("unpacked"); // KiB in each of the archive's three files
        QTest::addColumn<bool>("refused");
        QTest::newRow("fresh, room enough") << -1 << 200 << false;
        QTest::newRow("fresh, too little room") << -1 << 1400 << true;
        // The installed directory stays whole until the new one is: both must fit.
        QTest::newRow("beside an installed one, room for both") << 50 << 200 << false;
        QTest::newRow("beside an installed one, room for only one") << 250 << 250 << true;
    }
    void roomForTheFiles() {
        QFETCH(int, existing);
        QFETCH(int, unpacked);
        QFETCH(bool, refused);
        if (!unavailable.isEmpty())
            QSKIP(qPrintable(unavailable));
        TempHome home;
        const Tmpfs drive(home.appDir(), QStringLiteral("1m"));
        if (!drive.problem.isEmpty())
            QSKIP(qPrintable("no tmpfs can be mounted here: " + drive.problem));
        const QString installed = home.appDir() + QStringLiteral("/buildserver");
        QList<zip_writer::Entry> entries{{"lib/"}};
        for (const char* name : {"lib/a.jar", "lib/b.jar", "start.sh"}) {
            // One letter over and over: a small archive that unpacks large.
            entries.append({name, QByteArray(unpacked * 1024, 'n'), 0, 3, zip_writer::Compression::deflated});
            if (existing >= 0) {
                QVERIFY(QDir().mkpath(installed + QStringLiteral("/lib")));
                QFile file(installed + QLatin1Char('/') + QLatin1String(name));
                QVERIFY(file.open(QIODevice::WriteOnly));
                QCOMPARE(file.write(QByteArray(existing * 1024, 'o')), existing * 1024);
            }
        }
        QVERIFY(zip_writer::write(home.appDir() + QStringLiteral("/buildserver.zip"), entries));
        const QStringList before = entriesOf(home.appDir());

        const QString error = outcome(worker::start(downloader::unpackBuildServerFiles, 0));

        if (!refused) {
            QCOMPARE(error, QString());
            QCOMPARE(readOrAbsent(installed + QStringLiteral("/lib/b.jar")), QByteArray(unpacked * 1024, 'n'));
            QCOMPARE(entriesOf(home.appDir()), QStringList{"buildserver"});
            return;
        }
        const QRegularExpression told("^Not enough free space to unpack buildserver\\.zip on the drive " +
                                      QRegularExpression::escape(QDir::toNativeSeparators(home.appDir())) +
                                      ": [0-9.]+ (MB|kB) needed, [0-9.]+ (MB|kB) free\\.$");
        QVERIFY2(told.match(error).hasMatch(), qPrintable(error));
        // Nothing was written: no working folder, no partial directory, the installed one as it was.
        QCOMPARE(entriesOf(home.appDir()), before);
        if (existing >= 0)
            QCOMPARE(readOrAbsent(installed + QStringLiteral("/lib/b.jar")), QByteArray(existing * 1024, 'o'));
    }
};

// The whole program runs again inside a mount namespace of its own (`unshare -rm`, else
// `unshare -m`), where it may mount what it likes without touching the machine's mounts.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (!qEnvironmentVariableIsSet(marker)) {
        for (const QString& option : {QStringLiteral("-rm"), QStringLiteral("-m")}) {
            if (const QString problem = runCommand(QStringLiteral("unshare"), {option, QStringLiteral("true")});
                !problem.isEmpty()) {
                unavailable += problem + QLatin1Char(' ');
                continue;
            }
            QProcess again;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(marker), QStringLiteral("1"));
            again.setProcessEnvironment(environment);
            again.setProcessChannelMode(QProcess::ForwardedChannels);
            again.start(QStringLiteral("unshare"),
                        QStringList{option, QCoreApplication::applicationFilePath()} + application.arguments().mid(1));
            if (!again.waitForFinished(-1) || again.exitStatus() != QProcess::NormalExit)
                return 1;
            return again.exitCode();
        }
        unavailable = "no private mount namespace is permitted here: " + unavailable.trimmed();
    }
    TestUnpackDiskSpace test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_unpack_disk_space.moc"
