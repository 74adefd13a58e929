#pragma once

#include "base/ExactSum.h"
#include "frames/ListWindow.h"
#include "frames/PeriodPair.h"
#include "money/CashBookPrintouts.h"
#include "money/CashRows.h"

class QComboBox;

// The cash book: the rows of a period by direction and operator with their totals, a
// search over the whole book, the entry dialog for add and edit, and three printouts.
class FrmKas : public ListWindow
{
    Q_OBJECT
public:
    explicit FrmKas(QWidget *parent = nullptr);
    ~FrmKas() override;

    // Fills the operator filter with "SEMUA" and every operator's name.
    void TampilkanUserName();
    // Prints the cash book shown in full.
    void CetakLAPORAN();
    // The delete without questions of FrmKasHapus: the selected row, and no other with
    // its number.
    void HAPUSDELETETERPILIH();

    // The row as it was read, every stored value kept, NULLs included.
    StoredCashRow storedRow(int row) const;
    // What the printouts read of the window.
    CashBookView view() const;

protected:
    void Activate() override;
    QString listStatement(QVariantList &parameters) const override;
    Statement searchQuery(const QString &typed) const override;
    CompactRows readRows(RecordSet &result, bool search) override;
    void afterFill(bool search) override;
    void editRow(int row) override;
    bool deleteListRow(int row, const QString &code) override;
    void afterDelete(const QStringList &cells) override;
    void openEntry(bool forAdd, const RecordSet *record) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void readPeriodTotals();
    // The totals of a period fill of that many rows.
    void showTotals(int rowCount);
    void showHeading();

    PeriodPair m_period;
    QComboBox *m_arah;
    QComboBox *m_operator;
    QLabel *m_pemasukan;
    QLabel *m_pengeluaran;
    QLabel *m_saldo;
    BubbleButton *m_cetak;
    BubbleButton *m_cetakPemasukan;
    BubbleButton *m_cetakPengeluaran;
    // The totals of the fill reading its rows; shown only once it has read them all.
    ExactSum m_income;
    ExactSum m_expense;
    std::optional<CashTotals> m_shownTotals; // what the total labels show, for the printouts
    bool m_periodRead = false; // a period fill has shown its totals
};
