#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class BubbleButton;
class PictureSurface;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

// The label sheet: fifteen identical barcode labels of one item code, three across and
// five down, printed as the window's own image or copied one label to the clipboard.
// A top-level window owned by the main window, which stays usable beside it.
class FrmKatalogBarcode : public QWidget
{
    Q_OBJECT
public:
    // Owned by the main window when no parent is given.
    explicit FrmKatalogBarcode(QWidget *parent = nullptr);

    static constexpr int kLabels = 15;
    static constexpr int kColumns = 3;
    // Taller labels would not fit a sheet of paper; they are left blank.
    static constexpr int kTallestLabel = 16000;
    // The list's smallest size: shorter labels leave the bars little height above their two
    // lines of text. A size that reads below it, as a text that is no number does, is refused.
    static constexpr int kShortestLabel = 700;

    // The catalogue's way in: the one sheet, made on first use, given the code in Text1,
    // shown and brought to the front.
    static FrmKatalogBarcode *showFor(const std::optional<QString> &code);
    // The open sheet, null when there is none.
    static FrmKatalogBarcode *openSheet();

    QComboBox *codeBox() const { return m_text1; }
    QComboBox *sizeBox() const { return m_ukuran; }
    QLineEdit *nameBox() const { return m_nama; }
    QFrame *labelFrame() const { return m_frame; }
    // Label 1 to 15, row by row.
    PictureSurface *label(int number) const;
    BubbleButton *printButton() const { return m_cetak; }
    BubbleButton *copyButton() const { return m_copy; }
    bool inPrintLook() const { return m_printLook; }

    // Fills the code list with every item code.
    void TampilkanBarang();
    // Shows the name of the item whose code is in Text1.
    void TampilkanDataBarang();
    // Draws the fifteen labels.
    void Gambar();
    // Lays the labels out from the first one's size.
    void Ukuran();
    // Text1's change: the item's name, then the labels.
    void Text1Change();
    // A size picked from the list, and every activation: the height, then the labels.
    void TxtUkuranClick();
    // CmdCetak: the sheet on the default printer, in its print look.
    void Cetak();
    // CmdCopy: the top-left label on the clipboard, in the print look.
    void Copy();
    // What the window's becoming active runs.
    void Activate();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The refusal of a size below the shortest label, saying what was not done.
    QString sizeRefusal(const QString &nothingDone) const;
    // Why the sheet cannot go on paper whole; empty when it can.
    QString printRefusal() const;
    // Why the first label cannot go on the clipboard; empty when it can.
    QString copyRefusal() const;
    void refuse(const QString &message);
    void enterPrintLook();

    QLabel *m_label1;
    QComboBox *m_text1;
    QLabel *m_label2;
    QComboBox *m_ukuran;
    QLineEdit *m_nama;
    BubbleButton *m_cetak;
    BubbleButton *m_copy;
    QFrame *m_frame;
    QList<PictureSurface *> m_labels;
    // Label places in twips within the frame, kept exact for the layout's sums.
    QList<double> m_left;
    QList<double> m_top;
    // The code the labels show, which may be an earlier one than Text1 holds.
    QString m_drawnCode;
    bool m_tooTall = false;
    bool m_tooShort = false;
    bool m_tooBig = false;
    bool m_printLook = false;
};
