#include "reports/EeLaporanLogin.h"

#include "base/TextValues.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlValues.h"
#include "reports/CirculationStore.h"
#include "reports/ReportStore.h"

#include <QSqlRecord>

namespace {

enum Cell { CNo, CSeri, CTanggal, CWaktu, CNama, CStatus };

ReportWindowConfig loginLogConfig()
{
    ReportWindowConfig c;
    c.titleName = QStringLiteral("Label7");
    c.titleText = QStringLiteral("LOG : Login Operator");
    c.titleTwips = QPoint(120, 0);
    c.titlePoints = 26.25;
    c.frame = ReportWindowConfig::Frame::None;
    c.mirrorIntervalMs = 0;
    const auto column = [](const char *caption, int width, Qt::Alignment alignment) {
        return ReportColumn{QString::fromLatin1(caption), width, QString(), alignment};
    };
    c.columns = {column("No.", 700, Qt::AlignLeft),
                 column("Seri", 900, Qt::AlignLeft),
                 column("Tanggal", 1440, Qt::AlignHCenter),
                 column("Waktu", 1440, Qt::AlignHCenter),
                 column("Nama Operator", 2000, Qt::AlignLeft),
                 column("Status", 1440, Qt::AlignHCenter)};
    c.listTwips = QPoint(120, 720);
    c.listHeightMarginTwips = 2000;
    c.storesLastSql = true;
    c.hasClock = true;
    c.hasPrint = false;
    c.exitTwips = QRect(6960, 240, 1095, 375);
    return c;
}

// TANGGAL is text as its writer left it: a day shows as dd-mm-yyyy, anything else as stored.
QString loginDayCell(const QVariant &value)
{
    if (value.isNull())
        return {};
    // Read in the forms the program's other text dates take.
    const std::optional<QDate> day = storedFineDate(value.toString());
    return day ? formatDdMmYyyy(*day) : value.toString();
}

QString timeCell(const QVariant &value)
{
    if (value.isNull())
        return {};
    QDate day;
    QTime time;
    if (!readDayAndTime(value, day, time))
        return value.toString();
    return formatHhMmSs(time.isValid() ? time : QTime(0, 0));
}

} // namespace

EeLaporanLogin::EeLaporanLogin(QWidget *parent) : ReportWindow(loginLogConfig(), parent)
{
    setObjectName(QStringLiteral("EeLaporanLogin"));
    load();
}

void EeLaporanLogin::Activate()
{
    ReportWindow::Activate();
    // The clock tells the time from the first showing, not only from the first tick.
    AturPenampilanJam();
}

Statement EeLaporanLogin::listStatement(const SqlDialect &dialect) const
{
    return loginLogStatement(dialect);
}

// The fields are taken by name: by position the operator's name stood under "Tanggal".
CompactRows EeLaporanLogin::readRows(RecordSet &result)
{
    CompactRows rows(CStatus + 1);
    const QSqlRecord record = result.record();
    const auto at = [&record](const char *column) {
        return record.indexOf(QLatin1String(column));
    };
    const int tanggal = at(Col::TANGGAL), waktu = at(Col::WAKTU), nama = at(Col::Nama),
              status = at(Col::STATUS);
    const auto value = [&result](int column) {
        return column < 0 ? QVariant() : result.value(column);
    };
    int number = 0;
    while (result.next()) {
        rows.addCell(QString::number(++number));
        rows.addCell(QString());
        rows.addCell(loginDayCell(value(tanggal)));
        rows.addCell(timeCell(value(waktu)));
        rows.addCell(cellText(value(nama)));
        rows.addCell(cellText(value(status)));
    }
    return rows;
}
