/*
 * Draws lines with PixelCanvas on a black 6 x 5 image and compares the inked pixels, written as
 * text, with a table. The table fixes that the start pixel is drawn, the end pixel is not, and
 * that whatever lies outside the image is dropped. A second test checks that drawing leaves an
 * earlier copy of the image alone.
 */
#include "ui/PixelCanvas.h"

#include <QtTest>

namespace {

constexpr WinColor Ink = rgbColor(255, 255, 255);

// The inked pixels of a 6 x 5 canvas, row by row, as "(x,y)" pairs.
QString inked(const QImage &image)
{
    QString text;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (QColor(image.pixel(x, y)) == toQColor(Ink))
                text += QStringLiteral("(%1,%2)").arg(x).arg(y);
        }
    }
    return text;
}

} // namespace

class TestPixelCanvas : public QObject
{
    Q_OBJECT
private slots:
    void line_data();
    void line();
    void lineOnSharedImageLeavesTheCopy();
};

void TestPixelCanvas::line_data()
{
    QTest::addColumn<QRect>("ends"); // from (left, top) to (right, bottom) as given
    QTest::addColumn<QString>("expected");
    // QRect keeps both corners as given, even when reversed: from (4,2) to (0,2), left() is 4 and
    // right() is 0.
    auto row = [](const char *name, int x1, int y1, int x2, int y2, const char *pixels) {
        QTest::newRow(name) << QRect(QPoint(x1, y1), QPoint(x2, y2))
                            << QString::fromLatin1(pixels);
    };
    row("row to the right", 0, 2, 4, 2, "(0,2)(1,2)(2,2)(3,2)");
    row("row to the left", 4, 2, 0, 2, "(1,2)(2,2)(3,2)(4,2)");
    row("row clipped left", -2, 1, 2, 1, "(0,1)(1,1)");
    row("row clipped right", 3, 0, 9, 0, "(3,0)(4,0)(5,0)");
    // Clipping must not move the end: x runs from 9 down to 4, and only 5 and 4 lie inside.
    row("row from beyond the right", 9, 4, 3, 4, "(4,4)(5,4)");
    row("row above", 0, -1, 5, -1, "");
    row("row below", 0, 5, 5, 5, "");
    row("one pixel row", 2, 3, 3, 3, "(2,3)");
    row("column down", 1, 0, 1, 3, "(1,0)(1,1)(1,2)");
    row("column up", 1, 3, 1, 0, "(1,1)(1,2)(1,3)");
    row("column clipped", 5, -3, 5, 9, "(5,0)(5,1)(5,2)(5,3)(5,4)");
    row("column up from below", 0, 7, 0, 3, "(0,4)");
    row("column outside", 6, 0, 6, 4, "");
    row("a point draws nothing", 2, 2, 2, 2, "");
    row("diagonal", 0, 0, 3, 3, "(0,0)(1,1)(2,2)");
    // At y = 2 the exact x is 0.5 and goes up to 1.
    row("steep", 0, 0, 1, 4, "(0,0)(0,1)(1,2)(1,3)");
}

void TestPixelCanvas::line()
{
    QFETCH(QRect, ends);
    QFETCH(QString, expected);
    QImage image(6, 5, QImage::Format_RGB32);
    image.fill(Qt::black);
    PixelCanvas canvas(image);
    canvas.line(ends.left(), ends.top(), ends.right(), ends.bottom(), Ink);
    QCOMPARE(inked(image), expected);
}

void TestPixelCanvas::lineOnSharedImageLeavesTheCopy()
{
    QImage image(6, 5, QImage::Format_RGB32);
    image.fill(Qt::black);
    PixelCanvas canvas(image);
    // Taken after the canvas was made, so both images share their pixels until the first line is
    // drawn.
    const QImage copy = image;
    canvas.line(0, 1, 6, 1, Ink);
    canvas.line(2, 0, 2, 5, Ink);
    QCOMPARE(inked(copy), QString());
    // Six pixels in the row and five in the column, with (2,1) in both, leave 10.
    QCOMPARE(inked(image).count(QLatin1Char('(')), 10);
}

QTEST_GUILESS_MAIN(TestPixelCanvas)
#include "tst_pixelcanvas.moc"
