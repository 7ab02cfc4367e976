#include "ground/errors.h"
#include "install/downloader_fetch.h"
#include "install/downloader_transfer.h"
#include "platform/sha256.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace downloader {
namespace {

// More pieces than a well-behaved client opens connections to one host are never written, so a
// record that claims more is not ours.
constexpr int maxPieces = 8;

// Each segment follows the one before it, from the start to the end of the archive.
bool wellFormed(const Part& part) {
    if (part.length < 0 || part.segments.isEmpty() || part.segments.size() > maxPieces)
        return false;
    qint64 next = 0;
    for (const auto& [start, end] : part.segments) {
        if (start != next || end < start)
            return false;
        next = end;
    }
    return next == part.length;
}

} // namespace

QString piecePath(const QString& archivePath, int index) {
    return archivePath + QStringLiteral(".part") + (index == 0 ? QString() : QString::number(index));
}

QString recordPath(const QString& archivePath) {
    return archivePath + QStringLiteral(".part.json");
}

std::optional<Part> loadPart(const QString& archivePath, const QString& id, const QString& digest) {
    QFile file(recordPath(archivePath));
    if (!file.open(QIODevice::ReadOnly)) {
        discardPart(archivePath); // pieces without their record cannot be trusted
        return std::nullopt;
    }
    const QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    Part part{record.value(QStringLiteral("id")).toString(),
              record.value(QStringLiteral("sha256")).toString(),
              record.value(QStringLiteral("validator")).toString(),
              qint64(record.value(QStringLiteral("length")).toDouble(-1)),
              {}};
    for (const QJsonValue& segment : record.value(QStringLiteral("segments")).toArray())
        part.segments.append(
            {qint64(segment.toArray().at(0).toDouble(-1)), qint64(segment.toArray().at(1).toDouble(-1))});
    if (part.id != id || part.digest != digest || !wellFormed(part)) {
        discardPart(archivePath);
        return std::nullopt;
    }
    for (int index = 0; index < part.segments.size(); ++index) {
        const qint64 size = part.segments.at(index).second - part.segments.at(index).first;
        if (QFileInfo(piecePath(archivePath, index)).size() > size)
            QFile::resize(piecePath(archivePath, index), size); // a join cut short
    }
    return part;
}

void savePart(const QString& archivePath, const Part& part) {
    QJsonArray segments;
    for (const auto& [start, end] : part.segments)
        segments.append(QJsonArray{double(start), double(end)});
    const QJsonObject record{{QStringLiteral("id"), part.id},
                             {QStringLiteral("sha256"), part.digest},
                             {QStringLiteral("validator"), part.validator},
                             {QStringLiteral("length"), double(part.length)},
                             {QStringLiteral("segments"), segments}};
    QSaveFile file(recordPath(archivePath));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(record).toJson()) < 0 || !file.commit())
        throw TransferFailed(text::translate("downloader", "it could not be saved (%1)").arg(file.errorString()));
}

void discardPart(const QString& archivePath) {
    QFile::remove(recordPath(archivePath));
    for (int index = 0; index < maxPieces; ++index)
        QFile::remove(piecePath(archivePath, index));
}

QString joinPieces(const QString& archivePath, const Part& part, FileDigest& first) {
    constexpr qint64 block = 1024 * 1024;
    QFile whole(piecePath(archivePath, 0));
    if (!whole.open(QIODevice::ReadWrite))
        fail(text::translate("downloader", "%1 could not be read back (%2).")
                 .arg(QFileInfo(archivePath).fileName(), whole.errorString()));
    if (!first.hash || first.bytes != whole.size()) {
        first.hash.emplace();
        for (QByteArray data = whole.read(block); !data.isEmpty(); data = whole.read(block))
            first.hash->addData(data);
    }
    Sha256& hash = *first.hash;
    if (!whole.seek(whole.size()))
        fail(text::translate("downloader", "%1 could not be read back (%2).")
                 .arg(QFileInfo(archivePath).fileName(), whole.errorString()));
    for (int index = 1; index < part.segments.size(); ++index) {
        QFile piece(piecePath(archivePath, index));
        if (!piece.open(QIODevice::ReadOnly))
            fail(text::translate("downloader", "%1 could not be read back (%2).")
                     .arg(QFileInfo(archivePath).fileName(), piece.errorString()));
        for (QByteArray data = piece.read(block); !data.isEmpty(); data = piece.read(block)) {
            hash.addData(data);
            if (whole.write(data) != data.size())
                fail(text::translate("downloader", "%1 could not be saved (%2).")
                         .arg(QFileInfo(archivePath).fileName(), whole.errorString()));
        }
    }
    if (!whole.flush())
        fail(text::translate("downloader", "%1 could not be saved (%2).")
                 .arg(QFileInfo(archivePath).fileName(), whole.errorString()));
    whole.close();
    // The record now describes one piece: a run cut off here continues from the whole file.
    if (part.segments.size() > 1) {
        Part joined = part;
        joined.segments = {{0, part.length}};
        savePart(archivePath, joined);
        for (int index = 1; index < part.segments.size(); ++index)
            QFile::remove(piecePath(archivePath, index));
    }
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace downloader
