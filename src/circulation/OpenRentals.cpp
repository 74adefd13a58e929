#include "circulation/OpenRentals.h"

#include "circulation/DaysOut.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "ui/ListRows.h"

#include <QDateTime>
#include <QHash>

#include <array>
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

// The date cells of one stored date, as UTF-8. Most rentals of a shop share few dates, so
// each stored text is read once per fill rather than once per row.
class DateCells
{
public:
    explicit DateCells(const QDate &today) : m_today(today) {}

    // The date column of the row that result is on.
    const QPair<QByteArray, QByteArray> &of(const RecordSet &result, int column)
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
                    known = m_moments.insert(moment, cellsOf(value));
                return *known;
            }
            if (value.typeId() != QMetaType::QString) {
                m_other = cellsOf(value);
                return m_other;
            }
            m_text = value.toString().toUtf8();
            stored = m_text;
        }
        // Looked up without a copy of the text; kept with one.
        auto found = m_known.constFind(QByteArray::fromRawData(stored.data(), stored.size()));
        if (found == m_known.constEnd())
            found = m_known.insert(stored.toByteArray(),
                                   cellsOf(QVariant(QString::fromUtf8(stored))));
        return *found;
    }

private:
    QPair<QByteArray, QByteArray> cellsOf(const QVariant &value) const
    {
        return {rentalDateText(value).toUtf8(), daysOutText(value, m_today).toUtf8()};
    }

    QDate m_today;
    QHash<QByteArray, QPair<QByteArray, QByteArray>> m_known;
    static constexpr qint64 kMsecsPerDay = 86400000;
    QHash<qint64, QPair<QByteArray, QByteArray>> m_moments;
    QPair<QByteArray, QByteArray> m_other;
    QByteArray m_text;
};

// The blanks between the parts of a joined cell, in a shown text or in the UTF-8 of a fill.
template <typename Text>
struct Blanks;
template <>
struct Blanks<QStringView>
{
    static constexpr QStringView two = u"  ";
    static constexpr QStringView one = u" ";
};
template <>
struct Blanks<QByteArrayView>
{
    static constexpr QByteArrayView two = "  ";
    static constexpr QByteArrayView one = " ";
};

// The parts of the joined cells, in the order they are shown.
template <typename Text>
std::array<Text, 7> customerCellParts(Text kode, Text nama, Text alamat, Text telpon)
{
    return {kode, Blanks<Text>::two, nama, Blanks<Text>::two, alamat, Blanks<Text>::one, telpon};
}

template <typename Text>
std::array<Text, 6> itemCellParts(Text kode, Text nama, Text isi)
{
    return {kode, Blanks<Text>::two, nama, Blanks<Text>::two, isi, Blanks<Text>::two};
}

template <size_t N>
QString joined(const std::array<QStringView, N> &parts)
{
    QString cell;
    for (const QStringView part : parts)
        cell += part;
    return cell;
}

// The list's cells of the rows of result. Not through the shared row reader: two cells
// join several stored columns each, and the days out count to today, which no cell kind of
// the reader does; the day cell is the reader's own (rentalDateText).
CompactRows openRentalCells(RecordSet &result, const QDate &today)
{
    CompactRows rows(kOpenRentalColumns);
    DateCells dates(today);
    // Each column's text as UTF-8: the database's own where it holds text, else the value's.
    QByteArrayView f[FTanggalSewa];
    QByteArray notText[FTanggalSewa];
    int number = 0;
    while (result.next()) {
        for (int k = 0; k < FTanggalSewa; ++k) {
            if (!result.storedText(k, &f[k])) {
                notText[k] = cellText(result.value(k)).toUtf8();
                f[k] = notText[k];
            }
        }
        const auto &date = dates.of(result, FTanggalSewa);
        // The joined cells are written in place, part by part.
        const auto customer = customerCellParts(f[FPelangganKode], f[FPelangganNama],
                                                f[FPelangganAlamat], f[FPelangganTelpon]);
        const auto item = itemCellParts(f[FBarangKode], f[FBarangNama], f[FBarangIsi]);
        rows.addNumberCell(++number);
        rows.addUtf8Cell(f[FFaktur]);
        rows.addJoinedUtf8Cell(customer.data(), qsizetype(customer.size()));
        rows.addJoinedUtf8Cell(item.data(), qsizetype(item.size()));
        rows.addUtf8Cell(f[FHargaSewa]);
        rows.addUtf8Cell(date.first);
        rows.addUtf8Cell(date.second);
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
    return joined(customerCellParts<QStringView>(kode, nama, alamat, telpon));
}

QString openRentalItemCell(const QString &kode, const QString &nama, const QString &isi)
{
    return joined(itemCellParts<QStringView>(kode, nama, isi));
}

ListRead openRentalRows(Connection &connection, const Statement &statement, const QDate &today)
{
    return readList(connection.shared_from_this(), statement, [&today](RecordSet &result) {
        return openRentalCells(result, today);
    });
}
