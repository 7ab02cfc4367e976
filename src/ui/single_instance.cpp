/*
 * Keeps a second launcher out with a lock file and lets it ask the first one, over a local socket,
 * to show its window. acquire() comes first and decides the role: the winner goes on to
 * raiseOnRequest(), the loser to askFirstToRaise(). Both sides derive the lock's path and the
 * socket's name from the folder alone, so they meet only if they were given the same one.
 */
#include "single_instance.h"

#include "ground/errors.h"
#include "platform/preferences.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

namespace {

// Named after the folder, so that each user (each folder) has a server of its own.
QString serverName(const QString& folder) {
    // The path is made absolute before hashing, and 16 hex digits of the digest keep the name
    // short and free of separators, however long the folder's path is.
    const QByteArray digest =
        QCryptographicHash::hash(QDir(folder).absolutePath().toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("tinkora-offline-") + QString::fromLatin1(digest.toHex().left(16));
}

// Never returns, which lets acquire() end on a call to it without giving a value.
[[noreturn]] void refuse(const QString& file, const Text& reason) {
    fail(text::translate("SingleInstance", "Tinkora Offline cannot start: its lock file %1, which keeps a second "
                                           "launcher out of the same application directory, cannot be made (%2).")
             .arg(QDir::toNativeSeparators(file), reason));
}

} // namespace

QString singleInstanceFolder() {
    const QString store = PreferenceStore::filePath();
    if (!store.isEmpty())
        return QFileInfo(store).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

SingleInstance::SingleInstance(const QString& folder) : folder_(folder) {}

// Destroying lock_ releases the lock, so this object has to live as long as the launcher should
// count as the first.
SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire() {
    const QString file = QDir(folder_).filePath(QStringLiteral("launcher.lock"));
    if (folder_.isEmpty())
        refuse(file, text::translate("SingleInstance", "no folder can be found for it"));
    if (!QDir().mkpath(folder_))
        refuse(file, text::translate("SingleInstance", "its folder cannot be created"));
    lock_ = std::make_unique<QLockFile>(file);
    // QLockFile takes over a lock whose process no longer runs.
    if (lock_->tryLock(0))
        return true;
    // Only this error means that another launcher holds the lock; the others throw, so that a
    // folder without write permission is not taken for a running launcher.
    if (lock_->error() == QLockFile::LockFailedError)
        return false;
    refuse(file, lock_->error() == QLockFile::PermissionError
                     ? text::translate("SingleInstance", "permission denied")
                     : text::translate("SingleInstance", "it cannot be created or read"));
}

// Call only after acquire() gave true: removeServer() would otherwise take the name from a running
// launcher. The handler uses this object, which must therefore outlive the window's connection.
void SingleInstance::raiseOnRequest(QWidget* window) {
    const QString name = serverName(folder_);
    QLocalServer::removeServer(name); // left by a killed launcher; we hold the lock now
    server_ = new QLocalServer(window);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // The launcher runs on without a server; a later one then gets false from askFirstToRaise().
    if (!server_->listen(name))
        return;
    QObject::connect(server_, &QLocalServer::newConnection, window, [this, window] {
        // One signal may stand for several waiting connections, so all are drained.
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            socket->write("raised\n");
            socket->flush();
            socket->disconnectFromServer();
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            window->showNormal();
            window->raise();
            window->activateWindow();
        }
    });
}

bool SingleInstance::askFirstToRaise() const {
    // Runs before any window exists, so waiting here freezes nothing.
    QLocalSocket socket;
    socket.connectToServer(serverName(folder_));
    if (!socket.waitForConnected(2000))
        return false;
    // The reply must come too, not only the connection: a launcher that hangs may still accept.
    // With both waits this takes about four seconds at most.
    return socket.waitForReadyRead(2000) && socket.readLine().startsWith("raised");
}
