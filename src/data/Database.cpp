/*
 * Opens and reuses the program's shared connections, to a SQLite file or to a MySQL server, and
 * puts what went wrong into words for the user. The settings readers fill databaseLocation(), the
 * open functions make the connections in connectionStore() from it, and the problem functions read
 * those connections to explain a failure. On a server the order matters: the connection without a
 * database comes first, CreateMySqlDatabase runs on it, and only then can the main connection find
 * its database. The open functions store a connection even when its open failed, since its error
 * is what the problem functions report.
 */
#include "Database.h"

#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/ConnectionStore.h"
#include "data/DatabaseLocation.h"
#include "data/DriverTypes.h"
#include "data/LockWait.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SecretBox.h"
#include "data/SqlDialect.h"
#include "data/SqlFailure.h"
#include "data/UserSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include <algorithm>
#include <utility>

namespace {

constexpr char kServerSection[] = "SERVER";
constexpr char kServerKey[] = "MySQLSERVER";
constexpr char kPortKey[] = "MySQLPORT";
constexpr char kUserKey[] = "MySQLUSER";
constexpr char kPasswordKey[] = "MySQLPASSWORD";
// CreateMySqlDatabase spells this name out in its statement, so the two must change together.
constexpr char kServerDatabaseName[] = "NamaDatabase";

ServerLogin currentLogin()
{
    // Returned by value: a caller's login stays as it was even if the location changes meanwhile.
    return databaseLocation().login;
}

// Connection errors of the client library: no server answered, or it went away.
bool isNoAnswer(int code)
{
    // Not the same set as serverFailureOf: 2005, a host name that cannot be resolved, counts here,
    // while 2055 and 1927 do not.
    return code == 2002 || code == 2003 || code == 2005 || code == 2006 || code == 2013;
}

} // namespace

bool isMySqlKind(const QString &databaseKind)
{
    // Case does not matter, so "MySQL" selects the server; an empty or unknown kind selects the
    // file.
    return databaseKind.toLower() == QLatin1String("mysql");
}

bool OpenDatabaseConnection()
{
    if (isMySqlKind(databaseLocation().kind)) {
        OpenMySqlConnection();
        return true;
    }
    return OpenAccessConnection();
}

void ReopenDatabaseConnection()
{
    // Holding the old connection keeps it alive while the open may replace the shared one, so the
    // pointer comparison below cannot mistake a new object at the same address for it.
    const auto before = mainConnection();
    const int session = before ? before->session() : 0;
    OpenDatabaseConnection();
    // A changed location, or one found gone, has its new session already.
    if (before && mainConnection() == before && before->session() == session)
        before->reopen();
}

bool OpenAccessConnection()
{
    ConnectionStore &store = connectionStore();
    const QString &path = databaseLocation().filePath;
    const auto current = store.main;
    if (current && current->dialect().name() == QLatin1String("sqlite")) {
        // Same file as before: keep the one physical connection, opened again in place
        // when it went away, so that every window holding it goes on with it.
        const QFileInfo probe(path);
        // exists() comes first because the canonical path of a missing file is empty. The
        // canonical path resolves links and relative parts, so two spellings of one file compare
        // equal. ensureOpen() comes last, so a connection to another file is not revived.
        if (probe.exists()
            && current->target() == QStringLiteral("sqlite:") + probe.canonicalFilePath()
            && current->ensureOpen())
            return true;
    }
    // The file has no database password, so the two driver attempts are one open.
    store.main = Connection::openSqliteFile(path, nullptr);
    // The new connection is already in the store, even if closed; a window that holds the old one
    // keeps that one.
    return store.main->isOpen();
}

void OpenMySqlConnection()
{
    ConnectionStore &store = connectionStore();
    const ServerLogin login = currentLogin();
    const QString &databaseName = databaseLocation().databaseName;
    const auto current = store.main;
    // With the default settings this gives "mysql:localhost:3306:root:NamaDatabase". The password
    // is not part of it, which is why the test below compares it separately.
    const QString target = QStringLiteral("mysql:%1:%2:%3:%4")
                               .arg(login.server, login.port, login.user, databaseName);
    // The same login keeps its connection: a server that dropped it meanwhile gives a new
    // session in place at the ping, or the connection stays closed with the reason.
    if (current && current->target() == target && current->login().password == login.password) {
        RecordSet ping(current);
        ping.open(QStringLiteral("SELECT 1"));
        return;
    }
    store.main = Connection::openServer(login, databaseName, nullptr);
}

bool OpenMySqlServerConnection()
{
    ConnectionStore &store = connectionStore();
    // The empty database name lets this login succeed before the database exists.
    store.server = Connection::openServer(currentLogin(), QString(), nullptr);
    return store.server->isOpen();
}

void CreateMySqlDatabase()
{
    const auto server = connectionStore().server;
    // Without an open server connection nothing is created; serverConnectionProblem gives the
    // reason.
    if (!server || !server->isOpen())
        return;
    // The outcome is not read here. IF NOT EXISTS leaves a database that is already there as it
    // is, its character set included.
    QSqlQuery query(driverDatabase(*server));
    query.exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS NamaDatabase "
                              "CHARACTER SET utf8mb4 COLLATE %1")
                   .arg(server->dialect().textCollation()));
}

QString serverConnectionProblem()
{
    const auto connection = connectionStore().server;
    if (connection && connection->isOpen())
        return {};
    return serverFailureReason(connection ? connection->openError() : SqlError(),
                               currentLogin(), databaseLocation().databaseName);
}

// Checks in order that the connection is open, that the tables are complete and that temporary
// tables are allowed, and returns the first problem found.
QString serverDatabaseProblem()
{
    const DatabaseLocation &location = databaseLocation();
    const auto connection = connectionStore().main;
    if (!connection || !connection->isOpen())
        return serverFailureReason(connection ? connection->openError() : SqlError(),
                                   location.login, location.databaseName);
    // Every table with every column the program reads, or the login could never work.
    for (const SchemaTable &table : schemaTables()) {
        // Lives for one table's probe, so each probe shows and ends its own wait.
        ServerWaitShown shown(connection.get());
        QSqlQuery probe(driverDatabase(*connection));
        probe.setForwardOnly(true);
        // The condition matches no row, so the probe costs little even on a large table, yet the
        // result still carries the column list.
        const bool read = probe.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0")
                                         .arg(connection->dialect().quoteName(table.name)));
        bool complete = read;
        const QSqlRecord record = probe.record();
        for (const SchemaColumn &column : table.columns)
            complete = complete && record.indexOf(column.name) >= 0;
        if (complete)
            continue;
        // Taken from the probe itself, before another statement can replace it. When the read
        // worked but a column is missing, it holds no error.
        const SqlError failure = sqlErrorOf(probe.lastError());
        // A code that is not a number becomes 0 in toInt() and so does not count as a lost server.
        if (!read && isNoAnswer(failure.nativeErrorCode().toInt()))
            return serverFailureReason(failure, location.login,
                                       location.databaseName);
        // Another session's LOCK TABLES outwaited the read; the user's rights are not to
        // blame.
        if (!read
            && connection->dialect().failureOf(failure).cause == Failure::Locked) {
            // The probe runs on the bare driver query, so the wait has to be told here that the
            // lock outlasted it.
            shown.ranOut();
            return lockedTableProblem(table.name, failure);
        }
        // Reached for a refused read, a missing table, and a readable table that lacks a column.
        return withServerText(
            QStringLiteral("Tabel %1 di database %2 tidak bisa dibuat atau dilengkapi: user "
                           "\"%3\" tidak boleh membuat atau mengubah tabel di database itu.")
                .arg(table.name, location.databaseName, location.login.user),
            failure);
    }
    // The return keeps its work in temporary tables of its own session.
    QSqlQuery temporary(driverDatabase(*connection));
    if (!temporary.exec(QStringLiteral("CREATE TEMPORARY TABLE tirvalo_rights_probe (x INT)")))
        return temporaryTablesFailureReason(sqlErrorOf(temporary.lastError()), location.login,
                                            location.databaseName);
    // The session lives on after this check, and a table left behind would make the next CREATE on
    // it fail.
    temporary.exec(QStringLiteral("DROP TEMPORARY TABLE tirvalo_rights_probe"));
    return {};
}

QString lockedTableProblem(const QString &table, const SqlError &error)
{
    return withServerText(QStringLiteral("Tabel %1 di database %2 tidak bisa dibaca: database "
                                         "sedang dikunci oleh program lain.")
                              .arg(table, databaseLocation().databaseName),
                          error);
}

QString statementFailureReason(const RecordSet &statement)
{
    const auto connection = statement.connection();
    // Without a connection there is no way to tell a lost one, so the statement's own text has to
    // do.
    if (!connection)
        return statement.errorText();
    const SqlError error = statement.lastError();
    if (isConnectionFailure(error, *connection))
        return lostConnectionReason(*connection, error);
    return statement.errorText();
}

QString databaseIniPath()
{
    return databaseIniFolder() + QStringLiteral("/database.ini");
}

void ReadDatabaseIni()
{
    QFile file(databaseIniPath());
    // A file that cannot be opened leaves the current path unchanged.
    if (!file.open(QIODevice::ReadOnly))
        return;
    QTextStream in(&file);
    // Every line becomes the path in turn, so the last line wins.
    while (!in.atEnd()) {
        QString line = in.readLine();
        // readLine() has already removed one line end, so this meets only an extra carriage
        // return, as in "\r\r\n".
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        databaseLocation().filePath = TrimBlanks(line);
    }
}

void WriteDatabaseIni()
{
    // Written whole or not at all, so a failed write leaves the old file in place.
    QSaveFile file(databaseIniPath());
    if (!file.open(QIODevice::WriteOnly))
        return;
    // One path and one line end: a blank line after it would be read back as the path.
    file.write(databaseLocation().filePath.toUtf8() + "\r\n");
    // Only the commit replaces the old file; without it the written text is dropped.
    file.commit();
}

QString ReadMySqlSettings()
{
    DatabaseLocation &location = databaseLocation();
    ServerLogin &login = location.login;
    // settingsName must be set before this call, as it picks the store that is read.
    const UserSettings store(location.settingsName);
    const QString section = QLatin1String(kServerSection);
    login.server = store.value(section, QLatin1String(kServerKey), QStringLiteral("localhost"));
    login.port = store.value(section, QLatin1String(kPortKey), QStringLiteral("3306"));
    login.user = store.value(section, QLatin1String(kUserKey), QStringLiteral("root"));
    QString failure;
    login.password =
        SecretBox::unprotect(store.value(section, QLatin1String(kPasswordKey)), &failure);
    location.databaseName = QLatin1String(kServerDatabaseName);
    // The other settings are in place by now, even when the password could not be read.
    if (failure.isEmpty())
        return {};
    return QStringLiteral("Password server yang tersimpan tidak bisa dibaca: ") + failure;
}

QString WriteMySqlSettings()
{
    const DatabaseLocation &location = databaseLocation();
    const ServerLogin &login = location.login;
    UserSettings store(location.settingsName);
    const QString section = QLatin1String(kServerSection);
    QStringList failures;
    // The list needs one type for all its pairs, so the port is kept as text too. A failed key
    // does not stop the ones after it.
    for (const auto &[key, value] : {std::pair{kServerKey, login.server},
                                     std::pair{kPortKey, login.port},
                                     std::pair{kUserKey, login.user}}) {
        const QString failure = store.setValue(section, QLatin1String(key), value);
        if (!failure.isEmpty())
            failures << failure;
    }
    // Never stored in clear; when it cannot be protected the stored one stays.
    QString why;
    const QString sealed = SecretBox::protect(login.password, &why);
    if (sealed.isEmpty())
        failures << QStringLiteral("Password server tidak disimpan: ") + why;
    else if (const QString failure = store.setValue(section, QLatin1String(kPasswordKey),
                                                    sealed);
             !failure.isEmpty())
        failures << QStringLiteral("Password server tidak disimpan. ") + failure;
    if (failures.isEmpty())
        return {};
    // The general sentence, a blank line, then one line for each failure.
    return QStringLiteral("Pengaturan server tidak tersimpan untuk start berikutnya.")
           + QStringLiteral("\r\n\r\n") + failures.join(QStringLiteral("\r\n"));
}
