#pragma once

#include "base/settings.h"

#include <QLatin1String>
#include <QString>
#include <array>

// The three dependencies, and deleting their directories so that a deletion cut short never
// leaves one that still counts as installed.
namespace dependency_dirs {

// One dependency: the installer, the unpacker, the refresh and the starter all read it here.
struct Dependency {
    QLatin1String directory; // below the application directory; present means installed
    QLatin1String archive;   // in the application directory until it has been unpacked
    // The stage texts, translated where they are shown (context "downloader"): as its download
    // begins, and with the percentage for %1.
    const char* firstStage;
    const char* stage;
    QLatin1String idKey;     // the setting of the archive's file identifier
    QLatin1String digestKey; // the setting of its expected SHA-256 digest
};

inline constexpr Dependency appengine{QLatin1String("appengine"),
                                      QLatin1String("appengine.zip"),
                                      QT_TRANSLATE_NOOP("downloader", "Downloading Appengine java SDK..(0%)"),
                                      QT_TRANSLATE_NOOP("downloader", "Downloading Appengine java SDK.. (%1 %)"),
                                      settings::key::appengineFileId,
                                      settings::key::appengineSha256};
inline constexpr Dependency build{QLatin1String("build"),
                                  QLatin1String("build.zip"),
                                  QT_TRANSLATE_NOOP("downloader", "Downloading Build Files..(0%)"),
                                  QT_TRANSLATE_NOOP("downloader", "Downloading Build Files.. (%1 %)"),
                                  settings::key::buildFileId,
                                  settings::key::buildSha256};
inline constexpr Dependency buildserver{QLatin1String("buildserver"),
                                        QLatin1String("buildserver.zip"),
                                        QT_TRANSLATE_NOOP("downloader", "Downloading Buildserver Files..(0%)"),
                                        QT_TRANSLATE_NOOP("downloader", "Downloading Buildserver Files.. (%1 %)"),
                                        settings::key::buildserverFileId,
                                        settings::key::buildserverSha256};

// In the order they are downloaded and unpacked.
inline constexpr std::array<Dependency, 3> all{appengine, build, buildserver};

// The preference that records the installed dependency-set version.
inline constexpr QLatin1String depsVersionKey("depsVersion");
// Beside it, the SHA-256 digests of the archives installed (lower-case, in the order of `all`,
// separated by blanks): the version service may announce a set before the settings name its
// archives. A record written before this one existed holds the version alone.
inline constexpr QLatin1String depsArchivesKey("depsArchives");

// True for a symbolic link and, on Windows, a junction, also one that points nowhere: what it
// points at is never the launcher's to delete (a user may have moved the SDK to another drive).
bool isLink(const QString& path);

// Removes a folder with everything below it without ever following a link: a link, the folder
// itself or one inside it, is removed as a link and what it points at stays. Nothing to do when
// there is no folder (a file of that name stays). False when something could not be removed.
bool removeFolder(const QString& path);

// Renames the directory under the application directory to NAME.deleting, then removes that.
// Throws when the directory is missing, cannot be moved aside (the name stays intact) or cannot
// be removed completely (only the .deleting name is left, for a later clean-up).
void deleteDependencyDirectory(const QString& name);

// Removes what earlier deletions cut short left behind; what cannot be removed stays for the
// next time and is reported.
void removeDeletionLeftovers();

} // namespace dependency_dirs
