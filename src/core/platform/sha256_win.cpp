#include "platform/sha256.h"

#include "base/errors.h"

#include <QtGlobal>
#include <stdexcept>

#include <windows.h>

#include <bcrypt.h>

namespace {

// CNG's hash functions, taken from bcrypt.dll, which every Windows since Vista carries; the
// provider is opened once for the run, as opening it is the costly step. All null where the
// library or the algorithm is missing.
struct Cng {
    decltype(&BCryptCreateHash) createHash = nullptr;
    decltype(&BCryptHashData) hashData = nullptr;
    decltype(&BCryptFinishHash) finishHash = nullptr;
    decltype(&BCryptDestroyHash) destroyHash = nullptr;
    BCRYPT_ALG_HANDLE provider = nullptr;

    Cng() {
        const HMODULE library = LoadLibraryExW(L"bcrypt.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!library)
            return;
        const auto openProvider =
            resolve<decltype(&BCryptOpenAlgorithmProvider)>(library, "BCryptOpenAlgorithmProvider");
        createHash = resolve<decltype(createHash)>(library, "BCryptCreateHash");
        hashData = resolve<decltype(hashData)>(library, "BCryptHashData");
        finishHash = resolve<decltype(finishHash)>(library, "BCryptFinishHash");
        destroyHash = resolve<decltype(destroyHash)>(library, "BCryptDestroyHash");
        if (!openProvider || !createHash || !hashData || !finishHash || !destroyHash ||
            !BCRYPT_SUCCESS(openProvider(&provider, BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
            provider = nullptr;
    }

    template <typename Function> static Function resolve(HMODULE library, const char* name) {
        // Through void* since GCC warns about casts between unrelated function types.
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    }

    static const Cng& instance() {
        static const Cng functions;
        return functions;
    }
};

class CngSha256 final : public Sha256Engine {
public:
    explicit CngSha256(BCRYPT_HASH_HANDLE hash) : hash_(hash) {}
    ~CngSha256() override { Cng::instance().destroyHash(hash_); }

    void addData(QByteArrayView data) override {
        // CNG takes less than 4 GiB at a time.
        while (!data.isEmpty()) {
            const qsizetype piece = qMin<qsizetype>(data.size(), qsizetype(1) << 30);
            auto* bytes = reinterpret_cast<PUCHAR>(const_cast<char*>(data.data()));
            if (!BCRYPT_SUCCESS(Cng::instance().hashData(hash_, bytes, ULONG(piece), 0)))
                fail(QStringLiteral("The system's SHA-256 failed."));
            data = data.sliced(piece);
        }
    }

    QByteArray result() override {
        QByteArray digest(32, Qt::Uninitialized);
        auto* bytes = reinterpret_cast<PUCHAR>(digest.data());
        if (!BCRYPT_SUCCESS(Cng::instance().finishHash(hash_, bytes, ULONG(digest.size()), 0)))
            fail(QStringLiteral("The system's SHA-256 failed."));
        return digest;
    }

private:
    BCRYPT_HASH_HANDLE hash_;
};

} // namespace

std::unique_ptr<Sha256Engine> systemSha256() {
    const Cng& cng = Cng::instance();
    BCRYPT_HASH_HANDLE hash = nullptr;
    // Without a buffer of ours CNG keeps the hash object itself.
    if (!cng.provider || !BCRYPT_SUCCESS(cng.createHash(cng.provider, &hash, nullptr, 0, nullptr, 0, 0)))
        return nullptr;
    return std::make_unique<CngSha256>(hash);
}
