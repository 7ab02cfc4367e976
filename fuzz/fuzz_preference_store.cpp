// The preference store's file as input, loaded the way a new run loads it. A file that is not a
// JSON object is refused and left exactly as it was; one that is gives its text values back, and
// recording a value afterwards keeps every other entry of the file.
#include "async_wait.h"
#include "fuzz_support.h"
#include "platform/preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

QTemporaryDir* home = nullptr;

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    static QTemporaryDir folder; // removed again when the run ends
    home = &folder;
    qputenv("HOME", home->path().toUtf8());
    qunsetenv("XDG_DATA_HOME");
    preferences::registerPlatformServices(HostSystem::linux);
    QDir().mkpath(QFileInfo(PreferenceStore::filePath()).absolutePath());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = PreferenceStore::filePath();
    const QByteArray content = fuzz::bytes(data, size);
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the store's file can be written");
        file.write(content);
    }
    PreferenceStore::resetForTesting();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    const bool blank = content.trimmed().isEmpty();
    const bool valid = blank || (error.error == QJsonParseError::NoError && document.isObject());

    PreferenceStore* store = nullptr;
    try {
        store = testing::awaitTask(PreferenceStore::getInstance());
    } catch (const std::runtime_error&) {
        FUZZ_CHECK(!valid, "a JSON object is never refused");
        FUZZ_CHECK(readAll(path) == content, "a refused file is left as it was");
        return 0;
    }
    FUZZ_CHECK(valid, "a file that is not a JSON object is refused");

    QJsonObject entries = document.object();
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        if (!it.key().startsWith(QStringLiteral("tinkora.")))
            continue;
        const std::optional<QString> value = store->getString(it.key().mid(8));
        FUZZ_CHECK(value == (it->isString() ? std::optional(it->toString()) : std::nullopt),
                   "a text value reads back as it stands; any other kind reads as nothing");
    }

    FUZZ_CHECK(testing::awaitTask(store->setString(QStringLiteral("depsVersion"), QStringLiteral("2.5"))),
               "a value can be recorded");
    entries.insert(QStringLiteral("tinkora.depsVersion"), QStringLiteral("2.5"));
    const QJsonDocument rewritten = QJsonDocument::fromJson(readAll(path), &error);
    FUZZ_CHECK(error.error == QJsonParseError::NoError && rewritten.isObject(), "the rewritten file is a JSON object");
    FUZZ_CHECK(rewritten.object() == entries, "recording a value keeps every other entry");
    return 0;
}
