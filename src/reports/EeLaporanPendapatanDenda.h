#pragma once

#include "reports/FineIncomePrintout.h"
#include "frames/ReportWindow.h"

class QLabel;
class QTimer;

// The fine-income report: the fines taken in a period, their total in large type, a
// running clock and a printout.
class EeLaporanPendapatanDenda : public ReportWindow
{
    Q_OBJECT
public:
    explicit EeLaporanPendapatanDenda(QWidget *parent = nullptr);

    // The printout of the list; CmdCetak runs it at once.
    void CetakStrukNotaSewa();
    // Prints the fine income.
    void CetakLAPORAN() override { CetakStrukNotaSewa(); }

    // What the printout reads of the window.
    FineIncomeView view() const;

protected:
    Statement listStatement(const SqlDialect &dialect) const override;
    CompactRows readRows(RecordSet &result) override;

private:
    // Timer2: the total of the list as it stands.
    void showTotal();

    QLabel *m_total;
    std::optional<ExactSum> m_shownTotal; // what m_total shows, for the printout
    QTimer *m_totalTimer;
};
