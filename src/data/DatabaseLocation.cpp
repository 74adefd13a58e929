#include "DatabaseLocation.h"

#include <QCoreApplication>

DatabaseLocation &databaseLocation()
{
    // Never destroyed at exit, so that names referring to it stay valid to the end.
    static DatabaseLocation &location = *new DatabaseLocation;
    return location;
}

QString databaseIniFolder()
{
    const QString &folder = databaseLocation().iniFolder;
    if (!folder.isEmpty())
        return folder;
    return QCoreApplication::applicationDirPath();
}
