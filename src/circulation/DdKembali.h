#pragma once

#include "circulation/CirculationWindow.h"

#include <QString>
#include <QWidget>

#include <memory>

class Connection;
class ReturnWork;
struct ReadFailure;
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

    // Sets the return list's headings and column widths.
    void Header();
    // Hides or shows the customer's address by the edition.
    void JenisSoftware();
    // Starts a new return: unlocked, emptied, enabled, the return work table empty.
    void AturBaru() override;
    // Clears the customer and both lists and shows the next return number.
    void BERSIHkanisian();
    // Enables the entry boxes, the lists and the buttons.
    void ENABLEisian();
    // Disables the entry boxes, the lists and the buttons.
    void DisableISIAN() override;
    // Enables the customer entry or the item entry by what is chosen and saved.
    void AturKondisi();
    // Shows the confirmed customer and lists the items the customer has out.
    void MenampilkanDataPenyewa();
    // Copies the customer's open rentals into the work table, then lists them.
    void Proses1_Isi_Temp1();
    // Fills LV1 with the customer's items still out.
    void Proses2_IsiLV1_2x();
    // Empties the work table of the items being returned.
    void HapusSemuaIsiTemp2();
    // Asks to confirm the typed item among those still out.
    void ProsesA_TampilkanKonfirmasi();
    // "Setuju" of the item confirmation: the item goes to the return list.
    void SetujuKembalikanDVDBerikut();
    // Moves the typed item from the items out to the return list, refilling both.
    void MasukkanKeTemp2();
    // Fills LV2 with the items being returned and their days out.
    void IsiLV2();
    // Saves the return in one transaction, then locks the window and says so.
    void SIMPANSUKSES();
    // Prints the return receipt.
    void CetakNotaKECIL() override;

    QStandardItemModel *itemsOut() const { return m_itemsOut; }
    QStandardItemModel *returnList() const { return m_returnList; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    SearchListDialog *customerLookup() override;
    ConfirmDialog *customerConfirmation() override;
    void customerConfirmed() override;

private:
    // The item "Cari": opens the list of the customer's items out.
    void CmdDVDClick() override;
    // "1. Simpan": the checks, then the save.
    void CmdSimpanClick() override;
    bool keystrokeLooksUpItem(const QString &typed) override;
    void lookUpItem(AskedBy asked) override;
    bool lv1Event(QEvent *event) override;
    // Takes the double-clicked item out and asks to confirm its return.
    void LV1DoubleClick();
    bool listChecksPass() override;
    // The connection that holds the work tables; null while it cannot be opened. When the
    // shared connection is another one now, the tables are made on it and the return
    // starts anew: null then, so the step that asked does nothing on a return that is
    // gone.
    // A return in progress on the connection, whose lists follow its refills.
    void startWork(const std::shared_ptr<Connection> &connection);
    std::shared_ptr<Connection> workConnection();
    // Says so when the shared connection is gone, and gives true.
    bool saidLost();
    // Proses1_Isi_Temp1, then Proses2_IsiLV1_2x: why not, when the items out could not
    // be read.
    ReadFailure takeItemsOut();
    // Proses2_IsiLV1_2x: the list shown stays when the items out could not be read.
    ReadFailure listItemsOut();
    // Says why a read failed, when it did.
    void sayNotRead(const ReadFailure &read);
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
