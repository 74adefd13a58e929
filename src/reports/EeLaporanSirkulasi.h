#pragma once

#include "reports/CirculationPrintout.h"
#include "frames/ReportWindow.h"

class QLabel;

// The circulation log: the rentals and returns of a period, of one kind, operator or
// member or of all, with their number of items and a printout.
class EeLaporanSirkulasi : public ReportWindow
{
    Q_OBJECT
public:
    explicit EeLaporanSirkulasi(QWidget *parent = nullptr);

    // Fills TxtAnggotaKode with "SEMUA" and the member codes, in one query.
    void TampilkanKodePELANGGAN();
    // Prints the circulation log shown.
    void CetakLAPORAN() override;

    // What the printout reads of the window.
    CirculationView view() const;

protected:
    Statement listStatement(const SqlDialect &dialect) const override;
    void afterFill() override;

private:
    QComboBox *m_kind;
    QComboBox *m_member;
    QComboBox *m_operator;
    QLabel *m_total;
    ExactSum m_sum; // what m_total shows, for the printout
};
