#pragma once

#include "base/ExactSum.h"
#include "reports/DailyCashPrintout.h"
#include "frames/ReportWindow.h"

class QLabel;

// The daily cash report of one operator: the cash rows of every direction that the
// operator made on one day, with the day's income, expense and their difference counted
// from the records, and a printout of them all.
class EeLaporanKasHarian : public ReportWindow
{
    Q_OBJECT
public:
    explicit EeLaporanKasHarian(QWidget *parent = nullptr);

    // Prints the day's cash shown.
    void CetakStrukNotaSewa();
    // Prints the day's cash.
    void CetakLAPORAN() override { CetakStrukNotaSewa(); }

    // What the printout reads of the window.
    DailyCashView view() const;

protected:
    Statement listStatement(const SqlDialect &dialect) const override;
    CompactRows readRows(RecordSet &result) override;
    void beforeFill() override;
    void afterFill() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QComboBox *m_operator;
    QFrame *m_container = nullptr; // Picture1
    QFrame *m_summary = nullptr;   // Frame1
    QLabel *m_name = nullptr;
    QLabel *m_day = nullptr;
    QLabel *m_income = nullptr;
    QLabel *m_expense = nullptr;
    QLabel *m_total = nullptr;
    // The sums of the fill reading its rows; shown only once it has read them all.
    ExactSum m_incomeSum;
    ExactSum m_expenseSum;
    std::optional<CashTotals> m_totals; // what the total labels show, for the printout
};
