/*
 * Counts the check-ins on the days of a month for a chart window. The base class runs the chart;
 * this class gives it the settings, the title and the values, read through the main connection.
 */
#include "attendance/EeLaporanGrafikAbsensi.h"

#include "attendance/AttendanceStore.h"
#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "ui/Fonts.h"

namespace {

MonthChartConfig attendanceChartConfig()
{
    MonthChartConfig c = prosesChartConfig();
    c.dayAxisTitle = QStringLiteral("Tanggal");
    c.dayAxisTitleFont = sizedFont(QStringLiteral("Verdana"), 10);
    c.chartTitleFont = sizedFont(QStringLiteral("MS Sans Serif"), 12);
    return c;
}

} // namespace

EeLaporanGrafikAbsensi::EeLaporanGrafikAbsensi(QWidget *parent)
    : MonthChartWindow(attendanceChartConfig(), parent)
{
    setObjectName(QStringLiteral("EeLaporanGrafikAbsensi"));
    // Loads from this constructor's body, since calls made while the base is being built would not
    // reach the overrides below.
    loadChart();
}

QString EeLaporanGrafikAbsensi::chartTitle(const QString &monthText,
                                           const QString &yearText) const
{
    return QStringLiteral("Grafik Presensi (Catatan Kunjungan) ") + monthText
           + QLatin1Char(' ') + yearText;
}

// Gives the counts in the order attendanceOfDays returns them, or an empty list when the query did
// not open.
QVector<double> EeLaporanGrafikAbsensi::monthValues(int year, int month)
{
    const auto connection = mainConnection();
    const Statement statement = attendanceMonthStatement(dialectOf(connection.get()), year, month);
    const auto rows = std::make_unique<RecordSet>(connection);
    rows->open(statement.sql, statement.parameters);
    QVector<double> values;
    // A statement that fails leaves every day at 0; the frame tells a connection gone.
    if (rows->isOpen()) {
        for (const int count : attendanceOfDays(*rows, year, month))
            values << count;
        rows->close();
    }
    return values;
}

#include "moc_EeLaporanGrafikAbsensi.cpp"
