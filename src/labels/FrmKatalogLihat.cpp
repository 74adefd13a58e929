/*
 * Builds the detail popup of one catalogue entry from a table of rows. The constructor makes a
 * caption and a value label for each row, showEntry finds those labels again by object name and
 * fills them from the entry's columns, and showCentred puts the popup on screen. Closing runs the
 * opener's callback at most once, after which the widget deletes itself, so no pointer to it may
 * be used later.
 */
#include "labels/FrmKatalogLihat.h"

#include "base/TextValues.h"
#include "data/Names.h"
#include "labels/CatalogueStore.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/PixelCanvas.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"

#include <QCloseEvent>
#include <QLabel>
#include <QScreen>

namespace {

const QColor kBlue(0, 0, 255);

// The top is in twips. The name becomes the value label's object name and is also the key
// showEntry finds it by, so a new field needs only a new row here and room in the fixed size.
struct Row
{
    int top;
    const char *caption;
    const char *name;
    const char *column;
};

const Row kRows[] = {
    {480, "Kode", "TxtKode", Col::Kode},
    {960, "Judul", "TxtJudul", BookColumn::Judul},
    {1440, "Pengarang", "TxtPengarang", BookColumn::Pengarang},
    {1920, "Penerbit", "TxtPenerbit", BookColumn::Penerbit},
    {2400, "DDC", "TxtDDC", BookColumn::Ddc},
    {2880, "ISBN", "TxtISBN", BookColumn::Isbn},
    {3360, "Rak", "TxtRak", BookColumn::Rak},
    {3840, "Stok", "TxtJumlah", BookColumn::Jumlah},
};

QLabel *blueLabel(QWidget *parent, const QString &text, const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kBlue);
    label->setPalette(palette);
    return label;
}

} // namespace

FrmKatalogLihatFS::FrmKatalogLihatFS(QWidget *owner, std::function<void()> onUnload)
    : FrmKatalogLihat(owner, std::move(onUnload))
{
    // Replaces the object name that the base constructor has just set.
    setObjectName(QStringLiteral("FrmKatalogLihatFS"));
}

QString stockAsNumber(const QString &stored)
{
    return PlainNumber(Val(stored));
}

FrmKatalogLihat::FrmKatalogLihat(QWidget *owner, std::function<void()> onUnload)
    : QWidget(owner, fixedDialogFlags(TitleBoxes::Close, true)),
      m_onUnload(std::move(onUnload))
{
    setObjectName(QStringLiteral("FrmKatalogLihat"));
    setWindowTitle(QString());
    // The popup deletes itself on closing, so it has to be made with new.
    setAttribute(Qt::WA_DeleteOnClose);
    // The owner takes no input until this closes; the opener's code goes on after show().
    setWindowModality(Qt::WindowModal);
    setFixedSize(twips(7575), twips(5520));
    fillBackground(this, Qt::white);

    const QFont captionFont = sizedFont(QStringLiteral("Verdana"), 12);
    const QFont valueFont = sizedFont(QStringLiteral("Verdana"), 14.25, true);
    for (const Row &row : kRows) {
        QLabel *caption = blueLabel(this, QLatin1String(row.caption), captionFont);
        caption->move(twips(360), twips(row.top));
        caption->adjustSize();
        QLabel *value = blueLabel(this, QStringLiteral("-"), valueFont);
        value->setObjectName(QLatin1String(row.name));
        value->setGeometry(twips(1920, row.top, 5295, 375));
    }

    auto *close = new BubbleButton(this);
    close->setObjectName(QStringLiteral("BubbleButton1"));
    close->setCaption(QStringLiteral("Close"));
    close->setFont(sizedFont(QStringLiteral("Verdana"), 12, true));
    close->setForeColor(rgbColor(0, 0, 255));
    close->setGeometry(twips(2880, 4800, 1695, 495));
    connect(close, &BubbleButton::Click, this, &QWidget::close);
}

QLabel *FrmKatalogLihat::value(const char *name) const
{
    // Gives null for an unknown name; showEntry can use the result directly because the
    // constructor named a label for every row of kRows.
    return findChild<QLabel *>(QLatin1String(name));
}

void FrmKatalogLihat::showEntry(const std::optional<RowValues> &entry)
{
    if (!entry)
        return;
    for (const Row &row : kRows) {
        const std::optional<QString> text = entryText(*entry, QLatin1String(row.column));
        // Skipping leaves the label as it was, which is "-" only while the popup has not been
        // filled before.
        if (!text)
            continue;
        const bool stock = qstrcmp(row.column, BookColumn::Jumlah) == 0;
        value(row.name)->setText(stock ? stockAsNumber(*text) : *text);
    }
}

void FrmKatalogLihat::showCentred()
{
    // The size is fixed in the constructor, so rect() is right even before the first show. On a
    // free area of 1920 x 1040 at the origin, a popup of 505 x 368 pixels lands at (707, 336).
    if (QScreen *screen = this->screen()) {
        QRect place = rect();
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
    show();
    raise();
    activateWindow();
}

void FrmKatalogLihat::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (m_onUnload) {
        // The callback is taken out and the member emptied before the call, so a further close
        // event during the callback cannot run it again.
        const auto onUnload = std::move(m_onUnload);
        m_onUnload = nullptr;
        onUnload();
    }
}

#include "moc_FrmKatalogLihat.cpp"
