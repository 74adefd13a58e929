#pragma once

#include "attendance/AttendancePrintout.h"
#include "reports/ReportWindow.h"

#include <QString>

// The member column that the edition shows beside the name.
struct AttendanceEdition
{
    QString heading; // the list's heading: "KELAS", "FAKULTAS" or "ALAMAT"
    QString column;  // the PRESENSI column read: Kelas, Fakultas or Alamat
    QString head;    // the printed head: "Kelas", "Fakultas" or "Alamat"
};

// "sekolah", "universitas" or "umum" in any letter case; all empty for any other word.
AttendanceEdition attendanceEdition(const QString &editionWord);

// The attendance report: the check-ins of a period, both days whole, earliest first, the
// list following every change of either date, and a printout after a question.
class EeLaporanAbsensi : public ReportWindow
{
    Q_OBJECT
public:
    explicit EeLaporanAbsensi(QWidget *parent = nullptr);

    // Prints the rows as listed, without refilling them first.
    void CetakStrukNota();
    void CetakLAPORAN() override { CetakStrukNota(); }

    // What the printout reads of the window.
    AttendanceView view() const;

protected:
    Statement listStatement(const SqlDialect &dialect) const override;
    CompactRows readRows(RecordSet &result) override;

private:
    AttendanceEdition m_edition;
};
