// The checks of a computer whose accounts share one installation: the shared set, and whether the
// instances of its accounts can be reached from the network.

#include "check/readiness_checks.h"

#include "base/installed.h"
#include "base/settings.h"
#include "base/shared_set.h"
#include "ground/errors.h"
#include "updates/upgrader.h"

#include <QDir>

namespace readiness {

Check checkSharedInstallation(const Findings& findings) {
    Check check{QStringLiteral("installation"), Status::ok, {}};
    // Without a record the version is an empty string, which then serves both as the reported fact
    // and in the comparison below.
    const std::optional<shared_set::Record> record = shared_set::readRecord();
    const QString version = record ? record->version : QString();
    check.facts.insert(QStringLiteral("installation"), QStringLiteral("shared"));
    check.facts.insert(QStringLiteral("installedVersion"), version);
    check.detail = QStringLiteral("set %1 shared by every account of this computer, in %2")
                       .arg(version, QDir::toNativeSeparators(shared_set::folder().value_or(QString())));
    bool newer = false;
    try {
        // The source's version is known only if checkVersionService stored it; otherwise the &&
        // stops before isNewer. If the comparison throws, newer stays false and the check keeps
        // its ok status.
        newer = findings.sourceVersion && upgrader::isNewer(*findings.sourceVersion, version);
    } catch (...) {
    }
    if (newer) {
        check.status = Status::warning;
        // arg() fills only this added piece, so a percent sign in the folder path already in the
        // detail is left alone.
        check.detail += QStringLiteral("; set %1 is newer: an administrator updates it with tinkora-offline "
                                       "--install-for-everyone")
                            .arg(*findings.sourceVersion);
    }
    return check;
}

Check checkDevServerAddress() {
    Check check{QStringLiteral("devServerAddress"), Status::ok, {}};
    QString address;
    try {
        // An address that is not set counts as "all", so the check describes the open case by
        // default.
        address = settings::valueOr(settings::key::devServerAddress, QStringLiteral("all"));
    } catch (...) {
        check.status = Status::failed;
        check.detail = describeSettingsError(std::current_exception());
        return check;
    }
    // Returns before the shared-set test, so loopback is ok on a shared computer too.
    if (address == u"loopback") {
        check.detail = QStringLiteral("loopback: only this computer reaches the instance");
        return check;
    }
    check.detail = QStringLiteral("all: other computers of the network reach the instance");
    // The same "all" stays ok on a computer without a shared set; only sharing turns it into a
    // warning.
    if (util::usesSharedSet()) {
        check.status = Status::warning;
        check.detail += QStringLiteral(", and on this shared computer every account's instance and its admin pages "
                                       "with it; set devServerAddress to loopback to keep each one private");
    }
    return check;
}

} // namespace readiness
