/*
 * Builds the SQL that finds and searches members, runs it, and reads and stores the card header in
 * the settings. The statement functions need only a dialect, so they can be used without a
 * connection; cardMember and memberSearchRows run what they return. Typed text travels as a bound
 * value, apart from the SQL. For a single record, a failed read and an absent row look the same to
 * the caller: no value.
 */
#include "labels/MemberCardStore.h"

#include "data/SettingsStore.h"
#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "frames/ListRowReader.h"

namespace {

QString memberTable(const SqlDialect &dialect)
{
    return dialect.quoteName(QLatin1String(Tbl::MASTERPELANGGAN));
}

// A column the table lacks reads as no value.
QVariant columnValue(const RecordSet &row, const ColumnList &record, const char *name)
{
    const int at = record.indexOf(QLatin1String(name));
    return at < 0 ? QVariant() : row.value(at);
}

} // namespace

Statement cardMemberStatement(const SqlDialect &dialect, const QString &typedCode)
{
    // Only the typed code is trimmed, not the stored Kode: " A01 " is looked up as "A01".
    const TextCondition code =
        dialect.equalsText(dialect.quoteName(QLatin1String(Col::Kode)), TrimBlanks(typedCode));
    return {QStringLiteral("SELECT * FROM %1 WHERE %2").arg(memberTable(dialect), code.sql),
            {code.value}};
}

std::optional<CardMember> cardMember(Connection &connection, const QString &typedCode)
{
    const Statement statement = cardMemberStatement(connection.dialect(), typedCode);
    RecordSet row(connection.shared_from_this());
    // Only the first row is read, so if several members share the Kode, the database's order
    // decides which one is shown.
    if (!row.open(statement.sql, statement.parameters) || !row.next())
        return std::nullopt;
    const ColumnList record = row.columns();
    CardMember member;
    member.nama = cellText(columnValue(row, record, Col::Nama));
    member.kelas = cellText(columnValue(row, record, Col::Kelas));
    row.close();
    return member;
}

Statement memberSearchAllStatement(const SqlDialect &dialect)
{
    return {QStringLiteral("SELECT * FROM %1").arg(memberTable(dialect)), {}};
}

Statement memberSearchStatement(const SqlDialect &dialect, const QString &typed)
{
    // The two columns are joined without a separator, so a match may span them: Kode "A01" with
    // Nama "Budi" is searched as "A01Budi", and "1bu" finds it.
    const QString joined = dialect.joinText({dialect.quoteName(QLatin1String(Col::Kode)),
                                             dialect.quoteName(QLatin1String(Col::Nama))});
    const TextCondition condition = dialect.containsText(joined, typed);
    return {QStringLiteral("SELECT * FROM %1 WHERE %2").arg(memberTable(dialect),
                                                            condition.sql),
            {condition.value}};
}

ListRead memberSearchRows(const std::shared_ptr<Connection> &connection, const QString &typed,
                          const ListColumns &columns)
{
    const SqlDialect &dialect = dialectOf(connection.get());
    // The text is tested untrimmed: a single blank is a search for members with a blank in Kode or
    // Nama, not a request for the whole list.
    const Statement statement = typed.isEmpty() ? memberSearchAllStatement(dialect)
                                                : memberSearchStatement(dialect, typed);
    // The reader holds columns by reference, so it must not be kept beyond this call.
    return readList(connection, statement, [&columns](RecordSet &result) {
        return readListRows(result, columns).rows;
    });
}

std::optional<QString> memberCardHeader(Connection &connection)
{
    RecordSet row(connection.shared_from_this());
    if (!row.open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                      .arg(QLatin1String(Tbl::Pengaturan), QLatin1String(Col::Jenis)),
                  {QString::fromLatin1(kMemberCardSetting)})
        || !row.next())
        return std::nullopt;
    const QVariant value = row.value(QLatin1String(Col::Nilai01));
    // A stored NULL counts as no header, while a stored empty text comes back as an empty header.
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

bool saveMemberCardHeader(Connection &connection, const QString &header)
{
    // Writes the same row and column that memberCardHeader reads; change them together.
    return saveSetting(connection, QString::fromLatin1(kMemberCardSetting),
                       {{QString::fromLatin1(Col::Nilai01), header}})
        .saved;
}
