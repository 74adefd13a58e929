/*
 * Reads and writes operator rows in MASTERUSER over the caller's connection. Passwords pass
 * through as the text they are given or stored as; hashing and comparing are left to the caller.
 * The single-row reads give nothing both when the query fails and when no row matches, so a caller
 * cannot tell the two apart. The reads call shared_from_this, so the Connection must already be
 * owned by a shared_ptr.
 */
#include "admin/OperatorStore.h"

#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "data/Statements.h"

#include <QSqlRecord>

std::optional<QStringList> operatorNames(Connection &connection)
{
    RecordSet rows(connection.shared_from_this());
    if (!rows.open(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(Tbl::MASTERUSER))))
        return std::nullopt;
    // An empty table gives an empty list, which differs from the nothing of a failed query.
    QStringList names;
    while (rows.next())
        names << rows.text(QLatin1String(Col::Nama));
    return names;
}

std::optional<StoredLogin> storedLogin(Connection &connection, const QString &typedName)
{
    RecordSet rows(connection.shared_from_this());
    // The dialect supplies the condition and the value to bind as a pair; name.sql must run with
    // name.value.
    const TextCondition name =
        connection.dialect().equalsText(QLatin1String(Col::Nama), typedName);
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4")
                            .arg(QLatin1String(Col::Nama), QLatin1String(Col::Password),
                                 QLatin1String(Tbl::MASTERUSER), name.sql);
    if (!rows.open(sql, {name.value}) || !rows.next())
        return std::nullopt;
    // Returns the stored spelling, not the typed one, because operatorRow compares names with a
    // plain "=".
    return StoredLogin{rows.text(QLatin1String(Col::Nama)),
                       rows.text(QLatin1String(Col::Password))};
}

bool replacePassword(Connection &connection, const QString &name, const QString &hash)
{
    return runWrite(connection, updateStatement(QLatin1String(Tbl::MASTERUSER),
                                                ColumnValues().set(Col::Password, hash),
                                                QLatin1String(Col::Nama), name))
        .ok;
}

bool insertFirstOperator(Connection &connection, const QString &name, const QString &hash,
                         const QStringList &rights, const QVariant &rightValue)
{
    ColumnValues row;
    row.set(Col::Nama, name).set(Col::Password, hash);
    // Each right is itself a column name; with no rights, just the name and password are set.
    for (const QString &right : rights)
        row.set(right, rightValue);
    return runWrite(connection, insertStatement(QLatin1String(Tbl::MASTERUSER), row)).ok;
}

std::optional<QHash<QString, QVariant>> operatorRow(Connection &connection,
                                                    const QString &name)
{
    RecordSet row(connection.shared_from_this());
    if (!row.open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                      .arg(QLatin1String(Tbl::MASTERUSER), QLatin1String(Col::Nama)),
                  {name})
        || !row.next())
        return std::nullopt;
    QHash<QString, QVariant> values;
    const QSqlRecord record = row.record();
    // Lower-case keys let callers look a column up whatever case the database reports.
    for (int i = 0; i < record.count(); ++i)
        values.insert(record.fieldName(i).toLower(), record.value(i));
    return values;
}
