/*
 * Turns pixel rows into runs of dark and white and matches their widths against Code 39 patterns.
 * The picture is searched downwards row by row, and in each row a symbol is tried at each bar
 * until one reads. Widths are compared exactly with the module, the narrowest element of the start
 * character, so a scaled or blurred picture does not read. Failures travel as readings with an
 * error text, and the row and picture searches keep the one that tells most.
 */
#include "Code39Decoder.h"

#include <QColor>
#include <QHash>
#include <QList>

#include <algorithm>

namespace {

// Bar, space, bar ... bar: "w" wide, "n" narrow.
QHash<QString, QChar> patterns()
{
    // Built on the first call and shared afterwards. Looking up a pattern that is not listed gives
    // a null QChar, which the reader relies on.
    static const QHash<QString, QChar> table = {
        {"nnnwwnwnn", '0'}, {"wnnwnnnnw", '1'}, {"nnwwnnnnw", '2'}, {"wnwwnnnnn", '3'},
        {"nnnwwnnnw", '4'}, {"wnnwwnnnn", '5'}, {"nnwwwnnnn", '6'}, {"nnnwnnwnw", '7'},
        {"wnnwnnwnn", '8'}, {"nnwwnnwnn", '9'}, {"wnnnnwnnw", 'A'}, {"nnwnnwnnw", 'B'},
        {"wnwnnwnnn", 'C'}, {"nnnnwwnnw", 'D'}, {"wnnnwwnnn", 'E'}, {"nnwnwwnnn", 'F'},
        {"nnnnnwwnw", 'G'}, {"wnnnnwwnn", 'H'}, {"nnwnnwwnn", 'I'}, {"nnnnwwwnn", 'J'},
        {"wnnnnnnww", 'K'}, {"nnwnnnnww", 'L'}, {"wnwnnnnwn", 'M'}, {"nnnnwnnww", 'N'},
        {"wnnnwnnwn", 'O'}, {"nnwnwnnwn", 'P'}, {"nnnnnnwww", 'Q'}, {"wnnnnnwwn", 'R'},
        {"nnwnnnwwn", 'S'}, {"nnnnwnwwn", 'T'}, {"wwnnnnnnw", 'U'}, {"nwwnnnnnw", 'V'},
        {"wwwnnnnnn", 'W'}, {"nwnnwnnnw", 'X'}, {"wwnnwnnnn", 'Y'}, {"nwwnwnnnn", 'Z'},
        {"nwnnnnwnw", '-'}, {"wwnnnnwnn", '.'}, {"nwwnnnwnn", ' '}, {"nwnnwnwnn", '*'},
        {"nwnwnwnnn", '$'}, {"nwnwnnnwn", '/'}, {"nwnnnwnwn", '+'}, {"nnnwnwnwn", '%'},
    };
    return table;
}

bool dark(QRgb pixel)
{
    // Grey 127 is a bar and 128 is white. qGray ignores alpha, so a transparent black pixel counts
    // as dark.
    return qGray(pixel) < 128;
}

// Neighbouring pixels of one colour. Runs in a row alternate between bar and white, so from a bar
// each second run is a bar again.
struct Run
{
    bool bar;
    int start;
    int width;
};

Code39Reading failed(const QString &why)
{
    Code39Reading reading;
    reading.error = why;
    return reading;
}

// The nine elements from run first as "n" and "w" at the module; empty when one is neither.
QString elements(const QList<Run> &runs, int first, int narrow, int *badWidth = nullptr)
{
    // The caller makes sure that nine runs exist from first on.
    QString pattern;
    for (int e = 0; e < 9; ++e) {
        const int w = runs.at(first + e).width;
        // No tolerance: at module 2, a width of 2 is narrow, 4 is wide, and 3 is refused.
        if (w == narrow) {
            pattern += 'n';
        } else if (w == 2 * narrow) {
            pattern += 'w';
        } else {
            if (badWidth)
                *badWidth = w;
            return {};
        }
    }
    return pattern;
}

// A symbol whose start character begins at run first. The white before it, and after its
// stop, must be ten modules, not merely wider than a gap: anything closer, such as a frame
// line, would be taken for a bar.
Code39Reading readFrom(const QList<Run> &runs, int first, bool *startFound)
{
    *startFound = false;
    if (first + 9 > runs.size())
        return failed(QStringLiteral("no start character"));
    // The star has narrow elements among its nine, so the least width is the module. The rest of
    // the symbol is measured by it.
    int narrow = runs.at(first).width;
    for (int e = 1; e < 9; ++e)
        narrow = std::min(narrow, runs.at(first + e).width);
    // Widths that do not fit give an empty pattern, which is not in the table and so is no star
    // either.
    if (patterns().value(elements(runs, first, narrow)) != QLatin1Char('*'))
        return failed(QStringLiteral("no start character"));
    *startFound = true;
    const int quiet = kCode39QuietModules * narrow;
    // A bar at the picture's first column has no run before it and counts as having no white.
    const int before = first > 0 ? runs.at(first - 1).width : 0;
    if (before < quiet)
        return failed(QStringLiteral("%1 pixels of white before the start, module %2: "
                                     "%3 needed")
                          .arg(before).arg(narrow).arg(quiet));

    // The start star stays in the string, so its size is also the index of the character to be
    // read next, counting the start as 0.
    QString symbols = QStringLiteral("*");
    int next = first + 9; // the space after the character just read
    for (;;) {
        // Past the last run the width is 0, which passes neither as a gap nor as a quiet zone.
        const int after = next < runs.size() ? runs.at(next).width : 0;
        // The size check keeps the start star from being taken for the stop. A star followed by
        // only a narrow gap is content, and reading goes on.
        if (symbols.size() >= 2 && symbols.endsWith('*') && after >= quiet)
            break;
        if (after != narrow) {
            if (symbols.size() >= 2 && symbols.endsWith('*'))
                return failed(QStringLiteral("%1 pixels of white after the stop, module %2: "
                                             "%3 needed")
                                  .arg(after).arg(narrow).arg(quiet));
            return failed(QStringLiteral("gap after character %1 is %2 wide, module %3")
                              .arg(symbols.size() - 1).arg(after).arg(narrow));
        }
        // One gap and nine elements must still be there before elements() may index them.
        if (next + 1 + 9 > runs.size())
            return failed(QStringLiteral("character %1 is cut off").arg(symbols.size()));
        int badWidth = 0;
        const QString pattern = elements(runs, next + 1, narrow, &badWidth);
        if (pattern.isEmpty())
            return failed(QStringLiteral("character %1 has an element %2 wide, module %3")
                              .arg(symbols.size()).arg(badWidth).arg(narrow));
        const QChar decoded = patterns().value(pattern);
        if (decoded.isNull())
            return failed(QStringLiteral("character %1 is no pattern: %2")
                              .arg(symbols.size()).arg(pattern));
        symbols += decoded;
        // Nine elements and the gap before them, which lands on the next gap.
        next += 10;
    }
    Code39Reading reading;
    reading.ok = true;
    // Drops the start and the stop: "*AB*" has size 4, and two characters from index 1 are "AB".
    reading.text = symbols.mid(1, symbols.size() - 2);
    reading.module = narrow;
    reading.left = runs.at(first).start;
    // The loop ends on the white after the stop, so the run before it is the last bar.
    reading.right = runs.at(next - 1).start + runs.at(next - 1).width;
    return reading;
}

// Columns outside the picture are skipped, not counted as ink.
bool whiteSpan(const QImage &image, int y, int from, int to)
{
    for (int x = std::max(0, from); x < std::min(image.width(), to); ++x)
        if (dark(image.pixel(x, y)))
            return false;
    return true;
}

} // namespace

Code39Reading decodeCode39Row(const QImage &image, int y)
{
    if (y < 0 || y >= image.height())
        return failed(QStringLiteral("no such row"));
    // Dark, dark, white, dark becomes three runs of widths 2, 1 and 1 starting at columns 0, 2 and
    // 3.
    QList<Run> runs;
    for (int x = 0; x < image.width(); ++x) {
        const bool bar = dark(image.pixel(x, y));
        if (!runs.isEmpty() && runs.last().bar == bar)
            ++runs.last().width;
        else
            runs.append({bar, x, 1});
    }
    Code39Reading firstError = failed(QStringLiteral("no bars"));
    bool anyBar = false;
    bool anyStart = false;
    // Each bar is tried as a start, so a frame line or a failed symbol does not hide a good one
    // further right.
    for (int i = 0; i < runs.size(); ++i) {
        if (!runs.at(i).bar)
            continue;
        anyBar = true;
        bool startFound = false;
        const Code39Reading reading = readFrom(runs, i, &startFound);
        if (reading.ok)
            return reading;
        // The first start character tells best why the symbol did not read.
        if (startFound && !anyStart) {
            anyStart = true;
            firstError = reading;
        }
    }
    if (anyBar && !anyStart)
        return failed(QStringLiteral("no start character"));
    return firstError;
}

Code39Reading decodeCode39(const QImage &image, int top, int bottom)
{
    if (bottom < 0 || bottom > image.height())
        bottom = image.height();
    // The error only grows more precise: "no rows" gives way to "no start character", and that to
    // a fault within a symbol, which then stays.
    Code39Reading last = failed(QStringLiteral("no rows"));
    for (int y = std::max(0, top); y < bottom; ++y) {
        const Code39Reading reading = decodeCode39Row(image, y);
        if (!reading.ok) {
            // A row whose symbol failed says more than the text rows below it.
            if (!reading.error.startsWith(QLatin1String("no bars"))
                && (last.error == QLatin1String("no rows")
                    || last.error == QLatin1String("no start character")))
                last = reading;
            continue;
        }
        // Rows further down have the bars above them; the first reading row is the top.
        const int from = reading.left - kCode39QuietModules * reading.module;
        const int to = reading.right + kCode39QuietModules * reading.module;
        // With module 2, bars that begin in row 1 leave one row above them where two are needed.
        if (y - reading.module < 0)
            return failed(QStringLiteral("bars begin %1 rows from the top, module %2")
                              .arg(y).arg(reading.module));
        // For bars from row 12 at module 2, rows 10 and 11 must be white.
        for (int above = y - reading.module; above < y; ++above)
            if (!whiteSpan(image, above, from, to))
                return failed(QStringLiteral("ink %1 rows above the bars, module %2")
                                  .arg(y - above).arg(reading.module));
        return reading;
    }
    return last;
}
