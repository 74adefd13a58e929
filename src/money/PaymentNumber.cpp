/*
 * Builds a payment's number from the receivable's number and a short remainder worked out from the
 * clock.
 */
#include "money/PaymentNumber.h"

namespace {

constexpr qint64 kSuffixModulus = 15848;
constexpr int kSuffixDigits = 4;

} // namespace

QString paymentNumber(const QString &receivableNumber, const QDateTime &now)
{
    const qint64 month = now.date().month();
    const qint64 monthYear = month * 100 + now.date().year() % 100;
    const qint64 monthSecond = month * 100 + now.time().second();
    // In December 2024 at second 30 this is 1224 * 1230 = 1505520, remainder 15808, which is cut
    // to "1580".
    const qint64 n = monthYear * monthSecond % kSuffixModulus;
    return QStringLiteral("BP-") + receivableNumber + QLatin1Char('-')
           + QString::number(n).left(kSuffixDigits);
}
