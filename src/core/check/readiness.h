#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

// The readiness check (`tinkora-offline --check`): whether this machine can install and start
// Tinkora, told before a lesson without a window or a display. It runs beside an open launcher
// and changes nothing: no folder made, no preference written, no process stopped.
namespace readiness {

enum class Status { ok, warning, failed };

struct Check {
    QString name; // settings, versionService, downloads, port8888, port9990, java, diskSpace, ...
    Status status = Status::ok;
    QString detail;         // never a secret or an address that carries one
    QJsonObject facts = {}; // what a script reads without parsing the detail; the JSON report's top level
};

// Every check, in their fixed order. Needs the settings loaded and the preference store
// registered.
QCoro::Task<QList<Check>> runChecks();

// Ready unless a check failed; warnings leave the machine ready.
bool isReady(const QList<Check>& checks);

// One line per check and a last line with the verdict.
QString plainReport(const QList<Check>& checks);
// {"ready": bool, the checks' facts (installation, installedVersion, appDirectory),
//  "checks": [{"name", "status", "detail"}]}
QByteArray jsonReport(const QList<Check>& checks);

// The whole command: loads the settings, runs the checks, writes the report on standard output
// and gives the exit status (0 only when ready). Needs a QCoreApplication and runs its loop.
int runCommand(bool json);

} // namespace readiness
