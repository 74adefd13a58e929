/*
 * Runs the quick cash entry window, whose configuration decides the labels, the optional widgets
 * and whether the amount is booked as income or expense. load sets the date and number, then save
 * checks the fields and writes one row. After a successful write the fields are locked and
 * printing is opened. The receipt is first laid out as lines of column and text pairs, which
 * printQuickReceipt then sends to the print document. Closing the window reloads the cash list if
 * that is open.
 */
#include "money/QuickCashWindow.h"

#include "frames/ProgramState.h"
#include "frames/SharedText.h"
#include "frames/Shell.h"
#include "frames/Windows.h"
#include "base/Seams.h"
#include "base/TextValues.h"
#include "base/TypedAmount.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Statements.h"
#include "frames/ListWindow.h"
#include "money/CashEntryStore.h"
#include "print/PrintDocument.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/DateMirror.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

constexpr int kLongestNote = 250;
constexpr int kLongestAmount = 10;
const QString kIsikanJumlah = QStringLiteral("    Isikan jumlah uang    ");

QLabel *caption(QWidget *parent, const QString &text, int left, int top)
{
    auto *label = new QLabel(text, parent);
    label->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    label->move(twips(left), twips(top));
    label->adjustSize();
    return label;
}

QLineEdit *largeBox(QWidget *parent, const QString &name, const QRect &place)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFont(sizedFont(QStringLiteral("Tahoma"), 12, true));
    box->setGeometry(twips(place.x(), place.y(), place.width(), place.height()));
    return box;
}

// The list of cash rows, when it is open.
ListWindow *openCashList()
{
    const QString name = QStringLiteral("FrmKas");
    // Looks among the shell's child windows first and falls back to Windows::find, which also
    // covers the case of no shell.
    QWidget *window = shell() ? shell()->findChildWindow(name) : nullptr;
    if (!window)
        window = Windows::find(name);
    // The cast gives null for a missing window and for one of another type, so callers need only
    // one test.
    return qobject_cast<ListWindow *>(window);
}

} // namespace

// Lays out the receipt without printing it. Header values 0 to 2 go above the title and 10 to 12
// below the operator; without a header row both groups are left out.
QList<ReceiptLine> quickReceiptLines(const QuickReceipt &receipt,
                                     const std::optional<QVariantList> &header)
{
    // Reads the optional header directly, so it may be called only where header has been tested.
    // An index beyond the row's end gives an invalid value and so an empty text.
    const auto headerValue = [&header](int index) {
        const QVariant value = header->value(index);
        return value.isNull() ? QString() : value.toString();
    };
    const QString colon = QStringLiteral(":");
    const QString rule(35, QLatin1Char('_'));
    QList<ReceiptLine> lines;
    lines << ReceiptLine{{0, QStringLiteral(" ")}} << ReceiptLine{{0, QStringLiteral(" ")}};
    if (header)
        for (int i = 0; i < 3; ++i)
            lines << ReceiptLine{{3, headerValue(i)}};
    lines << ReceiptLine{};
    lines << ReceiptLine{{3, receipt.title}};
    lines << ReceiptLine{{3, rule}};
    // The fixed locale keeps the month name in English on every system: 5 March 2024 prints as
    // "05-March-2024".
    const QString date = QLocale(QLocale::English, QLocale::UnitedStates)
                             .toString(receipt.tanggal, QStringLiteral("dd-MMMM-yyyy"));
    const QList<QPair<QString, QString>> fields{
        {QStringLiteral("Faktur"), receipt.faktur},
        {QStringLiteral("Tanggal"), date},
        {QStringLiteral("Tunai"), GroupedAmount(Val(receipt.amount), QLatin1Char(','))},
        {QStringLiteral("Ket."), receipt.keterangan}};
    // Names start at column 3, colons at 13 and values at 15, so the four fields line up.
    for (const auto &[name, value] : fields)
        lines << ReceiptLine{{3, name}, {13, colon}, {15, value}};
    lines << ReceiptLine{{3, rule}};
    lines << ReceiptLine{{3, QStringLiteral("Opr: ") + receipt.operatorName}};
    lines << ReceiptLine{};
    if (header)
        for (int i = 10; i < 13; ++i)
            lines << ReceiptLine{{3, headerValue(i)}};
    lines << ReceiptLine{} << ReceiptLine{};
    return lines;
}

// Sends the laid-out lines to the document and returns what ending the document reports.
bool printQuickReceipt(PrintDocument &document, const QuickReceipt &receipt)
{
    document.setFont(QStringLiteral("Verdana"));
    document.setFontSize(7);
    document.setBold(false);
    for (const ReceiptLine &line : quickReceiptLines(receipt, document.headerRow())) {
        for (const auto &[column, text] : line) {
            // Column 0 marks text printed without a set position. A line with no parts skips this
            // loop and only ends, which leaves an empty line.
            if (column > 0)
                document.printAt(column, text);
            else
                document.print(text);
        }
        document.endLine();
    }
    return document.end();
}

QuickCashWindow::QuickCashWindow(const QuickCashConfig &config)
    : PseudoModalDialog(DialogFrameConfig{QString(), false, QSize(6000, 5200)}),
      m_config(config)
{
    // The frame's focus keeper is not used here; Timer1 names the date copy.
    keeper()->setObjectName(QString());
    // Running top edge in twips. Each row below is placed at it and then moves it on, so an
    // optional row shifts what follows without other changes.
    int top = 240;
    if (!m_config.heading.isEmpty()) {
        auto *heading = new QLabel(m_config.heading, this);
        heading->setObjectName(QStringLiteral("LblJudul"));
        heading->setFont(sizedFont(QStringLiteral("Tahoma"), 18, true));
        QPalette palette = heading->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
        heading->setPalette(palette);
        heading->move(twips(240), twips(120));
        heading->adjustSize();
        top = 840;
    }
    caption(this, m_config.dateLabel, 240, top + 40);
    const QRect picker(1800, top, 2400, 315);
    // With a date copy, the mirror supplies both the picker and the box, and the timer it follows
    // is only prepared here; load starts it. Otherwise a plain date picker is made and m_dateTimer
    // and m_tgl are not set.
    if (m_config.dateCopy) {
        auto *mirror = new DateMirror(this, QStringLiteral("TxtTanggal"), QStringLiteral("TxtTgl"),
                                      picker, picker.width() - 480);
        m_tanggal = mirror->picker();
        m_tgl = mirror->box();
        m_dateTimer = new QTimer(this);
        m_dateTimer->setObjectName(QStringLiteral("Timer1"));
        m_dateTimer->setInterval(100);
        mirror->follow(m_dateTimer);
    } else {
        m_tanggal = new QDateEdit(this);
        m_tanggal->setObjectName(QStringLiteral("TxtTanggal"));
        m_tanggal->setCalendarPopup(true);
        m_tanggal->setGeometry(twips(picker.x(), picker.y(), picker.width(), picker.height()));
    }
    top += 420;
    caption(this, m_config.fakturLabel, 240, top + 60);
    m_faktur = largeBox(this, QStringLiteral("TxtFaktur"), QRect(1800, top, 3900, 420));
    m_faktur->setFrame(false);
    top += 480;
    caption(this, m_config.amountLabel, 240, top + 60);
    m_amount = largeBox(this, m_config.amountName, QRect(1800, top, 2400, 420));
    m_amount->setMaxLength(kLongestAmount);
    top += 480;
    caption(this, m_config.noteLabel, 240, top + 40);
    QWidget *noteBox = nullptr;
    // Just one of the two note widgets is made. Later code tests m_noteText and otherwise uses
    // m_noteLine, so one of them must exist.
    if (m_config.multiLineNote) {
        m_noteText = new QPlainTextEdit(this);
        // The box takes at most its column's length; what is pasted beyond is cut off.
        connect(m_noteText, &QPlainTextEdit::textChanged, this, [this] {
            const QString text = m_noteText->toPlainText();
            // Setting the text fires textChanged again, but the second pass finds exactly 250
            // characters and stops.
            if (text.size() > kLongestNote)
                m_noteText->setPlainText(text.left(kLongestNote));
        });
        noteBox = m_noteText;
        noteBox->setGeometry(twips(1800, top, 3900, 900));
        top += 960;
    } else {
        m_noteLine = new QLineEdit(this);
        m_noteLine->setMaxLength(kLongestNote);
        noteBox = m_noteLine;
        noteBox->setGeometry(twips(1800, top, 3900, 315));
        top += 420;
    }
    noteBox->setObjectName(QStringLiteral("TxtKeterangan"));
    noteBox->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    // showAmount writes to this label without a test, so the signal is connected only where the
    // label is made.
    if (m_config.amountDisplay) {
        m_tampil = new QLabel(this);
        m_tampil->setObjectName(QStringLiteral("LblTampil"));
        m_tampil->setFont(sizedFont(QStringLiteral("Tahoma"), 36, true));
        m_tampil->setGeometry(twips(240, top, 5460, 900));
        m_tampil->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        connect(m_amount, &QLineEdit::textChanged, this, &QuickCashWindow::showAmount);
        top += 960;
    }
    // Copies top as it stands here, so this must come after the last row has moved it on.
    const auto button = [this, top](const QString &name, const QString &text, int left) {
        auto *b = new BubbleButton(this);
        b->setObjectName(name);
        b->setCaption(text);
        b->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
        b->setGeometry(twips(left), twips(top), twips(1215), twips(375));
        return b;
    };
    m_simpan = button(QStringLiteral("CmdSimpan"), QStringLiteral("Simpan"), 1800);
    m_cetak = button(QStringLiteral("CmdCetak"), QStringLiteral("Cetak"), 3120);
    m_keluar = button(QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"), 4440);
    // Printing stays closed until saved() has run, so a receipt is not printed for a row that was
    // never stored.
    m_cetak->setEnabled(false);
    connect(m_simpan, &BubbleButton::Click, this, &QuickCashWindow::save);
    connect(m_cetak, &BubbleButton::Click, this, &QuickCashWindow::CetakNota);
    connect(m_keluar, &BubbleButton::Click, this, &QWidget::close);
    setTabOrder(m_tanggal, m_faktur);
    setTabOrder(m_faktur, m_amount);
    setTabOrder(m_amount, noteBox);
    setTabOrder(noteBox, m_simpan);
}

void QuickCashWindow::load()
{
    fillBackground(this, aaaaTheme().PictureInput());
    OpenDatabaseConnection();
    // One clock reading serves both the date and the number, so they cannot fall on different days
    // around midnight. With the prefix "KAS-IN-", 5 March 2024 at 14:07:09 gives
    // "KAS-IN-05032024-140709".
    const QDateTime now = Seams::clock().now();
    m_tanggal->setDate(now.date());
    // Windows opened within one second get the same number; it is not checked.
    m_faktur->setText(m_config.prefix + now.toString(QStringLiteral("ddMMyyyy"))
                      + QLatin1Char('-') + now.toString(QStringLiteral("HHmmss")));
    if (m_dateTimer)
        m_dateTimer->start();
}

// Returns the text of whichever note widget this window has, as typed and with its blanks.
QString QuickCashWindow::note() const
{
    return m_noteText ? m_noteText->toPlainText() : m_noteLine->text();
}

void QuickCashWindow::showAmount()
{
    m_tampil->clear();
    QPalette palette = m_tampil->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    m_tampil->setPalette(palette);
    // An amount that the save refuses is not shown as if it were taken.
    const bool refused = !typedAmountRefusal(m_amount->text()).isEmpty();
    m_tampil->setText(refused ? QString()
                              : GroupedAmount(Val(m_amount->text()), QLatin1Char(',')));
}

// Checks number, amount and note in that order and stops at the first that fails, showing its
// message and moving the focus to that field. Nothing is written here.
bool QuickCashWindow::checksPass()
{
    const auto refuse = [this](const QString &text, QWidget *field) {
        showMessage(text, QString(), MsgIcon::None, this);
        field->setFocus();
        return false;
    };
    if (m_faktur->text().isEmpty())
        return refuse(QStringLiteral("    Isikan faktur    "), m_faktur);
    const QString refusal = typedAmountRefusal(m_amount->text());
    if (!refusal.isEmpty())
        return refuse(refusal, m_amount);
    // Zero and negative amounts are refused along with those too large. Writing the test as not
    // greater than zero would also catch a value that is not a number.
    const double amount = Val(m_amount->text());
    // An amount beyond what its column can hold as a plain number is no amount either.
    if (!(amount > 0) || !FitsPlainNumber(amount))
        return refuse(kIsikanJumlah, m_amount);
    if (TrimBlanks(note()).isEmpty())
        return refuse(QStringLiteral("  Isikan keterangan seperlunya   "),
                      m_noteText ? static_cast<QWidget *>(m_noteText) : m_noteLine);
    return true;
}

// Stores one row at most per window: once m_saved is set, further calls return at once, whether
// they come from the button or from a subclass's public method.
void QuickCashWindow::save()
{
    if (m_saved || !checksPass())
        return;
    const QString amount = PlainNumber(Val(m_amount->text()));
    const QString zero = QStringLiteral("0");
    CashEntry entry;
    entry.faktur = TrimBlanks(m_faktur->text());
    // The row carries the chosen day at midnight; the time of entry is not stored in this field.
    entry.tanggal = QDateTime(m_tanggal->date(), QTime(0, 0));
    entry.kind = m_config.direction;
    // The amount goes to one side and "0" to the other, so neither field is left empty.
    entry.pemasukan = m_config.income ? amount : zero;
    entry.pengeluaran = m_config.income ? zero : amount;
    entry.keterangan = note().left(kLongestNote);
    entry.operatorName = programState().CurrentOperatorName;
    const auto connection = mainConnection();
    const CashSave result = connection ? addCashRow(*connection, entry)
                                       : CashSave{false, WriteResult::notConnected().errorText};
    // On failure m_saved stays false and the fields stay open, so the user can correct the entry
    // and save again.
    if (!result.saved) {
        showMessage(QStringLiteral("Data gagal disimpan: ") + result.error,
                    QStringLiteral("Gagal"), MsgIcon::Warning, this);
        return;
    }
    saved();
}

void QuickCashWindow::saved()
{
    // Set before the message is shown, so a save requested while it is open does nothing.
    m_saved = true;
    showMessage(m_config.successText, QString(), MsgIcon::Information, this);
    m_simpan->setEnabled(false);
    m_cetak->setEnabled(true);
    m_keluar->setCaption(QStringLiteral("Selesai"));
    DisableISIAN();
}

// Locks the entry fields after the save. CetakNota reads these widgets and not the stored row, so
// locking them keeps the user from printing other values than those saved.
void QuickCashWindow::DisableISIAN()
{
    m_tanggal->setEnabled(false);
    m_faktur->setEnabled(false);
    m_amount->setEnabled(false);
    if (m_noteText)
        m_noteText->setEnabled(false);
    else
        m_noteLine->setEnabled(false);
    if (m_tgl)
        m_tgl->setEnabled(false);
}

// Collects the receipt from the locked fields. The button stays enabled, so the receipt can be
// printed again, with the operator current at that time.
void QuickCashWindow::CetakNota()
{
    QuickReceipt receipt;
    receipt.title = m_config.receiptTitle;
    receipt.faktur = m_faktur->text();
    receipt.tanggal = m_tanggal->date();
    receipt.amount = m_amount->text();
    receipt.keterangan = note();
    receipt.operatorName = programState().CurrentOperatorName;
    PrintDocument document(m_config.receiptTitle, currentPrintContext().header);
    // A receipt that cannot print has told the user; the saved row stays.
    printQuickReceipt(document, receipt);
}

void QuickCashWindow::closeEvent(QCloseEvent *event)
{
    // Read before the base handler runs, because that handler may change the closing state; a
    // repeated close event then does not reload the list again.
    const bool first = !isClosing();
    if (m_dateTimer)
        m_dateTimer->stop();
    PseudoModalDialog::closeEvent(event);
    // The reload comes after the base handler and does not depend on a save, so a window closed
    // without saving refreshes the list too.
    if (first)
        if (ListWindow *list = openCashList())
            list->IsiLV1();
}

#include "moc_QuickCashWindow.cpp"
