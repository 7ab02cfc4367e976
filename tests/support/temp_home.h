#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh HOME (and XDG folders below it) for one test; the old values come back afterwards.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const { return dir_.path(); }
    // The application directory on Linux: HOME/.tinkora
    QString appDir() const { return dir_.path() + QStringLiteral("/.tinkora"); }

private:
    QTemporaryDir dir_;
    QByteArray oldHome_, oldData_, oldConfig_;
};
