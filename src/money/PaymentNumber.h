#pragma once

#include <QDateTime>
#include <QString>

// "BP-", the receivable's number, "-" and one to four digits drawn from the month, the
// year's last two digits and the clock's seconds. The minute does not enter it, so two
// payments of one receivable in the same month at the same second share their number.
QString paymentNumber(const QString &receivableNumber, const QDateTime &now);
