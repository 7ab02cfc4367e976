#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <utility>

// A fresh per-user world for one test: HOME (with the XDG folders unset, so they fall below it)
// and, on Windows, APPDATA and USERPROFILE, so that nothing of the real user's store or
// installation is touched. The old values come back afterwards.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const { return dir_.path(); }
    // The application directory of the running system: %APPDATA%\tinkora on Windows (with
    // backslashes, as the launcher builds it), HOME/.tinkora on Linux.
    QString appDir() const;

private:
    QTemporaryDir dir_;
    QList<std::pair<const char*, std::optional<QByteArray>>> saved_;
};
