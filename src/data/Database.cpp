#include "Database.h"

#include "app/ProgramState.h"
#include "app/TextValues.h"
#include "data/Connection.h"
#include "data/SecretBox.h"
#include "data/SqlDialect.h"
#include "data/UserSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>
#include <QTextStream>

namespace {

constexpr char kServerSection[] = "SERVER";
constexpr char kServerKey[] = "MySQLSERVER";
constexpr char kPortKey[] = "MySQLPORT";
constexpr char kUserKey[] = "MySQLUSER";
constexpr char kPasswordKey[] = "MySQLPASSWORD";
constexpr char kServerDatabaseName[] = "NamaDatabase";

ServerLogin currentLogin()
{
    const ProgramState &s = programState();
    return {s.MySqlServer, s.MySqlPort, s.MySqlUser, s.MySqlPassword};
}

} // namespace

bool isMySqlKind(const QString &databaseKind)
{
    return databaseKind.toLower() == QLatin1String("mysql");
}

bool OpenDatabaseConnection()
{
    if (isMySqlKind(programState().DatabaseKind)) {
        OpenMySqlConnection();
        return true;
    }
    return OpenAccessConnection();
}

bool OpenAccessConnection()
{
    ProgramState &s = programState();
    const auto current = s.MainConnection;
    if (current && current->isOpen() && current->dialect().name() == QLatin1String("sqlite")) {
        // Same file as before: keep the one physical connection.
        auto probe = QFileInfo(s.DatabasePath);
        if (probe.exists() && current->target() == QStringLiteral("sqlite:") + probe.canonicalFilePath())
            return true;
    }
    // The file has no database password, so the two driver attempts are one open.
    s.MainConnection = Connection::openSqliteFile(s.DatabasePath, nullptr);
    return s.MainConnection->isOpen();
}

void OpenMySqlConnection()
{
    ProgramState &s = programState();
    const ServerLogin login = currentLogin();
    const auto current = s.MainConnection;
    if (current && current->isOpen()) {
        const QString target = QStringLiteral("mysql:%1:%2:%3:%4")
                                   .arg(login.server, login.port, login.user,
                                        s.MySqlDatabaseName);
        // A server may have dropped an idle connection; only a live one is reused.
        QSqlQuery ping(current->database());
        if (current->target() == target && ping.exec(QStringLiteral("SELECT 1")))
            return;
    }
    s.MainConnection = Connection::openServer(login, s.MySqlDatabaseName, nullptr);
}

bool OpenMySqlServerConnection()
{
    ProgramState &s = programState();
    s.ServerConnection = Connection::openServer(currentLogin(), QString(), nullptr);
    return s.ServerConnection->isOpen();
}

void CreateMySqlDatabase()
{
    const auto server = programState().ServerConnection;
    if (!server || !server->isOpen())
        return;
    QSqlQuery query(server->database());
    query.exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS NamaDatabase "
                              "CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_nopad_ci"));
}

QString databaseIniPath()
{
    return programFolder() + QStringLiteral("/database.ini");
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
        programState().DatabasePath = TrimBlanks(line);
    }
}

void WriteDatabaseIni()
{
    // Written whole or not at all, so a failed write leaves the old file in place.
    QSaveFile file(databaseIniPath());
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(programState().DatabasePath.toUtf8() + "\r\n");
    file.commit();
}

void ReadMySqlSettings()
{
    ProgramState &s = programState();
    const UserSettings store(s.ProductCode);
    const QString section = QLatin1String(kServerSection);
    s.MySqlServer = store.value(section, QLatin1String(kServerKey), QStringLiteral("localhost"));
    s.MySqlPort = store.value(section, QLatin1String(kPortKey), QStringLiteral("3306"));
    s.MySqlUser = store.value(section, QLatin1String(kUserKey), QStringLiteral("root"));
    s.MySqlPassword = SecretBox::unprotect(store.value(section, QLatin1String(kPasswordKey)));
    s.MySqlDatabaseName = QLatin1String(kServerDatabaseName);
}

void WriteMySqlSettings()
{
    const ProgramState &s = programState();
    UserSettings store(s.ProductCode);
    const QString section = QLatin1String(kServerSection);
    store.setValue(section, QLatin1String(kServerKey), s.MySqlServer);
    store.setValue(section, QLatin1String(kPortKey), s.MySqlPort);
    store.setValue(section, QLatin1String(kUserKey), s.MySqlUser);
    // Never stored in clear; when it cannot be protected the stored one stays.
    const QString sealed = SecretBox::protect(s.MySqlPassword);
    if (!sealed.isEmpty())
        store.setValue(section, QLatin1String(kPasswordKey), sealed);
}
