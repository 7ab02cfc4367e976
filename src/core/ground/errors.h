#pragma once

#include <QString>
#include <exception>
#include <stdexcept>

// The one way the launcher fails: an exception whose message is meant for a person. Callers catch
// std::runtime_error unless a function documents another type (std::invalid_argument for input
// that can never be passed on).
template <typename Error = std::runtime_error> [[noreturn]] void fail(const QString& message) {
    throw Error(message.toStdString());
}

// Describes an exception for a person; never includes secrets (our errors carry none).
QString describeError(const std::exception_ptr& error);

// Reports an error that ended an asynchronous chain nobody waits for.
void reportUnhandledError(const std::exception_ptr& error);
void reportUnhandledError(const QString& message);
