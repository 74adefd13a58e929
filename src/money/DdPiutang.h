#pragma once

#include "base/ExactSum.h"
#include "data/Lookup.h"
#include "frames/ListWindow.h"
#include "frames/PeriodPair.h"
#include "money/ReceivableStore.h"
#include "money/ReceivablesPrintout.h"

class QComboBox;

// What the list says when the selected receivable can no longer be read.
QString receivableGoneText();

// The receivables list's columns, as the list shows them and the printout prints them.
const ListColumns &receivableListColumns();

// The receivables list: the unpaid receivables of a period and customer, overdue ones in
// red, their three totals, a search that keeps the totals, the payment of the selected
// row, the instalment history and the printout.
class DdPiutang : public ListWindow
{
    Q_OBJECT
public:
    explicit DdPiutang(QWidget *parent = nullptr);
    ~DdPiutang() override;

    // Fills the customer filter with "SEMUA" and every customer's code.
    void TampilkanPelanggan();
    // Shows the name, address and phone of the customer in the filter.
    void TampilkanPelangganName();
    // Opens the payment of the selected row; "Daftar Piutang Kosong !     " without rows.
    void Bayar();
    // Brings the instalment history to the front.
    void DaftarAngsuran();
    // Prints the receivables shown with their totals.
    void CetakLAPORAN();

    // The row as it was read, every stored value kept, NULLs included.
    StoredReceivable storedRow(int row) const;
    // What the printout reads of the window.
    ReceivablesView view() const;

protected:
    void Activate() override;
    QString listStatement(QVariantList &parameters) const override;
    Statement searchQuery(const QString &typed) const override;
    CompactRows readRows(RecordSet &result, bool search) override;
    void afterFill(bool search) override;
    void editRow(int row) override;
    void openEntry(bool forAdd, const RecordSet *record) override;
    void rowDoubleClicked() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void customerChanged();

    PeriodPair m_period;
    QComboBox *m_pelanggan;
    QLabel *m_nama;
    QLabel *m_alamat;
    QLabel *m_telpon;
    QLabel *m_totalAwal;
    QLabel *m_totalDibayar;
    QLabel *m_totalSisa;
    BubbleButton *m_cetak;
    BubbleButton *m_bayar;
    BubbleButton *m_daftarBayar;
    // The totals of the fill reading its rows; shown only once it has read them all.
    ExactSum m_awal;
    ExactSum m_dibayar;
    ExactSum m_sisa;
    ReceivableTotals m_totals; // what the total labels show, for the printout
    // Why the customer's details could not be read, said after a fill that could.
    ReadFailure m_contactUnread;
};
