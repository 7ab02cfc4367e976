#include "ground/worker.h"

#include <QCoreApplication>
#include <QPromise>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace worker {

// Plain standard-library synchronisation, so that the hand-over between workers is visible to
// race detectors.
struct Result::State {
    std::mutex mutex;
    bool finished = false;
    std::exception_ptr error;
    std::function<void(std::exception_ptr)> handler;

    void finish(std::exception_ptr failure) {
        std::function<void(std::exception_ptr)> waiting;
        {
            std::lock_guard lock(mutex);
            if (finished)
                return;
            finished = true;
            error = failure;
            waiting = std::move(handler);
        }
        if (waiting)
            waiting(failure);
    }
};

namespace {

// Quitting is one event of the whole process, and every worker of it is counted so that the
// application waits for them.
std::atomic<bool> stopping{false};
std::mutex runningMutex;
std::condition_variable runningChanged;
int running = 0;

// At quit, let the running workers reach a point where they stop, so that none is cut off while
// the process tears down what it uses. Workers check stopRequested() and hand nothing on.
void waitForWorkersAtQuit() {
    stopping = true;
    std::unique_lock lock(runningMutex);
    runningChanged.wait(lock, [] { return running == 0; });
}

void watchForQuit() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (QCoreApplication* application = QCoreApplication::instance())
            QObject::connect(application, &QCoreApplication::aboutToQuit, application, &waitForWorkersAtQuit);
    });
}

} // namespace

Result Result::ready() {
    auto state = std::make_shared<State>();
    state->finished = true;
    return Result(state);
}

void Result::onFinished(std::function<void(std::exception_ptr)> handler) const {
    std::exception_ptr error;
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->finished) {
            state_->handler = std::move(handler);
            return;
        }
        error = state_->error;
    }
    handler(error);
}

bool Result::isFinished() const {
    std::lock_guard lock(state_->mutex);
    return state_->finished;
}

QFuture<void> Result::future() const {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    onFinished([promise](std::exception_ptr error) {
        if (error)
            promise->setException(error);
        promise->finish();
    });
    return future;
}

Result start(Function function, int argument) {
    watchForQuit();
    auto state = std::make_shared<Result::State>();
    {
        std::lock_guard lock(runningMutex);
        ++running;
    }
    std::thread([state, function = std::move(function), argument] {
        try {
            function(argument).onFinished([state](std::exception_ptr error) { state->finish(error); });
        } catch (...) {
            state->finish(std::current_exception());
        }
        std::lock_guard lock(runningMutex);
        --running;
        runningChanged.notify_all();
    }).detach();
    return Result(state);
}

QFuture<void> run(std::function<void()> work) {
    return start(
               [work = std::move(work)](int) {
                   work();
                   return Result::ready();
               },
               0)
        .future();
}

bool stopRequested() {
    return stopping;
}

} // namespace worker
