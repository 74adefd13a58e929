#pragma once

#include "circulation/CirculationWindow.h"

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

    void Header();
    void AturBaru() override;
    void BERSIHkanisian();
    void ENABLEisian();
    void DisableISIAN() override;
    void MenampilkanDataPenyewa();
    void PilihDataBarangYangSesuaiDenganKode();
    void IsiLV1();
    void PenomoranLV1();
    void HitungTotalPembayaran();
    void TampilkanUangFormatAngkaBesar();
    void Timer2Kondisi();
    void SimpanTansaksiKeDatabase();
    void SimpanTransaksiAturFaktur();
    void SIMPANSUKSES();
    void CetakNotaKECIL() override;
    // The narrower receipt of the rental shown, which no control prints.
    void CetakStrukNotaSewa();

    QStandardItemModel *basket() const { return m_basket; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // What a receipt prints of the rental shown, read from the window now.
    RentalReceipt receiptShown() const;
    void CmdDVDClick() override;
    void CmdSimpanClick() override;
    bool listChecksPass() override;
    void CmdBaruClick() override;
    void MnuHapusClick();
    void itemCodeChanged() override;
    void itemEntered() override;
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
};
