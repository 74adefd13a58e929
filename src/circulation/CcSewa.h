#pragma once

#include "circulation/CirculationWindow.h"
#include "circulation/RentalPayment.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QStandardItemModel;
class QTimer;
struct RentalReceipt;

// The rental window: a customer, a basket of items, the payment, the save with its
// invoice number and the receipt. The basket lives only here until "1. Simpan".
class CcSewa : public CirculationWindow
{
    Q_OBJECT
public:
    explicit CcSewa(QWidget *parent = nullptr);

    void load();

    // Sets the basket list's headings and column widths.
    void Header();
    // Starts a new rental: unlocked, emptied and enabled, the focus in the customer box.
    void AturBaru() override;
    // Clears the invoice number, the customer, the item code and the basket.
    void BERSIHkanisian();
    // Enables the entry boxes, the payment and the buttons.
    void ENABLEisian();
    // Disables the entry boxes, the payment and the buttons.
    void DisableISIAN() override;
    // Shows the stored customer of the typed code and moves on to the item code.
    void MenampilkanDataPenyewa();
    // Checks the typed item (free, priced, not in the basket) and asks to confirm it.
    void PilihDataBarangYangSesuaiDenganKode();
    // Adds the typed item to the basket with today's date.
    void IsiLV1();
    // Numbers the basket's rows again from 1.
    void PenomoranLV1();
    // Computes the total, the debt and the change, and shows the payment fields.
    void HitungTotalPembayaran();
    // Shows the total in large grouped figures, or nothing when it is zero.
    void TampilkanUangFormatAngkaBesar();
    // Enables the item code and its search only while a customer is confirmed.
    void Timer2Kondisi();
    // Saves the rental to the database.
    void SimpanTansaksiKeDatabase();
    // Saves the rental in one transaction and shows its invoice number, or says why not.
    void SimpanTransaksiAturFaktur();
    // After a save: locks the window, enables printing and says it is saved.
    void SIMPANSUKSES();
    // Prints the rental receipt.
    void CetakNotaKECIL() override;
    // The narrower receipt of the rental shown, which no control prints.
    void CetakStrukNotaSewa();

    QStandardItemModel *basket() const { return m_basket; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // What a receipt prints of the rental shown, read from the window now.
    RentalReceipt receiptShown() const;
    // The item "Cari": opens the item lookup.
    void CmdDVDClick() override;
    // "1. Simpan": checks the basket and the payment, then saves.
    void CmdSimpanClick() override;
    bool listChecksPass() override;
    // New rental, then the confirmation of the typed customer.
    void CmdBaruClick() override;
    // Removes the selected basket row after a question.
    void MnuHapusClick();
    bool keystrokeLooksUpItem(const QString &typed) override;
    void lookUpItem(AskedBy asked) override;
    bool lv1Event(QEvent *event) override;
    // The six cells of a basket row, "NO" first.
    QStringList basketRow(int row) const;
    void setCaption(QLabel *label, const QString &text);
    // The four dialogs; each is a single instance that "disables" the main window.
    SearchListDialog *customerLookup() override;
    ConfirmDialog *customerConfirmation() override;
    void customerConfirmed() override;
    void openItemLookup();
    void openItemConfirmation(const QString &kode, const QString &nama);

    QStandardItemModel *m_basket;
    QLabel *m_tampil;
    QLabel *m_tampilKet;
    QLabel *m_faktur;
    QFrame *m_frame2;
    QLabel *m_lblTunai;
    QLabel *m_lblPiutang;
    QLabel *m_lblKembali;
    QLabel *m_total;
    QComboBox *m_tunaiKredit;
    QLineEdit *m_tunai;
    QLabel *m_piutang;
    QLabel *m_kembali;
    QTimer *m_timerHitung;
    QTimer *m_timerKondisi;
    QMenu *m_menu;
    QAction *m_hapus;

    bool m_paymentComputed = true;
    PaymentAmounts m_amounts; // what the payment fields show, as the save books them
};
