#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class BubbleButton;
class ListRowsModel;
class PictureSurface;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class FrmKartuAnggotaSekolah;

// The member search of the four-card sheet: picks a member for one slot of it.
class FrmKartuAnggotaSekolahKode : public QWidget
{
    Q_OBJECT
public:
    explicit FrmKartuAnggotaSekolahKode(FrmKartuAnggotaSekolah *owner);

    QLineEdit *TxtIndex() const { return m_txtIndex; }
    QLineEdit *TxtCari() const { return m_txtCari; }
    QTableView *LV1() const { return m_lv1; }
    ListRowsModel *rows() const { return m_rows; }

    // Sets the list's headings, the running number hidden.
    void Header();
    // Fills the list with every member.
    void IsiLV1();
    // Searches: refills the list with the members matching the typed text.
    void LakukanPencarian();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill(const QString &typed);
    // The selected row's code into the slot that TxtIndex names, then the dialog closes.
    void choose();

    QPointer<FrmKartuAnggotaSekolah> m_owner;
    QLineEdit *m_txtIndex;
    QLineEdit *m_txtCari;
    ListRowsModel *m_rows;
    QTableView *m_lv1;
};

// Four member cards in two rows of two, printed together as the window's image.
class FrmKartuAnggotaSekolah : public QWidget
{
    Q_OBJECT
public:
    explicit FrmKartuAnggotaSekolah(QWidget *parent = nullptr);
    ~FrmKartuAnggotaSekolah() override;

    static constexpr int kSlots = 4;

    // The controls of slot 1 to 4.
    struct Slot
    {
        QWidget *panel = nullptr;
        QWidget *band = nullptr;
        QPlainTextEdit *header = nullptr;
        QLineEdit *code = nullptr;
        QLineEdit *name = nullptr;
        QLineEdit *kelas = nullptr;
        PictureSurface *barcode = nullptr;
        QLabel *photo = nullptr;
        BubbleButton *search = nullptr;
        BubbleButton *photoButton = nullptr;
    };
    const Slot &slot(int number) const { return m_slots.at(number - 1); }
    BubbleButton *printButton() const { return m_cetak; }
    // The open member search, if any.
    FrmKartuAnggotaSekolahKode *search() const { return m_search; }
    // False while the member search is open.
    bool isEnabledForInput() const { return m_enabledForInput; }

    // Shows the member of card 1's code.
    void MenampilkanDataPELANGGAN1() { lookUp(1); }
    // Shows the member of card 2's code.
    void MenampilkanDataPELANGGAN2() { lookUp(2); }
    // Shows the member of card 3's code.
    void MenampilkanDataPELANGGAN3() { lookUp(3); }
    // Shows the member of card 4's code.
    void MenampilkanDataPELANGGAN4() { lookUp(4); }
    // Shows the stored header on all four cards.
    void MenampilkanHeader();
    // Saves card 1's header as typed.
    void MenyimpanHeader1() { saveHeader(1); }
    // Saves card 2's header as typed.
    void MenyimpanHeader2() { saveHeader(2); }
    // Saves card 3's header as typed.
    void MenyimpanHeader3() { saveHeader(3); }
    // Saves card 4's header as typed.
    void MenyimpanHeader4() { saveHeader(4); }

    // Slot N's lookup; the numbered methods above name it per slot.
    void lookUp(int number);
    void saveHeader(int number);
    // The search button of a slot: the member search opened afresh for it.
    void openSearch(int number);
    // The photo button of a slot.
    void choosePhoto(int number);
    // The member search's choice: the code into the slot, then its lookup.
    void takeMember(int number, const QString &code);
    // CmdCetak.
    void Cetak();

private:
    friend class FrmKartuAnggotaSekolahKode;
    void buildSlot(int number, const char *panelName, int left, int top);
    void codeChanged(int number);
    void setEnabledForInput(bool enabled);
    // The refusal, when a slot's barcode cannot print whole and as typed; empty otherwise.
    QString printRefusal() const;

    QList<Slot> m_slots;
    // Photos chosen per slot, so that a metafile drawn late gives way to a later choice.
    QList<int> m_photoRequests = QList<int>(kSlots, 0);
    BubbleButton *m_cetak;
    QPointer<FrmKartuAnggotaSekolahKode> m_search;
    bool m_enabledForInput = true;
};
