#include "install/downloader.h"

#include "base/app_dirs.h"
#include "base/dependency_dirs.h"
#include "base/disk_space.h"
#include "base/errors.h"
#include "base/folder_wait.h"
#include "base/worker.h"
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

// One archive, on its worker. Paths come from the environment anew: a worker shares
// nothing with the user-interface thread.
//
// A directory that does not exist yet is filled under a working name and takes its own name
// only when its archive has been extracted whole: the three directories are what counts as
// installed, so a step cut off half way (the launcher closed or killed) must not leave one.
// A drive without room for the files is told so before anything is written.
// An existing directory is unpacked over in place, keeping the files the archive lacks; the
// projects in "build" are moved out first, so that no file of the archive lands among them (the
// installation puts them back when it is whole).
worker::Result unpackStep(const dependency_dirs::Dependency& dependency) {
    const QString archiveName = dependency.archive;
    const QString directoryName = dependency.directory;
    if (worker::stopRequested())
        throw worker::Stopped();
    const QString archive = util::appPath({archiveName});
    const QString destination = util::appPath({directoryName});
    const bool fresh = !QFileInfo(destination).isDir();
    const QString target = fresh ? destination + QStringLiteral(".unpacking") : destination;
    if (fresh)
        QDir(target).removeRecursively(); // what an earlier attempt left
    disk_space::require(target, unpackedSize(archive, fresh ? QString() : destination),
                        QStringLiteral("unpack %1").arg(archiveName));
    if (!fresh && directoryName == dependency_dirs::build.directory)
        projects::keepAside();
    QDir().mkdir(target); // the extractor creates it if this failed
    try {
        extractZip(archive, target);
    } catch (const worker::Stopped&) {
        throw; // quitting: the working folder stays, the next attempt clears it
    } catch (...) {
        if (fresh)
            QDir(target).removeRecursively();
        throw;
    }
    if (fresh) {
        try {
            util::renameFolderPatiently(target, destination);
        } catch (const std::exception& error) {
            fail(QStringLiteral("%1 was unpacked but the folder %2 could not be put in place. %3")
                     .arg(archiveName, directoryName, QString::fromUtf8(error.what())));
        }
    }
    QFile file(archive);
    if (!file.remove())
        fail(QStringLiteral("%1 was unpacked but could not be deleted (%2).").arg(archiveName, file.errorString()));
    qCDebug(lcDownloader) << "unpacked" << archiveName;
    return worker::Result::ready();
}

} // namespace

worker::Result unpackAppengineFiles(int) {
    return unpackStep(dependency_dirs::appengine);
}

worker::Result unpackBuildFiles(int) {
    return unpackStep(dependency_dirs::build);
}

worker::Result unpackBuildServerFiles(int) {
    return unpackStep(dependency_dirs::buildserver);
}

} // namespace downloader
