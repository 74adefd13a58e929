#pragma once

#include "frames/Edition.h"
#include "attendance/AttendancePrintout.h"
#include "frames/ReportWindow.h"

#include <QString>

// The edition's column: all empty for a word that names no edition, so that the list
// keeps its seven columns.
MemberEdition attendanceEdition(const QString &editionWord);

// The attendance report: the check-ins of a period, both days whole, earliest first, the
// list following every change of either date, and a printout after a question.
class EeLaporanAbsensi : public ReportWindow
{
    Q_OBJECT
public:
    explicit EeLaporanAbsensi(QWidget *parent = nullptr);

    // Prints the rows as listed, without refilling them first.
    void CetakStrukNota();
    // Prints the attendance.
    void CetakLAPORAN() override { CetakStrukNota(); }

    // What the printout reads of the window.
    AttendanceView view() const;

protected:
    Statement listStatement(const SqlDialect &dialect) const override;
};
