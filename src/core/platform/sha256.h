#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

// One engine's running SHA-256.
class Sha256Engine {
public:
    virtual ~Sha256Engine() = default;
    virtual void addData(QByteArrayView data) = 0;
    virtual QByteArray result() = 0;
};

// SHA-256 (FIPS 180-4) fed piece by piece. The best engine is the system's (OpenSSL's libcrypto,
// linked, on Linux and macOS; CNG on Windows), else Qt's QCryptographicHash. The system engines
// use the processor's SHA instructions and are several times faster than Qt's portable code,
// which would otherwise dominate a download from a fast mirror. Both are linked, never looked
// up by name at run time, where a library planted in a searched folder would be taken.
class Sha256 {
public:
    enum class Engine { best, portable };
    enum class Kind { system, portable };

    explicit Sha256(Engine engine = Engine::best);
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void addData(QByteArrayView data);
    // The 32-byte digest; call once, after the last piece.
    QByteArray result();

    // Which engine this object uses.
    Kind kind() const { return kind_; }

private:
    std::unique_ptr<Sha256Engine> engine_;
    Kind kind_ = Kind::portable;
};

// The system's engine, or none when it cannot start one.
std::unique_ptr<Sha256Engine> systemSha256();
