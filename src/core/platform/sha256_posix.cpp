#include "platform/sha256.h"

// The POSIX systems have no SHA-256 of their own beside libcrypto.
std::unique_ptr<Sha256Engine> systemSha256() {
    return nullptr;
}
