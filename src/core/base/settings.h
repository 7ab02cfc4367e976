#pragma once

#include "ground/text.h"
#include "platform/host_system.h"

#include <QJsonObject>
#include <QLatin1String>
#include <QString>

// The launcher's settings: remote addresses, the API key, file identifiers, digests and the
// build server's shutdown token. They are never shown; the API key and the token never appear
// in an error message, a log line or the console.
namespace settings {

// The names of the settings, spelt once here, so that a misspelt one does not compile.
namespace key {
inline constexpr QLatin1String versionBaseAddress("versionBaseAddress");
inline constexpr QLatin1String downloadBaseAddress("downloadBaseAddress");
inline constexpr QLatin1String downloadApiKey("downloadApiKey");
inline constexpr QLatin1String appengineFileId("appengineFileId");
inline constexpr QLatin1String buildFileId("buildFileId");
inline constexpr QLatin1String buildserverFileId("buildserverFileId");
inline constexpr QLatin1String appengineSha256("appengineSha256");
inline constexpr QLatin1String buildSha256("buildSha256");
inline constexpr QLatin1String buildserverSha256("buildserverSha256");
inline constexpr QLatin1String shutdownToken("shutdownToken");
inline constexpr QLatin1String caCertificatesFile("caCertificatesFile");
inline constexpr QLatin1String devServerAddress("devServerAddress");
inline constexpr QLatin1String language("language");
} // namespace key

// Finds and reads the settings file once, at start-up. A missing or unreadable file is not an
// error here: it is reported when a value is first needed.
void load(HostSystem system = runningSystem());

// The settings file the values came from (a kit's settings.json when a kit is in use), or where
// the launcher looked when it found none.
QString source();

// Uses the given values as if they came from a file at `source` (tests, tools).
void useValues(const QJsonObject& values, const QString& source);

// The checked value of a key; throws an error that names the key and where the settings were
// looked for (never the value) when the file is missing or the value is absent or malformed.
QString value(const QString& key);

// An optional setting: empty when absent.
QString optionalValue(const QString& key);

// An optional setting with a default: the fallback when absent, else the checked value (throws as
// value() does when it is malformed).
QString valueOr(const QString& key, const QString& fallback);

// The checked form of one value; empty when it is good, else why it is not (without the value).
Text checkForm(const QString& key, const QString& value);

} // namespace settings
