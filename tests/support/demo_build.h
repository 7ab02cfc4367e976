#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

// The demo dependency set and the mirror tool are built below the build folder's "demo", beside
// the tests' own folder: e.g. demoBuildPath("archives/build.zip"), demoBuildPath("tinkora-mirror").
inline QString demoBuildPath(const QString& relative) {
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../demo")).filePath(relative);
}

// True when the three archives and the mirror tool are there.
inline bool demoSetBuilt() {
    for (const char* name :
         {"archives/appengine.zip", "archives/build.zip", "archives/buildserver.zip", "tinkora-mirror"})
        if (!QFileInfo::exists(demoBuildPath(QLatin1String(name))))
            return false;
    return true;
}
