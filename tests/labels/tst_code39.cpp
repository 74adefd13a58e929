/*
 * Checks the Code 39 drawing by reading its pictures back with a decoder, so that bars, widths and
 * white margins are judged as a scanner would meet them. drawn() and whiteSurface() prepare a
 * white surface in twips, 15 to the pixel, and the decoder reports the text, the module width in
 * pixels and the left and right ends of the bars. The module follows from the height of the
 * surface, and the width of the picture from the module and the text. Further tests cover the text
 * line under the bars, the label variant with a name, and empty or extreme input.
 */
#include "Code39Decoder.h"

#include "labels/Code39.h"
#include "labels/PictureSurface.h"
#include "ui/Fonts.h"

#include <QPainter>
#include <QtTest>

#include <memory>

namespace {

// A white surface of the barcode window's kind, 3000 twips wide.
std::unique_ptr<PictureSurface> whiteSurface(int heightTwips, int widthTwips = 3000)
{
    // The default width of 3000 twips makes 200 pixels.
    auto surface = std::make_unique<PictureSurface>();
    surface->setBackColor(Qt::white);
    surface->setGeometryTwips(0, 0, widthTwips, heightTwips);
    return surface;
}

// The default height of 900 twips makes 60 pixels, which gives module 2. The result is a copy of
// the picture, as the surface is gone on return.
QImage drawn(const QString &text, int heightTwips = 900)
{
    auto surface = whiteSurface(heightTwips);
    DrawCode39(text, surface.get());
    return surface->image();
}

// Whether a row holds anything but white, from column from on.
bool rowHasInk(const QImage &image, int y, int from = 0)
{
    for (int x = from; x < image.width(); ++x)
        if (image.pixel(x, y) != qRgb(255, 255, 255))
            return true;
    return false;
}

// Finds the bars' lower edge by decoding row by row: it first passes the white rows above the
// bars, then the rows that decode, and steps back one from the first that does not. If no row
// decodes, the result is the last row of the image.
int lastBarRow(const QImage &image)
{
    int y = 0;
    while (y < image.height() && !decodeCode39Row(image, y).ok)
        ++y;
    while (y < image.height() && decodeCode39Row(image, y).ok)
        ++y;
    return y - 1;
}

} // namespace

class TestCode39 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }

    // "text" goes in, "read" is what the decoder must give back, and "refused" is the first
    // character reported as having no code, empty if there is none. A refused character does not
    // stop the drawing; the rest is still drawn.
    void drawsWhatAScannerReads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("refused");
        QTest::newRow("digits") << "0123456789" << "0123456789" << "";
        QTest::newRow("every sign") << "ABC-XYZ. $/+%" << "ABC-XYZ. $/+%" << "";
        QTest::newRow("small letters") << "ab1" << "AB1" << "";
        QTest::newRow("one blank") << " " << " " << "";
        QTest::newRow("blanks kept") << " A " << " A " << "";
        QTest::newRow("hash draws nothing") << "A#1" << "A1" << "#";
        // The star is Code 39's start and stop sign. Inside a text it gets its bars and is read
        // back, yet is still reported as refused.
        QTest::newRow("star inside") << "A*B" << "A*B" << "*";
        // Full Unicode capitals would turn the sharp s into SS and the dotless i into I, and so
        // print another code. Both have to drop out instead.
        QTest::newRow("sharp s") << QString::fromUtf8("ß1") << "1" << QString::fromUtf8("ß");
        QTest::newRow("dotless i") << QString::fromUtf8("ı1") << "1" << QString::fromUtf8("ı");
        QTest::newRow("at and brackets") << "@[_]" << "" << "@";
        QTest::newRow("letters only") << "KODE" << "KODE" << "";
    }

    void drawsWhatAScannerReads()
    {
        QFETCH(QString, text);
        QFETCH(QString, read);
        QFETCH(QString, refused);
        // These heights are 33.3, 60 and 120 pixels. Divided by 40 they give 0.83, 1.5 and 3, so
        // modules 1, 2 and 3 are covered.
        for (int height : {500, 900, 1800}) {
            const QImage image = drawn(text, height);
            const Code39Reading reading = decodeCode39(image);
            QVERIFY2(reading.ok, qPrintable(reading.error));
            QCOMPARE(reading.text, read);
            const int n = code39Module(height / 15.0);
            QCOMPARE(reading.module, n);
            // Ten modules of white before the start and after the stop, one above the bars.
            QCOMPARE(reading.left, 10 * n);
            // The right end is the first column after the last bar, so the difference is the full
            // white margin without a correction by one.
            QCOMPARE(image.width() - reading.right, 10 * n);
            QCOMPARE(image.width(), code39WidthPixels(text, reading.module));
            for (int y = 0; y < n; ++y)
                QVERIFY(!rowHasInk(image, y));
            // Row n is the first below the white band, and it must already hold complete bars.
            QVERIFY(decodeCode39Row(image, n).ok);
        }
        QCOMPARE(code39UnencodableCharacter(text), refused);
        if (!refused.isEmpty())
            QVERIFY(code39UnencodableMessage(refused).contains("\"" + refused + "\""));
    }

    // A frame line drawn beside or over the bars, as a label's border would stand: a scanner
    // takes it for a bar unless ten modules of white lie between, and the reader says so.
    void readsOnlyClearOfOtherInk_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<int>("modules");
        QTest::addColumn<bool>("reads");
        QTest::newRow("left, 1 module") << "left" << 1 << false;
        QTest::newRow("left, 9 modules") << "left" << 9 << false;
        QTest::newRow("left, 10 modules") << "left" << 10 << true;
        QTest::newRow("right, 2 modules") << "right" << 2 << false;
        QTest::newRow("right, 10 modules") << "right" << 10 << true;
        QTest::newRow("touching the tops") << "top" << 0 << false;
        QTest::newRow("a module above") << "top" << 1 << true;
    }

    void readsOnlyClearOfOtherInk()
    {
        QFETCH(QString, side);
        // Number of white modules left between the line and the bars; for "top" it is counted
        // upwards from the first bar row.
        QFETCH(int, modules);
        QFETCH(bool, reads);
        const QImage bars = drawn("A1", 900);
        const Code39Reading alone = decodeCode39(bars);
        QVERIFY2(alone.ok, qPrintable(alone.error));
        const int n = alone.module;
        // The bars with white round them, and the line where the case puts it.
        const int margin = 20 * n;
        QImage page(bars.width() + 2 * margin, bars.height() + 2 * margin,
                    QImage::Format_RGB32);
        // A new QImage has undefined pixels, and stray ones would count as ink.
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.drawImage(margin, margin, bars);
        const int firstBar = margin + alone.left;
        // One column past the last bar, so the line on the right needs no extra pixel subtracted,
        // unlike those on the left and above.
        const int lastBar = margin + alone.right;
        // The drawing has one white module of its own above the bars. With 0 modules the line lies
        // directly on the bars' tops.
        const int barTop = margin + n;
        if (side == "left")
            painter.fillRect(firstBar - modules * n - 1, 0, 1, page.height(), Qt::black);
        else if (side == "right")
            painter.fillRect(lastBar + modules * n, 0, 1, page.height(), Qt::black);
        else
            painter.fillRect(0, barTop - modules * n - 1, page.width(), 1, Qt::black);
        // The painter has to be finished before the image is read.
        painter.end();
        const Code39Reading reading = decodeCode39(page);
        QVERIFY2(reading.ok == reads, qPrintable(reading.error));
        if (reads)
            QCOMPARE(reading.text, QStringLiteral("A1"));
    }

    void smallLettersGiveTheCapitalsPicture()
    {
        QCOMPARE(drawn("ab1"), drawn("AB1"));
        QCOMPARE(drawn("kode-x.y"), drawn("KODE-X.Y"));
        // Shows that the comparison can fail at all; pictures that were all blank would pass the
        // two checks above.
        QVERIFY(drawn("ab1") != drawn("AB2"));
        // Only a to z: no letter becomes another code.
        QCOMPARE(code39UpperCase(QString::fromUtf8("aßıéz")), QString::fromUtf8("AßıéZ"));
        QVERIFY(drawn(QString::fromUtf8("ß1")) != drawn("SS1"));
    }

    // The module is the height in pixels divided by 40, rounded, and at least 1. So 59 gives 1.475
    // and module 1, while 101 gives 2.525 and module 3. Exact halves go to the even number: 60
    // gives 1.5 and becomes 2, 100 gives 2.5 and becomes 2, 140 gives 3.5 and becomes 4.
    void moduleByInnerHeight_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("module");
        QTest::newRow("59") << 59 << 1;
        QTest::newRow("60: a half to the even 2") << 60 << 2;
        QTest::newRow("100: a half to the even 2") << 100 << 2;
        QTest::newRow("101") << 101 << 3;
        QTest::newRow("140: a half to the even 4") << 140 << 4;
        QTest::newRow("tiny") << 3 << 1;
    }

    void moduleByInnerHeight()
    {
        QFETCH(int, pixels);
        QFETCH(int, module);
        QCOMPARE(code39Module(pixels), module);
        if (pixels < 40)
            return; // no room for bars above the text line
        const QImage image = drawn("123", pixels * 15);
        QCOMPARE(decodeCode39(image).module, module);
        // Three digits with start and stop make 5 characters: 5 × 13 + 19 = 84 modules.
        QCOMPARE(image.width(), 84 * module);
    }

    void widensWhileDrawingAndEndsAtTheBars_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("heightTwips");
        QTest::addColumn<int>("final");
        // With start and stop this makes 25 characters, so 25 × 13 + 19 = 344 modules. The 19 are
        // two quiet zones of 10, less the gap that the last character does not need.
        const QString long23 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVW");
        // 13 modules a character (k with start and stop) and 19 of quiet zone beside them.
        QTest::newRow("three digits, n 1") << "123" << 500 << 84;
        QTest::newRow("three digits, n 2") << "123" << 900 << 168;
        QTest::newRow("23 characters, n 1") << long23 << 500 << 344;
        // 1000 twips are 66.7 pixels; divided by 40 that is 1.67, so module 2 and twice the width
        // of the row before.
        QTest::newRow("23 characters, n 2") << long23 << 1000 << 688;
        // Signs without bars take no room. Only start and stop remain: 2 × 13 + 19 = 45.
        QTest::newRow("only signs without bars") << "##" << 500 << 45;
        QTest::newRow("one character, n 1") << "A" << 500 << 58;
    }

    void widensWhileDrawingAndEndsAtTheBars()
    {
        QFETCH(QString, text);
        QFETCH(int, heightTwips);
        QFETCH(int, final);
        // However narrow the surface starts, it is widened before the bars go on it.
        for (int startTwips : {15, 3000, 20000}) {
            // The starting widths are 1, 200 and 1333 pixels. The final width depends on text and
            // height alone, so the surface also shrinks where it was too wide; the height stays as
            // it was.
            auto surface = whiteSurface(heightTwips, startTwips);
            DrawCode39(text, surface.get());
            QCOMPARE(surface->width(), final);
            QCOMPARE(surface->outerWidthTwips(), final * 15.0);
            QCOMPARE(surface->outerHeightTwips(), double(heightTwips));
            QCOMPARE(surface->image().width(), final);
            const Code39Reading reading = decodeCode39(surface->image());
            QVERIFY2(reading.ok, qPrintable(reading.error));
            // The hash draws nothing, so it is missing from what is read; for "##" the decoder
            // finds start and stop with an empty text between.
            QCOMPARE(reading.text, QString(text).remove('#'));
        }
        QCOMPARE(code39WidthPixels(text, code39Module(heightTwips / 15.0)), final);
    }

    void emptyTextOnlyClears()
    {
        auto surface = whiteSurface(900);
        QImage picture(40, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        surface->setPicture(picture);
        DrawCode39(QString(), surface.get());
        // An empty text returns the surface with its scale, width and picture unchanged. Pixel (5,
        // 5) lies inside the picture of 40 by 10, while (50, 5) lies beside it and shows the
        // background.
        QCOMPARE(surface->scale(), PictureSurface::Scale::Twips);
        QCOMPARE(surface->outerWidthTwips(), 3000.0);
        QCOMPARE(surface->picture(), picture);
        QCOMPARE(surface->image().pixel(5, 5), qRgb(255, 0, 0));
        QCOMPARE(surface->image().pixel(50, 5), qRgb(255, 255, 255));

        // After a drawing, the width stays as it set it and the bars are gone.
        DrawCode39("AB", surface.get());
        // Drawing real bars switches the scale to pixels and takes the picture away, and the empty
        // call that follows restores neither.
        QCOMPARE(surface->scale(), PictureSurface::Scale::Pixels);
        QVERIFY(surface->picture().isNull());
        // "AB" at module 2 takes (4 × 13 + 19) × 2 = 142 pixels, which is 2130 twips instead of
        // the 3000 at the start.
        const double width = surface->outerWidthTwips();
        DrawCode39(QString(), surface.get());
        QCOMPARE(surface->outerWidthTwips(), width);
        for (int y = 0; y < surface->image().height(); ++y)
            QVERIFY(!rowHasInk(surface->image(), y));
    }

    void barsAreBlackAndWhiteWhateverTheColours()
    {
        auto surface = whiteSurface(900);
        // Yellow ground and red ink would both show up in the bars if the drawing used the
        // surface's own colours.
        surface->setBackColor(QColor(255, 255, 0));
        surface->setForeColor(QColor(200, 0, 0));
        DrawCode39("A1", surface.get());
        const QImage image = surface->image();
        const Code39Reading reading = decodeCode39(image);
        QVERIFY2(reading.ok, qPrintable(reading.error));
        QCOMPARE(reading.text, QStringLiteral("A1"));
        // One module of white stands above the bars, so the row with the module's number is the
        // first one with bars.
        const int firstBarRow = reading.module;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, firstBarRow);
            // Pure black or white only: a smoothed edge would leave grey columns and blur the
            // widths of the bars.
            QVERIFY(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255));
        }
        // The quiet zones and the band above the bars are white too, not the background.
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, 0), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(0, firstBarRow), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(image.width() - 1, firstBarRow), qRgb(255, 255, 255));
    }

    void textLineCentredUnderTheBars()
    {
        auto surface = whiteSurface(1500);
        DrawCode39("ab", surface.get());
        const QImage image = surface->image();
        const int below = lastBarRow(image) + 1;
        QVERIFY(below > 10 && below < image.height());
        // The limits start the wrong way round, so right can pass left only if dark pixels are
        // found under the bars.
        int left = image.width();
        int right = -1;
        for (int y = below; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 160) {
                    // Only clearly dark pixels widen the range, so that the faint edges of
                    // smoothed letters do not shift it. The check below compares left + right + 1
                    // with the width, which is twice the distance of the middle, so 4 allows 2
                    // pixels.
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
        QVERIFY(right > left);
        // Centred within a few pixels of the glyphs' side bearings.
        QVERIFY2(qAbs((left + right + 1) - image.width()) <= 4,
                 qPrintable(QStringLiteral("%1..%2 of %3").arg(left).arg(right)
                                .arg(image.width())));
        // The text line shows the capitals.
        QCOMPARE(image, drawn("AB", 1500));
    }

    void labelVariantKeepsItsHeightAndPrintsTheName()
    {
        auto label = whiteSurface(1200, 5000);
        GambarBarcode("b-12", label.get(), QStringLiteral("  Buku Tulis  "));
        QCOMPARE(label->outerHeightTwips(), 1200.0);
        // 1200 twips divided by 15 make 80 pixels.
        QCOMPARE(label->image().height(), 80);
        const Code39Reading reading = decodeCode39(label->image());
        QVERIFY2(reading.ok, qPrintable(reading.error));
        QCOMPARE(reading.text, QStringLiteral("B-12"));
        // The bars are measured on 1000 twips: module 2 (66.7 / 40 = 1.67).
        QCOMPARE(reading.module, 2);
        QCOMPARE(label->image().width(), code39WidthPixels("B-12", 2));

        auto plain = whiteSurface(1200, 5000);
        DrawCode39("B-12", plain.get());
        // At the same height the label's bars have to end higher than those of the plain drawing,
        // because a second text line for the name stands below them.
        QVERIFY(lastBarRow(label->image()) < lastBarRow(plain->image()));

        // The name is trimmed of blanks and begins at the left edge.
        auto trimmed = whiteSurface(1200, 5000);
        GambarBarcode("B-12", trimmed.get(), QStringLiteral("Buku Tulis"));
        QCOMPARE(label->image(), trimmed->image());
        const int lastRow = label->image().height() - 1;
        // Looks below the bars in the first four columns only. The code's own text line is
        // centred, so ink there belongs to the name.
        bool inkAtLeft = false;
        for (int y = lastBarRow(label->image()) + 1; y <= lastRow; ++y)
            for (int x = 0; x < 4; ++x)
                inkAtLeft = inkAtLeft || qGray(label->image().pixel(x, y)) < 200;
        QVERIFY(inkAtLeft);

        // A blank name leaves an empty second line; an empty code only clears.
        auto blank = whiteSurface(1200, 5000);
        GambarBarcode("B-12", blank.get(), QStringLiteral("   "));
        // Shows that the name really is drawn: with blanks for a name, the otherwise equal label
        // comes out different.
        QVERIFY(blank->image() != label->image());
        // The name given here must not appear either, since without a code nothing is drawn.
        GambarBarcode(QString(), blank.get(), QStringLiteral("Buku"));
        QCOMPARE(blank->outerHeightTwips(), 1200.0);
        for (int y = 0; y < blank->image().height(); ++y)
            QVERIFY(!rowHasInk(blank->image(), y));
    }

    // The surfaces are 1 pixel wide and under 7 high, and then without any extent. There is no
    // room for readable bars, so only the kept height and a width that is not negative are
    // checked.
    void tooSmallOrHugeSurfacesNeverCrash()
    {
        auto tiny = whiteSurface(100, 15);
        GambarBarcode("A1", tiny.get(), QStringLiteral("x"));
        QCOMPARE(tiny->outerHeightTwips(), 100.0);
        auto none = whiteSurface(0, 0);
        DrawCode39("A1", none.get());
        QVERIFY(none->outerWidthTwips() >= 0);
    }
};

QTEST_MAIN(TestCode39)
#include "tst_code39.moc"
