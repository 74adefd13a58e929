#include "attendance/EeLaporanGrafikAbsensi.h"

#include "attendance/AttendanceStore.h"
#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"

namespace {

MonthChartConfig attendanceChartConfig()
{
    MonthChartConfig c;
    c.titleName = QStringLiteral("Label7");
    c.titleText = QStringLiteral("GRAFIK");
    c.titleTwips = QPoint(120, 0);
    c.titlePoints = 26.25;
    c.periodLabelTwips = QPoint(3480, 570);
    c.monthTwips = QRect(4560, 480, 1455, 360);
    c.yearTwips = QRect(6000, 480, 855, 360);
    c.hasProses = true;
    c.prosesTwips = QRect(6960, 480, 855, 375);
    c.drawsAtLoad = true;
    c.copyTwips = QRect(9000, 480, 2415, 375);
    c.chartTwips = QPoint(120, 1200);
    c.exitTwips = QRect(9480, 5400, 1095, 375);
    c.line1From = QPoint(0, 960);
    c.line2From = QPoint(2880, 360);
    return c;
}

} // namespace

EeLaporanGrafikAbsensi::EeLaporanGrafikAbsensi(QWidget *parent)
    : MonthChartWindow(attendanceChartConfig(), parent)
{
    setObjectName(QStringLiteral("EeLaporanGrafikAbsensi"));
    loadChart();
}

QString EeLaporanGrafikAbsensi::chartTitle(const QString &monthText,
                                           const QString &yearText) const
{
    return QStringLiteral("Grafik Presensi (Catatan Kunjungan) ") + monthText
           + QLatin1Char(' ') + yearText;
}

QVector<double> EeLaporanGrafikAbsensi::monthValues(int year, int month)
{
    const auto connection = mainConnection();
    const Statement statement = attendanceMonthStatement(dialectOf(connection.get()), year, month);
    const std::unique_ptr<RecordSet> rows =
        openOnLiveConnection(statement.sql, statement.parameters);
    QVector<double> values;
    // A statement that fails leaves every day at 0, without a word.
    if (rows->isOpen()) {
        for (const int count : attendanceOfDays(*rows, year, month))
            values << count;
        rows->close();
    }
    return values;
}
