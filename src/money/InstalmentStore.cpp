/*
 * Builds the query for the instalment list and its bound values, without running it.
 */
#include "money/InstalmentStore.h"

#include "base/TextValues.h"
#include "data/Names.h"
#include "data/SqlDialect.h"
#include "data/SqlValues.h"

Statement instalmentListStatement(const SqlDialect &dialect, const InstalmentFilter &filter)
{
    const QString tanggal = dialect.quoteName(QLatin1String(Col::Tanggal));
    // The upper bound is exclusive: 1 to 31 March becomes from the start of 1 March to before the
    // start of 1 April, so payments late on the last day count.
    Where where;
    where.parts << tanggal + QStringLiteral(" >= ?") << tanggal + QStringLiteral(" < ?");
    where.values << dayStart(filter.from) << nextDayStart(filter.to);
    const QString customer = TrimBlanks(filter.customer);
    if (customer.compare(QStringLiteral("SEMUA"), Qt::CaseInsensitive) != 0)
        where.add(dialect.equalsText(dialect.quoteName(QLatin1String(Col::PelangganKode)),
                                     customer));
    // Every column, so that one a database lacks leaves its cells empty, not the list.
    return {QStringLiteral("SELECT * FROM %1 WHERE %2")
                .arg(dialect.quoteName(QLatin1String(Tbl::BayarPiutang)), where.sql()),
            where.values};
}
