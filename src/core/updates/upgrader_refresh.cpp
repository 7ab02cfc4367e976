// The launcher version check and the dependency refresh: the two uses of the version service.

#include "base/console.h"
#include "base/dependency_dirs.h"
#include "base/detached.h"
#include "base/launcher_state.h"
#include "base/open_url.h"
#include "base/port_probe.h"
#include "base/worker.h"
#include "install/projects.h"
#include "instance/starter.h"
#include "platform/preferences.h"
#include "updates/upgrader.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QDir>
#include <QLoggingCategory>

#include <chrono>
#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace upgrader {
namespace {

Q_LOGGING_CATEGORY(lcUpdates, "tinkora.updates")

// A server still running could hold files open in a directory being deleted, leaving a half
// deleted "appengine" that still counts as installed, and the development server saves the
// projects as it ends: give the stops a bounded time to act.
QCoro::Task<> waitForTheInstanceToEnd() {
    const QDeadlineTimer deadline(10s);
    co_await starter::settleKills();
    while (true) {
        const bool devServerFree = co_await util::isPortAvailable(starter::devServerPort);
        const bool buildServerFree = co_await util::isPortAvailable(starter::buildServerPort);
        if (devServerFree && buildServerFree)
            co_return;
        if (deadline.hasExpired()) {
            qCWarning(lcUpdates) << "Ports 8888 and 9990 are not both free after 10 s; deleting anyway.";
            co_return;
        }
        co_await QCoro::sleepFor(100ms);
    }
}

// A dated copy of the projects, then the projects moved out of "build". False, with the reason
// in a snack bar, when they could not be kept: then nothing may be deleted.
QCoro::Task<bool> keepProjects(QPointer<MyHomePageState> state) {
    auto backup = std::make_shared<std::optional<QString>>();
    try {
        // Awaited from a variable: as a temporary of the co_await expression, GCC 12 destroyed the
        // function (and the result it shares) before the result was read.
        const QFuture<void> keeping = worker::run([backup] {
            *backup = projects::backUp();
            projects::keepAside();
        });
        co_await keeping;
    } catch (...) {
        const QString reason = describeError(std::current_exception());
        console::writeLine(console::Stream::error, QStringLiteral("The refresh stopped: ") + reason);
        if (state)
            state->showSnackBar(QStringLiteral("Nothing was deleted: your projects could not be kept safe. ") + reason);
        co_return false;
    }
    if (state && *backup)
        state->showSnackBar(QStringLiteral("Your projects are kept. A backup of them is in %1")
                                .arg(QDir::toNativeSeparators(**backup)));
    co_return true;
}

} // namespace

QCoro::Task<> checkLauncherVersion(QPointer<MyHomePageState> state) {
    const QString remote = co_await checkVersion();
    if (state && isNewer(remote, launcherVersion))
        state->showUpdateDialog();
}

QCoro::Task<> openUpdatePage() {
    util::openUrl(co_await getUpdateURL());
}

QCoro::Task<> refreshDependencies(QPointer<MyHomePageState> state) {
    PreferenceStore* store = co_await PreferenceStore::getInstance();
    const QString remote = co_await checkDepsVersion();
    console::write(console::Stream::output, remote.toUtf8() + '\n');
    if (!state)
        co_return;

    const QString stored = store->getString(dependency_dirs::depsVersionKey).value_or(QStringLiteral("1"));
    if (!isNewer(remote, stored)) {
        state->showSnackBar(QStringLiteral("Tinkora Is Up To Date!"));
        co_return;
    }
    state->showSnackBar(QStringLiteral("A new version is available ( ") + remote + QStringLiteral(" )!"));
    startDetached(starter::killInstance(state));
    // Until the directories are gone, nothing may start from them.
    state->changeRefreshing(true);
    struct Done {
        QPointer<MyHomePageState> state;
        ~Done() {
            if (state)
                state->changeRefreshing(false);
        }
    } done{state};
    co_await waitForTheInstanceToEnd();
    if (!state || !co_await keepProjects(state))
        co_return;
    for (const dependency_dirs::Dependency& dependency : dependency_dirs::all)
        dependency_dirs::deleteDependencyDirectory(dependency.directory);
    state->requestRedraw();
}

} // namespace upgrader

void MyHomePageState::initState() {
    startDetached(upgrader::checkLauncherVersion(this));
}

void MyHomePageState::updateDeps() {
    startDetached(upgrader::refreshDependencies(this));
}
