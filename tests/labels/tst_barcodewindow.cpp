/*
 * Drives the barcode window inside a real main window and reads its pictures back with a Code 39
 * decoder. Codes are typed into the code box, the surfaces redraw, and a click on a print button
 * sends a form to the PrintRecorder, whose pages are then examined pixel by pixel and decoded.
 * Messages and clipboard images are caught in m_seams. init() and cleanup() build and remove the
 * database, the main window and the recorder around each test and data row, so no test depends on
 * another.
 */
#include "Code39Decoder.h"
#include "Driving.h"
#include "Fixtures.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"

#include "app/FrmUtama.h"
#include "frames/Shell.h"
#include "labels/Code39.h"
#include "labels/PictureSurface.h"
#include "labels/FrmBarcode.h"
#include "print/PrintBackend.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QtTest>

#include <memory>

namespace {

// The most characters the code box takes; tests that need a code that still fits the form in the
// largest sizes use its first 22.
const QString kLong23 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVW");

void clickButton(BubbleButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// The print form's image lies over the whole recorded picture at its size on screen.
const QImage &printedForm(const PrintRecorder &recorder)
{
    // Static because the function returns a reference. Anything but one page with one picture
    // gives this null image, so the caller's check of size or text fails instead of reading a
    // wrong picture.
    static const QImage none;
    if (recorder.pages.size() != 1 || recorder.pages.first().pictures.size() != 1)
        return none;
    return recorder.pages.first().pictures.first().image;
}

} // namespace

// The barcode window: six heights of one typed code, each printed alone.
class TestBarcodeWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    std::unique_ptr<PrintRecorder> m_recorder;
    TestSeams m_seams;
    // Not owned here: cleanup() closes the window by name and then clears the pointer.
    FrmUtama *m_main = nullptr;

    FrmBarcode *openWindow()
    {
        // A window already open under this name is returned as it stands, so a second call in a
        // test does not start afresh. The cast gives null if the child is of another class, hence
        // the QVERIFY in the tests.
        return qobject_cast<FrmBarcode *>(shell()->openChild(
            QStringLiteral("FrmBarcode"), [] { return new FrmBarcode; }));
    }
    FrmBarcode *openWindowWith(const QString &typed)
    {
        FrmBarcode *window = openWindow();
        // Key by key, as a user types, so the redraw after each character and the length limit
        // both take part.
        if (window)
            QTest::keyClicks(window->codeBox(), typed);
        return window;
    }
    // Sizes count from 1 but the list from 0, so size 4 is at index 3. A QImage copy detaches when
    // either side is written to, so a later redraw does not alter the list.
    QList<QImage> pictures(FrmBarcode *window) const
    {
        QList<QImage> images;
        for (int size = 1; size <= FrmBarcode::kSizes; ++size)
            images << window->surface(size)->image();
        return images;
    }

private slots:
    // Runs once, before the first window is built.
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        QVERIFY(m_temp->openWithSchema());
        m_main = openMainWindowAs(QStringLiteral("admin"), QStringLiteral("palvessa"));
        m_main->resize(1366, 768);
        m_recorder = std::make_unique<PrintRecorder>();
    }

    // The windows are closed and their deletion is flushed before the database goes, so they do
    // not outlive it.
    void cleanup()
    {
        m_recorder.reset();
        closeWindows({QStringLiteral("FrmUtama")});
        flushDeletes();
        m_main = nullptr;
        m_temp.reset();
    }

    void opensBlankInItsDesignedPlace()
    {
        FrmBarcode *window = openWindow();
        QVERIFY(window);
        auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        QVERIFY(frame);
        // The state may settle only after further events; QTRY_VERIFY keeps processing them until
        // it holds or time runs out.
        QTRY_VERIFY(!frame->isMaximized());
        QCOMPARE(frame->geometry(), QRect(4, 4, 907, 620));
        QCOMPARE(window->size(), QSize(907, 620));
        QVERIFY(window->codeBox()->text().isEmpty());
        QCOMPARE(window->codeBox()->objectName(), QStringLiteral("Text1"));
        // Positions are in twips, 15 to a pixel, and the division drops the rest: top 1800 is
        // pixel 120, height 850 is 56 pixels.
        const int tops[] = {1800, 2640, 3600, 4680, 5880, 7200};
        const int heights[] = {500, 600, 700, 850, 900, 1000};
        const int buttonTops[] = {1560, 2400, 3360, 4440, 5640, 6960};
        for (int size = 1; size <= FrmBarcode::kSizes; ++size) {
            PictureSurface *surface = window->surface(size);
            QCOMPARE(surface->objectName(), QStringLiteral("Picture%1").arg(size));
            QCOMPARE(surface->geometry(), QRect(120, tops[size - 1] / 15, 200,
                                                heights[size - 1] / 15));
            QCOMPARE(surface->image().pixel(100, 10), qRgb(255, 255, 255));
            // The first button has no number; the others run from CmdCetak2 to CmdCetak6.
            const QString button = size == 1 ? QStringLiteral("CmdCetak")
                                             : QStringLiteral("CmdCetak%1").arg(size);
            QCOMPARE(window->printButton(size)->objectName(), button);
            QCOMPARE(window->printButton(size)->geometry(),
                     QRect(120, buttonTops[size - 1] / 15, 73, 17));
        }
        // Opened again, it is the same window as it was left.
        QTest::keyClicks(window->codeBox(), "A1");
        QCOMPARE(openWindow(), window);
        QTRY_VERIFY(!frame->isMaximized());
        QCOMPARE(window->codeBox()->text(), QStringLiteral("A1"));
        // Keluar sits 1600 twips from the right and 1000 from the bottom.
        QCOMPARE(window->findChild<BubbleButton *>("CmdKeluar")->pos(),
                 QPoint((13605 - 1600) / 15, (9300 - 1000) / 15));
    }

    void everyKeystrokeDrawsSixSizes()
    {
        FrmBarcode *window = openWindowWith("ab-12");
        QVERIFY(window);
        // Pixels per narrow bar: sizes 1 to 4 differ in height alone, while 5 and 6 are also twice
        // as wide.
        const int modules[] = {1, 1, 1, 1, 2, 2};
        for (int size = 1; size <= FrmBarcode::kSizes; ++size) {
            const QImage image = window->surface(size)->image();
            const Code39Reading reading = decodeCode39(image);
            QVERIFY2(reading.ok, qPrintable(reading.error));
            // Code 39 has no small letters, so what was typed as ab-12 is drawn in capitals.
            QCOMPARE(reading.text, QStringLiteral("AB-12"));
            QCOMPARE(reading.module, modules[size - 1]);
            // Each character adds 13 modules, and the quiet zones with the start and stop signs
            // 45: five characters make 110 pixels at module 1 and 220 at module 2.
            QCOMPARE(window->surface(size)->width(),
                     code39WidthPixels("AB-12", modules[size - 1]));
        }
        // Deleting the last character clears all six and keeps the widths it left.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(window->codeBox(), Qt::Key_Backspace);
        // Four of five characters are gone and "A" is left. Its widths are noted before the last
        // Backspace, because the emptied surfaces are expected to keep them.
        QList<int> widths;
        for (int size = 1; size <= FrmBarcode::kSizes; ++size)
            widths << window->surface(size)->width();
        QCOMPARE(widths.first(), code39WidthPixels("A", 1));
        QTest::keyClick(window->codeBox(), Qt::Key_Backspace);
        QVERIFY(window->codeBox()->text().isEmpty());
        for (int size = 1; size <= FrmBarcode::kSizes; ++size) {
            QCOMPARE(window->surface(size)->width(), widths.at(size - 1));
            QVERIFY(!decodeCode39(window->surface(size)->image()).ok);
            QCOMPARE(window->surface(size)->image().pixel(5, 5), qRgb(255, 255, 255));
        }
    }

    void takesAtMost23Characters()
    {
        FrmBarcode *window = openWindow();
        QVERIFY(window);
        // insert() brings all 26 characters at once, as pasting does, and the box cuts them to 23;
        // the key typed afterwards must find no room.
        window->codeBox()->insert(kLong23 + QStringLiteral("XYZ"));
        QCOMPARE(window->codeBox()->text(), kLong23);
        QTest::keyClicks(window->codeBox(), "Q");
        QCOMPARE(window->codeBox()->text(), kLong23);
        QCOMPARE(decodeCode39(window->surface(6)->image()).text, kLong23);
        // 23 characters take 13 x 23 + 45 = 344 modules, so 344 pixels in size 1 and 688 in size
        // 6.
        QCOMPARE(window->surface(6)->width(), 688);
        QCOMPARE(window->surface(1)->width(), 344);
    }

    void printsOneSizeOnTheForm_data()
    {
        QTest::addColumn<int>("size");
        for (int size = 1; size <= FrmBarcode::kSizes; ++size)
            QTest::addRow("size %d", size) << size;
    }

    void printsOneSizeOnTheForm()
    {
        QFETCH(int, size);
        FrmBarcode *window = openWindowWith("kd-0042");
        QVERIFY(window);
        // Taken before the click, both as the picture expected on the form and to show later that
        // printing left the window alone.
        const QList<QImage> before = pictures(window);
        clickButton(window->printButton(size));

        QVERIFY(m_seams.messages->shown.isEmpty());
        QCOMPARE(m_recorder->finished, 1);
        QCOMPARE(m_recorder->pages.size(), 1);
        const PrintedPicture &printed = m_recorder->pages.first().pictures.first();
        // The form at its size on screen: 10425 x 3060 twips, 20 twips a point, the design's
        // width with room for the quiet zones.
        QCOMPARE(printed.place, QRectF(0, 0, 695 * 0.75, 204 * 0.75));
        const QImage form = printedForm(*m_recorder);
        QCOMPARE(form.size(), QSize(695, 204));
        // The barcode's image at 120, 240 twips, and nothing else on the white form.
        const QImage barcode = before.at(size - 1);
        // Both sides are brought to one format, because QImages of different formats compare
        // unequal even with the same colours.
        QCOMPARE(form.copy(8, 16, barcode.width(), barcode.height()).convertToFormat(
                     QImage::Format_RGB32),
                 barcode.convertToFormat(QImage::Format_RGB32));
        for (int y = 0; y < form.height(); ++y)
            for (int x = 0; x < form.width(); ++x) {
                const bool inBarcode = x >= 8 && x < 8 + barcode.width() && y >= 16
                                       && y < 16 + barcode.height();
                if (!inBarcode && form.pixel(x, y) != qRgb(255, 255, 255))
                    QFAIL(qPrintable(QStringLiteral("ink at %1, %2").arg(x).arg(y)));
            }
        const Code39Reading reading = decodeCode39(form);
        QVERIFY2(reading.ok, qPrintable(reading.error));
        QCOMPARE(reading.text, QStringLiteral("KD-0042"));
        // The first bar stands behind a quiet zone of ten modules: at 18 for module 1 and at 28
        // for module 2.
        QCOMPARE(reading.left, 8 + 10 * reading.module);

        // The window, its code and every size are as they were.
        QCOMPARE(pictures(window), before);
        // The capitals are in the drawing alone; the box keeps the code as typed.
        QCOMPARE(window->codeBox()->text(), QStringLiteral("kd-0042"));
        QVERIFY(window->isVisible());
        // The print form went with the print.
        QVERIFY(!QApplication::topLevelWidgets().contains(nullptr));
        bool formLeft = false;
        for (QWidget *top : QApplication::topLevelWidgets())
            formLeft = formLeft || top->objectName() == QLatin1String("FrmBarcodePrint");
        QVERIFY(!formLeft);
    }

    // On paper every pixel is a whole number of printer dots, so the bars stay even.
    void paperKeepsEveryBarEven_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("300 dpi") << 300;
        QTest::newRow("600 dpi") << 600;
    }

    void paperKeepsEveryBarEven()
    {
        QFETCH(int, dpi);
        // 22 characters, because size 6 refuses 23 and there would be no page to paint.
        FrmBarcode *window = openWindowWith(kLong23.left(22));
        QVERIFY(window);
        clickButton(window->printButton(6));
        QCOMPARE(m_recorder->pages.size(), 1);
        // A point is 1/72 inch, so 300 dpi gives about 4.17 dots. This is no whole number, and
        // plain scaling would make some bars a dot wider than others.
        const double dotsPerPoint = dpi / 72.0;
        // The top of the sheet is enough: the form lies there.
        QImage sheet(int(PageLayout::kPaperWidth * dotsPerPoint), int(200 * dotsPerPoint),
                     QImage::Format_RGB32);
        // A new QImage holds undefined pixels, which the decoder could take for bars.
        sheet.fill(Qt::white);
        {
            // The inner block ends the painter before the sheet is read.
            QPainter painter(&sheet);
            Printing::paintPage(painter, m_recorder->pages.first(), dotsPerPoint);
        }
        const Code39Reading reading = decodeCode39(sheet);
        QVERIFY2(reading.ok, qPrintable(reading.error));
        QCOMPARE(reading.text, kLong23.left(22));
        // Module 2 on screen, a whole number of dots per pixel on paper.
        QCOMPARE(reading.module % 2, 0);
        // The integer division gives 3 dots per screen pixel at 300 dpi and 6 at 600, so a narrow
        // bar of two pixels is at least 6 or 12 dots wide.
        QVERIFY(reading.module >= 2 * int(dpi / 96));
    }

    // A 23-character code at module 2 is 688 pixels, wider than the form's 667; 22 are 662.
    void refusesABarcodeThePaperWouldCut_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("printed");
        // Size 4 has module 1, where the same 23 characters need just 344 pixels, so the refusal
        // depends on size and length together.
        QTest::newRow("23 in size 4") << kLong23 << 4 << true;
        QTest::newRow("23 in size 5") << kLong23 << 5 << false;
        QTest::newRow("23 in size 6") << kLong23 << 6 << false;
        QTest::newRow("22 in size 5") << kLong23.left(22) << 5 << true;
        QTest::newRow("22 in size 6") << kLong23.left(22) << 6 << true;
    }

    void refusesABarcodeThePaperWouldCut()
    {
        QFETCH(QString, code);
        QFETCH(int, size);
        QFETCH(bool, printed);
        FrmBarcode *window = openWindowWith(code);
        QVERIFY(window);
        const QList<QImage> before = pictures(window);
        clickButton(window->printButton(size));
        // Holds for both outcomes: neither a print nor a refusal may touch the pictures or the
        // code.
        QCOMPARE(pictures(window), before);
        QCOMPARE(window->codeBox()->text(), code);
        if (printed) {
            QVERIFY(m_seams.messages->shown.isEmpty());
            const Code39Reading reading = decodeCode39(printedForm(*m_recorder));
            QVERIFY2(reading.ok, qPrintable(reading.error));
            QCOMPARE(reading.text, code);
            return;
        }
        // The refusal comes before the printer is involved: no document is begun, and one message
        // names both ways out, a smaller size and a shorter code.
        QVERIFY(m_recorder->documents.isEmpty());
        QCOMPARE(m_seams.messages->shown.size(), 1);
        const QString text = m_seams.messages->shown.first().text;
        QVERIFY2(text.contains(QStringLiteral("ukuran yang lebih kecil"))
                     && text.contains(QStringLiteral("kode yang lebih pendek")),
                 qPrintable(text));
    }

    void refusesACharacterWithoutBars_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("named");
        QTest::newRow("hash") << "A#1" << "\"#\"";
        // The star is the start and stop sign of Code 39, so it cannot stand within a code.
        QTest::newRow("star") << "A*B" << "\"*\"";
        // In capitals ß becomes SS, which does have bars, so the message must name the character
        // as typed and not as drawn.
        QTest::newRow("sharp s") << QString::fromUtf8("ß1") << QString::fromUtf8("\"ß\"");
    }

    void refusesACharacterWithoutBars()
    {
        QFETCH(QString, code);
        QFETCH(QString, named);
        FrmBarcode *window = openWindowWith(code);
        QVERIFY(window);
        clickButton(window->printButton(1));
        QVERIFY(m_recorder->documents.isEmpty());
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QVERIFY(m_seams.messages->shown.first().text.contains(named));
        // The unused copy refuses it too.
        window->SalinKeClipboard();
        // The copy adds a second message and puts no picture on the clipboard.
        QVERIFY(m_seams.clipboard->images.isEmpty());
        QCOMPARE(m_seams.messages->shown.size(), 2);
    }

    void emptyCodePrintsABlankForm()
    {
        FrmBarcode *window = openWindow();
        QVERIFY(window);
        // An empty code counts as no error: the form is printed, just without bars.
        clickButton(window->printButton(3));
        QVERIFY(m_seams.messages->shown.isEmpty());
        const QImage form = printedForm(*m_recorder);
        QCOMPARE(form.size(), QSize(695, 204));
        // Every third row is enough, since a bar is at least 33 pixels high, but no column is
        // skipped, as a bar may be one pixel wide.
        for (int y = 0; y < form.height(); y += 3)
            for (int x = 0; x < form.width(); ++x)
                QCOMPARE(form.pixel(x, y), qRgb(255, 255, 255));
    }

    void copiesTheFirstSize()
    {
        FrmBarcode *window = openWindowWith("b7");
        QVERIFY(window);
        window->SalinKeClipboard();
        QCOMPARE(m_seams.clipboard->images.size(), 1);
        // The clipboard gets the picture of size 1 exactly as the window shows it, quiet zones
        // included.
        QCOMPARE(m_seams.clipboard->images.first(), window->surface(1)->image());
        QCOMPARE(decodeCode39(m_seams.clipboard->images.first()).text, QStringLiteral("B7"));
    }

    void keluarClosesToTheHomeScreen()
    {
        FrmBarcode *window = openWindowWith("X1");
        QVERIFY(window);
        clickButton(window->findChild<BubbleButton *>("CmdKeluar"));
        // Flushed before the search below, so that a window merely waiting for its deletion is not
        // found.
        flushDeletes();
        QVERIFY(!m_main->findChildWindow(QStringLiteral("FrmBarcode")));
        QMdiSubWindow *active = m_main->workingArea()->activeSubWindow();
        QVERIFY(active && active->widget());
        // The class name is compared as text, so the test needs no header for the home screen.
        QCOMPARE(QLatin1String(active->widget()->metaObject()->className()),
                 QLatin1String("FrmMuka"));
        // The next opening starts empty.
        FrmBarcode *again = openWindow();
        // Closing discards the code, unlike opening a window that is still open, which keeps it.
        QVERIFY(again);
        QVERIFY(again->codeBox()->text().isEmpty());
    }
};

// Widgets need a full QApplication, which this main creates.
QTEST_MAIN(TestBarcodeWindow)
#include "tst_barcodewindow.moc"
