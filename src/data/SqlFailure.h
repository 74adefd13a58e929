#pragma once

#include "data/SqlError.h"
#include <QString>

class Connection;
class SqlDialect;
struct ServerLogin;

// What the statement that failed was part of: a read, which could not read what it asked
// for, or a save, which stored nothing. A damaged file is told in the words of each.
enum class Did { Read, Save };

// Why a statement failed, in the shop user's words for the causes the program knows
// (a text longer than a column takes, a lost connection, a locked database, a damaged
// file), else the database's own text. An error without text is a statement that
// reached no database.
QString plainFailureReason(const SqlError &error, const SqlDialect &dialect, Did did);
// The same for a statement on that connection: one that found the connection gone says
// "koneksi ke database terputus" and why it cannot be reached.
QString plainFailureReason(const SqlError &error, const Connection &connection, Did did);

// Whether a statement on the connection failed as the connection was gone.
bool isConnectionFailure(const SqlError &error, const Connection &connection);

// What a read or a save says when SQLite finds its file damaged; file may be empty.
QString damagedDatabaseText(const QString &file, Did did);

// What a read or a save says when the database cannot be reached, followed by why.
QString connectionLostText(const QString &reason);
// Why the connection is gone, in the user's words: why it did not open again, else what
// the failed statement said.
QString lostConnectionReason(const Connection &connection, const SqlError &error);
// connectionLostText with that reason while the connection is gone; empty while it is
// open, and without a connection, where no database was ever reached.
QString lostConnectionText(const Connection *connection);

// Why a server connection failed, in the user's words, told by the server's error number.
QString serverFailureReason(const SqlError &error, const ServerLogin &login,
                            const QString &databaseName);
// The reason, then what the server said about it.
QString withServerText(const QString &reason, const SqlError &error);
// Why a temporary table could not be made on the server: a refusal names the missing
// right, which the database's own rights do not include.
QString temporaryTablesFailureReason(const SqlError &error, const ServerLogin &login,
                                     const QString &databaseName);
