/*
 * Lays out and drives the part of a transaction window that lending and returning have in common.
 * A code typed, entered or picked from a list leads to a read of the customer, then to a
 * confirmation dialog, whose answer goes to customerConfirmed or customerRefused. The derived
 * window supplies the dialogs, the lists, the item look-up and the save through virtual methods.
 * The build steps have to run before connectEntry, with the entry frame made before the item row.
 * Two pieces of state steer the rest: the confirmed customer's code, which the checks go by, and
 * the lock set after a save.
 */
#include "circulation/CirculationWindow.h"

#include "frames/ConnectionLost.h"
#include "frames/ProgramState.h"
#include "base/Seams.h"
#include "circulation/CirculationControls.h"
#include "frames/ConfirmDialog.h"
#include "frames/SearchListDialog.h"
#include "circulation/LookupStore.h"
#include "circulation/ReceiptParts.h"
#include "data/Connection.h"
#include "data/Lookup.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

namespace {

// lockAfterSave appends its note straight after these trailing blanks, which keep the two texts
// apart.
const QString kSaved = QStringLiteral("Transaksi berhasil disimpan           ");
const QString kSaveFailed = QStringLiteral("Transaksi gagal disimpan: ");
const QString kNotSaved = QStringLiteral("  Simpan dulu transaksinya sebelum di cetak     ");

const QColor kBlue(0, 0, 255);
const QColor kDarkBlue(0, 0, 192);

// A heading, a code box and its "Cari" across the entry frame; the tops in twips.
struct CodeRow
{
    QString headingName, heading;
    int headingTop;
    QString boxName, boxFont;
    int boxTop;
    QString buttonName;
};

// Box and button are references to the window's own pointers, so the call fills members such as
// m_pelangganKode and m_angt directly.
void makeCodeRow(QFrame *frame, const CodeRow &row, QLineEdit *&box, BubbleButton *&button)
{
    makeLabel(frame, row.headingName, row.heading, 240, row.headingTop,
              sizedFont(QStringLiteral("Arial Black"), 15.75, true), kBlue);
    box = makeBox(frame, row.boxName, twips(4560, row.boxTop, 4000, 555),
                  sizedFont(row.boxFont, 18));
    // The box ends at 4560 + 4000 = 8560, which leaves 200 twips before the button. With a box top
    // of 360 the button stands at 480.
    button = makeButton(frame, row.buttonName, QStringLiteral("Cari"),
                        twips(8760, row.boxTop + 120, 735, 375));
}

} // namespace

void CirculationWindow::buildCustomerHalf(const CustomerPanelLayout &layout)
{
    const QString sans = QStringLiteral("MS Sans Serif");
    const QFont caption = sizedFont(sans, 12, true);
    const QFont shown = sizedFont(sans, 13.5, true);

    m_frame1 = new QFrame(this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setFrameShape(QFrame::Box);
    m_frame1->setGeometry(twips(120, 0, 14415, 5775));

    makeCodeRow(m_frame1,
                {QStringLiteral("LblKodeAnggota"), QStringLiteral("Kode Pelanggan"), 360,
                 QStringLiteral("TxtPelangganKode"), QStringLiteral("Microsoft Sans Serif"), 360,
                 QStringLiteral("CmdAngt")},
                m_pelangganKode, m_angt);

    m_picture1 = new QFrame(m_frame1);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setGeometry(twips(240, 1080, 14055, 1335));
    makeLabel(m_picture1, QStringLiteral("Label1"), QStringLiteral("Kode"), 240, 120, caption,
              kBlue);
    makeLabel(m_picture1, QStringLiteral("Label2"), QStringLiteral("Nama"), 240, 480, caption,
              kBlue);
    makeLabel(m_picture1, layout.addressCaptionName, QStringLiteral("Alamat"), 240, 840,
              caption, kBlue);
    QLabel *colons = makeLabel(m_picture1, QStringLiteral("Label8"), QStringLiteral(": : :"),
                               1920, 0, sizedFont(sans, 18, true), kBlue);
    // Wrapping in a label this narrow puts each colon on its own line, beside the three captions.
    // The resize has to come after makeLabel, which had sized the label to its text on one line.
    colons->setWordWrap(true);
    colons->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    colons->resize(twips(135), twips(1935));
    m_pelangganKode2 = makeLabel(m_picture1, QStringLiteral("TxtPelangganKode2"),
                                 QStringLiteral("--"), 2520, 120, shown);
    m_pelangganNama = makeLabel(m_picture1, QStringLiteral("TxtPelangganNama"),
                                QStringLiteral("--"), 2520, 480, shown);
    m_pelangganAlamat = makeLabel(m_picture1, QStringLiteral("TxtPelangganAlamat"),
                                  QStringLiteral("--"), 2520, 840, shown);
    makeLabel(m_picture1, QStringLiteral("LblMaksimum"), layout.phoneCaption,
              layout.phoneCaptionLeft, 120, caption, kBlue);
    m_pelangganTelpon = makeLabel(m_picture1, QStringLiteral("TxtPelangganTelpon"),
                                  QString(layout.phoneBlanks, QLatin1Char(' ')),
                                  layout.phoneLeft, 120, shown);

    connect(m_angt, &BubbleButton::Click, this, [this] {
        openCustomerLookup();
        setMainWindowInput(false);
    });
    // textChanged also fires when code sets the text, so a choice from the lookup list or an
    // emptied box passes through customerCodeChanged as typing does.
    connect(m_pelangganKode, &QLineEdit::textChanged, this,
            &CirculationWindow::customerCodeChanged);
}

// Places the row in m_frame1, so buildCustomerHalf has to run first.
void CirculationWindow::buildItemRow(const ItemRowLayout &layout)
{
    makeCodeRow(m_frame1,
                {QStringLiteral("Label10"), QStringLiteral("Kode Vidava"), layout.headingTop,
                 layout.boxName, layout.boxFont, layout.boxTop, QStringLiteral("CmdDVD")},
                m_kodeBarang, m_dvd);
}

void CirculationWindow::buildFooter(const FooterLayout &layout)
{
    const QString sans = QStringLiteral("MS Sans Serif");
    m_simpan = makeButton(this, QStringLiteral("CmdSimpan"), QStringLiteral("1. Simpan"),
                          twips(4920, 6000, 1095, 615));
    m_cetak = makeButton(this, QStringLiteral("CmdCetak"), QStringLiteral("2. Cetak"),
                         twips(6240, 6000, 1095, 615));
    m_baru = makeButton(this, QStringLiteral("CmdBaru"), QStringLiteral("3. Baru"),
                        twips(7560, 6000, 1095, 615));
    makeLabel(this, QStringLiteral("Label7"), layout.title, 8880, 5880,
              sizedFont(QStringLiteral("Arial Black"), 26.25, true), kDarkBlue);
    QLabel *sizeCaption = makeLabel(this, layout.fontCaptionName, QStringLiteral("Ukuran font"),
                                    6240, 6720, sizedFont(sans, 8.25), kDarkBlue);
    // A default QSize counts as empty, as does one with a zero side; the caption then keeps the
    // size that makeLabel gave it.
    if (!layout.fontCaptionSize.isEmpty())
        sizeCaption->resize(twips(layout.fontCaptionSize.width()),
                            twips(layout.fontCaptionSize.height()));
    m_ukuranFont = makeFontSizeBox(this, twips(6240, 6960, 855, 315), QStringLiteral("8"));
    const QRect keluar = layout.keluarPlace;
    m_keluar = makeButton(this, QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"),
                          twips(keluar.x(), keluar.y(), keluar.width(), keluar.height()));

    connect(m_keluar, &BubbleButton::Click, this, &CirculationWindow::closeToHomeScreen);
}

// Uses m_lv1, which none of the build steps here makes: the derived window has to set it before
// this call, or the viewport call goes through a null pointer.
void CirculationWindow::connectEntry()
{
    connect(m_dvd, &BubbleButton::Click, this, &CirculationWindow::CmdDVDClick);
    connect(m_simpan, &BubbleButton::Click, this, &CirculationWindow::CmdSimpanClick);
    connect(m_cetak, &BubbleButton::Click, this, &CirculationWindow::CmdCetakClick);
    connect(m_baru, &BubbleButton::Click, this, &CirculationWindow::CmdBaruClick);
    connect(m_kodeBarang, &QLineEdit::textChanged, this, &CirculationWindow::itemCodeChanged);
    m_pelangganKode->installEventFilter(this);
    m_kodeBarang->installEventFilter(this);
    // A table view receives its mouse events on the viewport, so a filter on the view itself would
    // not see the clicks.
    m_lv1->viewport()->installEventFilter(this);
}

void CirculationWindow::paintTransactionColours()
{
    fillBackground(this, aaaaTheme().PictureTransaksi());
    fillBackground(m_frame1, aaaaTheme().PictureTransaksi());
    fillBackground(m_picture1, QColor(240, 240, 245));
}

void CirculationWindow::layOut(std::initializer_list<QWidget *> wide)
{
    // The rules are worked out in twips and turned back into pixels at each call. At a width of
    // 800 twips the frame becomes 300 wide, while the panel's rule would give -200 and is skipped.
    const int w = width() * kTwipsPerPixel;
    const int h = height() * kTwipsPerPixel;
    // A rule that gives a negative size is skipped; the control keeps its size.
    if (w - 500 >= 0)
        m_frame1->resize(twips(w - 500), m_frame1->height());
    if (w - 1000 >= 0) {
        m_picture1->resize(twips(w - 1000), m_picture1->height());
        for (QWidget *widget : wide)
            widget->resize(twips(w - 1000), widget->height());
    }
    // Moved at any window size: a width of 1500 twips puts the button at -100, partly beyond the
    // left edge.
    m_keluar->move(twips(w - 1600), twips(h - 1000));
}

void CirculationWindow::Activate()
{
    if (m_pelangganKode->isEnabled())
        m_pelangganKode->setFocus();
}

bool CirculationWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Comes before the key and list handling, so that a locked transaction starts no look-up and
    // lv1Event sees none of the refused events.
    if (refusedWhileLocked(event))
        return true;
    if (watched == m_pelangganKode && isEnter(event)) {
        MenampilkanKonfirmasiPELANGGAN();
        clearFirstList();
        // The Enter ends here and does not reach the line edit.
        return true;
    }
    if (watched == m_kodeBarang && isEnter(event)) {
        lookUpItem(AskedBy::Enter);
        return true;
    }
    if (watched == m_lv1->viewport() && lv1Event(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void CirculationWindow::setEntryEnabled(bool enabled, std::initializer_list<QWidget *> more)
{
    // One at a time in this order: a disabled box hands its focus on to the next.
    for (QWidget *input : std::initializer_list<QWidget *>{m_pelangganKode, m_kodeBarang, m_lv1})
        input->setEnabled(enabled);
    for (QWidget *input : more)
        input->setEnabled(enabled);
    // "3. Baru" and "Keluar" are left out on purpose of this list's callers: disabling the entry
    // leaves both as they were, so a next transaction can still be started.
    for (BubbleButton *button : {m_angt, m_dvd, m_simpan, m_cetak})
        button->setEnabled(enabled);
}

void CirculationWindow::setCaptionText(QLabel *label, const QString &text)
{
    // An unchanged text skips the new measuring and the repaint.
    if (label->text() == text)
        return;
    label->setText(text);
    label->adjustSize();
}

// Panel and m_customerCode change together here, so the code checked belongs to the customer
// shown. Without a customer the labels become empty, not the "--" they were built with, and
// customerChosen turns false.
void CirculationWindow::showCustomer(const std::optional<RentalCustomer> &customer)
{
    setCaptionText(m_pelangganKode2, customer ? customer->kode : QString());
    setCaptionText(m_pelangganNama, customer ? customer->nama : QString());
    setCaptionText(m_pelangganAlamat, customer ? customer->alamat : QString());
    setCaptionText(m_pelangganTelpon, customer ? customer->telpon : QString());
    m_customerCode = customer ? customer->kode : QString();
}

bool CirculationWindow::showStoredCustomer(const QString &code,
                                           std::optional<RentalCustomer> *found)
{
    // Emptied before the read, so a read that fails does not leave the previous customer shown and
    // chosen.
    showCustomer(std::nullopt);
    const auto connection = mainConnection();
    const Lookup<RentalCustomer> customer =
        connection ? findRentalCustomer(*connection, code) : Lookup<RentalCustomer>();
    if (notRead(AskedBy::Enter, customer))
        return false;
    showCustomer(customer.found);
    // Written only after a read that succeeded; on failure the caller's variable keeps what it
    // had.
    if (found)
        *found = customer.found;
    return true;
}

// Counts as an Enter, so a failed read is told to the user.
void CirculationWindow::MenampilkanKonfirmasiPELANGGAN()
{
    offerCustomer(AskedBy::Enter);
}

// Reads the customer of the typed code and opens the confirmation. Nobody is chosen yet at that
// point: m_customerCode stays empty and only m_offeredCode holds the code, until the derived
// window's customerConfirmed acts on the answer.
void CirculationWindow::offerCustomer(AskedBy asked)
{
    if (lockedAfterSave())
        return;
    // The first list belongs to the customer shown, so both are emptied before the read; a code
    // that finds nobody leaves no earlier customer's items behind.
    clearFirstList();
    showCustomer(std::nullopt);
    const auto connection = mainConnection();
    if (!connection)
        return;
    const Lookup<RentalCustomer> customer =
        findRentalCustomer(*connection, m_pelangganKode->text());
    // A customer that could not be read is no customer missing; the code typed stays.
    if (notRead(asked, customer) || !customer.found)
        return;
    // Keeps the code as the database has it, which may differ from the text in the box.
    m_offeredCode = customer.found->kode;
    openCustomerConfirmation(customer.found->kode, customer.found->nama);
    setMainWindowInput(false);
}

void CirculationWindow::refuseCode(AskedBy asked, const QString &text)
{
    if (asked == AskedBy::Keystroke)
        return;
    refuse(text, m_kodeBarang);
    // Emptying the box fires textChanged and can start a keystroke look-up. A refusal from that
    // one returns at the check above, so no second message follows.
    m_kodeBarang->setText(QString());
}

// The result is the same for both askers, so a caller stops on a failed read either way; only the
// message depends on who asked.
bool CirculationWindow::notRead(AskedBy asked, const ReadFailure &read)
{
    if (!read.failed())
        return false;
    if (asked == AskedBy::Enter)
        sayReadFailed(read.failure, read.connectionLost, this);
    return true;
}

void CirculationWindow::openCustomerLookup()
{
    // A chosen code goes the way of an Enter. The last argument leaves the box's enabled state
    // alone when the list closes.
    openLookup(customerLookup(), m_pelangganKode, [this] { MenampilkanKonfirmasiPELANGGAN(); },
               false);
}

void CirculationWindow::openCustomerConfirmation(const QString &kode, const QString &nama)
{
    ConfirmDialog *confirm = customerConfirmation();
    confirm->setAccepted(whileHere([this] { customerConfirmed(); }));
    confirm->setCancelled(whileHere([this] { customerRefused(); }));
    // The dialog is a single instance used again for each customer, so its callbacks are replaced
    // at every opening, and the closing one is cleared.
    confirm->setClosed({});
    confirm->open();
    confirm->setKode(kode);
    confirm->setNama(nama);
}

void CirculationWindow::confirmItem(ConfirmDialog *confirm, const QString &kode,
                                    const QString &nama, std::function<void()> accepted,
                                    std::function<void()> cancelled,
                                    std::function<void()> closed)
{
    confirm->setKode(kode);
    confirm->setNama(nama);
    confirm->setAccepted(whileHere(std::move(accepted)));
    confirm->setCancelled(whileHere(std::move(cancelled)));
    confirm->setClosed(whileHere(std::move(closed)));
    confirm->open();
}

// Wraps a step for a dialog that can outlive this window. The steps capture a raw this, so the
// QPointer, which turns null when the window is destroyed, is tested before the step runs.
std::function<void()> CirculationWindow::whileHere(std::function<void()> step)
{
    // Returned as an empty function, since a wrapper around an empty step would look callable and
    // throw when run.
    if (!step)
        return {};
    return [self = QPointer<CirculationWindow>(this), step = std::move(step)] {
        if (self)
            step();
    };
}

// A view has no selection model until it gets a model, hence the null check. With several rows
// selected the first in the selection's own list counts.
int CirculationWindow::selectedLv1Row() const
{
    const QModelIndexList selected = m_lv1->selectionModel()
                                         ? m_lv1->selectionModel()->selectedRows()
                                         : QModelIndexList();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void CirculationWindow::refuse(const QString &text, QWidget *field)
{
    showMessage(text, QString(), MsgIcon::None, this);
    // A BubbleButton is asked through its own Enabled(); other fields, such as the code boxes,
    // through isEnabled(). A disabled field gets no focus.
    auto *button = qobject_cast<BubbleButton *>(field);
    if (button ? button->Enabled() : field->isEnabled())
        field->setFocus();
}

bool CirculationWindow::customerCheckPasses(const QString &refusal)
{
    if (customerChosen())
        return true;
    refuse(refusal, m_pelangganKode);
    return false;
}

void CirculationWindow::CmdCetakClick()
{
    if (!listChecksPass())
        return;
    // An enabled "1. Simpan" is the sign of a transaction not yet saved. After a save
    // lockAfterSave runs DisableISIAN and enables only "2. Cetak" again, so the print gets past
    // this check.
    if (m_simpan->Enabled()) {
        refuse(kNotSaved, m_simpan);
        return;
    }
    CetakNotaKECIL();
}

// Both callbacks hold a QPointer to the window and do nothing once it is gone; the raw box pointer
// is used only after that test.
void CirculationWindow::openLookup(SearchListDialog *lookup, QLineEdit *box,
                                   std::function<void()> lookUp, bool enableAtClose)
{
    QPointer<CirculationWindow> self(this);
    lookup->setChosen([self, box, lookUp](const std::optional<QString> &code) {
        if (!self)
            return;
        // Without a code the box keeps its text, and lookUp still runs on it. Setting a different
        // text fires textChanged, so a keystroke look-up can run before lookUp does.
        if (code)
            box->setText(*code);
        lookUp();
    });
    lookup->setClosed([self, box, enableAtClose] {
        if (!self)
            return;
        // Has to come before setFocus, since a disabled widget does not take the focus.
        if (enableAtClose)
            box->setEnabled(true);
        box->setFocus();
    });
    lookup->open();
}

void CirculationWindow::customerRefused()
{
    // Unless the mode is "MANUAL", this change runs offerCustomer as a keystroke, because an empty
    // box counts as ready for a look-up. AturBaru comes last and starts the new transaction after
    // that.
    m_pelangganKode->setText(QString());
    m_pelangganKode->setFocus();
    AturBaru();
}

void CirculationWindow::fillReceipt(CirculationReceipt &receipt) const
{
    // The values are matched to the receipt's fields by position, so a change in the order of
    // those fields has to be followed here.
    receipt = {m_pelangganKode->text(),      m_pelangganNama->text(),
               m_pelangganAlamat->text(),    m_pelangganTelpon->text(),
               m_ukuranFont->currentText(),  programState().CurrentOperatorName,
               Seams::clock().now()};
}

void CirculationWindow::customerCodeChanged()
{
    // Asked as a keystroke, so a failed read stays silent until the Enter.
    if (customerLookUpOnChange(m_pelangganKode->text()))
        offerCustomer(AskedBy::Keystroke);
}

void CirculationWindow::itemCodeChanged()
{
    if (!itemLookUpOnChange())
        return;
    // While the connection is gone a keystroke looks nothing up: Enter says why.
    const auto connection = mainConnection();
    // Only a connection that exists but is closed stops here; with none at all the derived
    // window's own methods decide.
    if (connection && !connection->isOpen())
        return;
    if (keystrokeLooksUpItem(m_kodeBarang->text()))
        lookUpItem(AskedBy::Keystroke);
}

void CirculationWindow::clearFirstList()
{
    // Goes through the view's model, which has to be set before a customer is looked up. For an
    // empty list it asks for zero rows.
    m_lv1->model()->removeRows(0, m_lv1->model()->rowCount());
}

void CirculationWindow::lockAfterSave(const QString &title, const QString &note)
{
    // The lock is set before the entry is disabled and the message shown, so input arriving
    // meanwhile is already refused.
    m_lockedAfterSave = true;
    DisableISIAN();
    // DisableISIAN disables the print button too, so it is enabled again here, and before
    // setFocus, which needs an enabled button.
    m_cetak->setEnabled(true);
    m_cetak->setFocus();
    showMessage(kSaved + note, title, MsgIcon::Information, this);
}

void CirculationWindow::sayNotSaved(const QString &error)
{
    showMessage(kSaveFailed + error, QStringLiteral("Gagal"), MsgIcon::Warning, this);
}

// Judges only the events of the widgets that connectEntry put under the filter: the two code boxes
// and the first list's viewport.
bool CirculationWindow::refusedWhileLocked(const QEvent *event) const
{
    if (!m_lockedAfterSave)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
        return true;
    // Painting, focus and wheel events pass, so the locked boxes and list still draw themselves.
    default:
        return false;
    }
}

#include "moc_CirculationWindow.cpp"
