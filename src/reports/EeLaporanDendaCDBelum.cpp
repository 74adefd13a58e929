/*
 * Lists the rentals that are past their due day, with the days late, the fine and the sum of the
 * fines. readRows works with two rules: one measures the days late and decides whether the record
 * is listed, the other fills the two computed cells from that measure. afterFill then totals the
 * fine column for the label, and view hands the same rows and total to the printout.
 */
#include "reports/EeLaporanDendaCDBelum.h"

#include "base/Seams.h"
#include "base/TextValues.h"
#include "data/Names.h"
#include "data/SqlValues.h"
#include "reports/ReportStore.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QDateTime>
#include <QLabel>

#include <cmath>

namespace {

// Positions in overdueConfig's columns; the rules in readRows and the total pick their cells by
// them.
enum Cell { CNo, CPelanggan, CBarang, CPinjam, CKembali, CDenda, CTerlambat, CTotal };

ReportWindowConfig overdueConfig()
{
    ReportWindowConfig c;
    c.titleName = QStringLiteral("Label7");
    c.titleText = QStringLiteral("Laporan Denda Buku Yang Belum Kembali");
    c.titleTwips = QPoint(120, 0);
    c.titlePoints = 26.25;
    c.frame = ReportWindowConfig::Frame::None;
    c.mirrorIntervalMs = 0;
    // The days late and the fine they make are worked out from the due day and today.
    const auto column = [](const char *heading, const char *field) {
        return listColumn(heading, 2000, field);
    };
    // These two columns name no database field; their text comes from the computed rule in
    // readRows.
    const auto centred = [](const char *heading) {
        return listColumn(heading, 2000).shows(CellKind::Computed).aligned(Qt::AlignHCenter);
    };
    c.columns = {
        listColumn("NO", 700).printedAt("No.", 10),
        column("KODE ANGGOTA", Col::KodePELANGGAN).printedAt("Kode PELANGGAN", 20),
        column("KODE BUKU", Col::KodeBarang).printedAt("Kode Buku", 45),
        column("TGL. PINJAM", Col::Tgl1).shows(CellKind::Day).printedAt("Tgl. Pinjam", 65),
        column("TGL. KEMBALI", Col::Tgl2).shows(CellKind::Day).printedAt("Tgl. Kembali", 85),
        column("DENDA /HARI", Col::Denda).aligned(Qt::AlignHCenter).printedAt("Denda/hari", 105),
        centred("nTERLAMBAT").printedAt("nTerlambat", 125),
        centred("TOTAL DENDA").printedAt("Total", 145, Report::Column::Shape::Grouped)};
    c.listTwips = QPoint(120, 720);
    c.listHeightMarginTwips = 2000;
    c.printTwips = QRect(240, 2160, 2055, 375);
    c.printPoints = 8.25;
    c.printQuestion = QStringLiteral("Cetak laporan denda Buku yg belum kembali ?          ");
    c.printRefillsFirst = true;
    c.exitTwips = QRect(2400, 2160, 1095, 375);
    return c;
}

} // namespace

std::optional<double> daysLate(const QVariant &dueDate, const QDate &today)
{
    QDate day;
    QTime time;
    const bool read = readDayAndTime(dueDate, day, time);
    return daysLate(read, day, time, today);
}

std::optional<double> daysLate(bool read, const QDate &day, const QTime &time,
                               const QDate &today)
{
    if (!read || !day.isValid())
        return std::nullopt;
    // Counted on the calendar, so a change of clocks for summer time moves nothing.
    const double dayPart = time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
    // A time of day shortens the delay: due on the 10th at 12:00 and seen on the 13th gives 3 -
    // 0.5 = 2.5 days. A due day still ahead gives a negative number.
    return double(day.daysTo(today)) - dayPart;
}

EeLaporanDendaCDBelum::EeLaporanDendaCDBelum(QWidget *parent)
    : ReportWindow(overdueConfig(), parent)
{
    setObjectName(QStringLiteral("EeLaporanDendaCDBelum"));
    m_saldo = new QLabel(QStringLiteral("Saldo :"), this);
    m_saldo->setObjectName(QStringLiteral("LblSaldo"));
    m_saldo->setFont(sizedFont(QStringLiteral("Arial Black"), 15.75, true));
    m_saldo->setStyleSheet(QStringLiteral("color: rgb(0,0,192); background: transparent;"));
    m_saldo->setGeometry(twips(3000, 2160, 6975, 615));
    load();
}

Statement EeLaporanDendaCDBelum::listStatement(const SqlDialect &dialect) const
{
    return overdueRentalsStatement(dialect);
}

CompactRows EeLaporanDendaCDBelum::readRows(RecordSet &result)
{
    // Read once, so that a fill running over midnight measures every record against the same day.
    const QDate today = Seams::clock().now().date();
    // Carries the measure from the listed rule to the computed one, which therefore has to run
    // after it for the same record.
    double late = 0;
    RowRules rules;
    rules.numberEveryRecord = true;
    rules.listed = [&today, &late](const ListRow &row) {
        QDate day;
        QTime time;
        const bool read = row.dayAndTime(CKembali, day, time);
        const std::optional<double> days = daysLate(read, day, time, today);
        // Kept unrounded for the fine, while the listing test below rounds halves to even: 0.5
        // days late becomes 0 and is left out, 0.6 becomes 1 and is listed.
        late = days.value_or(0);
        // Rounded without a cast to a whole type.
        return days && std::nearbyint(*days) > 0;
    };
    rules.computed = [&late](const ListRow &row, int column) {
        if (column == CTerlambat)
            return PlainNumber(late) + QStringLiteral(" hari");
        // Besides CTerlambat only CTotal is a computed column. The fine uses the unrounded days:
        // 1000 a day for 2.5 days makes 2500.
        return PlainNumber(Val(row.cell(CDenda)) * late);
    };
    return readListRows(result, config().columns, rules).rows;
}

void EeLaporanDendaCDBelum::afterFill()
{
    m_sum = totalRoundedAtEachRow(CTotal);
    m_saldo->setText(overdueTotalText(m_sum));
}

void EeLaporanDendaCDBelum::resizeEvent(QResizeEvent *event)
{
    ReportWindow::resizeEvent(event);
    const int top = height() * kTwipsPerPixel - 1000;
    // A resize may arrive before the constructor has made the label, and in a window less than
    // 1000 twips high the label stays where it was.
    if (m_saldo && top >= 0)
        m_saldo->move(m_saldo->x(), twips(top));
}

OverdueView EeLaporanDendaCDBelum::view() const
{
    OverdueView v;
    v.rows = rows();
    v.columns = printedColumns(config().columns);
    v.total = m_sum;
    return v;
}

void EeLaporanDendaCDBelum::CetakLAPORAN()
{
    printOverdue(view());
}

#include "moc_EeLaporanDendaCDBelum.cpp"
