#include "CatalogueFixture.h"
#include "Code39Decoder.h"
#include "Driving.h"
#include "Fixtures.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"

#include "app/FrmUtama.h"
#include "frames/Shell.h"
#include "labels/Code39.h"
#include "labels/PictureSurface.h"
#include "labels/FrmKatalog.h"
#include "labels/FrmKatalogBarcode.h"
#include "print/PrintBackend.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

void clickButton(BubbleButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

const QImage &printedSheet(const PrintRecorder &recorder)
{
    static const QImage none;
    if (recorder.pages.size() != 1 || recorder.pages.first().pictures.size() != 1)
        return none;
    return recorder.pages.first().pictures.first().image;
}

QList<int> labelHeights(const FrmKatalogBarcode *sheet)
{
    QList<int> heights;
    for (int i = 1; i <= FrmKatalogBarcode::kLabels; ++i)
        heights << int(sheet->label(i)->outerHeightTwips());
    return heights;
}

// The colours of the one-pixel ring along the inside of the place.
QList<QRgb> borderColours(const QImage &image, const QRect &place)
{
    QList<QRgb> colours;
    const auto see = [&](int x, int y) {
        const QRgb c = image.pixel(x, y) | 0xff000000u;
        if (!colours.contains(c))
            colours << c;
    };
    for (int x = place.left(); x <= place.right(); ++x) {
        see(x, place.top());
        see(x, place.bottom());
    }
    for (int y = place.top(); y <= place.bottom(); ++y) {
        see(place.left(), y);
        see(place.right(), y);
    }
    return colours;
}

// The paper's printable area in screen pixels, which the printed sheet fills.
QSize printableArea()
{
    return QSize(int(PageLayout::kPrintableWidth / 0.75), int(PageLayout::kPrintableHeight / 0.75));
}

bool isBlank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

} // namespace

// The sheet of fifteen labels of one item code, as the catalogue opens it.
class TestLabelSheet : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    std::unique_ptr<PrintRecorder> m_recorder;
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;

    FrmKatalogBarcode *openFor(const QString &code)
    {
        FrmKatalogBarcode *sheet = FrmKatalogBarcode::showFor(code);
        return sheet && sheet->isVisible() ? sheet : nullptr;
    }
    // Another window of the program active, then the sheet again.
    void activateAgain(FrmKatalogBarcode *sheet)
    {
        m_main->activateWindow();
        QTRY_VERIFY(m_main->isActiveWindow());
        sheet->activateWindow();
        QTRY_VERIFY(sheet->isActiveWindow());
    }
    // Every label, cut from the printed sheet where it lies in the window with its thin
    // single-line border and some of the sheet round it, reads the code.
    void checkLabelsOnSheet(const FrmKatalogBarcode *sheet, const QImage &page,
                            const QString &code)
    {
        for (int i = 1; i <= FrmKatalogBarcode::kLabels; ++i) {
            const QRect place = sheet->label(i)->geometry();
            const QRect inner = place.adjusted(1, 1, -1, -1);
            const Code39Reading reading = decodeCode39(page.copy(place.adjusted(-6, -6, 6, 6)));
            QVERIFY2(reading.ok, qPrintable(QStringLiteral("label %1: %2")
                                                .arg(i).arg(reading.error)));
            QCOMPARE(reading.text, code);
            // Nothing of the window lies over a label on paper.
            QCOMPARE(page.copy(inner).convertToFormat(QImage::Format_RGB32),
                     sheet->label(i)->image().convertToFormat(QImage::Format_RGB32));
            QCOMPARE(borderColours(page, place), QList<QRgb>{qRgb(0, 0, 0)});
        }
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        QVERIFY(m_temp->openWithSchema());
        QVERIFY(addBookColumns());
        QVERIFY(storeBook(QStringLiteral("BK-01"),
                          {{QStringLiteral("Judul"), QStringLiteral(" Pemrograman Dasar ")}}));
        QVERIFY(storeBook(QStringLiteral("A7"),
                          {{QStringLiteral("Judul"), QStringLiteral("Atlas")}}));
        QVERIFY(storeBook(QStringLiteral(" C3  ")));
        m_main = openMainWindowAs(QStringLiteral("admin"), QStringLiteral("palvessa"));
        m_main->resize(1366, 768);
        m_recorder = std::make_unique<PrintRecorder>();
    }

    void cleanup()
    {
        m_recorder.reset();
        if (FrmKatalogBarcode *sheet = FrmKatalogBarcode::openSheet())
            sheet->close();
        closeWindows({QStringLiteral("FrmUtama")});
        flushDeletes();
        m_main = nullptr;
        m_temp.reset();
    }

    void opensForTheCodeBesideTheMainWindow()
    {
        FrmKatalogBarcode *sheet = openFor(QStringLiteral("BK-01"));
        QVERIFY(sheet);
        QVERIFY(sheet->isWindow());
        QCOMPARE(sheet->parentWidget(), m_main);
        QCOMPARE(sheet->windowTitle(), QStringLiteral(" Cetak Barcode"));
        QVERIFY(shell()->isEnabledForInput());
        QCOMPARE(sheet->nameBox()->text(), QStringLiteral("Pemrograman Dasar"));
        QCOMPARE(sheet->sizeBox()->currentText(), QStringLiteral("1200"));
        QCOMPARE(labelHeights(sheet), QList<int>(FrmKatalogBarcode::kLabels, 1200));
        // The list holds every code trimmed, in the stored order, and no code is chosen.
        QStringList listed;
        for (int i = 0; i < sheet->codeBox()->count(); ++i)
            listed << sheet->codeBox()->itemText(i);
        QCOMPARE(listed, QStringList({"BK-01", "A7", "C3"}));
        QTRY_VERIFY(sheet->codeBox()->hasFocus());
        QCOMPARE(sheet->sizeBox()->count(), 14);
        QCOMPARE(sheet->sizeBox()->itemText(13), QStringLiteral("2000"));
        // A second opening hands the same sheet the new code.
        QCOMPARE(openFor(QStringLiteral("A7")), sheet);
        QCOMPARE(sheet->nameBox()->text(), QStringLiteral("Atlas"));
        QCOMPARE(decodeCode39(sheet->label(15)->image()).text, QStringLiteral("A7"));
        // A code stored with blanks around it is not the trimmed one, and has no row.
        sheet->codeBox()->setEditText(QStringLiteral("C3"));
        QVERIFY(sheet->nameBox()->text().isEmpty());
        QTest::keyClicks(sheet->nameBox(), "Ketik");
        QTest::keyClicks(sheet->codeBox()->lineEdit(), "Z");
        QVERIFY(sheet->nameBox()->text().isEmpty());
        QCOMPARE(decodeCode39(sheet->label(1)->image()).text, QStringLiteral("C3Z"));
    }

    // The catalogue's "Label Barcode" hands its selected code on, or none before a fill.
    void drivenFromTheCatalogue()
    {
        CatalogueHooks hooks;
        hooks.labelSheet = [](const std::optional<QString> &code) {
            FrmKatalogBarcode::showFor(code);
        };
        setCatalogueHooks(hooks);
        shell()->openChild(QStringLiteral("FrmKatalog"), [] { return new FrmKatalog; });
        auto *katalog =
            qobject_cast<FrmKatalog *>(m_main->findChildWindow(QStringLiteral("FrmKatalog")));
        QVERIFY(katalog);
        clickAtCentre(katalog, "CmdLabelBarcode");
        FrmKatalogBarcode *sheet = FrmKatalogBarcode::openSheet();
        QVERIFY(sheet);
        QVERIFY(sheet->codeBox()->currentText().isEmpty());
        QVERIFY(isBlank(sheet->label(1)->image()));
        clickAtCentre(katalog, "CmdSemua");
        const std::optional<QString> code = katalog->selectedCode();
        QVERIFY(code);
        clickAtCentre(katalog, "CmdLabelBarcode");
        QCOMPARE(FrmKatalogBarcode::openSheet(), sheet);
        QCOMPARE(sheet->codeBox()->currentText(), *code);
        for (int i = 1; i <= FrmKatalogBarcode::kLabels; ++i)
            QCOMPARE(decodeCode39(sheet->label(i)->image()).text, code39UpperCase(*code));
        // A catalogue without a selection leaves the open sheet's code alone.
        QTest::keyClicks(katalog->searchBox(), QStringLiteral("tidak ada"));
        clickAtCentre(katalog, "CmdCari");
        QVERIFY(!katalog->selectedCode());
        clickAtCentre(katalog, "CmdLabelBarcode");
        QCOMPARE(sheet->codeBox()->currentText(), *code);
        // Both stay usable: the main window is not blocked by the sheet.
        QVERIFY(shell()->isEnabledForInput());
        QVERIFY(m_main->isEnabled());
        setCatalogueHooks({});
    }

    void printsFifteenLabelsThreeAcross_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("rowStep");
        QTest::addColumn<QString>("code");
        QTest::newRow("1200") << "1200" << 1500 << "bk-01";
        QTest::newRow("2000") << "2000" << 2300 << "a7";
        QTest::newRow("700") << "700" << 1000 << "bk-01";
    }

    void printsFifteenLabelsThreeAcross()
    {
        QFETCH(QString, size);
        QFETCH(int, rowStep);
        QFETCH(QString, code);
        FrmKatalogBarcode *sheet = openFor(code);
        QVERIFY(sheet);
        if (size != sheet->sizeBox()->currentText())
            chooseEntry(sheet->sizeBox(), size);
        QCOMPARE(labelHeights(sheet), QList<int>(FrmKatalogBarcode::kLabels, size.toInt()));
        // Five rows of 2000 need a taller window than the design's.
        sheet->resize(sheet->width(), 900);
        const double w = sheet->label(1)->outerWidthTwips();
        for (int i = 0; i < FrmKatalogBarcode::kLabels; ++i) {
            const int row = i / 3;
            const int column = i % 3;
            const QPoint expected(int((120 + column * (w + 200)) / 15),
                                  int((120 + row * rowStep) / 15.0));
            QCOMPARE(sheet->label(i + 1)->pos(), expected);
        }
        const int heightBefore = sheet->height();
        clickButton(sheet->printButton());
        QVERIFY(m_seams.messages->shown.isEmpty());
        QCOMPARE(m_recorder->finished, 1);
        const QImage page = printedSheet(*m_recorder);
        QVERIFY(!page.isNull());
        // The print look: white, no buttons, the frame at the corner, 500 twips shorter;
        // on paper the printable area.
        QCOMPARE(page.size(), printableArea());
        QCOMPARE(sheet->height(), heightBefore - 33);
        QCOMPARE(sheet->labelFrame()->size(), sheet->size());
        QVERIFY(!sheet->printButton()->isVisible());
        QVERIFY(!sheet->copyButton()->isVisible());
        QCOMPARE(sheet->labelFrame()->pos(), QPoint(0, 0));
        QVERIFY(sheet->inPrintLook());
        QCOMPARE(page.pixel(page.width() - 2, page.height() - 2), qRgb(255, 255, 255));
        checkLabelsOnSheet(sheet, page, code.toUpper());
        // The code and name stay in use in the print look.
        sheet->codeBox()->setEditText(QStringLiteral("C3"));
        QCOMPARE(decodeCode39(sheet->label(8)->image()).text, QStringLiteral("C3"));
    }

    // On screen each label shows its drawing inside a thin black line, which the label's
    // height includes.
    void labelsHaveAThinBorderOnScreen()
    {
        FrmKatalogBarcode *sheet = openFor(QStringLiteral("BK-01"));
        QVERIFY(sheet);
        for (int i = 1; i <= FrmKatalogBarcode::kLabels; ++i) {
            PictureSurface *label = sheet->label(i);
            QCOMPARE(label->height(), 1200 / 15);
            const QImage shot = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(shot.size(), label->size());
            QCOMPARE(borderColours(shot, shot.rect()), QList<QRgb>{qRgb(0, 0, 0)});
            QCOMPARE(label->image().size(), label->size() - QSize(2, 2));
            QCOMPARE(shot.copy(label->innerRect()),
                     label->image().convertToFormat(QImage::Format_RGB32));
            QCOMPARE(decodeCode39(shot.copy(label->innerRect())).text, QStringLiteral("BK-01"));
        }
    }

    void typedSizeAppliesAtTheNextActivation()
    {
        FrmKatalogBarcode *sheet = openFor(QStringLiteral("A7"));
        QVERIFY(sheet);
        typeInto(sheet, "TxtUkuran", QStringLiteral("2500"));
        QCOMPARE(labelHeights(sheet), QList<int>(FrmKatalogBarcode::kLabels, 1200));
        activateAgain(sheet);
        QTRY_COMPARE(labelHeights(sheet), QList<int>(FrmKatalogBarcode::kLabels, 2500));
        QCOMPARE(sheet->label(4)->pos().y(), (120 + 2800) / 15);
        QCOMPARE(decodeCode39(sheet->label(1)->image()).text, QStringLiteral("A7"));
        QCOMPARE(decodeCode39(sheet->label(1)->image()).module, 4);
        // Picked from the list, a size applies at once.
        chooseEntry(sheet->sizeBox(), QStringLiteral("800"));
        QCOMPARE(labelHeights(sheet), QList<int>(FrmKatalogBarcode::kLabels, 800));
    }

    void oddSizesNeverBreakTheSheet_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("blank");
        QTest::newRow("text") << "besar" << 0 << false;
        QTest::newRow("zero") << "0" << 0 << false;
        QTest::newRow("negative") << "-300" << 1200 << false;
        QTest::newRow("leading number") << "900 twips" << 900 << false;
        QTest::newRow("huge") << "99999999" << 1200 << true;
        QTest::newRow("overflow") << "1e400" << 1200 << true;
    }

    void oddSizesNeverBreakTheSheet()
    {
        QFETCH(QString, typed);
        QFETCH(int, height);
        QFETCH(bool, blank);
        FrmKatalogBarcode *sheet = openFor(QStringLiteral("A7"));
        QVERIFY(sheet);
        typeInto(sheet, "TxtUkuran", typed);
        sheet->TxtUkuranClick();
        QCOMPARE(labelHeights(sheet), QList<int>(FrmKatalogBarcode::kLabels, height));
        if (!blank)
            return;
        QVERIFY(isBlank(sheet->label(1)->image()));
        QVERIFY(isBlank(sheet->label(15)->image()));
        clickButton(sheet->printButton());
        clickButton(sheet->copyButton());
        QVERIFY(m_recorder->documents.isEmpty());
        QVERIFY(m_seams.clipboard->images.isEmpty());
        QCOMPARE(m_seams.messages->shown.size(), 2);
        QVERIFY(m_seams.messages->shown.first().text.contains("ukuran yang lebih kecil"));
        QVERIFY(!sheet->inPrintLook());
        // A sensible size draws again.
        chooseEntry(sheet->sizeBox(), QStringLiteral("1000"));
        QCOMPARE(decodeCode39(sheet->label(15)->image()).text, QStringLiteral("A7"));
    }

    // A size that reads as no height the sheet can draw: told to type one, nothing goes out.
    void sizesThatAreNoHeightAreRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("activated");
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("letters, activated") << "abc" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("empty, activated") << "" << true;
        QTest::newRow("comma and exponent") << "1,5e3" << false;
        QTest::newRow("comma and exponent, activated") << "1,5e3" << true;
        QTest::newRow("grouped") << "1.200" << false;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("negative") << "-300" << true;
        QTest::newRow("just below the shortest") << "699" << false;
    }

    void sizesThatAreNoHeightAreRefused()
    {
        QFETCH(QString, typed);
        QFETCH(bool, activated);
        FrmKatalogBarcode *sheet = openFor(QStringLiteral("A7"));
        QVERIFY(sheet);
        typeInto(sheet, "TxtUkuran", typed);
        if (activated)
            activateAgain(sheet);
        clickButton(sheet->copyButton());
        clickButton(sheet->printButton());
        QVERIFY(m_recorder->documents.isEmpty());
        QVERIFY(m_recorder->pages.isEmpty());
        QVERIFY(m_seams.clipboard->images.isEmpty());
        const QList<MessageRequest> &shown = m_seams.messages->shown;
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).text,
                 QStringLiteral("Ukuran label barcode tidak bisa dibuat, tidak ada yang di copy. "
                                "Ketik angka antara 700 dan 16000, misalnya 1200."));
        QCOMPARE(shown.at(1).text,
                 QStringLiteral("Ukuran label barcode tidak bisa dibuat, tidak ada yang dicetak. "
                                "Ketik angka antara 700 dan 16000, misalnya 1200."));
        for (const MessageRequest &message : shown) {
            QCOMPARE(message.title, QStringLiteral("Cetak Barcode"));
            QCOMPARE(message.icon, MsgIcon::Warning);
        }
        QVERIFY(!sheet->inPrintLook());
        QVERIFY(sheet->printButton()->isVisible());
        // No label shows what would not be printed.
        QVERIFY(isBlank(sheet->label(1)->image()));
        QVERIFY(isBlank(sheet->label(15)->image()));
        // Typed as a number, the size prints at once.
        typeInto(sheet, "TxtUkuran", QStringLiteral("700"));
        clickButton(sheet->printButton());
        QCOMPARE(m_seams.messages->shown.size(), 2);
        QCOMPARE(m_recorder->finished, 1);
        QCOMPARE(labelHeights(sheet), QList<int>(FrmKatalogBarcode::kLabels, 700));
        checkLabelsOnSheet(sheet, printedSheet(*m_recorder), QStringLiteral("A7"));
    }

    // Long codes at large sizes would need hundreds of megabytes for labels no paper holds.
    void labelsTooBigToDrawStayBlank()
    {
        const QString code(250, QLatin1Char('K'));
        FrmKatalogBarcode *sheet = openFor(code);
        QVERIFY(sheet);
        QCOMPARE(decodeCode39(sheet->label(1)->image()).text, code);
        typeInto(sheet, "TxtUkuran", QStringLiteral("15000"));
        sheet->TxtUkuranClick();
        QCOMPARE(labelHeights(sheet), QList<int>(FrmKatalogBarcode::kLabels, 15000));
        QVERIFY(isBlank(sheet->label(1)->image()));
        QVERIFY(sheet->label(15)->image().width() * sheet->label(15)->image().height() < 3e6);
        clickButton(sheet->copyButton());
        QVERIFY(m_seams.clipboard->images.isEmpty());
        QCOMPARE(m_seams.messages->shown.size(), 1);
        // A short code at that size still draws.
        sheet->codeBox()->setEditText(QStringLiteral("A7"));
        QCOMPARE(decodeCode39(sheet->label(1)->image()).text, QStringLiteral("A7"));
    }

    void copiesTheTopLeftLabel()
    {
        FrmKatalogBarcode *sheet = openFor(QStringLiteral("BK-01"));
        QVERIFY(sheet);
        const QImage label = sheet->label(1)->image();
        clickButton(sheet->copyButton());
        QCOMPARE(m_seams.clipboard->images.size(), 1);
        QCOMPARE(m_seams.clipboard->images.first(), label);
        const Code39Reading reading = decodeCode39(m_seams.clipboard->images.first());
        QVERIFY2(reading.ok, qPrintable(reading.error));
        QCOMPARE(reading.text, QStringLiteral("BK-01"));
        QCOMPARE(m_seams.messages->shown.size(), 1);
        const MessageRequest &message = m_seams.messages->shown.first();
        QCOMPARE(message.text, QStringLiteral("Label barcode berhasil di copy di clipboard ! "));
        QVERIFY(message.title.isEmpty());
        QCOMPARE(message.icon, MsgIcon::Information);
        QVERIFY(sheet->inPrintLook());
        QVERIFY(!sheet->copyButton()->isVisible());
        QVERIFY(m_recorder->documents.isEmpty());
    }

    // The third column ends 120 + 3W + 400 twips in, with W = 15 x (2 + module x (13 x
    // (length + 2) + 19)): 13 modules a character, 19 of quiet zone and the border's two
    // pixels. The paper's printable width, 11186 twips, is narrower than the window.
    void refusesCodesTooLongForTheSheet_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("printed");
        QTest::newRow("5 at 1200") << "1200" << "ABCDE" << true;
        QTest::newRow("6 at 1200") << "1200" << "ABCDEF" << false;
        QTest::newRow("7 at 1200") << "1200" << "ABCDEFG" << false;
        QTest::newRow("14 at 700") << "700" << "ABCDEFGHIJKLMN" << true;
        QTest::newRow("15 at 700") << "700" << "ABCDEFGHIJKLMNO" << false;
        QTest::newRow("3 at 2000") << "2000" << "ABC" << false;
    }

    void refusesCodesTooLongForTheSheet()
    {
        QFETCH(QString, size);
        QFETCH(QString, code);
        QFETCH(bool, printed);
        FrmKatalogBarcode *sheet = openFor(code);
        QVERIFY(sheet);
        if (size != sheet->sizeBox()->currentText())
            chooseEntry(sheet->sizeBox(), size);
        const int heightBefore = sheet->height();
        clickButton(sheet->printButton());
        if (printed) {
            QVERIFY(m_seams.messages->shown.isEmpty());
            checkLabelsOnSheet(sheet, printedSheet(*m_recorder), code);
            return;
        }
        QVERIFY(m_recorder->documents.isEmpty());
        QCOMPARE(m_seams.messages->shown.size(), 1);
        const QString text = m_seams.messages->shown.first().text;
        QVERIFY2(text.contains(QStringLiteral("ukuran yang lebih kecil"))
                     && text.contains(QStringLiteral("kode yang lebih pendek")),
                 qPrintable(text));
        // The sheet keeps its look, so the user can mend and print.
        QVERIFY(!sheet->inPrintLook());
        QVERIFY(sheet->printButton()->isVisible());
        QCOMPARE(sheet->height(), heightBefore);
        QCOMPARE(sheet->labelFrame()->pos(), QPoint(0, 64));
    }

    // The sheet is drawn for the paper, not cut at the window: the tallest sizes offered
    // print whole from a window no taller than its design, as a 1366 x 768 screen leaves it,
    // or one made smaller still.
    void tallSizesPrintFromASmallWindow_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QSize>("window"); // empty: as it opens
        QTest::newRow("1900") << "1900" << QSize();
        QTest::newRow("2000") << "2000" << QSize();
        QTest::newRow("2000, a small window") << "2000" << QSize(400, 300);
        QTest::newRow("1200, a small window") << "1200" << QSize(300, 200);
    }

    void tallSizesPrintFromASmallWindow()
    {
        QFETCH(QString, size);
        QFETCH(QSize, window);
        FrmKatalogBarcode *sheet = openFor(QStringLiteral("A7"));
        QVERIFY(sheet);
        if (window.isValid())
            sheet->resize(window);
        QVERIFY(sheet->height() <= 8625 / 15);
        if (size != sheet->sizeBox()->currentText())
            chooseEntry(sheet->sizeBox(), size);
        // The last row lies below the window.
        QVERIFY(sheet->label(15)->geometry().bottom() > sheet->height());
        const QSize before = sheet->size();
        clickButton(sheet->printButton());
        QVERIFY2(m_seams.messages->shown.isEmpty(),
                 qPrintable(m_seams.messages->shown.value(0).text));
        QCOMPARE(m_recorder->finished, 1);
        const QImage page = printedSheet(*m_recorder);
        QCOMPARE(page.size(), printableArea());
        checkLabelsOnSheet(sheet, page, QStringLiteral("A7"));
        // The window keeps the print look on screen, its size as the look makes it.
        QVERIFY(sheet->inPrintLook());
        QCOMPARE(sheet->size(), before - QSize(0, 33));
        QCOMPARE(sheet->labelFrame()->size(), sheet->size());
    }

    // A size whose labels the paper's printable area does not hold is refused, however
    // large the window: labels of 3000 would leave the fifth row 11920 + 3000 twips down,
    // and their bars of module 5 make three of even one character wider than the paper.
    void refusesSizesBeyondThePaper()
    {
        FrmKatalogBarcode *sheet = openFor(QStringLiteral("A"));
        QVERIFY(sheet);
        sheet->resize(1200, 1200);
        typeInto(sheet, "TxtUkuran", QStringLiteral("3000"));
        clickButton(sheet->printButton());
        QVERIFY(m_recorder->documents.isEmpty());
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QVERIFY(m_seams.messages->shown.first().text.contains("ukuran yang lebih kecil"));
        QVERIFY(!sheet->inPrintLook());
        // The tallest that fits prints.
        typeInto(sheet, "TxtUkuran", QStringLiteral("2900"));
        clickButton(sheet->printButton());
        QCOMPARE(m_seams.messages->shown.size(), 1);
        checkLabelsOnSheet(sheet, printedSheet(*m_recorder), QStringLiteral("A"));
    }

    void refusesCharactersWithoutBars_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("named");
        QTest::newRow("hash") << "A#1" << "\"#\"";
        QTest::newRow("star") << "A*B" << "\"*\"";
        QTest::newRow("sharp s") << QString::fromUtf8("ß1") << QString::fromUtf8("\"ß\"");
    }

    void refusesCharactersWithoutBars()
    {
        QFETCH(QString, code);
        QFETCH(QString, named);
        FrmKatalogBarcode *sheet = openFor(code);
        QVERIFY(sheet);
        // Cleared, the box leaves the same labels in view, which stay refused.
        sheet->codeBox()->setEditText(QString());
        clickButton(sheet->printButton());
        clickButton(sheet->copyButton());
        QVERIFY(m_recorder->documents.isEmpty());
        QVERIFY(m_seams.clipboard->images.isEmpty());
        QCOMPARE(m_seams.messages->shown.size(), 2);
        QVERIFY(m_seams.messages->shown.at(0).text.contains(named));
        QVERIFY(m_seams.messages->shown.at(1).text.contains(named));
        QVERIFY(!sheet->inPrintLook());
    }

    void emptyCodeDrawsNothing()
    {
        FrmKatalogBarcode *sheet = openFor(QString());
        QVERIFY(sheet);
        QVERIFY(sheet->codeBox()->currentText().isEmpty());
        QVERIFY(sheet->nameBox()->text().isEmpty());
        for (int i = 1; i <= FrmKatalogBarcode::kLabels; ++i)
            QVERIFY(isBlank(sheet->label(i)->image()));
        // Cleared after a code: the name goes, the labels keep the code they showed.
        sheet->codeBox()->setEditText(QStringLiteral("BK-01"));
        QCOMPARE(sheet->nameBox()->text(), QStringLiteral("Pemrograman Dasar"));
        typeInto(sheet, "Text1", QStringLiteral("   "));
        QVERIFY(sheet->nameBox()->text().isEmpty());
        QCOMPARE(decodeCode39(sheet->label(15)->image()).text, QStringLiteral("BK-01"));
    }

    void nameStaysWithoutATitleColumn()
    {
        QVERIFY(executeSql(QStringLiteral("ALTER TABLE MASTERBARANG DROP COLUMN Judul")));
        FrmKatalogBarcode *sheet = openFor(QString());
        QVERIFY(sheet);
        QTest::keyClicks(sheet->nameBox(), "Buku Tulis");
        sheet->codeBox()->setEditText(QStringLiteral("A7"));
        QCOMPARE(sheet->nameBox()->text(), QStringLiteral("Buku Tulis"));
        QCOMPARE(decodeCode39(sheet->label(1)->image()).text, QStringLiteral("A7"));
    }

    // On paper each pixel is a whole number of dots, so every bar keeps its width.
    void paperAt600DpiStillReads()
    {
        FrmKatalogBarcode *sheet = openFor(QStringLiteral("BK-01"));
        QVERIFY(sheet);
        clickButton(sheet->printButton());
        QCOMPARE(m_recorder->pages.size(), 1);
        const double dotsPerPoint = 600 / 72.0;
        QImage paper(int(PageLayout::kPaperWidth * dotsPerPoint),
                     int(PageLayout::kPaperHeight * dotsPerPoint), QImage::Format_RGB32);
        paper.fill(Qt::white);
        {
            QPainter painter(&paper);
            Printing::paintPage(painter, m_recorder->pages.first(), dotsPerPoint);
        }
        // 6.25 dots a pixel painted as 6, from the corner of the printable area.
        const int dotsPerPixel = 6;
        const int corner = int(std::lround(PageLayout::kMargin * dotsPerPoint));
        for (int i = 1; i <= FrmKatalogBarcode::kLabels; ++i) {
            // The border and some of the sheet round it, as a scanner sees the label.
            const QRect place = sheet->label(i)->geometry().adjusted(-6, -6, 6, 6);
            const QRect onPaper(corner + place.x() * dotsPerPixel,
                                corner + place.y() * dotsPerPixel,
                                place.width() * dotsPerPixel, place.height() * dotsPerPixel);
            const Code39Reading reading = decodeCode39(paper.copy(onPaper));
            QVERIFY2(reading.ok, qPrintable(QStringLiteral("label %1: %2")
                                                .arg(i).arg(reading.error)));
            QCOMPARE(reading.text, QStringLiteral("BK-01"));
            // Module 2 on screen, the same whole number of dots per pixel everywhere.
            QCOMPARE(reading.module % 2, 0);
            QVERIFY(reading.module >= 12);
        }
    }

    // Every size the list offers, with the longest code its labels hold three across on
    // the paper, printed and painted at 300 dots an inch: each label, border and all, reads
    // with ten modules of white either side and white above the bars.
    void everyOfferedSizeScansOnPaper_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("code");
        for (int size = 700; size <= 2000; size += 100) {
            // The module is a fortieth of the bars' share of the height: 1, 2 or 3 pixels.
            const QString code = size < 1200   ? QStringLiteral("BK-0123456789X")
                                 : size < 1800 ? QStringLiteral("BK-01")
                                               : QStringLiteral("A7");
            QTest::addRow("%d", size) << QString::number(size) << code;
        }
    }

    void everyOfferedSizeScansOnPaper()
    {
        QFETCH(QString, size);
        QFETCH(QString, code);
        FrmKatalogBarcode *sheet = openFor(code);
        QVERIFY(sheet);
        if (size != sheet->sizeBox()->currentText())
            chooseEntry(sheet->sizeBox(), size);
        sheet->resize(sheet->width(), 900);
        clickButton(sheet->printButton());
        QVERIFY2(m_seams.messages->shown.isEmpty(),
                 qPrintable(m_seams.messages->shown.value(0).text));
        QCOMPARE(m_recorder->pages.size(), 1);
        const double dotsPerPoint = 300 / 72.0;
        QImage paper(int(PageLayout::kPaperWidth * dotsPerPoint),
                     int(PageLayout::kPaperHeight * dotsPerPoint), QImage::Format_RGB32);
        paper.fill(Qt::white);
        {
            QPainter painter(&paper);
            Printing::paintPage(painter, m_recorder->pages.first(), dotsPerPoint);
        }
        // 3.125 dots a pixel painted as 3, from the corner of the printable area.
        const int dotsPerPixel = 3;
        const int corner = int(std::lround(PageLayout::kMargin * dotsPerPoint));
        const int module = code39Module(sheet->label(1)->innerHeightPixels() - 200 / 15.0);
        for (int i = 1; i <= FrmKatalogBarcode::kLabels; ++i) {
            const QRect place = sheet->label(i)->geometry();
            // The label lies whole within the printable area.
            QVERIFY(place.right() < PageLayout::kPrintableWidth / 0.75);
            QVERIFY(place.bottom() < PageLayout::kPrintableHeight / 0.75);
            const QRect around = place.adjusted(-6, -6, 6, 6);
            const QImage cut = paper.copy(corner + around.x() * dotsPerPixel,
                                          corner + around.y() * dotsPerPixel,
                                          around.width() * dotsPerPixel,
                                          around.height() * dotsPerPixel);
            const Code39Reading reading = decodeCode39(cut);
            QVERIFY2(reading.ok, qPrintable(QStringLiteral("label %1: %2")
                                                .arg(i).arg(reading.error)));
            QCOMPARE(reading.text, code);
            QCOMPARE(reading.module, module * dotsPerPixel);
        }
        // The columns follow the wider labels, the rows the height as before.
        const int w = sheet->label(1)->width();
        QCOMPARE(w, 2 + code39WidthPixels(code, module));
        QCOMPARE(sheet->label(2)->x() - sheet->label(1)->x(), int((w * 15 + 200) / 15.0));
        QCOMPARE(sheet->label(4)->y() - sheet->label(1)->y(), (size.toInt() + 300) / 15);
    }
};

QTEST_MAIN(TestLabelSheet)
#include "tst_labelsheet.moc"
