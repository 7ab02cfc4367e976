/*
 * Reports success without touching the folder, so callers can treat the result alike on every
 * system.
 */
#include "platform/folder_rights.h"

namespace platform {

bool restrictChangesToAdministrators(const QString&) {
    return true;
}

} // namespace platform
