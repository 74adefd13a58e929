#pragma once

#include "base/ExactSum.h"
#include "master/ListWindow.h"
#include "money/ReceivableStore.h"
#include "money/ReceivablesPrintout.h"

class DateMirror;
class QComboBox;
class QTimer;

// The receivables list: the unpaid receivables of a period and customer, overdue ones in
// red, their three totals, a search that keeps the totals, the payment of the selected
// row, the instalment history and the printout.
class DdPiutang : public ListWindow
{
    Q_OBJECT
public:
    explicit DdPiutang(QWidget *parent = nullptr);
    ~DdPiutang() override;

    void TampilkanPelanggan();
    void TampilkanPelangganName();
    // Opens the payment of the selected row; "Daftar Piutang Kosong !     " without rows.
    void Bayar();
    void DaftarAngsuran();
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
    void resizeEvent(QResizeEvent *event) override;
};
