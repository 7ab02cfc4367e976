#pragma once

#include <QCoroTask>
#include <QString>

// Fills a mirror folder from the services a launcher's settings name (the hosted ones, or another
// mirror): the three archives fetched as the launcher fetches them, resumable and checked against
// the settings' digests, and the three version values; then written as `pack` writes a folder.
//
// The folder that is being served stays as it is until the new one is whole: the new one is
// built in DIR.fetching beside it and exchanged with it at the end. That work folder also keeps
// the archives of a run that broke off, so that the next run continues them.
//
// On a re-run an archive whose digest is unchanged is taken from the folder, not fetched again,
// and keeps its identifier; the API key and the shutdown token are kept too, so the settings
// handed out stay valid for what did not change. When nothing changed, nothing is touched.
namespace mirror {

struct FetchOptions {
    QString from;        // the launcher settings file naming the services
    QString out;         // the mirror folder
    QString baseAddress; // where it is served; empty: as before, else pack's default
    QString settings;    // where its settings go; empty: settings.json in `out`
};

struct Fetched {
    QString settings;     // the folder's settings file
    bool changed = false; // false: the folder and its settings were left as they were
};

// Throws std::runtime_error with a message for the user (never holding a key, a token or an
// address that carries one). Progress and notes go to standard output.
QCoro::Task<Fetched> fetch(FetchOptions options);

} // namespace mirror
