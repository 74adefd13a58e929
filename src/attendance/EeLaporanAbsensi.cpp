#include "attendance/EeLaporanAbsensi.h"

#include "frames/ProgramState.h"
#include "attendance/AttendanceStore.h"
#include "attendance/CheckInRows.h"
#include "ui/DateMirror.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace {

ReportWindowConfig attendanceConfig(const MemberEdition &edition)
{
    ReportWindowConfig c;
    c.frame = ReportWindowConfig::Frame::WindowColour;
    c.frameTwips = QRect(120, 120, 4575, 1095);
    c.pickers = referencePeriod(30);
    ReportPicker &start = c.pickers[0];
    start.labelTwips = QPoint(120, 120);
    start.twips = QRect(1800, 120, 2655, 375);
    start.boxWidthTwips = 2175;
    ReportPicker &end = c.pickers[1];
    end.labelTwips = QPoint(120, 600);
    end.twips = QRect(1800, 600, 2655, 375);
    end.boxWidthTwips = 2175;
    c.mirrorIntervalMs = 300;
    c.columns = checkInColumns(edition);
    c.listTwips = QPoint(120, 1320);
    c.listHeightMarginTwips = 2500;
    c.printTwips = QRect(3360, 3120, 1695, 375);
    c.printPoints = 8.25;
    c.printQuestion = QStringLiteral("Cetak laporan ke printer ?          ");
    c.exitTwips = QRect(6960, 3120, 1095, 375);
    return c;
}

} // namespace

MemberEdition attendanceEdition(const QString &editionWord)
{
    return memberEdition(editionWord).value_or(MemberEdition{});
}

EeLaporanAbsensi::EeLaporanAbsensi(QWidget *parent)
    : ReportWindow(attendanceConfig(attendanceEdition(programState().EditionWord)), parent)
{
    setObjectName(QStringLiteral("EeLaporanAbsensi"));
    // The window has no heading of its own: the period stands at its top.
    m_title->hide();
    // The boxes show a new date at once, not a tick later, so that a printout made right
    // after a change names the period of the rows it prints.
    for (int i = 0; i < 2; ++i) {
        DateMirror *mirror = picker(i);
        connect(mirror->picker(), &QDateEdit::dateChanged, mirror, &DateMirror::mirror);
    }
    load();
}

Statement EeLaporanAbsensi::listStatement(const SqlDialect &dialect) const
{
    return attendancePeriodStatement(dialect, picker(0)->date(), picker(1)->date());
}

AttendanceView EeLaporanAbsensi::view() const
{
    AttendanceView v;
    v.rows = rows();
    v.columns = printedColumns(config().columns);
    v.periodStart = picker(0)->box()->text();
    v.periodEnd = picker(1)->box()->text();
    return v;
}

void EeLaporanAbsensi::CetakStrukNota()
{
    printAttendance(view());
}

#include "moc_EeLaporanAbsensi.cpp"
