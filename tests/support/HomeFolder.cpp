#include "HomeFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

QString useHomeFolder(const QString &home)
{
    QDir().mkpath(home + QStringLiteral("/.config"));
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool spoilDocumentsFolder(const QString &documents, bool readOnlyFolder)
{
    if (!readOnlyFolder) {
        QFile file(documents);
        return file.open(QIODevice::WriteOnly);
    }
    QDir().mkpath(documents);
    QFile::setPermissions(documents, QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(documents + QStringLiteral("/probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return true;
    probe.remove();
    return false;
}
