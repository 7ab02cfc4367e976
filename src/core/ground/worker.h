#pragma once

#include <QFuture>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

// Background workers: each runs one function with one integer argument on a new thread of its
// own and shares nothing with the user-interface thread except the result it hands back.
namespace worker {

// The deferred result of a worker: it finishes once, with or without an error. Safe to use from
// any thread.
class Result {
public:
    // A result that has finished already, without an error.
    static Result ready();

    // Calls `handler` with the error (null when none) once the result has finished: at once when
    // it has, else on the thread that finishes it. At most one handler.
    void onFinished(std::function<void(std::exception_ptr)> handler) const;
    bool isFinished() const;

    // The same result for the user-interface thread, which can co_await it (it rethrows the error).
    QFuture<void> future() const;

    struct State;

private:
    explicit Result(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
    friend Result start(std::function<Result(int)> function, int argument);
};

// A piece of background work. It returns the result of whatever it handed on to another worker,
// or Result::ready() when it handed nothing on.
using Function = std::function<Result(int)>;

// Runs `function(argument)` on a new thread, which ends as soon as the function returns. The
// result finishes once the function's own result has finished, carrying its error if either
// failed; nobody has to wait for it. Callable from any thread, a worker included: the new worker
// keeps running after the one that started it has ended.
Result start(Function function, int argument);

// Runs `work` on a new worker; the future, for the user-interface thread to co_await, finishes
// once it has returned and rethrows its error.
QFuture<void> run(std::function<void()> work);

// A value a worker hands back to the user-interface thread, which takes it once the worker's
// future has finished. The mutex makes the hand-over plain to ThreadSanitizer, which cannot see
// through Qt's own (uninstrumented) synchronisation.
template <typename T> class Handover {
public:
    void put(T value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    T take() {
        std::lock_guard lock(mutex_);
        return std::move(value_);
    }

private:
    std::mutex mutex_;
    T value_{};
};

// True once the application has begun to quit; long work checks it between pieces and stops.
bool stopRequested();

// The error a worker ends with when it stops because the application quits.
struct Stopped : std::exception {
    const char* what() const noexcept override { return "stopped because the launcher is quitting"; }
};

} // namespace worker
