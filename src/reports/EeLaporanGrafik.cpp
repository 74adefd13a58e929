/*
 * Draws a month's sales as one value per day: turnover, profit or number of sales. kKinds ties
 * each measure to its combo entry, its title and the tail of that title, and the lookups here go
 * through that table. drawChart reads the chosen kind into m_measure first; the base class's
 * drawing then relies on chartTitle and monthValues, which both depend on that field.
 */
#include "reports/EeLaporanGrafik.h"

#include "base/TextValues.h"
#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"

#include <QComboBox>
#include <QLabel>

namespace {

const QString kJenis = QStringLiteral("TxtJenis");

struct SalesKind
{
    SalesMeasure measure;
    const char *name;
    const char *title;
    const char *tail;
};

// In the order a kind text is tried.
constexpr SalesKind kKinds[] = {
    {SalesMeasure::Turnover, "OMZET PENJUALAN", "GRAFIK OMZET PENJUALAN", " (dalam ribuan)"},
    {SalesMeasure::Profit, "LABA PENJUALAN", "GRAFIK LABA PENJUALAN", " (dalam ribuan)"},
    {SalesMeasure::Count, "JUMLAH TANSAKSI PENJUALAN", "GRAFIK JUMLAH TANSAKSI PENJUALAN",
     " "},
};

const SalesKind &kindOf(SalesMeasure measure)
{
    for (const SalesKind &kind : kKinds)
        if (kind.measure == measure)
            return kind;
    // Reached only by a measure absent from the table; turnover, its first entry, stands in.
    return kKinds[0];
}

MonthChartConfig salesChartConfig()
{
    MonthChartConfig c;
    c.titleName = QStringLiteral("TxtHeader");
    c.titleText = QStringLiteral("LAPORAN GRAFIK");
    c.titleTwips = QPoint(120, 0);
    c.titlePoints = 15.75;
    ReportCombo jenis;
    jenis.name = kJenis;
    jenis.label = QStringLiteral("JENIS TRANSAKSI");
    jenis.labelName = QStringLiteral("LblTunaiKredit");
    jenis.labelTwips = QPoint(240, 600);
    jenis.twips = QRect(240, 840, 3975, 360);
    jenis.hasAll = false;
    // Filled from the table that salesMeasureOf searches, so an offered entry is one it
    // recognises.
    for (const SalesKind &kind : kKinds)
        jenis.entries << QLatin1String(kind.name);
    jenis.startText = QString();
    c.combos = {jenis};
    c.periodLabelTwips = QPoint(4560, 600);
    c.monthTwips = QRect(4560, 840, 1455, 360);
    c.yearTwips = QRect(6000, 840, 855, 360);
    c.redrawsAtActivation = true;
    c.redrawsOnCombos = true;
    c.copyTwips = QRect(7320, 840, 2415, 375);
    c.copyMessage = QStringLiteral("Grafik berhasil dicopy ke clipboard, silakan di Paste ke "
                                   "software desain grafis (Paint, Pothoshop dll)");
    c.chartTwips = QPoint(240, 1440);
    c.line1From = QPoint(0, 1320);
    c.line2From = QPoint(0, 600);
    return c;
}

} // namespace

SalesMeasure salesMeasureOf(const QString &text)
{
    // The text is matched whole, not by its beginning: "laba penjualan" with blanks around it
    // gives Profit, while "laba" alone falls through to turnover.
    const QString typed = TrimBlanks(text);
    for (const SalesKind &kind : kKinds)
        if (typed.compare(QLatin1String(kind.name), Qt::CaseInsensitive) == 0)
            return kind.measure;
    return SalesMeasure::Turnover;
}

QString salesTitleOf(SalesMeasure measure)
{
    return QLatin1String(kindOf(measure).title);
}

QString salesTitleTailOf(SalesMeasure measure)
{
    return QLatin1String(kindOf(measure).tail);
}

EeLaporanGrafik::EeLaporanGrafik(QWidget *parent) : MonthChartWindow(salesChartConfig(), parent)
{
    setObjectName(QStringLiteral("EeLaporanGrafik"));
    loadChart();
}

void EeLaporanGrafik::drawChart()
{
    // Must precede the base call, or the chart would be drawn with the title and values of the
    // kind chosen before.
    m_measure = salesMeasureOf(combo(kJenis)->currentText());
    MonthChartWindow::drawChart();
    m_title->setText(salesTitleOf(m_measure));
    m_title->adjustSize();
}

QString EeLaporanGrafik::chartTitle(const QString &monthText, const QString &yearText) const
{
    // The tail starts with its own blank, so none is added after the year.
    return salesTitleOf(m_measure) + QLatin1Char(' ') + monthText + QLatin1Char(' ') + yearText
           + salesTitleTailOf(m_measure);
}

QVector<double> EeLaporanGrafik::monthValues(int year, int month)
{
    const auto connection = mainConnection();
    const Statement statement =
        salesMonthStatement(dialectOf(connection.get()), m_measure, year, month);
    const auto rows = std::make_unique<RecordSet>(connection);
    rows->open(statement.sql, statement.parameters);
    QVector<double> values;
    // Without the sales table or its columns every day stays at 0.
    if (rows->isOpen()) {
        // Amounts are divided by 1000 to match the "(dalam ribuan)" in their titles, so 1250000 is
        // drawn as 1250; a number of sales is drawn as it is.
        for (const ExactSum &sum : salesOfDays(*rows, m_measure, year, month))
            values << (m_measure == SalesMeasure::Count ? sum.toDouble()
                                                         : sum.toDouble() / 1000);
        rows->close();
    }
    return values;
}

#include "moc_EeLaporanGrafik.cpp"
