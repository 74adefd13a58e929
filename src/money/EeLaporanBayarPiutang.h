#pragma once

#include "money/InstalmentHistoryPrintout.h"
#include "data/Lookup.h"
#include "frames/ReportWindow.h"

class QLabel;

// The instalment history: the payments on receivables of a period, of one customer or
// of all, with the chosen customer's contact, the cash total and a printout.
class EeLaporanBayarPiutang : public ReportWindow
{
    Q_OBJECT
public:
    explicit EeLaporanBayarPiutang(QWidget *parent = nullptr);

    // Shows the contact of the customer whose code the combo holds.
    void TampilkanDataPelangganTerpilih();
    // Prints the instalment history shown.
    void CetakLAPORAN() override;

    // What the printout reads of the window.
    InstalmentHistoryView view() const;

protected:
    Statement listStatement(const SqlDialect &dialect) const override;
    void beforeFill() override;
    void afterFill() override;

private:
    QComboBox *m_customer;
    QLabel *m_kode;
    QLabel *m_nama;
    QLabel *m_alamat;
    QLabel *m_telpon;
    QLabel *m_total;
    // Why the customer's details could not be read, said after a fill that could.
    ReadFailure m_contactUnread;
};

// Brings the instalment history to the front, made and loaded on first use.
void focusInstalmentHistory();
