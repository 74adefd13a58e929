/*
 * Takes one cash payment on a receivable: openFor() fills the read-only boxes from the row as it
 * was read, the signals wired in the constructor keep the echo, new balance and date text in step
 * with the input, and saveNew() checks the cash before handing everything to savePayment(). A
 * successful save sets m_saved, refills the list and calls lock(), which ends the input and
 * enables printing. CetakNota() then reads its values back from the boxes, so they must keep what
 * was saved. The list is refilled once more on closing.
 */
#include "money/DdPiutangBayar.h"

#include "frames/ProgramState.h"
#include "base/Seams.h"
#include "base/TextValues.h"
#include "base/TypedAmount.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/Statements.h"
#include "frames/ListWindow.h"
#include "money/ReceivableReceipt.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/CaptionFrame.h"
#include "ui/Fonts.h"
#include "ui/PixelCanvas.h"
#include "ui/PropertyStore.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

const QString kNoCash = QStringLiteral("Tunai harus diisi dan harus lebih dari nol    ");
const QString kCashTooLarge = QStringLiteral("Tunai terlalu besar untuk dicatat    ");
const QColor kLightYellow(255, 255, 192);
constexpr int kFieldLeft = 2640;
constexpr int kRowHeight = 375;

// Works on a copy of the palette, so the widget's other colours stay as they are. Base is the role
// a line edit fills its background with; a label's text takes WindowText instead, hence the
// separate setTextColour().
void setBase(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, color);
    widget->setPalette(palette);
}

void setTextColour(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// A row label: at the left edge of its control's row, as wide as its text.
QLabel *rowLabel(QWidget *parent, const QString &text, int top)
{
    auto *label = new QLabel(text, parent);
    label->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 9.75));
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->adjustSize();
    // Centres the label in its row, which needs the height adjustSize() has just set: in a row 25
    // pixels high, a label of 17 starts (25 - 17) / 2 = 4 pixels below the top.
    label->move(twips(360), twips(top) + (twips(kRowHeight) - label->height()) / 2);
    return label;
}

// An amount as it stood in its column; a column without a value leaves its box empty.
QString amountText(const StoredReceivable &receivable, const char *column)
{
    // NULL and zero must stay apart here: a stored 0 goes through PlainNumberOf(), while a NULL
    // gives an empty text.
    const QVariant value = receivable.value(column);
    return value.isNull() ? QString() : PlainNumberOf(value.toString());
}

} // namespace

// Builds the controls first and connects them afterwards, so that filling them here sets off none
// of the handlers. The frame comes before everything else because the boxes and labels are its
// children.
DdPiutangBayar::DdPiutangBayar(QWidget *parent)
    : EntryDialog(QStringLiteral("DdPiutangBayar"), 9585, 6975, parent)
{
    const QSize client = twips(0, 0, 9495, 6495).size();
    if (auto *size = findChild<FixedOuterSize *>())
        size->setLeastInner(client);

    m_frame = new CaptionFrame(this);
    m_frame->setObjectName(QStringLiteral("CaptionFrame1"));
    // The frame comes as stored, so it shows its theme's colours: its two gradient colours
    // only count with theme 5, and setting them would paint the header with them.
    PropertyStore stored;
    stored.write(QStringLiteral("Caption"), QStringLiteral("BAYAR PIUTANG"));
    stored.write(QStringLiteral("ColorFrom"), 0u);
    stored.write(QStringLiteral("ColorTo"), 0u);
    m_frame->readProperties(stored);
    m_frame->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 8.25));
    m_frame->setGeometry(QRect(QPoint(0, 0), client));

    m_fakturCicilan = readOnlyBox("TxtFakturCicilan", QStringLiteral("Faktur Pembayaran"), 600,
                                  6495, 12, true);

    rowLabel(m_frame, QStringLiteral("Tangal cicilan"), 1080);
    m_tanggal = new QDateEdit(m_frame);
    m_tanggal->setObjectName(QStringLiteral("TxtTanggal"));
    m_tanggal->setCalendarPopup(true);
    m_tanggal->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    m_tanggal->setGeometry(twips(kFieldLeft, 1080, 2895, kRowHeight));
    // Lies over the picker's date text, its drop-down button left free.
    m_lblTanggal = new QLineEdit(m_frame);
    m_lblTanggal->setObjectName(QStringLiteral("LblTanggal"));
    setBase(m_lblTanggal, kLightYellow);
    // The picker is 2895 wide and this box 2415, which leaves 480 twips at the right for the
    // drop-down button. Both have the same parent, so raise() keeps the box on top.
    m_lblTanggal->setGeometry(twips(kFieldLeft, 1080, 2415, kRowHeight));
    m_lblTanggal->raise();

    m_faktur = readOnlyBox("TxtFaktur", QStringLiteral("Faktur Piutang"), 1560, 4695, 12, true);
    m_pelangganKode = readOnlyBox("TxtPelangganKode", QStringLiteral("Kode Pelanggan"), 2040,
                                  2895, 9.75, false);
    m_pelangganNama = readOnlyBox("TxtPelangganNama", QStringLiteral("Nama Pelanggan"), 2520,
                                  4695, 9.75, false);
    m_piutangAwal = readOnlyBox("TxtPiutangAwal", QStringLiteral("Piutang awal"), 3000, 1575,
                                12, true);
    m_piutangDibayar = readOnlyBox("TxtPiutangDibayar", QStringLiteral("Telah terbayar"), 3480,
                                   1575, 12, true);
    m_piutang = readOnlyBox("TxtPiutang", QStringLiteral("Sisa Piutang"), 3960, 1575, 12, true);

    rowLabel(m_frame, QStringLiteral("Pembayaran Tunai "), 4440);
    m_tunai = new QLineEdit(m_frame);
    m_tunai->setObjectName(QStringLiteral("TxtTunai"));
    // Any text may be typed: the box holds as much as a text column can be given.
    m_tunai->setMaxLength(32767);
    m_tunai->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 12, true));
    setBase(m_tunai, Qt::white);
    m_tunai->setGeometry(twips(kFieldLeft, 4440, 1575, kRowHeight));

    m_lblTunai = new QLabel(QStringLiteral("-"), m_frame);
    m_lblTunai->setObjectName(QStringLiteral("LblTunai"));
    m_lblTunai->setFont(sizedFont(QStringLiteral("Verdana"), 21.75, true));
    setTextColour(m_lblTunai, QColor(0, 0, 255));
    m_lblTunai->setAttribute(Qt::WA_TranslucentBackground);
    m_lblTunai->move(twips(4680), twips(4440));
    m_lblTunai->adjustSize();

    m_piutangBaru = readOnlyBox("TxtPiutangBaru", QStringLiteral("Sisa piutang sekarang"), 4920,
                                1575, 12, true);

    for (int y : {5520, 6120}) {
        auto *line = new QFrame(m_frame);
        line->setObjectName(y == 5520 ? QStringLiteral("Line1") : QStringLiteral("Line2"));
        line->setAutoFillBackground(true);
        QPalette red = line->palette();
        red.setColor(QPalette::Window, QColor(255, 0, 0));
        line->setPalette(red);
        // The width is the difference of two converted edges, not a converted 8760, so rounding
        // cannot move the right end away from twips(9120).
        line->setGeometry(twips(360), twips(y), twips(9120) - twips(360), 2);
    }

    addButtons(kFieldLeft, 7920, 5640);
    // Found by object name, so the buttons must exist by now; lock() uses both pointers after a
    // save.
    m_simpan = findChild<BubbleButton *>(QStringLiteral("CmdSimpan"));
    m_keluar = findChild<BubbleButton *>(QStringLiteral("CmdKeluar"));
    m_cetak = button(QStringLiteral("CmdCetak"), QStringLiteral("Cetak"), 3960, 5640);
    // Stays disabled until lock() runs, so no receipt can be asked for before the payment is
    // stored.
    m_cetak->setEnabled(false);
    // Reaches just the buttons that exist at this point; one added further down would keep its
    // default style.
    for (BubbleButton *b : findChildren<BubbleButton *>())
        b->setStyle(3);

    auto *fontLabel = new QLabel(QStringLiteral("Ukuran font"), m_frame);
    fontLabel->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 9.75));
    fontLabel->setAttribute(Qt::WA_TranslucentBackground);
    setTextColour(fontLabel, QColor(0, 0, 192));
    fontLabel->adjustSize();
    fontLabel->move(twips(5280), twips(5520));
    m_ukuranFont = new QComboBox(m_frame);
    m_ukuranFont->setObjectName(QStringLiteral("TxtUkuranFont"));
    m_ukuranFont->setEditable(true);
    // A size typed by hand is used as it stands and does not join the list. Without a completer,
    // typing "1" is not extended to "10". The completer belongs to the combo's line edit, so
    // setEditable(true) has to come first.
    m_ukuranFont->setInsertPolicy(QComboBox::NoInsert);
    m_ukuranFont->setCompleter(nullptr);
    m_ukuranFont->addItems({"5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "18", "24"});
    m_ukuranFont->setEditText(QStringLiteral("7"));
    setBase(m_ukuranFont, QColor(200, 226, 255));
    m_ukuranFont->setGeometry(twips(5280, 5760, 855, 315));

    // The frame covers the whole client area, and raise() puts a button above its siblings.
    for (BubbleButton *b : findChildren<BubbleButton *>())
        b->raise();
    const QList<QWidget *> order{m_tunai, m_tanggal, m_simpan, m_cetak, m_ukuranFont,
                                 m_keluar};
    // setTabOrder() links two widgets at a time, so each neighbouring pair is linked in turn: cash
    // to date, date to save, and on to the exit button.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    // The echo, the new balance and the date follow each change; a date typed over is
    // put back a moment later.
    m_dateTimer = new QTimer(this);
    m_dateTimer->setSingleShot(true);
    m_dateTimer->setInterval(5);
    connect(m_dateTimer, &QTimer::timeout, this, &DdPiutangBayar::mirrorDate);
    // textEdited fires for typing but not for setText(), so the correction by mirrorDate() does
    // not start the timer again. Each keystroke restarts the 5 ms wait.
    connect(m_lblTanggal, &QLineEdit::textEdited, m_dateTimer, qOverload<>(&QTimer::start));
    connect(m_tanggal, &QDateEdit::dateChanged, this, &DdPiutangBayar::mirrorDate);
    connect(m_tunai, &QLineEdit::textChanged, this, &DdPiutangBayar::cashChanged);
    connect(m_piutang, &QLineEdit::textChanged, this, &DdPiutangBayar::newBalance);
    connect(m_cetak, &BubbleButton::Click, this, &DdPiutangBayar::CetakNota);

    finishSetup();
    // Read after finishSetup(), so the frame takes the window colour in force once the set-up is
    // done.
    const WinColor back = fromQColor(palette().color(QPalette::Window));
    m_frame->setBackColor(back);
    m_frame->setFillColor(back);
    // No signal has fired since the connections were made, so the balance and the date text get
    // their first values by hand. The echo keeps its "-" until the cash first changes.
    newBalance();
    mirrorDate();
}

// Makes a labelled box the user cannot type in, though setText() still works on it and still emits
// textChanged, which newBalance() relies on for m_piutang. The box belongs to m_frame, which must
// exist before the call.
QLineEdit *DdPiutangBayar::readOnlyBox(const char *name, const QString &label, int top,
                                       int width, double points, bool bold)
{
    rowLabel(m_frame, label, top);
    auto *box = new QLineEdit(m_frame);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setFrame(false);
    box->setMaxLength(32767);
    box->setFont(sizedFont(QStringLiteral("MS Sans Serif"), points, bold));
    setBase(box, kLightYellow);
    box->setGeometry(twips(kFieldLeft, top, width, kRowHeight));
    return box;
}

// Keeps the receivable as read for the later save and fills the fields before the dialog is shown.
// Setting the date and the balance runs mirrorDate() and newBalance() through their signals when
// the value differs from the one held. Nothing here clears m_saved, the typed cash or the effect
// of lock(), so each payment needs a new dialog.
void DdPiutangBayar::openFor(ListWindow *list, const StoredReceivable &receivable,
                             const QString &paymentNumber, const QDate &today)
{
    m_receivable = receivable;
    m_fakturCicilan->setText(paymentNumber);
    m_faktur->setText(receivable.text(Col::Faktur));
    m_tanggal->setDate(today);
    m_pelangganKode->setText(receivable.text(Col::PelangganKode));
    m_pelangganNama->setText(receivable.text(Col::PelangganNama));
    m_piutangAwal->setText(amountText(receivable, Col::PiutangAwal));
    m_piutangDibayar->setText(amountText(receivable, Col::PiutangDibayar));
    m_piutang->setText(amountText(receivable, Col::Piutang));
    // setText() leaves the cursor at the end, which would scroll a long text to its tail; position
    // 0 shows its beginning.
    for (QLineEdit *box : {m_fakturCicilan, m_faktur, m_pelangganKode, m_pelangganNama})
        box->setCursorPosition(0);
    EntryDialog::openFor(list, true);
    m_tunai->setFocus();
}

void DdPiutangBayar::cashChanged()
{
    // Cash that the save refuses shows no amount and no balance, as if it were taken.
    const bool refused = !typedAmountRefusal(m_tunai->text()).isEmpty();
    m_lblTunai->setText(refused ? QString()
                                : GroupedAmount(Val(m_tunai->text()), QLatin1Char(',')));
    m_lblTunai->adjustSize();
    // Called last and by itself because the balance depends on the cash as well as on m_piutang,
    // whose own signal leads straight to newBalance(). That is why both methods test for a
    // refusal.
    newBalance();
}

void DdPiutangBayar::newBalance()
{
    const bool refused = !typedAmountRefusal(m_tunai->text()).isEmpty();
    m_piutangBaru->setText(refused ? QString()
                                   : amountLessCash(m_piutang->text(), m_tunai->text()));
}

void DdPiutangBayar::mirrorDate()
{
    const QString text = formatDdMmmYyyy(m_tanggal->date());
    // Writing only a differing text leaves the cursor and selection alone when the date already
    // reads correctly.
    if (m_lblTanggal->text() != text)
        m_lblTanggal->setText(text);
}

// The checks run from cheap to costly, and each one returns with the dialog still open and its
// input kept. The database is touched only after the cash has passed both tests.
void DdPiutangBayar::saveNew()
{
    // One dialog stores one payment: a second call after a success would otherwise book the same
    // cash again.
    if (m_saved)
        return;
    const QString refusal = typedAmountRefusal(m_tunai->text());
    if (!refusal.isEmpty()) {
        refuse(refusal, m_tunai);
        return;
    }
    // Written as "not above zero" so that a value which compares false with everything is turned
    // away too. 0 and -5 end here if typedAmountRefusal() let them pass.
    if (!(Val(m_tunai->text()) > 0)) {
        refuse(kNoCash, m_tunai);
        return;
    }
    const auto connection = mainConnection();
    if (!connection) {
        failed(WriteResult::notConnected().errorText);
        return;
    }
    // Hands over the receivable as it was read on opening, not the texts of the boxes, along with
    // the payment number, date, cash as typed and current operator.
    const PaymentSave save =
        savePayment(*connection, m_receivable,
                    {m_fakturCicilan->text(), m_tanggal->date(), m_tunai->text(),
                     programState().CurrentOperatorName});
    switch (save.outcome) {
    case PaymentSave::Saved:
        // Set before the refill and the locking, so that the payment counts as stored whatever
        // follows.
        m_saved = true;
        // The balance as stored, which the receipt prints.
        m_piutangBaru->setText(save.balance);
        // The dialog may have no list, so the pointer is tested before use.
        if (ListWindow *refilled = list())
            refilled->IsiLV1();
        lock();
        break;
    case PaymentSave::CashRefused:
        refuse(kCashTooLarge, m_tunai);
        break;
    // Both outcomes show the reason savePayment() gave. m_saved stays false and nothing is locked,
    // so the user can still edit or close.
    case PaymentSave::Changed:
    case PaymentSave::Failed:
        failed(save.error);
        break;
    }
}

void DdPiutangBayar::failed(const QString &reason)
{
    showMessage(QStringLiteral("Pembayaran gagal disimpan: ") + reason,
                QStringLiteral("Gagal"), MsgIcon::Warning, this);
}

// Ends the input after a save. With the cash box disabled the user can no longer set off
// newBalance(), which would replace the stored balance with a computed one. The font size stays
// enabled, so a receipt can be printed again in another size.
void DdPiutangBayar::lock()
{
    m_simpan->setEnabled(false);
    m_tunai->setEnabled(false);
    m_tanggal->setEnabled(false);
    m_cetak->setEnabled(true);
    m_keluar->setCaption(QStringLiteral("Selesai"));
}

// Takes the values from the boxes: the paid total is the one from before this payment, and the
// balance is the one saveNew() put there after storing. The date comes from the picker, not from
// the text lying over it.
void DdPiutangBayar::CetakNota()
{
    ReceivableReceipt receipt;
    receipt.TxtFakturCicilan = m_fakturCicilan->text();
    receipt.TxtTanggal = m_tanggal->date();
    receipt.TxtFaktur = m_faktur->text();
    receipt.TxtPelangganKode = m_pelangganKode->text();
    receipt.TxtPelangganNama = m_pelangganNama->text();
    receipt.TxtPiutangAwal = m_piutangAwal->text();
    receipt.TxtPiutangDibayar = m_piutangDibayar->text();
    receipt.TxtTunai = m_tunai->text();
    receipt.TxtPiutangBaru = m_piutangBaru->text();
    receipt.TxtUkuranFont = m_ukuranFont->currentText();
    receipt.operatorName = programState().CurrentOperatorName;
    // A receipt that did not print has said why; the payment stays saved.
    printReceivableReceipt(receipt);
}

void DdPiutangBayar::closeEvent(QCloseEvent *event)
{
    // The list shows what the database holds now, saved or not, before the main window
    // takes input again.
    if (ListWindow *refilled = list())
        refilled->IsiLV1();
    EntryDialog::closeEvent(event);
}

#include "moc_DdPiutangBayar.cpp"
