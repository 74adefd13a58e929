#pragma once

#include <QDateTime>
#include <QString>

// The path in folder named "<baseName> yyyy-MM-dd HH.mm.ss<suffix>" for moment, or with
// " (2)", " (3)"... before the suffix when that name is taken; names no file that exists.
QString freeFileName(const QString &folder, const QString &baseName, const QDateTime &moment,
                     const QString &suffix);

// Whether a file, folder or link (also a dangling one) holds the path.
bool fileNameTaken(const QString &path);

// What a write that found the disk full says: the folder it wrote in.
QString diskFullText(const QString &folder);
