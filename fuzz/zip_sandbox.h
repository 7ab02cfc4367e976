#pragma once

#include "fuzz_support.h"
#include "platform/zip_extract.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>

// The destination lies three folders below a temporary root that holds nothing else but the
// archive. After every extraction the folders above the destination must hold exactly what they
// held before: nothing was written beside or above it, whatever places the entries name.
class ZipSandbox {
public:
    ZipSandbox() { QDir().mkpath(at(QStringLiteral("outer/inner"))); }

    QString archive() const { return at(QStringLiteral("archive.zip")); }
    QString destination() const { return at(QStringLiteral("outer/inner/destination")); }

    // Extracts the archive, checks the folders around the destination and empties it again.
    void extractAndCheck() {
        try {
            extractZip(archive(), destination());
        } catch (const std::runtime_error&) {
            // A damaged archive or an unwritable entry is refused with an error; anything else
            // escaping is a crash.
        }
        FUZZ_CHECK(entriesOf({}) == QStringList({"archive.zip", "outer"}), "nothing beside the archive at the root");
        FUZZ_CHECK(entriesOf("outer") == QStringList({"inner"}), "nothing beside the destination's parent");
        const QStringList inner = entriesOf("outer/inner");
        FUZZ_CHECK(inner.isEmpty() || inner == QStringList({"destination"}), "nothing beside the destination");
        FUZZ_CHECK(isPlainFolder("outer") && isPlainFolder("outer/inner"), "the folders above stay folders");
        FUZZ_CHECK(inner.isEmpty() || isPlainFolder("outer/inner/destination"), "the destination stays a folder");
        FUZZ_CHECK(QDir(destination()).removeRecursively(), "what was extracted can be removed again");
    }

private:
    QString at(const QString& relative) const { return root_.path() + u'/' + relative; }

    QStringList entriesOf(const QString& relative) const {
        return QDir(at(relative))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    bool isPlainFolder(const QString& relative) const {
        const QFileInfo info(at(relative));
        return info.isDir() && !info.isSymLink();
    }

    QTemporaryDir root_;
};
