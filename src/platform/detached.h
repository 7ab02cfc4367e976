#pragma once

#include <QCoroTask>
#include <exception>
#include <QString>

// Reports an error that ended an asynchronous chain nobody waits for.
void reportUnhandledError(const std::exception_ptr& error);

// Describes an exception for a person; never includes secrets (our errors carry none).
QString describeError(const std::exception_ptr& error);

// Starts a task that nobody waits for. An error escaping it is reported on standard error,
// never silently dropped.
void startDetached(QCoro::Task<> task);
