#pragma once

#include <QString>
#include <optional>

// The students' projects: the development server keeps them in its local datastore, a folder
// below the web application of "build". Whatever deletes or replaces "build" moves that folder
// out of the way first, to a place of the application directory that nothing of the launcher
// deletes, and it is moved back before the server runs again. Everything here blocks (renames
// and copies): run it on a worker.
namespace projects {

// build/build/war/WEB-INF/appengine-generated, where the development server reads and writes.
QString liveFolder();
// data/appengine-generated, where the projects wait while "build" is away.
QString keptFolder();
// data/backups, a dated copy per dependency refresh, the newest three.
QString backupsFolder();
// data/set-aside, where a folder goes that would otherwise be overwritten (two copies of the
// projects met); never deleted by the launcher.
QString setAsideFolder();

// Moves the live folder to the kept place (a rename, on the same drive). Nothing to do when
// there is none. Throws, saying why, when it cannot be moved (a file held open).
void keepAside();

// Moves the kept folder back below "build", when both exist. Throws when it cannot be moved.
void putBack();

// A dated copy of the projects (the live folder, else the kept one) in the backups folder; the
// oldest beyond three are removed. Gives its path; none when there is nothing to copy. Throws
// when the copy fails, leaving no partial backup.
std::optional<QString> backUp();

} // namespace projects
