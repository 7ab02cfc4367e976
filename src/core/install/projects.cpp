#include "install/projects.h"

#include "base/app_dirs.h"
#include "base/dependency_dirs.h"
#include "base/folder_wait.h"
#include "ground/errors.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

namespace projects {
namespace {

Q_LOGGING_CATEGORY(lcProjects, "tinkora.projects")

constexpr int backupsKept = 3;
const QString partialSuffix = QStringLiteral(".partial");

QString dataPath(const QString& name) {
    return util::appPath({QStringLiteral("data"), name});
}

bool present(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A dated name in the folder that is not taken yet; names sort in the order they were made.
QString freshName(const QString& folder) {
    const QString base = QDir(folder).filePath(QDateTime::currentDateTime().toString(u"yyyy-MM-dd_HH-mm-ss"));
    QString name = base;
    for (int n = 1; present(name) || present(name + partialSuffix); ++n)
        name = base + QStringLiteral("_%1").arg(n, 2, 10, QLatin1Char('0'));
    return name;
}

void makeFolder(const QString& path) {
    if (!QDir().mkpath(path))
        fail(QStringLiteral("The folder %1 cannot be created.").arg(shown(path)));
}

void move(const QString& from, const QString& to) {
    makeFolder(QFileInfo(to).absolutePath());
    try {
        util::renameFolderPatiently(from, to, std::chrono::seconds(2));
    } catch (const std::exception& error) {
        fail(QStringLiteral("The projects in %1 cannot be moved to %2 (%3).")
                 .arg(shown(from), shown(to), QString::fromUtf8(error.what())));
    }
}

// Two copies of the projects must never be merged or overwritten by a rename: the one in the
// way goes where the launcher never deletes.
void setAside(const QString& path) {
    const QString place = freshName(setAsideFolder());
    qCWarning(lcProjects).noquote() << "Two copies of the projects met; setting" << shown(path) << "aside in"
                                    << shown(place);
    move(path, place);
}

void copyFolder(const QString& from, const QString& to) {
    makeFolder(to);
    QDirIterator entries(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(entry.filePath()));
        if (entry.isSymLink())
            continue; // a datastore holds none; one pointing elsewhere is not the projects
        if (entry.isDir()) {
            makeFolder(target);
            continue;
        }
        QFile file(entry.filePath());
        if (!file.copy(target))
            fail(QStringLiteral("%1 cannot be copied to %2 (%3).")
                     .arg(shown(entry.filePath()), shown(target), file.errorString()));
    }
}

void removeOldBackups() {
    const QDir backups(backupsFolder());
    QStringList names = backups.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& name : names.filter(partialSuffix))
        QDir(backups.filePath(name)).removeRecursively(); // a copy cut short
    names.removeIf([](const QString& name) { return name.endsWith(partialSuffix); });
    for (qsizetype i = 0; i + backupsKept < names.size(); ++i) {
        if (!QDir(backups.filePath(names[i])).removeRecursively())
            qCWarning(lcProjects).noquote()
                << "The old backup" << shown(backups.filePath(names[i])) << "cannot be removed completely.";
    }
}

} // namespace

QString liveFolder() {
    return util::appPath({dependency_dirs::build.directory, QStringLiteral("build"), QStringLiteral("war"),
                          QStringLiteral("WEB-INF"), QStringLiteral("appengine-generated")});
}

QString keptFolder() {
    return dataPath(QStringLiteral("appengine-generated"));
}

QString backupsFolder() {
    return dataPath(QStringLiteral("backups"));
}

QString setAsideFolder() {
    return dataPath(QStringLiteral("set-aside"));
}

void keepAside() {
    const QString live = liveFolder();
    if (!present(live))
        return;
    if (present(keptFolder()))
        setAside(keptFolder()); // a put back that never happened: both are the students'
    move(live, keptFolder());
    qCInfo(lcProjects).noquote() << "The projects wait in" << shown(keptFolder());
}

void putBack() {
    if (!present(keptFolder()) || !QFileInfo(util::appPath({dependency_dirs::build.directory})).isDir())
        return;
    if (present(liveFolder()))
        setAside(liveFolder()); // e.g. one the archive brought
    move(keptFolder(), liveFolder());
    qCInfo(lcProjects).noquote() << "The projects are back in" << shown(liveFolder());
}

std::optional<QString> backUp() {
    const QString source = present(liveFolder()) ? liveFolder() : keptFolder();
    if (!QFileInfo(source).isDir())
        return std::nullopt;
    makeFolder(backupsFolder());
    const QString backup = freshName(backupsFolder());
    try {
        copyFolder(source, backup + partialSuffix);
    } catch (...) {
        QDir(backup + partialSuffix).removeRecursively();
        throw;
    }
    if (!QDir().rename(backup + partialSuffix, backup))
        fail(QStringLiteral("The backup %1 cannot be given its name.").arg(shown(backup)));
    removeOldBackups();
    return backup;
}

} // namespace projects
