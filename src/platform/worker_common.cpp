#include "platform/worker.h"

#include <QCoreApplication>
#include <QPromise>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace worker {
namespace {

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

void finishWith(QPromise<void>& promise, QFuture<void> handedOn) {
    try {
        handedOn.waitForFinished(); // finished already; rethrows the error it carries
    } catch (...) {
        promise.setException(std::current_exception());
    }
    promise.finish();
}

} // namespace

QFuture<void> start(Function function, int argument) {
    watchForQuit();
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> result = promise->future();
    {
        std::lock_guard lock(runningMutex);
        ++running;
    }
    std::thread([promise, function = std::move(function), argument] {
        try {
            QFuture<void> handedOn = function(argument);
            handedOn.then(QtFuture::Launch::Sync, [promise](QFuture<void> finished) { finishWith(*promise, finished); });
        } catch (...) {
            promise->setException(std::current_exception());
            promise->finish();
        }
        std::lock_guard lock(runningMutex);
        --running;
        runningChanged.notify_all();
    }).detach();
    return result;
}

bool stopRequested() {
    return stopping;
}

} // namespace worker
