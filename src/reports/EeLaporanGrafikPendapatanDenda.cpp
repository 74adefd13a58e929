/*
 * Charts the fine income of a month, one value per day. The base window takes its settings from
 * prosesChartConfig, its caption from chartTitle and its numbers from monthValues, which queries
 * the main connection.
 */
#include "reports/EeLaporanGrafikPendapatanDenda.h"

#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "reports/ReportStore.h"

EeLaporanGrafikPendapatanDenda::EeLaporanGrafikPendapatanDenda(QWidget *parent)
    : MonthChartWindow(prosesChartConfig(), parent)
{
    setObjectName(QStringLiteral("EeLaporanGrafikPendapatanDenda"));
    // Runs here so that the virtual calls reach the two overrides below.
    loadChart();
}

QString EeLaporanGrafikPendapatanDenda::chartTitle(const QString &monthText,
                                                   const QString &yearText) const
{
    return QStringLiteral("Grafik Pendapatan Denda Bulan ") + monthText + QLatin1Char(' ')
           + yearText;
}

QVector<double> EeLaporanGrafikPendapatanDenda::monthValues(int year, int month)
{
    const auto connection = mainConnection();
    const Statement statement =
        fineIncomeMonthStatement(dialectOf(connection.get()), year, month);
    const auto rows = std::make_unique<RecordSet>(connection);
    rows->open(statement.sql, statement.parameters);
    QVector<double> values;
    // A statement that fails leaves every day at 0; the frame tells a connection gone.
    if (rows->isOpen()) {
        // The sums go to the chart undivided, and their order is taken as the order of the days.
        for (const ExactSum &sum : fineIncomeOfDays(*rows, year, month))
            values << sum.toDouble();
        rows->close();
    }
    return values;
}

#include "moc_EeLaporanGrafikPendapatanDenda.cpp"
