#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <memory>

// SHA-256 (FIPS 180-4) fed piece by piece. It uses the system's libcrypto when that can be
// loaded, which is several times faster than Qt's portable code on processors with SHA
// instructions (hashing would otherwise dominate a download from a fast mirror), and Qt's
// QCryptographicHash where it cannot.
class Sha256 {
public:
    enum class Engine { best, portable };

    explicit Sha256(Engine engine = Engine::best);
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void addData(QByteArrayView data);
    // The 32-byte digest; call once, after the last piece.
    QByteArray result();

    // True when this object uses libcrypto.
    bool usesLibcrypto() const { return context_ != nullptr; }

private:
    void* context_ = nullptr; // libcrypto's EVP_MD_CTX
    std::unique_ptr<QCryptographicHash> portable_;
};
