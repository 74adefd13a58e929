/*
 * Checks how stored values become the rows of a list: the text of each cell by its kind, the
 * running number, sums, rankings, filters, computed cells and the hidden cell that gives stored
 * values back. Most tests fill a table Uji in a new temporary database, read it through a
 * RecordSet into readListRows(), and compare cells and sums with expected texts. Many repeat the
 * reading with setDriverRunsOurSqliteForTests() on and off, and with and without rules, because
 * these take different ways through the reading and must agree. That switch is shared by the whole
 * program, so each test that changes it sets it back to true by a scope guard. The last two tests
 * check what a list of columns yields for an SQL statement and for a printout.
 */
#include "TempDatabase.h"

#include "base/TextValues.h"
#include "data/RecordSet.h"
#include "frames/ListRowReader.h"
#include "ui/KeptValues.h"

#include <QtTest>

// Needed to carry a CellKind in a test table's column and fetch it again. It has to stand at
// global scope, before the first use as a column type.
Q_DECLARE_METATYPE(CellKind)

namespace {

// A null of type QString: isNull() is true while toString() gives an empty text. It is bound as
// SQL NULL, which the tests keep apart from a stored "".
const QVariant kNull = QVariant(QMetaType::fromType<QString>());

// One table of texts, a row per stored value, read back by the shared row reading.
bool storeValues(const QVariantList &values)
{
    // Both columns are declared TEXT, so SQLite turns a bound number into text: the double -7.25
    // is stored as '-7.25'. keptNumbersComeBack() makes its own table without a type to avoid just
    // that.
    if (!executeSql(QStringLiteral("CREATE TABLE Uji (Kode TEXT, Nilai TEXT)")))
        return false;
    // Codes count from K1 in the order of the values. Since readUji() sorts them as texts, K10
    // would come before K2: keep to nine values where a test relies on the order of the rows.
    int n = 0;
    for (const QVariant &value : values)
        if (!executeSql(QStringLiteral("INSERT INTO Uji (Kode, Nilai) VALUES (?, ?)"),
                        {QStringLiteral("K%1").arg(++n), value}))
            return false;
    return true;
}

// Reads the whole table in the order of its codes. Without rules it takes the default ones: every
// record listed, and no filter, tally or hidden cell.
ReadRows readUji(const ListColumns &columns, const RowRules &rules = {})
{
    RecordSet result;
    // Asked for before the statement is opened, as theStatementSelectsWhatTheCellsRead() does too;
    // keep that order.
    result.readStoredValues();
    // A failed statement gives no rows and no sums, so a test should compare the row count before
    // it asks for a cell or a sum.
    if (!result.open(QStringLiteral("SELECT * FROM Uji ORDER BY Kode")))
        return {CompactRows(), {}};
    return readListRows(result, columns, rules);
}

QStringList column(const CompactRows &rows, int column)
{
    QStringList cells;
    for (int row = 0; row < rows.rowCount(); ++row)
        cells << rows.cell(row, column);
    return cells;
}

} // namespace

// The one reading of every list and report: the running number, a cell per column as its
// kind shows the stored value, and what the window's own rules add.
class TestListColumns : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;

private slots:
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        // Opened without the program's schema: the tests make the table Uji themselves. A new
        // database for every data row lets the same CREATE TABLE succeed again each time.
        QVERIFY(m_temp->open());
    }

    void cleanup() { m_temp.reset(); }

    void cellsShowTheirKind_data()
    {
        // Each row gives a kind, the value put in the table, and the exact cell expected. The test
        // reads every row in four ways, so a case added here covers all of them.
        QTest::addColumn<CellKind>("kind");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("cell");
        QTest::newRow("text as stored") << CellKind::Text << QVariant(" A 1 ") << " A 1 ";
        QTest::newRow("no value") << CellKind::Text << kNull << "";
        QTest::newRow("trimmed") << CellKind::Trimmed << QVariant(" A 1 ") << "A 1";
        QTest::newRow("trimmed, blanks only") << CellKind::Trimmed << QVariant("  ") << "";
        QTest::newRow("trimmed, not its tabs") << CellKind::Trimmed << QVariant("\t é \t")
                                               << "\t é \t";
        QTest::newRow("a stored number as text") << CellKind::Text << QVariant(-7.25)
                                                 << "-7.25";
        QTest::newRow("capitals in a fill") << CellKind::UpperInFill << QVariant("Pemasukan")
                                            << "PEMASUKAN";
        QTest::newRow("capitals beyond ASCII") << CellKind::UpperInFill
                                               << QVariant("isi ulang ümit") << "ISI ULANG ÜMIT";
        QTest::newRow("day") << CellKind::Day << QVariant("2026-12-03 14:05:09")
                             << "03-12-2026";
        QTest::newRow("day in another form") << CellKind::Day << QVariant("2026-12-03T14:05:09")
                                             << "03-12-2026";
        // A date that does not exist gives an empty cell; it is not carried over into March.
        QTest::newRow("day its month lacks") << CellKind::Day
                                             << QVariant("2026-02-30 00:00:00") << "";
        QTest::newRow("day of the first years") << CellKind::Day
                                                << QVariant("0999-01-31 00:00:00")
                                                << "31-01-0999";
        QTest::newRow("no day") << CellKind::Day << QVariant("kemarin") << "";
        QTest::newRow("day with its month's name")
            << CellKind::DayMonthName << QVariant("2026-12-03 14:05:09") << "03-Dec-2026";
        QTest::newRow("day with its month's name in January")
            << CellKind::DayMonthName << QVariant("2026-01-31 23:59:59") << "31-Jan-2026";
        QTest::newRow("day with its month's name before the year 1000")
            << CellKind::DayMonthName << QVariant("0999-01-02 03:04:05") << "02-Jan-0999";
        QTest::newRow("day with its month's name, no such month")
            << CellKind::DayMonthName << QVariant("2026-13-01 00:00:00") << "";
        QTest::newRow("time") << CellKind::Time << QVariant("2026-12-03 14:05:09") << "14:05:09";
        QTest::newRow("time at midnight") << CellKind::Time << QVariant("2026-12-03 00:00:00")
                                          << "00:00:00";
        QTest::newRow("time in another form") << CellKind::Time
                                              << QVariant("2026-12-03T23:59:58") << "23:59:58";
        QTest::newRow("a day alone is midnight") << CellKind::Time << QVariant("2026-12-03")
                                                 << "00:00:00";
        // Blanks inside a number are dropped before it is read, so " 1 500" is 1500 and, for a
        // count further down, " 1 2" is 12.
        QTest::newRow("plain number") << CellKind::Plain << QVariant(" 1 500") << "1500";
        QTest::newRow("plain as saved") << CellKind::Plain << QVariant("75000") << "75000";
        QTest::newRow("plain fraction") << CellKind::Plain << QVariant("-0.25") << "-0.25";
        QTest::newRow("plain, trailing zero") << CellKind::Plain << QVariant("2.50") << "2.5";
        QTest::newRow("plain, leading zero") << CellKind::Plain << QVariant("007") << "7";
        // Reading stops at the first character that cannot belong to the number, here the comma,
        // so 1 is left. The grouping that a Grouped cell writes is therefore not read back as part
        // of the amount.
        QTest::newRow("plain, grouped") << CellKind::Plain << QVariant("1,500") << "1";
        QTest::newRow("plain, minus zero") << CellKind::Plain << QVariant("-0") << "0";
        // Text without a number shows 0, whereas NULL shows an empty cell in the number kinds.
        QTest::newRow("plain, no number") << CellKind::Plain << QVariant("abc") << "0";
        // The second character is a digit in Unicode but not in ASCII, so the number ends before
        // it.
        QTest::newRow("plain, beyond ASCII") << CellKind::Plain << QVariant("1٢") << "1";
        QTest::newRow("plain, 16 digits") << CellKind::Plain << QVariant("1234567890123456")
                                          << "1234567890123456";
        QTest::newRow("no plain number") << CellKind::Plain << kNull << "";
        QTest::newRow("no value, capitals") << CellKind::UpperInFill << kNull << "";
        QTest::newRow("no value, whole") << CellKind::Whole << kNull << "";
        // 2500.5 lies halfway between 2500 and 2501 and goes to the even one, 2500. Rounding
        // halves up would give 2501.
        QTest::newRow("whole, halves to even") << CellKind::Whole << QVariant("2500.5")
                                               << "2500";
        QTest::newRow("grouped") << CellKind::Grouped << QVariant("1250000") << "1,250,000";
        QTest::newRow("grouped, negative") << CellKind::Grouped << QVariant("-250000")
                                           << "-250,000";
        QTest::newRow("grouped, zero") << CellKind::Grouped << QVariant("0") << "0";
        QTest::newRow("grouped, short") << CellKind::Grouped << QVariant("-999") << "-999";
        QTest::newRow("grouped, leading zeros") << CellKind::Grouped << QVariant("-0001000")
                                                << "-1,000";
        QTest::newRow("grouped, minus zero") << CellKind::Grouped << QVariant("-0") << "0";
        QTest::newRow("grouped, a whole of 19 digits")
            << CellKind::Grouped << QVariant("1000000000000000000")
            << "1,000,000,000,000,000,000";
        QTest::newRow("grouped, 16 significant digits")
            << CellKind::Grouped << QVariant("1234567890123456") << "1,234,567,890,123,456";
        QTest::newRow("day on the 29th of February, no leap year")
            << CellKind::Day << QVariant("2026-02-29 00:00:00") << "";
        QTest::newRow("grouped, fraction") << CellKind::Grouped << QVariant("2500.5")
                                           << "2,500";
        QTest::newRow("whole as saved") << CellKind::Whole << QVariant("-2500") << "-2500";
        QTest::newRow("whole, not plain") << CellKind::Whole << QVariant(" 12 kg") << "12";
        // The word after the number is not part of the kind: the test adds it with counts(" kali")
        // for this kind.
        QTest::newRow("count") << CellKind::Count << QVariant(" 1 2") << "12 kali";
        QTest::newRow("count as saved") << CellKind::Count << QVariant("12") << "12 kali";
        QTest::newRow("last time, not a moment") << CellKind::LastTime << QVariant("kemarin")
                                                 << "";
        QTest::newRow("no count") << CellKind::Count << kNull << "";
        // Only NULL means never. A text that cannot be read as a moment, such as "kemarin" above,
        // gives an empty cell. The blank after "Never" belongs to the cell.
        QTest::newRow("never") << CellKind::LastTime << kNull << "Never ";
        // The seconds are cut off, not rounded: 14:07:59 shows 14:07. Two blanks stand between day
        // and time.
        QTest::newRow("last time") << CellKind::LastTime << QVariant("2021-03-05 14:07:59")
                                   << "05-Mar-2021  14:07";
        QTest::newRow("last time in December") << CellKind::LastTime
                                               << QVariant("2026-12-31 23:59:59")
                                               << "31-Dec-2026  23:59";
        QTest::newRow("last time before the year 1000")
            << CellKind::LastTime << QVariant("0999-01-02 03:04:05") << "02-Jan-0999  03:04";
        QTest::newRow("last time, a month no year has")
            << CellKind::LastTime << QVariant("2026-13-01 00:00:00") << "";
        QTest::newRow("last time on a leap day")
            << CellKind::LastTime << QVariant("2024-02-29 08:30:00") << "29-Feb-2024  08:30";
        // A century year is a leap year only when 400 divides it: 2000 has a 29th of February,
        // 1900 in the next case has not.
        QTest::newRow("last time on the 29th of February 2000")
            << CellKind::LastTime << QVariant("2000-02-29 08:30:00") << "29-Feb-2000  08:30";
        QTest::newRow("last time on the 29th of February 1900")
            << CellKind::LastTime << QVariant("1900-02-29 08:30:00") << "";
        QTest::newRow("last time on the 31st of April")
            << CellKind::LastTime << QVariant("2026-04-31 08:30:00") << "";
        // Not the stored form: read as ISO 8601 reads it, the next day's midnight.
        QTest::newRow("last time at the 24th hour")
            << CellKind::LastTime << QVariant("2026-04-30 24:00:00") << "01-May-2026  00:00";
        QTest::newRow("last time at the 60th second")
            << CellKind::LastTime << QVariant("2026-04-30 23:59:60") << "";
        QTest::newRow("time on the 29th of February 1900")
            << CellKind::Time << QVariant("1900-02-29 08:30:00") << "";
        QTest::newRow("time on a leap day") << CellKind::Time << QVariant("2024-02-29 08:30:00")
                                            << "08:30:00";
        QTest::newRow("day with a letter among its digits")
            << CellKind::Day << QVariant("2026-1a-03 00:00:00") << "";
        // A general number parser such as toInt() takes "+1" for 1, so a reading built on one
        // would show a day here.
        QTest::newRow("day with a sign among its digits")
            << CellKind::Day << QVariant("2026-+1-03 00:00:00") << "";
        // The bytes either side of the digits, and a wrong mark at each of its places.
        QTest::newRow("day with a colon among its digits")
            << CellKind::Day << QVariant("2026-1:-03 00:00:00") << "";
        QTest::newRow("day with a slash among its digits")
            << CellKind::Day << QVariant("202/-12-03 00:00:00") << "";
        QTest::newRow("time with a colon among its digits")
            << CellKind::Time << QVariant("2026-12-03 14:05:0:") << "";
        QTest::newRow("time with a slash among its digits")
            << CellKind::Time << QVariant("2026-12-03 1/:05:09") << "";
        // Slashes are not the stored form, yet the day is still understood; only where no reading
        // makes sense of the text is the cell empty.
        QTest::newRow("day with slashes") << CellKind::Day << QVariant("2026/12/03 14:05:09")
                                          << "03-12-2026";
        QTest::newRow("time with a point before its minutes")
            << CellKind::Time << QVariant("2026-12-03 14.05:09") << "";
        // Not the stored form: ISO 8601's fraction of a minute.
        QTest::newRow("time with a point before its seconds")
            << CellKind::Time << QVariant("2026-12-03 14:05.09") << "14:05:05";
        QTest::newRow("time without the blank")
            << CellKind::Time << QVariant("2026-12-03_14:05:09") << "";
        QTest::newRow("last time with a letter among its digits")
            << CellKind::LastTime << QVariant("2026-12-03 14:05:0x") << "";
        QTest::newRow("last time on the last day of the year 9999")
            << CellKind::LastTime << QVariant("9999-12-31 23:59:59") << "31-Dec-9999  23:59";
        QTest::newRow("day with its month's name on the 31st of June")
            << CellKind::DayMonthName << QVariant("2026-06-31 00:00:00") << "";
    }

    void cellsShowTheirKind()
    {
        QFETCH(CellKind, kind);
        QFETCH(QVariant, stored);
        QFETCH(QString, cell);
        QVERIFY(storeValues({stored}));
        // The kind is set here, and the suffix of a count further down, so one column definition
        // serves all the kinds.
        const ListColumn shown = listColumn("NILAI", 1000, "Nilai").shows(kind);
        // A list whose rules look at no row copies its cells as stored; one with a rule
        // keeps the row's values: both show the same cells, read from SQLite's own values
        // or through the driver, as on a server.
        RowRules looking;
        looking.tally = [](const ListRow &) {};
        // QCOMPARE and QVERIFY leave the function when they fail. The guard puts the switch back
        // then too; otherwise a failure here would change how the later tests read.
        const auto restore = qScopeGuard([] { setDriverRunsOurSqliteForTests(true); });
        // Inside this loop stored means the switch and hides the fetched value of the same name,
        // which is in the table by now.
        for (const bool stored : {true, false}) {
            setDriverRunsOurSqliteForTests(stored);
            for (const RowRules &rules : {RowRules(), looking}) {
                const ReadRows read =
                    readUji({listColumn("NO", 600),
                             shown.kind == CellKind::Count ? shown.counts(" kali") : shown,
                             // A column the table lacks is empty, but a last time it lacks
                             // was never.
                             listColumn("HILANG", 1000, "Hilang").shows(kind)},
                            rules);
                QCOMPARE(read.rows.rowCount(), 1);
                QCOMPARE(read.rows.columnCount(), 3);
                QCOMPARE(read.rows.cell(0, 0), QStringLiteral("1"));
                QCOMPARE(read.rows.cell(0, 1), cell);
                // This column names no column of the table, so no stored value reaches it: a last
                // time reads as "Never ", every other kind as an empty cell.
                QCOMPARE(read.rows.cell(0, 2),
                         kind == CellKind::LastTime ? QStringLiteral("Never ") : QString());
            }
        }
    }

    // Every cell kind at the edges of its form, each case read from the stored text and from
    // the value read, with rules looking at the row and without, and kept in the hidden
    // cell, which gives the stored value back as stored. The cells expected are written by
    // Qt's own formats, not by the program's.
    void everyKindAtTheEdgesOfItsForm_data()
    {
        QTest::addColumn<CellKind>("kind");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("cell");
        // A fixed locale, so that month names and grouping commas do not depend on the machine
        // that runs the tests.
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        // Turns one moment into four cases, a day, a day with its month's name, a time and a last
        // time, all from the same stored text. The expected cells come from Qt's formatting of the
        // day and time.
        const auto moments = [&](const QDate &day, const QTime &time, const QString &name) {
            const QString stored = QDateTime(day, time).toString("yyyy-MM-dd HH:mm:ss");
            const QString valid = day.isValid() ? QString() : QStringLiteral(" (no such day)");
            const auto cell = [&](const QString &text) { return day.isValid() ? text : ""; };
            QTest::addRow("day, %s%s", qPrintable(name), qPrintable(valid))
                << CellKind::Day << QVariant(stored) << cell(day.toString("dd-MM-yyyy"));
            QTest::addRow("day with its month's name, %s%s", qPrintable(name), qPrintable(valid))
                << CellKind::DayMonthName << QVariant(stored)
                << cell(english.toString(day, "dd-MMM-yyyy"));
            QTest::addRow("time, %s%s", qPrintable(name), qPrintable(valid))
                << CellKind::Time << QVariant(stored) << cell(time.toString("HH:mm:ss"));
            QTest::addRow("last time, %s%s", qPrintable(name), qPrintable(valid))
                << CellKind::LastTime << QVariant(stored)
                << cell(english.toString(day, "dd-MMM-yyyy") + "  " + time.toString("HH:mm"));
        };
        // Every second of the first and the last minute of a day.
        for (int second = 0; second < 60; ++second) {
            // Each pass adds eight cases, four for either minute, so the loop makes 480.
            moments(QDate(2026, 3, 1), QTime(0, 0, second),
                    QStringLiteral("00:00:%1").arg(second, 2, 10, QLatin1Char('0')));
            moments(QDate(2026, 3, 1), QTime(23, 59, second),
                    QStringLiteral("23:59:%1").arg(second, 2, 10, QLatin1Char('0')));
        }
        // The ends of the months, of common, leap and century years, and the days after.
        for (const int year : {1900, 2000, 2024, 2026})
            for (int month = 1; month <= 12; ++month) {
                // A month added to the first day and one day taken off gives the last day,
                // whatever the month's length: 2024-02-01 becomes 2024-03-01, then 2024-02-29.
                const QDate last = QDate(year, month, 1).addMonths(1).addDays(-1);
                moments(last, QTime(0, 0, 5), last.toString("yyyy-MM-dd"));
                // Put together as text because a QDate cannot hold such a day. The day number lies
                // between 29 and 32, so it has two digits without padding: 1900-02-29, 2026-04-31,
                // 2026-12-32.
                const QString after = QStringLiteral("%1-%2-%3")
                                          .arg(year)
                                          .arg(month, 2, 10, QLatin1Char('0'))
                                          .arg(last.day() + 1);
                // Not a day: stored as the text a day of its form would be.
                QTest::addRow("day, %s (no such day)", qPrintable(after))
                    << CellKind::Day << QVariant(after + " 00:00:00") << "";
                QTest::addRow("last time, %s (no such day)", qPrintable(after))
                    << CellKind::LastTime << QVariant(after + " 23:59:59") << "";
            }
        // Amounts at every grouping boundary, either side, and their negatives.
        qint64 power = 1;
        for (int digits = 1; digits <= 18; ++digits) {
            power *= 10;
            // The smallest and the largest amount of this many digits, and their negatives. For
            // digits = 4, power is 10000, which gives 1000, 9999, -1000 and -9999. The largest
            // power, 10 to the 18th, still fits a qint64.
            for (const qint64 amount : {power / 10, power - 1, -(power / 10), -(power - 1)}) {
                QTest::addRow("grouped %lld", amount)
                    << CellKind::Grouped << QVariant(QString::number(amount))
                    << english.toString(amount);
                // A whole amount is read as a number: past 15 digits, the nearest one.
                if (digits <= 15)
                    QTest::addRow("whole %lld", amount)
                        << CellKind::Whole << QVariant(QString::number(amount))
                        << QString::number(amount);
            }
        }
        // Fractions halve to even, a signed zero is zero; NULLs and empty texts.
        const QList<std::tuple<const char *, const char *, const char *>> amounts = {
            {"0.5", "0", "0"},           {"1.5", "2", "2"},       {"2.5", "2", "2"},
            {"-0.5", "0", "0"},          {"-1.5", "-2", "-2"},    {"999.5", "1,000", "1000"},
            {"-999999.5", "-1,000,000", "-1000000"}, {"1000.4", "1,000", "1000"},
            {"-0", "0", "0"},            {"-0.0", "0", "0"},      {"0", "0", "0"},
            {"", "0", "0"}};
        // Each entry holds the stored text, the grouped cell and the whole cell. 999.5 is halfway
        // between 999 and 1000 and goes to the even 1000; the rounding adds a digit, and the
        // grouped cell needs a comma that the stored digits did not call for. -0.5 rounds to zero
        // and must lose its sign.
        for (const auto &[stored, grouped, whole] : amounts) {
            QTest::addRow("grouped \"%s\"", stored) << CellKind::Grouped << QVariant(stored)
                                                  << grouped;
            QTest::addRow("whole \"%s\"", stored) << CellKind::Whole << QVariant(stored)
                                                << whole;
        }
        // The kinds are written out by hand, so a new CellKind is tested with NULL and with empty
        // text only once it is added to this list.
        for (const CellKind kind :
             {CellKind::Text, CellKind::Trimmed, CellKind::UpperInFill, CellKind::Day,
              CellKind::DayMonthName, CellKind::Time, CellKind::Plain, CellKind::Whole,
              CellKind::Grouped, CellKind::Count, CellKind::LastTime}) {
            QTest::addRow("NULL of kind %d", int(kind))
                << kind << kNull << (kind == CellKind::LastTime ? "Never " : "");
            // An empty text is a value, unlike NULL: the number kinds read it as 0, and a count
            // shows "0 kali". The other kinds show nothing, a last time included, which says
            // "Never " for NULL alone.
            const bool number = kind == CellKind::Plain || kind == CellKind::Count
                                || kind == CellKind::Whole || kind == CellKind::Grouped;
            QTest::addRow("empty text of kind %d", int(kind))
                << kind << QVariant(QString(""))
                << (!number ? "" : kind == CellKind::Count ? "0 kali" : "0");
        }
    }

    void everyKindAtTheEdgesOfItsForm()
    {
        QFETCH(CellKind, kind);
        QFETCH(QVariant, stored);
        QFETCH(QString, cell);
        QVERIFY(storeValues({stored}));
        ListColumn shown = listColumn("NILAI", 1000, "Nilai").shows(kind);
        if (kind == CellKind::Count)
            shown = shown.counts(" kali");
        // The code is shown as stored and stands at 1, the tested cell at 2. With keeping rules
        // the hidden cell follows the listed columns, so it is at 3.
        const ListColumns columns = {listColumn("NO", 600), listColumn("KODE", 1000, "Kode"),
                                     shown};
        const QStringList storedColumns{"Kode", "Nilai"};
        // shownAsStored() finds which stored columns a shown cell already gives back unchanged.
        // KeptValues is built from that answer, so it has to be made from the same columns that
        // the rows are read with.
        const KeptValues kept(shownAsStored(columns, storedColumns));
        RowRules looking;
        looking.tally = [](const ListRow &) {};
        RowRules keeping;
        // The rules hold only a pointer, so kept has to outlive every reading made with them.
        keeping.kept = &kept;
        const auto restore = qScopeGuard([] { setDriverRunsOurSqliteForTests(true); });
        for (const bool fromSqlite : {true, false}) {
            setDriverRunsOurSqliteForTests(fromSqlite);
            // The null pointer stands for default rules. Its cast is needed because all the
            // elements of the braced list must have one type.
            for (const RowRules *rules : {&looking, &keeping, static_cast<RowRules *>(nullptr)}) {
                const ReadRows read = readUji(columns, rules ? *rules : RowRules());
                QCOMPARE(read.rows.rowCount(), 1);
                QCOMPARE(read.rows.cell(0, 2), cell);
                if (rules != &keeping)
                    continue;
                ListRowsModel model;
                // decode() takes a model, so the rows are read once more and handed to one. Only
                // the keeping rules get this far, as the others make no hidden cell.
                model.setRows(readUji(columns, keeping).rows);
                const QVariantList back = kept.decode(model, 0, 3);
                QCOMPARE(back.size(), 2);
                // Checked apart from the text, because NULL and "" both give an empty string on
                // the next line.
                QCOMPARE(back.at(1).isNull(), stored.isNull());
                QCOMPARE(back.at(1).toString(), stored.toString());
            }
        }
    }

    // A column that adds up but that the rows lack adds nothing, and its cells are empty.
    void aSumOfAColumnTheRowsLack()
    {
        QVERIFY(storeValues({"10", "2.5", kNull}));
        const auto restore = qScopeGuard([] { setDriverRunsOurSqliteForTests(true); });
        for (const bool fromSqlite : {true, false}) {
            setDriverRunsOurSqliteForTests(fromSqlite);
            for (const ColumnSum sum : {ColumnSum::Stored, ColumnSum::StoredWholeAtEachRow,
                                        ColumnSum::Cells}) {
                const ReadRows read =
                    readUji({listColumn("NO", 600), listColumn("NILAI", 1000, "Nilai").adds(sum),
                             listColumn("HILANG", 1000, "Hilang").shows(CellKind::Grouped).adds(sum)});
                QCOMPARE(read.rows.rowCount(), 3);
                QCOMPARE(column(read.rows, 2), (QStringList{"", "", ""}));
                QVERIFY(read.sums.at(2).isZero());
                // Stored and Cells add 10 and 2.5 to 12.5. The whole at each row rounds the
                // running total after every addition: 10, then 12.5, halfway, to the even 12. The
                // NULL adds nothing in either way.
                QCOMPARE(read.sums.at(1).plain(), sum == ColumnSum::StoredWholeAtEachRow
                                                      ? QStringLiteral("12")
                                                      : QStringLiteral("12.5"));
            }
        }
    }

    // The rules see each cell made and each value as read, whichever way the rows are read;
    // a cell added up is added as shown.
    void rulesSeeTheCellsAndValues()
    {
        QVERIFY(storeValues({" 1 500", "2026-12-03 14:05:09", kNull, "ümit"}));
        // NILAI and HARI read the same stored column under two kinds, so one value must serve
        // both. SALIN names no stored column; its cell comes from the computed rule.
        const ListColumns columns = {
            listColumn("NO", 600), listColumn("KODE", 1000, "Kode").shows(CellKind::UpperInFill),
            listColumn("NILAI", 1000, "Nilai").shows(CellKind::Plain).adds(ColumnSum::Cells),
            listColumn("HARI", 1000, "Nilai").shows(CellKind::Day),
            listColumn("SALIN", 1000).shows(CellKind::Computed)};
        const auto restore = qScopeGuard([] { setDriverRunsOurSqliteForTests(true); });
        for (const bool stored : {true, false}) {
            setDriverRunsOurSqliteForTests(stored);
            QStringList seen;
            QList<QDate> days;
            RowRules rules;
            // Runs once the cells of columns 1 and 2 are made and joins them as shown, so the
            // first row gives "K1/1500" although " 1 500" is stored.
            rules.computed = [](const ListRow &row, int) {
                return row.cell(1) + QLatin1Char('/') + row.cell(2);
            };
            QList<QDateTime> moments;
            // The tally comes after the computed cell, since it reads cell 4. value() gives the
            // stored text and cell() the shown one, and the pair in seen proves that both can be
            // had for the same row.
            rules.tally = [&seen, &days, &moments](const ListRow &row) {
                seen << row.value(2).toString() + QLatin1Char('|') + row.cell(4);
                days << row.day(3);
                QDate day;
                QTime time;
                // dayAndTime() returns false when the value is no moment; day and time are then
                // not used, and an invalid QDateTime is noted instead.
                moments << (row.dayAndTime(3, day, time) ? QDateTime(day, time) : QDateTime());
            };
            const ReadRows read = readUji(columns, rules);
            QCOMPARE(column(read.rows, 4),
                     (QStringList{"K1/1500", "K2/2026", "K3/", "K4/0"}));
            QCOMPARE(seen, (QStringList{" 1 500|K1/1500", "2026-12-03 14:05:09|K2/2026", "|K3/",
                                        "ümit|K4/0"}));
            QCOMPARE(days, (QList<QDate>{QDate(), QDate(2026, 12, 3), QDate(), QDate()}));
            QCOMPARE(moments, (QList<QDateTime>{QDateTime(), QDateTime({2026, 12, 3}, {14, 5, 9}),
                                                QDateTime(), QDateTime()}));
            // The shown cells are added: 1500, then 2026, which is where reading the moment as a
            // number stops at its first dash, then nothing for NULL and 0 for "ümit". That makes
            // 3526.
            QCOMPARE(read.sums.at(2).plain(), QStringLiteral("3526"));
        }
    }

    // A record left out keeps its number where the window says so, and the rows of a
    // search add up nothing.
    void rulesListNumberAndAddUp()
    {
        QVERIFY(storeValues({"10", "0", "2.5", kNull, "7"}));
        const ListColumns columns = {listColumn("NO", 600), listColumn("KODE", 1000, "Kode"),
                                     listColumn("NILAI", 1000, "Nilai").adds(ColumnSum::Stored)};
        // The filter sees the values; the cells are not made yet.
        RowRules rules;
        // K2 is left out before the numbers are given, so they run from 1 to 4 without a gap.
        rules.listed = [](const ListRow &row) { return row.value(1).toString() != "K2"; };
        ReadRows read = readUji(columns, rules);
        QCOMPARE(column(read.rows, 0), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(column(read.rows, 1), (QStringList{"K1", "K3", "K4", "K5"}));
        // 10, 2.5 and 7 make 19.5. K4 is NULL and adds nothing.
        QCOMPARE(read.sums.at(2).plain(), QStringLiteral("19.5"));

        // The NULL of K4 reads as an empty text, which is not "0", so only K2 is left out here.
        rules.listed = [](const ListRow &row) { return row.value(2).toString() != "0"; };
        // Now K2 uses up the number 2 although it is not listed, so K3 keeps 3.
        rules.numberEveryRecord = true;
        read = readUji(columns, rules);
        QCOMPARE(column(read.rows, 0), (QStringList{"1", "3", "4", "5"}));
        QCOMPARE(column(read.rows, 1), (QStringList{"K1", "K3", "K4", "K5"}));

        // The filter and the numbering set above stay in force; only the sum changes, to zero.
        rules.search = true;
        QVERIFY(readUji(columns, rules).sums.at(2).isZero());
    }

    void theWholeOfEachRowWhenItHasAFraction()
    {
        QVERIFY(storeValues({"0.5", "0.5", "1.5", "-", kNull, "3"}));
        const ReadRows read =
            readUji({listColumn("NO", 600),
                     listColumn("NILAI", 1000, "Nilai").adds(ColumnSum::StoredWholeAtEachRow)});
        // 0.5 rounds to 0, 0 + 0.5 to 0 again, 1.5 to 2, then 2 + 3.
        QCOMPARE(read.sums.at(1).plain(), QStringLiteral("5"));
    }

    // Whole amounts shown grouped add up as the same texts shown as stored do, where the
    // cell's reading of the digits adds them: short and long ones, fractions, signs,
    // leading zeros and none at all, and so many of the largest short ones that their
    // word fills.
    void groupedAmountsAddUpAsStored()
    {
        // Fifteen values, K1 to K15. The last one lies above 9,223,372,036,854,775,807, the
        // largest signed 64-bit integer, so neither its cell nor the total can go through a
        // qint64.
        QVERIFY(storeValues({"1500", "-20", "999999999999999", "1000000000000000", "2.5", "007",
                             "-0", "0", kNull, "abc", "-1234567", "0.5", "", "-999999999999999",
                             "12345678901234567890"}));
        // The recursive query counts from 1 to 3000 and adds the rows L1 to L3000, each with the
        // largest amount of 15 digits. With the fifteen above that makes the 3015 rows checked
        // below.
        QVERIFY(executeSql(QStringLiteral(
            "INSERT INTO Uji (Kode, Nilai) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
            "SELECT i + 1 FROM n WHERE i < 3000) SELECT 'L' || i, '999999999999999' FROM n")));
        const auto restore = qScopeGuard([] { setDriverRunsOurSqliteForTests(true); });
        for (const ColumnSum sum : {ColumnSum::Stored, ColumnSum::StoredWholeAtEachRow}) {
            // Started anew for each way of adding: the totals have to agree among the kinds and
            // the readings, but rounding at each row may give another total than adding the
            // fractions.
            QStringList totals;
            for (const bool fromSqlite : {true, false}) {
                setDriverRunsOurSqliteForTests(fromSqlite);
                for (const CellKind kind : {CellKind::Text, CellKind::Grouped, CellKind::Whole}) {
                    const ReadRows read = readUji(
                        {listColumn("NO", 600), listColumn("KODE", 1000, "Kode"),
                         listColumn("NILAI", 1000, "Nilai").shows(kind).adds(sum)});
                    QCOMPARE(read.rows.rowCount(), 3015);
                    totals << read.sums.at(2).plain();
                    if (kind == CellKind::Grouped) {
                        // Looked up by code and not by row number, because the rows are sorted by
                        // code as text: K10 to K15 come between K1 and K2.
                        QHash<QString, QString> cells;
                        for (int r = 0; r < read.rows.rowCount(); ++r)
                            cells.insert(read.rows.cell(r, 1), read.rows.cell(r, 2));
                        QCOMPARE(cells.value("K1"), QStringLiteral("1,500"));
                        QCOMPARE(cells.value("K3"), QStringLiteral("999,999,999,999,999"));
                        QCOMPARE(cells.value("K14"), QStringLiteral("-999,999,999,999,999"));
                        QCOMPARE(cells.value("K15"), QStringLiteral("12,345,678,901,234,567,890"));
                        QCOMPARE(cells.value("L3000"), QStringLiteral("999,999,999,999,999"));
                    }
                }
            }
            // Two readings times three kinds make six totals, and all must equal the first, which
            // was read as plain text.
            QCOMPARE(totals, QStringList(6, totals.first()));
        }
    }

    // Every day of the months and the days just outside them, in common, leap and century
    // years: a day cell for each day there is, and an empty one for each there is not.
    void aDayCellForEachDayThereIs()
    {
        QVERIFY(executeSql(QStringLiteral("CREATE TABLE Uji (Kode TEXT, Nilai TEXT)")));
        // Joins every year, month and day number with each other: 6 years, months 0 to 13 and days
        // 0 to 32, so impossible dates such as 2024-00-32 are stored as well. All rows share the
        // code 'K', so their order is not fixed, and each day cell is compared with the stored
        // text in its own row.
        QVERIFY(executeSql(QStringLiteral(
            "INSERT INTO Uji WITH RECURSIVE m(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM m "
            "WHERE i < 13), d(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM d WHERE i < 32), "
            "y(i) AS (VALUES (999), (1900), (2000), (2024), (2026), (2100)) "
            "SELECT 'K', printf('%04d-%02d-%02d 00:00:00', y.i, m.i, d.i) FROM y, m, d")));
        const ListColumns columns = {listColumn("NO", 600), listColumn("NILAI", 1000, "Nilai"),
                                     listColumn("HARI", 1000, "Nilai").shows(CellKind::Day)};
        const ReadRows read = readUji(columns);
        QCOMPARE(read.rows.rowCount(), 6 * 14 * 33);
        int days = 0;
        for (int r = 0; r < read.rows.rowCount(); ++r) {
            const QString stored = read.rows.cell(r, 1);
            // A QDate made of numbers that form no date is invalid, which decides whether a cell
            // is expected. The text has fixed places: year at 0, month at 5, day at 8.
            const QDate day(stored.left(4).toInt(), stored.mid(5, 2).toInt(),
                            stored.mid(8, 2).toInt());
            days += day.isValid() ? 1 : 0;
            QCOMPARE(read.rows.cell(r, 2), day.isValid() ? day.toString("dd-MM-yyyy") : "");
        }
        // Of the six years, 2000 and 2024 are leap years and 999, 1900, 2026 and 2100 are not:
        // 1460 + 732 = 2192 days. The count proves that the loop met every real day and not only
        // empty cells.
        QCOMPARE(days, 4 * 365 + 2 * 366);
    }

    // Tens of thousands of rows, so that the cells made anew from their stored texts fall
    // at every place in the rows' blocks and chunks: each is its stored value's cell, the
    // same whether the rules look at the rows or not and whether SQLite's own values are
    // read or the driver's.
    void manyRowsOfMadeCells()
    {
        constexpr int kRows = 40000;
        QVERIFY(executeSql(QStringLiteral(
            "CREATE TABLE Uji (Kode TEXT, Tanggal TEXT, Jumlah TEXT, Waktu TEXT)")));
        // The code is padded to six digits, so sorting it as text keeps the order of i. Days stop
        // at 28, so that each one exists in every month. Codes get 0 to 26 letters, which varies
        // the length of the rows. arg() fills the lowest numbered marker, %1, and leaves formats
        // such as %04d alone.
        QVERIFY(executeSql(QStringLiteral(
            "INSERT INTO Uji WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
            "WHERE i < %1) SELECT printf('k%06d', i) || substr('abcdefghijklmnopqrstuvwxyz', "
            "1, i % 27), printf('%04d-%02d-%02d 00:00:00', 1000 + i % 9000, 1 + i % 12, "
            "1 + i % 28), CAST((i * 7919) % 2000000000 - 1000000000 AS TEXT), "
            "printf('%04d-%02d-%02d %02d:%02d:%02d', 1000 + i % 9000, 1 + i % 12, 1 + i % 28, "
            "i % 24, i % 60, i % 59) FROM n")
                               .arg(kRows)));
        const ListColumns columns = {
            listColumn("NO", 600), listColumn("KODE", 1000, "Kode").shows(CellKind::UpperInFill),
            listColumn("TANGGAL", 1000, "Tanggal").shows(CellKind::Day),
            listColumn("JUMLAH", 1000, "Jumlah").shows(CellKind::Grouped),
            listColumn("WAKTU", 1000, "Waktu").shows(CellKind::LastTime)};
        QVector<QStringList> expected;
        // Repeats the formulas of the SQL statement in C++; change both together. Row r of the
        // result belongs to i = r + 1. For i = 1 the code is K000001A, the day 02-02-1001 and the
        // amount -999,992,081.
        for (int i = 1; i <= kRows; ++i) {
            const QDate day(1000 + i % 9000, 1 + i % 12, 1 + i % 28);
            expected << QStringList{
                QString::number(i),
                (QStringLiteral("k%1").arg(i, 6, 10, QLatin1Char('0'))
                 + QStringLiteral("abcdefghijklmnopqrstuvwxyz").left(i % 27))
                    .toUpper(),
                formatDdMmYyyy(day),
                groupedAmountText(QString::number((qint64(i) * 7919) % 2000000000 - 1000000000),
                                  QLatin1Char(',')),
                formatDdMmmYyyyHhMm(day, QTime(i % 24, i % 60, i % 59))};
        }
        RowRules looking;
        looking.tally = [](const ListRow &) {};
        const auto restore = qScopeGuard([] { setDriverRunsOurSqliteForTests(true); });
        for (const bool fromSqlite : {true, false}) {
            setDriverRunsOurSqliteForTests(fromSqlite);
            for (const RowRules &rules : {RowRules(), looking}) {
                const ReadRows read = readUji(columns, rules);
                QCOMPARE(read.rows.rowCount(), kRows);
                // Compares 200,000 cells in each of the four readings, and a mismatch names its
                // row, its column and both texts, which a bare QCOMPARE in the loop would not.
                for (int r = 0; r < kRows; ++r)
                    for (int c = 0; c < 5; ++c)
                        if (read.rows.cell(r, c) != expected.at(r).at(c))
                            QFAIL(qPrintable(QStringLiteral("row %1, column %2: %3, not %4")
                                                 .arg(r)
                                                 .arg(c)
                                                 .arg(read.rows.cell(r, c),
                                                      expected.at(r).at(c))));
            }
        }
    }

    // Largest count first, no value last, equal counts in the order read; numbered so.
    void aRankingNumbersInRankOrder()
    {
        // The rank follows the number read from each text, not the text itself: "1e3" is 1000 and
        // " 1 2" is 12, while "abc" counts as 0 and so still stands before the NULL.
        QVERIFY(storeValues({"2", kNull, "10", "abc", "2", " 1 2", "2.5", "1e3"}));
        RowRules rules;
        // The position in the list of columns, counted from 0 with the number column, so 2 is
        // NILAI.
        rules.rankedBy = 2;
        const ReadRows read = readUji({listColumn("PERINGKAT", 600),
                                       listColumn("KODE", 1000, "Kode"),
                                       listColumn("NILAI", 1000, "Nilai").counts(" kali")},
                                      rules);
        // The numbers are given after the sorting: K8 was read last and gets 1.
        QCOMPARE(column(read.rows, 0),
                 (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
        // K1 and K5 both hold 2 and keep the order in which they were read; an unstable sort could
        // swap them.
        QCOMPARE(column(read.rows, 1),
                 (QStringList{"K8", "K6", "K3", "K7", "K1", "K5", "K4", "K2"}));
        QCOMPARE(column(read.rows, 2), (QStringList{"1000 kali", "12 kali", "10 kali",
                                                    "2.5 kali", "2 kali", "2 kali", "0 kali",
                                                    ""}));
    }

    // The hidden cell keeps what no shown cell shows as stored, and gives the row back,
    // texts beyond ASCII and beyond the first plane included.
    void keptValuesComeBack()
    {
        // The emoji lies beyond the first plane, so it takes two UTF-16 units in a QString and
        // four bytes in UTF-8. Lengths counted in one form and used in the other would cut the
        // text wrongly.
        const QString wide = QStringLiteral("Tabung é 😀 12 kg");
        QVERIFY(storeValues({"1.50", kNull, wide, ""}));
        const ListColumns columns = {listColumn("NO", 600), listColumn("KODE", 1000, "Kode"),
                                     listColumn("NILAI", 1000, "Nilai").shows(CellKind::Plain)};
        const QStringList stored{"Kode", "Nilai"};
        // One entry for each stored column: the place of the shown cell that gives it as stored,
        // or -1. Kode is at 1. Nilai is shown only as a plain number, where "1.50" becomes 1.5, so
        // its text has to go into the hidden cell.
        QCOMPARE(shownAsStored(columns, stored), (QVector<int>{1, -1}));
        const KeptValues kept(shownAsStored(columns, stored));
        RowRules rules;
        rules.kept = &kept;
        const auto restore = qScopeGuard([] { setDriverRunsOurSqliteForTests(true); });
        for (const bool fromSqlite : {true, false}) {
            setDriverRunsOurSqliteForTests(fromSqlite);
            ListRowsModel model;
            model.setHeadings({"NO", "KODE", "NILAI"});
            model.setRows(readUji(columns, rules).rows);
            // Only the three shown cells are compared; the hidden one follows them at 3, the place
            // handed to decode().
            QCOMPARE(model.cells(0).mid(0, 3), (QStringList{"1", "K1", "1.5"}));
            QCOMPARE(kept.decode(model, 0, 3), (QVariantList{"K1", "1.50"}));
            const QVariantList second = kept.decode(model, 1, 3);
            QCOMPARE(second.at(0), QVariant("K2"));
            // The second row's NULL must come back as null, and the fourth row's empty text as a
            // text that is not null.
            QVERIFY(second.at(1).isNull());
            QCOMPARE(kept.decode(model, 2, 3), (QVariantList{"K3", wide}));
            const QVariantList fourth = kept.decode(model, 3, 3);
            QCOMPARE(fourth, (QVariantList{"K4", ""}));
            QVERIFY(!fourth.at(1).isNull());
            // The same row kept from its values gives the same hidden cell.
            QCOMPARE(model.cell(2, 3), kept.encode({QVariant("K3"), QVariant(wide)}));
        }
    }

    // Values SQLite holds as numbers, not texts, are kept as they read, beside texts and
    // NULLs, whichever way the rows are read; shown or not.
    void keptNumbersComeBack()
    {
        // Nilai has no declared type, so SQLite keeps each value as it is bound: 12 and -7 as
        // integers, 2.5 as a real number, "x" as text.
        QVERIFY(executeSql(QStringLiteral("CREATE TABLE Uji (Kode TEXT, Nilai)")));
        const QVariantList values{12, 2.5, kNull, "x", -7};
        int n = 0;
        for (const QVariant &value : values)
            QVERIFY(executeSql(QStringLiteral("INSERT INTO Uji (Kode, Nilai) VALUES (?, ?)"),
                               {QStringLiteral("K%1").arg(++n), value}));
        const QStringList stored{"Kode", "Nilai"};
        const auto restore = qScopeGuard([] { setDriverRunsOurSqliteForTests(true); });
        // Without the NILAI column the value can come back only from the hidden cell; with it, a
        // shown cell may give the value instead.
        for (const bool shown : {false, true}) {
            ListColumns columns = {listColumn("NO", 600), listColumn("KODE", 1000, "Kode")};
            if (shown)
                columns << listColumn("NILAI", 1000, "Nilai");
            const KeptValues kept(shownAsStored(columns, stored));
            RowRules rules;
            rules.kept = &kept;
            // The hidden cell follows the listed columns, so it moves from 2 to 3 when NILAI is
            // shown.
            const int hidden = int(columns.size());
            for (const bool fromSqlite : {true, false}) {
                setDriverRunsOurSqliteForTests(fromSqlite);
                ListRowsModel model;
                model.setRows(readUji(columns, rules).rows);
                QCOMPARE(model.rowCount(), 5);
                const QStringList back{"12", "2.5", QString(), "x", "-7"};
                for (int r = 0; r < 5; ++r) {
                    const QVariantList row = kept.decode(model, r, hidden);
                    QCOMPARE(row.size(), 2);
                    QCOMPARE(row.at(0).toString(), QStringLiteral("K%1").arg(r + 1));
                    // Only the third row, at r = 2, holds the NULL. A null and an empty text look
                    // alike in the comparison of texts that follows.
                    QCOMPARE(row.at(1).isNull(), r == 2);
                    QCOMPARE(row.at(1).toString(), back.at(r));
                    // Encoding the original int and double must give the same hidden cell as
                    // reading them from the table, so the type of a number may leave no trace in
                    // it.
                    QCOMPARE(model.cell(r, hidden),
                             kept.encode({QVariant(QStringLiteral("K%1").arg(r + 1)),
                                          r == 2 ? kNull : values.at(r)}));
                }
            }
        }
    }

    // A statement built on the list selects each stored column the cells read, once, in the
    // list's order; the running number and a computed cell read none.
    void theStatementSelectsWhatTheCellsRead()
    {
        // The last column names its stored column "nilai". Names are matched without regard to
        // letter case, so it is the same column as "Nilai" and is selected once, in the spelling
        // that came first.
        const ListColumns columns = {
            listColumn("NO", 600),
            listColumn("NILAI", 1000, "Nilai").shows(CellKind::Plain),
            listColumn("KODE", 1000, "Kode"),
            listColumn("DENDA", 1000, "Denda").shows(CellKind::Computed),
            listColumn("NILAI LAGI", 1000, "nilai").shows(CellKind::Grouped)};
        QCOMPARE(storedColumns(columns), (QStringList{"Nilai", "Kode"}));

        QVERIFY(storeValues({"1500"}));
        RecordSet result;
        result.readStoredValues();
        // The statement returns Nilai before Kode, and only these two, so the cells have to find
        // their values by column name and not by place.
        QVERIFY(result.open(QStringLiteral("SELECT %1 FROM Uji")
                                .arg(storedColumns(columns).join(QLatin1String(", ")))));
        const ReadRows read = readListRows(result, columns);
        QCOMPARE(read.rows.rowCount(), 1);
        QCOMPARE(read.rows.cell(0, 1), QStringLiteral("1500"));
        QCOMPARE(read.rows.cell(0, 2), QStringLiteral("K1"));
        // One selected column serves two cells: shown plain at 1 and grouped at 4, although the
        // names differ in case.
        QCOMPARE(read.rows.cell(0, 4), QStringLiteral("1,500"));
    }

    // The printout's columns follow the list's order; an unplaced column prints nowhere.
    void printedColumnsFollowTheList()
    {
        // Covers the forms of printedAt(): with a head of its own, with the place alone, and with
        // a shape and a cut as well. CATATAN gets no place and so must not be printed.
        const ListColumns columns = {
            listColumn("NO", 600).printedAt("No.", 5),
            listColumn("KODE", 1000, "Kode").printedAt(12),
            listColumn("CATATAN", 1000, "Catatan"),
            listColumn("NAMA", 1000, "Nama")
                .printedAt("Nama", 30, Report::Column::Shape::Trimmed, 15)};
        const QList<Report::Column> printed = printedColumns(columns);
        QCOMPARE(printed.size(), 3);
        // The column of running numbers is recognised as such: its source is Number and not a
        // stored value.
        QCOMPARE(printed.at(0).source, Report::Column::Source::Number);
        QCOMPARE(printed.at(0).head, QStringLiteral("No."));
        QCOMPARE(printed.at(0).tab, 5);
        QCOMPARE(printed.at(1).heading, QStringLiteral("KODE"));
        // Without a head of its own a column prints its list heading. NAMA below keeps "NAMA" as
        // its heading while it prints "Nama".
        QCOMPARE(printed.at(1).head, QStringLiteral("KODE"));
        QCOMPARE(printed.at(1).tab, 12);
        QCOMPARE(printed.at(2).heading, QStringLiteral("NAMA"));
        QCOMPARE(printed.at(2).head, QStringLiteral("Nama"));
        QCOMPARE(printed.at(2).shape, Report::Column::Shape::Trimmed);
        QCOMPARE(printed.at(2).cut, 15);
    }
};

QTEST_MAIN(TestListColumns)
#include "tst_listcolumns.moc"
