#pragma once

#include "data/SqlFailure.h"

#include <QString>
#include <QVariantList>

#include <memory>


class RecordSet;
struct ServerLogin;

// The shared connection and the database location of both kinds.

// True when the database kind text selects the server kind.
bool isMySqlKind(const QString &databaseKind);

// Makes sure MainConnection is open on the configured database: the connection is
// reused while the location is unchanged, and opened again in place when it went away.
// Returns false when the file kind cannot open its file; the server kind never reports
// failure.
bool OpenDatabaseConnection();
// OpenDatabaseConnection on a new session: the shared connection is closed and opened again
// with the same settings, in place, so that what the server grants is read afresh.
void ReopenDatabaseConnection();
bool OpenAccessConnection();
void OpenMySqlConnection();
bool OpenMySqlServerConnection();
void CreateMySqlDatabase();

// Empty when the server connection is open; otherwise why not, in the user's words.
QString serverConnectionProblem();
// Empty when the shared connection is open on the server database and every table
// holds its columns; otherwise why not, in the user's words.
QString serverDatabaseProblem();
// The same where another session's lock outwaited a statement on the table.
QString lockedTableProblem(const QString &table, const SqlError &error);

// Why a statement failed: why its connection is gone, else its error.
QString statementFailureReason(const RecordSet &statement);

QString databaseIniPath();
void ReadDatabaseIni();
void WriteDatabaseIni();

// The server settings in the per-user store under ProductCode, section "SERVER". Each
// gives, empty when all went well, what could not be read or saved and why.
QString ReadMySqlSettings();
QString WriteMySqlSettings();
