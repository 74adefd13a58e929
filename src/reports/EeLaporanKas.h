#pragma once

#include "reports/CashFlowPrintout.h"
#include "frames/ReportWindow.h"

class QLabel;

// The cash-flow report: the cash rows of a period, of one direction or operator or of all,
// with the period's income, expense and balance and a printout.
class EeLaporanKas : public ReportWindow
{
    Q_OBJECT
public:
    explicit EeLaporanKas(QWidget *parent = nullptr);

    // Prints the cash flow shown.
    void CetakLAPORAN() override;

    // What the printout reads of the window.
    CashFlowView view() const;

protected:
    Statement listStatement(const SqlDialect &dialect) const override;
    void afterFill() override;

private:
    void showAmount(QLabel *label, const QString &text);

    QComboBox *m_direction;
    QComboBox *m_operator;
    QLabel *m_income;
    QLabel *m_expense;
    QLabel *m_balance;
    std::optional<CashTotals> m_totals; // what the total labels show, for the printout
};
