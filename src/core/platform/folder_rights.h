#pragma once

#include <QString>

namespace platform {

// Lets only administrators change the folder and what is below it while every account reads it.
// On Windows it gets an ACL of its own, no longer inherited from %ProgramData% (whose ACL lets
// Users create files and folders in every folder below it): SYSTEM and Administrators full
// control, Users read and execute, inherited by everything below, what is there already
// included. Elsewhere nothing is done here: the owner root and the modes
// (shared_set::openToEveryAccount) say it. False when the ACL cannot be set.
bool restrictChangesToAdministrators(const QString& folder);

} // namespace platform
