/*
 * Takes in one cash row, new or changed, saves it and then prints its voucher. openForAdd or
 * openForEdit fills the fields and ties the dialog to the list; the kind chosen decides, through
 * kindChanged, which categories are offered and which amount can be typed. Both ways of saving run
 * checksPass, then entryValues, then the store, and end in saved() or failed(). After a save
 * m_saved bars another and the fields are locked, so the voucher shows what was entered; closing
 * refills the list.
 */
#include "money/FrmKasInput.h"

#include "frames/ProgramState.h"
#include "frames/SharedText.h"
#include "frames/Windows.h"
#include "base/Seams.h"
#include "base/TextValues.h"
#include "base/TypedAmount.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/SqlValues.h"
#include "data/Statements.h"
#include "frames/ListWindow.h"
#include "money/CashEntryStore.h"
#include "money/CashVoucher.h"
#include "money/FrmKasInputKategori.h"
#include "print/PrintDocument.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const QString kIncome = QStringLiteral("PEMASUKAN");
const QString kExpense = QStringLiteral("PENGELUARAN");
const QString kNominal = QStringLiteral("    Isikan jumlah nominal    ");
constexpr int kLongestNote = 250;

void setBase(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, color);
    widget->setPalette(palette);
}

// The direction a kind text names, trimmed and in any letter case: 1 income, 2 expense.
int kindOf(const QString &kind)
{
    // Trimming makes " pemasukan " an income here, though kindChanged, which compares blanks too,
    // does not know it. Other text gives 0, and checksPass and entryValues then take both amounts
    // into account.
    const QString trimmed = TrimBlanks(kind);
    if (trimmed.compare(kIncome, Qt::CaseInsensitive) == 0)
        return 1;
    if (trimmed.compare(kExpense, Qt::CaseInsensitive) == 0)
        return 2;
    return 0;
}

} // namespace

FrmKasInput::FrmKasInput(QWidget *parent)
    : EntryDialog(QStringLiteral("FrmKasInput"), 9840, 4320, parent)
{
    if (auto *size = findChild<FixedOuterSize *>())
        size->setLeastInner(twips(0, 0, 9840, 4320).size());
    const QFont labelFont = sizedFont(QStringLiteral("MS Sans Serif"), 9.75);
    const auto label = [&](const QString &text, int top, int height) {
        auto *l = new QLabel(text, this);
        l->setFont(labelFont);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(twips(120, top, 1605, height));
    };
    const auto choices = [&](const QString &name, const QRect &place) {
        auto *combo = new QComboBox(this);
        combo->setObjectName(name);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        // A typed text stays as typed; no completer turns it into an entry.
        combo->setCompleter(nullptr);
        combo->setFont(labelFont);
        combo->setGeometry(place);
        return combo;
    };
    const auto amountBox = [&](const QString &name, int top) {
        auto *box = new QLineEdit(this);
        box->setObjectName(name);
        box->setMaxLength(10);
        box->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 12, true));
        box->setGeometry(twips(1920, top, 1935, 375));
        setBase(box, QColor(200, 226, 255));
        box->setEnabled(false);
        return box;
    };

    label(QStringLiteral("Tanggal :"), 240, 375);
    m_tanggal = new QDateEdit(this);
    m_tanggal->setObjectName(QStringLiteral("TxtTanggal"));
    m_tanggal->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    m_tanggal->setCalendarPopup(true);
    m_tanggal->setGeometry(twips(1920, 240, 2175, 375));

    label(QStringLiteral("Faktur Kas :"), 720, 375);
    m_faktur = new QLineEdit(this);
    m_faktur->setObjectName(QStringLiteral("TxtFaktur"));
    m_faktur->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 12, true));
    m_faktur->setFrame(false);
    m_faktur->setMaxLength(32767);
    setBase(m_faktur, QColor(230, 245, 250));
    m_faktur->setGeometry(twips(1920, 720, 4455, 375));

    m_auto = button(QStringLiteral("CmdKodeAuto"), QStringLiteral("Auto"), 6360, 720);
    m_auto->setStyle(1);
    m_auto->setGeometry(twips(6360, 720, 735, 255));

    label(QStringLiteral("Jenis :"), 1200, 360);
    m_kind = choices(QStringLiteral("TxtPemasukanPengeluaran"), twips(1920, 1200, 2175, 360));
    m_kind->addItems({kIncome, kExpense});
    // addItems made the first entry current; emptied, the field makes the user choose a kind, as
    // checksPass refuses an empty one.
    m_kind->setEditText(QString());
    m_kategori = choices(QStringLiteral("TxtKategori"), twips(4200, 1200, 5055, 360));
    for (QComboBox *combo : {m_kind, m_kategori})
        setBase(combo, Qt::white);
    m_kategoriButton = button(QStringLiteral("CmdKategori"), QString(), 9360, 1320);
    m_kategoriButton->setGeometry(twips(9360, 1320, 255, 255));

    label(QStringLiteral("Keterangan :"), 1680, 375);
    m_keterangan = new QPlainTextEdit(this);
    m_keterangan->setObjectName(QStringLiteral("TxtKeterangan"));
    m_keterangan->setFont(labelFont);
    m_keterangan->setTabChangesFocus(true);
    setBase(m_keterangan, Qt::white);
    m_keterangan->setGeometry(twips(1920, 1680, 7335, 615));

    label(QStringLiteral("Pemasukan Rp :"), 2400, 375);
    m_pemasukan = amountBox(QStringLiteral("TxtPemasukan"), 2400);
    label(QStringLiteral("Pengeluaran Rp :"), 2880, 375);
    m_pengeluaran = amountBox(QStringLiteral("TxtPengeluaran"), 2880);

    for (int y : {3480, 4200}) {
        auto *line = new QFrame(this);
        line->setObjectName(y == 3480 ? QStringLiteral("Line1") : QStringLiteral("Line2"));
        line->setAutoFillBackground(true);
        QPalette red = line->palette();
        red.setColor(QPalette::Window, QColor(255, 0, 0));
        line->setPalette(red);
        line->setGeometry(twips(240), twips(y), twips(9600) - twips(240), 2);
    }

    addButtons(1920, 6960, 3600);
    // The base made these three in addButtons, so they are found by object name afterwards, to be
    // placed and captioned anew.
    m_simpan = findChild<BubbleButton *>(QStringLiteral("CmdSimpan"));
    m_simpanEdit = findChild<BubbleButton *>(QStringLiteral("CmdSimpanEdit"));
    m_keluar = findChild<BubbleButton *>(QStringLiteral("CmdKeluar"));
    // Plain captions and no save or close keys here, unlike the master dialogs.
    setShortcutKeys(false);
    for (BubbleButton *b : {m_simpan, m_simpanEdit, m_keluar}) {
        b->setGeometry(twips(b == m_keluar ? 6960 : 1920, 3600, 1095, 495));
        b->setCaption(b == m_keluar ? QStringLiteral("Keluar") : QStringLiteral("Simpan"));
    }
    m_cetak = button(QStringLiteral("CmdCetak"), QStringLiteral("Cetak"), 3120, 3600);
    m_cetak->setGeometry(twips(3120, 3600, 735, 495));
    // Opened by saved(): there is no voucher for a row not yet saved.
    m_cetak->setEnabled(false);

    auto *fontLabel = new QLabel(QStringLiteral("Ukuran font"), this);
    fontLabel->setFont(labelFont);
    QPalette blue = fontLabel->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 192));
    fontLabel->setPalette(blue);
    fontLabel->setGeometry(twips(4080, 3480, 1200, 240));
    m_ukuranFont = new QComboBox(this);
    m_ukuranFont->setObjectName(QStringLiteral("TxtUkuranFont"));
    m_ukuranFont->setEditable(true);
    m_ukuranFont->setInsertPolicy(QComboBox::NoInsert);
    m_ukuranFont->setCompleter(nullptr);
    m_ukuranFont->addItems({"5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "18", "24"});
    m_ukuranFont->setEditText(QStringLiteral("8"));
    setBase(m_ukuranFont, QColor(200, 226, 255));
    m_ukuranFont->setGeometry(twips(4080, 3720, 855, 315));

    // The tab key starts at the number, which takes the focus on opening; the date, first on the
    // screen, comes eleventh, after the buttons that save, print and close.
    const QList<QWidget *> order{m_faktur,     m_kind,        m_kategori,       m_keterangan,
                                 m_pemasukan,  m_pengeluaran, m_simpan,         m_simpanEdit,
                                 m_cetak,      m_keluar,      m_tanggal,        m_kategoriButton,
                                 m_auto,       m_ukuranFont};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    connect(m_auto, &BubbleButton::Click, this, &FrmKasInput::AutoKode);
    connect(m_kategoriButton, &BubbleButton::Click, this, &FrmKasInput::showKategori);
    connect(m_cetak, &BubbleButton::Click, this, &FrmKasInput::CetakStrukKECIL);
    connect(m_kind, &QComboBox::editTextChanged, this, &FrmKasInput::kindChanged);
    connect(m_kind, &QComboBox::activated, this, &FrmKasInput::kindChanged);
    // The box takes at most its column's length; what is pasted beyond is cut off.
    connect(m_keterangan, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText raises textChanged once more: 260 pasted characters are cut to 250, the
        // second call finds 250 not above the limit and the chain ends.
        const QString text = m_keterangan->toPlainText();
        if (text.size() > kLongestNote)
            m_keterangan->setPlainText(text.left(kLongestNote));
    });
    finishSetup();
    // Read after finishSetup, so a window colour set there is included; setAmountOpen paints
    // closed boxes with it.
    m_background = palette().color(QPalette::Window);
    m_faktur->setFocus();
}

void FrmKasInput::openForAdd(ListWindow *list)
{
    m_tanggal->setDate(Seams::clock().now().date());
    openFor(list, true);
    m_faktur->setFocus();
}

void FrmKasInput::openForEdit(ListWindow *list, const StoredCashRow &row)
{
    // Kept for saveChange, which hands the store the row as it was read together with the new
    // values.
    m_stored = row;
    // While set, kindChanged leaves the focus alone.
    m_presetting = true;
    m_tanggal->setDate(readDateTime(row.value(Col::Tanggal)).date());
    m_faktur->setText(TrimBlanks(row.value(Col::Faktur).toString()));
    // The kind goes before the category and the amounts, as setting it runs kindChanged, which
    // clears the box of the other kind and, for an unknown kind, the category. Set later, it could
    // wipe what was just filled in.
    m_kind->setEditText(TrimBlanks(row.value(Col::PemasukanPengeluaran).toString()));
    m_kategori->setEditText(TrimBlanks(row.value(Col::Kategori).toString()));
    m_keterangan->setPlainText(TrimBlanks(row.value(Col::Keterangan).toString()));
    m_pemasukan->setText(PlainNumberOf(row.value(Col::Pemasukan).toString()));
    m_pengeluaran->setText(PlainNumberOf(row.value(Col::Pengeluaran).toString()));
    m_presetting = false;
    openFor(list, false);
    m_faktur->setFocus();
}

void FrmKasInput::AutoKode()
{
    // One reading of the clock serves both parts, so they belong to the same moment. At 14:07:09
    // the number ends in -140709, after day, month and four-digit year; two numbers made within
    // one second are equal.
    const QDateTime now = Seams::clock().now();
    m_faktur->setText(QStringLiteral("KAS-") + now.toString(QStringLiteral("ddMMyyyy"))
                      + QLatin1Char('-') + now.toString(QStringLiteral("HHmmss")));
}

void FrmKasInput::setAmountOpen(QLineEdit *box, bool open)
{
    // Closing also empties the box, so an amount typed under one kind does not stay behind when
    // the other is chosen. Opening leaves the text.
    box->setEnabled(open);
    setBase(box, open ? QColor(Qt::white) : m_background);
    if (!open)
        box->clear();
}

void FrmKasInput::kindChanged()
{
    const QString kind = m_kind->currentText();
    // Compared as it stands, blanks counting: a kind is known only once fully typed.
    const bool income = kind.compare(kIncome, Qt::CaseInsensitive) == 0;
    const bool expense = kind.compare(kExpense, Qt::CaseInsensitive) == 0;
    // Runs at each change of the text: at PEMASUKA the kind is unknown and the category is
    // emptied, while the amounts stay as they were; with the final N list 1 is loaded, income
    // opens and expense is closed and cleared.
    if (!income && !expense) {
        m_kategori->clear();
        m_kategori->setEditText(QString());
        return;
    }
    if (income)
        IsiKATEGORI1();
    else
        IsiKATEGORI2();
    setAmountOpen(m_pemasukan, income);
    setAmountOpen(m_pengeluaran, expense);
    // Moves on to the category for a user's choice, not while openForEdit fills the fields or
    // before the window shows.
    if (!m_presetting && isVisible())
        m_kategori->setFocus();
}

void FrmKasInput::fillCategories(int list)
{
    // clear() empties the typed text as well, and addItems makes the first category current. The
    // text is therefore saved first, the choice dropped with -1 and the text put back last.
    // Without a connection the list stays empty and the text remains.
    const QString kept = m_kategori->currentText();
    m_kategori->clear();
    if (const auto connection = mainConnection())
        m_kategori->addItems(cashCategories(*connection, list));
    m_kategori->setCurrentIndex(-1);
    m_kategori->setEditText(kept);
}

void FrmKasInput::IsiKATEGORI1()
{
    // List 1 holds the income categories and list 2 those of expense, as kindChanged asks for
    // them.
    fillCategories(1);
}

void FrmKasInput::IsiKATEGORI2()
{
    fillCategories(2);
}

void FrmKasInput::showKategori()
{
    auto *dialog = Windows::find<FrmKasInputKategori>();
    if (!dialog) {
        // Its closing gives this dialog its input back and lists its kind's categories.
        dialog = new FrmKasInputKategori(this, [this] {
            // Refilling goes through fillCategories, which keeps the category already typed; an
            // unknown kind leaves the list as it is.
            m_enabled = true;
            const QString kind = m_kind->currentText();
            if (kind.compare(kIncome, Qt::CaseInsensitive) == 0)
                IsiKATEGORI1();
            else if (kind.compare(kExpense, Qt::CaseInsensitive) == 0)
                IsiKATEGORI2();
            activateWindow();
        });
        Windows::remember(QLatin1String(FrmKasInputKategori::staticMetaObject.className()),
                          dialog);
    }
    dialog->show();
    dialog->activateWindow();
    // Off at each opening, first or repeated; the closing handler above is what turns it on again.
    m_enabled = false;
}

bool FrmKasInput::checksPass()
{
    if (m_faktur->text().isEmpty())
        return refuse(QStringLiteral("    Isikan faktur    "), m_faktur);
    if (m_kind->currentText().isEmpty())
        return refuse(QStringLiteral("    Isikan Jenis    "), m_kind);
    if (m_kategori->currentText().isEmpty())
        return refuse(QStringLiteral("    Isikan Kategori    "), m_kategori);
    if (TrimBlanks(m_keterangan->toPlainText()).isEmpty())
        return refuse(QStringLiteral("  Isikan keterangan seperlunya   "), m_keterangan);
    // A named kind counts only its own amount; any other kind text counts both.
    const int kind = kindOf(m_kind->currentText());
    QList<QLineEdit *> counted;
    if (kind != 2)
        counted << m_pemasukan;
    if (kind != 1)
        counted << m_pengeluaran;
    for (QLineEdit *box : counted) {
        const QString refusal = typedAmountRefusal(box->text());
        if (!refusal.isEmpty())
            return refuse(refusal, box);
    }
    // One counted amount above zero is enough: for an unnamed kind 0 and 15000 pass, while 0 and 0
    // are refused.
    bool someAmount = false;
    for (QLineEdit *box : counted)
        someAmount = someAmount || Val(box->text()) > 0;
    if (!someAmount) {
        showMessage(kNominal, QString(), MsgIcon::None, this);
        // A disabled box takes no focus, so the open one ends with it.
        for (QLineEdit *box : counted)
            box->setFocus();
        return false;
    }
    // An amount beyond what its column can hold as a plain number is no amount.
    for (QLineEdit *box : counted)
        if (!FitsPlainNumber(Val(box->text())))
            return refuse(kNominal, box);
    return true;
}

CashEntry FrmKasInput::entryValues() const
{
    const int kind = kindOf(m_kind->currentText());
    CashEntry entry;
    entry.faktur = TrimBlanks(m_faktur->text());
    // The field gives a day without a time, so the entry gets midnight, on a change too.
    entry.tanggal = QDateTime(m_tanggal->date(), QTime(0, 0));
    entry.kind = TrimBlanks(m_kind->currentText());
    entry.kategori = TrimBlanks(m_kategori->currentText());
    entry.keterangan = m_keterangan->toPlainText().left(kLongestNote);
    // The amount of the other kind is written as 0 whatever its box holds, so an income of 15000
    // becomes 15000 and 0. An unnamed kind keeps both. The numbers rely on checksPass having
    // accepted the boxes first.
    entry.pemasukan = PlainNumber(kind == 2 ? 0.0 : Val(m_pemasukan->text()));
    entry.pengeluaran = PlainNumber(kind == 1 ? 0.0 : Val(m_pengeluaran->text()));
    // On a change as well, the entry names the program's current operator, not the one stored
    // before.
    entry.operatorName = programState().CurrentOperatorName;
    return entry;
}

void FrmKasInput::saveNew()
{
    // m_saved stops a second save of the same entry, which would ask the store to add the row
    // again.
    if (m_saved || !checksPass())
        return;
    const auto connection = mainConnection();
    const CashSave save = connection ? addCashRow(*connection, entryValues())
                                     : CashSave{false, WriteResult::notConnected().errorText};
    if (save.saved)
        saved();
    else
        failed(save.error);
}

void FrmKasInput::saveChange()
{
    if (m_saved || !checksPass())
        return;
    const auto connection = mainConnection();
    const CashSave save = connection
                              ? overwriteCashRow(*connection, m_stored, entryValues())
                              : CashSave{false, WriteResult::notConnected().errorText};
    if (save.saved)
        saved();
    else
        failed(save.error);
}

void FrmKasInput::failed(const QString &reason)
{
    // m_saved stays false and the fields stay open, so the user can correct the entry and save
    // again.
    showMessage(QStringLiteral("Data gagal disimpan: ") + reason, QStringLiteral("Gagal"),
                MsgIcon::Warning, this);
}

void FrmKasInput::saved()
{
    // Set before the message is shown, so a save called while it stands does nothing.
    m_saved = true;
    showMessage(QStringLiteral("Data KAS berhasil disimpan      "), QString(),
                MsgIcon::Information, this);
    m_simpan->setEnabled(false);
    m_simpanEdit->setEnabled(false);
    m_cetak->setEnabled(true);
    m_keluar->setCaption(QStringLiteral("Selesai"));
    DisableISIAN();
}

void FrmKasInput::DisableISIAN()
{
    // The font size and the print button are left open, so the voucher can be printed again at
    // another size.
    m_auto->setEnabled(false);
    m_kategoriButton->setEnabled(false);
    for (QWidget *input : std::initializer_list<QWidget *>{
             m_tanggal, m_faktur, m_kind, m_kategori, m_keterangan, m_pemasukan,
             m_pengeluaran})
        input->setEnabled(false);
}

void FrmKasInput::CetakStrukKECIL()
{
    // Read from the fields, which saved() has locked, so they still hold the entry just saved.
    CashVoucher voucher;
    voucher.tanggal = m_tanggal->date();
    voucher.faktur = m_faktur->text();
    voucher.kind = m_kind->currentText();
    voucher.kategori = m_kategori->currentText();
    voucher.keterangan = m_keterangan->toPlainText();
    voucher.pemasukan = m_pemasukan->text();
    voucher.pengeluaran = m_pengeluaran->text();
    voucher.fontSize = m_ukuranFont->currentText();
    voucher.operatorName = programState().CurrentOperatorName;
    voucher.printedAt = Seams::clock().now();
    PrintDocument document(QStringLiteral("Bukti Kas"), currentPrintContext().header);
    printCashVoucher(document, voucher);
    // A voucher that cannot print has said so; the saved row stays.
    document.end();
}

void FrmKasInput::changeEvent(QEvent *event)
{
    EntryDialog::changeEvent(event);
    // A dialog that becomes active with a number in its field, as on an edit, loses the Auto
    // button, so a click cannot replace that number. The button is not shown again here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isClosing()
        && Windows::activationCounts(this) && !m_faktur->text().isEmpty())
        m_auto->hide();
}

bool FrmKasInput::eventFilter(QObject *watched, QEvent *event)
{
    if (EntryDialog::eventFilter(watched, event))
        return true;
    if (watched != m_kind->lineEdit())
        return false;
    if (event->type() == QEvent::KeyPress) {
        // A typed character is seen before it is added; keys that type nothing (Delete,
        // arrows) are seen only when released. The key still goes to the kind box, onto
        // the selection it had, wherever the handler moved the focus.
        auto *key = static_cast<QKeyEvent *>(event);
        // Delete may carry a control character as its text, so it is tested by key; its effect is
        // seen at the release.
        if (key->text().isEmpty() || key->key() == Qt::Key_Delete)
            return false;
        QLineEdit *edit = m_kind->lineEdit();
        // kindChanged may move the focus to the category, and leaving a field can drop its
        // selection. With all nine letters of PEMASUKAN selected, start is 0 and length 9; put
        // back, the selection is replaced by the typed key instead of the key being added to it.
        // Without a selection start is -1 and the cursor is restored.
        const int start = edit->selectionStart();
        const int length = int(edit->selectedText().size());
        const int cursor = edit->cursorPosition();
        kindChanged();
        if (start >= 0)
            edit->setSelection(start, length);
        else
            edit->setCursorPosition(cursor);
    } else if (event->type() == QEvent::KeyRelease
               || event->type() == QEvent::MouseButtonDblClick) {
        kindChanged();
    }
    // false lets the kind box handle the event itself; true would swallow the key.
    return false;
}

void FrmKasInput::closeEvent(QCloseEvent *event)
{
    // The base handles the closing first; when list() gives null there is no list to refill.
    EntryDialog::closeEvent(event);
    // The list shows what the database holds now, saved or not.
    if (ListWindow *refilled = list())
        refilled->IsiLV1();
}

#include "moc_FrmKasInput.cpp"
