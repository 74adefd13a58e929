#include "reports/EeLaporanLogin.h"

#include "base/TextValues.h"
#include "data/Names.h"
#include "data/SqlValues.h"
#include "reports/CirculationStore.h"
#include "reports/ReportStore.h"

namespace {

QString loginDayCell(const QVariant &value);
QString loginTimeCell(const QVariant &value);

ReportWindowConfig loginLogConfig()
{
    ReportWindowConfig c;
    c.titleName = QStringLiteral("Label7");
    c.titleText = QStringLiteral("LOG : Login Operator");
    c.titleTwips = QPoint(120, 0);
    c.titlePoints = 26.25;
    c.frame = ReportWindowConfig::Frame::None;
    c.mirrorIntervalMs = 0;
    // The fields are taken by name: by position the operator's name stood under "Tanggal".
    c.columns = {listColumn("No.", 700),
                 listColumn("Seri", 900),
                 listColumn("Tanggal", 1440, Col::TANGGAL)
                     .showsOwn(loginDayCell)
                     .aligned(Qt::AlignHCenter),
                 listColumn("Waktu", 1440, Col::WAKTU)
                     .showsOwn(loginTimeCell)
                     .aligned(Qt::AlignHCenter),
                 listColumn("Nama Operator", 2000, Col::Nama),
                 listColumn("Status", 1440, Col::STATUS).aligned(Qt::AlignHCenter)};
    c.listTwips = QPoint(120, 720);
    c.listHeightMarginTwips = 2000;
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

QString loginTimeCell(const QVariant &value)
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

#include "moc_EeLaporanLogin.cpp"
