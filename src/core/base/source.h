#pragma once

#include <QCoroTask>
#include <QLatin1String>
#include <QString>
#include <functional>

// Where the archives and the three version values come from: the network, at the addresses the
// settings give, or a kit, a folder packed by tinkora-mirror that holds them all (say on a USB
// stick beside the launcher), for a machine that has never been online.
namespace source {

// A kit beside the launcher's executable is a folder of this name.
inline constexpr QLatin1String kitFolderName("tinkora-kit");

// The folder given on the command line (--source); it ranks before every other place.
void requestFolder(const QString& folder);
QString requestedFolder();

// The settings load settles the source for the run: a kit folder, or empty for the network.
void useKit(const QString& folder);

// The kit folder in use; empty when the network is the source.
QString kitFolder();

// One of the values ("/version.json", "/depsVersion.json", "/updateURL.json") as the kit holds
// it; throws a sentence naming the file and the folder when the kit lacks it.
QString readKitValue(const QString& path);

// The kit's copy of the archive `name` under the identifier `id`; throws a sentence naming the
// archive and the folder when the kit lacks it.
QString kitArchive(const QString& name, const QString& id);

// Throws a sentence naming the first file the kit in use lacks (its settings, a value, an
// archive), so that an installation from it fails before anything is copied.
void checkKit();

// Copies `from` to `to` on a worker, reporting the bytes copied and the whole length on this
// thread, and gives the SHA-256 of what was written (lower-case hexadecimal).
QCoro::Task<QString> copyArchive(QString from, QString to, std::function<void(qint64 held, qint64 length)> progress);

} // namespace source
