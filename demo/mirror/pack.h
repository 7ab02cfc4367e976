#pragma once

#include <QString>

// Publishes a dependency set as a static folder that answers exactly the launcher's requests:
//   version.json, depsVersion.json, updateURL.json   the three remote values
//   drive/v3/files/<identifier>                      each archive (the query string is ignored)
//   settings.json                                    the launcher's settings for this folder (mode 0600;
//                                                    elsewhere when asked, so no web server can hand it out)
// The identifiers, the API key and the shutdown token are generated afresh unless given; the
// digests are computed over the copies in the folder, which are what will be served.
namespace mirror {

struct PackOptions {
    QString appengine, build, buildserver; // the three archives
    QString launcherVersion;               // e.g. 1.0
    QString depsVersion;                   // e.g. 2
    QString updateUrl;                     // the page offered when a newer launcher is out
    QString baseAddress;                   // where the folder will be served: scheme, host, port
    QString out;                           // the folder to write
    QString settings;                      // where the settings go; empty: settings.json in `out`
    // Kept from an earlier folder when set (a re-run of fetch), so that settings already handed
    // out stay valid for what did not change; generated when empty.
    QString apiKey, shutdownToken;
    QString appengineId, buildId, buildserverId;
    bool linkArchives = false; // hard links instead of copies where the drive allows them
};

// The form of the two version values the launcher reads (the update address is checked with the
// launcher's util::isWebAddress).
bool isVersion(const QString& text); // a decimal number such as 1.0 or 2

// Writes the folder and gives the path of its settings file. Throws std::runtime_error with a
// message for the user (never holding the key or the token) when an input is bad or a write fails.
QString pack(const PackOptions& options);

} // namespace mirror
