/*
 * Checks the SQL statements that list and search receivables, and the saving of a payment, by
 * comparing what the tables hold afterwards. A case stores receivables, reads one back as a
 * snapshot, passes it with the typed cash to savePayment and then reads the Piutang, Kas and
 * BayarPiutang tables. The snapshot matters, because a save is refused when the stored row no
 * longer agrees with it. A successful payment changes all three tables, and a refused or failed
 * one must leave all three as they were. Cases with a kind column run the same rows on each kind
 * of database.
 */
#include "DatabaseKinds.h"
#include "Fixtures.h"

#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "data/SqlValues.h"
#include "money/PaymentNumber.h"
#include "money/ReceivableStore.h"

#include <QtTest>

namespace {

// The last day of the periods and the date of the payments. A row stored for the 14th is therefore
// just outside.
const QDate kToday(2026, 12, 13);

// A credit rental's receivable; a null paid total, as a rental leaves it.
bool storeReceivable(const QString &faktur, const QString &tanggal, const QString &kode,
                     const QString &awal, const QVariant &dibayar, const QString &sisa,
                     const QVariant &status = QStringLiteral("Belum lunas"))
{
    // Amounts are stored as text. Passing {} for the paid total or the status stores a null, which
    // the cases tell apart from "0" and from "Belum lunas".
    return insertRow(Tbl::Piutang, {{"Faktur", faktur},
                                    {"Tanggal", tanggal},
                                    {"Tempo", QStringLiteral("Tempo")},
                                    {"JatuhTempo", QStringLiteral("2027-01-12 00:00:00")},
                                    {"PelangganKode", kode},
                                    {"PelangganNama", QStringLiteral("Bengkel Maju")},
                                    {"PiutangAwal", awal},
                                    {"PiutangDibayar", dibayar},
                                    {"Piutang", sisa},
                                    {"Keterangan", faktur},
                                    {"Operator", QStringLiteral("admin")},
                                    {"Status", status}});
}

QList<StoredReceivable> readRows(Connection &connection, const Statement &statement)
{
    QList<StoredReceivable> rows;
    // The record set takes shared ownership, so the connection passed by reference must already be
    // held by a shared_ptr.
    RecordSet found(connection.shared_from_this());
    // A statement that fails gives an empty list, just like one that finds nothing, so callers
    // that need a row check for it.
    if (!found.open(statement.sql, statement.parameters))
        return rows;
    while (found.next()) {
        StoredReceivable row;
        // Values are taken by position, so the statement has to select its columns in the order of
        // receivableColumns().
        for (int c = 0; c < receivableColumns().size(); ++c)
            row.values << found.value(c);
        rows << row;
    }
    return rows;
}

// Keeps the order of the rows, so a comparison with the result also checks how the statement
// sorts.
QStringList numbers(const QList<StoredReceivable> &rows)
{
    QStringList texts;
    for (const StoredReceivable &row : rows)
        texts << row.text(Col::Faktur);
    return texts;
}

// The named columns of every row, joined by "|", rows sorted by the first column, dates
// in the stored text form whichever kind read them.
QStringList rows(const char *table, const QStringList &columns)
{
    QStringList lines;
    for (const QVariantMap &row : storedRows(QLatin1String(table), columns)) {
        QStringList values;
        for (const QString &column : columns) {
            const QVariant value = row.value(column);
            // A date column can arrive as a date value or as text, depending on the database. Both
            // end up like "2026-12-13 00:00:00", so one expected text serves both. A null becomes
            // an empty piece, as in "R1||900".
            values << (value.metaType().id() == QMetaType::QDateTime
                           ? sqlDateTime(readDateTime(value))
                           : value.toString());
        }
        lines << values.join(QLatin1Char('|'));
    }
    return lines;
}

// Only the cash varies between cases. The number is fixed and is not derived from the receivable
// being paid.
PaymentInput paying(const QString &tunai)
{
    return {QStringLiteral("BP-R1-1567"), kToday, tunai, QStringLiteral("admin")};
}

} // namespace

// The receivables list statements and the payment save on a database file and, where a
// case has a kind column, on a MariaDB server too.
class TestReceivableStore : public QObject
{
    Q_OBJECT

private:
    KindDatabase m_kind{QStringLiteral("piutang_dua_jenis"), MariaDbServer::Shared};

    // Asked for at each call, because init opens the database anew. The reference must not be kept
    // past cleanup.
    Connection &connection() { return *mainConnection(); }

    QStringList listed(const QDate &from, const QDate &to, const QString &customer)
    {
        return numbers(readRows(connection(), receivableListStatement(
                                                  connection().dialect(), {from, to, customer})));
    }

    // Gives the snapshot a window would hold after listing the receivables. It goes through the
    // list statement, so a settled receivable is not found and comes back empty, as an unknown
    // number does.
    StoredReceivable opened(const QString &faktur)
    {
        const QList<StoredReceivable> all = readRows(
            connection(), receivableListStatement(connection().dialect(),
                                                  {QDate(2000, 1, 1), kToday, "SEMUA"}));
        for (const StoredReceivable &row : all)
            if (row.text(Col::Faktur) == faktur)
                return row;
        return {};
    }

private slots:
    // Runs before each data row, not just once for each function, so every row fills its own
    // tables.
    void init() { OPEN_KIND_OR_SKIP(m_kind); }

    void cleanup() { m_kind.close(); }

    void listEdges_data()
    {
        addKindColumn();
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QStringList>("expected");
        const QDate first(2026, 12, 1);
        // Each kind gets the full set of rows, which shows that both dialects filter alike.
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "period, every customer")
                << first << kToday << "SEMUA" << QStringList{"R1", "R2", "R4", "R5"};
            // The word for every customer is matched without its outer blanks and in any case.
            newKindRow(kind, "semua between blanks, any case")
                << first << kToday << " SeMuA " << QStringList{"R1", "R2", "R4", "R5"};
            // R2 is stored at 14:00. Comparing with midnight of the last day would lose it, so the
            // whole last day has to count.
            newKindRow(kind, "last day at 14:00 listed")
                << kToday << kToday << "SEMUA" << QStringList{"R2"};
            newKindRow(kind, "first day at 00:00 listed")
                << first << first << "SEMUA" << QStringList{"R1"};
            // A reversed period finds nothing; the two dates are not swapped.
            newKindRow(kind, "first date after last")
                << kToday << first << "SEMUA" << QStringList();
            newKindRow(kind, "one customer") << first << kToday << "P002" << QStringList{"R4"};
            newKindRow(kind, "code in other case")
                << first << kToday << "p002" << QStringList{"R4"};
            // Unlike the word for every customer, a real code is not trimmed, so " P002" does not
            // find "P002".
            newKindRow(kind, "code with a blank is another code")
                << first << kToday << " P002" << QStringList();
            newKindRow(kind, "unknown code") << first << kToday << "X9" << QStringList();
            // A quote would end the text if the code were pasted into the SQL. It has to arrive as
            // plain data and find R5.
            newKindRow(kind, "quote in the code") << first << kToday << "P'1" << QStringList{"R5"};
        }
    }

    // Paid-up rows and rows without a status never show, whatever the filter.
    void listEdges()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, customer);
        QFETCH(QStringList, expected);
        // Stored out of order, so that the order by number shows.
        QVERIFY(storeReceivable("R2", "2026-12-13 14:00:00", "P001", "900", {}, "900"));
        QVERIFY(storeReceivable("R1", "2026-12-01 00:00:00", "P001", "900", {}, "900"));
        QVERIFY(storeReceivable("R3", "2026-12-05 00:00:00", "P001", "900", "900", "0",
                                "Lunas"));
        // The status is written in capitals to show that paid-up rows are recognised in any case.
        QVERIFY(storeReceivable("R3b", "2026-12-05 00:00:00", "P002", "900", "900", "0",
                                "LUNAS"));
        // The last {} stores a null status, which is neither open nor paid up.
        QVERIFY(storeReceivable("R3c", "2026-12-05 00:00:00", "P001", "900", {}, "900", {}));
        QVERIFY(storeReceivable("R4", "2026-12-06 00:00:00", "P002", "500", "100", "400"));
        QVERIFY(storeReceivable("R5", "2026-12-07 00:00:00", "P'1", "500", {}, "500"));
        // R6 falls on midnight right after the period and R0 one second before it, so a bound
        // wrong by a moment shows up.
        QVERIFY(storeReceivable("R6", "2026-12-14 00:00:00", "P001", "900", {}, "900"));
        QVERIFY(storeReceivable("R0", "2026-11-30 23:59:59", "P001", "900", {}, "900"));
        QCOMPARE(listed(from, to, customer), expected);
    }

    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty: every customer") << "" << QStringList{"R1", "R4"};
        // Each stored receivable has the name "Bengkel Maju", so part of the name in lower case
        // finds both open rows of the period.
        QTest::newRow("customer name") << "maju" << QStringList{"R1", "R4"};
        QTest::newRow("customer code") << "P002" << QStringList{"R4"};
        // "_" stands for any one character in a LIKE pattern, so "R_" finds R1 and R4. Were it
        // escaped, nothing would match.
        QTest::newRow("wildcard kept") << "R_" << QStringList{"R1", "R4"};
        QTest::newRow("no match") << "zzz" << QStringList();
    }

    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        QVERIFY(storeReceivable("R1", "2026-12-01 00:00:00", "P001", "900", {}, "900"));
        QVERIFY(storeReceivable("R3", "2026-12-05 00:00:00", "P001", "900", "900", "0",
                                "Lunas"));
        QVERIFY(storeReceivable("R4", "2026-12-13 14:00:00", "P002", "500", "100", "400"));
        // R9 is open but older than the period, so it has to stay out even when the search text is
        // empty.
        QVERIFY(storeReceivable("R9", "2026-11-01 00:00:00", "P002", "500", {}, "500"));
        QStringList found = numbers(readRows(
            connection(), receivableSearchStatement(connection().dialect(), QDate(2026, 12, 1),
                                                    kToday, typed)));
        // Sorted here, so the case says nothing about the order in which the search returns its
        // rows.
        found.sort();
        QCOMPARE(found, expected);
    }

    void payment_data()
    {
        addKindColumn();
        QTest::addColumn<QVariant>("dibayar");
        QTest::addColumn<QString>("sisa");
        QTest::addColumn<QString>("tunai");
        QTest::addColumn<QString>("piutang"); // PiutangDibayar|Piutang|Status
        QTest::addColumn<QString>("kas");
        QTest::addColumn<bool>("stillListed");
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "part")
                << QVariant() << "900" << "300" << "300|600|Belum lunas" << "300" << true;
            newKindRow(kind, "whole") << QVariant() << "900" << "900" << "900|0|Lunas" << "900"
                                      << false;
            // 900 - 950 = -50: the excess is kept as a negative balance, and the receivable counts
            // as paid up.
            newKindRow(kind, "above the balance")
                << QVariant() << "900" << "950" << "950|-50|Lunas" << "950" << false;
            // Only the 1 before the comma is read, so the balance is 900 - 1 = 899.
            newKindRow(kind, "thousands comma reads 1")
                << QVariant() << "900" << "1,500" << "1|899|Belum lunas" << "1" << true;
            newKindRow(kind, "leading blank")
                << QVariant() << "900" << " 500" << "500|400|Belum lunas" << "500" << true;
            // The cash is added to what was paid earlier, 300 + 200 = 500, and taken from the open
            // 600, which leaves 400.
            newKindRow(kind, "second payment")
                << QVariant("300") << "600" << "200" << "500|400|Belum lunas" << "200" << true;
            newKindRow(kind, "fraction") << QVariant() << "900" << "0.5" << "0.5|899.5|Belum lunas"
                                         << "0.5" << true;
        }
    }

    void payment()
    {
        QFETCH(QVariant, dibayar);
        QFETCH(QString, sisa);
        QFETCH(QString, tunai);
        QFETCH(QString, piutang);
        QFETCH(QString, kas);
        QFETCH(bool, stillListed);
        QVERIFY(storeReceivable("R1", "2026-12-01 00:00:00", "P001", "900", dibayar, sisa));
        // A second receivable of the same customer, there only to show that the payment leaves it
        // alone.
        QVERIFY(storeReceivable("R2", "2026-12-02 00:00:00", "P001", "700", {}, "700"));
        // An empty snapshot would make the save meaningless, so it is checked before use.
        const StoredReceivable receivable = opened("R1");
        QVERIFY(!receivable.isEmpty());
        const PaymentSave result = savePayment(connection(), receivable, paying(tunai));
        // Written with QVERIFY2 so that a failure prints the error text of the save and not just
        // an outcome.
        QVERIFY2(result.outcome == PaymentSave::Saved, qPrintable(result.error));
        QCOMPARE(rows(Tbl::Piutang, {"Faktur", "PiutangDibayar", "Piutang", "Status"}),
                 QStringList({"R1|" + piutang, "R2||700|Belum lunas"}));
        QCOMPARE(rows(Tbl::Kas, {"Faktur", "Tanggal", "Kategori", "Pemasukan", "Pengeluaran",
                                 "Keterangan", "Operator", "Status", "PemasukanPengeluaran"}),
                 QStringList({"BP-R1-1567|2026-12-13 00:00:00|Bayar Piutang|" + kas
                              + "|0|Bayar Piutang: BP-R1-1567 - P001-Bengkel Maju|admin|"
                                "Pemasukan|pemasukan"}));
        // The instalment keeps the cash as it was typed, while the cash book has the number read
        // from it. For "1,500" this table holds "1,500" and Kas holds 1.
        QCOMPARE(rows(Tbl::BayarPiutang, {"Faktur", "Tanggal", "FakturPiutang", "PelangganKode",
                                          "PelangganNama", "Tunai", "Operator"}),
                 QStringList({"BP-R1-1567|2026-12-13 00:00:00|R1|P001|Bengkel Maju|" + tunai
                              + "|admin"}));
        QCOMPARE(listed(QDate(2026, 12, 1), kToday, "SEMUA").contains("R1"), stillListed);
    }

    // Cash must read as a finite number above zero. "1e999" is too large for a double and so
    // counts as infinite.
    void refusedCash_data()
    {
        QTest::addColumn<QString>("tunai");
        QTest::newRow("empty") << "";
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-500";
        QTest::newRow("no number") << "abc";
        QTest::newRow("infinite") << "1e999";
    }

    void refusedCash()
    {
        QFETCH(QString, tunai);
        QVERIFY(storeReceivable("R1", "2026-12-01 00:00:00", "P001", "900", {}, "900"));
        const PaymentSave result = savePayment(connection(), opened("R1"), paying(tunai));
        QCOMPARE(result.outcome, PaymentSave::CashRefused);
        // The refusal carries a text of its own, and the checks after it show that no table was
        // touched.
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(rows(Tbl::Piutang, {"Faktur", "PiutangDibayar", "Piutang", "Status"}),
                 QStringList{"R1||900|Belum lunas"});
        QVERIFY(rows(Tbl::Kas, {"Faktur"}).isEmpty());
        QVERIFY(rows(Tbl::BayarPiutang, {"Faktur"}).isEmpty());
    }

    // Two receivables alike but for their customer: the payment changes only its own.
    void paysExactlyTheOpenedRow()
    {
        // The number, date and amounts are equal, so an update that looked for the number alone
        // would change both rows.
        QVERIFY(storeReceivable("R1", "2026-12-01 00:00:00", "P001", "900", {}, "900"));
        QVERIFY(storeReceivable("R1", "2026-12-01 00:00:00", "P002", "900", {}, "900"));
        const QList<StoredReceivable> both = readRows(
            connection(), receivableListStatement(connection().dialect(),
                                                  {QDate(2026, 12, 1), kToday, "P002"}));
        QCOMPARE(both.size(), 1);
        QCOMPARE(savePayment(connection(), both.first(), paying("300")).outcome,
                 PaymentSave::Saved);
        QCOMPARE(rows(Tbl::Piutang, {"PelangganKode", "PiutangDibayar", "Piutang"}),
                 QStringList({"P001||900", "P002|300|600"}));
    }

    void failingInstalmentWritesNothing()
    {
        QVERIFY(storeReceivable("R1", "2026-12-01 00:00:00", "P001", "900", {}, "900"));
        // The trigger refuses only the insert into BayarPiutang. The receivable and the cash entry
        // could still be written, so finding them unchanged shows that the three writes stand or
        // fall together. RAISE(ABORT) is SQLite syntax, which is why this case has no kind column.
        QVERIFY(executeSql("CREATE TRIGGER refuse_instalment BEFORE INSERT ON BayarPiutang "
                           "BEGIN SELECT RAISE(ABORT, 'angsuran ditolak'); END"));
        const PaymentSave result = savePayment(connection(), opened("R1"), paying("300"));
        // A database error has its own outcome, apart from cash refused and from a row changed by
        // someone else.
        QCOMPARE(result.outcome, PaymentSave::Failed);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(rows(Tbl::Piutang, {"Faktur", "PiutangDibayar", "Piutang", "Status"}),
                 QStringList{"R1||900|Belum lunas"});
        QVERIFY(rows(Tbl::Kas, {"Faktur"}).isEmpty());
        QVERIFY(rows(Tbl::BayarPiutang, {"Faktur"}).isEmpty());
    }

    // What another workstation did between the opening and the save.
    void changedMeanwhileIsRefused_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("after"); // PiutangDibayar|Piutang|Status
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "paid in part")
                << "UPDATE Piutang SET PiutangDibayar = '100', Piutang = '800'"
                << "100|800|Belum lunas";
            // The amounts stay the same here, so the save has to compare the status as well to
            // notice the change.
            newKindRow(kind, "paid up") << "UPDATE Piutang SET Status = 'Lunas'" << "|900|Lunas";
            newKindRow(kind, "deleted") << "DELETE FROM Piutang" << "";
        }
    }

    void changedMeanwhileIsRefused()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, after);
        QVERIFY(storeReceivable("R1", "2026-12-01 00:00:00", "P001", "900", {}, "900"));
        // Read before the other connection writes, so the snapshot is out of date by the time of
        // the save.
        const StoredReceivable receivable = opened("R1");
        QString error;
        // A second connection to the same database plays the other workstation. Its changes reach
        // the first one only through the stored row.
        const std::shared_ptr<Connection> other = m_kind.openAnother(&error);
        QVERIFY2(other && other->isOpen(), qPrintable(error));
        QVERIFY(executeSql(meanwhile, {}, other));
        const PaymentSave result = savePayment(connection(), receivable, paying("300"));
        QCOMPARE(result.outcome, PaymentSave::Changed);
        // The message has to tell the operator to open the receivable again.
        QVERIFY(result.error.contains("Buka lagi"));
        // Joined into one text so that a deleted row, which gives an empty list, can be compared
        // with "".
        QCOMPARE(rows(Tbl::Piutang, {"PiutangDibayar", "Piutang", "Status"}).join(""), after);
        QVERIFY(rows(Tbl::Kas, {"Faktur"}).isEmpty());
        QVERIFY(rows(Tbl::BayarPiutang, {"Faktur"}).isEmpty());
    }

    // Both workstations opened the receivable before either saved: the later is refused.
    void bothOpenedBeforeEitherSavedTheLaterIsRefused_data() { kindRows(); }
    void bothOpenedBeforeEitherSavedTheLaterIsRefused()
    {
        QVERIFY(storeReceivable("R1", "2026-12-01 00:00:00", "P001", "900", {}, "900"));
        QVERIFY(storeReceivable("R2", "2026-12-02 00:00:00", "P002", "900", {}, "900"));
        QString error;
        const std::shared_ptr<Connection> other = m_kind.openAnother(&error);
        QVERIFY2(other && other->isOpen(), qPrintable(error));
        // Both snapshots are taken before either save; reading this one after the other payment
        // would hide the conflict.
        const StoredReceivable mine = opened("R1");
        // value(0) gives an empty receivable when the list has no row, where first() would fail.
        const StoredReceivable theirs =
            readRows(*other, receivableListStatement(other->dialect(),
                                                     {QDate(2026, 12, 1), kToday, "P001"}))
                .value(0);
        QVERIFY(!mine.isEmpty() && !theirs.isEmpty());
        // The first save pays all 900, so the receivable is already "Lunas" when the late 300
        // arrives.
        QCOMPARE(savePayment(*other, theirs, paying("900")).outcome, PaymentSave::Saved);
        const PaymentSave late = savePayment(connection(), mine, paying("300"));
        QCOMPARE(late.outcome, PaymentSave::Changed);
        QCOMPARE(rows(Tbl::Piutang, {"Faktur", "PiutangDibayar", "Piutang", "Status"}),
                 QStringList({"R1|900|0|Lunas", "R2||900|Belum lunas"}));
        // Only the first payment's 900 was booked, and nothing of the refused 300 remains.
        QCOMPARE(rows(Tbl::Kas, {"Pemasukan"}), QStringList{"900"});
        QCOMPARE(rows(Tbl::BayarPiutang, {"Tunai"}), QStringList{"900"});
    }

    // The same amount written another way is not a change.
    void sameAmountOtherwiseWrittenIsPaid()
    {
        // The snapshot holds "0" and "900", and the row is then rewritten as a null and '900.0'.
        // Comparing the texts would call that a change; comparing the amounts does not, and a null
        // counts as 0.
        QVERIFY(storeReceivable("R1", "2026-12-01 00:00:00", "P001", "900", "0", "900"));
        const StoredReceivable receivable = opened("R1");
        QVERIFY(executeSql("UPDATE Piutang SET Piutang = '900.0', PiutangDibayar = NULL"));
        QCOMPARE(savePayment(connection(), receivable, paying("300")).outcome,
                 PaymentSave::Saved);
        QCOMPARE(rows(Tbl::Piutang, {"PiutangDibayar", "Piutang"}), QStringList{"300|600"});
    }

    // Two payments of one receivable in the same second share their number, and both are
    // saved: the number is not a key.
    void twoPaymentsSharingANumberAreBothSaved()
    {
        QVERIFY(storeReceivable("R1", "2026-12-01 00:00:00", "P001", "900", {}, "900"));
        const QDateTime moment(QDate(2014, 6, 13), QTime(9, 30, 45));
        const QString number = paymentNumber(QStringLiteral("R1"), moment);
        // The same second one minute later gives the same number, so numbers can coincide without
        // the payments being simultaneous.
        QCOMPARE(number, paymentNumber(QStringLiteral("R1"), moment.addSecs(60)));
        const PaymentInput input{number, kToday, QStringLiteral("300"), QStringLiteral("admin")};
        QCOMPARE(savePayment(connection(), opened("R1"), input).outcome, PaymentSave::Saved);
        // The receivable is opened again for the second save, because the first one changed the
        // row and the old snapshot would be refused. Together they give 300 + 300 = 600 paid and
        // 300 open.
        QCOMPARE(savePayment(connection(), opened("R1"), input).outcome, PaymentSave::Saved);
        QCOMPARE(rows(Tbl::Piutang, {"PiutangDibayar", "Piutang"}), QStringList{"600|300"});
        // Both tables hold two rows with the same number, so a unique key on it would break the
        // second save.
        QCOMPARE(rows(Tbl::BayarPiutang, {"Faktur", "Tunai"}),
                 (QStringList{"BP-R1-1567|300", "BP-R1-1567|300"}));
        QCOMPARE(rows(Tbl::Kas, {"Faktur", "Pemasukan"}),
                 (QStringList{"BP-R1-1567|300", "BP-R1-1567|300"}));
    }

    // A huge cash amount is added exactly: the balance keeps its units.
    void hugeCashKeepsTheUnits()
    {
        // A double holds about 16 digits and would lose both the 0.5 and the 900 beside 1e20. The
        // expected texts keep them: 0.5 + 1e20 ends in ".5", and 900 - 1e20 ends in "9100".
        QVERIFY(storeReceivable("R1", "2026-12-01 00:00:00", "P001", "900", "0.5", "900"));
        const PaymentSave saved = savePayment(connection(), opened("R1"), paying("1e20"));
        QCOMPARE(saved.outcome, PaymentSave::Saved);
        QCOMPARE(rows(Tbl::Piutang, {"PiutangDibayar", "Piutang", "Status"}),
                 QStringList{"100000000000000000000.5|-99999999999999999100|Lunas"});
        // Cash that is not finite gives an empty text in place of an amount.
        QCOMPARE(amountLessCash(QStringLiteral("900"), QStringLiteral("1e999")), QString());
        // In binary floating point 0.3 - 0.1 comes out slightly below 0.2, so the exact "0.2"
        // shows decimal arithmetic.
        QCOMPARE(amountLessCash(QStringLiteral("0.3"), QStringLiteral("0.1")),
                 QStringLiteral("0.2"));
    }

    void readReceivableFindsTheRowOrNone()
    {
        QVERIFY(storeReceivable("R1", "2026-12-01 00:00:00", "P001", "900", {}, "900"));
        const StoredReceivable listedRow = opened("R1");
        QVERIFY(executeSql("UPDATE Piutang SET Piutang = '800'"));
        // The row is found although its balance is now 800 and the snapshot still says 900, so the
        // open amount plays no part in finding it.
        const std::optional<StoredReceivable> now = readReceivable(connection(), listedRow).found;
        QVERIFY(now.has_value());
        QCOMPARE(now->text(Col::Piutang), QStringLiteral("800"));
        QVERIFY(executeSql("DELETE FROM Piutang"));
        // A deleted row is a normal answer: nothing is found, yet failed() stays false, which lets
        // a caller tell it from a database error.
        QVERIFY(!readReceivable(connection(), listedRow).found.has_value());
        QVERIFY(!readReceivable(connection(), listedRow).failed());
    }
};

QTEST_MAIN(TestReceivableStore)
#include "tst_receivablestore.moc"
