// The checks of this machine: its ports, Java, the drive, the application directory and what is
// installed. Each only looks.

#include "check/readiness_checks.h"

#include "base/app_dirs.h"
#include "base/dependency_dirs.h"
#include "base/disk_space.h"
#include "base/installed.h"
#include "base/port_probe.h"
#include "base/source.h"
#include "ground/errors.h"
#include "instance/starter.h"
#include "platform/child_process.h"
#include "platform/port_owner.h"
#include "platform/preferences.h"
#include "platform/process_command_line.h"
#include "updates/upgrader.h"

#include <QCoroProcess>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>

namespace readiness {
namespace {

// What an installation needs when the archives' lengths are unknown.
constexpr qint64 fixedMinimumBytes = qint64(3) * 1000 * 1000 * 1000;
// Bounds the wait for a java that starts but does not end.
constexpr int javaTimeLimitMs = 15000;

// The folder itself, or the nearest one above it that exists.
QFileInfo nearestExisting(const QString& path) {
    QFileInfo place(path);
    // Climbs one folder at a time: with only /home/a present, /home/a/x/y gives /home/a. The root,
    // or a path that is its own parent, ends the climb even if it does not exist, so callers still
    // have to test the result.
    while (!place.exists() && !place.isRoot() && place.absolutePath() != place.absoluteFilePath())
        place = QFileInfo(place.absolutePath());
    return place;
}

// When the directory cannot be determined, the check is filled in as failed with the reason, so
// the caller can return it as it stands.
std::optional<QString> appDirOrProblem(Check& check) {
    try {
        return util::requireAppDir();
    } catch (...) {
        check.status = Status::failed;
        check.detail = describeError(std::current_exception()).english;
        return std::nullopt;
    }
}

} // namespace

// A free port passes at once. For a taken one, the check looks up the process that listens and
// passes only if its command line shows it to be one of the launcher's own servers; a start can
// live with those, but not with a stranger on the port.
QCoro::Task<Check> checkPort(int port) {
    Check check{QStringLiteral("port%1").arg(port), Status::ok, QStringLiteral("free")};
    try {
        if (co_await util::isPortAvailable(port))
            co_return check;
    } catch (...) {
        check.status = Status::failed;
        check.detail = describeError(std::current_exception()).english;
        co_return check;
    }
    std::optional<qint64> pid;
    try {
        // A failed lookup is treated like an owner the system does not tell: the port is in use
        // either way, and only the name is missing from the report.
        pid = co_await platform::findListeningProcess(port);
    } catch (...) {
    }
    // From here on the port is known to be taken, so the check stays failed unless the holder is
    // recognised below.
    check.status = Status::failed;
    if (!pid || *pid == 0) {
        check.detail = QStringLiteral("in use by a program the system does not name");
        co_return check;
    }
    const QString name = platform::processName(*pid).value_or(QStringLiteral("a program"));
    const std::optional<QString> commandLine = co_await platform::processCommandLine(*pid);
    std::optional<QString> appDir;
    try {
        // A failure here is left to the application directory's own check. Without the directory
        // no server can be recognised, so the holder is reported as foreign.
        appDir = util::resolveAppDir();
    } catch (...) {
    }
    // As the starter tells its own servers: their command line names the application directory.
    if (commandLine && appDir && starter::refersToAppDir(*commandLine, *appDir, runningSystem())) {
        check.status = Status::ok;
        check.detail = QStringLiteral("a Tinkora server is running: %1 (pid %2)").arg(name).arg(*pid);
        co_return check;
    }
    check.detail = QStringLiteral("in use by %1 (pid %2), which is not part of Tinkora").arg(name).arg(*pid);
    co_return check;
}

QCoro::Task<Check> checkJava() {
    Check check{QStringLiteral("java"), Status::failed, {}};
    // The path found serves the early answer and the report only.
    const QString found = QStandardPaths::findExecutable(QStringLiteral("java"));
    if (found.isEmpty()) {
        check.detail = QStringLiteral("no java on the PATH: the build server needs it");
        co_return check;
    }
    // By its bare name, as the starter runs it.
    QProcess process;
    process.setProgram(QStringLiteral("java"));
    process.setArguments({QStringLiteral("-version")});
    // java writes its version to standard error; merged, it can be read together with standard
    // output.
    process.setProcessChannelMode(QProcess::MergedChannels);
    try {
        co_await platform::startChild(&process);
    } catch (...) {
        check.detail = describeError(std::current_exception()).english;
        co_return check;
    }
    // A short run may be over before the wait begins, and waiting for a finished process gives
    // false, which would look like a timeout. Hence the state is asked first.
    const bool ended = process.state() == QProcess::NotRunning ||
                       co_await qCoro(process).waitForFinished(std::chrono::milliseconds(javaTimeLimitMs));
    // Trimming also drops the carriage return that ends a line on Windows.
    const QString firstLine = QString::fromLocal8Bit(process.readAll()).section(u'\n', 0, 0).trimmed();
    if (!ended || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // Ends a java that outlasted the time limit; one that has already ended is not affected.
        process.kill();
        check.detail = QStringLiteral("%1 -version did not end well").arg(QDir::toNativeSeparators(found));
        co_return check;
    }
    check.status = Status::ok;
    check.detail = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(found), firstLine);
    co_return check;
}

Check checkDiskSpace(const Findings& findings) {
    Check check{QStringLiteral("diskSpace"), Status::ok, {}};
    const std::optional<QString> appDir = appDirOrProblem(check);
    if (!appDir)
        return check;
    // A drive can only be asked about through a path that exists, and before the first
    // installation the application directory may not.
    const QStorageInfo drive(nearestExisting(*appDir).absoluteFilePath());
    // A drive that is invalid or not ready gets the same -1 that bytesAvailable gives when it
    // cannot tell, so one test below covers them all.
    const qint64 free = drive.isValid() && drive.isReady() ? drive.bytesAvailable() : -1;
    if (free < 0) {
        check.status = Status::warning;
        check.detail = QStringLiteral("the free space of the drive cannot be read");
        return check;
    }
    // The archives stay until each is unpacked beside them; unpacked, jars and classes take
    // about twice the room of the archive.
    const qint64 needed = findings.archiveBytes
                              ? *findings.archiveBytes + findings.unpackedBytes.value_or(2 * *findings.archiveBytes)
                              : fixedMinimumBytes;
    // With archives of 1 GB that unpack to 1.8 GB, the need is 2.8 GB; with the unpacked size
    // unknown it is 1 + 2 = 3 GB. With no lengths at all the fixed 3 GB apply, and the text says
    // so.
    const QString figures = QStringLiteral("%1 free on %2; an installation needs %3%4")
                                .arg(disk_space::describeSize(free).english, QDir::toNativeSeparators(drive.rootPath()),
                                     disk_space::describeSize(needed).english,
                                     findings.archiveBytes ? QString() : QStringLiteral(" (a fixed minimum)"));
    if (free >= needed) {
        check.detail = figures;
        return check;
    }
    // An installed machine starts without more room; only a new set would not fit.
    check.status = util::isDepsDownloaded() ? Status::warning : Status::failed;
    check.detail = QStringLiteral("not enough: ") + figures;
    return check;
}

// Tries the write with a temporary file instead of reading the rights, as ACLs or a read-only
// mount can forbid what the mode seems to allow. If the directory is not there yet, the nearest
// folder above it is tried in its place.
Check checkAppDirectory() {
    Check check{QStringLiteral("appDirectory"), Status::ok, {}};
    const std::optional<QString> appDir = appDirOrProblem(check);
    if (!appDir)
        return check;
    const QFileInfo place = nearestExisting(*appDir);
    const QString where = QDir::toNativeSeparators(place.absoluteFilePath());
    // Removed again as it goes: nothing is left behind.
    QTemporaryFile probe(QDir(place.absoluteFilePath()).filePath(QStringLiteral(".tinkora-check-XXXXXX")));
    // The nearest existing place may be a file, in which no folder can be made; it is tested
    // first, so that no probe is attempted there.
    if (!place.isDir() || !probe.open()) {
        check.status = Status::failed;
        check.detail = QStringLiteral("%1 cannot be written: %2").arg(where, probe.errorString());
        return check;
    }
    // Set only once the probe has succeeded: a failed check leaves this fact out of the JSON
    // report.
    check.facts.insert(QStringLiteral("appDirectory"), QDir::toNativeSeparators(*appDir));
    // The two paths differ exactly when the search had to climb, which means the directory has yet
    // to be made.
    check.detail = place.absoluteFilePath() == QFileInfo(*appDir).absoluteFilePath()
                       ? QStringLiteral("%1 can be written").arg(where)
                       : QStringLiteral("%1 does not exist yet; %2 can be written, so it can be made")
                             .arg(QDir::toNativeSeparators(*appDir), where);
    if (util::usesSharedSet())
        check.detail += QStringLiteral("; it holds this account's own projects, backups and build cache");
    return check;
}

// Starts as a warning, which the early returns keep: nothing installed, an unreadable or missing
// version, or a newer set on offer all leave the machine ready. Only a failure to find out whether
// a set is installed makes the check fail.
QCoro::Task<Check> checkInstallation(const Findings& findings) {
    Check check{QStringLiteral("installation"), Status::warning, {}};
    QString offered = findings.sourceVersion ? QStringLiteral("set %1").arg(*findings.sourceVersion)
                                             : QStringLiteral("the source's set");
    if (!source::kitFolder().isEmpty())
        offered += QStringLiteral(" from the ") + kitName();
    // Left before a fact is set, so the facts of an account's own installation do not mix with
    // those of the shared one.
    if (util::usesSharedSet())
        co_return checkSharedInstallation(findings);
    // Holds for the returns up to the point where a set is found; inserting the same key again
    // then replaces it with "own".
    check.facts.insert(QStringLiteral("installation"), QStringLiteral("none"));
    bool installed = false;
    try {
        installed = util::isDepsDownloaded();
    } catch (...) {
        check.status = Status::failed;
        check.detail = describeError(std::current_exception()).english;
        co_return check;
    }
    if (!installed) {
        check.detail = QStringLiteral("nothing installed yet; \"Download\" installs %1").arg(offered);
        co_return check;
    }
    check.facts.insert(QStringLiteral("installation"), QStringLiteral("own"));
    std::optional<QString> recorded;
    try {
        // An unregistered or unreadable preference store ends up in the handler below, which still
        // reports the set as installed.
        PreferenceStore* store = co_await PreferenceStore::getInstance();
        recorded = store->getString(dependency_dirs::depsVersionKey);
    } catch (...) {
        check.detail = QStringLiteral("installed, but the installed version cannot be read: %1")
                           .arg(describeError(std::current_exception()).english);
        co_return check;
    }
    if (!recorded) {
        check.detail = QStringLiteral("installed, with no record of its version");
        co_return check;
    }
    check.facts.insert(QStringLiteral("installedVersion"), *recorded);
    bool newer = false;
    try {
        // With no version known from the source there is nothing to compare, so an installed set
        // with a recorded version passes even when the source could not be reached.
        newer = findings.sourceVersion && upgrader::isNewer(*findings.sourceVersion, *recorded);
    } catch (...) {
    }
    if (newer) {
        check.detail =
            QStringLiteral("set %1 installed; %2 is newer: \"Update Tinkora\" replaces it").arg(*recorded, offered);
        co_return check;
    }
    check.status = Status::ok;
    // The source is mentioned only when its version was learnt earlier in the run, which is why
    // the source checks have to come before this one.
    check.detail = findings.sourceVersion ? QStringLiteral("set %1 installed, as the source offers").arg(*recorded)
                                          : QStringLiteral("set %1 installed").arg(*recorded);
    co_return check;
}

} // namespace readiness
