// The launcher version check and the dependency refresh: the two uses of the version service.

#include "base/app_dirs.h"
#include "base/dependency_dirs.h"
#include "base/installed.h"
#include "base/launcher_state.h"
#include "base/open_url.h"
#include "base/shared_set.h"
#include "ground/console.h"
#include "ground/detached.h"
#include "ground/worker.h"
#include "install/downloader.h"
#include "install/projects.h"
#include "instance/starter.h"
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "updates/upgrader.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>

#include <memory>
#include <optional>

namespace upgrader {
namespace {

// A dated copy of the projects, then the projects moved out of "build". False, with the reason
// in a snack bar, when they could not be kept: then nothing may be deleted.
QCoro::Task<bool> keepProjects(QPointer<MyHomePageState> state) {
    auto backup = std::make_shared<std::optional<QString>>();
    const QStringList setAside = projects::setAsideNow();
    try {
        // Awaited from a variable: as a temporary of the co_await expression, GCC 12 destroyed the
        // function (and the result it shares) before the result was read.
        const QFuture<void> keeping = worker::run([backup] {
            *backup = projects::backUp();
            projects::keepAside();
        });
        co_await keeping;
    } catch (...) {
        const Text reason = describeError(std::current_exception());
        console::writeLine(console::Stream::error, QStringLiteral("The refresh stopped: ") + reason.english);
        if (state)
            state->showSnackBar(
                QCoreApplication::translate("upgrader", "Nothing was deleted: your projects could not be kept safe. %1")
                    .arg(reason.shown));
        co_return false;
    }
    projects::tellSetAside(state, setAside);
    if (state && *backup)
        state->showSnackBar(QCoreApplication::translate("upgrader", "Your projects are kept. A backup of them is in %1")
                                .arg(QDir::toNativeSeparators(**backup)));
    co_return true;
}

// The screen that was told the installed version is unknown: its next press replaces it.
QPointer<MyHomePageState> toldVersionUnknown;

QString installationUnderWay() {
    return QCoreApplication::translate("upgrader", "An installation is under way, so nothing was deleted. Press "
                                                   "\"Update Tinkora\" again once it has finished.");
}

bool anyDependencyPresent() {
    for (const dependency_dirs::Dependency& dependency : dependency_dirs::all) {
        const QFileInfo info(util::appPath({dependency.directory}));
        if (info.exists() || info.isSymLink())
            return true;
    }
    return false;
}

QString removalFailure(const QString& path) {
    if (QFileInfo::exists(path))
        return QCoreApplication::translate("upgrader", "The folder %1 could not be removed: a program may still be "
                                                       "using it. Close that program and press \"Update Tinkora\" "
                                                       "again.")
            .arg(QDir::toNativeSeparators(path));
    return QCoreApplication::translate("upgrader", "Part of the old folder %1.deleting could not be removed: a program "
                                                   "may still be using it. Close that program; \"Download\" removes "
                                                   "the rest.")
        .arg(QDir::toNativeSeparators(path));
}

// In order, each on a worker: a whole SDK takes seconds to delete, and the window keeps
// answering meanwhile. The refresh ends at the first directory that cannot go. A missing one
// ends it on the console, as there is nothing left to tell the user about.
QCoro::Task<> deleteDependencies(QPointer<MyHomePageState> state) {
    for (const dependency_dirs::Dependency& dependency : dependency_dirs::all) {
        const QString path = util::appPath({dependency.directory});
        const bool present = QFileInfo::exists(path) || QFileInfo(path).isSymLink();
        try {
            const QFuture<void> deleting = worker::run(
                [name = QString(dependency.directory)] { dependency_dirs::deleteDependencyDirectory(name); });
            co_await deleting;
        } catch (...) {
            if (!present)
                throw;
            console::writeLine(console::Stream::error, QStringLiteral("The refresh stopped: ") +
                                                           describeError(std::current_exception()).english);
            if (state)
                state->showSnackBar(removalFailure(path));
            co_return;
        }
    }
    if (state)
        state->requestRedraw();
}

// True when the settings name other archives than those installed. A record without them, or
// settings without them, tell nothing: the version alone decides.
bool otherArchivesNamed(const std::optional<QString>& installed) {
    const std::optional<QString> named = downloader::namedArchives();
    return installed && named && *installed != *named;
}

// The archives of the new set fetched and verified before anything is stopped or deleted, so
// that a set that cannot be had leaves Tinkora as it is. False, with the reason in a snack bar,
// when they cannot be had.
QCoro::Task<bool> prepareNewSet(QPointer<MyHomePageState> state, TimeLimits limits) {
    try {
        QCoro::Task<> preparing = downloader::prepareArchives(limits);
        co_await std::move(preparing);
    } catch (...) {
        const Text reason = describeError(std::current_exception());
        console::writeLine(console::Stream::error, QStringLiteral("The refresh stopped: ") + reason.english);
        if (state)
            state->showSnackBar(QCoreApplication::translate(
                                    "upgrader", "Tinkora stays as it is: the new version is not available yet. %1")
                                    .arg(reason.shown));
        co_return false;
    }
    co_return true;
}

// The version service failing on its certificate is said on screen, so that a school's filter can
// be named in the settings; its other failures stay on the console.
void tellRefusal(const QPointer<MyHomePageState>& state, const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const http_client::CertificateRefused& refused) {
        if (state)
            state->showSnackBar(http_client::describeRefusal(refused.refusal));
    } catch (...) {
    }
}

// The shared set is the administrators': an account's refresh deletes nothing and fetches nothing,
// it only compares with the shared record and says who can update.
void compareWithSharedSet(MyHomePageState& state, const QString& remote) {
    const std::optional<shared_set::Record> record = shared_set::readRecord();
    const bool newer =
        !record || isNewer(remote, record->version) ||
        otherArchivesNamed(record->archives.isEmpty() ? std::nullopt : std::optional<QString>(record->archives));
    if (!newer) {
        state.showSnackBar(QCoreApplication::translate("upgrader", "Tinkora Is Up To Date!"));
        return;
    }
    state.showSnackBar(QCoreApplication::translate("upgrader", "A newer version of Tinkora ( %1 ) is available. This "
                                                               "computer's Tinkora is shared by all its accounts: an "
                                                               "administrator updates it with tinkora-offline "
                                                               "--install-for-everyone.")
                           .arg(remote));
}

} // namespace

QCoro::Task<> checkLauncherVersion(QPointer<MyHomePageState> state) {
    const QString remote = co_await checkVersion();
    if (state && isNewer(remote, launcherVersion))
        state->showUpdateDialog();
}

QCoro::Task<> openUpdatePage(QPointer<MyHomePageState> state) {
    QString address;
    try {
        address = co_await getUpdateURL();
    } catch (...) {
        tellRefusal(state, std::current_exception());
        throw;
    }
    if (!util::openUrl(address) && util::isWebAddress(address) && state)
        state->showSnackBar(
            QCoreApplication::translate("upgrader", "No web browser could be opened. Open %1 in your browser.")
                .arg(address));
}

QCoro::Task<> refreshDependencies(QPointer<MyHomePageState> state, TimeLimits limits) {
    // Busy from the press (updateDeps) until this ends, however it ends.
    struct Done {
        QPointer<MyHomePageState> state;
        ~Done() {
            if (state)
                state->changeRefresh(Refresh::none);
        }
    } done{state};
    PreferenceStore* store = co_await PreferenceStore::getInstance();
    QString remote;
    try {
        remote = co_await checkDepsVersion();
    } catch (...) {
        tellRefusal(state, std::current_exception());
        throw;
    }
    console::write(console::Stream::output, remote.toUtf8() + '\n');
    if (!state)
        co_return;
    if (util::usesSharedSet()) {
        compareWithSharedSet(*state, remote);
        co_return;
    }

    const std::optional<QString> stored = store->getString(dependency_dirs::depsVersionKey);
    if (!isNewer(remote, stored.value_or(QStringLiteral("1"))) &&
        !otherArchivesNamed(store->getString(dependency_dirs::depsArchivesKey))) {
        state->showSnackBar(QCoreApplication::translate("upgrader", "Tinkora Is Up To Date!"));
        co_return;
    }
    if (state->downloadingState()) {
        state->showSnackBar(installationUnderWay());
        co_return;
    }
    // No record (neither of the installation's requests was answered) says nothing about how old
    // the set is: it is replaced only when the user asks again, knowing that.
    if (!stored && toldVersionUnknown != state && anyDependencyPresent()) {
        toldVersionUnknown = state;
        state->showSnackBar(QCoreApplication::translate("upgrader", "The installed version of Tinkora is unknown, so "
                                                                    "nothing was deleted. Version %1 is available: "
                                                                    "press \"Update Tinkora\" again to replace the "
                                                                    "installation with it.")
                                .arg(remote));
        co_return;
    }
    toldVersionUnknown = nullptr;
    state->showSnackBar(QCoreApplication::translate("upgrader", "A new version is available ( %1 )!").arg(remote));
    state->changeRefresh(Refresh::fetching);
    if (!co_await prepareNewSet(state, limits) || !state)
        co_return;
    // Until the directories are gone, nothing may start from them.
    state->changeRefresh(Refresh::removing);
    if (!co_await starter::stopInstanceForRemoval(state) || !state || !co_await keepProjects(state))
        co_return;
    if (state->downloadingState()) {
        state->showSnackBar(installationUnderWay());
        co_return;
    }
    co_await deleteDependencies(state);
}

} // namespace upgrader

void MyHomePageState::initState() {
    startDetached(upgrader::checkLauncherVersion(this));
}

void MyHomePageState::updateDeps() {
    // One refresh at a time, and none under an installation: it would delete what is being written.
    if (refreshing() || downloadingState())
        return;
    changeRefresh(Refresh::checking);
    startDetached(upgrader::refreshDependencies(this));
}
