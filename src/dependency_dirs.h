#pragma once

#include <QString>

// Deleting the installed dependency directories so that a deletion cut short never leaves one
// that still counts as installed.
namespace dependency_dirs {

// Renames the directory under the application directory to NAME.deleting, then removes that.
// Throws when the directory is missing, cannot be moved aside (the name stays intact) or cannot
// be removed completely (only the .deleting name is left, for a later clean-up).
void deleteDependencyDirectory(const QString& name);

// Removes what earlier deletions cut short left behind; what cannot be removed stays for the
// next time and is reported.
void removeDeletionLeftovers();

} // namespace dependency_dirs
