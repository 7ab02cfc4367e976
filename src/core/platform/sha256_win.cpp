#include "platform/sha256.h"

#include "ground/errors.h"

#include <QtGlobal>

#include <windows.h>

#include <bcrypt.h>

namespace {

// CNG's provider, opened once for the run, as opening it is the costly step; null where the
// algorithm is missing. bcrypt.dll is linked, so Windows takes it from System32, a known DLL.
BCRYPT_ALG_HANDLE provider() {
    static const BCRYPT_ALG_HANDLE handle = [] {
        BCRYPT_ALG_HANDLE opened = nullptr;
        if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&opened, BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
            return BCRYPT_ALG_HANDLE(nullptr);
        return opened;
    }();
    return handle;
}

class CngSha256 final : public Sha256Engine {
public:
    explicit CngSha256(BCRYPT_HASH_HANDLE hash) : hash_(hash) {}
    ~CngSha256() override { BCryptDestroyHash(hash_); }

    void addData(QByteArrayView data) override {
        // CNG takes less than 4 GiB at a time.
        while (!data.isEmpty()) {
            const qsizetype piece = qMin<qsizetype>(data.size(), qsizetype(1) << 30);
            auto* bytes = reinterpret_cast<PUCHAR>(const_cast<char*>(data.data()));
            if (!BCRYPT_SUCCESS(BCryptHashData(hash_, bytes, ULONG(piece), 0)))
                fail(text::translate("platform", "The system's SHA-256 failed."));
            data = data.sliced(piece);
        }
    }

    QByteArray result() override {
        QByteArray digest(32, Qt::Uninitialized);
        auto* bytes = reinterpret_cast<PUCHAR>(digest.data());
        if (!BCRYPT_SUCCESS(BCryptFinishHash(hash_, bytes, ULONG(digest.size()), 0)))
            fail(text::translate("platform", "The system's SHA-256 failed."));
        return digest;
    }

private:
    BCRYPT_HASH_HANDLE hash_;
};

} // namespace

std::unique_ptr<Sha256Engine> systemSha256() {
    BCRYPT_HASH_HANDLE hash = nullptr;
    // Without a buffer of ours CNG keeps the hash object itself.
    if (!provider() || !BCRYPT_SUCCESS(BCryptCreateHash(provider(), &hash, nullptr, 0, nullptr, 0, 0)))
        return nullptr;
    return std::make_unique<CngSha256>(hash);
}
