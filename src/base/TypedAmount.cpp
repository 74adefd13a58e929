/*
 * Strips blanks from a typed amount, then checks separators before size, so a text that fails both
 * gets the separator message.
 */
#include "base/TypedAmount.h"

#include "base/TextValues.h"

#include <QRegularExpression>

#include <cmath>

namespace {

const QString kSeparator =
    QStringLiteral("Ketik angka tanpa pemisah ribuan (titik atau koma), misalnya 35000.");
const QString kTooLarge = QStringLiteral(
    "Angka terlalu besar: ketik paling banyak 1000000000000000, misalnya 35000.");

} // namespace

QString typedAmountRefusal(const QString &typed)
{
    // The reading skips these anywhere, so "35. 000" reads as "35.000" does.
    QString read = typed;
    read.remove(QRegularExpression(QStringLiteral("[ \\t\\r\\n]")));
    // The lookahead stops a match inside a longer run: "1.234" matches, "1.2345" does not.
    static const QRegularExpression grouped(QStringLiteral("\\.[0-9]{3}(?![0-9])"));
    if (read.contains(QLatin1Char(',')) || grouped.match(read).hasMatch())
        return kSeparator;
    // Negated so that a NaN, for which <= is false, is refused too.
    if (!(std::fabs(Val(typed)) <= kLargestTypedAmount))
        return kTooLarge;
    return {};
}
