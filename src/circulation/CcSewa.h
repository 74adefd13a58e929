#pragma once

#include "app/WorkingWindow.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class BubbleButton;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QStandardItemModel;
class QTableView;
class QTimer;

// The rental window: a customer, a basket of items, the payment, the save with its
// invoice number and the receipt. The basket lives only here until "1. Simpan".
class CcSewa : public WorkingWindow
{
    Q_OBJECT
public:
    explicit CcSewa(QWidget *parent = nullptr);

    void load();

    void Header();
    void AturBaru();
    void BERSIHkanisian();
    void ENABLEisian();
    void DisableISIAN();
    void MenampilkanKonfirmasiPELANGGAN();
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
    void CetakNotaKECIL();

    // The customer's stored code once confirmed; empty while none is.
    QString confirmedCustomerCode() const { return m_customerCode; }
    QStandardItemModel *basket() const { return m_basket; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void Activate() override;

private:
    void CmdAngtClick();
    void CmdDVDClick();
    void CmdSimpanClick();
    void CmdCetakClick();
    void CmdBaruClick();
    void CmdKeluarClick();
    void MnuHapusClick();
    void customerCodeChanged();
    void itemCodeChanged();
    // The failed check of a save or print: its box, then the focus; false.
    bool refuse(const QString &text, QWidget *field);
    // The six cells of a basket row, "NO" first.
    QStringList basketRow(int row) const;
    bool customerChosen() const { return !m_customerCode.isEmpty(); }
    void setCaption(QLabel *label, const QString &text);
    // The four dialogs; each is a single instance that "disables" the main window.
    void openCustomerLookup();
    void openCustomerConfirmation(const QString &kode, const QString &nama);
    void openItemLookup();
    void openItemConfirmation(const QString &kode, const QString &nama);

    QFrame *m_frame1;
    QLineEdit *m_pelangganKode;
    BubbleButton *m_angt;
    QFrame *m_picture1;
    QLabel *m_pelangganKode2;
    QLabel *m_pelangganNama;
    QLabel *m_pelangganAlamat;
    QLabel *m_pelangganTelpon;
    QLineEdit *m_kodeBarang;
    BubbleButton *m_dvd;
    QTableView *m_lv1;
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
    BubbleButton *m_simpan;
    BubbleButton *m_cetak;
    BubbleButton *m_baru;
    BubbleButton *m_keluar;
    QComboBox *m_ukuranFont;
    QTimer *m_timerHitung;
    QTimer *m_timerKondisi;
    QMenu *m_menu;
    QAction *m_hapus;

    // The stored code of the confirmed customer; the save writes it, not the typed text.
    QString m_customerCode;
    bool m_paymentComputed = true;
};
