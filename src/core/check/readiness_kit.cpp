// The source checks when a kit is the source: its files stand for the two remote services.

#include "check/readiness_checks.h"

#include "base/dependency_dirs.h"
#include "base/disk_space.h"
#include "base/settings.h"
#include "base/source.h"
#include "ground/errors.h"
#include "platform/zip_extract.h"

#include <QDir>
#include <QFileInfo>

namespace readiness {

QString kitName() {
    return QStringLiteral("kit ") + QDir::toNativeSeparators(source::kitFolder());
}

Check checkKitVersion(Findings& findings) {
    Check check{QStringLiteral("versionService"), Status::failed, {}};
    try {
        const QString text = source::readKitValue(QStringLiteral("/depsVersion.json")).trimmed();
        bool number = false;
        text.toDouble(&number);
        if (!number) {
            check.detail = QStringLiteral("%1: depsVersion.json does not hold a version number").arg(kitName());
            return check;
        }
        findings.sourceVersion = text;
        check.status = Status::ok;
        check.detail = QStringLiteral("%1: dependency set %2").arg(kitName(), text);
    } catch (...) {
        check.detail = describeSettingsError(std::current_exception());
    }
    return check;
}

// Each archive is there and reads as a zip archive; its digest is checked as it is installed,
// which reads it whole.
Check checkKitArchives(Findings& findings) {
    Check check{QStringLiteral("downloads"), Status::failed, {}};
    qint64 archives = 0;
    qint64 unpacked = 0;
    try {
        for (const dependency_dirs::Dependency& dependency : dependency_dirs::all) {
            const QString path = source::kitArchive(dependency.archive, settings::value(dependency.idKey));
            archives += QFileInfo(path).size();
            unpacked += unpackedSize(path);
        }
    } catch (...) {
        check.detail = describeSettingsError(std::current_exception());
        return check;
    }
    findings.archiveBytes = archives;
    findings.unpackedBytes = unpacked;
    check.status = Status::ok;
    check.detail =
        QStringLiteral("%1 holds the three archives, %2 in all, %3 unpacked")
            .arg(kitName(), disk_space::describeSize(archives).english, disk_space::describeSize(unpacked).english);
    return check;
}

} // namespace readiness
