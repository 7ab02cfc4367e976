#include "check/readiness.h"
#include "check/readiness_checks.h"

#include "base/app_dirs.h"
#include "base/dependency_dirs.h"
#include "base/settings.h"
#include "base/source.h"
#include "ground/console.h"
#include "ground/errors.h"
#include "instance/starter.h"
#include "platform/http_client.h"
#include "platform/preferences.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace readiness {
namespace {

QString statusName(Status status) {
    switch (status) {
    case Status::ok:
        return QStringLiteral("ok");
    case Status::warning:
        return QStringLiteral("warning");
    case Status::failed:
        break;
    }
    return QStringLiteral("failed");
}

// Every setting an installation and a start read; caCertificatesFile alone is optional, and a
// kit needs no addresses.
QList<QLatin1String> requiredKeys() {
    QList<QLatin1String> keys;
    if (source::kitFolder().isEmpty())
        keys << settings::key::versionBaseAddress << settings::key::downloadBaseAddress
             << settings::key::downloadApiKey;
    for (const dependency_dirs::Dependency& dependency : dependency_dirs::all)
        keys << dependency.idKey << dependency.digestKey;
    return keys << settings::key::shutdownToken;
}

// settings::value's wording when no values could be read at all.
const QString notAvailable = QStringLiteral(" is not available: ");

} // namespace

QString describeSettingsError(const std::exception_ptr& error) {
    const QString text = describeError(error).english;
    return text.contains(notAvailable) ? QStringLiteral("not checked: the settings cannot be read (see settings)")
                                       : text;
}

Status worst(Status a, Status b) {
    return std::max(a, b);
}

Check checkSettings() {
    Check check{QStringLiteral("settings"), Status::ok, {}};
    QStringList problems;
    for (const QLatin1String key : requiredKeys()) {
        try {
            settings::value(key);
        } catch (...) {
            problems << describeError(std::current_exception()).english;
        }
    }
    try {
        // Throws, naming the file, when it holds no certificate.
        http_client::makeRequest(QUrl(QStringLiteral("https://localhost")),
                                 settings::optionalValue(settings::key::caCertificatesFile));
    } catch (...) {
        problems << describeError(std::current_exception()).english;
    }
    const QString from = source::kitFolder().isEmpty() ? QString() : kitName() + QStringLiteral(": ");
    if (problems.isEmpty()) {
        check.detail = QStringLiteral("%1%2 holds all %3 required settings, well-formed")
                           .arg(from, settings::source())
                           .arg(requiredKeys().size());
        return check;
    }
    check.status = Status::failed;
    // A file that cannot be read makes every key fail for the same reason: told once.
    const qsizetype reason = problems.first().indexOf(notAvailable);
    if (reason >= 0)
        check.detail = from + problems.first().mid(reason + notAvailable.size());
    else
        check.detail = from + problems.join(u' ');
    return check;
}

QCoro::Task<QList<Check>> runChecks() {
    Findings findings;
    QList<Check> checks{checkSettings()};
    // (Tasks are awaited from variables: GCC 12 mishandles temporaries in a co_await's arguments.)
    // Both services are asked at once; each fills its own findings.
    QCoro::Task<Check> versionService = checkVersionService(findings);
    QCoro::Task<Check> downloads = checkDownloads(findings);
    checks << co_await std::move(versionService);
    checks << co_await std::move(downloads);
    for (const int port : {starter::devServerPort, starter::buildServerPort}) {
        QCoro::Task<Check> portCheck = checkPort(port);
        checks << co_await std::move(portCheck);
    }
    QCoro::Task<Check> java = checkJava();
    checks << co_await std::move(java);
    checks << checkDiskSpace(findings) << checkAppDirectory();
    QCoro::Task<Check> installation = checkInstallation(findings);
    checks << co_await std::move(installation) << checkDevServerAddress();
    co_return checks;
}

bool isReady(const QList<Check>& checks) {
    return std::none_of(checks.begin(), checks.end(),
                        [](const Check& check) { return check.status == Status::failed; });
}

QString plainReport(const QList<Check>& checks) {
    QString text;
    QStringList failed;
    for (const Check& check : checks) {
        text += QStringLiteral("%1 %2 %3\n").arg(statusName(check.status), -8).arg(check.name, -15).arg(check.detail);
        if (check.status == Status::failed)
            failed << check.name;
    }
    if (failed.isEmpty())
        return text + QStringLiteral("Ready: this machine can install and start Tinkora.");
    return text + QStringLiteral("Not ready: %1 failed.").arg(failed.join(QStringLiteral(", ")));
}

QByteArray jsonReport(const QList<Check>& checks) {
    QJsonArray list;
    for (const Check& check : checks)
        list.append(QJsonObject{{QStringLiteral("name"), check.name},
                                {QStringLiteral("status"), statusName(check.status)},
                                {QStringLiteral("detail"), check.detail}});
    QJsonObject report{{QStringLiteral("ready"), isReady(checks)}, {QStringLiteral("checks"), list}};
    for (const Check& check : checks)
        for (auto fact = check.facts.begin(); fact != check.facts.end(); ++fact)
            report.insert(fact.key(), fact.value());
    return QJsonDocument(report).toJson(QJsonDocument::Indented);
}

int runCommand(bool json) {
    // A failed registration is told on standard output, which the JSON report must have to
    // itself: without the folder the store is found by, it is not registered at all, and the
    // installation check says the store cannot be read.
    try {
        util::requireAppDir();
        preferences::registerPlatformServices();
    } catch (...) {
    }
    settings::load();
    http_client::useSystemProxy();
    const QList<Check> checks = QCoro::waitFor(runChecks());
    // Through the console, which masks the key should a detail ever carry it.
    if (json)
        console::write(console::Stream::output, jsonReport(checks));
    else
        console::writeLine(console::Stream::output, plainReport(checks));
    return isReady(checks) ? 0 : 1;
}

} // namespace readiness
