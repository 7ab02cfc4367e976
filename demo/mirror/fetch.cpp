#include "fetch.h"

#include "pack.h"

#include "base/dependency_dirs.h"
#include "base/open_url.h"
#include "base/progress_line.h"
#include "base/settings.h"
#include "ground/console.h"
#include "install/downloader_fetch.h"
#include "updates/upgrader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>

namespace mirror {
namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

void note(const QString& line) {
    console::writeLine(console::Stream::output, line);
}

const QString defaultOrigin = QStringLiteral("http://127.0.0.1:8765");

QJsonObject readObject(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString sha256Of(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

// The services to fetch from, checked as the launcher checks its settings; the key and the token
// are masked on the console from here on.
void useSource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("the settings file %1 cannot be read").arg(path));
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        fail(QStringLiteral("the settings file %1 is not a JSON object").arg(path));
    settings::useValues(document.object(), path);
    settings::value(settings::key::versionBaseAddress);
    settings::value(settings::key::downloadBaseAddress);
    settings::value(settings::key::downloadApiKey);
    for (const dependency_dirs::Dependency& dependency : dependency_dirs::all) {
        settings::value(dependency.idKey);
        settings::value(dependency.digestKey);
    }
}

// A value of the folder's earlier settings, when it has the launcher's form.
QString kept(const QJsonObject& earlier, const QString& key) {
    const QString value = earlier.value(key).toString();
    return !value.isEmpty() && settings::checkForm(key, value).isEmpty() ? value : QString();
}

// The folder a run works in: the new mirror folder and the archives on their way.
struct Work {
    QString root;
    QString folder() const { return root + QStringLiteral("/folder"); }
    QString download(const QString& archive) const { return root + QStringLiteral("/downloads/") + archive; }
};

// One of the three values, as the launcher reads it.
QCoro::Task<QString> remoteValue(QCoro::Task<QString> (*ask)(), QString file, bool (*isGood)(const QString&)) {
    QCoro::Task<QString> asking = ask();
    const QString value = (co_await std::move(asking)).trimmed();
    if (!isGood(value))
        fail(QStringLiteral("the version service's %1 does not hold what the launcher reads there").arg(file));
    co_return value;
}

// What a run knows before it fetches an archive.
struct Context {
    QString from;        // the settings naming the services
    QString folder;      // the mirror folder
    QJsonObject earlier; // the folder's settings, when it has some
    Work work;
};

// The archive's bytes on this drive: the folder's copy when it has the expected digest, a
// download an earlier run finished, or a fresh (or continued) download, verified.
struct Archive {
    QString path;
    QString id; // kept from the folder; empty for a new one
};

QCoro::Task<Archive> obtain(dependency_dirs::Dependency dependency, const Context& context) {
    const QString name = dependency.archive;
    const QString expected = settings::value(dependency.digestKey).toLower();
    const QString keptId = kept(context.earlier, dependency.idKey);
    const QString keptFile = context.folder + QStringLiteral("/drive/v3/files/") + keptId;
    if (!keptId.isEmpty() && context.earlier.value(dependency.digestKey).toString().toLower() == expected &&
        sha256Of(keptFile) == expected) {
        note(name + QStringLiteral(": unchanged"));
        co_return Archive{keptFile, keptId};
    }
    const QString path = context.work.download(name);
    if (QFileInfo(path).isFile() && sha256Of(path) == expected) {
        note(name + QStringLiteral(": fetched by an earlier run"));
        co_return Archive{path, {}};
    }
    QFile::remove(path);
    const QUrl address = downloader::archiveAddress(dependency);
    const QString id = settings::value(dependency.idKey);
    const downloader::Source source{address, settings::optionalValue(settings::key::caCertificatesFile), id, expected};
    ProgressLine line(name);
    downloader::Fetched fetched;
    try {
        QCoro::Task<downloader::Fetched> fetching = downloader::fetchArchive(
            path, source, TimeLimits{}, [&line](qint64 held, qint64 length) { line.show(held, length); });
        fetched = co_await std::move(fetching);
    } catch (const downloader::TransferFailed& failure) {
        line.finish(QStringLiteral("failed"));
        fail(QStringLiteral("%1 could not be fetched: %2 (run again to continue)")
                 .arg(name, QString::fromUtf8(failure.what())));
    }
    if (fetched.digest != expected) {
        downloader::discardPart(path);
        line.finish(QStringLiteral("failed"));
        fail(QStringLiteral("%1 does not match its digest in %2, so it was not written").arg(name, context.from));
    }
    if (!QFile::rename(downloader::partPath(path), path))
        fail(QStringLiteral("%1 could not be saved in %2").arg(name, context.work.root));
    QFile::remove(downloader::recordPath(path));
    line.finish(QStringLiteral("fetched and verified"));
    co_return Archive{path, {}};
}

// The new folder says the same as the old one, byte for byte, settings included.
bool sameFolder(const QString& fresh, const QString& old, const QString& freshSettings, const QString& oldSettings) {
    if (!QFileInfo::exists(oldSettings) || bytesOf(freshSettings) != bytesOf(oldSettings))
        return false;
    for (const char* name : {"version.json", "depsVersion.json", "updateURL.json"}) {
        const QString file = QString::fromLatin1(name);
        if (!QFileInfo::exists(old + u'/' + file) || bytesOf(fresh + u'/' + file) != bytesOf(old + u'/' + file))
            return false;
    }
    // The settings name the archives by identifier and digest, and the digests were checked.
    const auto archives = [](const QString& folder) {
        return QDir(folder + QStringLiteral("/drive/v3/files")).entryList(QDir::Files, QDir::Name);
    };
    return archives(fresh) == archives(old);
}

// Puts the new folder in the old one's place in one step, so that a server never finds neither;
// the old one ends up at `fresh`'s name.
void exchange(const QString& fresh, const QString& folder) {
    const QByteArray from = QFile::encodeName(fresh), to = QFile::encodeName(folder);
    if (!QFileInfo::exists(folder)) {
        if (std::rename(from.constData(), to.constData()) != 0)
            fail(QStringLiteral("cannot move %1 to %2").arg(fresh, folder));
        return;
    }
#ifdef RENAME_EXCHANGE // Linux's; elsewhere, and on a file system without it, two renames a moment apart
    if (renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0)
        return;
#endif
    const QString aside = fresh + QStringLiteral(".old");
    if (std::rename(to.constData(), QFile::encodeName(aside).constData()) != 0)
        fail(QStringLiteral("cannot move %1 aside").arg(folder));
    if (std::rename(from.constData(), to.constData()) != 0 ||
        std::rename(QFile::encodeName(aside).constData(), from.constData()) != 0)
        fail(QStringLiteral("cannot move %1 to %2").arg(fresh, folder));
}

// A folder that holds something other than a mirror is not replaced.
void checkReplaceable(const QString& folder) {
    const QDir dir(folder);
    if (dir.exists() && !dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System) &&
        !QFileInfo::exists(dir.filePath(QStringLiteral("version.json"))))
        fail(QStringLiteral("%1 is not a mirror folder; it is left as it is").arg(folder));
}

} // namespace

QCoro::Task<Fetched> fetch(FetchOptions options) {
    useSource(options.from);
    const QString folder = QDir::cleanPath(QDir(options.out).absolutePath());
    checkReplaceable(folder);
    const QString settingsPath =
        options.settings.isEmpty() ? folder + QStringLiteral("/settings.json") : QDir(options.settings).absolutePath();
    // Two runs at once (an overlapping cron job) would fill the same work folder.
    QLockFile lock(folder + QStringLiteral(".lock"));
    if (!lock.tryLock(0))
        fail(QStringLiteral("another fetch is filling %1").arg(folder));
    const Context context{options.from, folder, readObject(settingsPath), {folder + QStringLiteral(".fetching")}};
    const Work& work = context.work;
    const QJsonObject& earlier = context.earlier;

    // (Tasks are awaited from variables: GCC 12 mishandles temporaries in a co_await's arguments.)
    PackOptions pack;
    const QString versionFiles[] = {QStringLiteral("/version.json"), QStringLiteral("/depsVersion.json"),
                                    QStringLiteral("/updateURL.json")};
    QCoro::Task<QString> launcherVersion = remoteValue(upgrader::checkVersion, versionFiles[0], isVersion);
    pack.launcherVersion = co_await std::move(launcherVersion);
    QCoro::Task<QString> depsVersion = remoteValue(upgrader::checkDepsVersion, versionFiles[1], isVersion);
    pack.depsVersion = co_await std::move(depsVersion);
    QCoro::Task<QString> updateUrl = remoteValue(upgrader::getUpdateURL, versionFiles[2], util::isWebAddress);
    pack.updateUrl = co_await std::move(updateUrl);
    QDir(work.folder()).removeRecursively();
    if (!QDir().mkpath(work.root + QStringLiteral("/downloads")))
        fail(QStringLiteral("cannot create the folder %1").arg(work.root));
    const struct {
        dependency_dirs::Dependency dependency;
        QString* path;
        QString* id;
    } archives[] = {{dependency_dirs::appengine, &pack.appengine, &pack.appengineId},
                    {dependency_dirs::build, &pack.build, &pack.buildId},
                    {dependency_dirs::buildserver, &pack.buildserver, &pack.buildserverId}};
    for (const auto& archive : archives) {
        QCoro::Task<Archive> obtaining = obtain(archive.dependency, context);
        const Archive obtained = co_await std::move(obtaining);
        *archive.path = obtained.path;
        *archive.id = obtained.id;
    }
    pack.apiKey = kept(earlier, settings::key::downloadApiKey);
    pack.shutdownToken = kept(earlier, settings::key::shutdownToken);
    pack.baseAddress = !options.baseAddress.isEmpty() ? options.baseAddress
                       : !kept(earlier, settings::key::downloadBaseAddress).isEmpty()
                           ? kept(earlier, settings::key::downloadBaseAddress)
                           : defaultOrigin;
    pack.out = work.folder();
    // Settings kept apart wait beside their place until the folder they describe is in its own.
    const QString freshSettings = options.settings.isEmpty() ? QString() : settingsPath + QStringLiteral(".fetching");
    pack.settings = freshSettings;
    pack.linkArchives = true;
    const QString written = mirror::pack(pack);

    const bool changed = !sameFolder(work.folder(), folder, written, settingsPath);
    if (changed) {
        exchange(work.folder(), folder);
        std::error_code error;
        if (!freshSettings.isEmpty())
            std::filesystem::rename(QFile::encodeName(freshSettings).toStdString(),
                                    QFile::encodeName(settingsPath).toStdString(), error);
        if (error)
            fail(QStringLiteral("cannot move the new settings to %1").arg(settingsPath));
    } else if (!freshSettings.isEmpty()) {
        QFile::remove(freshSettings);
    }
    QDir(work.root).removeRecursively();
    co_return Fetched{settingsPath, changed};
}

} // namespace mirror
