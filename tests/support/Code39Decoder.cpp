#include "Code39Decoder.h"

#include <QColor>
#include <QHash>
#include <QList>

namespace {

// Bar, space, bar ... bar: "w" wide, "n" narrow.
QHash<QString, QChar> patterns()
{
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
    return qGray(pixel) < 128;
}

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

} // namespace

Code39Reading decodeCode39Row(const QImage &image, int y)
{
    if (y < 0 || y >= image.height())
        return failed(QStringLiteral("no such row"));
    QList<Run> runs;
    for (int x = 0; x < image.width(); ++x) {
        const bool bar = dark(image.pixel(x, y));
        if (!runs.isEmpty() && runs.last().bar == bar)
            ++runs.last().width;
        else
            runs.append({bar, x, 1});
    }
    while (!runs.isEmpty() && !runs.first().bar)
        runs.removeFirst();
    while (!runs.isEmpty() && !runs.last().bar)
        runs.removeLast();
    if (runs.isEmpty())
        return failed(QStringLiteral("no bars"));
    // Characters of nine elements and the gaps between them: 10k - 1 runs.
    if ((runs.size() + 1) % 10 != 0)
        return failed(QStringLiteral("%1 elements, not whole characters").arg(runs.size()));

    int narrow = runs.first().width;
    for (const Run &run : runs)
        narrow = qMin(narrow, run.width);

    Code39Reading reading;
    reading.module = narrow;
    reading.left = runs.first().start;
    reading.right = runs.last().start + runs.last().width;
    QString symbols;
    for (int c = 0; c * 10 < runs.size(); ++c) {
        QString pattern;
        for (int e = 0; e < 9; ++e) {
            const int w = runs.at(c * 10 + e).width;
            if (w == narrow)
                pattern += 'n';
            else if (w == 2 * narrow)
                pattern += 'w';
            else
                return failed(QStringLiteral("character %1 element %2 is %3 wide, module %4")
                                  .arg(c).arg(e).arg(w).arg(narrow));
        }
        const QChar decoded = patterns().value(pattern);
        if (decoded.isNull())
            return failed(QStringLiteral("character %1 is no pattern: %2").arg(c).arg(pattern));
        if (c * 10 + 9 < runs.size() && runs.at(c * 10 + 9).width != narrow)
            return failed(QStringLiteral("gap after character %1 is %2 wide")
                              .arg(c).arg(runs.at(c * 10 + 9).width));
        symbols += decoded;
    }
    if (symbols.size() < 2 || !symbols.startsWith('*') || !symbols.endsWith('*'))
        return failed(QStringLiteral("no start and stop: %1").arg(symbols));
    reading.ok = true;
    reading.text = symbols.mid(1, symbols.size() - 2);
    return reading;
}

Code39Reading decodeCode39(const QImage &image, int top, int bottom)
{
    if (bottom < 0 || bottom > image.height())
        bottom = image.height();
    Code39Reading last = failed(QStringLiteral("no rows"));
    for (int y = qMax(0, top); y < bottom; ++y) {
        const Code39Reading reading = decodeCode39Row(image, y);
        if (reading.ok)
            return reading;
        if (!reading.error.startsWith(QLatin1String("no bars")))
            last = reading;
    }
    return last;
}
