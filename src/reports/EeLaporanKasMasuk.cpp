/*
 * Lists the cash rows of a period that have an amount in one direction, and totals them.
 * CashDirectionReport does all the work for both directions; the two classes at the end only hand
 * it a CashReportKind with the names, the title and the amount column. A fill queries the whole
 * period, readRows leaves out the rows without a positive amount, and afterFill has LihatSaldo
 * total what is left. view() passes rows, period and that total to the printout.
 */
#include "reports/EeLaporanKasMasuk.h"

#include "base/TextValues.h"
#include "data/Names.h"
#include "reports/ReportStore.h"
#include "ui/DateMirror.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

// Follows the order of c.columns. CAmount is the income or the expense column, whichever the kind
// names; the row filter and the total both rely on its position.
enum Cell { CNo, CTanggal, CAmount, CKeterangan, COperator };

ReportWindowConfig cashDirectionConfig(const CashReportKind &kind)
{
    ReportWindowConfig c;
    c.titleName = QStringLiteral("Label7");
    c.titleText = kind.title;
    c.titleTwips = QPoint(5280, 120);
    c.titlePoints = 15.75;
    c.frame = ReportWindowConfig::Frame::WindowColour;
    c.frameTwips = QRect(120, 120, 4575, 1095);
    c.pickers = referencePeriod(30);
    const int tops[] = {120, 600};
    // Relies on referencePeriod giving at least two pickers, the start of the period first and its
    // end second, as listStatement and view() read them.
    for (int i = 0; i < 2; ++i) {
        ReportPicker &p = c.pickers[i];
        p.labelTwips = QPoint(120, tops[i]);
        p.twips = QRect(1800, tops[i], 2655, 375);
        p.boxWidthTwips = 2175;
    }
    c.mirrorIntervalMs = 300;
    c.columns = {
        listColumn("No.", 700).printedAt("No.", 10),
        listColumn("Tanggal", 1440, Col::Tanggal)
            .shows(CellKind::Day)
            .aligned(Qt::AlignHCenter)
            .printedAt(20),
        listColumn(kind.heading, 1700, kind.amountColumn)
            .aligned(Qt::AlignRight)
            .printedAt(kind.heading, 40, Report::Column::Shape::Grouped),
        listColumn("Keterangan", 4500, Col::Keterangan).printedAt(60),
        listColumn("Operator", 1700, Col::Operator).printedAt(140)};
    c.listTwips = QPoint(120, 1320);
    c.listHeightMarginTwips = 2500;
    c.printTwips = QRect(120, 2160, 2055, 375);
    c.printPoints = 8.25;
    c.printQuestion = QStringLiteral("Cetak laporan ke printer ?          ");
    c.exitTwips = QRect(2280, 2160, 1095, 375);
    return c;
}

} // namespace

// The base is initialised before m_kind, so cashDirectionConfig reads kind while it is still
// whole; only then is it moved into the member.
CashDirectionReport::CashDirectionReport(CashReportKind kind, QWidget *parent)
    : ReportWindow(cashDirectionConfig(kind), parent), m_kind(std::move(kind))
{
    setObjectName(m_kind.windowName);
    m_total = new QLabel(QStringLiteral("Total :"), this);
    m_total->setObjectName(QStringLiteral("TxtTotal"));
    m_total->setFont(sizedFont(QStringLiteral("Arial Black"), 15.75, true));
    m_total->setStyleSheet(QStringLiteral("color: rgb(0,0,192); background: transparent;"));
    m_total->setGeometry(twips(5280, 600, 6975, 615));
    // Last, since the fill writes to m_total through LihatSaldo. The overrides it reaches are
    // those of this class, as the derived part does not exist yet; the two derived classes
    // override nothing.
    load();
}

// Only the period goes into the query, not the direction. readRows needs the rows of the other
// direction too, in order to number by place in the whole period.
Statement CashDirectionReport::listStatement(const SqlDialect &dialect) const
{
    return cashPeriodStatement(dialect, picker(0)->date(), picker(1)->date());
}

CompactRows CashDirectionReport::readRows(RecordSet &result)
{
    RowRules rules;
    // A row left out still uses up its number: with amounts of 500, 0 and 200 the list shows rows
    // 1 and 3.
    rules.numberEveryRecord = true;
    rules.listed = [](const ListRow &row) {
        // Rounded without a cast to a whole type, which a huge amount would overflow; an
        // amount beyond any number is no amount, as it could add nothing to the total.
        const double number = Val(cellText(row.value(CAmount)));
        // In the default rounding mode halves go to the even number, so 0.5 becomes 0 and is left
        // out, while 0.6 becomes 1 and is listed. Zero and negative amounts are left out as well.
        return std::isfinite(number) && std::nearbyint(number) > 0;
    };
    return readListRows(result, config().columns, rules).rows;
}

void CashDirectionReport::afterFill()
{
    LihatSaldo();
}

// Works on the listed rows alone and needs no new query. The sum is kept in m_sum beside its text,
// because view() hands the number itself to the printout.
void CashDirectionReport::LihatSaldo()
{
    m_sum = totalRoundedAtEachRow(CAmount);
    m_total->setText(cashDirectionTotalText(m_sum));
}

CashDirectionView CashDirectionReport::view() const
{
    CashDirectionView v;
    v.rows = rows();
    v.columns = printedColumns(config().columns);
    v.title = m_kind.title;
    v.amountHeading = m_kind.heading;
    v.periodStart = picker(0)->box()->text();
    v.periodEnd = picker(1)->box()->text();
    v.total = m_sum;
    return v;
}

void CashDirectionReport::CetakLAPORAN()
{
    printCashDirection(view());
}

// The braces fill CashReportKind in field order: window name, title, amount column, heading. All
// four are strings, so two of them swapped would still compile.
EeLaporanKasMasuk::EeLaporanKasMasuk(QWidget *parent)
    : CashDirectionReport({QStringLiteral("EeLaporanKasMasuk"),
                           QStringLiteral("LAPORAN KAS MASUK"),
                           QLatin1String(Col::Pemasukan), QStringLiteral("Pemasukan")},
                          parent)
{
}

EeLaporanKasKeluar::EeLaporanKasKeluar(QWidget *parent)
    : CashDirectionReport({QStringLiteral("EeLaporanKasKeluar"),
                           QStringLiteral("LAPORAN KAS KELUAR"),
                           QLatin1String(Col::Pengeluaran), QStringLiteral("Pengeluaran")},
                          parent)
{
}

#include "moc_EeLaporanKasMasuk.cpp"
