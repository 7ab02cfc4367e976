#pragma once

#include <QCoroTask>
#include <QString>

// The three values of the remote version service, fetched afresh on every call.
namespace upgrader {

QCoro::Task<QString> checkVersion();
QCoro::Task<QString> checkDepsVersion();
QCoro::Task<QString> getUpdateURL();

} // namespace upgrader
