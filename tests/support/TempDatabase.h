#pragma once

#include <QString>
#include <QTemporaryDir>

// A program folder in a temporary directory holding an empty SQLite database file
// and a database.ini naming it; the program state points at it.
class TempDatabase
{
public:
    TempDatabase();

    QString folder() const { return m_dir.path(); }
    QString databaseFile() const { return m_dir.path() + QStringLiteral("/tirvalo.db"); }
    // Resets the program state to the file kind on this folder and opens the file.
    bool open();
    // Opens the file and brings it to the program's schema, as a login does.
    bool openWithSchema();
    // The per-user settings store also lies in the temporary folder.
    QString configFolder() const { return m_dir.path() + QStringLiteral("/config"); }

private:
    QTemporaryDir m_dir;
};
