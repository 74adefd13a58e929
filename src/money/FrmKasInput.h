#pragma once

#include "frames/EntryDialog.h"
#include "money/CashRows.h"

#include <QColor>

class BubbleButton;
class ListWindow;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
struct CashEntry;

// The cash entry dialog: one income or expense, added or written over the row the cash
// list had selected, then its voucher.
class FrmKasInput : public EntryDialog
{
    Q_OBJECT
public:
    explicit FrmKasInput(QWidget *parent = nullptr);

    // Add mode: CmdSimpan shown, the date today, shown over the list's main window.
    void openForAdd(ListWindow *list);
    // Edit mode: the fields filled from the stored row in this order, date, number,
    // direction, category, notes, income, expense, and CmdSimpanEdit shown; the save
    // writes over the one row that still holds these values.
    void openForEdit(ListWindow *list, const StoredCashRow &row);

    // Fills the category box with the income categories.
    void IsiKATEGORI1();
    // Fills the category box with the expense categories.
    void IsiKATEGORI2();
    // Disables every entry field and the buttons beside them.
    void DisableISIAN();
    // Prints the narrow voucher of the row shown.
    void CetakStrukKECIL();

    // Kept as state while the categories dialog it owns is open: disabling the widget
    // would disable that dialog too.
    bool isEnabledForInput() const { return m_enabled; }

protected:
    void saveNew() override;
    void saveChange() override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Makes a number "KAS-ddMMyyyy-HHmmss" from the clock.
    void AutoKode();
    void kindChanged();
    void fillCategories(int list);
    // Shows the categories dialog; its closing lists the kind's categories again.
    void showKategori();
    bool checksPass();
    CashEntry entryValues() const;
    void saved();
    void failed(const QString &reason);
    void setAmountOpen(QLineEdit *box, bool open);

    StoredCashRow m_stored;
    QDateEdit *m_tanggal;
    QLineEdit *m_faktur;
    BubbleButton *m_auto;
    QComboBox *m_kind;
    QComboBox *m_kategori;
    BubbleButton *m_kategoriButton;
    QPlainTextEdit *m_keterangan;
    QLineEdit *m_pemasukan;
    QLineEdit *m_pengeluaran;
    BubbleButton *m_simpan;
    BubbleButton *m_simpanEdit;
    BubbleButton *m_cetak;
    BubbleButton *m_keluar;
    QComboBox *m_ukuranFont;
    QColor m_background;
    bool m_enabled = true;
    bool m_saved = false;
    bool m_presetting = false;
};
