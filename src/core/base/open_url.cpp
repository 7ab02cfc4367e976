/*
 * Hands a web address to the system's opener program as a detached process. The address is checked
 * before a process is set up, and a refusal or failed start is reported and gives false; a system
 * without a known opener gives false silently.
 */
#include "base/open_url.h"

#include "ground/detached.h"
#include "platform/child_process.h"

#include <QProcess>
#include <QUrl>

namespace util {
namespace {

QString openerFor(HostSystem system) {
    switch (system) {
    case HostSystem::linux:
        return QStringLiteral("x-www-browser");
    case HostSystem::macos:
        return QStringLiteral("open");
    case HostSystem::windows:
        return QStringLiteral("explorer");
    case HostSystem::other:
        break;
    }
    return {};
}

} // namespace

bool isWebAddress(const QString& url) {
    const QUrl parsed(url);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == u"http" || scheme == u"https") && !parsed.host().isEmpty() &&
           url.startsWith(parsed.scheme(), Qt::CaseInsensitive);
}

bool openUrl(const QString& url, HostSystem system) {
    const QString opener = openerFor(system);
    if (opener.isEmpty())
        return false;
    if (!isWebAddress(url)) {
        reportUnhandledError(
            QStringLiteral("Not opening \"%1\": only absolute http and https addresses are opened.").arg(url));
        return false;
    }
    // Started directly, so the address reaches the opener as one argument whatever it holds.
    QProcess process;
    process.setProgram(opener);
    process.setArguments({url});
    try {
        platform::prepareChild(&process);
    } catch (...) {
        reportUnhandledError(std::current_exception());
        return false;
    }
    // True means that the opener was started, not that it showed the page.
    if (process.startDetached())
        return true;
    reportUnhandledError(
        QStringLiteral("Cannot start the browser opener \"%1\": %2").arg(opener, process.errorString()));
    return false;
}

} // namespace util
