#pragma once

#include "reports/MemberListPrintouts.h"
#include "frames/ReportWindow.h"

class QComboBox;

// The member list: every member in code order with every attribute any member kind has,
// the rental counters and the last rental and return; refreshed on demand. A hidden print
// button prints the list in the layout the hidden kind box names.
class EeLaporanAnggota : public ReportWindow
{
    Q_OBJECT
public:
    explicit EeLaporanAnggota(QWidget *parent = nullptr);

    // Prints the member list in the pupils' layout.
    void CetakLaporanSISWA();
    // Prints the member list in the teachers' layout.
    void CetakLaporanGURU();
    // Prints the member list in the university students' layout.
    void CetakLaporanMAHASISWA();
    // Prints the member list in the lecturers' layout.
    void CetakLaporanDOSEN();
    // Prints the member list in the staff layout.
    void CetakLaporanSTAFF();
    // No layout is settled for these two kinds: they print nothing.
    void CetakLaporanPELANGGAN() {}
    void CetakLaporanUMUM() {}

    // CmdCetak: the layout that TxtStruk names.
    void CetakLAPORAN() override;

protected:
    Statement listStatement(const SqlDialect &dialect) const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QComboBox *m_kind;              // TxtStruk
    BubbleButton *m_refresh;        // CmdRefresh
};
