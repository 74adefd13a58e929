#pragma once

#include <QString>

// The shared connection and the database location of both kinds.

// True when the database kind text selects the server kind.
bool isMySqlKind(const QString &databaseKind);

// Makes sure MainConnection is open on the configured database: the connection is
// reused while the location is unchanged and it is still open. Returns false when
// the file kind cannot open its file; the server kind never reports failure.
bool OpenDatabaseConnection();
bool OpenAccessConnection();
void OpenMySqlConnection();
bool OpenMySqlServerConnection();
void CreateMySqlDatabase();

QString databaseIniPath();
void ReadDatabaseIni();
void WriteDatabaseIni();

// The server settings in the per-user store under ProductCode, section "SERVER".
void ReadMySqlSettings();
void WriteMySqlSettings();
