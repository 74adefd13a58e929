/*
 * Exercises the functions behind operators, logins and settings directly on a temporary database,
 * and the two SQL statement builders on values alone. Before each test init() opens a new database
 * with its tables and cleanup() drops it, so a test starts from empty tables and stores the rows
 * it needs itself. Rows go in through insertRow() or the function under test and are read back
 * through the lookups, whose results keep "nothing found" apart from "the query failed".
 */
#include "Fixtures.h"
#include "TempDatabase.h"

#include "data/OperatorStore.h"
#include "data/SettingsStore.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/Statements.h"

#include <QtTest>

// The operators' and settings' stores on their own, without the login window.
class TestOperatorStore : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;

    // Dereferences without a check, so call it only while init()'s database is open.
    Connection &connection() { return *mainConnection(); }

private slots:
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        QVERIFY(m_temp->openWithSchema());
    }

    void cleanup() { m_temp.reset(); }

    void firstOperatorGetsEveryRightAndIsListed()
    {
        // An empty table must give a filled optional holding an empty list; an empty optional
        // would not compare equal.
        QCOMPARE(operatorNames(connection()), std::optional<QStringList>(QStringList()));
        QVERIFY(insertFirstOperator(connection(), "Admin", "hash1",
                                    {Col::kas, Col::pelanggan}, QStringLiteral("True")));
        QCOMPARE(operatorNames(connection()), std::optional<QStringList>(QStringList{"Admin"}));
        const auto row = operatorRow(connection(), "Admin").found;
        QVERIFY(row);
        QCOMPARE(row->value("password").toString(), QStringLiteral("hash1"));
        QCOMPARE(row->value("kas").toString(), QStringLiteral("True"));
        QCOMPARE(row->value("pelanggan").toString(), QStringLiteral("True"));
        // An unknown name is no error: found is empty and failed() stays false.
        const auto none = operatorRow(connection(), "Tamu");
        QVERIFY(!none.found);
        QVERIFY(!none.failed());
    }

    void loginFindsTheNameLetterCaseAside_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::newRow("same") << "Érik" << true;
        // É and é differ outside ASCII, so folding only A to Z would miss this row.
        QTest::newRow("other case beyond ascii") << "éRIK" << true;
        QTest::newRow("trailing blank") << "Érik " << false;
        // A pattern match on the typed text would let "%" find any operator.
        QTest::newRow("wildcard is literal") << "%" << false;
    }

    void loginFindsTheNameLetterCaseAside()
    {
        QFETCH(QString, typed);
        QFETCH(bool, found);
        QVERIFY(insertRow(Tbl::MASTERUSER, {{Col::Nama, "Érik"}, {Col::Password, "p1"}}));
        const LoginLookup lookup = storedLogin(connection(), typed);
        QVERIFY(!lookup.failed());
        const auto &login = lookup.found;
        QCOMPARE(bool(login), found);
        if (found) {
            // The stored spelling comes back, not the typed one: "éRIK" still gives "Érik".
            QCOMPARE(login->name, QStringLiteral("Érik"));
            QCOMPARE(login->password, QStringLiteral("p1"));
        }
    }

    void replacedPasswordIsStoredForThatOperatorOnly()
    {
        QVERIFY(insertRow(Tbl::MASTERUSER, {{Col::Nama, "A"}, {Col::Password, "old"}}));
        QVERIFY(insertRow(Tbl::MASTERUSER, {{Col::Nama, "B"}, {Col::Password, "old"}}));
        QVERIFY(replacePassword(connection(), "A", "new"));
        // A's row was stored first, so "new" is A's and "old" is B's.
        QCOMPARE(storedColumn(Tbl::MASTERUSER, Col::Password), QStringList({"new", "old"}));
        QCOMPARE(storedLogin(connection(), "B").found->password, QStringLiteral("old"));
    }

    void settingValues()
    {
        // Three states are kept apart: no row gives an empty optional, a row with NULL gives a
        // filled optional with a null value, and settingText() turns that NULL into an empty
        // string.
        QVERIFY(!settingValue(connection(), "AutoKode"));
        QVERIFY(insertRow(Tbl::Pengaturan, {{Col::Jenis, "AutoKode"}, {Col::Nilai01, "2"}}));
        QVERIFY(insertRow(Tbl::Pengaturan,
                          {{Col::Jenis, "TitleBar"}, {Col::Nilai01, QVariant()}}));
        QCOMPARE(settingValue(connection(), "AutoKode")->toString(), QStringLiteral("2"));
        QVERIFY(settingValue(connection(), "TitleBar")->isNull());
        QCOMPARE(settingText(connection(), "TitleBar"), std::optional<QString>(QString()));
        QVERIFY(!settingText(connection(), "Lain"));
    }

    // The builders bind each value to its own column, in the order the columns were named.
    void statementBuilders()
    {
        ColumnValues row;
        // A null value still gets its column and its placeholder, so the positions of the later
        // values do not shift.
        row.set("Kode", "A1").set("Nama", QVariant()).set("Isi", 12);
        const Statement insert = insertStatement("T", row);
        QCOMPARE(insert.sql, QStringLiteral("INSERT INTO T (Kode, Nama, Isi) VALUES (?, ?, ?)"));
        QCOMPARE(insert.parameters, QVariantList({"A1", QVariant(), 12}));
        // The key is bound last, after the SET values: "A0" finds the row and "A1" becomes its new
        // Kode.
        const Statement update = updateStatement("T", row, "Kode", "A0");
        QCOMPARE(update.sql,
                 QStringLiteral("UPDATE T SET Kode = ?, Nama = ?, Isi = ? WHERE Kode = ?"));
        QCOMPARE(update.parameters, QVariantList({"A1", QVariant(), 12, "A0"}));
    }

    void writeWithoutConnectionSaysSo()
    {
        const WriteResult none = WriteResult::notConnected();
        QVERIFY(!none.ok);
        QVERIFY(!none.error.isValid());
        QCOMPARE(none.errorText, QStringLiteral("koneksi ke database tidak terbuka."));
    }
};

QTEST_MAIN(TestOperatorStore)
#include "tst_operatorstore.moc"
