#include "Database.h"

#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/ConnectionStore.h"
#include "data/DatabaseLocation.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SecretBox.h"
#include "data/SqlDialect.h"
#include "data/UserSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr char kServerSection[] = "SERVER";
constexpr char kServerKey[] = "MySQLSERVER";
constexpr char kPortKey[] = "MySQLPORT";
constexpr char kUserKey[] = "MySQLUSER";
constexpr char kPasswordKey[] = "MySQLPASSWORD";
constexpr char kServerDatabaseName[] = "NamaDatabase";

ServerLogin currentLogin()
{
    return databaseLocation().login;
}

const QString kCrLf = QStringLiteral("\r\n");

bool isOneOf(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Connection errors of the client library: no server answered, or it went away.
bool isNoAnswer(int code)
{
    return isOneOf(code, {2002, 2003, 2005, 2006, 2013});
}

QString withServerText(const QString &reason, const QSqlError &error)
{
    const QString said = error.text().trimmed();
    if (said.isEmpty())
        return reason;
    return reason + kCrLf + kCrLf + QStringLiteral("Pesan server: ") + said;
}

} // namespace

bool isMySqlKind(const QString &databaseKind)
{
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

bool OpenAccessConnection()
{
    ConnectionStore &store = connectionStore();
    const QString &path = databaseLocation().filePath;
    const auto current = store.main;
    if (current && current->isOpen() && current->dialect().name() == QLatin1String("sqlite")) {
        // Same file as before: keep the one physical connection.
        const QFileInfo probe(path);
        if (probe.exists()
            && current->target() == QStringLiteral("sqlite:") + probe.canonicalFilePath())
            return true;
    }
    // The file has no database password, so the two driver attempts are one open.
    store.main = Connection::openSqliteFile(path, nullptr);
    return store.main->isOpen();
}

void OpenMySqlConnection()
{
    ConnectionStore &store = connectionStore();
    const ServerLogin login = currentLogin();
    const QString &databaseName = databaseLocation().databaseName;
    const auto current = store.main;
    if (current && current->isOpen()) {
        const QString target = QStringLiteral("mysql:%1:%2:%3:%4")
                                   .arg(login.server, login.port, login.user, databaseName);
        // A server may have dropped an idle connection; only a live one is reused.
        QSqlQuery ping(current->database());
        if (current->target() == target && ping.exec(QStringLiteral("SELECT 1")))
            return;
    }
    store.main = Connection::openServer(login, databaseName, nullptr);
}

bool OpenMySqlServerConnection()
{
    ConnectionStore &store = connectionStore();
    store.server = Connection::openServer(currentLogin(), QString(), nullptr);
    return store.server->isOpen();
}

void CreateMySqlDatabase()
{
    const auto server = connectionStore().server;
    if (!server || !server->isOpen())
        return;
    QSqlQuery query(server->database());
    query.exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS NamaDatabase "
                              "CHARACTER SET utf8mb4 COLLATE %1")
                   .arg(server->dialect().textCollation()));
}

QString serverFailureReason(const QSqlError &error, const ServerLogin &login,
                            const QString &databaseName)
{
    bool portOk = true;
    const int port = login.port.isEmpty() ? kDefaultServerPort : login.port.toInt(&portOk);
    if (!portOk || port <= 0 || port > 65535)
        return QStringLiteral("Port \"%1\" bukan nomor port. Isilah nomor port server "
                              "database, misalnya 3306.").arg(login.port);
    const QString server = login.server.isEmpty() ? QStringLiteral("localhost") : login.server;
    const int code = error.nativeErrorCode().toInt();
    if (isNoAnswer(code))
        return withServerText(
            QStringLiteral("Server database tidak menjawab di %1 port %2. Periksa nama server "
                           "dan port, dan pastikan server database sedang berjalan.")
                .arg(server)
                .arg(port),
            error);
    if (isOneOf(code, {1045, 1698}))
        return withServerText(
            QStringLiteral("Server database menolak user \"%1\" dengan password itu. Periksa "
                           "user dan password.")
                .arg(login.user),
            error);
    // 1049: the database is missing because this user could not create it.
    if (isOneOf(code, {1044, 1049, 1142, 1227}))
        return withServerText(
            QStringLiteral("User \"%1\" tidak boleh memakai atau membuat database %2 di "
                           "server ini. Berilah user itu hak atas database %2, atau pakailah "
                           "user lain.")
                .arg(login.user, databaseName),
            error);
    return withServerText(QStringLiteral("Koneksi ke server database gagal."), error);
}

QString serverConnectionProblem()
{
    const auto connection = connectionStore().server;
    if (connection && connection->isOpen())
        return {};
    return serverFailureReason(connection ? connection->openError() : QSqlError(),
                               currentLogin(), databaseLocation().databaseName);
}

QString serverDatabaseProblem()
{
    const DatabaseLocation &location = databaseLocation();
    const auto connection = connectionStore().main;
    if (!connection || !connection->isOpen())
        return serverFailureReason(connection ? connection->openError() : QSqlError(),
                                   location.login, location.databaseName);
    // Every table with every column the program reads, or the login could never work.
    for (const SchemaTable &table : schemaTables()) {
        QSqlQuery probe(connection->database());
        probe.setForwardOnly(true);
        const bool read = probe.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0")
                                         .arg(connection->dialect().quoteName(table.name)));
        bool complete = read;
        const QSqlRecord record = probe.record();
        for (const SchemaColumn &column : table.columns)
            complete = complete && record.indexOf(column.name) >= 0;
        if (complete)
            continue;
        if (!read && isNoAnswer(probe.lastError().nativeErrorCode().toInt()))
            return serverFailureReason(probe.lastError(), location.login,
                                       location.databaseName);
        return withServerText(
            QStringLiteral("Tabel %1 di database %2 tidak bisa dibuat atau dilengkapi: user "
                           "\"%3\" tidak boleh membuat atau mengubah tabel di database itu.")
                .arg(table.name, location.databaseName, location.login.user),
            probe.lastError());
    }
    return {};
}

std::unique_ptr<RecordSet> openOnLiveConnection(const QString &sql,
                                                const QVariantList &parameters)
{
    auto statement = std::make_unique<RecordSet>();
    if (statement->open(sql, parameters))
        return statement;
    const auto before = statement->connection();
    OpenDatabaseConnection();
    // The same connection again means the failure was the statement's own.
    if (mainConnection() == before)
        return statement;
    statement = std::make_unique<RecordSet>();
    statement->open(sql, parameters);
    return statement;
}

QString statementFailureReason(const RecordSet &statement)
{
    const auto connection = statement.connection();
    if (connection && !connection->isOpen() && connection->openError().isValid())
        return serverFailureReason(connection->openError(), currentLogin(),
                                   databaseLocation().databaseName);
    return statement.errorText();
}

QString databaseIniPath()
{
    return databaseIniFolder() + QStringLiteral("/database.ini");
}

void ReadDatabaseIni()
{
    QFile file(databaseIniPath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    QTextStream in(&file);
    // Every line becomes the path in turn, so the last line wins.
    while (!in.atEnd()) {
        QString line = in.readLine();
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
    file.write(databaseLocation().filePath.toUtf8() + "\r\n");
    file.commit();
}

void ReadMySqlSettings()
{
    DatabaseLocation &location = databaseLocation();
    ServerLogin &login = location.login;
    const UserSettings store(location.settingsName);
    const QString section = QLatin1String(kServerSection);
    login.server = store.value(section, QLatin1String(kServerKey), QStringLiteral("localhost"));
    login.port = store.value(section, QLatin1String(kPortKey), QStringLiteral("3306"));
    login.user = store.value(section, QLatin1String(kUserKey), QStringLiteral("root"));
    login.password = SecretBox::unprotect(store.value(section, QLatin1String(kPasswordKey)));
    location.databaseName = QLatin1String(kServerDatabaseName);
}

void WriteMySqlSettings()
{
    const DatabaseLocation &location = databaseLocation();
    const ServerLogin &login = location.login;
    UserSettings store(location.settingsName);
    const QString section = QLatin1String(kServerSection);
    store.setValue(section, QLatin1String(kServerKey), login.server);
    store.setValue(section, QLatin1String(kPortKey), login.port);
    store.setValue(section, QLatin1String(kUserKey), login.user);
    // Never stored in clear; when it cannot be protected the stored one stays.
    const QString sealed = SecretBox::protect(login.password);
    if (!sealed.isEmpty())
        store.setValue(section, QLatin1String(kPasswordKey), sealed);
}
