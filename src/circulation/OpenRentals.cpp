#include "circulation/OpenRentals.h"

#include "app/ProgramState.h"
#include "circulation/DaysOut.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "ui/ListRows.h"

#include <QHash>

namespace {

// The columns read, in the order the cells use them.
enum Field {
    FFaktur,
    FPelangganKode,
    FPelangganNama,
    FPelangganAlamat,
    FPelangganTelpon,
    FBarangKode,
    FBarangNama,
    FBarangIsi,
    FHargaSewa,
    FTanggalSewa
};

QString selectColumns()
{
    const QStringList columns = {
        QLatin1String(Col::Faktur),          QLatin1String(Col::PelangganKode),
        QLatin1String(Col::PelangganNama),   QLatin1String(Col::PelangganAlamat),
        QLatin1String(Col::PelangganTelpon), QLatin1String(Col::BarangKode),
        QLatin1String(Col::BarangNama),      QLatin1String(Col::BarangIsi),
        QLatin1String(Col::HargaSewa),       QLatin1String(Col::TanggalSewa)};
    return QStringLiteral("SELECT %1 FROM %2")
        .arg(columns.join(QStringLiteral(", ")), QLatin1String(Tbl::DATASEWA));
}

// The date cells of one stored date. Most rentals of a shop share few dates, so each
// stored text is read once per fill rather than once per row.
class DateCells
{
public:
    explicit DateCells(const QDate &today) : m_today(today) {}

    const QPair<QString, QString> &of(const QVariant &stored)
    {
        if (stored.typeId() != QMetaType::QString) {
            m_other = {rentalDateText(stored), daysOutText(stored, m_today)};
            return m_other;
        }
        const QString text = stored.toString();
        auto found = m_known.constFind(text);
        if (found == m_known.constEnd())
            found = m_known.insert(text, {rentalDateText(stored), daysOutText(stored, m_today)});
        return *found;
    }

private:
    QDate m_today;
    QHash<QString, QPair<QString, QString>> m_known;
    QPair<QString, QString> m_other;
};

void appendCustomerCell(QString &cell, QStringView kode, QStringView nama, QStringView alamat,
                        QStringView telpon)
{
    cell.append(kode).append(QLatin1String("  ")).append(nama).append(QLatin1String("  "));
    cell.append(alamat).append(QLatin1Char(' ')).append(telpon);
}

void appendItemCell(QString &cell, QStringView kode, QStringView nama, QStringView isi)
{
    cell.append(kode).append(QLatin1String("  ")).append(nama).append(QLatin1String("  "));
    cell.append(isi).append(QLatin1String("  "));
}

} // namespace

Statement openRentalsStatement()
{
    return {selectColumns(), {}};
}

Statement openRentalsSearchStatement(const SqlDialect &dialect, const QString &typed)
{
    const QStringList searched = {
        QLatin1String(Col::PelangganKode),   QLatin1String(Col::PelangganNama),
        QLatin1String(Col::PelangganAlamat), QLatin1String(Col::PelangganTelpon),
        QLatin1String(Col::BarangKode),      QLatin1String(Col::BarangNama),
        QLatin1String(Col::BarangIsi),       QLatin1String(Col::HargaSewa),
        QLatin1String(Col::Faktur)};
    const TextCondition condition = dialect.containsText(dialect.joinText(searched), typed);
    return {selectColumns() + QStringLiteral(" WHERE ") + condition.sql, {condition.value}};
}

QString openRentalCustomerCell(const QString &kode, const QString &nama, const QString &alamat,
                               const QString &telpon)
{
    QString cell;
    appendCustomerCell(cell, kode, nama, alamat, telpon);
    return cell;
}

QString openRentalItemCell(const QString &kode, const QString &nama, const QString &isi)
{
    QString cell;
    appendItemCell(cell, kode, nama, isi);
    return cell;
}

std::optional<CompactRows> openRentalRows(Connection &connection, const Statement &statement,
                                          const QDate &today)
{
    programState().LastSqlText = statement.sql;
    CompactRows rows(kOpenRentalColumns);
    RecordSet result(connection.shared_from_this());
    if (!result.open(statement.sql, statement.parameters))
        return std::nullopt;
    result.readStoredValues();
    DateCells dates(today);
    QString f[FTanggalSewa];
    // One buffer per joined cell, cleared for each row, so that rows cost no allocations.
    QString customer;
    QString item;
    int number = 0;
    while (result.next()) {
        for (int k = 0; k < FTanggalSewa; ++k)
            f[k] = cellText(result.value(k));
        const auto &date = dates.of(result.value(FTanggalSewa));
        customer.truncate(0);
        appendCustomerCell(customer, f[FPelangganKode], f[FPelangganNama], f[FPelangganAlamat],
                           f[FPelangganTelpon]);
        item.truncate(0);
        appendItemCell(item, f[FBarangKode], f[FBarangNama], f[FBarangIsi]);
        rows.addCell(QString::number(++number));
        rows.addCell(f[FFaktur]);
        rows.addCell(customer);
        rows.addCell(item);
        rows.addCell(f[FHargaSewa]);
        rows.addCell(date.first);
        rows.addCell(date.second);
    }
    result.close();
    return rows;
}
