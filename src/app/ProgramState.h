#pragma once

#include <QString>

#include <memory>

class Connection;

// The program state that the windows share, under the names the system uses.
struct ProgramState
{
    // Build constants, set once at start-up (ThemeNumber again by the main window).
    qint16 ThemeNumber = 0;
    QString ProductCode;
    QString DatabaseKind;
    QString BrandWord;
    QString VersionText;
    QString EditionWord;
    QString BuiltInTitle;

    // The shared connection and where it leads.
    std::shared_ptr<Connection> MainConnection;
    std::shared_ptr<Connection> ServerConnection;
    QString DatabasePath;
    QString MySqlServer;
    QString MySqlPort;
    QString MySqlUser;
    QString MySqlPassword;
    QString MySqlDatabaseName;

    QString CurrentOperatorName;
    QString CodeDetectionMode;
    QString LastSqlText; // the statement that a list reader opened last
    qint16 MainWindowCloseGuard = 0;

    // Folder of database.ini; empty means the program's own folder.
    QString ProgramFolder;
};

ProgramState &programState();
// Tests start each case from a fresh state.
void resetProgramState();

// The folder that holds database.ini and the program's other files.
QString programFolder();
