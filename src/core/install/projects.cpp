#include "install/projects.h"

#include "base/app_dirs.h"
#include "base/dependency_dirs.h"
#include "base/folder_wait.h"
#include "base/launcher_state.h"
#include "ground/errors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <algorithm>

namespace projects {
namespace {

Q_LOGGING_CATEGORY(lcProjects, "tinkora.projects")

constexpr int backupsKept = 3;
const QString partialSuffix = QStringLiteral(".partial");
// The backups' names, one a line, in the order they were made: the date in a name is the clock's,
// which may have been wrong or be behind.
const QString orderRecord = QStringLiteral(".order");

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
        fail(text::translate("projects", "The folder %1 cannot be created.").arg(shown(path)));
}

void move(const QString& from, const QString& to) {
    makeFolder(QFileInfo(to).absolutePath());
    try {
        util::renameFolderPatiently(from, to, std::chrono::seconds(2));
    } catch (const std::exception&) {
        fail(text::translate("projects", "The projects in %1 cannot be moved to %2 (%3).")
                 .arg(shown(from), shown(to), describeError(std::current_exception())));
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
            fail(text::translate("projects", "%1 cannot be copied to %2 (%3).")
                     .arg(shown(entry.filePath()), shown(target), file.errorString()));
    }
}

// An empty datastore (no folder, or nothing in it but empty files) holds nothing to restore.
bool holdsProjects(const QString& folder) {
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        entries.next();
        if (!entries.fileInfo().isSymLink() && entries.fileInfo().size() > 0)
            return true;
    }
    return false;
}

// The backups, oldest first: those the record lists in its order, after those it does not (made
// before it was kept, or put there by hand), which go by name.
QStringList backupsInOrder() {
    const QDir backups(backupsFolder());
    QStringList unlisted = backups.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    unlisted.removeIf([](const QString& name) { return name.endsWith(partialSuffix); });
    QFile record(backups.filePath(orderRecord));
    QStringList listed;
    if (record.open(QIODevice::ReadOnly))
        for (const QString& name : QString::fromUtf8(record.readAll()).split(u'\n', Qt::SkipEmptyParts))
            if (unlisted.removeAll(name) > 0)
                listed.append(name);
    return unlisted + listed;
}

bool writeOrder(const QStringList& names) {
    QSaveFile record(QDir(backupsFolder()).filePath(orderRecord));
    return record.open(QIODevice::WriteOnly) && record.write((names.join(u'\n') + u'\n').toUtf8()) >= 0 &&
           record.commit();
}

// Keeps the newest three by the order they were made. When that order cannot be recorded, nothing
// is removed: the next time would not know the newest.
void removeOldBackups(const QString& newest) {
    const QDir backups(backupsFolder());
    for (const QString& name : backups.entryList({QLatin1Char('*') + partialSuffix}, QDir::Dirs | QDir::Hidden))
        dependency_dirs::removeFolder(backups.filePath(name)); // a copy cut short
    QStringList order = backupsInOrder();
    order.removeAll(newest);
    order.append(newest);
    if (!writeOrder(order)) {
        qCWarning(lcProjects).noquote() << "No old backup is removed: the order of the backups cannot be written in"
                                        << shown(backups.filePath(orderRecord));
        return;
    }
    for (qsizetype i = 0; i + backupsKept < order.size(); ++i) {
        if (!dependency_dirs::removeFolder(backups.filePath(order[i])))
            qCWarning(lcProjects).noquote()
                << "The old backup" << shown(backups.filePath(order[i])) << "cannot be removed completely.";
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

// The kept folder, once there, is always the students': only keepAside makes it, and only putBack
// takes it away. A live folder beside it came with an archive (say of an installation that then
// failed before it put them back), and it is the one set aside.
void keepAside() {
    const QString live = liveFolder();
    if (!present(live))
        return;
    if (present(keptFolder())) {
        setAside(live);
        return;
    }
    move(live, keptFolder());
    qCInfo(lcProjects).noquote() << "The projects wait in" << shown(keptFolder());
}

void putBack() {
    if (!present(keptFolder()) || !QFileInfo(util::appPath({dependency_dirs::build.directory})).isDir())
        return;
    if (present(liveFolder()))
        setAside(liveFolder());
    move(keptFolder(), liveFolder());
    qCInfo(lcProjects).noquote() << "The projects are back in" << shown(liveFolder());
}

void prepareOwnFolder(HostSystem system) {
    makeFolder(keptFolder());
    if (system == HostSystem::windows)
        return;
    constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    for (const QString& folder : {util::appPath({QStringLiteral("data")}), keptFolder()})
        if (!QFile::setPermissions(folder, ownerOnly))
            fail(text::translate("projects", "The folder %1 cannot be made private.").arg(shown(folder)));
}

OwnCopy leaveOwnCopy() {
    const auto own = [](const dependency_dirs::Dependency& dependency) {
        return present(util::appPath({dependency.directory}));
    };
    if (std::none_of(std::begin(dependency_dirs::all), std::end(dependency_dirs::all), own))
        return OwnCopy::none;
    // An empty datastore the shared set's server made holds nothing that could be lost.
    if (present(liveFolder()) && present(keptFolder()) && !holdsProjects(keptFolder()) &&
        !dependency_dirs::removeFolder(keptFolder()))
        fail(text::translate("projects", "The empty projects folder %1 cannot be replaced.").arg(shown(keptFolder())));
    keepAside();
    bool removed = true;
    for (const dependency_dirs::Dependency& dependency : dependency_dirs::all) {
        const QString path = util::appPath({dependency.directory});
        if (!dependency_dirs::removeFolder(path)) {
            qCWarning(lcProjects).noquote()
                << "The own copy's folder" << shown(path) << "cannot be removed completely.";
            removed = false;
        }
    }
    return removed ? OwnCopy::removed : OwnCopy::partlyRemoved;
}

std::optional<QString> backUp() {
    const QString source = present(keptFolder()) ? keptFolder() : liveFolder();
    if (!QFileInfo(source).isDir() || !holdsProjects(source))
        return std::nullopt;
    makeFolder(backupsFolder());
    const QString backup = freshName(backupsFolder());
    try {
        copyFolder(source, backup + partialSuffix);
    } catch (...) {
        dependency_dirs::removeFolder(backup + partialSuffix);
        throw;
    }
    if (!QDir().rename(backup + partialSuffix, backup))
        fail(text::translate("projects", "The backup %1 cannot be given its name.").arg(shown(backup)));
    removeOldBackups(QFileInfo(backup).fileName());
    return backup;
}

QStringList setAsideNow() {
    if (!util::resolveAppDir())
        return {};
    return QDir(setAsideFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

void tellSetAside(MyHomePageState* state, const QStringList& before) {
    if (!state)
        return;
    for (const QString& name : setAsideNow())
        if (!before.contains(name))
            state->showSnackBar(QCoreApplication::translate("projects",
                                                            "Your projects are safe. Another projects "
                                                            "folder that was in their way was set aside in %1")
                                    .arg(shown(QDir(setAsideFolder()).filePath(name))));
}

} // namespace projects
