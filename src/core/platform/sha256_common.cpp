#include "platform/sha256.h"

#include <QCryptographicHash>
#include <QLibrary>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSha256, "tinkora.sha256")

namespace {

// The few libcrypto functions we need, resolved once per process; all null when it is absent.
struct Libcrypto {
    using NewContext = void* (*)();
    using FreeContext = void (*)(void*);
    using Sha256Method = const void* (*)();
    using Init = int (*)(void*, const void*, void*);
    using Update = int (*)(void*, const void*, size_t);
    using Final = int (*)(void*, unsigned char*, unsigned int*);

    NewContext newContext = nullptr;
    FreeContext freeContext = nullptr;
    Sha256Method sha256 = nullptr;
    Init init = nullptr;
    Update update = nullptr;
    Final final = nullptr;

    Libcrypto() {
        for (const auto& [name, version] : {std::pair{"crypto", "3"}, std::pair{"libcrypto-3-x64", ""}}) {
            QLibrary library(QString::fromLatin1(name), QString::fromLatin1(version));
            if (!library.load())
                continue;
            newContext = reinterpret_cast<NewContext>(library.resolve("EVP_MD_CTX_new"));
            freeContext = reinterpret_cast<FreeContext>(library.resolve("EVP_MD_CTX_free"));
            sha256 = reinterpret_cast<Sha256Method>(library.resolve("EVP_sha256"));
            init = reinterpret_cast<Init>(library.resolve("EVP_DigestInit_ex"));
            update = reinterpret_cast<Update>(library.resolve("EVP_DigestUpdate"));
            final = reinterpret_cast<Final>(library.resolve("EVP_DigestFinal_ex"));
            if (complete())
                return; // the library stays loaded for the rest of the run
            *this = Libcrypto(nullptr);
        }
        qCDebug(lcSha256) << "libcrypto not found";
    }

    bool complete() const { return newContext && freeContext && sha256 && init && update && final; }

    static const Libcrypto& instance() {
        static const Libcrypto functions;
        return functions;
    }

private:
    explicit Libcrypto(std::nullptr_t) {}
};

class LibcryptoSha256 final : public Sha256Engine {
public:
    explicit LibcryptoSha256(void* context) : context_(context) {}
    ~LibcryptoSha256() override { Libcrypto::instance().freeContext(context_); }

    void addData(QByteArrayView data) override {
        Libcrypto::instance().update(context_, data.data(), size_t(data.size()));
    }
    QByteArray result() override {
        QByteArray digest(32, Qt::Uninitialized);
        unsigned int length = 0;
        Libcrypto::instance().final(context_, reinterpret_cast<unsigned char*>(digest.data()), &length);
        return digest;
    }

    static std::unique_ptr<Sha256Engine> make() {
        const Libcrypto& crypto = Libcrypto::instance();
        if (!crypto.complete())
            return nullptr;
        void* context = crypto.newContext();
        if (context && crypto.init(context, crypto.sha256(), nullptr) == 1)
            return std::make_unique<LibcryptoSha256>(context);
        if (context)
            crypto.freeContext(context);
        return nullptr;
    }

private:
    void* context_; // EVP_MD_CTX
};

class PortableSha256 final : public Sha256Engine {
public:
    void addData(QByteArrayView data) override { hash_.addData(data); }
    QByteArray result() override { return hash_.result(); }

private:
    QCryptographicHash hash_{QCryptographicHash::Sha256};
};

} // namespace

Sha256::Sha256(Engine engine) {
    if (engine == Engine::best) {
        if ((engine_ = LibcryptoSha256::make())) {
            kind_ = Kind::libcrypto;
            return;
        }
        if ((engine_ = systemSha256())) {
            kind_ = Kind::system;
            return;
        }
    }
    engine_ = std::make_unique<PortableSha256>();
    kind_ = Kind::portable;
}

Sha256::~Sha256() = default;

void Sha256::addData(QByteArrayView data) {
    engine_->addData(data);
}

QByteArray Sha256::result() {
    return engine_->result();
}
