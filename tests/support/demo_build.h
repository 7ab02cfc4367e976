#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>

// The demo dependency set and the mirror tool are built below the build folder's "demo", beside
// the tests' own folder: e.g. demoBuildPath("archives/build.zip"), demoBuildPath("tinkora-mirror").
inline QString demoBuildPath(const QString& relative) {
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../demo")).filePath(relative);
}
