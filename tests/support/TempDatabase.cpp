/*
 * Prepares a temporary folder with an empty database file and points the shared program state at
 * it, so that the program's own opening code works on that file.
 */
#include "TempDatabase.h"

#include "frames/ProgramState.h"
#include "data/Database.h"
#include "data/Schema.h"

#include <QFile>
#include <QSettings>

TempDatabase::TempDatabase()
{
    QFile file(databaseFile());
    // A file of zero bytes is a valid empty SQLite database.
    file.open(QIODevice::WriteOnly);
    file.close();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configFolder());
    resetProgramState();
    ProgramState &s = programState();
    s.ProgramFolder = folder();
    s.DatabaseKind = QStringLiteral("access");
    s.ProductCode = QStringLiteral("ZELP");
    s.DatabasePath = databaseFile();
}

bool TempDatabase::open()
{
    return OpenDatabaseConnection();
}

bool TempDatabase::openWithSchema()
{
    if (!open())
        return false;
    CreateSchemaTables();
    AddSchemaColumns();
    return true;
}
