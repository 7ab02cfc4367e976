/*
 * Runs tasks nobody awaits inside a guarding coroutine that catches what escapes them and prints
 * it to standard error.
 */
#include "platform/detached.h"

#include <cstdio>
#include <stdexcept>

QString describeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void reportUnhandledError(const std::exception_ptr& error) {
    std::fprintf(stderr, "Unhandled error: %s\n", qPrintable(describeError(error)));
    std::fflush(stderr);
}

namespace {
// Takes the task by value, so it lives in this frame until it has finished.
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
