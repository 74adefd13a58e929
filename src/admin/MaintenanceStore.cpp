#include "admin/MaintenanceStore.h"

#include "data/Connection.h"
#include "data/Names.h"
#include "data/PreparedWrite.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"

#include <QVariant>
#include <QVariantList>

namespace {

const std::array<ClearableTable, 5> kTables = {{
    {"A1", "Hapus Data Vidava", Tbl::MASTERBARANG, Col::Kode, "Hapus seluruh Data vidava ?   ",
     "Proses hapus Data vidava berhasil dilaksanakan    "},
    {"A2", "Hapus Data Pelanggan", Tbl::MASTERPELANGGAN, Col::Kode,
     "Hapus seluruh Data PELANGGAN ?   ", "Proses hapus Data PELANGGAN berhasil dilaksanakan    "},
    {"A3", "Hapus Data Sewa", Tbl::DATASEWA, nullptr, "Hapus seluruh Data Penyewaan ?   ",
     "Proses hapus Data Sewa berhasil dilaksanakan    "},
    {"A4", "Hapus Data Piutang", Tbl::Piutang, nullptr, "Hapus seluruh data piutang ?   ",
     "Proses hapus Data piutang berhasil dilaksanakan    "},
    {"A5", "Hapus Data KAS", Tbl::Kas, nullptr, "Hapus seluruh Data KAS ?   ",
     "Proses hapus Data KAS berhasil dilaksanakan    "},
}};

// The number of rows of table; -1 when it cannot be read, and error says why.
int rowCount(const std::shared_ptr<Connection> &connection, const QString &table,
             QString *error)
{
    RecordSet count(connection);
    if (!count.open(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) || !count.next()) {
        *error = count.lastError().text();
        return -1;
    }
    return count.value(0).toInt();
}

// Deletes the rows of table one at a time by their keys, as read, until the rows counted
// are gone. A key read twice (a table made without its key) loses both rows at its first
// deletion; a null key cannot be named, so those rows go together at the end.
bool deleteByKeys(const std::shared_ptr<Connection> &connection, const QString &table,
                  const QString &keyColumn, int found, ClearResult &result)
{
    const QString key = connection->dialect().quoteName(keyColumn);
    RecordSet read(connection);
    if (!read.open(QStringLiteral("SELECT %1 FROM %2").arg(key, table))) {
        result.error = read.lastError().text();
        return false;
    }
    QVariantList keys;
    keys.reserve(found);
    bool nullKey = false;
    while (read.next()) {
        const QVariant value = read.value(0);
        if (value.isNull())
            nullKey = true;
        else
            keys.append(value);
    }
    if (read.lastError().isValid()) {
        result.error = read.lastError().text();
        return false;
    }
    read.close();
    // One statement prepared once serves every row.
    PreparedWrite remove(connection,
                         QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, key));
    if (!remove.isPrepared()) {
        result.error = remove.error().text();
        return false;
    }
    const auto removed = [&](PreparedWrite &statement, const QVariantList &values) {
        if (!statement.run(values)) {
            result.error = statement.error().text();
            return false;
        }
        result.rowsDeleted += statement.rowsAffected();
        return true;
    };
    for (const QVariant &value : keys)
        if (!removed(remove, {value}))
            return false;
    if (nullKey) {
        PreparedWrite nulls(connection,
                            QStringLiteral("DELETE FROM %1 WHERE %2 IS NULL").arg(table, key));
        if (!nulls.isPrepared()) {
            result.error = nulls.error().text();
            return false;
        }
        if (!removed(nulls, {}))
            return false;
    }
    if (result.rowsDeleted != found) {
        result.error = QStringLiteral("%1 rows deleted of %2 counted")
                           .arg(result.rowsDeleted)
                           .arg(found);
        return false;
    }
    return true;
}

} // namespace

const std::array<ClearableTable, 5> &clearableTables()
{
    return kTables;
}

ClearResult clearTable(const std::shared_ptr<Connection> &connection,
                       const ClearableTable &entry)
{
    ClearResult result;
    if (!connection) {
        result.error = QStringLiteral("no open connection");
        return result;
    }
    const QString table = connection->dialect().quoteName(QLatin1String(entry.table));
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        result.error = transaction.error().text();
        return result;
    }
    const int found = rowCount(connection, table, &result.error);
    if (found < 0)
        return result;
    if (entry.key) {
        if (!deleteByKeys(connection, table, QLatin1String(entry.key), found, result))
            return result;
    } else {
        // Without a key no row can be named: one statement, which must remove exactly the
        // rows counted, or another user's rows came or went meanwhile.
        PreparedWrite remove(connection, QStringLiteral("DELETE FROM %1").arg(table));
        if (!remove.run()) {
            result.error = remove.error().text();
            return result;
        }
        if (remove.rowsAffected() != found) {
            result.error = QStringLiteral("%1 rows deleted of %2 counted")
                               .arg(remove.rowsAffected())
                               .arg(found);
            return result;
        }
        result.rowsDeleted = found;
    }
    // Rows added while the passes ran leave the table unfinished.
    const int left = rowCount(connection, table, &result.error);
    if (left != 0) {
        if (left > 0)
            result.error = QStringLiteral("%1 rows remain").arg(left);
        return result;
    }
    if (!transaction.commit()) {
        result.error = transaction.error().text();
        return result;
    }
    result.cleared = true;
    return result;
}
