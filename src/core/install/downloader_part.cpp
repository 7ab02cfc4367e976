#include "install/downloader_fetch.h"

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

// Each segment follows the one before it, from the start to the end of the archive, and holds
// no more than its length. A record without held counts (an earlier version kept each piece in
// a file of its own) is not one to continue.
bool wellFormed(const Part& part) {
    if (part.length < 0 || part.segments.isEmpty() || part.segments.size() > maxPieces ||
        part.held.size() != part.segments.size())
        return false;
    qint64 next = 0;
    for (int index = 0; index < part.segments.size(); ++index) {
        const auto [start, end] = part.segments.at(index);
        if (start != next || end < start || part.held.at(index) < 0 || part.held.at(index) > end - start)
            return false;
        next = end;
    }
    return next == part.length;
}

// The record may have been saved after bytes that never reached the disk (a crash, a file cut
// short by hand): then it cannot be trusted at all.
bool fitsTheFile(const Part& part, qint64 size) {
    for (int index = 0; index < part.segments.size(); ++index)
        if (part.held.at(index) > 0 && part.segments.at(index).first + part.held.at(index) > size)
            return false;
    return true;
}

} // namespace

QString partPath(const QString& archivePath) {
    return archivePath + QStringLiteral(".part");
}

QString recordPath(const QString& archivePath) {
    return archivePath + QStringLiteral(".part.json");
}

std::optional<Part> loadPart(const QString& archivePath, const QString& id, const QString& digest) {
    QFile file(recordPath(archivePath));
    if (!file.open(QIODevice::ReadOnly)) {
        discardPart(archivePath); // bytes without their record cannot be trusted
        return std::nullopt;
    }
    const QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    Part part{record.value(QStringLiteral("id")).toString(),
              record.value(QStringLiteral("sha256")).toString(),
              record.value(QStringLiteral("validator")).toString(),
              qint64(record.value(QStringLiteral("length")).toDouble(-1)),
              {},
              {}};
    for (const QJsonValue& segment : record.value(QStringLiteral("segments")).toArray())
        part.segments.append(
            {qint64(segment.toArray().at(0).toDouble(-1)), qint64(segment.toArray().at(1).toDouble(-1))});
    for (const QJsonValue& bytes : record.value(QStringLiteral("held")).toArray())
        part.held.append(qint64(bytes.toDouble(-1)));
    if (part.id != id || part.digest != digest || !wellFormed(part) ||
        !fitsTheFile(part, QFileInfo(partPath(archivePath)).size())) {
        discardPart(archivePath);
        return std::nullopt;
    }
    return part;
}

void savePart(const QString& archivePath, const Part& part) {
    QJsonArray segments, held;
    for (const auto& [start, end] : part.segments)
        segments.append(QJsonArray{double(start), double(end)});
    for (qint64 bytes : part.held)
        held.append(double(bytes));
    const QJsonObject record{{QStringLiteral("id"), part.id},
                             {QStringLiteral("sha256"), part.digest},
                             {QStringLiteral("validator"), part.validator},
                             {QStringLiteral("length"), double(part.length)},
                             {QStringLiteral("segments"), segments},
                             {QStringLiteral("held"), held}};
    QSaveFile file(recordPath(archivePath));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(record).toJson()) < 0 || !file.commit())
        throw TransferFailed(text::translate("downloader", "it could not be saved (%1)").arg(file.errorString()));
}

void discardPart(const QString& archivePath) {
    QFile::remove(recordPath(archivePath));
    QFile::remove(partPath(archivePath));
    // The further pieces an earlier version kept in files of their own (NAME.part1, ...).
    for (int index = 1; index < maxPieces; ++index)
        QFile::remove(partPath(archivePath) + QString::number(index));
}

} // namespace downloader
