// Draws the ribbon's skin pictures, the window backgrounds and the main window's button
// pictures into src/ui/skins and src/ui/buttons. Run by hand; its output is committed.
//   makeskins <repository>/src/ui

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// The folder every output path is resolved against. main sets it before the first drawing call; a
// default QDir means the current directory, so drawing earlier would write there.
QDir g_out;

// path is relative to g_out and its suffix picks the file format, .bmp or .png. A failed write is
// reported on stderr and the run goes on with the next picture.
void save(const QImage &image, const QString &path)
{
    const QString full = g_out.filePath(path);
    // QImage::save makes no folders, so the folder is made first; mkpath also succeeds when it is
    // already there.
    QDir().mkpath(QFileInfo(full).path());
    if (!image.save(full))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(full));
}

QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels; without the fill, whatever the shapes leave free
    // would be noise instead of see-through.
    image.fill(Qt::transparent);
    return image;
}

// Blends from a at t = 0 to b at t = 1, alpha included.
QColor mix(const QColor &a, const QColor &b, double t)
{
    // Callers do pass values out of range: the first row of barBody has y at about -25.3, so t is
    // -1.1 and the row becomes plain StripTop.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t,
                            a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

// ---- ribbon pieces ---------------------------------------------------------------

const QColor Border(141, 178, 227);
const QColor StripTop(196, 218, 247);
const QColor StripBottom(191, 215, 246);
// main also ends the first tab's gradient in this colour, the one the panel starts with under its
// border.
const QColor PanelTop(240, 246, 253);
const QColor PanelMiddle(222, 234, 250);
const QColor PanelBand(201, 222, 246);

// The bar body is stretched from 31 x 88 to the bar, 1.4 times in height, with its top
// 26 pixels above the bar; so the colour of a picture row is chosen by where it lands.
void barBody()
{
    QImage image(31, 88, QImage::Format_RGB888);
    for (int p = 0; p < 88; ++p) {
        // The 0.5 takes the middle of the row. Row 35 lands at -26 + 35.5 * 123 / 88 = 23.6 and is
        // the single border row under the tabs; rows 86 and 87 land beyond 94.5 and form the lower
        // border.
        const double y = -26 + (p + 0.5) * 123.0 / 88.0; // bar pixel of this row
        QColor c;
        // The limits rise from branch to branch, so each test needs only its upper one. The band
        // has its full colour 6 pixels after 80, and the clamp in mix holds it from there to the
        // border.
        if (y < 23)
            c = mix(StripTop, StripBottom, y / 23.0);
        else if (y < 24.5)
            c = Border;
        else if (y < 80)
            c = mix(PanelTop, PanelMiddle, (y - 24.5) / 55.5);
        else if (y < 94.5)
            c = mix(PanelMiddle, PanelBand, (y - 80) / 6.0);
        else
            c = Border;
        for (int x = 0; x < 31; ++x)
            image.setPixelColor(x, p, c);
    }
    save(image, "skins/BLUE/144.bmp");
}

// One tab look cut into left end, stretched middle and right end.
void tabPieces(int firstId, int middleWidth, const QColor &line, const QColor &top,
               const QColor &bottom)
{
    // The rounded corners stop 5 pixels in, well inside ends of 10, so the middle piece has only
    // straight edges and can be stretched.
    const int ends = 10, h = 24;
    const int w = ends * 2 + middleWidth;
    QImage whole = canvas(w, h);
    {
        // The scope ends the painter before the picture is cut up, so all drawing has reached it
        // by then.
        QPainter p(&whole);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The half pixels put the 1 pixel line squarely on pixels. The rectangle runs down to 28.5
        // on a canvas 24 high, so its lower edge and corners are cut off.
        const QRectF r(1.5, 0.5, w - 3, h + 4); // open at the bottom
        path.addRoundedRect(r, 3.5, 3.5);
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        p.fillPath(path, g);
        p.setPen(QPen(line, 1));
        p.drawPath(path);
        // A soft inner highlight under the top edge.
        p.setPen(QPen(QColor(255, 255, 255, 170), 1));
        p.drawLine(QPointF(4, 1.5), QPointF(w - 4, 1.5));
    }
    // A look takes three numbers in a row, left, middle, right: 127 fills 127 to 129, so the next
    // one may start at 130.
    save(whole.copy(0, 0, ends, h), QString("skins/BLUE/%1.png").arg(firstId));
    save(whole.copy(ends, 0, middleWidth, h), QString("skins/BLUE/%1.png").arg(firstId + 1));
    save(whole.copy(w - ends, 0, ends, h), QString("skins/BLUE/%1.png").arg(firstId + 2));
}

// The hover frame of a button: a warm glow as office ribbons show it.
void buttonFrame()
{
    // The outer corners end 0.5 + 2.5 = 3 pixels in and the inner ones 1.5 + 1.5 = 3, just the
    // width of an end piece. Larger radii need wider ends, or the stretched middle would hold part
    // of a curve.
    const int ends = 3, middle = 49, h = 66;
    const int w = ends * 2 + middle;
    QImage whole = canvas(w, h);
    {
        QPainter p(&whole);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(0.5, 0.5, w - 1, h - 1);
        QPainterPath path;
        path.addRoundedRect(r, 2.5, 2.5);
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0.0, QColor(255, 252, 232));
        // Two stops 0.01 apart make a hard step: over 66 rows that is less than one pixel, near
        // row 28.
        g.setColorAt(0.42, QColor(255, 232, 166));
        g.setColorAt(0.43, QColor(255, 215, 96));
        g.setColorAt(1.0, QColor(255, 236, 160));
        p.fillPath(path, g);
        p.setPen(QPen(QColor(221, 196, 120), 1));
        p.drawPath(path);
        p.setPen(QPen(QColor(255, 255, 255, 150), 1));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 1.5, 1.5);
    }
    save(whole.copy(0, 0, ends, h), "skins/BLUE/138.png");
    save(whole.copy(ends, 0, middle, h), "skins/BLUE/139.png");
    save(whole.copy(w - ends, 0, ends, h), "skins/BLUE/140.png");
}

// A background that fades into the ribbon's colour at its right and bottom edges, so
// the window colour beyond it continues without a seam.
void blueBackground()
{
    const int w = 1784, h = 815;
    const QColor edge(142, 176, 218);
    const QColor light(205, 224, 247);
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Divided by the last index, so both run from 0 to exactly 1.
            const double fx = double(x) / (w - 1), fy = double(y) / (h - 1);
            // The share of the edge colour: the stronger of two curves counts for up to 0.55, a
            // plain slope for up to 0.45. The powers keep the middle light: at the centre they
            // give about 0.22 and 0.33, so t is 0.33 * 0.55 + 0.225, about 0.41.
            double t = std::max(std::pow(fx, 2.2), std::pow(fy, 1.6)) * 0.55
                       + (fx * 0.25 + fy * 0.2);
            // Two soft light swooshes across the upper half.
            const double c1 = 0.34 + 0.16 * std::sin(fx * 3.1 + 0.4) - fy;
            const double c2 = 0.52 + 0.12 * std::sin(fx * 2.3 + 1.9) - fy;
            // c1 and c2 are distances from two wave lines, in shares of the height. Each exp is 1
            // on its line and falls off alike above and below; the factor 90 makes a narrower
            // streak than 60.
            const double glow = 0.10 * std::exp(-c1 * c1 * 90) + 0.07 * std::exp(-c2 * c2 * 60);
            // A smaller t is a lighter pixel. The factors (1 - fx) and (1 - fy) fade the streaks
            // to nothing at the right and bottom edges.
            t = std::clamp(t - glow * (1 - fx) * (1 - fy) * 2.2, 0.0, 1.0);
            // The formula reaches 1 only in the bottom right corner; at the top right it gives
            // 0.55 + 0.25 = 0.8. So the last column and row are set to the edge colour itself.
            if (x == w - 1 || y == h - 1)
                t = 1;
            image.setPixelColor(x, y, mix(light, edge, t));
        }
    }
    save(image, "skins/BLUE/146.png");
}

void otherBackgrounds()
{
    // The 156 and 498 below are the last row and column of this size and must change with it. The
    // shares 0.7 and 0.3 then add up to 1 in the bottom right corner, where the blend ends on the
    // darker grey.
    QImage black(499, 157, QImage::Format_RGB32);
    for (int y = 0; y < black.height(); ++y)
        for (int x = 0; x < black.width(); ++x)
            black.setPixelColor(x, y, mix(QColor(92, 92, 92), QColor(70, 70, 70),
                                          double(y) / 156 * 0.7 + double(x) / 498 * 0.3));
    save(black, "skins/BLACK/141.png");
    // A plain colour needs no more than one pixel.
    QImage silver(1, 1, QImage::Format_RGB32);
    silver.setPixelColor(0, 0, QColor(208, 212, 221));
    save(silver, "skins/SILVER/141.png");
}

// Leaves a file without content. QFile makes no folders, so this has to run after a save into
// skins/BLUE has made that one; in main barBody does so.
void emptyPicture()
{
    QFile file(g_out.filePath("skins/BLUE/142.empty"));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

// ---- button pictures -------------------------------------------------------------

// Each icon is drawn on a 32 x 32 grid at four times the size and scaled down.
using Painter = std::function<void(QPainter &)>;

// The gradient lies in the same coordinates as the shape, so r should be the rectangle of what is
// filled. Beyond r the end colours simply go on.
QBrush vgrad(const QRectF &r, const QColor &a, const QColor &b)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

// Runs across instead of down. The lightest point sits at 45 %, a little left of the middle, which
// makes a flat shape look round; a colours only the left edge.
QBrush hgrad(const QRectF &r, const QColor &a, const QColor &b)
{
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, a);
    g.setColorAt(0.45, b.lighter(130));
    g.setColorAt(1, b);
    return g;
}

// The outline is centred on the path, so half a unit of it lies outside; shapes near the rim of
// the grid need that room. Pen and brush stay set on p and apply to whatever is drawn next.
void shape(QPainter &p, const QPainterPath &path, const QBrush &fill, const QColor &line)
{
    p.setPen(QPen(line, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

QPainterPath rounded(const QRectF &r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QPainterPath ellipse(const QRectF &r)
{
    QPainterPath path;
    path.addEllipse(r);
    return path;
}

// Fills, each with its darker outline colour. The icons derive highlights and shades from the
// fills with lighter() and darker(), so a change here shows in many pictures.
const QColor Blue(58, 118, 200), DarkBlue(30, 70, 140);
const QColor Orange(246, 156, 40), DarkOrange(176, 96, 16);
const QColor Green(80, 170, 70), DarkGreen(36, 110, 36);
const QColor Red(214, 64, 52), DarkRed(140, 30, 24);
const QColor Steel(150, 170, 196), DarkSteel(80, 98, 124);
const QColor Paper(252, 252, 250), PaperLine(140, 150, 165);
const QColor Skin(246, 206, 166), SkinLine(170, 120, 80);

// x, y, w and h bound the whole bottle, valve included. The parts are drawn from the body up, each
// overlapping the one before: the neck ends at y + 5, one unit into the body, and the valve at y +
// 2, over the neck.
void cylinder(QPainter &p, double x, double y, double w, double h, const QColor &c,
              const QColor &line)
{
    const QRectF body(x, y + 4, w, h - 4);
    shape(p, rounded(body, w * 0.35), hgrad(body, c.darker(115), c), line);
    const QRectF neck(x + w * 0.3, y + 1.5, w * 0.4, 3.5);
    shape(p, rounded(neck, 1), vgrad(neck, Steel.lighter(120), Steel), DarkSteel);
    const QRectF valve(x + w * 0.2, y, w * 0.6, 2);
    shape(p, rounded(valve, 1), QBrush(DarkSteel), DarkSteel.darker(130));
    // Shine and band are half transparent white, so they lighten any body colour; they come last
    // to lie on top of it.
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.drawLine(QPointF(x + w * 0.28, y + 8), QPointF(x + w * 0.28, y + h - 3));
    const QRectF band(x, y + h * 0.45, w, 3);
    p.fillRect(band, QColor(255, 255, 255, 110));
}

// cx is the middle line, and the figure ends at top + 22 * scale: with top 3 and scale 1.2 that is
// 29.4 of the 32 units.
void person(QPainter &p, double cx, double top, double scale, const QColor &shirt,
            const QColor &line)
{
    const double s = scale;
    QPainterPath body;
    // A curve with both control points at 12 rises only three quarters of the way to them, from 22
    // to 14.5. The head ends at 11.5, so 3 units, times s, stay free between head and shoulders.
    body.moveTo(cx - 8 * s, top + 22 * s);
    body.cubicTo(cx - 8 * s, top + 12 * s, cx + 8 * s, top + 12 * s, cx + 8 * s, top + 22 * s);
    body.closeSubpath();
    const QRectF b(cx - 8 * s, top + 12 * s, 16 * s, 10 * s);
    shape(p, body, vgrad(b, shirt.lighter(125), shirt), line);
    const QRectF head(cx - 4.5 * s, top + 2 * s, 9 * s, 9.5 * s);
    shape(p, ellipse(head), vgrad(head, Skin.lighter(108), Skin), SkinLine);
}

// Needs a rectangle more than 5 units wide and high, the size of the folded corner.
void page(QPainter &p, const QRectF &r, bool lines = true)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 5, r.top());
    path.lineTo(r.right(), r.top() + 5);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    shape(p, path, vgrad(r, Paper, QColor(226, 232, 240)), PaperLine);
    // Left open on purpose of the fill, which closes it along the diagonal; the page outline has
    // already drawn that line.
    QPainterPath fold;
    fold.moveTo(r.right() - 5, r.top());
    fold.lineTo(r.right() - 5, r.top() + 5);
    fold.lineTo(r.right(), r.top() + 5);
    shape(p, fold, QBrush(QColor(214, 222, 232)), PaperLine);
    if (lines) {
        p.setPen(QPen(QColor(150, 170, 200), 1));
        // The first line keeps clear of the fold. A page from 3 to 29 gets lines at 12, 16, 20 and
        // 24; the printer's lower sheet, 20 to 29, would start at 29 and stays blank.
        for (double y = r.top() + 9; y < r.bottom() - 3; y += 4)
            p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 4, y));
    }
}

// from and to must differ, since the direction is divided by their distance. If they are less than
// 7 apart, the head reaches back past from.
void arrow(QPainter &p, const QPointF &from, const QPointF &to, const QColor &c,
           const QColor &line)
{
    const QLineF l(from, to);
    // Each offset along the normal is used with both signs, so it does not matter to which side it
    // points.
    const QLineF n = l.normalVector().unitVector();
    const QPointF d = (to - from) / l.length();
    const QPointF nv(n.dx(), n.dy());
    // The head is 7 long and 12 wide, the shaft 5 wide. From (15, 17) to (30, 17) the head starts
    // at x = 23.
    const QPointF headBase = to - d * 7;
    QPainterPath path;
    path.moveTo(from + nv * 2.5);
    path.lineTo(headBase + nv * 2.5);
    path.lineTo(headBase + nv * 6);
    path.lineTo(to);
    path.lineTo(headBase - nv * 6);
    path.lineTo(headBase - nv * 2.5);
    path.lineTo(from - nv * 2.5);
    path.closeSubpath();
    shape(p, path, vgrad(path.boundingRect(), c.lighter(130), c), line);
}

void gear(QPainter &p, const QPointF &c, double r, const QColor &fill, const QColor &line)
{
    QPainterPath path;
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        // Sixteen steps of 22.5 degrees, in turn at r and at 0.78 * r. A step draws a straight
        // piece at its own radius; the line to the next step's p0, at the same angle, is the flank
        // of a tooth.
        const double a0 = M_PI * i / teeth, a1 = M_PI * (i + 1) / teeth;
        const double rr = (i % 2 == 0) ? r : r * 0.78;
        const QPointF p0 = c + QPointF(std::cos(a0) * rr, std::sin(a0) * rr);
        const QPointF p1 = c + QPointF(std::cos(a1) * rr, std::sin(a1) * rr);
        if (i == 0)
            path.moveTo(p0);
        else
            path.lineTo(p0);
        path.lineTo(p1);
    }
    path.closeSubpath();
    path.addEllipse(c, r * 0.32, r * 0.32);
    // With the odd-even rule the circle inside the outline stays open as the hole. For r = 10.5
    // the gaps between teeth lie at 8.19 and the hole has a radius of 3.36.
    path.setFillRule(Qt::OddEvenFill);
    shape(p, path, vgrad(path.boundingRect(), fill.lighter(135), fill), line);
}

// A disc 12 units across around c, so c has to stay more than 6 units away from the rim of the
// grid.
void badge(QPainter &p, const QPointF &c, const QColor &fill, const QColor &line)
{
    const QRectF r(c.x() - 6, c.y() - 6, 12, 12);
    shape(p, ellipse(r), vgrad(r, fill.lighter(135), fill), line);
}

void barChart(QPainter &p, const QRectF &area)
{
    // A quarter of the width for each of three bars leaves the rest as margins. An area of 19 x 17
    // gives shares of 4.75; the first bar is 4.04 wide and 0.45 * 17 = 7.65 high.
    const double w = area.width() / 4;
    const double hs[] = {0.45, 0.75, 0.6};
    const QColor cs[] = {Blue, Green, Orange};
    for (int i = 0; i < 3; ++i) {
        const QRectF bar(area.left() + w * (i + 0.5), area.bottom() - area.height() * hs[i],
                         w * 0.85, area.height() * hs[i]);
        shape(p, rounded(bar, 0.5), hgrad(bar, cs[i].darker(110), cs[i]), cs[i].darker(160));
    }
}

void calendar(QPainter &p, const QRectF &r)
{
    shape(p, rounded(r, 2), vgrad(r, Paper, QColor(228, 234, 242)), PaperLine);
    const QRectF head(r.left(), r.top(), r.width(), 6);
    QPainterPath hp = rounded(head, 2);
    shape(p, hp, vgrad(head, Red.lighter(120), Red), DarkRed);
    p.setPen(QPen(QColor(170, 185, 205), 1));
    // The dots start below the 6 unit head. A sheet from 4 to 28 gets rows at 14, 18.5 and 23 with
    // four dots each.
    for (double y = r.top() + 10; y < r.bottom() - 1; y += 4.5)
        for (double x = r.left() + 3; x < r.right() - 2; x += 5)
            p.drawPoint(QPointF(x + 1, y));
}

QImage icon(const Painter &draw)
{
    QImage big = canvas(128, 128);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        // Lets draw work in units from 0 to 32. A pen of width 1 is 4 pixels wide here and 1 pixel
        // in the finished icon.
        p.scale(4, 4);
        draw(p);
    }
    return big.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void buttonPictures()
{
    // A slot is a picture number less one. Every slot must be filled, since calling an empty
    // std::function throws; inserting one in the middle would renumber the files after it.
    QVector<Painter> icons(30);
    icons[0] = [](QPainter &p) { page(p, QRectF(7, 3, 18, 26)); };
    icons[1] = [](QPainter &p) { // open folder
        const QRectF back(3, 7, 26, 19);
        shape(p, rounded(back, 2), vgrad(back, Orange.lighter(140), Orange), DarkOrange);
        QPainterPath front;
        front.moveTo(6, 13);
        front.lineTo(30, 13);
        front.lineTo(27, 27);
        front.lineTo(3, 27);
        front.closeSubpath();
        shape(p, front, vgrad(front.boundingRect(), QColor(255, 220, 130), Orange), DarkOrange);
    };
    icons[2] = [](QPainter &p) { // disk
        const QRectF r(4, 4, 24, 24);
        shape(p, rounded(r, 2), vgrad(r, Blue.lighter(130), Blue), DarkBlue);
        p.fillRect(QRectF(9, 5, 14, 9), Paper);
        p.fillRect(QRectF(10, 19, 12, 8), DarkBlue.lighter(140));
    };
    // The order makes the depth: the body, from 12, hides the foot of the sheet going in, which
    // ends at 15, and the sheet coming out lies over the body.
    icons[3] = [](QPainter &p) { // printer
        page(p, QRectF(9, 3, 14, 12), false);
        const QRectF body(3, 12, 26, 12);
        shape(p, rounded(body, 2), vgrad(body, Steel.lighter(140), Steel), DarkSteel);
        page(p, QRectF(9, 20, 14, 9));
    };
    icons[4] = [](QPainter &p) { // magnifier
        const QRectF lens(4, 4, 17, 17);
        shape(p, ellipse(lens), QBrush(QColor(210, 232, 255, 220)), DarkBlue);
        p.setPen(QPen(DarkSteel, 4.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19.5, 19.5), QPointF(27, 27));
    };
    icons[5] = [](QPainter &p) { // refresh
        p.setPen(QPen(Green, 3.5, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock: from 40
        // over 280 degrees, which leaves a gap of 80 on the right beside the arrow.
        p.drawArc(QRectF(6, 6, 20, 20), 40 * 16, 280 * 16);
        arrow(p, QPointF(18, 7), QPointF(27, 9), Green, DarkGreen);
    };
    icons[6] = [](QPainter &p) { // items: gas cylinders
        cylinder(p, 4, 6, 11, 23, Steel, DarkSteel);
        cylinder(p, 15, 3, 13, 26, Blue, DarkBlue);
    };
    icons[7] = [](QPainter &p) { // teacher
        person(p, 16, 3, 1.2, QColor(110, 110, 120), QColor(60, 60, 70));
        QPainterPath tie;
        tie.moveTo(16, 18);
        tie.lineTo(14.5, 22);
        tie.lineTo(16, 29);
        tie.lineTo(17.5, 22);
        tie.closeSubpath();
        shape(p, tie, QBrush(Red), DarkRed);
    };
    icons[8] = [](QPainter &p) { // student
        person(p, 16, 4, 1.15, Blue, DarkBlue);
        // Drawn after the figure, so the cap covers the upper half of the head, which runs from
        // 6.3 to 17.2.
        QPainterPath cap;
        cap.moveTo(5, 7);
        cap.lineTo(16, 2);
        cap.lineTo(27, 7);
        cap.lineTo(16, 12);
        cap.closeSubpath();
        shape(p, cap, QBrush(QColor(50, 50, 60)), QColor(20, 20, 30));
    };
    icons[9] = [](QPainter &p) { // calculator
        const QRectF r(6, 3, 20, 26);
        shape(p, rounded(r, 2), vgrad(r, Steel.lighter(130), Steel), DarkSteel);
        p.fillRect(QRectF(9, 6, 14, 6), QColor(200, 230, 200));
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                p.fillRect(QRectF(9 + col * 5, 15 + row * 4.5, 3.5, 3), Paper);
    };
    icons[10] = [](QPainter &p) { calendar(p, QRectF(4, 4, 24, 24)); };
    icons[11] = [](QPainter &p) { // database
        // From the bottom up: the discs are 9 high but only 7 apart, so each one overlaps the one
        // below by 2. The ellipse closes the stack at the top.
        for (int i = 2; i >= 0; --i) {
            const QRectF r(5, 6 + i * 7, 22, 9);
            shape(p, rounded(r, 4), hgrad(r, Blue.darker(110), Blue), DarkBlue);
        }
        shape(p, ellipse(QRectF(5, 3, 22, 7)), QBrush(Blue.lighter(150)), DarkBlue);
    };
    icons[12] = [](QPainter &p) { // receivables: invoice due
        page(p, QRectF(4, 3, 18, 25));
        badge(p, QPointF(23, 22), Red, DarkRed);
        // Two hands from the badge's centre at (23, 22) turn it into a clock.
        p.setPen(QPen(Paper, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(23, 18.5), QPointF(23, 22));
        p.drawLine(QPointF(23, 22), QPointF(25.5, 23.5));
    };
    icons[13] = [](QPainter &p) { // barcode label
        const QRectF r(3, 7, 26, 18);
        shape(p, rounded(r, 2), QBrush(Paper), PaperLine);
        const double bars[] = {1, 2, 1, 1, 3, 1, 2, 1, 1, 2, 1, 3};
        double x = 6;
        // Even entries are dark bars, odd ones gaps, with 0.6 added after each. Dark bars fall at
        // 6, 10.2, 13.4, 18.6 and 22.8; then x reaches 27 and the loop ends before the label's
        // right edge at 29.
        for (int i = 0; i < 12 && x < 26; ++i) {
            if (i % 2 == 0)
                p.fillRect(QRectF(x, 10, bars[i], 12), QColor(30, 30, 40));
            x += bars[i] + 0.6;
        }
    };
    icons[14] = [](QPainter &p) { // cash: note and coins
        const QRectF note(2, 7, 24, 14);
        shape(p, rounded(note, 1.5), vgrad(note, Green.lighter(150), Green), DarkGreen);
        shape(p, ellipse(QRectF(10, 10, 8, 8)), QBrush(Green.lighter(125)), DarkGreen);
        // Coins 6 high, 3 apart and drawn upwards from y = 22, so each covers the back half of the
        // one below and they look stacked.
        for (int i = 0; i < 3; ++i) {
            const QRectF coin(17, 22 - i * 3, 13, 6);
            shape(p, ellipse(coin), vgrad(coin, QColor(255, 226, 120), QColor(220, 170, 40)),
                  QColor(150, 110, 20));
        }
    };
    icons[15] = [](QPainter &p) { // reports
        page(p, QRectF(5, 3, 22, 26), false);
        barChart(p, QRectF(6, 9, 19, 17));
    };
    icons[16] = [](QPainter &p) { // back office: archive box
        const QRectF lid(3, 5, 26, 6);
        const QRectF box(5, 10, 22, 18);
        // Box before lid: the lid reaches down to 11 and covers the box's top edge at 10.
        shape(p, rounded(box, 1.5), vgrad(box, QColor(226, 196, 150), QColor(196, 156, 100)),
              QColor(130, 96, 50));
        shape(p, rounded(lid, 1.5), vgrad(lid, QColor(236, 210, 168), QColor(206, 168, 112)),
              QColor(130, 96, 50));
        shape(p, rounded(QRectF(12, 14, 8, 3.5), 1.5), QBrush(QColor(120, 86, 44)),
              QColor(100, 70, 30));
    };
    icons[17] = [](QPainter &p) { // spreadsheet export
        const QRectF r(3, 4, 22, 24);
        shape(p, rounded(r, 1.5), QBrush(Paper), DarkGreen);
        p.fillRect(QRectF(3.5, 4.5, 21, 5), Green);
        p.setPen(QPen(Green.lighter(130), 1));
        for (double y = 14; y < 28; y += 4.5)
            p.drawLine(QPointF(4, y), QPointF(24, y));
        // Column lines at 10, 17 and 24; the arrow follows so that it lies over the grid.
        for (double x = 10; x < 25; x += 7)
            p.drawLine(QPointF(x, 10), QPointF(x, 27));
        arrow(p, QPointF(17, 22), QPointF(30, 22), Orange, DarkOrange);
    };
    icons[18] = [](QPainter &p) { // password: key
        const QRectF bow(3, 5, 14, 14);
        QPainterPath bowPath = ellipse(bow);
        // The second ellipse becomes the hole of the key through the odd-even rule, as in gear.
        bowPath.addEllipse(QRectF(7, 9, 5, 5));
        bowPath.setFillRule(Qt::OddEvenFill);
        shape(p, bowPath, vgrad(bow, QColor(255, 224, 110), QColor(222, 170, 30)),
              QColor(150, 110, 10));
        // The steps between (28, 23) and (23, 20.5) are the teeth. The upper end lies within the
        // bow, so the two parts join without a gap.
        QPainterPath shaft;
        shaft.moveTo(15, 15);
        shaft.lineTo(28, 28);
        shaft.lineTo(28, 23);
        shaft.lineTo(25.5, 23);
        shaft.lineTo(25.5, 20.5);
        shaft.lineTo(23, 20.5);
        shaft.lineTo(17.5, 13);
        shaft.closeSubpath();
        shape(p, shaft, QBrush(QColor(232, 186, 50)), QColor(150, 110, 10));
    };
    icons[19] = [](QPainter &p) { // settings
        // The centres are 15.6 apart and the radii add up to 17, so the gears overlap a little;
        // the small one lies in front because it comes second.
        gear(p, QPointF(13, 13), 10.5, Steel, DarkSteel);
        gear(p, QPointF(24, 24), 6.5, Orange, DarkOrange);
    };
    icons[20] = [](QPainter &p) { // operators
        // The figure behind goes first; the second one overlaps it.
        person(p, 11, 3, 0.95, Steel, DarkSteel);
        person(p, 21, 6, 1.05, Blue, DarkBlue);
    };
    icons[21] = [](QPainter &p) { // customers
        person(p, 10, 4, 0.95, Green, DarkGreen);
        person(p, 21, 5, 1.05, Orange, DarkOrange);
    };
    icons[22] = [](QPainter &p) { // rental: a cylinder goes out
        // The arrow starts at 15, the bottle's right edge (3 + 12), and points away from it.
        cylinder(p, 3, 4, 12, 25, Blue, DarkBlue);
        arrow(p, QPointF(15, 17), QPointF(30, 17), Green, DarkGreen);
    };
    icons[23] = [](QPainter &p) { // return: a cylinder comes back
        // The counterpart of the rental icon: the bottle stands on the right and the arrow's tip
        // ends at 17, its left edge.
        cylinder(p, 17, 4, 12, 25, Blue, DarkBlue);
        arrow(p, QPointF(2, 17), QPointF(17, 17), Orange, DarkOrange);
    };
    icons[24] = [](QPainter &p) { // rental data: clipboard
        const QRectF board(5, 4, 22, 25);
        shape(p, rounded(board, 2), vgrad(board, QColor(200, 150, 90), QColor(160, 110, 60)),
              QColor(110, 70, 30));
        page(p, QRectF(8, 7, 16, 20));
        // The clip goes from 2.5 to 6.5, across the board's top edge at 4, and ends just above the
        // page at 7.
        shape(p, rounded(QRectF(11, 2.5, 10, 4), 1.5), QBrush(Steel), DarkSteel);
    };
    icons[25] = [](QPainter &p) { // attendance
        calendar(p, QRectF(3, 4, 22, 22));
        QPainterPath tick;
        tick.moveTo(14, 21);
        tick.lineTo(19, 26);
        tick.lineTo(29, 14);
        p.setPen(QPen(DarkGreen, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
        p.setPen(QPen(Green.lighter(120), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
    };
    icons[26] = [](QPainter &p) { // catalogue: open book
        // The two pages mirror each other about x = 16, so 12, 7, 2 on the left match 20, 25, 30
        // on the right; a change to one side needs the same on the other. They share the spine
        // from 9 to 27.
        QPainterPath left, right;
        left.moveTo(16, 9);
        left.cubicTo(12, 6, 7, 6, 2, 8);
        left.lineTo(2, 26);
        left.cubicTo(7, 24, 12, 24, 16, 27);
        left.closeSubpath();
        right.moveTo(16, 9);
        right.cubicTo(20, 6, 25, 6, 30, 8);
        right.lineTo(30, 26);
        right.cubicTo(25, 24, 20, 24, 16, 27);
        right.closeSubpath();
        shape(p, left, vgrad(left.boundingRect(), Paper, QColor(220, 228, 240)), DarkBlue);
        shape(p, right, vgrad(right.boundingRect(), Paper, QColor(220, 228, 240)), DarkBlue);
        p.setPen(QPen(QColor(150, 170, 200), 1));
        for (double y = 12; y < 24; y += 3.5) {
            p.drawLine(QPointF(5, y), QPointF(13, y + 0.5));
            p.drawLine(QPointF(19, y + 0.5), QPointF(27, y));
        }
    };
    icons[27] = [](QPainter &p) { // member card
        const QRectF r(2, 7, 28, 19);
        shape(p, rounded(r, 2.5), vgrad(r, Blue.lighter(160), Blue.lighter(120)), DarkBlue);
        // At scale 0.55 the figure is 8.8 wide and ends at x = 13.9, clear of the text lines that
        // start at 16.
        person(p, 9.5, 10, 0.55, Blue, DarkBlue);
        p.setPen(QPen(DarkBlue, 1.5));
        p.drawLine(QPointF(16, 13), QPointF(27, 13));
        p.drawLine(QPointF(16, 17), QPointF(25, 17));
        p.drawLine(QPointF(16, 21), QPointF(23, 21));
    };
    icons[28] = [](QPainter &p) { // customer with card
        person(p, 13, 3, 1.1, Green, DarkGreen);
        const QRectF card(17, 18, 13, 10);
        // Drawn over the figure, so the card seems to be held in front of it.
        shape(p, rounded(card, 1.5), vgrad(card, Paper, QColor(220, 230, 245)), DarkBlue);
        p.setPen(QPen(DarkBlue, 1.2));
        p.drawLine(QPointF(19.5, 21.5), QPointF(27.5, 21.5));
        p.drawLine(QPointF(19.5, 24.5), QPointF(25.5, 24.5));
    };
    icons[29] = [](QPainter &p) { // about
        const QRectF r(3, 3, 26, 26);
        shape(p, ellipse(r), vgrad(r, Blue.lighter(150), Blue), DarkBlue);
        // Without this the dot and bar of the letter would get the dark outline shape has left
        // set.
        p.setPen(Qt::NoPen);
        p.setBrush(Paper);
        p.drawEllipse(QRectF(14, 7, 4, 4));
        p.drawRoundedRect(QRectF(14, 13, 4, 12), 1.5, 1.5);
    };
    // Numbers start at one and are padded to two digits: icons[0] goes to 01.png, icons[29] to
    // 30.png.
    for (int i = 0; i < icons.size(); ++i)
        save(icon(icons[i]), QString("buttons/%1.png").arg(i + 1, 2, 10, QChar('0')));
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: makeskins <src/ui folder>\n");
        return 2;
    }
    // Has to come before every call below, which all write beneath g_out. A relative folder counts
    // from the current directory.
    g_out = QDir(QString::fromLocal8Bit(argv[1]));
    barBody();
    tabPieces(127, 18, Border, QColor(252, 253, 255), PanelTop);
    // The second look is partly transparent, in its line as well as its fill, so what lies behind
    // the tab shows through; this is why the pieces are saved as PNG.
    tabPieces(130, 37, QColor(160, 192, 234, 200), QColor(238, 245, 255, 210),
              QColor(214, 230, 250, 120));
    buttonFrame();
    blueBackground();
    otherBackgrounds();
    emptyPicture();
    buttonPictures();
    return 0;
}
