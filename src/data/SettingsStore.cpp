/*
 * Reads and writes single rows of the settings table, picked by the kind in its Col::Jenis column.
 * Each reader opens a record set on the caller's connection and uses the first row; settingText
 * and headerRow get theirs through settingValues. saveSetting puts its existence check, insert,
 * update and read-back into one transaction and reports success only after the commit. The
 * shared_from_this calls need a connection already owned by a shared_ptr.
 */
#include "data/SettingsStore.h"

#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlFailure.h"
#include "data/Statements.h"

QString settingValueStatement()
{
    // The names are put into the text, while the kind stays a bound parameter, so quotes in it
    // cannot alter the statement.
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
        .arg(QLatin1String(Col::Nilai01), QLatin1String(Tbl::Pengaturan),
             QLatin1String(Col::Jenis));
}

std::optional<QVariant> settingValue(Connection &connection, const QString &kind)
{
    RecordSet rows(connection.shared_from_this());
    // A failed read and a missing row end alike here, so a caller cannot tell them apart.
    if (!rows.open(settingValueStatement(), {kind}) || !rows.next())
        return std::nullopt;
    return rows.value(0);
}

std::optional<QString> settingText(Connection &connection, const QString &kind)
{
    const auto values = settingValues(connection, kind, {QLatin1String(Col::Nilai01)});
    if (!values)
        return std::nullopt;
    // One column was asked for, so index 0 is its value; a null variant turns into the empty text.
    return values->value(0).toString();
}

std::optional<QStringList> headerLines(Connection &connection)
{
    RecordSet row(connection.shared_from_this());
    if (!row.open(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ?")
                      .arg(QLatin1String(Col::Nilai01), QLatin1String(Col::Nilai02),
                           QLatin1String(Col::Nilai03), QLatin1String(Tbl::Pengaturan),
                           QLatin1String(Col::Jenis)),
                  {QStringLiteral("Header")})
        || !row.next())
        return std::nullopt;
    // The indexes follow the order of the select list above, so the two must change together.
    return QStringList{row.value(0).toString(), row.value(1).toString(),
                       row.value(2).toString()};
}

std::optional<QVariantList> settingValues(Connection &connection, const QString &kind,
                                          const QStringList &columns)
{
    RecordSet row(connection.shared_from_this());
    if (!row.open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                      .arg(QLatin1String(Tbl::Pengaturan), QLatin1String(Col::Jenis)),
                  {kind})
        || !row.next())
        return std::nullopt;
    QVariantList values;
    // Picking by name makes the result follow the order of the requested columns, not the table's.
    for (const QString &column : columns)
        values << row.value(column);
    return values;
}

std::optional<QVariantList> headerRow(Connection &connection)
{
    QStringList columns;
    // The number is padded to two digits: 1 gives "Nilai01" and 20 gives "Nilai20".
    for (int n = 1; n <= 20; ++n)
        columns << QStringLiteral("Nilai%1").arg(n, 2, 10, QLatin1Char('0'));
    return settingValues(connection, QStringLiteral("Header"), columns);
}

QString notConnectedReason()
{
    return WriteResult::notConnected().errorText;
}

namespace {

// Whether the setting's row exists and holds every value; nothing when it cannot be read.
std::optional<bool> settingHolds(Connection &connection, const QString &kind,
                                 const QList<std::pair<QString, QString>> &values)
{
    RecordSet row(connection.shared_from_this());
    if (!row.open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                      .arg(QLatin1String(Tbl::Pengaturan), QLatin1String(Col::Jenis)),
                  {kind}))
        return std::nullopt;
    // A missing row is a definite no, unlike the failed read above; saveSetting treats both as not
    // stored.
    if (!row.next())
        return false;
    // The comparison is of exact text, letter case included. With no values to check, the row's
    // existence is enough.
    for (const auto &[column, value] : values) {
        if (row.text(column) != value)
            return false;
    }
    return true;
}

bool settingExists(Connection &connection, const QString &kind)
{
    RecordSet row(connection.shared_from_this());
    // A row that cannot be counted counts as missing: the insert then finds out.
    return row.open(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?")
                        .arg(QLatin1String(Col::Jenis), QLatin1String(Tbl::Pengaturan)),
                    {kind})
           && row.next();
}

const QString kNoRow = QStringLiteral("baris pengaturan tidak ada di database dan tidak "
                                      "dapat dibuat.");

} // namespace

SettingSave saveSetting(Connection &connection, const QString &kind,
                        const QList<std::pair<QString, QString>> &values)
{
    SettingSave result;
    Transaction transaction(connection.shared_from_this());
    if (!transaction.isActive()) {
        result.error = plainFailureReason(transaction.error(), connection, Did::Save);
        return result;
    }
    // Kept until after the update, because a failed insert matters only if no row turns up.
    QString insertError;
    if (!settingExists(connection, kind)) {
        // One attempt only; the update below tells whether a row is there after all.
        const WriteResult added = runWrite(
            connection, insertStatement(QLatin1String(Tbl::Pengaturan),
                                        ColumnValues().set(Col::Jenis, kind)));
        if (!added.ok)
            insertError = added.errorText;
    }
    ColumnValues row;
    for (const auto &[column, value] : values)
        row.set(column, value);
    const WriteResult written =
        runWrite(connection, updateStatement(QLatin1String(Tbl::Pengaturan), row,
                                             QLatin1String(Col::Jenis), kind));
    // This catches a statement that failed; an update that matched no row still counts as ok and
    // is judged by its row count below.
    if (!written.ok) {
        result.error = written.errorText;
        return result;
    }
    // A server counts only the rows it changed, so an unchanged row is read back.
    if (written.rowsAffected < 1 && settingHolds(connection, kind, values) != true) {
        // Saving "A" over a stored "A" may count 0 rows, but the read-back finds "A" and the save
        // goes on. Without a row it ends here, and the insert's own error, if any, is the more
        // exact reason.
        result.error = insertError.isEmpty() ? kNoRow : insertError;
        return result;
    }
    if (!transaction.commit()) {
        result.error = plainFailureReason(transaction.error(), connection, Did::Save);
        return result;
    }
    // Set only now, since a commit can still fail after a good update.
    result.saved = true;
    return result;
}
