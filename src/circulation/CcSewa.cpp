/*
 * Runs the rental counter: a confirmed customer, a basket of items, the payment, then a save that
 * locks the window and shows an invoice number. An item code goes through lookUpItem(), a
 * confirmation dialog and IsiLV1(), which reads the item again before it adds a row to m_basket. A
 * 50 ms timer turns the basket, the mode and the typed cash into the payment captions and
 * m_amounts, and a 200 ms timer opens or closes the item entry. The save books m_amounts, so
 * HitungTotalPembayaran() has to run just before it, as CmdSimpanClick() makes sure.
 */
#include "circulation/CcSewa.h"

#include "frames/ConnectionLost.h"
#include "frames/ProgramState.h"
#include "frames/SharedText.h"
#include "frames/Shell.h"
#include "frames/Windows.h"
#include "base/Seams.h"
#include "base/TextValues.h"
#include "base/TypedAmount.h"
#include "circulation/CcSewaDialogs.h"
#include "circulation/CirculationControls.h"
#include "circulation/LookupStore.h"
#include "circulation/RentalPayment.h"
#include "circulation/RentalReceipt.h"
#include "circulation/RentalStore.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Names.h"
#include "data/SqlDialect.h"
#include "master/ItemStore.h"
#include "print/PrintDocument.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"
#include "ui/Twips.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

namespace {

const QString kNoCustomer = QStringLiteral("  Isikan data Pelanggan yang menyewa   ");
const QString kNoItems = QStringLiteral("  Isikan data barang yang disewa   ");
const QString kCashShort = QStringLiteral("  Tunai belum cukup  ");
const QString kIncomplete = QStringLiteral(" Silakan dilengkapi isian anda  ");
const QString kNegativeCash = QStringLiteral("  Tunai tidak boleh kurang dari nol  ");
// This text and the three after it serve two moments or carry a detail: callers append a line
// break and the item's code, so the operator can tell which basket row is meant.
const QString kItemOut = QStringLiteral("  Barang ini sedang disewa   ");
const QString kItemTwice = QStringLiteral("  Barang ini sudah ada di daftar sewa   ");
const QString kItemGone = QStringLiteral("  Data barang tidak ditemukan   ");
const QString kPriceBelowZero =
    QStringLiteral("Harga barang ini tidak sah (kurang dari nol):");
const QString kCustomerGone = QStringLiteral("  Data pelanggan tidak ditemukan   ");

const QColor kDarkBlue(0, 0, 192);

// The order is shared by the model's six columns, the headings and widths in Header(), and the
// cells built in IsiLV1(). A column added or moved here has to change in all of them, or the save
// and the receipt read the wrong cell.
enum BasketColumn { ColNo, ColKode, ColNama, ColIsi, ColHarga, ColTanggal };
// The price cell keeps the number it shows, read once from the stored price, for the save.
constexpr int kPriceRole = Qt::UserRole;

// A bordered label of a fixed size, as the payment fields are.
QLabel *makeField(QWidget *parent, const QString &name, QRect place, const QFont &font)
{
    // The parent deletes the label, as Qt does for child widgets, so the returned pointer is for
    // use and not for ownership.
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setFrameShape(QFrame::Box);
    label->setGeometry(place);
    return label;
}

} // namespace

CcSewa::CcSewa(QWidget *parent)
    : CirculationWindow(parent)
{
    setObjectName(QStringLiteral("CcSewa"));
    resize(twips(14880), twips(9075));
    const QString sans = QStringLiteral("MS Sans Serif");
    const QFont caption = sizedFont(sans, 12, true);
    const QFont shown = sizedFont(sans, 13.5, true);

    buildCustomerHalf({QStringLiteral("LblInstansi"), QStringLiteral("Telpon   :"), 6480, 15,
                       7920});
    buildItemRow({QStringLiteral("TxtKodeBarang"), sans, 2760, 2640});

    // Six columns, one for each BasketColumn value, and no rows yet. The view shows this same
    // model, so a row added to or removed from m_basket appears without further work.
    m_basket = new QStandardItemModel(0, 6, this);
    m_lv1 = makeListView(m_frame1, m_basket);
    m_lv1->setGeometry(twips(240, 3360, 8535, 2175));
    // A header refuses to make a column narrower than its minimum section size. Zero lifts that
    // limit, so the widths from Header() hold as given.
    m_lv1->horizontalHeader()->setMinimumSectionSize(0);

    m_tampil = makeLabel(m_frame1, QStringLiteral("LblTampil"), QString(), 10560, 120,
                         sizedFont(QStringLiteral("Arial Black"), 36, true));
    // The two big-figure labels get a fixed size here because they start empty and setCaption()
    // does not fit them to their text.
    m_tampil->resize(twips(4815), twips(975));
    m_tampilKet = makeLabel(m_frame1, QStringLiteral("LblTampilKet"), QString(), 9360, 720,
                            caption);
    m_tampilKet->resize(twips(1455), twips(255));
    m_faktur = makeLabel(m_frame1, QStringLiteral("txtFaktur"), QStringLiteral("------"), 12480,
                         2880, sizedFont(sans, 12), kDarkBlue);

    m_frame2 = new QFrame(this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_frame2->setFrameShape(QFrame::Box);
    m_frame2->setGeometry(twips(120, 5760, 4455, 2655));
    const QFont small = sizedFont(sans, 9.75, true);
    makeLabel(m_frame2, QStringLiteral("lblTotal"), QStringLiteral("TOTAL"), 360, 240, small);
    makeLabel(m_frame2, QStringLiteral("lblTunaiKredit"), QStringLiteral("TUNAI/KREDIT"), 360,
              720, small);
    // This label and the next two are kept as members because they are shown and hidden together
    // with their fields. The TOTAL and TUNAI/KREDIT labels just follow the frame.
    m_lblTunai = makeLabel(m_frame2, QStringLiteral("lblTunai"), QStringLiteral("TUNAI"), 360,
                           1200, small);
    m_lblPiutang = makeLabel(m_frame2, QStringLiteral("lblPiutang"), QStringLiteral("PIUTANG"),
                             360, 1680, small);
    m_lblKembali = makeLabel(m_frame2, QStringLiteral("lblKembali"), QStringLiteral("KEMBALI"),
                             360, 2160, small);
    m_total = makeField(m_frame2, QStringLiteral("TxtTotal"), twips(2040, 240, 2055, 375), shown);
    m_tunaiKredit = new QComboBox(m_frame2);
    m_tunaiKredit->setObjectName(QStringLiteral("TxtTunaiKredit"));
    m_tunaiKredit->setEditable(true);
    keepTypedText(m_tunaiKredit);
    m_tunaiKredit->addItems({QStringLiteral("TUNAI"), QStringLiteral("KREDIT"),
                             QStringLiteral("TUNAI+KREDIT")});
    m_tunaiKredit->setFont(sizedFont(sans, 12));
    m_tunaiKredit->setGeometry(twips(2040, 720, 2055, 420));
    m_tunaiKredit->setEditText(QStringLiteral("TUNAI"));
    m_tunai = makeBox(m_frame2, QStringLiteral("TxtTunai"), twips(2040, 1200, 2055, 375), shown);
    // Nine characters keep a whole number at 999999999 or less. A minus sign or a separator uses
    // up one of the nine.
    m_tunai->setMaxLength(9);
    const QString pale = QStringLiteral("background: rgb(192,192,255);");
    m_piutang = makeField(m_frame2, QStringLiteral("TxtPiutang"), twips(2040, 1680, 2055, 375),
                          shown);
    m_piutang->setStyleSheet(pale);
    m_kembali = makeField(m_frame2, QStringLiteral("TxtKembali"), twips(2040, 2160, 2055, 375),
                          shown);
    m_kembali->setStyleSheet(pale);
    // The payment frame stays hidden until HitungTotalPembayaran() finds that it is to be shown.
    m_frame2->hide();

    buildFooter({QStringLiteral("PENYEWAAN"), QStringLiteral("Label3"), QSize(),
                 QRect(11400, 7800, 1095, 375)});

    m_menu = new QMenu(QStringLiteral("Menu"), this);
    m_menu->setObjectName(QStringLiteral("mnuMenu"));
    m_hapus = m_menu->addAction(QStringLiteral("Hapus"));
    m_hapus->setObjectName(QStringLiteral("MnuHapus"));

    // Both timers are set up here but started at the end of load(), when the widgets they touch
    // exist and the window has been reset.
    m_timerHitung = new QTimer(this);
    m_timerHitung->setObjectName(QStringLiteral("TimerHitungPembayaran"));
    m_timerHitung->setInterval(50);
    m_timerKondisi = new QTimer(this);
    m_timerKondisi->setObjectName(QStringLiteral("Timer2Kondisi"));
    m_timerKondisi->setInterval(200);

    connect(m_hapus, &QAction::triggered, this, &CcSewa::MnuHapusClick);
    // The frame follows the chosen mode at once, so the focus goes where the mode needs
    // input next and never slips on to "1. Simpan", which Enter would press.
    connect(m_tunaiKredit, &QComboBox::activated, this, [this] {
        // The activated signal comes from a choice by the user and not from setEditText(), so the
        // mode change this call may make does not set it off again.
        HitungTotalPembayaran();
        if (!m_tunai->isHidden())
            m_tunai->setFocus();
        else
            m_tunaiKredit->setFocus();
    });
    connect(m_timerHitung, &QTimer::timeout, this, &CcSewa::HitungTotalPembayaran);
    connect(m_timerKondisi, &QTimer::timeout, this, &CcSewa::Timer2Kondisi);
    connectEntry();

    // Comes last because load() uses the model, the frames, the payment boxes and the timers built
    // above.
    load();
}

void CcSewa::load()
{
    Header();
    paintTransactionColours();
    fillBackground(m_frame2, aaaaTheme().PictureTransaksi());
    applyBackground();
    OpenDatabaseConnection();
    AturBaru();
    LoadCodeDetectionMode();
    // The payment is recomputed by polling, so adding or removing a row, typing cash or editing
    // the mode needs no signal of its own. The captions follow within about 50 ms.
    m_timerHitung->start();
    m_timerKondisi->start();
}

void CcSewa::Header()
{
    const QStringList headings = {QStringLiteral("NO"),   QStringLiteral("KODE"),
                                  QStringLiteral("NAMA"), QStringLiteral("ISI"),
                                  QStringLiteral("HARGA SEWA"), QStringLiteral("TGL. SEWA")};
    // Widths are in twips and matched to the headings by position. The loop counts the headings,
    // so a heading without a width here would read past the end of this array.
    const int widths[] = {800, 2000, 4000, 2000, 2000, 2000};
    m_basket->setHorizontalHeaderLabels(headings);
    for (int i = 0; i < headings.size(); ++i)
        m_lv1->setColumnWidth(i, twips(widths[i]));
}

void CcSewa::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut({m_lv1});
}

void CcSewa::setCaption(QLabel *label, const QString &text)
{
    // The payment timer passes the same texts many times a second. Leaving early when nothing
    // changed spares the label a repaint and the big figure a rebuild.
    if (label->text() == text)
        return;
    label->setText(text);
    // These labels have no fixed width, so they are fitted to the new text; a longer name would
    // otherwise be cut off at the old size. The payment fields keep their boxes.
    if (label == m_pelangganKode2 || label == m_pelangganNama || label == m_pelangganAlamat
        || label == m_pelangganTelpon || label == m_faktur)
        label->adjustSize();
    // The big figure is read back from m_total, so it is refreshed after setText() and not before.
    if (label == m_total || label == m_kembali)
        TampilkanUangFormatAngkaBesar();
}

void CcSewa::AturBaru()
{
    // Unlock, empty, then enable. The payment captions are not reset here: the next
    // HitungTotalPembayaran() works them out again from the empty basket.
    unlockForNext();
    BERSIHkanisian();
    ENABLEisian();
    // The reset ends with the focus in the customer box, which it has just enabled.
    m_pelangganKode->setFocus();
}

void CcSewa::BERSIHkanisian()
{
    setCaption(m_faktur, QString());
    m_pelangganKode->setText(QString());
    setCaption(m_pelangganKode2, QString());
    setCaption(m_pelangganNama, QString());
    setCaption(m_pelangganAlamat, QString());
    // The confirmed code is kept apart from the text in the box, and the save books this one. Left
    // in place, it would carry the last customer into the next rental.
    m_customerCode.clear();
    m_pelangganKode->setFocus();
    m_kodeBarang->setText(QString());
    m_basket->removeRows(0, m_basket->rowCount());
}

void CcSewa::ENABLEisian()
{
    // The mode and cash boxes belong to this window, so they are handed over as extras.
    // DisableISIAN() must name the same two, or one of them would stay locked or open.
    setEntryEnabled(true, {m_tunaiKredit, m_tunai});
}

void CcSewa::DisableISIAN()
{
    setEntryEnabled(false, {m_tunaiKredit, m_tunai});
}

bool CcSewa::keystrokeLooksUpItem(const QString &typed)
{
    return lookUpAtKeystrokeIn(QLatin1String(Tbl::MASTERBARANG), typed);
}

bool CcSewa::lv1Event(QEvent *event)
{
    // Returning false leaves the event to the list's usual handling; true means the right click
    // has been dealt with here.
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Only the right button alone opens the menu, and only over a basket with rows.
    if (mouse->buttons() != Qt::RightButton || m_basket->rowCount() == 0)
        return false;
    // MnuHapusClick() works on the selected row, so the row under the pointer is selected before
    // the menu opens. A click below the last row leaves the earlier selection as it was.
    const QModelIndex at = m_lv1->indexAt(mouse->position().toPoint());
    if (at.isValid())
        m_lv1->selectRow(at.row());
    m_menu->popup(mouse->globalPosition().toPoint());
    return true;
}

void CcSewa::MenampilkanDataPenyewa()
{
    // When the stored customer cannot be shown, the method stops here and the item code is neither
    // enabled, emptied nor given the focus.
    if (!showStoredCustomer(m_pelangganKode->text()))
        return;
    m_kodeBarang->setEnabled(true);
    m_kodeBarang->setText(QString());
    m_kodeBarang->setFocus();
}

void CcSewa::CmdDVDClick()
{
    if (lockedAfterSave())
        return;
    if (!customerCheckPasses(kNoCustomer))
        return;
    openItemLookup();
    setMainWindowInput(false);
}

void CcSewa::PilihDataBarangYangSesuaiDenganKode()
{
    // Both Enter in the code box and a choice in the item lookup come this way, so a picked item
    // passes the same checks as a typed one.
    lookUpItem(AskedBy::Enter);
}

// Takes the code in the box through its checks in order: window not locked, customer confirmed,
// item read, not out, price not negative, not in the basket. The first failure ends it, and
// nothing is added here: IsiLV1() does that after the confirmation. The asked value is handed to
// notRead() and refuseCode(), so they know whether Enter or a keystroke started the lookup.
void CcSewa::lookUpItem(AskedBy asked)
{
    if (lockedAfterSave())
        return;
    m_kodeBarang->setFocus();
    if (!customerCheckPasses(kNoCustomer))
        return;
    const auto connection = mainConnection();
    if (!connection)
        return;
    const Lookup<RentalItem> found = findRentalItem(*connection, m_kodeBarang->text());
    // An item that could not be read is no item missing; the code typed stays.
    if (notRead(asked, found) || !found.found)
        return;
    const RentalItem &item = *found.found;
    // Renting a cylinder that is out, or twice in one basket, would leave two open
    // rentals for it; one whose rentals cannot be read may be out.
    const Lookup<ItemInUse> use = itemInUse(*connection, item.kode);
    if (notRead(asked, use))
        return;
    // The value is dereferenced without a test of its own, so the notRead() check above has to
    // stay in front of it.
    if (*use.found != ItemInUse::Nothing) {
        refuseCode(asked, kItemOut);
        return;
    }
    // A price below zero would book a negative income.
    if (Val(item.hargaJual) < 0) {
        refuseCode(asked, kPriceBelowZero + QStringLiteral("\n") + item.kode
                              + QStringLiteral(" - ") + item.nama);
        return;
    }
    for (int row = 0; row < m_basket->rowCount(); ++row) {
        // Letter case is folded on both sides, so "ab01" typed while "AB01" is in the basket still
        // counts as the same item.
        if (foldLetterCase(m_basket->item(row, ColKode)->text()) == foldLetterCase(item.kode)) {
            refuseCode(asked, kItemTwice);
            return;
        }
    }
    openItemConfirmation(item.kode, item.nama);
    setMainWindowInput(false);
}

// Runs when the item confirmation is accepted. It takes no argument and looks up the code still in
// the box, so the row holds the item as stored at that moment and not as it was when the question
// opened.
void CcSewa::IsiLV1()
{
    if (lockedAfterSave())
        return;
    const auto connection = mainConnection();
    if (!connection)
        return;
    const Lookup<RentalItem> found = findRentalItem(*connection, m_kodeBarang->text());
    // An item that could not be read is said so; the code typed stays.
    if (notRead(AskedBy::Enter, found) || !found.found)
        return;
    const RentalItem *item = &*found.found;
    const int row = m_basket->rowCount();
    // One number feeds both the text in the price cell, which the total and the receipt use, and
    // the value under kPriceRole, which the save books.
    const double price = Val(item->hargaJual);
    // The cells follow BasketColumn. With two rows already in the basket, the new one starts with
    // "3.".
    const QStringList cells = {QString::number(row + 1) + QLatin1Char('.'),
                               item->kode,
                               item->nama,
                               item->isi,
                               PlainNumber(price),
                               formatDdMmmYyyy(Seams::clock().now().date())};
    QList<QStandardItem *> items;
    for (const QString &cell : cells)
        items << new QStandardItem(cell);
    items[ColHarga]->setData(price, kPriceRole);
    m_basket->appendRow(items);
}

QStringList CcSewa::basketRow(int row) const
{
    QStringList cells;
    // Expects an item in every cell, since item() gives null for an empty one. IsiLV1() keeps this
    // true by appending six items to each row.
    for (int column = 0; column < m_basket->columnCount(); ++column)
        cells << m_basket->item(row, column)->text();
    return cells;
}

void CcSewa::PenomoranLV1()
{
    // Rows below a removed one move up but keep their old number text. After the second of three
    // rows is deleted, the last still reads 3 until this writes 2.
    for (int row = 0; row < m_basket->rowCount(); ++row)
        m_basket->item(row, ColNo)->setText(QString::number(row + 1));
}

void CcSewa::MnuHapusClick()
{
    if (lockedAfterSave())
        return;
    // A negative row means nothing is selected. The question then carries no item name, and a Yes
    // removes nothing.
    const int row = selectedLv1Row();
    const QString name = row >= 0 ? m_basket->item(row, ColNama)->text() : QString();
    const MsgAnswer answer = askQuestion(name + QString(22, QLatin1Char(' ')),
                                         QStringLiteral("Batalkan"), MsgButtons::YesNo,
                                         MsgAnswer::Yes, MsgIcon::Question, this);
    if (answer == MsgAnswer::Yes && row >= 0)
        m_basket->removeRow(row);
    PenomoranLV1();
}

void CcSewa::Timer2Kondisi()
{
    // A customer counts as shown once confirmed, even one stored without a name.
    if (!customerChosen()) {
        m_kodeBarang->setEnabled(false);
        m_dvd->setEnabled(false);
    } else if (m_simpan->Enabled()) {
        m_kodeBarang->setEnabled(true);
        m_dvd->setEnabled(true);
    }
}

// Hands the price texts, the mode and the typed cash to HitungPembayaran() and copies its answer
// to the widgets. It runs from the timer, on a mode choice and at the start of a save, so it has
// to be cheap and give the same result when repeated.
void CcSewa::HitungTotalPembayaran()
{
    QStringList prices;
    for (int row = 0; row < m_basket->rowCount(); ++row)
        prices << m_basket->item(row, ColHarga)->text();
    const PaymentFields fields =
        HitungPembayaran(prices, m_tunaiKredit->currentText(), m_tunai->text());
    m_frame2->setVisible(fields.frameShown);
    setCaption(m_total, fields.total);
    // The mode is written only when it differs, because setting the text of an editable box moves
    // the cursor, which would disturb typing at every tick.
    if (fields.modeToCash && m_tunaiKredit->currentText() != QLatin1String("TUNAI"))
        m_tunaiKredit->setEditText(QStringLiteral("TUNAI"));
    if (fields.clearCash && !m_tunai->text().isEmpty())
        m_tunai->clear();
    // With the frame hidden its fields are out of sight anyway, so their own visibility is left as
    // it was. CmdSimpanClick() tests that visibility later.
    if (fields.frameShown) {
        // A hidden box hands its focus on along the tab order: keep it in the mode box.
        if (!fields.cashShown && m_tunai->hasFocus())
            m_tunaiKredit->setFocus();
        m_tunai->setVisible(fields.cashShown);
        m_lblTunai->setVisible(fields.cashShown);
        m_piutang->setVisible(fields.creditShown);
        m_lblPiutang->setVisible(fields.creditShown);
        m_kembali->setVisible(fields.changeShown);
        m_lblKembali->setVisible(fields.changeShown);
    }
    setCaption(m_piutang, fields.credit);
    setCaption(m_kembali, fields.change);
    // Kept for the save, which books these amounts as numbers and does not parse the captions
    // again.
    m_paymentComputed = fields.computed;
    m_amounts = fields.amounts;
}

void CcSewa::TampilkanUangFormatAngkaBesar()
{
    // Both labels are emptied first, so a total of zero or less leaves the display blank with no
    // old figure behind.
    m_tampil->clear();
    m_tampilKet->clear();
    const double total = Val(m_total->text());
    if (total > 0) {
        for (QLabel *label : {m_tampil, m_tampilKet}) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
            label->setPalette(palette);
        }
        m_tampil->setText(GroupedAmount(total, QLatin1Char(',')));
        m_tampilKet->setText(QStringLiteral("   Total"));
    }
}

void CcSewa::CmdSimpanClick()
{
    // The fields are brought up to the moment of the click, so the save reads what
    // the operator sees.
    HitungTotalPembayaran();
    // The checks run from the broadest to the narrowest, and each refusal names a box to correct.
    // Nothing is written until all of them pass.
    if (!listChecksPass())
        return;
    // Negative change means the cash does not cover what is due. A change caption of -5000, for
    // example, stops the save here and names the cash box.
    if (Val(m_kembali->text()) < 0) {
        refuse(kCashShort, m_tunai);
        return;
    }
    // With neither the cash nor the debt field shown, the mode text has not led to a way of
    // paying, so the mode box is the one to complete.
    if (m_tunai->isHidden() && m_piutang->isHidden()) {
        refuse(kIncomplete, m_tunaiKredit);
        return;
    }
    // An empty answer means the typed amount is acceptable; any other text is the message to show.
    // This comes before the sign test below, which relies on Val() reading the same text.
    const QString cashRefusal = typedAmountRefusal(m_tunai->text());
    if (!cashRefusal.isEmpty()) {
        refuse(cashRefusal, m_tunai);
        return;
    }
    // Negative cash would book a negative income and a debt above the total.
    if (Val(m_tunai->text()) < 0) {
        refuse(kNegativeCash, m_tunai);
        return;
    }
    if (!m_paymentComputed) {
        // The cast gives both branches one type, since a combo box pointer and a line edit pointer
        // do not convert to each other. A hidden cash box cannot take the focus, so the mode box
        // stands in for it.
        refuse(kIncomplete, m_tunai->isHidden() ? static_cast<QWidget *>(m_tunaiKredit)
                                                : m_tunai);
        return;
    }
    SimpanTansaksiKeDatabase();
}

void CcSewa::SimpanTansaksiKeDatabase()
{
    SimpanTransaksiAturFaktur();
}

// Collects what the window holds into one RentalInput, saves it and reports the outcome. Any
// outcome but Saved leaves the basket and the payment as they are, so the operator can correct
// them and press save again.
void CcSewa::SimpanTransaksiAturFaktur()
{
    RentalInput input;
    input.customerCode = m_customerCode;
    input.customerName = m_pelangganNama->text();
    input.customerAddress = m_pelangganAlamat->text();
    input.customerPhone = m_pelangganTelpon->text();
    for (int row = 0; row < m_basket->rowCount(); ++row) {
        const QStringList cells = basketRow(row);
        // The price comes from the number stored with the cell and not from its text, so
        // formatting cannot change the amount booked.
        const double price = m_basket->item(row, ColHarga)->data(kPriceRole).toDouble();
        input.rows.append({cells[ColKode], cells[ColNama], cells[ColIsi], price});
    }
    input.mode = m_tunaiKredit->currentText();
    input.tunai = m_amounts.tunai;
    input.kembali = m_amounts.kembali;
    input.piutang = m_amounts.piutang;
    input.operatorName = programState().CurrentOperatorName;
    // One reading of the clock gives the counter's day, the number and every row's date.
    input.now = Seams::clock().now();

    OpenDatabaseConnection();
    const auto connection = mainConnection();
    RentalSaveResult result;
    if (connection) {
        result = saveRental(*connection, input);
    } else {
        // A closed connection is turned into the same Failed outcome as an error during the save,
        // so the switch below reports both in one way.
        result.outcome = RentalSaveResult::Failed;
        result.error = QStringLiteral("koneksi ke database tidak terbuka.");
    }
    switch (result.outcome) {
    case RentalSaveResult::Saved:
        // The invoice number is set before the window is locked and printing enabled, because
        // receiptShown() reads it from this label.
        setCaption(m_faktur, result.faktur);
        SIMPANSUKSES();
        return;
    // An item was free when it went into the basket, but the basket is not stored, so it can be
    // rented elsewhere before the save. This reports that case with the item concerned.
    case RentalSaveResult::ItemNotFree:
        showMessage(kItemOut + QStringLiteral("\n") + result.which, QString(), MsgIcon::None,
                    this);
        return;
    case RentalSaveResult::ItemTwice:
        showMessage(kItemTwice + QStringLiteral("\n") + result.which, QString(), MsgIcon::None,
                    this);
        return;
    case RentalSaveResult::ItemGone:
        showMessage(kItemGone + QStringLiteral("\n") + result.which, QString(), MsgIcon::None,
                    this);
        return;
    case RentalSaveResult::PriceBelowZero:
        showMessage(kPriceBelowZero + QStringLiteral("\n") + result.which, QString(),
                    MsgIcon::None, this);
        return;
    case RentalSaveResult::CustomerGone:
        showMessage(kCustomerGone + QStringLiteral("\n") + result.which, QString(),
                    MsgIcon::None, this);
        return;
    case RentalSaveResult::Failed:
        sayNotSaved(result.error);
        return;
    }
}

void CcSewa::SIMPANSUKSES()
{
    lockAfterSave(QStringLiteral("PEMINJAMAN"));
}

bool CcSewa::listChecksPass()
{
    // The customer is checked before the basket, because items cannot be entered until a customer
    // is confirmed.
    if (!customerCheckPasses(kNoCustomer))
        return false;
    if (m_basket->rowCount() == 0) {
        refuse(kNoItems, m_kodeBarang);
        return false;
    }
    return true;
}

RentalReceipt CcSewa::receiptShown() const
{
    RentalReceipt receipt;
    fillReceipt(receipt);
    receipt.faktur = m_faktur->text();
    // Rows are copied as the texts on screen, so the receipt shows the same price and date as the
    // basket. The window therefore has to keep the saved rental until printing is done.
    for (int row = 0; row < m_basket->rowCount(); ++row) {
        const QStringList cells = basketRow(row);
        receipt.rows.append({cells[ColKode], cells[ColNama], cells[ColIsi], cells[ColHarga],
                             cells[ColTanggal]});
    }
    receipt.total = m_total->text();
    receipt.mode = m_tunaiKredit->currentText();
    receipt.tunai = m_tunai->text();
    receipt.piutang = m_piutang->text();
    receipt.kembali = m_kembali->text();
    return receipt;
}

void CcSewa::CetakNotaKECIL()
{
    PrintDocument document(QStringLiteral("Nota Sewa"), currentPrintContext().header);
    printRentalReceipt(document, receiptShown());
    // A receipt that cannot print has said so; the rental stays saved to print later.
    document.end();
}

void CcSewa::CetakStrukNotaSewa()
{
    PrintDocument document(QStringLiteral("Struk Sewa"), currentPrintContext().header);
    printNarrowRentalReceipt(document, receiptShown());
    document.end();
}

void CcSewa::CmdBaruClick()
{
    AturBaru();
    MenampilkanKonfirmasiPELANGGAN();
}

SearchListDialog *CcSewa::customerLookup()
{
    return Windows::instance<CcSewaPelanggan>();
}

ConfirmDialog *CcSewa::customerConfirmation()
{
    return Windows::instance<CcSewaKonfirmasiPelanggan>();
}

void CcSewa::customerConfirmed()
{
    // Comes before the boxes are disabled because it reads the customer code from m_pelangganKode
    // and fills in the customer's details.
    MenampilkanDataPenyewa();
    // The customer stays until the next reset.
    m_pelangganKode->setEnabled(false);
    m_angt->setEnabled(false);
    m_kodeBarang->setEnabled(true);
    m_kodeBarang->setFocus();
}

void CcSewa::openItemLookup()
{
    // The chosen code is to be in m_kodeBarang when the callback runs, since the lookup it starts
    // reads the code from there.
    openLookup(Windows::instance<CcSewaDVD>(), m_kodeBarang,
               [this] { PilihDataBarangYangSesuaiDenganKode(); }, true);
}

void CcSewa::openItemConfirmation(const QString &kode, const QString &nama)
{
    // The basket row is added while the code is still in the box.
    confirmItem(Windows::instance<CcSewaInput>(), kode, nama, [this] { IsiLV1(); }, {},
                [this] { m_kodeBarang->setText(QString()); });
}

#include "moc_CcSewa.cpp"
