// The two remote services, asked the way the installation and the refresh ask them.

#include "check/readiness_checks.h"

#include "base/dependency_dirs.h"
#include "base/disk_space.h"
#include "base/settings.h"
#include "base/source.h"
#include "ground/errors.h"
#include "install/downloader_fetch.h"
#include "platform/http_client.h"

#include <QCoroNetworkReply>
#include <QUrl>
#include <vector>

namespace readiness {
namespace {

// Qt aborts a request once it has gone this long without moving any bytes. The same constant,
// divided by 1000, gives the "15 s" of the message in ask().
constexpr int requestTimeLimitMs = 15000;

// Callers test failure before status: an HTTP error code can come with an empty failure, and
// status is 0 when no HTTP answer arrived.
struct Answer {
    QString failure; // empty when the server answered
    std::optional<http_client::CertificateRefusal> refusal;
    int status = 0;
    QByteArray body;
    QByteArray contentRange;
    qint64 contentLength = -1;
};

// One request; with a range, only the head of the answer is read.
QCoro::Task<Answer> ask(QUrl url, QByteArray range) {
    // The parameters are taken by value, so the coroutine frame holds its own copies and does not
    // depend on a caller's temporary, such as the one made from "bytes=0-0".
    Answer answer;
    QNetworkRequest request;
    try {
        request = http_client::makeRequest(url, settings::optionalValue(settings::key::caCertificatesFile));
    } catch (...) {
        answer.failure = describeError(std::current_exception()).english; // the authorities' file is unusable
        co_return answer;
    }
    request.setTransferTimeout(requestTimeLimitMs);
    if (!range.isEmpty())
        request.setRawHeader("Range", range);
    http_client::Client client;
    QNetworkReply* reply = client.get(request);
    // Tells our own abort from a timeout, since Qt reports both as OperationCanceledError. The
    // lambda holds it by reference, which works because the frame stays alive while the reply is
    // awaited.
    bool cutShort = false;
    if (!range.isEmpty())
        // A host that ignores ranges would send the whole archive.
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, &cutShort] {
            // 206 means the range was honoured, so the one-byte body may arrive. With 200 the
            // headers already tell all that is needed, and abort() ends the wait below.
            if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200) {
                cutShort = true;
                reply->abort();
            }
        });
    co_await reply;
    // Read after our own abort as well: the caller needs the 200 to warn that ranges are ignored.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.contentRange = reply->rawHeader("Content-Range");
    answer.contentLength = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (!cutShort) {
        answer.failure = http_client::describeFailure(reply).english;
        answer.refusal = http_client::certificateRefusal(reply);
        // Nothing of ours cancels it but the time limit (or a refused redirect, told as such).
        if (reply->error() == QNetworkReply::OperationCanceledError && !answer.failure.contains(u"redirect"))
            answer.failure = QStringLiteral("no answer came within %1 s").arg(requestTimeLimitMs / 1000);
        // An aborted or timed-out reply is closed, and reading a closed device makes Qt print a
        // warning.
        if (reply->isOpen())
            answer.body = reply->readAll();
    }
    // From here on, an empty failure guarantees a status other than 0.
    if (answer.status == 0 && answer.failure.isEmpty())
        answer.failure = QStringLiteral("no answer came");
    co_return answer;
}

// The failure already names the certificate's issuer; an untrusted one may be a school's filter.
QString unreachable(const Answer& answer) {
    if (answer.refusal && answer.refusal->kind == http_client::CertificateRefusal::Kind::untrusted)
        return answer.failure + QStringLiteral(": an intercepting proxy shows itself so; name its authority in "
                                               "caCertificatesFile");
    return answer.failure;
}

QString origin(QString base) {
    // Callers append paths that start with a slash, so "host/" becomes "host" and the joined
    // address has no double slash. Only one slash is removed.
    if (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

// The archive's whole length from "bytes 0-0/LENGTH"; none when the server does not tell it.
std::optional<qint64> wholeLength(const QByteArray& contentRange) {
    const qsizetype slash = contentRange.lastIndexOf('/');
    bool ok = false;
    const qint64 length = slash < 0 ? -1 : contentRange.mid(slash + 1).trimmed().toLongLong(&ok);
    return ok && length >= 0 ? std::optional<qint64>(length) : std::nullopt;
}

// One reason for all three archives is told once.
QString describeProblems(const QList<std::pair<QString, QString>>& problems) {
    // The count is compared first, so two archives with the same reason are still listed by name,
    // and first() is not reached on an empty list.
    const bool same = problems.size() == qsizetype(dependency_dirs::all.size()) &&
                      std::all_of(problems.begin(), problems.end(),
                                  [&](const auto& problem) { return problem.second == problems.first().second; });
    if (same)
        return QStringLiteral("the three archives: ") + problems.first().second;
    QStringList parts;
    for (const auto& [name, problem] : problems)
        parts << name + QStringLiteral(": ") + problem;
    return parts.join(QStringLiteral("; "));
}

} // namespace

QCoro::Task<Check> checkVersionService(Findings& findings) {
    // With a kit folder set, the kit is examined instead and no request is sent.
    if (!source::kitFolder().isEmpty())
        co_return checkKitVersion(findings);
    // Starts as failed, so each early return below reports a failure; only the last step turns it
    // to ok.
    Check check{QStringLiteral("versionService"), Status::failed, {}};
    QString base;
    try {
        base = origin(settings::value(settings::key::versionBaseAddress));
    } catch (...) {
        check.detail = describeSettingsError(std::current_exception());
        co_return check;
    }
    QCoro::Task<Answer> asking = ask(QUrl(base + QStringLiteral("/depsVersion.json")), {});
    const Answer answer = co_await std::move(asking);
    if (!answer.failure.isEmpty()) {
        check.detail = QStringLiteral("%1: %2").arg(base, unreachable(answer));
        co_return check;
    }
    const QString text = QString::fromUtf8(answer.body).trimmed();
    bool number = false;
    text.toDouble(&number);
    // Both conditions are needed: a login or error page sent with HTTP 200 is refused because its
    // text is not a number.
    if (answer.status != 200 || !number) {
        check.detail = QStringLiteral("%1 answered /depsVersion.json with HTTP %2, not a version number")
                           .arg(base)
                           .arg(answer.status);
        co_return check;
    }
    // Stored as the trimmed text, not as the parsed double. checkSharedInstallation compares it
    // with the installed set and skips the comparison when it is not set, so this check has to
    // finish first.
    findings.sourceVersion = text;
    check.status = Status::ok;
    check.detail = QStringLiteral("%1 answers: dependency set %2").arg(base, text);
    co_return check;
}

QCoro::Task<Check> checkDownloads(Findings& findings) {
    if (!source::kitFolder().isEmpty())
        co_return checkKitArchives(findings);
    Check check{QStringLiteral("downloads"), Status::ok, {}};
    QString base;
    QList<std::pair<QString, QUrl>> archives;
    // All addresses are built before the first request, so a settings error returns with nothing
    // sent.
    try {
        base = origin(settings::value(settings::key::downloadBaseAddress));
        for (const dependency_dirs::Dependency& dependency : dependency_dirs::all)
            archives.append({dependency.archive, downloader::archiveAddress(dependency)});
    } catch (...) {
        check.status = Status::failed;
        check.detail = describeSettingsError(std::current_exception());
        co_return check;
    }
    QList<std::pair<QString, QString>> problems; // archive, what is wrong
    // Empty means unknown, which differs from 0: one archive without a length makes the whole sum
    // unknown.
    std::optional<qint64> total = 0;
    // All three asked at once (a task runs until its first wait): a server that never answers
    // costs one time limit, not three.
    std::vector<QCoro::Task<Answer>> asking;
    for (const auto& [name, url] : archives)
        asking.push_back(ask(url, "bytes=0-0"));
    // Answers are taken in list order, whichever arrives first, so index i names the same archive
    // in both lists.
    for (std::size_t i = 0; i < asking.size(); ++i) {
        const QString& name = archives[qsizetype(i)].first;
        const Answer answer = co_await std::move(asking[i]);
        std::optional<qint64> length;
        if (!answer.failure.isEmpty()) {
            check.status = Status::failed;
            problems.append({name, unreachable(answer)});
        } else if (answer.status == 206) {
            // A 206 whose length cannot be read is no problem in itself; it only leaves the total
            // unknown.
            length = wholeLength(answer.contentRange);
        } else if (answer.status == 200) {
            // worst() keeps a failure found earlier: a 404 for the first archive followed by a 200
            // for the second stays failed.
            check.status = worst(check.status, Status::warning);
            problems.append({name, QStringLiteral("sent whole, without ranges: a broken download starts over")});
            if (answer.contentLength >= 0)
                length = answer.contentLength;
        } else {
            check.status = Status::failed;
            problems.append({name, QStringLiteral("the server answered HTTP %1").arg(answer.status)});
        }
        // Lengths 10, 20 and 30 give 60; with the second unknown the total is dropped there, and
        // the third cannot bring it back.
        total = length && total ? std::optional<qint64>(*total + *length) : std::nullopt;
    }
    findings.archiveBytes = total;
    const QString size =
        total ? QStringLiteral(", %1 in all").arg(disk_space::describeSize(*total).english) : QString();
    // Both values go into one arg() call, so a percent sign in the address is not taken for a
    // placeholder. The size is told only when there are no problems.
    check.detail = problems.isEmpty()
                       ? QStringLiteral("%1 answers for the three archives, with ranges%2").arg(base, size)
                       : QStringLiteral("%1: %2").arg(base, describeProblems(problems));
    co_return check;
}

} // namespace readiness
