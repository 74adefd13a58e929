#include "print/PrintDocument.h"

#include "base/Seams.h"
#include "base/TextValues.h"
#include "print/PrintBackend.h"
#include "ui/Fonts.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>

#include <cmath>

// The advances of the Latin-1 characters of one font, in dots of the measuring device.
// Reports print hundreds of thousands of short texts; adding up a table is much quicker
// than shaping each one, and without kerning the sum is what is drawn.
struct FontAdvances
{
    double latin1[256];
};

namespace {

constexpr double kSmallestSize = 1;
constexpr double kLargestSize = 144;
// Positions compare with this slack, so a column reached by arithmetic counts as reached.
constexpr double kSlack = 1e-6;

// Fonts are measured on one image of a fixed resolution, whatever device paints later.
const QImage &measureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = int(std::lround(PageLayout::kMeasureDpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

constexpr double kPointsPerDot = 72.0 / PageLayout::kMeasureDpi;

const FontAdvances &advancesOf(const QFont &font, const QFontMetricsF &metrics)
{
    static QHash<QString, std::shared_ptr<FontAdvances>> known;
    const QString key = font.key();
    auto found = known.constFind(key);
    if (found == known.constEnd()) {
        auto table = std::make_shared<FontAdvances>();
        for (int c = 0; c < 256; ++c)
            table->latin1[c] = metrics.horizontalAdvance(QChar(c));
        found = known.insert(key, table);
    }
    return **found;
}

double textWidth(const QFontMetricsF &metrics, const FontAdvances &advances, QStringView text)
{
    double dots = 0;
    for (const QChar c : text) {
        // Control characters and the rest of Unicode are measured as the text shapes.
        const char16_t u = c.unicode();
        if (u > 0xff || u < 0x20 || (u >= 0x7f && u < 0xa0))
            return metrics.horizontalAdvance(text.toString()) * kPointsPerDot;
        dots += advances.latin1[c.unicode()];
    }
    return dots * kPointsPerDot;
}

// The longest start of text that fits in room, not splitting a surrogate pair.
QString fittingStart(const QFontMetricsF &metrics, const FontAdvances &advances,
                     const QString &text, double room)
{
    int low = 0;
    int high = int(text.size());
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (textWidth(metrics, advances, QStringView(text).left(middle)) <= room + kSlack)
            low = middle;
        else
            high = middle - 1;
    }
    if (low > 0 && low < text.size() && text.at(low - 1).isHighSurrogate())
        --low;
    return text.left(low);
}

// The average width of the lowercase letters and the blank, weighted by how often they
// occur: the measure printer fonts once gave. Newer fonts state an average over all their
// glyphs, much wider, which would push a report's right-hand columns off the sheet.
double weightedAverageWidth(const QFontMetricsF &metrics)
{
    static const int weights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                    56, 56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2};
    double sum = 166 * metrics.horizontalAdvance(QLatin1Char(' '));
    for (int i = 0; i < 26; ++i)
        sum += weights[i] * metrics.horizontalAdvance(QChar(u'a' + i));
    return sum / 1000;
}

} // namespace

PrintDocument::PrintDocument(const QString &name, std::optional<QVariantList> header)
    : m_name(name)
    , m_header(std::move(header))
{
    updateFont();
}

PrintDocument::~PrintDocument()
{
    // A printout left without end() prints nothing.
    if (m_backend && !m_ended && !m_failed)
        m_backend->abort();
}

void PrintDocument::setFont(const QString &face)
{
    m_face = face;
    updateFont();
}

void PrintDocument::setFontSize(double points)
{
    if (!std::isfinite(points) || points < kSmallestSize || points > kLargestSize)
        return;
    m_size = points;
    updateFont();
}

void PrintDocument::setBold(bool bold)
{
    m_bold = bold;
    updateFont();
}

void PrintDocument::setItalic(bool italic)
{
    m_italic = italic;
    updateFont();
}

void PrintDocument::setA4(bool a4)
{
    m_a4 = a4;
}

void PrintDocument::updateFont()
{
    m_font = QFont(installedFace(m_face));
    m_font.setPointSizeF(m_size);
    m_font.setBold(m_bold);
    m_font.setItalic(m_italic);
    m_font.setHintingPreference(QFont::PreferNoHinting);
    m_font.setKerning(false);
    m_faceUsed = QFontInfo(m_font).family();
    m_metrics.emplace(m_font, &measureDevice());
    const QFontMetricsF &metrics = *m_metrics;
    m_advances = &advancesOf(m_font, metrics);
    m_ascent = metrics.ascent() * kPointsPerDot;
    m_lineHeight = metrics.lineSpacing() * kPointsPerDot;
    m_columnWidth = weightedAverageWidth(metrics) * kPointsPerDot;
}

void PrintDocument::tab(int column)
{
    const int c = std::max(column, 1);
    const double start = (c - 1) * m_columnWidth;
    if (m_x > start + kSlack)
        endLine();
    m_x = start;
    m_column = c;
}

void PrintDocument::print(const QString &text)
{
    if (text.isEmpty())
        return;
    // A line that would reach below the printable area goes on a new sheet.
    if (m_y > 0 && m_y + m_lineHeight > PageLayout::kPrintableHeight + kSlack) {
        if (!m_page.isEmpty())
            emitPage();
        m_y = 0;
        m_line = 0;
    }
    const QFontMetricsF &metrics = *m_metrics;
    const double width = textWidth(metrics, *m_advances, text);
    const double room = PageLayout::kPrintableWidth - m_x;
    const QString drawn = width <= room + kSlack ? text
                          : room > 0            ? fittingStart(metrics, *m_advances, text, room)
                                                : QString();
    if (!drawn.isEmpty()) {
        PrintedText printed;
        printed.text = drawn;
        printed.faceAsked = m_face;
        printed.faceUsed = m_faceUsed;
        printed.size = m_size;
        printed.bold = m_bold;
        printed.italic = m_italic;
        printed.position = QPointF(m_x, m_y);
        printed.baseline = m_y + m_ascent;
        printed.width = drawn.size() == text.size() ? width : textWidth(metrics, *m_advances, drawn);
        printed.column = m_column;
        printed.line = m_line;
        m_page.texts.append(printed);
    }
    m_x += width;
    m_column = 0;
}

double PrintDocument::widthOf(const QString &text) const
{
    return textWidth(*m_metrics, *m_advances, text);
}

void PrintDocument::printAt(int column, const QString &text)
{
    tab(column);
    print(text);
}

void PrintDocument::printNumber(double value)
{
    print((std::signbit(value) && value != 0 ? QStringLiteral("-") : QStringLiteral(" "))
          + PlainNumber(std::fabs(value)) + QLatin1Char(' '));
}

void PrintDocument::endLine()
{
    m_x = 0;
    m_y += m_lineHeight;
    ++m_line;
    m_column = 0;
}

void PrintDocument::newPage()
{
    if (!m_page.isEmpty())
        emitPage();
    m_x = 0;
    m_y = 0;
    m_line = 0;
    m_column = 0;
}

void PrintDocument::drawPicture(const QRectF &placeInPoints, const QImage &image)
{
    if (image.isNull() || placeInPoints.isEmpty())
        return;
    m_page.pictures.append({placeInPoints, image});
}

bool PrintDocument::end()
{
    if (m_ended)
        return !m_failed;
    if (!m_page.isEmpty())
        emitPage();
    m_ended = true;
    if (m_backend && !m_failed) {
        const QString reason = m_backend->finish();
        if (!reason.isEmpty())
            fail(reason);
    }
    return !m_failed;
}

void PrintDocument::emitPage()
{
    PrintedPage page = std::move(m_page);
    m_page = PrintedPage();
    if (m_failed)
        return;
    if (!m_backend) {
        m_backend = Printing::makeBackend();
        const QString reason = m_backend->begin({m_name, m_a4});
        if (!reason.isEmpty()) {
            fail(reason);
            return;
        }
    }
    page.a4 = m_a4;
    page.number = ++m_pagesSent;
    const QString reason = m_backend->addPage(page);
    if (!reason.isEmpty())
        fail(reason);
}

void PrintDocument::fail(const QString &reason)
{
    m_failed = true;
    if (m_backend)
        m_backend->abort();
    showMessage(QStringLiteral("Printer tidak dapat dibuka, tidak ada yang dicetak: ") + reason,
                QStringLiteral("Gagal"), MsgIcon::Warning);
}

QStringList PrintDocument::headerLines() const
{
    if (!m_header)
        return {};
    QStringList lines;
    for (int i = 0; i < 3; ++i)
        lines << (m_header->value(i).isNull() ? QString() : m_header->value(i).toString());
    return lines;
}
