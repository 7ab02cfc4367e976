#pragma once

#include <QFuture>
#include <functional>

// Background workers: each runs one function with one integer argument on a new thread of its
// own and shares nothing with the user-interface thread except the result it hands back.
namespace worker {

// A piece of background work. It returns the deferred result of whatever it handed on to
// another worker, or a ready result when it handed nothing on.
using Function = std::function<QFuture<void>(int)>;

// Runs `function(argument)` on a new thread, which ends as soon as the function returns. The
// result finishes once the function's own result has finished, carrying its error if either
// failed; nobody has to wait for it. Callable from any thread, a worker included: the new worker
// keeps running after the one that started it has ended.
QFuture<void> start(Function function, int argument);

// True once the application has begun to quit; long work checks it between pieces and stops.
bool stopRequested();

// The error a worker ends with when it stops because the application quits.
struct Stopped : std::exception {
    const char* what() const noexcept override { return "stopped because the launcher is quitting"; }
};

} // namespace worker
