#pragma once

#include "home_page.h"
#include "http_fixture.h"
#include "temp_home.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <optional>
#include <utility>

// An installation against fixture servers, for tests of the installer: a fresh HOME, a download
// server and a version server (HTTP or HTTPS with the test authority trusted), settings that
// point at them, and a record of what the launcher state showed at every redraw.
class InstallSite {
public:
    explicit InstallSite(HttpFixture::Scheme scheme = HttpFixture::Scheme::http);

    struct Shown {
        bool downloading;
        QString stage;
        std::optional<double> progress;
        bool operator==(const Shown&) const = default;
    };

    static QString apiKey();
    // The file identifier of "appengine", "build" or "buildserver".
    static QString fileId(const QString& archive);
    // The path the download server is asked for.
    static QString filePath(const QString& archive) { return QStringLiteral("/drive/v3/files/") + fileId(archive); }

    // Serves the response for the archive and expects exactly `expected` as its content.
    void serve(const QString& archive, const FixtureResponse& response, const QByteArray& expected);
    // Serves `content` whole, as the expected archive.
    void serve(const QString& archive, const QByteArray& content);
    // Serves three small good archives; their contents are `goodEntries(archive)`.
    void serveGoodSet();
    static QByteArray goodArchive(const QString& archive);

    void setSetting(const QString& key, const QString& value);
    // The settings as a file, for a launcher run as a child (TINKORA_OFFLINE_SETTINGS).
    void writeSettingsFile(const QString& path) const;
    QString appPath(const QString& name) const { return home.appDir() + QLatin1Char('/') + name; }

    TempHome home;
    HttpFixture downloads;
    HttpFixture versions;
    MyHomePageState state;
    QList<Shown> shown; // each distinct picture, in order
    QStringList snackBars;

private:
    QJsonObject values_;
};
