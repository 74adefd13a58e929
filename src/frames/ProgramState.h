#pragma once

#include "data/ConnectionStore.h"
#include "data/DatabaseLocation.h"

#include <QString>

#include <memory>

class Connection;

// The values the program state holds itself; a reset gives them back their defaults.
struct ProgramValues
{
    // Build constants, set once at start-up (ThemeNumber again by the main window).
    qint16 ThemeNumber = 0;
    QString BrandWord;
    QString VersionText;
    QString EditionWord;
    QString BuiltInTitle;

    QString CurrentOperatorName;
    QString CodeDetectionMode;
    qint16 MainWindowCloseGuard = 0;
};

// The program state that the windows share, under the names the system uses. The
// database's location and connections belong to the storage layer; these names refer
// to them there.
struct ProgramState : ProgramValues
{
    QString &ProductCode = databaseLocation().settingsName;
    QString &DatabaseKind = databaseLocation().kind;

    std::shared_ptr<Connection> &MainConnection = connectionStore().main;
    std::shared_ptr<Connection> &ServerConnection = connectionStore().server;
    QString &DatabasePath = databaseLocation().filePath;
    QString &MySqlServer = databaseLocation().login.server;
    QString &MySqlPort = databaseLocation().login.port;
    QString &MySqlUser = databaseLocation().login.user;
    QString &MySqlPassword = databaseLocation().login.password;
    QString &MySqlDatabaseName = databaseLocation().databaseName;

    // Folder of database.ini; empty means the program's own folder.
    QString &ProgramFolder = databaseLocation().iniFolder;
};

ProgramState &programState();
// Tests start each case from a fresh state.
void resetProgramState();

// The folder that holds database.ini and the program's other files.
QString programFolder();
