#pragma once

#include "platform/host_system.h"

#include <QString>
#include <QStringList>
#include <optional>

class MyHomePageState;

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
// data/backups, a dated copy per dependency refresh, the newest three by the order they were made
// (a hidden record there keeps it).
QString backupsFolder();
// data/set-aside, where a folder goes that would otherwise be overwritten (two copies of the
// projects met); never deleted by the launcher.
QString setAsideFolder();

// Moves the live folder to the kept place (a rename, on the same drive). Nothing to do when
// there is none. When the kept folder is there already, it stays: it is the students', and the
// live one is set aside. Throws, saying why, when it cannot be moved (a file held open).
void keepAside();

// Moves the kept folder back below "build", when both exist, setting aside a live folder in its
// way. Throws when it cannot be moved.
void putBack();

// On the computer's shared set the projects stay in the kept folder for good: the development
// server is told to keep its datastore there (nothing is written into the shared "build"). Makes
// it when missing and, on POSIX, lets its owner alone into it and into the data folder around it
// (mode 0700; on Windows the profile's own permissions already do). Throws when it cannot be made.
void prepareOwnFolder(HostSystem system = runningSystem());

// What became of an account's own copy of the set on a computer whose shared set it now uses.
enum class OwnCopy { none, removed, partlyRemoved };

// On the shared set: the account's own copy from before goes. Its projects move to the kept
// folder first (as keepAside does: never merged, a folder in the way set aside; an empty kept
// folder is no such folder and gives way), and only then are its three directories removed, to
// give the space back. Throws, removing nothing, when the projects cannot be moved.
OwnCopy leaveOwnCopy();

// A dated copy of the projects (the kept folder, else the live one) in the backups folder; the
// oldest beyond three are removed. Gives its path; none when there is nothing to copy, an empty
// datastore included, so that it never pushes out a backup that holds projects. Throws when the
// copy fails, leaving no partial backup.
std::optional<QString> backUp();

// The names in the set-aside folder now (none without an application directory). The workers
// that set a folder aside tell nobody; whoever starts them notes this first and then tells.
QStringList setAsideNow();

// On the user-interface thread: a snack bar for each folder set aside since `before` (a
// setAsideNow()), saying where it is.
void tellSetAside(MyHomePageState* state, const QStringList& before);

} // namespace projects
