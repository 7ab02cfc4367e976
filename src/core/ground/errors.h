#pragma once

#include "ground/text.h"

#include <QString>
#include <exception>
#include <stdexcept>

// The one way the launcher fails: an exception whose message is meant for a person, in English
// (what()) and in the user's language. Callers catch std::runtime_error.
class Failure : public std::runtime_error {
public:
    explicit Failure(const Text& text) : std::runtime_error(text.english.toStdString()), text_(text) {}
    const Text& text() const { return text_; }

private:
    Text text_;
};

[[noreturn]] inline void fail(const Text& message) {
    throw Failure(message);
}

// Describes an exception for a person; never includes secrets (our errors carry none). The
// console takes its English, the screen what is shown.
Text describeError(const std::exception_ptr& error);

// Reports an error that ended an asynchronous chain nobody waits for.
void reportUnhandledError(const std::exception_ptr& error);
void reportUnhandledError(const QString& message);
