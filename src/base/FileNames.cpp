/*
 * Builds timestamped names for new files, counting up from 2 while the path is occupied, and words
 * the message for a full disk.
 */
#include "base/FileNames.h"

#include <QDir>
#include <QFileInfo>

bool fileNameTaken(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows a link to its target, so a dangling one is found by isSymLink() alone.
    return info.exists() || info.isSymLink();
}

QString freeFileName(const QString &folder, const QString &baseName, const QDateTime &moment,
                     const QString &suffix)
{
    const QString base = folder + QLatin1Char('/') + baseName + QLatin1Char(' ')
                         + moment.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    QString path = base + suffix;
    for (int n = 2; fileNameTaken(path); ++n)
        path = base + QStringLiteral(" (%1)").arg(n) + suffix;
    return path;
}

QString diskFullText(const QString &folder)
{
    return QStringLiteral("Disk penuh, file tidak dapat disimpan di folder %1.")
        .arg(QDir::toNativeSeparators(folder));
}
