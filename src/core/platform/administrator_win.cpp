/*
 * Reads the elevation flag from the process's own access token, opened for query alone.
 */
#include "platform/administrator.h"

#include <windows.h>

namespace platform {

bool runsAsAdministrator() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    // A failed query gives false, as does a token that cannot be opened.
    const bool elevated = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
                          elevation.TokenIsElevated != 0;
    CloseHandle(token);
    return elevated;
}

} // namespace platform
