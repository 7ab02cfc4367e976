/*
 * Picks the engine once, at construction, and passes every later call straight to it.
 */
#include "platform/sha256.h"

#include <QCryptographicHash>

namespace {

class PortableSha256 final : public Sha256Engine {
public:
    void addData(QByteArrayView data) override { hash_.addData(data); }
    QByteArray result() override { return hash_.result(); }

private:
    QCryptographicHash hash_{QCryptographicHash::Sha256};
};

} // namespace

Sha256::Sha256(Engine engine) {
    // Engine::portable stops at the && without trying the system's engine; a null from
    // systemSha256() falls through to Qt's.
    if (engine == Engine::best && (engine_ = systemSha256())) {
        kind_ = Kind::system;
        return;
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
