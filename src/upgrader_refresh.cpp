// The launcher version check and the dependency refresh: the two uses of the version service.

#include "dependency_dirs.h"
#include "home_page.h"
#include "platform/console.h"
#include "platform/detached.h"
#include "platform/preferences.h"
#include "starter.h"
#include "upgrader.h"
#include "util.h"

#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QLoggingCategory>

#include <chrono>

using namespace std::chrono_literals;

namespace upgrader {
namespace {

Q_LOGGING_CATEGORY(lcUpdates, "tinkora.updates")

// A server still running could hold files open in a directory being deleted, leaving a half
// deleted "appengine" that still counts as installed; give the kills a bounded time to act.
QCoro::Task<> waitForPortsToBeFree() {
    const QDeadlineTimer deadline(10s);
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
    co_await waitForPortsToBeFree();
    if (!state)
        co_return;
    for (const dependency_dirs::Dependency& dependency : dependency_dirs::all)
        dependency_dirs::deleteDependencyDirectory(dependency.directory);
    state->requestRedraw();
}

} // namespace upgrader
