#pragma once

#include <QObject>
#include <QTimer>
#include <coroutine>

namespace platform {

// Awaits the next emission of a signal, ignoring its arguments. It suits signals that carry
// Qt's private tag (QSocketNotifier::activated, QProcess::stateChanged), which QCoro's own
// signal awaiting binds as a null reference. The waiting coroutine resumes from the event loop,
// not inside the emission, so it may delete the sender.
template <typename Sender, typename Signal> class NextEmission {
public:
    NextEmission(Sender* sender, Signal signal) : sender_(sender), signal_(signal) {}
    // Moved only before it is awaited, while it holds no connection yet.
    NextEmission(NextEmission&&) = default;
    NextEmission& operator=(NextEmission&&) = delete;
    ~NextEmission() { QObject::disconnect(connection_); }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
        connection_ = QObject::connect(
            sender_, signal_, sender_, [waiting] { QTimer::singleShot(0, [waiting] { waiting.resume(); }); },
            Qt::SingleShotConnection);
    }
    void await_resume() const noexcept {}

private:
    Sender* sender_;
    Signal signal_;
    QMetaObject::Connection connection_;
};

template <typename Sender, typename Signal> NextEmission<Sender, Signal> nextEmission(Sender* sender, Signal signal) {
    return {sender, signal};
}

} // namespace platform
