#pragma once

#include "frames/WorkingWindow.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class BubbleButton;
class ConfirmDialog;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTableView;
class SearchListDialog;
struct CirculationReceipt;
struct ReadFailure;
struct RentalCustomer;

// What the rental's and the return's frames place differently, given to the step that
// builds each part.

// The customer panel.
struct CustomerPanelLayout
{
    QString addressCaptionName;   // the "Alamat" caption
    QString phoneCaption;         // its blanks differ
    int phoneCaptionLeft = 0;     // twips, in the customer panel
    int phoneBlanks = 0;          // the phone label's text before a customer is shown
    int phoneLeft = 0;            // twips
};

// The item code row; its "Cari" stands 120 twips below the box's top, as the customer's.
struct ItemRowLayout
{
    QString boxName;
    QString boxFont;              // the box font's family
    int headingTop = 0;           // twips, in the entry frame: "Kode Vidava"
    int boxTop = 0;               // twips
};

// The footer.
struct FooterLayout
{
    QString title;                // Label7
    QString fontCaptionName;      // the "Ukuran font" caption
    QSize fontCaptionSize;        // twips; none: sized to its text
    QRect keluarPlace;            // twips
};

// The frame that the rental and the return windows share: the customer half (code box,
// "Cari", the panel showing the customer), the item code row, the buttons, the title, the
// receipt font size, the resize rule, and the confirmed customer that every check goes by.
// Its steps are the same in both: the customer's confirmation, the code boxes' keys, the
// print's checks and the locked state after a save; each window keeps its lists and save.
class CirculationWindow : public WorkingWindow
{
    Q_OBJECT
public:
    // The customer's stored code once confirmed; empty while none is.
    QString confirmedCustomerCode() const { return m_customerCode; }

    // Starts a new transaction: the window unlocked, emptied and enabled.
    virtual void AturBaru() = 0;
    // Disables the entry boxes and the buttons.
    virtual void DisableISIAN() = 0;
    // Prints the receipt of the transaction shown.
    virtual void CetakNotaKECIL() = 0;
    // The customer of the typed code offered for confirmation, unless locked; the panel
    // and the first list empty meanwhile.
    void MenampilkanKonfirmasiPELANGGAN();

protected:
    explicit CirculationWindow(QWidget *parent = nullptr) : WorkingWindow(parent) {}

    // The entry frame with the customer half, made first so it comes first in the tab order.
    void buildCustomerHalf(const CustomerPanelLayout &layout);
    // "Kode Vidava", the item code box and its "Cari" in the entry frame.
    void buildItemRow(const ItemRowLayout &layout);
    // The three buttons, the title, the font size and "Keluar".
    void buildFooter(const FooterLayout &layout);
    // The buttons and the item code box to the window's steps, and the keys of the code
    // boxes and the mouse over the first list through eventFilter: once all is made.
    void connectEntry();
    // The colours of the load: the window, the entry frame and the customer panel.
    void paintTransactionColours();
    // The resize rule: the frame 500 twips and these 1000 twips narrower than the window,
    // "Keluar" 1600 from the right and 1000 above the bottom.
    void layOut(std::initializer_list<QWidget *> wide);
    // The window's own single instances of the customer lookup and confirmation.
    virtual SearchListDialog *customerLookup() = 0;
    virtual ConfirmDialog *customerConfirmation() = 0;
    // "Setuju" of the customer confirmation.
    virtual void customerConfirmed() = 0;

    void Activate() override;
    // No input while locked; Enter in a code box looks its code up, and the first list's
    // events go to lv1Event.
    bool eventFilter(QObject *watched, QEvent *event) override;

    // What started a code box's look-up. A keystroke's says nothing of a refusal or of a
    // read that failed, and leaves the code in the box: a scanner types its Enter at once,
    // which would close a message unseen. The Enter's look-up says it, and the message
    // waits for the cashier.
    enum class AskedBy { Keystroke, Enter };

    // The window's own steps behind the buttons and the item code box.
    // The item "Cari": opens the window's item list.
    virtual void CmdDVDClick() = 0;
    // "1. Simpan": the checks, then the save.
    virtual void CmdSimpanClick() = 0;
    // "3. Baru": a new transaction.
    virtual void CmdBaruClick() { AturBaru(); }
    // Whether a keystroke in the item code box looks typed up now: not while a longer code
    // the window may take still begins with it.
    virtual bool keystrokeLooksUpItem(const QString &typed) = 0;
    // The look-up of the code in the item code box.
    virtual void lookUpItem(AskedBy asked) = 0;
    // An event over the first list; true when the window took it.
    virtual bool lv1Event(QEvent *event) = 0;

    // A typed code refused: said at the Enter, after which the box is emptied for the next
    // code; a keystroke's look-up leaves the code for the Enter.
    void refuseCode(AskedBy asked, const QString &text);
    // Whether the read failed; said so at the Enter. The code typed stays.
    bool notRead(AskedBy asked, const ReadFailure &read);

    // The entry enabled or not: the customer's box, the item's, the first list, the
    // window's own inputs in more, then the two "Cari", "1. Simpan" and "2. Cetak".
    void setEntryEnabled(bool enabled, std::initializer_list<QWidget *> more);

    bool customerChosen() const { return !m_customerCode.isEmpty(); }
    // Whether a customer is confirmed; while none is, refusal is told as refuse tells it.
    bool customerCheckPasses(const QString &refusal);
    // The checks that the save and the print share, of the customer and the lists: the
    // first failing one told, and false.
    virtual bool listChecksPass() = 0;
    // "2. Cetak": those checks, then that the transaction is saved, then the receipt.
    void CmdCetakClick();
    // A shown value that changed; auto-sized to its text.
    void setCaptionText(QLabel *label, const QString &text);
    // The panel shows the customer (or nothing), and the customer counts as chosen.
    void showCustomer(const std::optional<RentalCustomer> &customer);
    // The panel shows the customer stored under code, or nothing when none is, which
    // goes into found when asked; false when the customer could not be read, said so.
    bool showStoredCustomer(const QString &code,
                            std::optional<RentalCustomer> *found = nullptr);
    // A failed check of a save or print: its box, then the focus when the field takes it.
    void refuse(const QString &text, QWidget *field);
    // A lookup list whose choice goes into box, then lookUp runs; closing it gives the box
    // the focus, enabling it first when asked.
    void openLookup(SearchListDialog *lookup, QLineEdit *box, std::function<void()> lookUp,
                    bool enableAtClose);
    // An item's confirmation offering kode and nama, with what its two buttons and its
    // closing do (nothing where empty); none of them runs once the window is gone.
    void confirmItem(ConfirmDialog *confirm, const QString &kode, const QString &nama,
                     std::function<void()> accepted, std::function<void()> cancelled,
                     std::function<void()> closed);
    // The first list's selected row; -1 when none is.
    int selectedLv1Row() const;
    // "Batal" of the customer confirmation: an empty box and a new transaction.
    void customerRefused();
    // What both receipts take from the window now: the customer as shown with the code
    // as typed, the font size, the operator and the moment.
    void fillReceipt(CirculationReceipt &receipt) const;

    // After a save the lists are what the receipt prints: no key, click, menu or dialog
    // changes them until "3. Baru" starts the next transaction. The entry is disabled but
    // for "2. Cetak", which takes the focus; then the save is told under title, with note.
    void lockAfterSave(const QString &title, const QString &note = QString());
    void unlockForNext() { m_lockedAfterSave = false; }
    bool lockedAfterSave() const { return m_lockedAfterSave; }
    // A save that failed, and why.
    void sayNotSaved(const QString &error);

    QFrame *m_frame1 = nullptr;
    QLineEdit *m_pelangganKode = nullptr;
    BubbleButton *m_angt = nullptr;
    QFrame *m_picture1 = nullptr;
    QLabel *m_pelangganKode2 = nullptr;
    QLabel *m_pelangganNama = nullptr;
    QLabel *m_pelangganAlamat = nullptr;
    QLabel *m_pelangganTelpon = nullptr;
    QLineEdit *m_kodeBarang = nullptr;
    BubbleButton *m_dvd = nullptr;
    // The first list, which the customer's Enter empties: the basket, or the items out.
    QTableView *m_lv1 = nullptr;
    BubbleButton *m_simpan = nullptr;
    BubbleButton *m_cetak = nullptr;
    BubbleButton *m_baru = nullptr;
    BubbleButton *m_keluar = nullptr;
    QComboBox *m_ukuranFont = nullptr;

    // The stored code of the confirmed customer; the saves and checks go by it, not by
    // the typed text.
    QString m_customerCode;
    // The stored code offered in the open customer confirmation.
    QString m_offeredCode;

private:
    // The customer lookup, whose choice goes into the customer box and is looked up.
    void openCustomerLookup();
    // MenampilkanKonfirmasiPELANGGAN as asked.
    void offerCustomer(AskedBy asked);
    void openCustomerConfirmation(const QString &kode, const QString &nama);
    // step, run only while the window is there; empty when step is.
    std::function<void()> whileHere(std::function<void()> step);
    void customerCodeChanged();
    void itemCodeChanged();
    void clearFirstList();
    // Input that a locked transaction does not take.
    bool refusedWhileLocked(const QEvent *event) const;

    bool m_lockedAfterSave = false;
};
