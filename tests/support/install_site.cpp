/*
 * Sets up two listening HTTP fixtures and points the settings at them, so that downloads come from
 * the test's own servers. The settings live in one JSON object: a change goes into that object,
 * and the whole of it is handed over again. Serving an archive joins two halves, a route on the
 * download server and the matching digest in the settings. Signal handlers meanwhile append what
 * the state shows to lists a test can read.
 */
#include "install_site.h"

#include "base/settings.h"
#include "zip_writer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QTest>

InstallSite::InstallSite(HttpFixture::Scheme scheme) : downloads(scheme), versions(scheme) {
    // Listening comes before the origins are read for the settings. QVERIFY returns from the
    // constructor on failure, so a server that cannot listen leaves values_ empty and the handlers
    // unconnected.
    QVERIFY(downloads.listen());
    QVERIFY(versions.listen());
    values_ = {
        {QStringLiteral("downloadBaseAddress"), downloads.origin()},
        {QStringLiteral("versionBaseAddress"), versions.origin()},
        {QStringLiteral("downloadApiKey"), apiKey()},
        {QStringLiteral("shutdownToken"), QStringLiteral("abcde")},
    };
    for (const char* archive : {"appengine", "build", "buildserver"}) {
        // serve() later overwrites the digest, while the identifier stays as set here.
        values_.insert(QString::fromLatin1(archive) + QStringLiteral("FileId"), fileId(QString::fromLatin1(archive)));
        values_.insert(QString::fromLatin1(archive) + QStringLiteral("Sha256"), QString(64, QLatin1Char('0')));
    }
    if (scheme == HttpFixture::Scheme::https)
        values_.insert(QStringLiteral("caCertificatesFile"), HttpFixture::caCertificateFile());
    settings::useValues(values_, QStringLiteral("the test settings"));
    versions.route(QStringLiteral("/depsVersion.json"), FixtureResponse::text("2"));

    QObject::connect(&state, &MyHomePageState::redraw, [this] {
        // Compares with the last entry alone, so the redraws A, A, B, A are kept as A, B, A.
        const Shown now{state.downloadingState(), state.downloadingStage(), state.downloadingProgress()};
        if (shown.isEmpty() || !(shown.last() == now))
            shown.append(now);
    });
    QObject::connect(&state, &MyHomePageState::snackBarRequested,
                     [this](const QString& text) { snackBars.append(text); });
}

QString InstallSite::apiKey() {
    return QStringLiteral("KEYabcdefghijklmnopqrstuvwxyz0123456789");
}

QString InstallSite::fileId(const QString& archive) {
    // The suffix alone has 33 characters, so the cut always falls inside it and the archive name
    // in front keeps the identifiers distinct: "build" gives 38 characters and loses the final
    // "bcdef".
    return (archive + QStringLiteral("_file_identifier_0123456789abcdef")).left(33);
}

void InstallSite::serve(const QString& archive, const FixtureResponse& response, const QByteArray& expected) {
    downloads.route(filePath(archive), response);
    // The digest comes from `expected`, not from the response body, so a test can serve damaged or
    // partial content against the digest of the good one.
    setSetting(archive + QStringLiteral("Sha256"),
               QString::fromLatin1(QCryptographicHash::hash(expected, QCryptographicHash::Sha256).toHex()));
}

void InstallSite::serve(const QString& archive, const QByteArray& content) {
    FixtureResponse response;
    response.body = content;
    response.headers = {{"Content-Type", "application/zip"}};
    serve(archive, response, content);
}

QByteArray InstallSite::goodArchive(const QString& archive) {
    return zip_writer::bytes({{archive.toUtf8() + "/", {}},
                              {archive.toUtf8() + "/readme.txt", "the " + archive.toUtf8() + " files\n"},
                              {"bin/run.sh", "#!/bin/sh\necho " + archive.toUtf8() + "\n"}});
}

void InstallSite::serveGoodSet() {
    for (const char* archive : {"appengine", "build", "buildserver"})
        serve(QString::fromLatin1(archive), goodArchive(QString::fromLatin1(archive)));
}

void InstallSite::setSetting(const QString& key, const QString& value) {
    values_.insert(key, value);
    settings::useValues(values_, QStringLiteral("the test settings"));
}

void InstallSite::writeSettingsFile(const QString& path) const {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(QJsonDocument(values_).toJson()) > 0);
}
