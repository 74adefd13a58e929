/*
 * Turns a failed statement or connection into an Indonesian sentence for the user. A failure on a
 * known connection is first tested for a lost connection, then for a damaged file, and only then
 * goes to the overload that knows just the dialect. That order lets the message say why the
 * connection is gone or which file is damaged. Server failures are sorted by the server's error
 * number, and most carry the server's own words at the end.
 */
#include "data/SqlFailure.h"

#include "data/Connection.h"
#include "data/SqlDialect.h"

#include <algorithm>
#include <initializer_list>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kDamagedRead = QStringLiteral(" rusak dan tidak bisa dibaca.");
const QString kDamagedSave = QStringLiteral(" rusak: tidak ada yang tersimpan.");
const QString kDamagedAdvice =
    QStringLiteral(" Pulihkanlah database dari salinannya yang terakhir.");

bool isOneOf(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Connection errors of the client library: no server answered, or it went away.
bool isNoAnswer(int code)
{
    return isOneOf(code, {2002, 2003, 2005, 2006, 2013, 2055});
}

} // namespace

QString withServerText(const QString &reason, const SqlError &error)
{
    // An error whose texts are empty or only blanks leaves the reason as it is, without a "Pesan
    // server" heading over nothing.
    const QString said = error.text().trimmed();
    if (said.isEmpty())
        return reason;
    return reason + kCrLf + kCrLf + QStringLiteral("Pesan server: ") + said;
}

QString plainFailureReason(const SqlError &error, const SqlDialect &dialect, Did did)
{
    // Both texts are trimmed first, so an error of blanks alone counts as one that reached no
    // database, and the dialect is not asked about it.
    const QString engineText = error.databaseText().trimmed();
    const QString driverText = error.driverText().trimmed();
    if (engineText.isEmpty() && driverText.isEmpty())
        return QStringLiteral("koneksi ke database tidak terbuka.");
    const Failure failure = dialect.failureOf(error);
    switch (failure.cause) {
    case Failure::TooLong:
        if (!failure.column.isEmpty())
            return QStringLiteral("isian %1 lebih dari 250 karakter.").arg(failure.column);
        // Without a column name the sentence would have a gap, so this case leaves the switch as
        // Other does and shows the database's own text.
        break;
    case Failure::ConnectionLost:
        return QStringLiteral("koneksi ke database terputus.");
    case Failure::Locked:
        return QStringLiteral("database sedang dikunci oleh program lain.");
    case Failure::Damaged:
        // A dialect knows no file path, so the message says only "file database"; the overload
        // with a connection gives the path.
        return damagedDatabaseText(QString(), did);
    case Failure::Other:
        break;
    }
    // The engine's words alone; the driver's own ("Unable to fetch row") add nothing.
    return engineText.isEmpty() ? driverText : engineText;
}

bool isConnectionFailure(const SqlError &error, const Connection &connection)
{
    // A closed connection with a valid open error counts whatever the statement's error says, even
    // one without text; otherwise the dialect judges the error.
    return (!connection.isOpen() && connection.openError().isValid())
           || connection.dialect().failureOf(error).cause == Failure::ConnectionLost;
}

QString plainFailureReason(const SqlError &error, const Connection &connection, Did did)
{
    // Tested first because a statement on a closed connection may have an error without text,
    // which the dialect overload would report without the cause.
    if (isConnectionFailure(error, connection))
        return connectionLostText(lostConnectionReason(connection, error));
    if (connection.dialect().failureOf(error).cause == Failure::Damaged)
        return damagedDatabaseText(connection.sqliteFile(), did);
    return plainFailureReason(error, connection.dialect(), did);
}

QString damagedDatabaseText(const QString &file, Did did)
{
    // The constants added below begin with a blank, so an empty file still reads well: "file
    // database rusak dan tidak bisa dibaca." and then the advice.
    const QString which = file.isEmpty() ? QStringLiteral("file database")
                                         : QStringLiteral("file database %1").arg(file);
    return which + (did == Did::Read ? kDamagedRead : kDamagedSave) + kDamagedAdvice;
}

QString connectionLostText(const QString &reason)
{
    return QStringLiteral("koneksi ke database terputus: ") + reason;
}

QString lostConnectionReason(const Connection &connection, const SqlError &error)
{
    // A failed opening explains more than the statement that failed after it, so its error is
    // preferred while the connection is closed.
    const SqlError why =
        !connection.isOpen() && connection.openError().isValid() ? connection.openError()
                                                                  : error;
    if (connection.isServer())
        return serverFailureReason(why, connection.login(), connection.databaseName());
    // A file removed or made read-only while the program had it open says so, not in the
    // engine's words about the write it refused.
    const QString problem = sqliteFileProblem(connection.sqliteFile());
    const QString said = problem.isEmpty() ? why.text().trimmed() : problem;
    // The engine's text is appended after arg has run, so a "%1" within it stays as it is. With
    // nothing said, the sentence ends in a full stop.
    return QStringLiteral("file database %1 tidak bisa dipakai")
               .arg(connection.sqliteFile())
           + (said.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + said);
}

QString lostConnectionText(const Connection *connection)
{
    if (!connection || connection->isOpen())
        return {};
    return connectionLostText(lostConnectionReason(*connection, connection->openError()));
}

QString serverFailureReason(const SqlError &error, const ServerLogin &login,
                            const QString &databaseName)
{
    bool portOk = true;
    // An empty port means the default and leaves portOk true. A port such as "abc" sets portOk to
    // false, while "70000" converts but fails the range check below.
    const int port = login.port.isEmpty() ? kDefaultServerPort : login.port.toInt(&portOk);
    if (!portOk || port <= 0 || port > 65535)
        return QStringLiteral("Port \"%1\" bukan nomor port. Isilah nomor port server "
                              "database, misalnya 3306.").arg(login.port);
    const QString server = login.server.isEmpty() ? QStringLiteral("localhost") : login.server;
    // A missing or non-numeric code becomes 0, which is in none of the lists below, so such an
    // error gets the general sentence at the end.
    const int code = error.nativeErrorCode().toInt();
    if (isNoAnswer(code))
        return withServerText(
            QStringLiteral("Server database tidak menjawab di %1 port %2. Periksa nama server "
                           "dan port, dan pastikan server database sedang berjalan.")
                .arg(server)
                .arg(port),
            error);
    if (isOneOf(code, {1045, 1698})) {
        // Without a password there is none to blame.
        const QString refused = login.password.isEmpty()
                                    ? QStringLiteral("Server database menolak user \"%1\".")
                                    : QStringLiteral("Server database menolak user \"%1\" "
                                                     "dengan password itu.");
        return withServerText(refused.arg(login.user)
                                  + QStringLiteral(" Periksa user dan password."),
                              error);
    }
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

// 1049, a missing database, is not among the refusals here, so it goes to serverFailureReason with
// the port, login and other errors.
QString temporaryTablesFailureReason(const SqlError &error, const ServerLogin &login,
                                     const QString &databaseName)
{
    // The server refuses the right as it refuses the database, in the same words.
    if (!isOneOf(error.nativeErrorCode().toInt(), {1044, 1142, 1227}))
        return serverFailureReason(error, login, databaseName);
    // Both values are given to one arg call, so a "%2" within the user name is not replaced by the
    // database name.
    return withServerText(
        QStringLiteral("User \"%1\" tidak boleh membuat tabel sementara di database %2: ia "
                       "tidak punya hak CREATE TEMPORARY TABLES, yang dipakai jendela "
                       "pengembalian. Berilah user itu hak CREATE TEMPORARY TABLES atas "
                       "database %2, atau pakailah user lain.")
            .arg(login.user, databaseName),
        error);
}
