#pragma once

#include "base/version.h"
#include "ground/time_limits.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

class MyHomePageState;

// The three values of the remote version service, fetched afresh on every call, and the two
// update checks built on them.
namespace upgrader {

QCoro::Task<QString> checkVersion();
QCoro::Task<QString> checkDepsVersion();
QCoro::Task<QString> getUpdateURL();

// The version the launcher was built as (project() in CMakeLists.txt), compared with the
// service's /version.json.
inline const QString launcherVersion = QString::fromLatin1(version::text);

// True when the candidate is strictly higher than the current version, both read as decimal
// numbers ("1.10" is lower than "1.9"). Throws, quoting the text, when one does not read as a
// number; a comparison with not-a-number is false.
bool isNewer(const QString& candidate, const QString& current);

// The start hook's check: asks the state for the update dialog when the service offers a newer
// launcher.
QCoro::Task<> checkLauncherVersion(QPointer<MyHomePageState> state);
// The update dialog's "Download": opens the page the service names; when no browser can be
// started, a snack bar gives the address instead.
QCoro::Task<> openUpdatePage(QPointer<MyHomePageState> state);
// "Update Tinkora": when the service offers a newer dependency set than the recorded one, or
// the settings name other archives than those installed, makes sure the new archives can be had
// (fetched and verified, or found in the kit), then stops the instance and deletes the three
// dependency directories; a snack bar says which it was, or why nothing was deleted.
QCoro::Task<> refreshDependencies(QPointer<MyHomePageState> state, TimeLimits limits = {});

} // namespace upgrader
