#pragma once

#include "data/ColumnList.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class BubbleButton;
class QTextEdit;

// Library stationery made from one catalogue entry: the title card, the author card and a
// sheet of twelve spine labels. Each text below is none when the entry is missing or lacks
// a column the text needs, so that its box keeps what it holds; a NULL is empty text.
// Lines are joined by CR LF.

namespace CardColumn {
inline constexpr char TempatTerbit[] = "TempatTerbit";
inline constexpr char TahunTerbit[] = "TahunTerbit";
inline constexpr char Halaman[] = "Halaman";
inline constexpr char Tinggi[] = "Tinggi";
inline constexpr char Kategori[] = "Kategori";
} // namespace CardColumn

inline const QString kCardLineBreak = QStringLiteral("\r\n");

// ddc, the author's first three letters upper-cased, the title's first letter lower-cased.
std::optional<QString> callNumber(const std::optional<RowValues> &entry);
// The last two of those lines, for the author card.
std::optional<QString> authorCallNumber(const std::optional<RowValues> &entry);
// The title card's heading and description.
std::optional<QString> titleCardDescription(const std::optional<RowValues> &entry);
// The author card's: no title line, and no blank before "halaman".
std::optional<QString> authorCardDescription(const std::optional<RowValues> &entry);
// The ISBN on the third line, beside the fixed line "ISBN".
std::optional<QString> cardIsbnLines(const std::optional<RowValues> &entry);
std::optional<QString> cardCategory(const std::optional<RowValues> &entry);
// "I. " and the title, then "II. Judul".
std::optional<QString> cardNumberedLines(const std::optional<RowValues> &entry);
// A spine label's upper text, the title upper-cased, and its lower one.
std::optional<QString> spineLabelTitle(const std::optional<RowValues> &entry);
std::optional<QString> spineLabelCallNumber(const std::optional<RowValues> &entry);

// What one of the three windows has in common: a small top-level window owned by the main
// window, editable white boxes, and "Cetak", which prints the window as it shows.
class CatalogueCardWindow : public QWidget
{
    Q_OBJECT
public:
    BubbleButton *printButton() const { return m_cetak; }
    // A box by its name, null for a name the window lacks.
    QTextEdit *box(const QString &name) const;
    // A box's text with its lines joined by CR LF, as the builders give them.
    QString boxText(const QString &name) const;
    // Whether "Cetak" has given the window its print look, which lasts until it closes.
    bool inPrintLook() const { return m_printLook; }

    // Reads the entry of the code on the current connection and fills the boxes.
    void build(const std::optional<QString> &code);
    // CmdCetak: white, without the button, 500 twips shorter, then on the printer.
    void Cetak();

protected:
    CatalogueCardWindow(const QString &name, const QString &caption, int width, int height);
    virtual void fill(const std::optional<RowValues> &entry) = 0;

    // A white, multi-line, editable box without scroll bars.
    QTextEdit *addBox(const QString &name, const QRect &placeTwips, bool bordered,
                      const QFont &font, bool centred = false);
    // Gives the box the text when there is one; a box without one keeps its own.
    void setBox(const QString &name, const std::optional<QString> &text);
    void placePrintButton(int left, int top);

private:
    BubbleButton *m_cetak = nullptr;
    bool m_printLook = false;
};

// "Katalog Judul": the title card.
class FrmKatalogJudul : public CatalogueCardWindow
{
    Q_OBJECT
public:
    FrmKatalogJudul();

protected:
    void fill(const std::optional<RowValues> &entry) override;
};

// "Katalog Pengarang": the author card, outlined by four thin lines.
class FrmKatalogPengarang : public CatalogueCardWindow
{
    Q_OBJECT
public:
    FrmKatalogPengarang();

protected:
    void fill(const std::optional<RowValues> &entry) override;
};

// "Label Buku": twelve spine labels of the same entry, three rows of four.
class FrmKatalogLabelBuku : public CatalogueCardWindow
{
    Q_OBJECT
public:
    FrmKatalogLabelBuku();
    static constexpr int kLabels = 12;

protected:
    void fill(const std::optional<RowValues> &entry) override;
};

// The catalogue's openers: each builds its window for the selected entry's code (none when
// the list is empty), making the window on first use, and shows it in front, beside the
// main window, which stays usable. They return the window shown.
FrmKatalogJudul *openTitleCard(const std::optional<QString> &code);
FrmKatalogPengarang *openAuthorCard(const std::optional<QString> &code);
FrmKatalogLabelBuku *openSpineLabels(const std::optional<QString> &code);
