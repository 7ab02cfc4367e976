// Archive bytes as input, extracted into a destination three folders below a temporary root.
// After every input the folders above the destination hold exactly what they held before:
// nothing was written beside or above it, whatever places the entries name.
#include "fuzz_support.h"
#include "platform/zip_extract.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

QTemporaryDir* root = nullptr;

QString at(const QString& relative) { return root->path() + u'/' + relative; }

QStringList entriesOf(const QString& relative) {
    return QDir(at(relative)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                        QDir::Name);
}

bool isPlainFolder(const QString& relative) {
    const QFileInfo info(at(relative));
    return info.isDir() && !info.isSymLink();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    root = new QTemporaryDir;
    QDir().mkpath(at(QStringLiteral("outer/inner")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString archive = at(QStringLiteral("archive.zip"));
    const QString destination = at(QStringLiteral("outer/inner/destination"));
    {
        QFile file(archive);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the archive can be written");
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    try {
        extractZip(archive, destination);
    } catch (const std::runtime_error&) {
        // A damaged archive is refused with an error; anything else escaping is a crash.
    }

    FUZZ_CHECK(entriesOf({}) == QStringList({"archive.zip", "outer"}), "nothing beside the archive at the root");
    FUZZ_CHECK(entriesOf("outer") == QStringList({"inner"}), "nothing beside the destination's parent");
    const QStringList inner = entriesOf("outer/inner");
    FUZZ_CHECK(inner.isEmpty() || inner == QStringList({"destination"}), "nothing beside the destination");
    FUZZ_CHECK(isPlainFolder("outer") && isPlainFolder("outer/inner"), "the folders above stay folders");
    FUZZ_CHECK(inner.isEmpty() || isPlainFolder("outer/inner/destination"), "the destination stays a folder");
    FUZZ_CHECK(QDir(destination).removeRecursively(), "what was extracted can be removed again");
    return 0;
}
