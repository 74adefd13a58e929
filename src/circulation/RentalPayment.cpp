#include "circulation/RentalPayment.h"

#include "base/TextValues.h"
#include "base/TypedAmount.h"

#include <cmath>
#include <limits>

namespace {

bool fitsTotal(double sum)
{
    return std::isfinite(sum) && sum >= double(std::numeric_limits<qint32>::min())
           && sum <= double(std::numeric_limits<qint32>::max());
}

} // namespace

PaymentFields HitungPembayaran(const QStringList &prices, const QString &mode,
                               const QString &cashText)
{
    PaymentFields fields;
    if (prices.isEmpty()) {
        fields.modeToCash = true;
        fields.clearCash = true;
        return fields;
    }
    fields.frameShown = true;

    // The running sum is a whole number after every row, halves going to even.
    double sum = 0;
    for (const QString &price : prices) {
        const double next = sum + Val(price);
        if (!fitsTotal(next) || !fitsTotal(double(RoundHalfEven(next)))) {
            fields.computed = false;
            break;
        }
        sum = double(RoundHalfEven(next));
    }

    const QString lowered = mode.toLower();
    const bool cash = lowered == QLatin1String("tunai");
    const bool credit = lowered == QLatin1String("kredit");
    const bool part = lowered == QLatin1String("tunai+kredit");
    fields.cashShown = cash || part;
    fields.clearCash = !fields.cashShown;
    fields.creditShown = credit || part;
    fields.changeShown = cash;

    if (!fields.computed)
        return fields;
    // The total is the basket's alone: the cashier charges it whatever the cash box holds.
    fields.total = PlainNumber(sum);

    // Cash of the total's range only: beyond it the differences would lose their units.
    const double paid = fields.clearCash ? 0.0 : Val(cashText);
    // Cash that the save refuses ("50.000" reads 50) shows no change or debt as if it were
    // taken; they wait for an amount the save takes.
    if (!fitsTotal(paid) || (!fields.clearCash && !typedAmountRefusal(cashText).isEmpty())) {
        fields.computed = false;
        return fields;
    }

    PaymentAmounts &amounts = fields.amounts;
    amounts.tunai = paid;
    if (cash) {
        amounts.kembali = paid - sum;
    } else if (credit) {
        amounts.piutang = sum;
    } else if (part) {
        // Cash above the total is change, not a negative debt.
        if (paid > sum) {
            fields.changeShown = true;
            amounts.kembali = paid - sum;
        } else {
            amounts.piutang = sum - paid;
        }
    }
    if (cash || (part && paid > sum))
        fields.change = PlainNumber(amounts.kembali);
    if (credit || part)
        fields.credit = PlainNumber(amounts.piutang);
    return fields;
}
