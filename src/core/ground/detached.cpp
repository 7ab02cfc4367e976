#include "ground/detached.h"

namespace {
QCoro::Task<> guard(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        reportUnhandledError(std::current_exception());
    }
}
} // namespace

void startDetached(QCoro::Task<> task) {
    // QCoro tasks run eagerly; a dropped task's frame frees itself when it finishes.
    guard(std::move(task));
}
