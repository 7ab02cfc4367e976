#include "install/install_for_everyone.h"

#include "base/dependency_dirs.h"
#include "base/port_probe.h"
#include "base/progress_line.h"
#include "base/settings.h"
#include "base/shared_set.h"
#include "base/source.h"
#include "ground/console.h"
#include "ground/errors.h"
#include "install/downloader.h"
#include "instance/starter.h"
#include "platform/administrator.h"
#include "platform/folder_rights.h"
#include "platform/http_client.h"
#include "platform/port_owner.h"
#include "platform/process_command_line.h"
#include "platform/process_list.h"
#include "updates/upgrader.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QLoggingCategory>
#include <QSet>
#include <memory>
#include <optional>

namespace install_for_everyone {
namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A process as the refusal names it: its program, its user and its identifier, as far as known.
QString describeProcess(qint64 pid) {
    QStringList parts;
    if (const std::optional<QString> name = platform::processName(pid))
        parts << *name;
    if (const std::optional<QString> user = platform::processUser(pid))
        parts << QStringLiteral("user %1").arg(*user);
    return parts.join(QStringLiteral(", ")) + (parts.isEmpty() ? QString() : QStringLiteral(", ")) +
           QStringLiteral("pid %1").arg(pid);
}

// What may use the shared set now: whatever listens on the servers' ports (a server of any
// account), and every process whose command line names the shared folder. Empty when nothing.
QCoro::Task<QStringList> usersOf(QString folder) {
    QStringList users;
    QSet<qint64> named;
    for (const int port : {starter::devServerPort, starter::buildServerPort}) {
        if (co_await util::isPortAvailable(port))
            continue;
        std::optional<qint64> pid;
        try {
            pid = co_await platform::findListeningProcess(port);
        } catch (...) {
            // Something listens all the same: it is told without a name.
        }
        if (pid && *pid > 0) {
            named.insert(*pid);
            users << describeProcess(*pid) + QStringLiteral(" on port %1").arg(port);
        } else {
            users << QStringLiteral("a program on port %1").arg(port);
        }
    }
    const qint64 self = QCoreApplication::applicationPid();
    for (const qint64 pid : platform::runningProcesses()) {
        if (pid == self || named.contains(pid))
            continue;
        const std::optional<QString> line = co_await platform::processCommandLine(pid);
        if (line && starter::refersToAppDir(*line, folder, runningSystem()))
            users << describeProcess(pid);
    }
    co_return users;
}

// Throws, naming them, while anything may use the shared set: nothing of it is replaced then.
QCoro::Task<> refuseWhileUsed(QString folder) {
    QCoro::Task<QStringList> looking = usersOf(folder);
    const QStringList users = co_await std::move(looking);
    if (!users.isEmpty())
        fail(text::plain(
            QStringLiteral("Nothing was changed: the shared Tinkora may be in use (%1); stop it and run this again.")
                .arg(users.join(QStringLiteral("; ")))));
}

// The dependency-set version the source offers, which the record will hold.
QCoro::Task<QString> offeredVersion() {
    const QString version = (co_await upgrader::checkDepsVersion()).trimmed();
    bool number = false;
    version.toDouble(&number);
    if (!number)
        fail(text::plain(QStringLiteral("The version service's /depsVersion.json does not read as a number.")));
    co_return version;
}

// One progress line at a time: the next archive's first bytes, or the end, close the one before.
struct Progress {
    std::unique_ptr<ProgressLine> line;
    QString archive;

    void show(const dependency_dirs::Dependency& dependency, qint64 held, qint64 length) {
        if (dependency.archive != archive) {
            finish(QStringLiteral("verified"));
            archive = dependency.archive;
            line = std::make_unique<ProgressLine>(archive);
        }
        line->show(held, length);
    }
    void finish(const QString& note) {
        if (line)
            line->finish(note);
        line.reset();
    }
};

QCoro::Task<> installShared(QString folder) {
    const bool fromKit = !source::kitFolder().isEmpty();
    if (fromKit)
        source::checkKit();
    for (const dependency_dirs::Dependency& dependency : dependency_dirs::all)
        settings::value(dependency.digestKey); // throws, naming the setting, when one is missing
    QCoro::Task<QString> asking = offeredVersion();
    const QString version = co_await std::move(asking);
    const shared_set::Record wanted{version, downloader::namedArchives().value_or(QString())};
    const std::optional<shared_set::Record> record = shared_set::readRecord();
    if (record && record->version == wanted.version && record->archives == wanted.archives &&
        shared_set::isComplete()) {
        console::writeLine(
            console::Stream::output,
            QStringLiteral("The shared Tinkora in %1 is current (set %2).").arg(shown(folder), wanted.version));
        co_return;
    }
    QCoro::Task<> checking = refuseWhileUsed(folder);
    co_await std::move(checking);
    if (!QDir().mkpath(folder))
        fail(text::plain(QStringLiteral("The folder %1 cannot be created.").arg(shown(folder))));
    if (!platform::restrictChangesToAdministrators(folder))
        fail(text::plain(QStringLiteral("The rights of %1 cannot be set.").arg(shown(folder))));
    shared_set::openToEveryAccount(folder);
    console::writeLine(console::Stream::output, QStringLiteral("Installing set %1 into %2 from %3.")
                                                    .arg(wanted.version, shown(folder),
                                                         fromKit ? shown(source::kitFolder()) : settings::source()));

    Progress progress;
    downloader::Installation installation;
    installation.appDirectory = folder;
    installation.shared = true;
    installation.progress = [&progress](const dependency_dirs::Dependency& dependency, qint64 held, qint64 length) {
        progress.show(dependency, held, length);
    };
    // A server may have started while the archives came.
    installation.beforeReplacing = [&progress, folder] {
        progress.finish(QStringLiteral("verified"));
        return refuseWhileUsed(folder);
    };
    std::exception_ptr failure;
    try {
        QCoro::Task<> installing = downloader::installArchives(installation);
        co_await std::move(installing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        progress.finish(QStringLiteral("failed"));
        std::rethrow_exception(failure);
    }
    // Last: only a whole set is ever recorded.
    shared_set::writeRecord(wanted);
    console::writeLine(
        console::Stream::output,
        QStringLiteral("The shared Tinkora in %1 is set %2, for every account.").arg(shown(folder), wanted.version));
}

// The exit status; a failure is told here, so that no error has to leave the event loop.
QCoro::Task<int> run(QString folder) {
    try {
        QCoro::Task<> installing = installShared(folder);
        co_await std::move(installing);
        co_return 0;
    } catch (...) {
        console::writeLine(console::Stream::error,
                           QStringLiteral("tinkora-offline: ") + describeError(std::current_exception()).english);
    }
    co_return 1;
}

} // namespace

int runCommand() {
    // One sentence on standard error when it fails: the steps' debugging lines stay out.
    QLoggingCategory::setFilterRules(QStringLiteral("tinkora.*.debug=false"));
    if (!platform::runsAsAdministrator()) {
        console::writeLine(console::Stream::error,
                           QStringLiteral("tinkora-offline: nothing was changed: --install-for-everyone changes what "
                                          "every account of this computer uses, so only an administrator may run it "
                                          "(as root, for example with sudo; on Windows from an elevated prompt)."));
        return 1;
    }
    std::optional<QString> folder;
    try {
        folder = shared_set::folder();
        if (!folder)
            fail(text::plain(QStringLiteral("This system has no folder for a shared installation.")));
    } catch (...) {
        console::writeLine(console::Stream::error,
                           QStringLiteral("tinkora-offline: ") + describeError(std::current_exception()).english);
        return 1;
    }
    settings::load();
    http_client::useSystemProxy();
    return QCoro::waitFor(run(*folder));
}

} // namespace install_for_everyone
