#include "admin/MaintenanceStore.h"

#include "data/Connection.h"
#include "data/Names.h"
#include "data/PreparedWrite.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"

namespace {

const std::array<ClearableTable, 5> kTables = {{
    {"A1", "Hapus Data Vidava", Tbl::MASTERBARANG, "Hapus seluruh Data vidava ?   ",
     "Proses hapus Data vidava berhasil dilaksanakan    "},
    {"A2", "Hapus Data Pelanggan", Tbl::MASTERPELANGGAN, "Hapus seluruh Data PELANGGAN ?   ",
     "Proses hapus Data PELANGGAN berhasil dilaksanakan    "},
    {"A3", "Hapus Data Sewa", Tbl::DATASEWA, "Hapus seluruh Data Penyewaan ?   ",
     "Proses hapus Data Sewa berhasil dilaksanakan    "},
    {"A4", "Hapus Data Piutang", Tbl::Piutang, "Hapus seluruh data piutang ?   ",
     "Proses hapus Data piutang berhasil dilaksanakan    "},
    {"A5", "Hapus Data KAS", Tbl::Kas, "Hapus seluruh Data KAS ?   ",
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
    // One statement prepared once serves every pass; each pass removes one row.
    PreparedWrite remove(connection,
                         connection->dialect().deleteFirstRow(table, QStringLiteral("1 = 1")));
    if (!remove.isPrepared()) {
        result.error = remove.error().text();
        return result;
    }
    for (int pass = 0; pass < found; ++pass) {
        if (!remove.run() || remove.rowsAffected() != 1) {
            result.error = remove.error().text();
            if (result.error.trimmed().isEmpty())
                result.error = QStringLiteral("no row left to delete");
            return result;
        }
        ++result.rowsDeleted;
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
