/*
 * Builds the attendance statements and runs those for the check-in and the monthly chart. A
 * check-in goes from the typed code through checkInMember, which copies the member's row, to
 * appendCheckIn, which inserts that copy in a transaction. The day and period statements are only
 * built here, while the month's counts are also read. Statement building is kept apart from
 * running, and values travel as bound parameters beside the SQL. Date ranges include their start
 * and exclude their end.
 */
#include "attendance/AttendanceStore.h"

#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "data/SqlFailure.h"
#include "data/SqlValues.h"


namespace {

QString presensiTable(const SqlDialect &dialect)
{
    return dialect.quoteName(QLatin1String(Tbl::PRESENSI));
}

// The trimmed text, never a null string: the driver would bind that as NULL.
QString nonNullText(const QString &text)
{
    const QString trimmed = TrimBlanks(text);
    return trimmed.isNull() ? QStringLiteral("") : trimmed;
}

// A member-kind value as the attendance row keeps it: trimmed, or null for none.
QVariant trimmedOrNull(const QVariant &value)
{
    if (value.isNull())
        return QVariant(QMetaType(QMetaType::QString));
    return nonNullText(value.toString());
}

} // namespace

Statement checkInMemberStatement(const SqlDialect &dialect, const QString &typedCode)
{
    // The dialect gives the condition and its value as a pair, so the value bound below is
    // code.value and not the typed code. An empty code is compared as an empty text, not as NULL.
    const TextCondition code =
        dialect.equalsText(dialect.quoteName(QLatin1String(Col::Kode)), nonNullText(typedCode));
    return {QStringLiteral("SELECT * FROM %1 WHERE %2")
                .arg(dialect.quoteName(QLatin1String(Tbl::MASTERPELANGGAN)), code.sql),
            {code.value}};
}

Lookup<CheckInMember> checkInMember(Connection &connection, const QString &typedCode)
{
    const Statement statement = checkInMemberStatement(connection.dialect(), typedCode);
    RecordSet row(connection.shared_from_this());
    // Both a failed open and an empty result leave here; the record set is passed on so that the
    // lookup can tell one from the other.
    if (!row.open(statement.sql, statement.parameters) || !row.next())
        return Lookup<CheckInMember>::without(row);
    // A column the table lacks reads as no value.
    const ColumnList record = row.columns();
    const auto column = [&row, &record](const char *name) {
        const int at = record.indexOf(QLatin1String(name));
        return at < 0 ? QVariant() : row.value(at);
    };
    const QVariant nama = column(Col::Nama);
    // A null Nama counts as no member found. An empty one is not null and passes.
    if (nama.isNull())
        return {};
    CheckInMember member;
    // The code is taken from the member's row, so the attendance row carries the stored spelling
    // rather than the typed one.
    member.kode = nonNullText(column(Col::Kode).toString());
    member.nama = nonNullText(nama.toString());
    // These four keep null apart from empty: a null or missing column stays null, while a stored
    // blank text becomes an empty one. Alamat below turns null into an empty text instead.
    member.kelas = trimmedOrNull(column(Col::Kelas));
    member.fakultas = trimmedOrNull(column(Col::Fakultas));
    member.jurusan = trimmedOrNull(column(Col::Jurusan));
    member.prodi = trimmedOrNull(column(Col::Prodi));
    member.alamat = nonNullText(column(Col::Alamat).toString());
    row.close();
    return Lookup<CheckInMember>::of(member);
}

// A check-in at 14:20 gets that day's 00:00:00 in Tanggal and 14:20 in Waktu. The period and month
// statements select by Tanggal, and the period statement sorts by Waktu.
Statement checkInStatement(const CheckInMember &member, const QDateTime &moment)
{
    ColumnValues row;
    row.set(Col::Kode, member.kode)
        .set(Col::Nama, member.nama)
        .set(Col::Kelas, member.kelas)
        .set(Col::Fakultas, member.fakultas)
        .set(Col::Jurusan, member.jurusan)
        .set(Col::Prodi, member.prodi)
        .set(Col::Alamat, member.alamat)
        .set(Col::Tanggal, dayStart(moment.date()))
        .set(Col::Waktu, sqlDateTime(moment))
        .set(Col::Status, QStringLiteral("Masuk"));
    return insertStatement(QLatin1String(Tbl::PRESENSI), row);
}

WriteResult appendCheckIn(Connection &connection, const CheckInMember &member,
                          const QDateTime &moment)
{
    // A plain write gives up on another program's lock sooner than a save waits.
    Transaction transaction(connection.shared_from_this());
    WriteResult result;
    // Without a transaction nothing is written; its error becomes the result.
    if (!transaction.isActive()) {
        result.error = transaction.error();
        result.errorText = plainFailureReason(result.error, connection, Did::Save);
        return result;
    }
    result = runWrite(connection, checkInStatement(member, moment));
    // The insert counts as stored once the commit succeeds, so a failed commit turns ok back to
    // false. A failed insert skips the commit and keeps its own error.
    if (result.ok && !transaction.commit()) {
        result.ok = false;
        result.error = transaction.error();
        result.errorText = plainFailureReason(result.error, connection, Did::Save);
    }
    return result;
}

Statement checkInsOfDayStatement(const SqlDialect &dialect, const QDate &day)
{
    // "Today" is a range from its 00:00:00, taken at each fill.
    return attendancePeriodStatement(dialect, day, day);
}

// The end is the start of the day after the last one. From the 1st to the 3rd takes rows from the
// 1st at 00:00:00 to before the 4th at 00:00:00, so 23:59 on the 3rd counts. When both days are
// the same, the range is that one day.
Statement attendancePeriodStatement(const SqlDialect &dialect, const QDate &from,
                                    const QDate &to)
{
    // Ranges of whole days: a check-in written with a time of day still counts on its day.
    return {QStringLiteral("SELECT * FROM %1 WHERE %2 >= ? AND %2 < ? ORDER BY %3")
                .arg(presensiTable(dialect), dialect.quoteName(QLatin1String(Col::Tanggal)),
                     dialect.quoteName(QLatin1String(Col::Waktu))),
            {dayStart(from), nextDayStart(to)}};
}

// The month must be 1 to 12 for the first day to be a valid date. The range ends before the next
// month's start, so the month's length need not be known.
Statement attendanceMonthStatement(const SqlDialect &dialect, int year, int month)
{
    const QDate first(year, month, 1);
    const QString tanggal = dialect.quoteName(QLatin1String(Col::Tanggal));
    // Tanggal holds the day alone, so grouping by it counts each day in one pass.
    return {QStringLiteral("SELECT %2, COUNT(*) FROM %1 WHERE %2 >= ? AND %2 < ? GROUP BY %2")
                .arg(presensiTable(dialect), tanggal),
            {dayStart(first), nextMonthStart(year, month)}};
}

QVector<int> attendanceOfDays(RecordSet &rows, int year, int month)
{
    QVector<int> counts(31, 0);
    while (rows.next()) {
        const QDate day = readDate(rows.value(0));
        // Besides dropping foreign rows, this keeps the index below within 0 to 30.
        if (!day.isValid() || day.year() != year || day.month() != month)
            continue;
        // Adds instead of assigning, because Tanggal values with different times form several
        // groups for one day: groups of 4 and 2 for the 5th make counts[4] equal to 6.
        counts[day.day() - 1] += rows.value(1).toInt();
    }
    return counts;
}

// A failed query gives nullopt, while a month without check-ins gives 31 zeros, so a caller can
// tell the two apart.
std::optional<QVector<int>> attendanceMonthCounts(Connection &connection, int year, int month)
{
    const Statement statement = attendanceMonthStatement(connection.dialect(), year, month);
    RecordSet rows(connection.shared_from_this());
    if (!rows.open(statement.sql, statement.parameters))
        return std::nullopt;
    QVector<int> counts = attendanceOfDays(rows, year, month);
    rows.close();
    return counts;
}
