#include "attendance/EeLaporanAbsensi.h"

#include "app/ProgramState.h"
#include "attendance/AttendanceStore.h"
#include "base/TextValues.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlValues.h"
#include "ui/DateMirror.h"
#include "ui/ListRows.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>

namespace {

enum Cell { CNo, CKode, CNama, CEdition, CTanggal, CJam, CStatus, CCount };

ReportWindowConfig attendanceConfig(const AttendanceEdition &edition)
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
    c.storesLastSql = true;
    const auto column = [](const QString &caption, int width) {
        return ReportColumn{caption, width, QString()};
    };
    c.columns = {column(QStringLiteral("NO"), 800),
                 column(QStringLiteral("KODE"), 2000),
                 column(QStringLiteral("Nama"), 3000),
                 column(edition.heading, 3000),
                 column(QStringLiteral("TANGGAL"), 1700),
                 column(QStringLiteral("JAM"), 1700),
                 column(QStringLiteral("STATUS"), 1900)};
    c.listTwips = QPoint(120, 1320);
    c.listHeightMarginTwips = 2500;
    c.printTwips = QRect(3360, 3120, 1695, 375);
    c.printPoints = 8.25;
    c.printQuestion = QStringLiteral("Cetak laporan ke printer ?          ");
    c.exitTwips = QRect(6960, 3120, 1095, 375);
    return c;
}

} // namespace

AttendanceEdition attendanceEdition(const QString &editionWord)
{
    const auto is = [&editionWord](const char *word) {
        return editionWord.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    if (is("sekolah"))
        return {QStringLiteral("KELAS"), QLatin1String(Col::Kelas), QStringLiteral("Kelas")};
    if (is("universitas"))
        return {QStringLiteral("FAKULTAS"), QLatin1String(Col::Fakultas),
                QStringLiteral("Fakultas")};
    if (is("umum"))
        return {QStringLiteral("ALAMAT"), QLatin1String(Col::Alamat), QStringLiteral("Alamat")};
    return {};
}

EeLaporanAbsensi::EeLaporanAbsensi(QWidget *parent)
    : ReportWindow(attendanceConfig(attendanceEdition(programState().EditionWord)), parent)
    , m_edition(attendanceEdition(programState().EditionWord))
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

CompactRows EeLaporanAbsensi::readRows(RecordSet &result)
{
    CompactRows rows(CCount);
    const QSqlRecord record = result.record();
    const auto at = [&record](const QString &column) {
        return column.isEmpty() ? -1 : record.indexOf(column);
    };
    const int kode = at(QLatin1String(Col::Kode)), nama = at(QLatin1String(Col::Nama)),
              edition = at(m_edition.column), tanggal = at(QLatin1String(Col::Tanggal)),
              waktu = at(QLatin1String(Col::Waktu)), status = at(QLatin1String(Col::Status));
    const auto value = [&result](int column) {
        return column < 0 ? QVariant() : result.value(column);
    };
    int number = 0;
    while (result.next()) {
        const QDate day = readDate(value(tanggal));
        QDate moment;
        QTime time;
        const bool hasTime = readDayAndTime(value(waktu), moment, time);
        rows.addCell(QString::number(++number));
        rows.addCell(cellText(value(kode)));
        rows.addCell(cellText(value(nama)));
        rows.addCell(cellText(value(edition)));
        rows.addCell(day.isValid() ? formatDdMmmYyyy(day) : QString());
        rows.addCell(hasTime ? formatHhMmSs(time.isValid() ? time : QTime(0, 0)) : QString());
        rows.addCell(cellText(value(status)));
    }
    return rows;
}

AttendanceView EeLaporanAbsensi::view() const
{
    AttendanceView v;
    v.rows = rows();
    v.editionHeading = m_edition.heading;
    v.editionHead = m_edition.head;
    v.periodStart = picker(0)->box()->text();
    v.periodEnd = picker(1)->box()->text();
    return v;
}

void EeLaporanAbsensi::CetakStrukNota()
{
    printAttendance(view());
}
