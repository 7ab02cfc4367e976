#pragma once

#include "base/dependency_dirs.h"
#include "base/launcher_state.h"
#include "ground/time_limits.h"
#include "ground/worker.h"
#include "platform/zip_extract.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

// Installs the three dependencies: downloads and verifies the archives, unpacks them on
// background workers, and records the installed dependency-set version.
namespace downloader {

// The whole installation. Ends when the last archive has been unpacked and deleted and the
// downloading panel has been left, or when a step failed (then the user was told in a snack bar
// and the panel was left too). The dependency-set version is recorded after that, on its own.
QCoro::Task<> startDownloader(MyHomePageState* state, TimeLimits limits = {});

// Makes sure the archives the settings name can be had, before an update gives up what is
// installed: each is fetched and verified into its pieces (NAME.part and its record), which the
// next installation takes as they are and only unpacks; from a kit, the kit is checked to hold
// all three with the expected digests. Throws the failure in one sentence.
QCoro::Task<> prepareArchives(TimeLimits limits = {});

// The digests of the archives the settings name, as the install record keeps them; none when the
// settings lack one.
std::optional<QString> namedArchives();

// What one installation reports to and works in.
struct Installation {
    QPointer<MyHomePageState> state; // gone with the screen: then nothing is reported
    QString appDirectory;            // where the set goes: the application directory, or the shared folder
    TimeLimits limits;
    // The computer's shared folder (--install-for-everyone): no projects live below it, so none are
    // moved, and every account may read what is unpacked.
    bool shared = false;
    // Told each archive's bytes as they come, besides the screen.
    std::function<void(const dependency_dirs::Dependency&, qint64 held, qint64 length)> progress;
    // When set, all three archives are had before anything is unpacked, and this is awaited before
    // the first directory is replaced; it throws to leave the installed set as it is.
    std::function<QCoro::Task<>()> beforeReplacing;
};

// The three archives downloaded (copied, from a kit) into the installation's directory and
// unpacked there, each directory swapped in whole. Throws the first failure once no unpacking
// runs any more. startDownloader's steps, without the screen's panel, the projects and the record.
QCoro::Task<> installArchives(const Installation& installation);

// The home directory's .tinkora/bin and the application directory.
void createDirectories(const QString& appDirectory);

// One archive each: saved into the application directory and checked against its digest.
// ("downlaod" is the system's own spelling of these names, kept on purpose: docs/architecture.md.)
QCoro::Task<> downlaodAppengine(const Installation& installation);
QCoro::Task<> downlaodBuildFiles(const Installation& installation);
QCoro::Task<> downlaodBuildserverFiles(const Installation& installation);

// The unpacking of one archive each, run on a worker of its own (the argument is ignored): a step
// extracts its archive into its directory and deletes it. The installation runs them in this
// order, each once its archive is verified and the one before it is unpacked.
worker::Result unpackAppengineFiles(int);
worker::Result unpackBuildFiles(int);
worker::Result unpackBuildServerFiles(int);
// The same step for the set in `root`: those above for the application directory; `shared` as
// Installation::shared says; `count`, when given, is kept up with the files written.
worker::Result unpackStep(const dependency_dirs::Dependency& dependency, const QString& root, bool shared,
                          ExtractCount* count = nullptr);

} // namespace downloader
