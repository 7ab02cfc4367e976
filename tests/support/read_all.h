#pragma once

#include <QByteArray>
#include <QString>

// The whole content of a file; empty when it cannot be read.
QByteArray readAll(const QString& path);

// The same, but "<absent>" when the file cannot be read, so that a check tells an empty file from
// a missing one.
QByteArray readOrAbsent(const QString& path);
