#pragma once

#include "data/Connection.h"

#include <QString>

// Where the program's database lies, for either kind.
struct DatabaseLocation
{
    QString kind;         // "mysql" selects the server, anything else the file
    QString filePath;     // the database file of the file kind
    ServerLogin login;    // the server of the server kind
    QString databaseName; // the database on that server
    // The per-user settings store that keeps the server login.
    QString settingsName;
    // Folder of database.ini; empty means the program's own folder.
    QString iniFolder;
};

DatabaseLocation &databaseLocation();

// The folder that holds database.ini.
QString databaseIniFolder();
