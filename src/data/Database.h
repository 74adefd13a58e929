#pragma once

#include <QString>
#include <QVariantList>

#include <memory>

class QSqlError;
class RecordSet;
struct ServerLogin;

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

// Why a server connection failed, in the user's words, told by the server's error number.
QString serverFailureReason(const QSqlError &error, const ServerLogin &login,
                            const QString &databaseName);
// Empty when the server connection is open; otherwise why not, in the user's words.
QString serverConnectionProblem();
// Empty when the shared connection is open on the server database and every table
// holds its columns; otherwise why not, in the user's words.
QString serverDatabaseProblem();

// Runs a statement on the shared connection. When it fails and making sure the
// connection is open replaces that connection (the server went away, or came back),
// it runs once more on the new one. The caller checks isOpen().
std::unique_ptr<RecordSet> openOnLiveConnection(const QString &sql,
                                                const QVariantList &parameters = {});
// Why a statement failed: the reason its connection did not open, else its error.
QString statementFailureReason(const RecordSet &statement);

QString databaseIniPath();
void ReadDatabaseIni();
void WriteDatabaseIni();

// The server settings in the per-user store under ProductCode, section "SERVER".
void ReadMySqlSettings();
void WriteMySqlSettings();
