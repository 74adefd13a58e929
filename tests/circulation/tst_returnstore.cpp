/*
 * Exercises the return's database work without a window. Rentals are stored directly, copied for
 * one customer into the work table TEMPORER_KEMBALI1, moved item by item into TEMPORER_KEMBALI2,
 * read back as the return list and handed to the save, which changes the permanent tables and
 * takes a return number. The work tables belong to a connection and must be prepared on it before
 * the copy, so init does this after opening the database. Tests whose data has a kind column
 * repeat on a server; the rest use the file.
 */
#include "DatabaseKinds.h"
#include "Fixtures.h"
#include "SqliteStatementHook.h"

#include "circulation/ReturnStore.h"
#include "data/Connection.h"
#include "data/DriverTypes.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "data/SqlValues.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

#include <sqlite3.h>

namespace {

// Has a time of day on purpose: the saved return number keeps only the date, while the log's WAKTU
// and the customer's stamp keep the time too.
const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 0, 0));
// Written in the stored text form, so it can be joined straight into expected rows.
const QString kRented = QStringLiteral("2026-12-01 00:00:00");

// Every table the save may write, each row as one text, in a stable order.
QStringList snapshot(Connection &connection)
{
    // Meant for comparing before and after. Columns are read by SELECT *, so a change in any of
    // them shows, and rows are sorted within their table because their order may differ between
    // two reads.
    QStringList lines;
    for (const char *table : {Tbl::TRK, Tbl::MASTERBARANG, Tbl::MASTERPELANGGAN, Tbl::DATASEWA,
                              Tbl::LaporanSirkulasi}) {
        RecordSet rows(connection.shared_from_this());
        rows.open(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        QStringList found;
        while (rows.next()) {
            QStringList values;
            for (int c = 0; c < rows.columns().count(); ++c)
                values << rows.value(c).toString();
            found << QLatin1String(table) + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
        found.sort();
        lines << found;
    }
    return lines;
}

// The named columns of every row in stored order, joined by "|", dates in the stored
// text form whichever kind read them.
QStringList rowsOf(Connection &connection, const QString &table, const QStringList &columns)
{
    QStringList lines;
    RecordSet rows(connection.shared_from_this());
    // A failed query comes back as a line with the error, so the comparison fails showing the
    // reason instead of an empty list.
    if (!rows.open(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(", "), table)))
        return {QStringLiteral("unreadable: ") + rows.errorText()};
    while (rows.next()) {
        QStringList values;
        for (int c = 0; c < columns.size(); ++c) {
            // A value that arrives as a date object is written out like kRented; one that arrives
            // as text is taken as it is. One expected list therefore serves both kinds, and NULL
            // reads as an empty field.
            const QVariant value = rows.value(c);
            values << (value.metaType().id() == QMetaType::QDateTime
                           ? sqlDateTime(readDateTime(value))
                           : value.toString());
        }
        lines << values.join(QLatin1Char('|'));
    }
    return lines;
}

// The rating fields are filled so that a test can see the save leave them alone. RatingTanggal2 is
// not set, since the save is what stamps it.
bool storeCustomer(const QString &code, const QString &name = QStringLiteral("Bengkel Maju"))
{
    return insertRow(Tbl::MASTERPELANGGAN, {{"Kode", code},
                                            {"Nama", name},
                                            {"Rating", QStringLiteral("4")},
                                            {"RatingItem", QStringLiteral("7")},
                                            {"RatingTanggal1", kRented}});
}

// An item out with a customer, as the rental leaves it.
bool storeItemOut(const QString &code, const QString &customer)
{
    // Fills the customer's code, name, address and phone, which a return has to clear, and
    // TanggalSewa, which it has to leave.
    return insertRow(Tbl::MASTERBARANG, {{"Kode", code},
                                         {"Nama", QStringLiteral("Tabung ") + code},
                                         {"Status", QStringLiteral("Out")},
                                         {"PelangganKode", customer},
                                         {"PelangganNama", QStringLiteral("Nama ") + customer},
                                         {"PelangganAlamat", QStringLiteral("Jl. Melati 5")},
                                         {"PelangganTelpon", QStringLiteral("0812345")},
                                         {"TanggalSewa", kRented}});
}

// Unless given, the match code is customer and item run together: P001 and B2 give P001B2. The
// test is for null, so an empty but non-null text would be stored as it is. A different invoice
// number tells two rentals of the same item apart.
bool storeRental(const QString &customer, const QString &item, const QString &kodeKhusus = {},
                 const QString &faktur = QStringLiteral("PJL20261201-0001-ADM-090000"))
{
    return insertRow(Tbl::DATASEWA,
                     {{"Faktur", faktur},
                      {"PelangganKode", customer},
                      {"PelangganNama", QStringLiteral("Nama ") + customer},
                      {"BarangKode", item},
                      {"BarangNama", QStringLiteral("Tabung ") + item},
                      {"BarangIsi", QStringLiteral("Nitrogen")},
                      {"HargaSewa", QStringLiteral("15000")},
                      {"TanggalSewa", kRented},
                      {"KodeKhusus", kodeKhusus.isNull() ? customer + item : kodeKhusus}});
}

// The name is the same whatever the customer code. An empty item list is allowed, and the
// numbering tests save such returns.
ReturnInput returnOf(const QString &customer, const QList<ReturnedItem> &items)
{
    ReturnInput input;
    input.customerCode = customer;
    input.customerName = QStringLiteral("Bengkel Maju");
    input.items = items;
    input.operatorName = QStringLiteral("admin");
    input.now = kNow;
    return input;
}

QStringList codes(const QList<ItemStillOut> &items)
{
    QStringList list;
    for (const ItemStillOut &item : items)
        list << item.kode + QLatin1Char('|') + item.nama;
    return list;
}

// The text of every statement that the connection prepares while work runs.
QStringList statementsOf(Connection &connection, const std::function<void()> &work)
{
    QStringList texts;
    sqlite3 *handle = sqliteHandleOf(connection);
    // Captures nothing, so that it converts to the plain function pointer SQLite takes; the list
    // reaches it through the context argument instead. SQLite calls it when a statement starts to
    // run and passes the statement as the third argument.
    const auto traced = [](unsigned, void *texts, void *statement, void *) {
        static_cast<QStringList *>(texts)->append(
            QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement))));
        return 0;
    };
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, traced, &texts);
    work();
    // Switched off before returning, because the connection would otherwise go on writing into a
    // list that no longer exists.
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    return texts;
}

// How SQLite would run a statement, its plan's steps joined by "; ".
QString planOf(Connection &connection, const QString &statement)
{
    QSqlQuery plan(driverDatabase(connection));
    // On failure the error text takes the place of the plan and so turns up in the failed
    // comparison.
    if (!plan.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + statement))
        return plan.lastError().text();
    QStringList steps;
    // The fourth column of SQLite's query plan holds the readable description of a step.
    while (plan.next())
        steps << plan.value(3).toString();
    return steps.join(QLatin1String("; "));
}

} // namespace

// The return's work tables, numbering and save without a window, on a database file and,
// where a case has a kind column, on a MariaDB server too.
class TestReturnStore : public QObject
{
    Q_OBJECT

private:
    KindDatabase m_kind{QStringLiteral("kembali_dua_jenis"), MariaDbServer::Shared};

    // Fetches the main connection anew at each call, so it may be used only while init's database
    // is open.
    Connection &db() { return *mainConnection(); }

    // A customer with three items out, B2 twice, and another customer's rental.
    void storeThreeItemsOut()
    {
        // The order counts. P001's rentals are stored as B1, B2, B3, B2 with P002's B4 in between,
        // and the second B2 is on a later invoice. Tests rely on this to see which of the two B2
        // rentals was taken.
        QVERIFY(storeCustomer("P001"));
        QVERIFY(storeCustomer("P002", "Toko Lain"));
        for (const char *item : {"B1", "B2", "B3"})
            QVERIFY(storeItemOut(QLatin1String(item), "P001"));
        QVERIFY(storeItemOut("B4", "P002"));
        QVERIFY(storeRental("P001", "B1"));
        QVERIFY(storeRental("P001", "B2"));
        QVERIFY(storeRental("P002", "B4"));
        QVERIFY(storeRental("P001", "B3"));
        QVERIFY(storeRental("P001", "B2", {}, "PJL20261201-0002-ADM-090000"));
    }

private slots:
    void init()
    {
        OPEN_KIND_OR_SKIP(m_kind);
        // Repeated for each test, as the work tables go with the connection that was opened just
        // before.
        QVERIFY(prepareReturnWorkTables(db()));
    }

    void cleanup() { m_kind.close(); }

    void numbering_data()
    {
        // The expected number is one above the highest found. What follows a code's first three
        // characters counts if it is digits with nothing but blanks around them; the three
        // characters themselves may be anything. New codes start with TRK and have no leading
        // zeros.
        addKindColumn();
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("expected");
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "no row") << QStringList{} << "TRK1";
            newKindRow(kind, "last TRK9") << QStringList{"TRK8", "TRK9"} << "TRK10";
            newKindRow(kind, "leading zeros") << QStringList{"TRK000001"} << "TRK2";
            // TRKabc is stored last but has no number, so TRK5 decides.
            newKindRow(kind, "letters after TRK5") << QStringList{"TRK5", "TRKabc"} << "TRK6";
            newKindRow(kind, "blanks around") << QStringList{"TRK 7 "} << "TRK8";
            newKindRow(kind, "highest, not last") << QStringList{"TRK12", "TRK3"} << "TRK13";
            // The prefix XYZ does not keep the code from counting: ten nines plus one make an
            // eleven-digit number behind TRK.
            newKindRow(kind, "ten nines, foreign")
                << QStringList{"TRK4", "XYZ9999999999"} << "TRK10000000000";
            newKindRow(kind, "eleven digits, not their first ten")
                << QStringList{"TRK12345678901"} << "TRK12345678902";
            // Eighteen nines still fit a 64-bit integer, and adding one carries through to a
            // nineteenth digit.
            newKindRow(kind, "eighteen digits") << QStringList{"TRK" + QString(18, '9'), "TRK2"}
                                                << "TRK1000000000000000000";
            // Twenty-five nines do not fit a 64-bit integer, so neither comparing nor adding may
            // go through one. The third code is just as long but begins with a zero and is
            // therefore lower.
            newKindRow(kind, "beyond a 64-bit number")
                << QStringList{"TRK" + QString(25, '9'), "TRK2", "TRK0" + QString(24, '9')}
                << "TRK1" + QString(25, '0');
            newKindRow(kind, "zeros only") << QStringList{"TRK000"} << "TRK1";
            // Blanks are accepted around the digits but not between them, so "TRK1 2" counts for
            // nothing, like the sign, the decimal point and the trailing letters.
            newKindRow(kind, "none carries a number")
                << QStringList{"", "abc", "TRK", "TRK1.5", "TRK-3", "TRK12abc", "TRK1 2"} << "TRK1";
            // Sorted as text TRK99 would come after TRK100; as numbers 100 is the highest.
            newKindRow(kind, "longer, not later in the alphabet")
                << QStringList{"TRK99", "TRK100", "TRK9"} << "TRK101";
            // Ten digits that amount to 7 must lose against the two digits of 12, so length may be
            // compared only after the leading zeros are gone.
            newKindRow(kind, "zeros make a code long, not high")
                << QStringList{"TRK0000000007", "TRK12"} << "TRK13";
            // The blanks and zeros of "TRK 0099 " leave 99, above the tidy 97 and 98.
            newKindRow(kind, "an odd code holds the highest")
                << QStringList{"TRK97", "TRK98", "TRK 0099 "} << "TRK100";
            newKindRow(kind, "letter case of the first three") << QStringList{"trk41", "TRK7"}
                                                               << "TRK42";
            // Only the blank itself is skipped. The three codes with 9 hold a tab or a line break
            // and do not count, leaving 5 as the highest.
            newKindRow(kind, "tabs and line breaks are no blanks")
                << QStringList{"TRK5", "TRK\t9", "TRK9\n", "TRK\n9"} << "TRK6";
            newKindRow(kind, "shorter than three, blanks only")
                << QStringList{"T", "TR", "TRK   "} << "TRK1";
        }
    }

    // The number shown before the save and the number the save takes agree.
    void numbering()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, expected);
        for (const QString &code : stored)
            QVERIFY(insertRow(Tbl::TRK, {{"Kode", code}, {"Tanggal", kRented}}));
        // A row without a code is stored in every case and must not disturb the search for the
        // highest number.
        QVERIFY(insertRow(Tbl::TRK, {{"Kode", QVariant()}, {"Tanggal", kRented}}));
        QCOMPARE(nextReturnNumber(db()), expected);
        // Asked twice to show that looking at the next number does not use it up.
        QCOMPARE(nextReturnNumber(db()), expected);
        // A return without items is saved too and takes a number.
        const ReturnSaveResult saved = saveReturn(db(), returnOf("P001", {}));
        QVERIFY2(saved.saved, qPrintable(saved.error));
        QCOMPARE(saved.number, expected);
        QVERIFY(rowsOf(db(), Tbl::TRK, {"Kode"}).contains(expected));
        // The number saved counts too: the next one is one higher, however long it grew.
        QString next = expected;
        // Raises the last digit by one character. This works because none of the expected numbers
        // ends in 9; a new case that does would need a carry.
        next[next.size() - 1] = QChar(next.back().unicode() + 1);
        QCOMPARE(nextReturnNumber(db()), next);
    }

    // The next number is read from the index of the codes' numbers, in new files and in
    // files made before it, not by reading every code.
    void numberComesFromTheIndex()
    {
        for (int i = 1; i <= 50; ++i)
            QVERIFY(insertRow(Tbl::TRK, {{"Kode", QStringLiteral("TRK%1").arg(i)},
                                         {"Tanggal", kRented}}));
        const auto drawingPlan = [this] {
            QStringList drawn;
            // Runs the real call under the trace, so the plans examined belong to the statements
            // it issues and not to copies kept in the test.
            const QStringList statements =
                statementsOf(db(), [&] { drawn << nextReturnNumber(db()); });
            QStringList plans;
            // Statements that do not name the table are passed over. The expected text holds a
            // single plan, so exactly one statement may read TRK.
            for (const QString &statement : statements) {
                if (statement.contains(QLatin1String(Tbl::TRK)))
                    plans << planOf(db(), statement);
            }
            return drawn.join(',') + QLatin1Char(' ') + plans.join(QLatin1String(" / "));
        };
        // SQLite walks the index in its own order, with no step for sorting. TRK51 in front shows
        // that the right number came out of it.
        const QString read = QStringLiteral("TRK51 SCAN TRK USING INDEX TRK_KodeNomor");
        QCOMPARE(drawingPlan(), read);
        // Without the index SQLite has to sort in a temporary B-tree, which also proves that the
        // comparison above notices the difference.
        QVERIFY(executeSql("DROP INDEX TRK_KodeNomor"));
        QVERIFY(drawingPlan().contains(QLatin1String("TEMP B-TREE")));
        // Stands for opening a file made before the index: the schema update must create it again
        // and bring the first plan back.
        AddSchemaColumns();
        QCOMPARE(drawingPlan(), read);
    }

    void savesInTurnNumberInTurn_data() { kindRows(); }
    void savesInTurnNumberInTurn()
    {
        QCOMPARE(saveReturn(db(), returnOf("P001", {})).number, "TRK1");
        QCOMPARE(saveReturn(db(), returnOf("P001", {})).number, "TRK2");
        QCOMPARE(nextReturnNumber(db()), "TRK3");
    }

    void saveReturnsTheChosenItems_data() { kindRows(); }
    void saveReturnsTheChosenItems()
    {
        storeThreeItemsOut();
        const QStringList otherCustomer = rowsOf(db(), Tbl::MASTERPELANGGAN,
                                                 {"Kode", "Rating", "RatingTanggal2"});
        QVERIFY(copyOpenRentalsToWork(db(), "P001"));
        // B2 is chosen once although it is out twice, which leaves one of its rentals open for the
        // checks below.
        QVERIFY(moveItemToReturn(db(), "P001", "B2"));
        QVERIFY(moveItemToReturn(db(), "P001", "B1"));
        QList<ReturnedItem> items;
        // The save gets each item's code together with its match code, both as the return list
        // holds them.
        for (const ReturnListRow &row : returnListRows(db(), "P001"))
            items << ReturnedItem{row.kode, row.kodeKhusus};
        QCOMPARE(items.size(), 2);
        const ReturnSaveResult saved = saveReturn(db(), returnOf("P001", items));
        QVERIFY2(saved.saved, qPrintable(saved.error));
        QCOMPARE(saved.number, "TRK1");

        const QStringList renter{"Kode", "Status", "PelangganKode", "PelangganNama",
                                 "PelangganAlamat", "PelangganTelpon", "TanggalSewa"};
        // Returned items become Ready and lose the customer's four fields but keep the rental
        // date. B3, not chosen, and B4, another customer's, stay as stored.
        QCOMPARE(rowsOf(db(), Tbl::MASTERBARANG, renter),
                 (QStringList{"B1|Ready|||||" + kRented, "B2|Ready|||||" + kRented,
                              "B3|Out|P001|Nama P001|Jl. Melati 5|0812345|" + kRented,
                              "B4|Out|P002|Nama P002|Jl. Melati 5|0812345|" + kRented}));
        // B2's second rental stays: it was returned once.
        QCOMPARE(rowsOf(db(), Tbl::DATASEWA, {"Faktur", "PelangganKode", "BarangKode"}),
                 (QStringList{"PJL20261201-0001-ADM-090000|P002|B4",
                              "PJL20261201-0001-ADM-090000|P001|B3",
                              "PJL20261201-0002-ADM-090000|P001|B2"}));
        // The time of day is cut off for the number's date, so 10:00 becomes midnight.
        QCOMPARE(rowsOf(db(), Tbl::TRK, {"Kode", "Tanggal"}),
                 QStringList{"TRK1|2026-12-13 00:00:00"});
        QCOMPARE(rowsOf(db(), Tbl::LaporanSirkulasi,
                        {"TANGGAL", "WAKTU", "KodeTransaksi", "KodePELANGGAN", "NamaPELANGGAN",
                         "JenisSirkulasi", "JumlahItem", "Operator"}),
                 QStringList{"2026-12-13 00:00:00|2026-12-13 10:00:00|TRK1|P001|Bengkel Maju|"
                             "Pengembalian|2|admin"});
        // The last return date is set for P001 only, and the rating fields keep the values
        // storeCustomer gave them.
        QCOMPARE(rowsOf(db(), Tbl::MASTERPELANGGAN,
                        {"Kode", "Rating", "RatingItem", "RatingTanggal1", "RatingTanggal2"}),
                 (QStringList{"P001|4|7|" + kRented + "|2026-12-13 10:00:00",
                              "P002|4|7|" + kRented + "|"}));
        QCOMPARE(nextReturnNumber(db()), "TRK2");
    }

    // The code as typed, in another case, finds the customer's items and stamps the
    // customer; the log keeps it as typed.
    void codeTypedInOtherCase_data() { kindRows(); }
    void codeTypedInOtherCase()
    {
        storeThreeItemsOut();
        QVERIFY(copyOpenRentalsToWork(db(), "p001"));
        // The item code is given in lower case too, so both comparisons must ignore case.
        QVERIFY(moveItemToReturn(db(), "p001", "b1"));
        QList<ReturnedItem> items;
        for (const ReturnListRow &row : returnListRows(db(), "p001"))
            items << ReturnedItem{row.kode, row.kodeKhusus};
        QCOMPARE(items.size(), 1);
        const ReturnSaveResult saved = saveReturn(db(), returnOf("p001", items));
        QVERIFY2(saved.saved, qPrintable(saved.error));
        // B1 was stored first, so it is the first row.
        QCOMPARE(rowsOf(db(), Tbl::MASTERBARANG, {"Kode", "Status", "PelangganKode"}).first(),
                 "B1|Ready|");
        QCOMPARE(rowsOf(db(), Tbl::LaporanSirkulasi, {"KodePELANGGAN", "JumlahItem"}),
                 QStringList{"p001|1"});
        QCOMPARE(rowsOf(db(), Tbl::MASTERPELANGGAN, {"Kode", "RatingTanggal2"}),
                 (QStringList{"P001|2026-12-13 10:00:00", "P002|"}));
    }

    void itemOutTwiceReturnedTwice()
    {
        storeThreeItemsOut();
        QVERIFY(copyOpenRentalsToWork(db(), "P001"));
        // Two rentals of B2 give two rows to move, whatever the letter case typed. The third call
        // finds none left and returns false.
        QVERIFY(moveItemToReturn(db(), "P001", "B2"));
        QVERIFY(moveItemToReturn(db(), "P001", "b2"));
        QVERIFY(!moveItemToReturn(db(), "P001", "B2"));
        QList<ReturnedItem> items;
        for (const ReturnListRow &row : returnListRows(db(), "P001"))
            items << ReturnedItem{row.kode, row.kodeKhusus};
        const ReturnSaveResult saved = saveReturn(db(), returnOf("P001", items));
        QVERIFY2(saved.saved, qPrintable(saved.error));
        QStringList left = rowsOf(db(), Tbl::DATASEWA, {"BarangKode"});
        left.sort();
        // Both B2 rentals are gone, so two list entries with equal codes must not delete the same
        // rental twice and leave the other.
        QCOMPARE(left, (QStringList{"B1", "B3", "B4"}));
        QCOMPARE(rowsOf(db(), Tbl::LaporanSirkulasi, {"JumlahItem"}), QStringList{"2"});
    }

    void sharedMatchCode_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("kept");
        for (DatabaseKind kind : databaseKinds()) {
            // The last column is the rental that must survive, written as customer, item and
            // status.
            newKindRow(kind, "P1 returns 23") << "P1" << "23" << QStringList{"P12|3|Out"};
            newKindRow(kind, "P12 returns 3") << "P12" << "3" << QStringList{"P1|23|Out"};
        }
    }

    // P1 with item 23 and P12 with item 3 both carry the match code P123.
    void sharedMatchCode()
    {
        QFETCH(QString, customer);
        QFETCH(QString, item);
        QFETCH(QStringList, kept);
        QVERIFY(storeCustomer("P1"));
        QVERIFY(storeCustomer("P12"));
        QVERIFY(storeItemOut("23", "P1"));
        QVERIFY(storeItemOut("3", "P12"));
        // The other customer's rental is stored first, so a match by code alone takes it.
        if (customer == "P1")
            QVERIFY(storeRental("P12", "3"));
        // P1's rental lies between the two conditional ones, so each case has exactly two rentals
        // with the other customer's first.
        QVERIFY(storeRental("P1", "23"));
        if (customer == "P12")
            QVERIFY(storeRental("P12", "3"));
        QVERIFY(copyOpenRentalsToWork(db(), customer));
        QVERIFY(moveItemToReturn(db(), customer, item));
        const QList<ReturnListRow> list = returnListRows(db(), customer);
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().kodeKhusus, "P123");
        // Only the customer or item code can decide here, since the match code P123 fits both
        // rentals.
        QVERIFY(saveReturn(db(), returnOf(customer, {{list.first().kode, "P123"}})).saved);
        // Drops the status from the expected text and adds the match code: "P12|3|Out" becomes
        // "P12|3|P123".
        QCOMPARE(rowsOf(db(), Tbl::DATASEWA, {"PelangganKode", "BarangKode", "KodeKhusus"}),
                 QStringList{kept.first().section('|', 0, 1) + "|P123"});
        const QStringList items = rowsOf(db(), Tbl::MASTERBARANG, {"PelangganKode", "Kode",
                                                                   "Status"});
        QVERIFY2(items.contains(kept.first()), qPrintable(items.join(", ")));
        // A returned item has an empty customer code, so its line starts with the separator, as in
        // "|23|Ready".
        QVERIFY2(items.contains("|" + item + "|Ready"), qPrintable(items.join(", ")));
    }

    // A stale return list cannot undo a rental that another customer holds now.
    void itemOutWithAnotherCustomerStaysTheirs()
    {
        storeThreeItemsOut();
        // B4 is out with P002 and no rental has the match code P001B4. The save still succeeds and
        // returns B1, passing over B4 instead of refusing the whole list.
        const ReturnSaveResult saved =
            saveReturn(db(), returnOf("P001", {{"B4", "P001B4"}, {"B1", "P001B1"}}));
        QVERIFY2(saved.saved, qPrintable(saved.error));
        const QStringList items = rowsOf(db(), Tbl::MASTERBARANG, {"Kode", "Status",
                                                                   "PelangganKode"});
        QVERIFY2(items.contains("B4|Out|P002"), qPrintable(items.join(", ")));
        QVERIFY2(items.contains("B1|Ready|"), qPrintable(items.join(", ")));
        QVERIFY(rowsOf(db(), Tbl::DATASEWA, {"KodeKhusus"}).contains("P002B4"));
    }

    void refusedWriteLeavesEverythingAsItWas_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("trigger");
        for (DatabaseKind kind : databaseKinds()) {
            // The save writes to each of these four tables, so the refusal strikes at different
            // points, after some of its other writes in at least some cases.
            newKindRow(kind, "circulation log") << "BEFORE INSERT ON LaporanSirkulasi";
            newKindRow(kind, "open rental, half-way") << "BEFORE DELETE ON DATASEWA";
            newKindRow(kind, "last return stamp") << "BEFORE UPDATE ON MASTERPELANGGAN";
            newKindRow(kind, "return number") << "BEFORE INSERT ON TRK";
        }
    }

    void refusedWriteLeavesEverythingAsItWas()
    {
        const DatabaseKind kind = m_kind.kind();
        QFETCH(QString, trigger);
        storeThreeItemsOut();
        if (kind == DatabaseKind::File) {
            // The trigger aborts the write with a recognisable text that the save's error must
            // pass on.
            QVERIFY(executeSql("CREATE TRIGGER refuse " + trigger
                               + " BEGIN SELECT RAISE(ABORT, 'ditolak'); END"));
        } else {
            // A trigger wants rights beyond the program's; the server's root makes it.
            const QString database = m_kind.serverDatabase();
            QString error;
            // Trigger and table are qualified with the database name, so the root session needs no
            // database selected: "ON TRK" becomes "ON", the name, a dot and TRK. The replacement
            // is made on a copy because it changes the string in place.
            QVERIFY2(m_kind.server().runAsRoot(
                         {"CREATE TRIGGER " + database + ".refuse "
                          + QString(trigger).replace("ON ", "ON " + database + ".")
                          + " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'ditolak'"},
                         &error),
                     qPrintable(error));
        }
        // Taken after the trigger is made and just before the save, so nothing but the save can
        // account for a difference.
        const QStringList before = snapshot(db());
        const ReturnInput input = returnOf("P001", {{"B1", "P001B1"}, {"B3", "P001B3"}});
        const ReturnSaveResult result = saveReturn(db(), input);
        QVERIFY(!result.saved);
        QVERIFY2(result.error.contains("ditolak"), qPrintable(result.error));
        QCOMPARE(snapshot(db()), before);
        QVERIFY(executeSql("DROP TRIGGER refuse"));
        // The same input must go through once the trigger is gone. TRK1 shows that the refused
        // attempt used up no number.
        const ReturnSaveResult retry = saveReturn(db(), input);
        QVERIFY2(retry.saved, qPrintable(retry.error));
        QCOMPARE(retry.number, "TRK1");
    }

    void openRentalsFoundByTheStoredCode_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QStringList>("expected");
        for (DatabaseKind kind : databaseKinds()) {
            // P001 and p001 are one customer here, so rentals stored under either spelling are
            // listed together in stored order.
            newKindRow(kind, "as stored") << "P001" << QStringList{"B1|Tabung B1", "B2|Tabung B2"};
            newKindRow(kind, "other case") << "p001" << QStringList{"B1|Tabung B1", "B2|Tabung B2"};
            // A leading blank makes another code, with its own rental, and is not trimmed away.
            newKindRow(kind, "blank counts") << " P001" << QStringList{"B3|Tabung B3"};
            newKindRow(kind, "longer code") << "P0012" << QStringList{"B4|Tabung B4"};
            newKindRow(kind, "shorter code") << "P00" << QStringList{};
            // The quote would break a statement put together as text; it works because the code
            // goes in as a parameter.
            newKindRow(kind, "quote bound") << "P'1" << QStringList{"B5|Tabung B5"};
        }
    }

    void openRentalsFoundByTheStoredCode()
    {
        QFETCH(QString, customer);
        QFETCH(QStringList, expected);
        QVERIFY(storeRental("P001", "B1"));
        QVERIFY(storeRental(" P001", "B3"));
        QVERIFY(storeRental("P0012", "B4"));
        QVERIFY(storeRental("p001", "B2"));
        QVERIFY(storeRental("P'1", "B5"));
        QVERIFY(copyOpenRentalsToWork(db(), customer));
        QCOMPARE(codes(itemsStillOut(db(), customer)), expected);
        // The lookup dialog's statement lists the same rows.
        const Statement statement = itemsStillOutStatement(db().dialect(), customer);
        RecordSet rows(db().shared_from_this());
        QVERIFY(rows.open(statement.sql, statement.parameters));
        QStringList listed;
        while (rows.next())
            listed << rows.value(0).toString() + "|" + rows.value(1).toString();
        QCOMPARE(listed, expected);
        // The copy leaves the item's contents empty.
        for (const QString &isi : rowsOf(db(), Tbl::TEMPORER_KEMBALI1, {"BarangIsi"}))
            QCOMPARE(isi, QString());
    }

    void copyReplacesTheEarlierCustomersRows()
    {
        storeThreeItemsOut();
        QVERIFY(copyOpenRentalsToWork(db(), "P001"));
        // Takes B1 out of P001's four open rows, so three are left for the next copy to clear
        // away.
        QVERIFY(moveItemToReturn(db(), "P001", "B1"));
        QVERIFY(copyOpenRentalsToWork(db(), "P002"));
        QCOMPARE(rowsOf(db(), Tbl::TEMPORER_KEMBALI1, {"PelangganKode", "BarangKode"}),
                 QStringList{"P002|B4"});
        // The two work tables are emptied separately, one call each.
        QVERIFY(emptyReturnWorkTable(db(), Tbl::TEMPORER_KEMBALI2));
        QVERIFY(emptyReturnWorkTable(db(), Tbl::TEMPORER_KEMBALI1));
        QCOMPARE(rowsOf(db(), Tbl::TEMPORER_KEMBALI1, {"BarangKode"}), QStringList{});
        QCOMPARE(rowsOf(db(), Tbl::TEMPORER_KEMBALI2, {"BarangKode"}), QStringList{});
        QVERIFY(itemsStillOut(db(), "P002").isEmpty());
        QVERIFY(returnListRows(db(), "P001").isEmpty());
    }

    void findItemStillOut_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        // The whole code must match, letter case aside: blanks before or after it count, the start
        // of a code is not enough, and an item out with another customer is not found.
        QTest::newRow("exact") << "B2" << "B2|Tabung B2";
        QTest::newRow("other case") << "b2" << "B2|Tabung B2";
        QTest::newRow("blank before") << " B2" << "";
        QTest::newRow("blank after") << "B2 " << "";
        QTest::newRow("start only") << "B" << "";
        QTest::newRow("another's item") << "B4" << "";
        QTest::newRow("empty") << "" << "";
    }

    void findItemStillOut()
    {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        storeThreeItemsOut();
        QVERIFY(copyOpenRentalsToWork(db(), "P001"));
        // The leading colons reach the function under test, which the test method of the same name
        // would otherwise hide.
        const Lookup<ItemStillOut> lookup = ::findItemStillOut(db(), "P001", typed);
        // Finding nothing is no failure: the lookup succeeds with an empty result, compared below
        // as an empty text.
        QVERIFY(!lookup.failed());
        const std::optional<ItemStillOut> &item = lookup.found;
        QCOMPARE(item ? item->kode + "|" + item->nama : QString(), found);
    }

    void moveCopiesTheFirstRentalAndTakesOneWorkRow()
    {
        storeThreeItemsOut();
        QVERIFY(copyOpenRentalsToWork(db(), "P001"));
        QVERIFY(moveItemToReturn(db(), "P001", "b2"));
        // Of the two B2 rows the earlier one is taken, so the remaining B2 stands last.
        QCOMPARE(codes(itemsStillOut(db(), "P001")),
                 (QStringList{"B1|Tabung B1", "B3|Tabung B3", "B2|Tabung B2"}));
        QVERIFY(moveItemToReturn(db(), "P001", "B2"));
        QCOMPARE(codes(itemsStillOut(db(), "P001")),
                 (QStringList{"B1|Tabung B1", "B3|Tabung B3"}));
        const QList<ReturnListRow> list = returnListRows(db(), "P001");
        QCOMPARE(list.size(), 2);
        for (const ReturnListRow &row : list) {
            QCOMPARE(row.kode, "B2");
            QCOMPARE(row.nama, "Tabung B2");
            // The copy into the first work table leaves the contents empty, so this value has to
            // come from the rental itself when the item is moved.
            QCOMPARE(row.isi, "Nitrogen");
            QCOMPARE(row.hargaSewa, "15000");
            QCOMPARE(row.tanggalSewa.toString(), kRented);
            QCOMPARE(row.kodeKhusus, "P001B2");
        }
        // The first rental row both times: the one of the first invoice.
        QCOMPARE(rowsOf(db(), Tbl::TEMPORER_KEMBALI2, {"PelangganKode", "PelangganNama"}),
                 (QStringList{"P001|Nama P001", "P001|Nama P001"}));
        // Nothing more of B2, nothing of another customer, nothing typed with a blank.
        for (const char *code : {"B2", "B4", " B1", "B9"})
            QVERIFY2(!moveItemToReturn(db(), "P001", code), qPrintable(code));
        QCOMPARE(returnListRows(db(), "P001").size(), 2);
        QCOMPARE(itemsStillOut(db(), "P001").size(), 2);
    }

    void moveThatFailsHalfWayMovesNothing()
    {
        storeThreeItemsOut();
        QVERIFY(copyOpenRentalsToWork(db(), "P001"));
        // A temporary trigger, because the work table it watches is a temporary one of this
        // connection. It refuses the removal from the items still out.
        QVERIFY(executeSql("CREATE TEMP TRIGGER refuse BEFORE DELETE ON TEMPORER_KEMBALI1 "
                           "BEGIN SELECT RAISE(ABORT, 'ditolak'); END"));
        QVERIFY(!moveItemToReturn(db(), "P001", "B1"));
        // An item must never be in both lists or in neither, so a failed removal also leaves
        // nothing in the return list.
        QVERIFY(returnListRows(db(), "P001").isEmpty());
        QCOMPARE(itemsStillOut(db(), "P001").size(), 4);
    }

    // The return in progress is back on a new session of its connection, less what another
    // desk returned meanwhile; let go of, it is kept no more.
    void returnWorkComesBackOnANewSession()
    {
        storeThreeItemsOut();
        auto work = std::make_unique<ReturnWork>(mainConnection());
        QCOMPARE(work->connection(), mainConnection());
        QVERIFY(work->takeItemsOut(db(), "P001"));
        QVERIFY(work->emptyChosen(db()));
        QVERIFY(work->choose(db(), "b2"));
        QVERIFY(work->choose(db(), "B3"));
        const QStringList out{"B1", "B2"};
        const QStringList chosen{"B2", "B3"};
        // Sorted, because rows filled in again on a new session need not come in the earlier
        // order.
        const auto outCodes = [this] {
            QStringList codes;
            for (const ItemStillOut &item : itemsStillOut(db(), "P001"))
                codes << item.kode;
            codes.sort();
            return codes;
        };
        QCOMPARE(outCodes(), out);
        QCOMPARE(rowsOf(db(), Tbl::TEMPORER_KEMBALI2, {"BarangKode"}), chosen);

        // Closing the driver's database ends the session and its temporary tables with it. The
        // next use of the connection must bring the work rows back, with B2 and B3 still chosen.
        driverDatabase(db()).close();
        QCOMPARE(outCodes(), out);
        QCOMPARE(rowsOf(db(), Tbl::TEMPORER_KEMBALI2, {"BarangKode"}), chosen);

        QString error;
        const auto other = m_kind.openAnother(&error);
        QVERIFY2(other && other->isOpen(), qPrintable(error));
        // The second row of the return list is B3, chosen after b2.
        const QString b3 = returnListRows(db(), "P001").value(1).kodeKhusus;
        // Another connection returns B3 and so deletes its rental, while this one still has it
        // among the chosen items.
        QVERIFY(saveReturn(*other, returnOf("P001", {ReturnedItem{"B3", b3}})).saved);
        // Only a new session makes the work compare itself with the open rentals again: B3
        // disappears, while the choice of B2 and the items still out remain.
        driverDatabase(db()).close();
        QCOMPARE(outCodes(), out);
        QCOMPARE(rowsOf(db(), Tbl::TEMPORER_KEMBALI2, {"BarangKode"}), QStringList{"B2"});

        // From here a new session must start with empty tables, as the work has been let go.
        work->end();
        driverDatabase(db()).close();
        QCOMPARE(outCodes(), QStringList());
        // The object can be used again after end().
        QVERIFY(work->takeItemsOut(db(), "P001"));
        QVERIFY(work->choose(db(), "B1"));
        // Destroying the object must have the same effect as end().
        work.reset();
        driverDatabase(db()).close();
        QCOMPARE(rowsOf(db(), Tbl::TEMPORER_KEMBALI2, {"BarangKode"}), QStringList());
        // The qualified name reaches the schema's own table, hidden behind the temporary one of
        // the same name; no work row may have ended up there.
        QCOMPARE(rowsOf(db(), "main.TEMPORER_KEMBALI2", {"BarangKode"}), QStringList());
    }

    // Two workstations on one database each keep their own return.
    void workTablesBelongToTheirConnection_data() { kindRows(); }
    void workTablesBelongToTheirConnection()
    {
        const DatabaseKind kind = m_kind.kind();
        storeThreeItemsOut();
        QString error;
        const std::shared_ptr<Connection> other = m_kind.openAnother(&error);
        QVERIFY2(other && other->isOpen(), qPrintable(error));
        QVERIFY(prepareReturnWorkTables(*other));
        // Preparing twice on one connection must succeed.
        QVERIFY(prepareReturnWorkTables(*other));
        QVERIFY(copyOpenRentalsToWork(db(), "P001"));
        QVERIFY(moveItemToReturn(db(), "P001", "B1"));
        QVERIFY(copyOpenRentalsToWork(*other, "P002"));
        QVERIFY(itemsStillOut(*other, "P001").isEmpty());
        QVERIFY(itemsStillOut(db(), "P002").isEmpty());
        QVERIFY(returnListRows(*other, "P001").isEmpty());
        // Empties both tables on the second connection; the first must still have its three open
        // items and the chosen B1.
        QVERIFY(emptyReturnWorkTable(*other, Tbl::TEMPORER_KEMBALI1));
        QVERIFY(emptyReturnWorkTable(*other, Tbl::TEMPORER_KEMBALI2));
        QCOMPARE(itemsStillOut(db(), "P001").size(), 3);
        QCOMPARE(returnListRows(db(), "P001").size(), 1);
        // A second preparation keeps the rows; the schema's own tables stay, unused.
        QVERIFY(prepareReturnWorkTables(db()));
        QCOMPARE(returnListRows(db(), "P001").size(), 1);
        // The name main belongs to SQLite, so the schema's own tables can be asked for directly
        // only with the file.
        if (kind == DatabaseKind::File) {
            QCOMPARE(rowsOf(db(), "main.TEMPORER_KEMBALI1", {"BarangKode"}), QStringList{});
            QCOMPARE(rowsOf(db(), "main.TEMPORER_KEMBALI2", {"BarangKode"}), QStringList{});
            return;
        }
        // A third workstation without work tables of its own sees the schema's, untouched.
        const std::shared_ptr<Connection> third = m_kind.openAnother(&error);
        QVERIFY2(third && third->isOpen(), qPrintable(error));
        QCOMPARE(rowsOf(*third, Tbl::TEMPORER_KEMBALI1, {"BarangKode"}), QStringList{});
        QCOMPARE(rowsOf(*third, Tbl::TEMPORER_KEMBALI2, {"BarangKode"}), QStringList{});
    }
};

QTEST_MAIN(TestReturnStore)
#include "tst_returnstore.moc"
