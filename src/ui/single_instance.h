#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

class QLocalServer;
class QWidget;

// One launcher per user at a time: a second one would install, refresh or start servers in the
// same application directory. The first holds a lock file in the preference folder; a later one
// asks it to bring its window forward and ends. A lock left by a killed launcher is taken over.
// Without a lock no launcher runs, since it could not tell whether another one does.
class SingleInstance {
public:
    explicit SingleInstance(const QString& folder);
    ~SingleInstance();

    // True when this is the only launcher of the user, false when another one holds the lock.
    // Throws std::runtime_error with a sentence for the user when the lock cannot be made or read.
    bool acquire();

    // In the first launcher: brings the window forward whenever a later launcher asks.
    void raiseOnRequest(QWidget* window);

    // In a later launcher: asks the first to bring its window forward; false when it did not answer.
    bool askFirstToRaise() const;

private:
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

// The folder that holds the lock: the preference store's folder where it has one.
QString singleInstanceFolder();
