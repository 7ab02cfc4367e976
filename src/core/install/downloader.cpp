#include "install/downloader.h"

#include "base/app_dirs.h"
#include "base/dependency_dirs.h"
#include "base/disk_space.h"
#include "base/launcher_state.h"
#include "base/settings.h"
#include "base/source.h"
#include "ground/console.h"
#include "ground/detached.h"
#include "ground/worker.h"
#include "install/downloader_fetch.h"
#include "install/projects.h"
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "platform/sha256.h"
#include "updates/upgrader.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroSignal>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <cmath>
#include <memory>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcDownloader, "tinkora.downloader")

namespace downloader {
namespace {

void setStage(const Installation& installation, const QString& text) {
    if (installation.state)
        installation.state->changeDownloadingStage(text);
}

void setProgress(const Installation& installation, std::optional<double> fraction) {
    if (installation.state)
        installation.state->changeDownloadingProgress(fraction);
}

// Whole percent of the bytes received so far; dividing first keeps 29 of 200 at 14, and
// std::round takes halves away from zero (1 of 8 gives 13).
qint64 percentOf(qint64 received, qint64 length) {
    return static_cast<qint64>(std::round(double(received) / double(length) * 100));
}

// What the user may do after a mismatch.
enum class Then { nothing, download, update };

// A mismatch is worded by what came: an error page or a quota message is told as what it is,
// not as a file that failed its digest. (The command line says it failed in the one sentence of
// its own: `Then::nothing`.)
Text mismatch(const QString& name, const QString& contentType, Then then) {
    const QString type = contentType.section(u';', 0, 0).trimmed();
    if (type.startsWith(QStringLiteral("text/"), Qt::CaseInsensitive))
        return text::translate("downloader",
                               "%1 could not be downloaded: the server sent a text page (%2) instead of the archive.")
            .arg(name, type);
    const Text sentence =
        then == Then::download
            ? text::translate("downloader", "%1 failed verification (not the expected file) and was deleted. The "
                                            "installation stopped; \"Download\" tries again.")
        : then == Then::update
            ? text::translate("downloader", "%1 failed verification (not the expected file) and was "
                                            "deleted. \"Update Tinkora\" tries again.")
            : text::translate("downloader", "%1 failed verification (not the expected file) and was deleted.");
    return sentence.arg(name);
}

Then thenOf(const Installation& installation) {
    return installation.shared ? Then::nothing : Then::download;
}

// The SHA-256 of a file, read on a worker (lower-case hexadecimal; that of nothing when it
// cannot be read, which matches no archive).
QCoro::Task<QString> digestOf(const QString& path) {
    const auto digest = std::make_shared<worker::Handover<QString>>();
    const QFuture<void> hashed = worker::run([path, digest] {
        QFile file(path);
        Sha256 hash;
        if (file.open(QIODevice::ReadOnly))
            for (QByteArray data = file.read(1024 * 1024); !data.isEmpty(); data = file.read(1024 * 1024))
                hash.addData(data);
        digest->put(QString::fromLatin1(hash.result().toHex()));
    });
    co_await hashed;
    co_return digest->take();
}

// An archive left whole by an earlier attempt (say its unpacking failed) is not fetched again
// when its digest, read from disk, is the expected one; any other file of that name goes.
QCoro::Task<bool> alreadyVerified(const QString& path, const QString& expected) {
    if (!QFileInfo(path).isFile())
        co_return false;
    QCoro::Task<QString> hashing = digestOf(path);
    if (co_await std::move(hashing) == expected)
        co_return true;
    QFile::remove(path);
    co_return false;
}

// 1, 2 or 3: the archive's place in the order of the installation.
int archiveNumber(const dependency_dirs::Dependency& dependency) {
    for (std::size_t index = 0; index < dependency_dirs::all.size(); ++index)
        if (dependency_dirs::all[index].archive == dependency.archive)
            return int(index) + 1;
    return 0;
}

// The line under the stage text while one archive comes: its bytes, the smoothed speed, where a
// broken download was taken up again. A tick keeps the speed true while no byte comes.
class ArchiveLine {
public:
    ArchiveLine(const Installation& installation, const dependency_dirs::Dependency& dependency)
        : installation_(installation) {
        facts_.archive = archiveNumber(dependency);
        clock_.start();
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            if (reported_)
                measure(facts_.done);
        });
        if (installation_.state)
            tick_.start(500);
        show();
    }
    void held(qint64 bytes, qint64 length) {
        reported_ = true;
        facts_.total = length;
        measure(bytes);
    }
    void continuedFrom(qint64 bytes) {
        facts_.continuedFrom = bytes;
        show();
    }

private:
    void measure(qint64 bytes) {
        facts_.done = bytes;
        rate_.add(clock_.elapsed(), bytes);
        facts_.bytesPerSecond = rate_.bytesPerSecond();
        facts_.waiting = rate_.waiting();
        show();
    }
    void show() {
        if (installation_.state)
            installation_.state->changeDownloadFacts(facts_);
    }

    const Installation& installation_;
    DownloadFacts facts_;
    TransferRate rate_;
    QElapsedTimer clock_;
    QTimer tick_;
    bool reported_ = false; // the speed is measured from the first bytes told, not from the request
};

// The progress of one archive as the stage text, the bar and the line below show it.
std::function<void(qint64, qint64)> showProgress(const Installation& installation,
                                                 const dependency_dirs::Dependency& dependency, ArchiveLine& line) {
    return [&installation, dependency, &line](qint64 held, qint64 length) {
        setStage(installation, QCoreApplication::translate("downloader", dependency.stage)
                                   .arg(QLocale().toString(percentOf(held, length))));
        setProgress(installation, double(held) / double(length));
        line.held(held, length);
        if (installation.progress)
            installation.progress(dependency, held, length);
    };
}

QString archivePath(const QString& root, const QString& name) {
    return joinPath(runningSystem(), {root, name});
}

// From a kit the archive is copied rather than fetched, into the same NAME.part and told with the
// same texts, and verified as a download is.
QCoro::Task<> copyFromKit(const Installation& installation, const dependency_dirs::Dependency& dependency,
                          ArchiveLine& line) {
    const QString name = dependency.archive;
    const QString id = settings::value(dependency.idKey);
    const QString expected = settings::value(dependency.digestKey).toLower();
    const QString from = source::kitArchive(name, id);
    const QString path = archivePath(installation.appDirectory, name);
    QCoro::Task<bool> checking = alreadyVerified(path, expected);
    if (co_await std::move(checking))
        co_return;
    discardPart(path);
    disk_space::require(path, QFileInfo(from).size(), disk_space::Purpose::copy, name);
    qCDebug(lcDownloader) << "copying" << name << "from the kit";
    QString digest;
    try {
        QCoro::Task<QString> copying =
            source::copyArchive(from, partPath(path), showProgress(installation, dependency, line));
        digest = co_await std::move(copying);
    } catch (...) {
        discardPart(path);
        throw;
    }
    if (digest != expected) {
        discardPart(path);
        fail(mismatch(name, QString(), thenOf(installation)));
    }
    if (!QFile::rename(partPath(path), path))
        fail(text::translate("downloader", "%1 could not be saved (it could not be renamed).").arg(name));
    qCDebug(lcDownloader) << "verified" << name;
}

// The archive fetched into NAME.part and verified, continuing what is on disk; a piece that does
// not make the expected whole is thrown away. False when NAME itself is the verified archive
// already. (Tasks are awaited from variables: GCC 12 mishandles temporaries in a co_await's
// arguments.)
QCoro::Task<bool> fetchVerified(QString root, const dependency_dirs::Dependency& dependency, TimeLimits limits,
                                std::function<void(qint64, qint64)> progress, std::function<void(qint64)> continued,
                                Then then) {
    const QString name = dependency.archive;
    const QUrl address = archiveAddress(dependency);
    const QString id = settings::value(dependency.idKey);
    const QString expected = settings::value(dependency.digestKey).toLower();
    const QString path = archivePath(root, name);
    QCoro::Task<bool> checking = alreadyVerified(path, expected);
    if (co_await std::move(checking)) {
        qCDebug(lcDownloader) << "already verified" << name;
        co_return false;
    }
    const Source source{address, settings::optionalValue(settings::key::caCertificatesFile), id, expected};
    qCDebug(lcDownloader) << "downloading" << name;
    Fetched fetched;
    try {
        QCoro::Task<Fetched> fetching = fetchArchive(path, source, limits, std::move(progress), std::move(continued));
        fetched = co_await std::move(fetching);
    } catch (const TransferFailed& failure) {
        http_client::failRequest(
            text::translate("downloader", "%1 could not be downloaded: %2.").arg(name, failure.text()),
            failure.refusal);
    }
    if (fetched.digest != expected) {
        discardPart(path);
        fail(mismatch(name, fetched.contentType, then));
    }
    co_return true;
}

// A kit's copy of the archive is the one the settings name; nothing is copied yet.
QCoro::Task<> checkKitArchive(const dependency_dirs::Dependency& dependency) {
    const QString name = dependency.archive;
    const QString from = source::kitArchive(name, settings::value(dependency.idKey));
    const QString expected = settings::value(dependency.digestKey).toLower();
    QCoro::Task<QString> hashing = digestOf(from);
    if (co_await std::move(hashing) != expected)
        fail(text::translate("downloader", "%1 in the kit %2 failed verification (not the expected file).")
                 .arg(name, QDir::toNativeSeparators(source::kitFolder())));
}

QCoro::Task<> download(const Installation& installation, const dependency_dirs::Dependency& dependency) {
    setStage(installation, QCoreApplication::translate("downloader", dependency.firstStage));
    ArchiveLine line(installation, dependency);
    if (!source::kitFolder().isEmpty()) {
        QCoro::Task<> copying = copyFromKit(installation, dependency, line);
        co_await std::move(copying);
        co_return;
    }
    const QString name = dependency.archive;
    const QString path = archivePath(installation.appDirectory, name);
    QCoro::Task<bool> fetching = fetchVerified(
        installation.appDirectory, dependency, installation.limits, showProgress(installation, dependency, line),
        [&line](qint64 held) { line.continuedFrom(held); }, thenOf(installation));
    if (!co_await std::move(fetching))
        co_return;
    QFile::remove(path);
    if (!QFile::rename(partPath(path), path))
        fail(text::translate("downloader", "%1 could not be saved (it could not be renamed).").arg(name));
    QFile::remove(recordPath(path));
    qCDebug(lcDownloader) << "verified" << name;
}

// The dependency-set version as the refresh will read it (a number); none for an error page,
// "null" or a quoted value, which would leave "Update Tinkora" with nothing to compare.
std::optional<QString> asVersion(const QString& text) {
    bool ok = false;
    text.toDouble(&ok);
    if (ok)
        return text;
    console::writeLine(
        console::Stream::error,
        QStringLiteral("The version service's /depsVersion.json does not read as a number; it is not recorded."));
    return std::nullopt;
}

// Fetched when the installation begins too, so that a version service that fails at its end
// does not leave a good installation without a record (and due for deletion by the refresh).
using EarlyVersion = std::shared_ptr<std::optional<QString>>;

QCoro::Task<> fetchEarlyVersion(EarlyVersion version) {
    try {
        *version = asVersion(co_await upgrader::checkDepsVersion());
    } catch (...) {
        console::writeLine(console::Stream::error,
                           QStringLiteral("The dependency-set version could not be read as the installation began: ") +
                               describeError(std::current_exception()).english);
    }
}

// Writes what was installed before the panel is left: the archives' digests, and the
// dependency-set version the installation began with when it is known by its end. "Update
// Tinkora", pressed at once, then compares with the set just installed rather than deleting it
// for want of a record.
QCoro::Task<std::optional<QString>> recordInstallation(EarlyVersion early, std::optional<QString> archives) {
    PreferenceStore* store = co_await PreferenceStore::getInstance();
    if (archives)
        co_await store->setString(dependency_dirs::depsArchivesKey, *archives);
    const std::optional<QString> version = *early;
    if (version)
        co_await store->setString(dependency_dirs::depsVersionKey, *version);
    co_return version;
}

// Only when the version of the beginning had no answer by the end is it asked for again, once
// the panel has been left. (The archives are those the set of the beginning named: a version
// published meanwhile is left for "Update Tinkora" to find.)
QCoro::Task<> recordDepsVersion() {
    std::optional<QString> version;
    try {
        version = asVersion(co_await upgrader::checkDepsVersion());
    } catch (...) {
        reportUnhandledError(std::current_exception());
    }
    if (!version)
        co_return;
    PreferenceStore* store = co_await PreferenceStore::getInstance();
    co_await store->setString(dependency_dirs::depsVersionKey, *version);
}

// Tells the user in one sentence (our errors carry no key or address) and leaves the panel, so
// that "Download" can be pressed again.
void reportFailure(const Installation& installation, const std::exception_ptr& error) {
    const Text sentence = describeError(error);
    console::writeLine(console::Stream::error, QStringLiteral("Installation failed: ") + sentence.english);
    if (installation.state) {
        installation.state->showSnackBar(sentence.shown);
        installation.state->changeDownloadingState(false);
    }
}

// The projects kept during a refresh go back before "Start Tinkora" is offered. When they cannot,
// the installation itself is still whole: the user is told, and the start tries again and
// refuses to run without them.
QCoro::Task<> putBackProjects(const Installation& installation) {
    try {
        const QFuture<void> puttingBack = worker::run(projects::putBack);
        co_await puttingBack;
    } catch (...) {
        const Text sentence = describeError(std::current_exception());
        console::writeLine(console::Stream::error,
                           QStringLiteral("The projects were not put back: ") + sentence.english);
        if (installation.state)
            installation.state->showSnackBar(sentence.shown);
    }
}

// The unpacking behind the downloads: how many archives are unpacked, the first failure, and the
// archive unpacking now with its files counted on its worker.
struct Unpacking {
    std::size_t done = 0;
    std::exception_ptr failure;
    int archive = 0;
    std::shared_ptr<ExtractCount> count;
};

// One archive's unpacking, as a worker runs it, counting its files.
using Unpacker = std::function<worker::Result(ExtractCount*)>;

QCoro::Task<> nothingToUnpack() {
    co_return;
}

// Unpacks one archive once the one before it has been unpacked; never throws (a failure is
// kept in `unpacking`, and the archives after it are left alone).
QCoro::Task<> unpackInTurn(QCoro::Task<> previous, int archive, Unpacker unpack, std::shared_ptr<Unpacking> unpacking) {
    co_await std::move(previous);
    if (unpacking->failure)
        co_return;
    const auto count = std::make_shared<ExtractCount>();
    unpacking->archive = archive;
    unpacking->count = count;
    try {
        const QFuture<void> done =
            worker::start([unpack = std::move(unpack), count](int) { return unpack(count.get()); }, 0).future();
        co_await done;
        ++unpacking->done;
    } catch (...) {
        unpacking->failure = std::current_exception();
    }
}

// The archive's unpacking into the installation's directory.
Unpacker unpackerOf(const Installation& installation, const dependency_dirs::Dependency& dependency) {
    return [root = installation.appDirectory, shared = installation.shared, dependency](ExtractCount* count) {
        return unpackStep(dependency, root, shared, count);
    };
}

// The line under "Unpacking Files..": the archive unpacking now and its files written.
void showUnpacking(const Installation& installation, const Unpacking& unpacking) {
    if (!installation.state || !unpacking.count)
        return;
    DownloadFacts facts;
    facts.archive = unpacking.archive;
    facts.unpacking = true;
    facts.done = unpacking.count->written;
    const qint64 files = unpacking.count->files;
    facts.total = files > 0 ? files : -1;
    installation.state->changeDownloadFacts(facts);
}

} // namespace

void createDirectories(const QString& appDirectory) {
    QStringList directories;
    if (const auto homeDir = util::resolveHomeDir())
        directories << joinPath(runningSystem(), {*homeDir, QStringLiteral(".tinkora"), QStringLiteral("bin")});
    directories << appDirectory;
    for (const QString& directory : directories) {
        if (!QDir().mkpath(directory))
            qCWarning(lcDownloader) << "cannot create" << directory; // the archive's file then fails to open
    }
}

std::optional<QString> namedArchives() {
    QStringList digests;
    for (const dependency_dirs::Dependency& dependency : dependency_dirs::all) {
        const QString digest = settings::optionalValue(dependency.digestKey).toLower();
        if (digest.isEmpty())
            return std::nullopt;
        digests << digest;
    }
    return digests.join(u' ');
}

QCoro::Task<> prepareArchives(TimeLimits limits) {
    if (!source::kitFolder().isEmpty()) {
        source::checkKit();
        for (const dependency_dirs::Dependency& dependency : dependency_dirs::all) {
            QCoro::Task<> checking = checkKitArchive(dependency);
            co_await std::move(checking);
        }
        co_return;
    }
    // Every setting first: a set whose settings are not all handed out yet fetches nothing.
    for (const dependency_dirs::Dependency& dependency : dependency_dirs::all) {
        archiveAddress(dependency);
        settings::value(dependency.digestKey);
    }
    const QString appDirectory = util::requireAppDir();
    if (!QDir().mkpath(appDirectory))
        fail(text::translate("downloader", "The folder %1 cannot be created.")
                 .arg(QDir::toNativeSeparators(appDirectory)));
    for (const dependency_dirs::Dependency& dependency : dependency_dirs::all) {
        QCoro::Task<bool> fetching = fetchVerified(
            appDirectory, dependency, limits, [](qint64, qint64) {}, {}, Then::update);
        co_await std::move(fetching);
    }
}

QCoro::Task<> downlaodAppengine(const Installation& installation) {
    return download(installation, dependency_dirs::appengine);
}

QCoro::Task<> downlaodBuildFiles(const Installation& installation) {
    return download(installation, dependency_dirs::build);
}

QCoro::Task<> downlaodBuildserverFiles(const Installation& installation) {
    return download(installation, dependency_dirs::buildserver);
}

QCoro::Task<> installArchives(const Installation& installation) {
    // Each archive is unpacked on its worker as soon as it is verified, while the next one
    // downloads; the unpacking keeps the archives' order. From a kit, where copying is quick and
    // a damaged archive would be damaged again at every try, all three are verified before any is
    // unpacked, so that a bad kit leaves no part of its set; so too when something must be checked
    // before the first directory is replaced.
    const bool allFirst = !source::kitFolder().isEmpty() || installation.beforeReplacing;
    const auto unpacking = std::make_shared<Unpacking>();
    QCoro::Task<> unpacked = nothingToUnpack();
    QTimer unpackingTick; // keeps the line under "Unpacking Files.." up with the files written
    std::exception_ptr failure;
    try {
        const std::pair<QCoro::Task<> (*)(const Installation&), dependency_dirs::Dependency> steps[] = {
            {downlaodAppengine, dependency_dirs::appengine},
            {downlaodBuildFiles, dependency_dirs::build},
            {downlaodBuildserverFiles, dependency_dirs::buildserver},
        };
        QList<std::pair<int, Unpacker>> verified;
        for (const auto& [download, dependency] : steps) {
            co_await download(installation);
            if (unpacking->failure)
                std::rethrow_exception(unpacking->failure); // a failure anywhere ends the rest
            if (allFirst)
                verified.append({archiveNumber(dependency), unpackerOf(installation, dependency)});
            else
                unpacked = unpackInTurn(std::move(unpacked), archiveNumber(dependency),
                                        unpackerOf(installation, dependency), unpacking);
        }
        if (installation.beforeReplacing) {
            QCoro::Task<> checking = installation.beforeReplacing();
            co_await std::move(checking);
        }
        for (const auto& [archive, unpack] : verified)
            unpacked = unpackInTurn(std::move(unpacked), archive, unpack, unpacking);
        if (unpacking->done < std::size(steps)) {
            setStage(installation, QCoreApplication::translate("downloader", "Unpacking Files.."));
            setProgress(installation, std::nullopt);
            showUnpacking(installation, *unpacking);
            QObject::connect(&unpackingTick, &QTimer::timeout,
                             [&installation, unpacking] { showUnpacking(installation, *unpacking); });
            unpackingTick.start(250);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // The installation is complete only when the last archive has been unpacked and deleted; on a
    // failure, what is unpacking still ends first.
    co_await std::move(unpacked);
    if (unpackingTick.isActive())
        showUnpacking(installation, *unpacking); // the last files, while the panel stays a moment
    if (!failure)
        failure = unpacking->failure;
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> startDownloader(MyHomePageState* state, TimeLimits limits) {
    const EarlyVersion earlyVersion = std::make_shared<std::optional<QString>>();
    Installation installation;
    installation.state = state;
    installation.limits = limits;
    state->changeDownloadingState(true);
    state->changeDownloadingProgress(std::nullopt);
    state->changeDownloadFacts({});
    state->changeDownloadingStage(QCoreApplication::translate("downloader", "Starting Tinkora Installation.."));
    std::exception_ptr failure;
    QStringList setAside; // what the unpacking and the putting back set aside is told at the end
    std::optional<QString> archives;
    try {
        installation.appDirectory = util::requireAppDir();
        setAside = projects::setAsideNow();
        console::write(console::Stream::output, installation.appDirectory);
        if (!source::kitFolder().isEmpty())
            source::checkKit();
        startDetached(fetchEarlyVersion(earlyVersion));
        createDirectories(installation.appDirectory);
        co_await installArchives(installation);
        archives = namedArchives(); // each was verified against these
        co_await PreferenceStore::getInstance();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        reportFailure(installation, failure);
        projects::tellSetAside(installation.state, setAside);
        co_return;
    }
    co_await putBackProjects(installation);
    projects::tellSetAside(installation.state, setAside);
    std::optional<QString> recorded;
    try {
        QCoro::Task<std::optional<QString>> recording = recordInstallation(earlyVersion, archives);
        recorded = co_await std::move(recording);
    } catch (...) {
        reportFailure(installation, std::current_exception());
        co_return;
    }
    if (installation.state)
        installation.state->changeDownloadingState(false);
    if (!recorded)
        startDetached(recordDepsVersion());
}

} // namespace downloader
