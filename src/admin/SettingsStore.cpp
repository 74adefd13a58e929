/*
 * Looks up rows of Pengaturan by their kind, with the kind bound as a parameter. Each lookup takes
 * the first matching row and gives nothing both when the query fails and when no row matches. A
 * stored NULL is different: it counts as found. The Connection must be owned by a shared_ptr, as
 * each RecordSet shares it.
 */
#include "admin/SettingsStore.h"

#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"

QString settingValueStatement()
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
        .arg(QLatin1String(Col::Nilai01), QLatin1String(Tbl::Pengaturan),
             QLatin1String(Col::Jenis));
}

std::optional<QVariant> settingValue(Connection &connection, const QString &kind)
{
    RecordSet rows(connection.shared_from_this());
    if (!rows.open(settingValueStatement(), {kind}) || !rows.next())
        return std::nullopt;
    // The statement selects a single column, so its value is at position 0.
    return rows.value(0);
}

std::optional<QString> settingText(Connection &connection, const QString &kind)
{
    // Every column, so that a table without the value column still finds the setting.
    RecordSet row(connection.shared_from_this());
    if (!row.open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                      .arg(QLatin1String(Tbl::Pengaturan), QLatin1String(Col::Jenis)),
                  {kind})
        || !row.next())
        return std::nullopt;
    return row.text(QLatin1String(Col::Nilai01));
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
    // The positions follow the order of the SELECT list above; a change to one needs the same
    // change to the other.
    return QStringList{row.value(0).toString(), row.value(1).toString(),
                       row.value(2).toString()};
}
