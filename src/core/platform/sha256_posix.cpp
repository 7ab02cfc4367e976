/*
 * Computes SHA-256 through libcrypto's EVP interface. systemSha256() wraps a context only once it
 * is initialised, so the engine's methods can use it without a check of their own.
 */
#include "platform/sha256.h"

#include "ground/errors.h"

#include <openssl/evp.h>

namespace {

class LibcryptoSha256 final : public Sha256Engine {
public:
    // Takes over the context, which the destructor frees.
    explicit LibcryptoSha256(EVP_MD_CTX* context) : context_(context) {}
    ~LibcryptoSha256() override { EVP_MD_CTX_free(context_); }

    void addData(QByteArrayView data) override {
        if (EVP_DigestUpdate(context_, data.data(), size_t(data.size())) != 1)
            fail(text::translate("platform", "OpenSSL's SHA-256 failed."));
    }
    QByteArray result() override {
        QByteArray digest(32, Qt::Uninitialized);
        unsigned int length = 0;
        // Finalising ends the context's use: it takes no more data unless initialised again.
        if (EVP_DigestFinal_ex(context_, reinterpret_cast<unsigned char*>(digest.data()), &length) != 1)
            fail(text::translate("platform", "OpenSSL's SHA-256 failed."));
        return digest;
    }

private:
    EVP_MD_CTX* context_;
};

} // namespace

std::unique_ptr<Sha256Engine> systemSha256() {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (context && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1)
        return std::make_unique<LibcryptoSha256>(context);
    // Freeing null does nothing, so this serves a failed allocation as well as a failed start.
    EVP_MD_CTX_free(context);
    return nullptr;
}
