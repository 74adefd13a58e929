#pragma once

#include "reports/CashDirectionPrintout.h"
#include "frames/ReportWindow.h"

class QLabel;

// What sets the cash-in report apart from the cash-out report.
struct CashReportKind
{
    QString windowName;   // EeLaporanKasMasuk
    QString title;        // Label7 and the printout
    QString amountColumn; // the column of Kas read and listed
    QString heading;      // of the amount column, on screen and on paper
};

// The cash rows of a period that carry a positive amount in one column, numbered by their
// place among all rows of the period, their total and a printout after a question.
class CashDirectionReport : public ReportWindow
{
    Q_OBJECT
public:
    CashDirectionReport(CashReportKind kind, QWidget *parent);

    // Prints the rows of the one direction shown, with their total.
    void CetakLAPORAN() override;
    // Rebuilds the total line from the listed rows.
    void LihatSaldo();

    // What the printout reads of the window.
    CashDirectionView view() const;

protected:
    Statement listStatement(const SqlDialect &dialect) const override;
    CompactRows readRows(RecordSet &result) override;
    void afterFill() override;

private:
    CashReportKind m_kind;
    QLabel *m_total = nullptr;
    ExactSum m_sum; // what m_total shows, for the printout
};

class EeLaporanKasMasuk : public CashDirectionReport
{
    Q_OBJECT
public:
    explicit EeLaporanKasMasuk(QWidget *parent = nullptr);

    // Fills the list with the income rows.
    void IsiLV1PEMASUKAN() { IsiLV1(); }
};

class EeLaporanKasKeluar : public CashDirectionReport
{
    Q_OBJECT
public:
    explicit EeLaporanKasKeluar(QWidget *parent = nullptr);

    // Fills the list with the expense rows.
    void IsiLV1PENGELUARAN() { IsiLV1(); }
};
