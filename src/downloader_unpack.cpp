#include "downloader.h"

#include "platform/worker.h"
#include "platform/zip_extract.h"
#include "util.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <stdexcept>

Q_DECLARE_LOGGING_CATEGORY(lcDownloader)

namespace downloader {
namespace {

// One step of the chain, on its worker. Paths come from the environment anew: a worker shares
// nothing with the user-interface thread.
worker::Result unpackStep(const QString& archiveName, const QString& directoryName, worker::Function next) {
    if (worker::stopRequested())
        throw worker::Stopped();
    const QString archive = util::appPath({archiveName});
    const QString destination = util::appPath({directoryName});
    QDir().mkdir(destination); // an existing one is fine; the extractor creates it if this failed
    extractZip(archive, destination);
    QFile file(archive);
    if (!file.remove())
        throw std::runtime_error(
            QStringLiteral("%1 was unpacked but could not be deleted (%2).").arg(archiveName, file.errorString()).toStdString());
    qCDebug(lcDownloader) << "unpacked" << archiveName;
    if (!next)
        return worker::Result::ready();
    if (worker::stopRequested())
        throw worker::Stopped();
    return worker::start(std::move(next), 0);
}

} // namespace

worker::Result unpackAppengineFiles(int) {
    return unpackStep(QStringLiteral("appengine.zip"), QStringLiteral("appengine"), unpackBuildFiles);
}

worker::Result unpackBuildFiles(int) {
    return unpackStep(QStringLiteral("build.zip"), QStringLiteral("build"), unpackBuildServerFiles);
}

worker::Result unpackBuildServerFiles(int) {
    return unpackStep(QStringLiteral("buildserver.zip"), QStringLiteral("buildserver"), nullptr);
}

} // namespace downloader
