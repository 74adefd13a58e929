#pragma once

#include "circulation/CirculationWindow.h"

#include <QString>
#include <QWidget>

#include <memory>

class Connection;
class ReturnWork;
class QComboBox;
class QFrame;
class QLabel;
class QStandardItemModel;
class QTableView;
class QTimer;

// The return window: a confirmed customer, the items still out, the items handed back
// with their days out, the save with its return number and the receipt.
class DdKembali : public CirculationWindow
{
    Q_OBJECT
public:
    explicit DdKembali(QWidget *parent = nullptr);
    ~DdKembali() override;

    void load();

    void Header();
    void JenisSoftware();
    void AturBaru() override;
    void BERSIHkanisian();
    void ENABLEisian();
    void DisableISIAN() override;
    void AturKondisi();
    void MenampilkanDataPenyewa();
    void Proses1_Isi_Temp1();
    void Proses2_IsiLV1_2x();
    void HapusSemuaIsiTemp2();
    void ProsesA_TampilkanKonfirmasi();
    void SetujuKembalikanDVDBerikut();
    void MasukkanKeTemp2();
    void IsiLV2();
    void SIMPANSUKSES();
    void CetakNotaKECIL() override;

    QStandardItemModel *itemsOut() const { return m_itemsOut; }
    QStandardItemModel *returnList() const { return m_returnList; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    SearchListDialog *customerLookup() override;
    ConfirmDialog *customerConfirmation() override;
    void customerConfirmed() override;

private:
    void CmdDVDClick() override;
    void CmdSimpanClick() override;
    void itemCodeChanged() override;
    void itemEntered() override;
    bool lv1Event(QEvent *event) override;
    void LV1DoubleClick();
    bool listChecksPass() override;
    // The connection that holds the work tables; null while it cannot be opened. When the
    // shared connection is another one now, the tables are made on it and the return
    // starts anew: null then, so the step that asked does nothing on a return that is
    // gone.
    std::shared_ptr<Connection> workConnection();
    // Says so when the shared connection is gone, and gives true.
    bool saidLost();
    // ProsesA_TampilkanKonfirmasi, saying why when the item cannot be looked up or not.
    void confirmTypedItem(bool sayWhyNot);
    void openItemsOut();
    void openItemConfirmation(const QString &kode, const QString &nama);

    QStandardItemModel *m_itemsOut;
    QTableView *m_lv2;
    QStandardItemModel *m_returnList;
    QLabel *m_kodeTransaksi;
    QTimer *m_timer1;

    // The code the work rows are listed by: the one confirmed in the dialog, even for a
    // customer deleted meanwhile.
    QString m_rentalsCode;
    std::unique_ptr<ReturnWork> m_work; // on the connection the return is built on
    bool m_resetting = false;
};
