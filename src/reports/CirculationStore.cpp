#include "reports/CirculationStore.h"

#include "base/TextValues.h"
#include "data/Names.h"
#include "data/SqlDialect.h"
#include "data/SqlValues.h"

namespace {

bool meansEvery(const QString &text)
{
    return TrimBlanks(text).compare(QLatin1String("semua"), Qt::CaseInsensitive) == 0;
}

} // namespace

Statement circulationLogStatement(const SqlDialect &dialect, const CirculationFilter &filter)
{
    const QString tanggal = dialect.quoteName(QLatin1String(Col::TANGGAL));
    Where where;
    where.parts << tanggal + QStringLiteral(" >= ?") << tanggal + QStringLiteral(" < ?");
    where.values << dayStart(filter.from) << nextDayStart(filter.to);
    // The whole text is compared, blanks and all; only "SEMUA" is read loosely.
    const auto narrow = [&](const char *column, const QString &text) {
        if (!meansEvery(text))
            where.add(dialect.equalsText(dialect.quoteName(QLatin1String(column)), text));
    };
    narrow(Col::Operator, filter.operatorName);
    narrow(Col::JenisSirkulasi, filter.kind);
    narrow(Col::KodePELANGGAN, filter.memberCode);
    return {QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3")
                .arg(dialect.quoteName(QLatin1String(Tbl::LaporanSirkulasi)), where.sql(),
                     dialect.quoteName(QLatin1String(Col::WAKTU))),
            where.values};
}

Statement memberListStatement(const SqlDialect &dialect)
{
    return {QStringLiteral("SELECT * FROM %1 ORDER BY %2 ASC")
                .arg(dialect.quoteName(QLatin1String(Tbl::MASTERPELANGGAN)),
                     dialect.quoteName(QLatin1String(Col::Kode))),
            {}};
}

Statement loginLogStatement(const SqlDialect &dialect)
{
    return {QStringLiteral("SELECT * FROM %1")
                .arg(dialect.quoteName(QLatin1String(Tbl::LOGLOGIN))),
            {}};
}

Statement memberCountersStatement(const SqlDialect &dialect)
{
    return {QStringLiteral("SELECT * FROM %1")
                .arg(dialect.quoteName(QLatin1String(Tbl::MASTERPELANGGAN))),
            {}};
}

Statement titleListStatement(const SqlDialect &dialect)
{
    return {QStringLiteral("SELECT * FROM %1 ORDER BY %2 ASC")
                .arg(dialect.quoteName(QLatin1String(Tbl::MASTERBARANG)),
                     dialect.quoteName(QLatin1String(Col::Kode))),
            {}};
}

Statement itemRankingStatement(const SqlDialect &dialect)
{
    // The order stays in the statement, so a table without Rating lists nothing. The
    // name goes unquoted: SQLite reads a quoted unknown name as a text, and would not fail.
    return {QStringLiteral("SELECT * FROM %1 ORDER BY %2 DESC")
                .arg(dialect.quoteName(QLatin1String(Tbl::MASTERBARANG)),
                     QLatin1String(Col::Rating)),
            {}};
}

Statement itemReportStatement(const SqlDialect &dialect, const ItemReportFilter &filter)
{
    // Unquoted names, so that a column the table lacks fails the statement in SQLite too.
    Where where;
    if (filter.category)
        where.add(dialect.equalsText(QLatin1String(Col::Kategori), *filter.category));
    if (filter.supplierCode)
        where.add(dialect.equalsText(QStringLiteral("SuplierKode"), *filter.supplierCode));
    QString sql = QStringLiteral("SELECT * FROM %1")
                      .arg(dialect.quoteName(QLatin1String(Tbl::MASTERBARANG)));
    if (!where.parts.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql();
    return {sql, where.values};
}

Statement itemCategoriesStatement(const SqlDialect &dialect)
{
    return {QStringLiteral("SELECT * FROM %1")
                .arg(dialect.quoteName(QLatin1String(Tbl::Kategori))),
            {}};
}

Statement suppliersStatement(const SqlDialect &dialect)
{
    // The supplier table exists only where a server made it; nothing else names it.
    return {QStringLiteral("SELECT * FROM %1")
                .arg(dialect.quoteName(QStringLiteral("MASTERSUPLIER"))),
            {}};
}
