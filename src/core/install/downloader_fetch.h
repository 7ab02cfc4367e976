#pragma once

#include "base/dependency_dirs.h"
#include "ground/errors.h"
#include "ground/time_limits.h"
#include "platform/http_client.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

// One archive fetched into the application directory so that no byte is fetched twice: broken
// transfers are continued where they broke (in this run, or in a later one from what is on
// disk), and a large archive from a host that answers ranges comes over a few connections.
namespace downloader {

// What a later run needs to continue an archive, kept beside NAME.part as NAME.part.json.
struct Part {
    QString id;                                // the file identifier the bytes came from
    QString digest;                            // the digest the whole must have
    QString validator;                         // the ETag, else the Last-Modified, of the first answer; empty when none
    qint64 length = -1;                        // of the whole archive, once the host has told it
    QList<std::pair<qint64, qint64>> segments; // [start, end) of each piece, in order
    QList<qint64> held;                        // bytes at the start of each segment known to be on disk
};

// NAME.part: every piece is written into it at its own place, so it never looks like a finished
// archive until the whole has been verified and renamed.
QString partPath(const QString& archivePath);
QString recordPath(const QString& archivePath);

// The record, when there is one that can be continued for this identifier and digest; any
// other record, one that claims more than NAME.part holds, or NAME.part without a record, is
// thrown away with NAME.part. Only the bytes the record counts are kept.
std::optional<Part> loadPart(const QString& archivePath, const QString& id, const QString& digest);
void savePart(const QString& archivePath, const Part& part);
void discardPart(const QString& archivePath);

// A transfer failure in plain words (no address, no key): the caller names the archive.
struct TransferFailed : Failure {
    using Failure::Failure;
    std::optional<http_client::CertificateRefusal> refusal; // when it failed on the server's certificate
};

// Where the file service serves the dependency's archive, built from the settings alone (read
// in this order: the base address, the identifier, the key). It carries the API key: never show
// or log it.
QUrl archiveAddress(const dependency_dirs::Dependency& dependency);

struct Source {
    QUrl address; // carries the key: never shown or logged
    QString caCertificatesFile;
    QString id;
    QString digest;
};

struct Fetched {
    QString digest;      // of the whole, as written to disk
    QString contentType; // of the last answer, to word a mismatch
};

// Fetches the archive into NAME.part, continuing what an earlier attempt left, hashing it in
// order while it arrives. `progress` gets the bytes held and the whole length; they never go back.
// `continued`, when given, gets the bytes held each time a transfer goes on from bytes an earlier
// run or a broken transfer left. Throws TransferFailed when the host cannot deliver after the
// retries, or another error (e.g. no room on the drive) as it is.
QCoro::Task<Fetched> fetchArchive(const QString& archivePath, Source source, TimeLimits limits,
                                  std::function<void(qint64 held, qint64 length)> progress,
                                  std::function<void(qint64 held)> continued = {});

} // namespace downloader
