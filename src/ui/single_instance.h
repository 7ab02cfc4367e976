#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

class QLocalServer;
class QWidget;

// One launcher per user at a time: a second one would install, refresh or start servers in the
// same application directory. The first holds a lock file in the preference folder; a later one
// asks it to bring its window forward and ends. A lock left by a killed launcher is taken over.
class SingleInstance {
public:
    explicit SingleInstance(const QString& folder);
    ~SingleInstance();

    // True when this is the only launcher of the user (or no lock can be made at all, when the
    // launcher goes on as it would without one).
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
