#include "install/downloader.h"

#include "base/app_dirs.h"
#include "base/dependency_dirs.h"
#include "base/disk_space.h"
#include "base/folder_wait.h"
#include "base/shared_set.h"
#include "ground/errors.h"
#include "ground/worker.h"
#include "install/projects.h"
#include "platform/zip_extract.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <stdexcept>

Q_DECLARE_LOGGING_CATEGORY(lcDownloader)

namespace downloader {
namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Puts the whole new directory in place of the installed one: the old one moves aside as
// NAME.deleting (a name the clean-up of cut-short deletions removes) and is removed only once the
// new one has its name. The projects leave "build" before it moves aside, so they never sit in a
// directory being deleted; the installation puts them back when it is whole. A failure before the
// new one has its name puts everything back as it was, projects included. An installed directory
// that is a link is replaced as a link: the link goes, what it points at stays.
void swapIn(const QString& unpacked, const QString& destination, bool holdsProjects) {
    const QString aside = destination + QStringLiteral(".deleting");
    dependency_dirs::removeFolder(aside); // what a cut-short deletion left
    if (QFileInfo::exists(aside) || dependency_dirs::isLink(aside))
        fail(text::translate("downloader", "The folder %1 is in the way and cannot be removed.").arg(shown(aside)));
    if (holdsProjects)
        projects::keepAside();
    try {
        util::renameFolderPatiently(destination, aside);
    } catch (...) {
        if (holdsProjects)
            projects::putBack();
        throw;
    }
    try {
        util::renameFolderPatiently(unpacked, destination);
    } catch (...) {
        util::renameFolderPatiently(aside, destination);
        if (holdsProjects)
            projects::putBack();
        throw;
    }
    if (!dependency_dirs::removeFolder(aside))
        qCWarning(lcDownloader).noquote() << "The old folder" << shown(aside)
                                          << "cannot be removed completely; the next replacement removes the rest.";
}

} // namespace

// One archive, on its worker, in `root` (a copy of the installation's: a worker shares nothing
// with the user-interface thread).
//
// The archive is always extracted into a fresh folder under a working name, which takes the
// directory's name only when whole: the three directories are what counts as installed, so a
// step cut off half way (the launcher closed or killed) must not leave one, and a directory
// replaced must keep no file the archive lacks (old and new jars side by side on a class path).
// A drive without room for the files, beside the installed ones until they go, is told so
// before anything is written. What goes into the shared folder is made readable by every account
// before it takes its name there.
worker::Result unpackStep(const dependency_dirs::Dependency& dependency, const QString& root, bool shared,
                          ExtractCount* count) {
    const QString archiveName = dependency.archive;
    const QString directoryName = dependency.directory;
    if (worker::stopRequested())
        throw worker::Stopped();
    const QString archive = joinPath(runningSystem(), {root, archiveName});
    const QString destination = joinPath(runningSystem(), {root, directoryName});
    const QString unpacked = destination + QStringLiteral(".unpacking");
    dependency_dirs::removeFolder(unpacked); // what an earlier attempt left
    disk_space::require(unpacked, unpackedSize(archive), disk_space::Purpose::unpack, archiveName);
    QDir().mkdir(unpacked); // the extractor creates it if this failed
    try {
        extractZip(archive, unpacked, runningSystem(), 0, count);
        if (shared)
            shared_set::openToEveryAccount(unpacked);
    } catch (const worker::Stopped&) {
        throw; // quitting: the working folder stays, the next attempt clears it
    } catch (...) {
        dependency_dirs::removeFolder(unpacked);
        throw;
    }
    try {
        if (QFileInfo(destination).isDir() || dependency_dirs::isLink(destination))
            swapIn(unpacked, destination, !shared && directoryName == dependency_dirs::build.directory);
        else
            util::renameFolderPatiently(unpacked, destination);
    } catch (const std::exception&) {
        const Text reason = describeError(std::current_exception());
        dependency_dirs::removeFolder(unpacked);
        fail(text::translate("downloader", "%1 was unpacked but the folder %2 could not be put in place. %3")
                 .arg(archiveName, directoryName, reason));
    }
    QFile file(archive);
    if (!file.remove())
        fail(text::translate("downloader", "%1 was unpacked but could not be deleted (%2).")
                 .arg(archiveName, file.errorString()));
    qCDebug(lcDownloader) << "unpacked" << archiveName;
    return worker::Result::ready();
}

worker::Result unpackAppengineFiles(int) {
    return unpackStep(dependency_dirs::appengine, util::requireAppDir(), false);
}

worker::Result unpackBuildFiles(int) {
    return unpackStep(dependency_dirs::build, util::requireAppDir(), false);
}

worker::Result unpackBuildServerFiles(int) {
    return unpackStep(dependency_dirs::buildserver, util::requireAppDir(), false);
}

} // namespace downloader
