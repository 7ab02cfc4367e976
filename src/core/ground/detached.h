#pragma once

#include "ground/errors.h"

#include <QCoroTask>

// Starts a task that nobody waits for. An error escaping it is reported on standard error,
// never silently dropped.
void startDetached(QCoro::Task<> task);
