#include "circulation/OpenRentals.h"

#include "circulation/DaysOut.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "ui/ListRows.h"

#include <QDateTime>
#include <QHash>

#include <limits>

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

    // The date column of the row that result is on.
    const QPair<QString, QString> &of(const RecordSet &result, int column)
    {
        QByteArrayView stored;
        if (!result.storedText(column, &stored)) {
            const QVariant value = result.value(column);
            if (value.typeId() == QMetaType::QDateTime) {
                // A server's date-time column: as few distinct moments as texts. Keyed
                // by its date and time as read, which needs no time-zone arithmetic.
                const QDateTime read = value.toDateTime();
                const qint64 moment =
                    read.isValid() ? read.date().toJulianDay() * kMsecsPerDay
                                         + read.time().msecsSinceStartOfDay()
                                   : std::numeric_limits<qint64>::min();
                auto known = m_moments.constFind(moment);
                if (known == m_moments.constEnd())
                    known = m_moments.insert(moment, {rentalDateText(value),
                                                      daysOutText(value, m_today)});
                return *known;
            }
            if (value.typeId() != QMetaType::QString) {
                m_other = {rentalDateText(value), daysOutText(value, m_today)};
                return m_other;
            }
            m_text = value.toString().toUtf8();
            stored = m_text;
        }
        // Looked up without a copy of the text; kept with one.
        auto found = m_known.constFind(QByteArray::fromRawData(stored.data(), stored.size()));
        if (found == m_known.constEnd()) {
            const QVariant value(QString::fromUtf8(stored));
            found = m_known.insert(stored.toByteArray(),
                                   {rentalDateText(value), daysOutText(value, m_today)});
        }
        return *found;
    }

private:
    QDate m_today;
    QHash<QByteArray, QPair<QString, QString>> m_known;
    static constexpr qint64 kMsecsPerDay = 86400000;
    QHash<qint64, QPair<QString, QString>> m_moments;
    QPair<QString, QString> m_other;
    QByteArray m_text;
};

// The joined cells, in a shown text or in the UTF-8 of a fill.
template <typename Cell, typename Text>
void appendCustomerCell(Cell &cell, Text kode, Text nama, Text alamat, Text telpon)
{
    cell.append(kode).append("  ").append(nama).append("  ");
    cell.append(alamat).append(' ').append(telpon);
}

template <typename Cell, typename Text>
void appendItemCell(Cell &cell, Text kode, Text nama, Text isi)
{
    cell.append(kode).append("  ").append(nama).append("  ");
    cell.append(isi).append("  ");
}


// The list's cells of the rows of result.
CompactRows openRentalCells(RecordSet &result, const QDate &today)
{
    CompactRows rows(kOpenRentalColumns);
    DateCells dates(today);
    // Each column's text as UTF-8: SQLite's own where it holds text, else the value's.
    QByteArrayView f[FTanggalSewa];
    QByteArray notText[FTanggalSewa];
    // One buffer per joined cell, cleared for each row, so that rows cost no allocations.
    QByteArray customer;
    QByteArray item;
    int number = 0;
    while (result.next()) {
        for (int k = 0; k < FTanggalSewa; ++k) {
            if (!result.storedText(k, &f[k])) {
                notText[k] = cellText(result.value(k)).toUtf8();
                f[k] = notText[k];
            }
        }
        const auto &date = dates.of(result, FTanggalSewa);
        customer.truncate(0);
        appendCustomerCell(customer, f[FPelangganKode], f[FPelangganNama], f[FPelangganAlamat],
                           f[FPelangganTelpon]);
        item.truncate(0);
        appendItemCell(item, f[FBarangKode], f[FBarangNama], f[FBarangIsi]);
        rows.addNumberCell(++number);
        rows.addUtf8Cell(f[FFaktur]);
        rows.addUtf8Cell(customer);
        rows.addUtf8Cell(item);
        rows.addUtf8Cell(f[FHargaSewa]);
        rows.addCell(date.first);
        rows.addCell(date.second);
    }
    return rows;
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
    appendCustomerCell<QString, QStringView>(cell, kode, nama, alamat, telpon);
    return cell;
}

QString openRentalItemCell(const QString &kode, const QString &nama, const QString &isi)
{
    QString cell;
    appendItemCell<QString, QStringView>(cell, kode, nama, isi);
    return cell;
}

ListRead openRentalRows(Connection &connection, const Statement &statement, const QDate &today)
{
    return readList(connection.shared_from_this(), statement, [&today](RecordSet &result) {
        return openRentalCells(result, today);
    });
}
