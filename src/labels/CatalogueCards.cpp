/*
 * Turns one catalogue row into the texts of three printable windows and shows those windows. Pure
 * functions build the texts, giving none when a column is missing. Each window class lays out
 * named boxes in its constructor, and its fill() pairs boxes with those functions. An opener goes
 * through openCard(), which reuses or makes the window, has build() read the row and call fill(),
 * and only then shows it. The box names are the link between constructor and fill(), so they must
 * match exactly. Positions and sizes are given in twips and converted when widgets are placed.
 */
#include "labels/CatalogueCards.h"

#include "frames/Shell.h"
#include "base/TextValues.h"
#include "data/Connection.h"
#include "labels/CatalogueStore.h"
#include "print/FormImagePrint.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>

#include <initializer_list>

namespace {

const QColor kCardBlue(200, 226, 255);
constexpr int kPrintLookShrink = 500;
// Indents the second line of the description on the title and author cards.
const QString kTenBlanks = QString(10, QLatin1Char(' '));

// The column's text, empty for a NULL; none when the entry or the column is missing.
std::optional<QString> column(const std::optional<RowValues> &entry, const char *name)
{
    const QString key = QLatin1String(name);
    // A missing column is told apart here, before entryText(), which gives none for a missing
    // column and for a NULL alike. After this test its none can only mean NULL, which becomes
    // empty text.
    if (!entry || entry->indexOf(key) < 0)
        return std::nullopt;
    return entryText(*entry, key).value_or(QString());
}

// Looks only for the presence of the columns, not at their values, so a NULL passes and later
// reads as empty text.
bool hasColumns(const std::optional<RowValues> &entry, std::initializer_list<const char *> names)
{
    if (!entry)
        return false;
    for (const char *name : names)
        if (entry->indexOf(QLatin1String(name)) < 0)
            return false;
    return true;
}

QString text(const std::optional<RowValues> &entry, const char *name)
{
    // A missing column and a NULL both end as empty text here. Builders that join several columns
    // therefore call hasColumns() first, or a gap would go unnoticed.
    return column(entry, name).value_or(QString());
}

// The first characters of a text, never splitting a character that takes two units.
QString firstCharacters(const QString &value, int count)
{
    int end = 0;
    // Each round takes one character: two units for a high surrogate with a unit after it, else
    // one. For the five units of "a", an emoji, "b", "c" and a count of 2, end goes 0, 1, 3, so
    // the emoji stays whole. A text shorter than the count is returned complete, and an empty one
    // stays empty.
    for (int taken = 0; taken < count && end < value.size(); ++taken)
        end += value.at(end).isHighSurrogate() && end + 1 < value.size() ? 2 : 1;
    return value.left(end);
}

QString authorLetters(const std::optional<RowValues> &entry)
{
    // The count applies to what TrimBlanks returns, and the case is changed after the cut: "Andi"
    // gives "AND".
    return firstCharacters(TrimBlanks(text(entry, BookColumn::Pengarang)), 3).toUpper();
}

QString titleLetter(const std::optional<RowValues> &entry)
{
    return firstCharacters(TrimBlanks(text(entry, BookColumn::Judul)), 1).toLower();
}

// The catalogue line of a card: title, author, place, publisher and year; then the pages
// and the height, where the title card puts a blank before "halaman".
QString description(const std::optional<RowValues> &entry, const QString &halaman)
{
    const QString judul = text(entry, BookColumn::Judul);
    const QString pengarang = text(entry, BookColumn::Pengarang);
    // Three lines: the author, the indented title line, then the measures. With Halaman 120,
    // Tinggi 21 and " halaman" passed in, the last line reads "120 halaman; 21cm". The separators
    // are fixed, so an empty column still leaves its semicolon or colon standing.
    return pengarang + kCardLineBreak + kTenBlanks + judul + QLatin1Char(';') + pengarang
        + QLatin1Char(';') + text(entry, CardColumn::TempatTerbit) + QLatin1Char(':')
        + text(entry, BookColumn::Penerbit) + QLatin1Char(';')
        + text(entry, CardColumn::TahunTerbit) + kCardLineBreak
        + text(entry, CardColumn::Halaman) + halaman + QStringLiteral("; ")
        + text(entry, CardColumn::Tinggi) + QStringLiteral("cm");
}

QFont times(double points, bool bold)
{
    return sizedFont(QStringLiteral("Times New Roman"), points, bold);
}

QFont arial(double points)
{
    return sizedFont(QStringLiteral("Arial"), points, true);
}

// Shows a window in front of the main window, centred on the screen the first time.
void showInFront(QWidget *window, bool first)
{
    // Only a new window is moved; one that is already open stays where the user put it.
    if (first) {
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect place = window->frameGeometry();
            place.moveCenter(screen->availableGeometry().center());
            window->move(place.topLeft());
        }
    }
    window->show();
    window->raise();
    window->activateWindow();
}

// Each window class gets its own instantiation and so its own static pointer, which means one
// remembered window for each kind. Opening a card again refills that window.
template <typename Window>
Window *openCard(const std::optional<QString> &code)
{
    // QPointer turns null by itself when the window is deleted, so no dangling pointer is left
    // after a close.
    static QPointer<Window> open;
    // A window closed by its close box only waits for its deletion.
    if (open && !open->isVisible())
        open = nullptr;
    const bool first = !open;
    if (first)
        open = new Window;
    // Filled before it is shown, so a new window appears with its texts in place. The call must
    // follow construction, because build() reaches the virtual fill() of the derived class.
    open->build(code);
    showInFront(open, first);
    return open;
}

} // namespace

std::optional<QString> callNumber(const std::optional<RowValues> &entry)
{
    if (!hasColumns(entry, {BookColumn::Ddc, BookColumn::Pengarang, BookColumn::Judul}))
        return std::nullopt;
    // For ddc "005.1", author "Andi" and title "Belajar" the lines are "005.1", "AND" and "b".
    return text(entry, BookColumn::Ddc) + kCardLineBreak + authorLetters(entry)
        + kCardLineBreak + titleLetter(entry);
}

std::optional<QString> authorCallNumber(const std::optional<RowValues> &entry)
{
    if (!hasColumns(entry, {BookColumn::Pengarang, BookColumn::Judul}))
        return std::nullopt;
    return authorLetters(entry) + kCardLineBreak + titleLetter(entry);
}

std::optional<QString> titleCardDescription(const std::optional<RowValues> &entry)
{
    if (!hasColumns(entry, {BookColumn::Judul, BookColumn::Pengarang, CardColumn::TempatTerbit,
                            BookColumn::Penerbit, CardColumn::TahunTerbit,
                            CardColumn::Halaman, CardColumn::Tinggi}))
        return std::nullopt;
    // Puts the title on a line of its own above the three lines of description().
    return text(entry, BookColumn::Judul) + kCardLineBreak
        + description(entry, QStringLiteral(" halaman"));
}

std::optional<QString> authorCardDescription(const std::optional<RowValues> &entry)
{
    if (!hasColumns(entry, {BookColumn::Judul, BookColumn::Pengarang, CardColumn::TempatTerbit,
                            BookColumn::Penerbit, CardColumn::TahunTerbit,
                            CardColumn::Halaman, CardColumn::Tinggi}))
        return std::nullopt;
    return description(entry, QStringLiteral("halaman"));
}

std::optional<QString> cardIsbnLines(const std::optional<RowValues> &entry)
{
    const std::optional<QString> isbn = column(entry, BookColumn::Isbn);
    if (!isbn)
        return std::nullopt;
    // The two breaks skip the rows beside "Bibliografi" and "Indeks" in kFixedLines. A change in
    // the order of those fixed lines has to be matched here.
    return kCardLineBreak + kCardLineBreak + *isbn;
}

std::optional<QString> cardCategory(const std::optional<RowValues> &entry)
{
    return column(entry, CardColumn::Kategori);
}

std::optional<QString> cardNumberedLines(const std::optional<RowValues> &entry)
{
    const std::optional<QString> judul = column(entry, BookColumn::Judul);
    if (!judul)
        return std::nullopt;
    // The second line is the fixed word "Judul", not the title of the entry.
    return QStringLiteral("I. ") + *judul + kCardLineBreak + QStringLiteral("II. Judul");
}

std::optional<QString> spineLabelTitle(const std::optional<RowValues> &entry)
{
    const std::optional<QString> judul = column(entry, BookColumn::Judul);
    if (!judul)
        return std::nullopt;
    return judul->toUpper();
}

std::optional<QString> spineLabelCallNumber(const std::optional<RowValues> &entry)
{
    const std::optional<QString> number = callNumber(entry);
    if (!number)
        return std::nullopt;
    // Needs the same three columns as callNumber() and adds a fourth line of two dots.
    return *number + kCardLineBreak + QStringLiteral("..");
}

// The customize hint drops the default title bar buttons, leaving the title and the close box.
// With no shell the window has no parent. The print button does not exist until the derived
// constructor calls placePrintButton(), which it must do before Cetak() can run.
CatalogueCardWindow::CatalogueCardWindow(const QString &name, const QString &caption,
                                         int width, int height)
    : QWidget(shell() ? shell()->shellWindow() : nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(name);
    setWindowTitle(caption);
    // The close box unloads the window; the next build makes it afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(width), twips(height));
    fillBackground(this, kCardBlue);
}

QTextEdit *CatalogueCardWindow::box(const QString &name) const
{
    // Finds a box by the object name that addBox() gave it, so names must be unique within a
    // window. The type is checked too: "CmdCetak" gives null, as it is no QTextEdit.
    return findChild<QTextEdit *>(name, Qt::FindDirectChildrenOnly);
}

QString CatalogueCardWindow::boxText(const QString &name) const
{
    const QTextEdit *edit = box(name);
    // Reverses the line break change of setBox(). An unknown name gives empty text, which a caller
    // cannot tell from an empty box.
    return edit ? edit->toPlainText().replace(QLatin1Char('\n'), kCardLineBreak) : QString();
}

void CatalogueCardWindow::build(const std::optional<QString> &code)
{
    const std::shared_ptr<Connection> connection = mainConnection();
    // No entry selected reads nothing, and the boxes keep what they hold.
    const std::optional<RowValues> entry =
        code && connection ? catalogueEntry(*connection, *code) : std::nullopt;
    // Runs even without an entry. An unknown code and a failed query look the same here, since
    // catalogueEntry() gives none for both.
    fill(entry);
}

void CatalogueCardWindow::Cetak()
{
    // The button, the colour and the height change before printFormImage(), so that the print has
    // the new look.
    m_cetak->hide();
    fillBackground(this, Qt::white);
    // The new height is taken from the present one, so without this test each further call would
    // cut off another 500 twips. The strip removed is the one for the button: the title card goes
    // from 4860 to 4360, still below its frame, which ends at 120 + 4215 = 4335.
    if (!m_printLook)
        setFixedSize(width(), height() - twips(kPrintLookShrink));
    m_printLook = true;
    printFormImage(this, windowTitle());
}

// The box becomes a child of the window, which deletes it. Boxes made later lie above earlier
// ones, so the order of calls matters where places overlap.
QTextEdit *CatalogueCardWindow::addBox(const QString &name, const QRect &placeTwips,
                                       bool bordered, const QFont &font, bool centred)
{
    auto *edit = new QTextEdit(this);
    edit->setObjectName(name);
    // Pasted text comes in plain and takes the font of the box.
    edit->setAcceptRichText(false);
    edit->setGeometry(twips(placeTwips.x(), placeTwips.y(), placeTwips.width(),
                            placeTwips.height()));
    edit->setFont(font);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode(QTextEdit::WidgetWidth);
    if (bordered) {
        edit->setFrameStyle(QFrame::Box | QFrame::Plain);
        edit->setLineWidth(1);
    } else {
        edit->setFrameStyle(QFrame::NoFrame);
    }
    edit->document()->setDocumentMargin(1);
    if (centred) {
        // Set as the document's default rather than on the current paragraph, so the centring
        // still holds after setBox() replaces the text.
        QTextOption option = edit->document()->defaultTextOption();
        option.setAlignment(Qt::AlignHCenter);
        edit->document()->setDefaultTextOption(option);
    }
    // Fixed colours keep the boxes black on white whatever the desktop theme.
    QPalette white = edit->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    edit->setPalette(white);
    return edit;
}

void CatalogueCardWindow::setBox(const QString &name, const std::optional<QString> &text)
{
    QTextEdit *edit = box(name);
    // None and an empty text differ: none leaves the box alone, while an empty text clears it. A
    // name the window lacks is passed over silently.
    if (!edit || !text)
        return;
    QString lines = *text;
    // The box works with single line feeds; boxText() turns them back into CR LF.
    lines.replace(kCardLineBreak, QStringLiteral("\n"));
    edit->setPlainText(lines);
}

void CatalogueCardWindow::placePrintButton(int left, int top)
{
    m_cetak = new BubbleButton(this);
    m_cetak->setObjectName(QStringLiteral("CmdCetak"));
    m_cetak->setCaption(QStringLiteral("Cetak"));
    m_cetak->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    m_cetak->setGeometry(twips(left, top, 1215, 375));
    connect(m_cetak, &BubbleButton::Click, this, &CatalogueCardWindow::Cetak);
}

namespace {

// Fixed labels and their colons stand in two boxes side by side, so both texts need the same
// number of lines.
const QString kFixedLines = QStringLiteral("Bibliografi\r\nIndeks\r\nISBN\r\n");
const QString kFixedColons = QStringLiteral(" : \r\n : \r\n : \r\n");

} // namespace

FrmKatalogJudul::FrmKatalogJudul()
    : CatalogueCardWindow(QStringLiteral("FrmKatalogJudul"),
                          QStringLiteral("Cetak Katalog Judul"), 6375, 4860)
{
    // Made first, so it lies behind the other boxes and draws the card's frame.
    addBox("Text3", QRect(120, 120, 6135, 4215), true, times(12, false));
    // Neighbouring bordered boxes overlap by 15 twips, as here: 120 + 1095 = 1215, while the next
    // box starts at 1200.
    addBox("TxtSampingKiri", QRect(120, 120, 1095, 4215), true, times(12, true), true);
    addBox("TxtSampingKanan", QRect(1200, 120, 5055, 2175), true, times(12, true));
    addBox("Text1", QRect(1200, 2280, 1215, 855), false, times(11.25, false));
    addBox("Text2", QRect(2400, 2280, 375, 855), false, times(11.25, false));
    addBox("TxtTengah", QRect(2760, 2280, 3375, 855), false, times(12, true));
    addBox("TxtBawahKiri", QRect(1200, 3120, 1695, 1095), false, times(12, true));
    addBox("TxtBawahKanan", QRect(2880, 3120, 3255, 975), false, times(12, true));
    // Written once here; fill() does not touch these boxes, so whatever the user types in them
    // stays until the window closes.
    setBox("Text1", kFixedLines);
    setBox("Text2", kFixedColons);
    placePrintButton(2520, 4440);
}

void FrmKatalogJudul::fill(const std::optional<RowValues> &entry)
{
    // Each builder checks its own columns. An entry lacking only the ISBN column still refreshes
    // the other boxes, while TxtTengah keeps its former text.
    setBox("TxtSampingKiri", callNumber(entry));
    setBox("TxtSampingKanan", titleCardDescription(entry));
    setBox("TxtTengah", cardIsbnLines(entry));
    setBox("TxtBawahKiri", cardCategory(entry));
    setBox("TxtBawahKanan", cardNumberedLines(entry));
}

FrmKatalogPengarang::FrmKatalogPengarang()
    : CatalogueCardWindow(QStringLiteral("FrmKatalogPengarang"),
                          QStringLiteral("Cetak Katalog Pengarang"), 6300, 4920)
{
    const QFont font = times(11.25, false);
    // The boxes have no borders of their own; the frame comes from the four lines below.
    addBox("TxtSampingKiri", QRect(120, 120, 1095, 3615), false, font, true);
    addBox("TxtSampingKanan", QRect(1200, 120, 4935, 1815), false, font);
    addBox("Text1", QRect(1200, 1920, 1215, 855), false, font);
    addBox("Text2", QRect(2400, 1920, 375, 855), false, font);
    addBox("TxtTengah", QRect(2760, 1920, 3375, 855), false, font);
    addBox("TxtBawahKiri", QRect(1200, 2760, 1695, 975), false, font);
    addBox("TxtBawahKanan", QRect(2880, 2760, 3255, 975), false, font);
    addBox("Text3", QRect(120, 3840, 6015, 255), false, font);
    setBox("Text1", kFixedLines);
    setBox("Text2", kFixedColons);

    // The outline from 0, 0 to 6240, 4200, one pixel thick.
    const int right = twips(6240);
    const int bottom = twips(4200);
    // The extra pixel in the lengths makes the lines meet at the corner at right, bottom.
    const QRect lines[] = {QRect(0, 0, right + 1, 1), QRect(right, 0, 1, bottom + 1),
                           QRect(0, bottom, right + 1, 1), QRect(0, 0, 1, bottom + 1)};
    const QColor ink = palette().color(QPalette::WindowText);
    for (int i = 0; i < 4; ++i) {
        auto *line = new QFrame(this);
        line->setObjectName(QStringLiteral("Line%1").arg(i + 1));
        line->setFrameShape(QFrame::NoFrame);
        line->setGeometry(lines[i]);
        // Each line is a bare frame filled with the window's text colour.
        fillBackground(line, ink);
    }
    placePrintButton(2520, 4440);
}

void FrmKatalogPengarang::fill(const std::optional<RowValues> &entry)
{
    setBox("TxtSampingKiri", authorCallNumber(entry));
    setBox("TxtSampingKanan", authorCardDescription(entry));
    setBox("TxtTengah", cardIsbnLines(entry));
    setBox("TxtBawahKiri", cardCategory(entry));
    setBox("TxtBawahKanan", cardNumberedLines(entry));
}

FrmKatalogLabelBuku::FrmKatalogLabelBuku()
    : CatalogueCardWindow(QStringLiteral("FrmKatalogLabelBuku"),
                          QStringLiteral("Cetak Katalog Judul"), 11670, 8085)
{
    const int lefts[] = {120, 3000, 5880, 8760};
    const int upperTops[] = {120, 2520, 4920};
    const int lowerTops[] = {1200, 3600, 6000};
    for (int n = 1; n <= kLabels; ++n) {
        // Labels run left to right, then down. Number 7 gives row 6 / 4 = 1 and column 6 % 4 = 2,
        // so its left is 5880 and its tops are 2520 and 3600. The tables hold three rows of four,
        // so a larger kLabels needs more tops.
        const int row = (n - 1) / 4;
        const int left = lefts[(n - 1) % 4];
        addBox(QStringLiteral("TxtKotakA%1").arg(n),
               QRect(left, upperTops[row], 2775, 1095), true, arial(11.25), true);
        addBox(QStringLiteral("TxtKotakB%1").arg(n),
               QRect(left, lowerTops[row], 2775, 1215), true, arial(12), true);
    }
    placePrintButton(5160, 7440);
}

void FrmKatalogLabelBuku::fill(const std::optional<RowValues> &entry)
{
    setBox("TxtKotakA1", spineLabelTitle(entry));
    setBox("TxtKotakB1", spineLabelCallNumber(entry));
    // The others copy the first label as it stands, also when the entry gave it nothing.
    const QString upper = boxText(QStringLiteral("TxtKotakA1"));
    const QString lower = boxText(QStringLiteral("TxtKotakB1"));
    // boxText() gives a plain text, never none, so the copies are overwritten even when it is
    // empty. Edits made by hand in labels 2 to 12 are lost at the next build, while those in label
    // 1 spread to the others if the entry gave none.
    for (int n = 2; n <= kLabels; ++n) {
        setBox(QStringLiteral("TxtKotakA%1").arg(n), upper);
        setBox(QStringLiteral("TxtKotakB%1").arg(n), lower);
    }
}

FrmKatalogJudul *openTitleCard(const std::optional<QString> &code)
{
    return openCard<FrmKatalogJudul>(code);
}

FrmKatalogPengarang *openAuthorCard(const std::optional<QString> &code)
{
    return openCard<FrmKatalogPengarang>(code);
}

FrmKatalogLabelBuku *openSpineLabels(const std::optional<QString> &code)
{
    return openCard<FrmKatalogLabelBuku>(code);
}

#include "moc_CatalogueCards.cpp"
