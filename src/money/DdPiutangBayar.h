#pragma once

#include "frames/EntryDialog.h"
#include "money/ReceivableStore.h"

#include <QDate>

class BubbleButton;
class CaptionFrame;
class ListWindow;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimer;

// The payment of one receivable: the cash typed, its echo and the new balance as it is
// typed, one save of the paid total, balance, cash-book income and instalment, then its
// receipt as often as asked.
class DdPiutangBayar : public EntryDialog
{
    Q_OBJECT
public:
    explicit DdPiutangBayar(QWidget *parent = nullptr);

    // Fills the fields from the receivable as it was read for this payment, shows the
    // dialog over the main window and "disables" that; a save and the close refill list.
    void openFor(ListWindow *list, const StoredReceivable &receivable,
                 const QString &paymentNumber, const QDate &today);

    // Prints the receipt of the payment shown.
    void CetakNota();

protected:
    void saveNew() override;
    void saveChange() override {}
    void closeEvent(QCloseEvent *event) override;

private:
    QLineEdit *readOnlyBox(const char *name, const QString &label, int top, int width,
                           double points, bool bold);
    void cashChanged();
    void newBalance();
    void mirrorDate();
    void failed(const QString &reason);
    void lock();

    StoredReceivable m_receivable;
    CaptionFrame *m_frame;
    QLineEdit *m_fakturCicilan;
    QDateEdit *m_tanggal;
    QLineEdit *m_lblTanggal;
    QLineEdit *m_faktur;
    QLineEdit *m_pelangganKode;
    QLineEdit *m_pelangganNama;
    QLineEdit *m_piutangAwal;
    QLineEdit *m_piutangDibayar;
    QLineEdit *m_piutang;
    QLineEdit *m_tunai;
    QLabel *m_lblTunai;
    QLineEdit *m_piutangBaru;
    BubbleButton *m_simpan;
    BubbleButton *m_cetak;
    BubbleButton *m_keluar;
    QComboBox *m_ukuranFont;
    QTimer *m_dateTimer;
    bool m_saved = false;
};
