/*
 * Checks how the schema is created and upgraded on a SQLite file: a new database gets every
 * expected table, column, type and key, and an older one gains what it lacks without losing rows.
 * Each test opens its own temporary database, in some cases makes an old table by hand, calls
 * runSchema and inspects the outcome through the probe functions or plain queries. The helpers
 * work on the program's main connection, so a test needs its TempDatabase open before it uses
 * them. The last test leaves it unopened on purpose.
 */
#include "SchemaExpectations.h"
#include "SchemaProbe.h"
#include "TempDatabase.h"

#include "frames/ProgramState.h"
#include "data/Connection.h"
#include "data/DriverTypes.h"
#include "data/RecordSet.h"
#include "data/Schema.h"

#include <QSqlQuery>
#include <QtTest>

class TestSchema : public QObject
{
    Q_OBJECT

private:
    // Looked up at each call, so it follows whichever connection the current test has opened; the
    // pointer must be set by then.
    Connection &db() { return *programState().MainConnection; }

    // Tables come first, because columns can be added only to tables that exist.
    void runSchema()
    {
        CreateSchemaTables();
        AddSchemaColumns();
    }

    // One line per entry of sqlite_master, as type, name and SQL, sorted by name so that two
    // fingerprints compare as text. It covers definitions and not rows, so a test that cares for
    // its data has to read it separately.
    QString fingerprint()
    {
        QStringList lines;
        QSqlQuery query(driverDatabase(db()));
        query.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
        while (query.next())
            lines << query.value(0).toString() + QLatin1Char('|') + query.value(1).toString()
                         + QLatin1Char('|') + query.value(2).toString();
        return lines.join(QLatin1Char('\n'));
    }

    bool exec(const QString &sql) { return executeSql(sql); }

private slots:
    void newDatabaseGetsEveryTableAndColumnInOrder()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        runSchema();
        const auto expected = expectedTables();
        // The number of tables is compared as well, since the loop below would not notice one too
        // many.
        QCOMPARE(tableNames(db()).size(), expected.size());
        for (const ExpectedTable &table : expected) {
            const auto columns = tableColumns(db(), table.name);
            QStringList names;
            for (const ColumnInfo &c : columns)
                names << c.name;
            QCOMPARE(names, table.columns);
            QCOMPARE(names.size(), table.columnCount);
            const QStringList keys = keyColumns(db(), table.name);
            // A table expected to have no key must report none, not a list holding an empty name.
            QCOMPARE(keys, table.key.isEmpty() ? QStringList() : QStringList{table.key});
        }
        QCOMPARE(tableColumns(db(), QStringLiteral("MASTERUSER")).size(), 80);
    }

    void columnTypesFollowTheSchema()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        runSchema();
        const QStringList dates = expectedDateTimeColumns();
        const QStringList memos = expectedLongTextColumns();
        for (const ExpectedTable &table : expectedTables()) {
            for (const ColumnInfo &c : tableColumns(db(), table.name)) {
                const QString id = table.name + QLatin1Char('.') + c.name;
                // Columns are looked up as table.column, first among the date-times and then among
                // the long texts; whatever is in neither list must be VARCHAR(250).
                const QString want = dates.contains(id)   ? QStringLiteral("DATETIME")
                                     : memos.contains(id) ? QStringLiteral("TEXT")
                                                          : QStringLiteral("VARCHAR(250)");
                QVERIFY2(c.type == want, qPrintable(id + QLatin1String(": ") + c.type));
            }
        }
    }

    void settingsTableIsCreatedInCapitals()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        runSchema();
        QVERIFY(tableNames(db()).contains(QStringLiteral("pengaturan")));
        QSqlQuery query(driverDatabase(db()));
        // LIKE ignores the case of ASCII letters in SQLite, so the table is found however its name
        // is stored, and the comparison after it settles the case.
        query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE name LIKE 'pengaturan'"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("PENGATURAN"));
    }

    void secondRunChangesNothing()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        runSchema();
        // Stored between the two runs, so that a second run which rebuilt the table would be
        // caught by the missing row.
        QVERIFY(exec(QStringLiteral("INSERT INTO MASTERBARANG (Kode, Nama) VALUES ('B1', 'Tabung')")));
        const QString before = fingerprint();
        runSchema();
        QCOMPARE(fingerprint(), before);
        RecordSet rows;
        QVERIFY(rows.open(QStringLiteral("SELECT Nama FROM MASTERBARANG WHERE Kode = ?"), {"B1"}));
        QVERIFY(rows.next());
        QCOMPARE(rows.text(QStringLiteral("Nama")), QStringLiteral("Tabung"));
    }

    void missingColumnIsAddedLastAndRowsKept()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        // An older customer table without the last-return column, holding one customer.
        QVERIFY(exec(QStringLiteral(
            "CREATE TABLE MASTERPELANGGAN (Kode VARCHAR(250) PRIMARY KEY, Nama VARCHAR(250), "
            "Alamat VARCHAR(250), Telpon VARCHAR(250), keterangan TEXT, Markup VARCHAR(250), "
            "Rating VARCHAR(250), RatingItem VARCHAR(250), RatingTanggal1 DATETIME, "
            "Extra VARCHAR(250))")));
        QVERIFY(exec(QStringLiteral(
            "INSERT INTO MASTERPELANGGAN (Kode, Nama, Extra) VALUES ('P1', 'Budi', 'x')")));
        runSchema();
        const auto columns = tableColumns(db(), QStringLiteral("MASTERPELANGGAN"));
        // The old table has ten columns, nine of the schema's and Extra. The missing one makes
        // eleven, and Extra keeps its place at index 9 ahead of it.
        QCOMPARE(columns.size(), 11);
        QCOMPARE(columns.at(9).name, QStringLiteral("Extra"));
        QCOMPARE(columns.last().name, QStringLiteral("RatingTanggal2"));
        RecordSet rows;
        QVERIFY(rows.open(QStringLiteral("SELECT Nama, Extra, RatingTanggal2 FROM MASTERPELANGGAN")));
        QVERIFY(rows.next());
        QCOMPARE(rows.text(QStringLiteral("Nama")), QStringLiteral("Budi"));
        QCOMPARE(rows.text(QStringLiteral("Extra")), QStringLiteral("x"));
        // The customer stored before the upgrade has no value in the new column.
        QVERIFY(rows.value(2).isNull());
        QVERIFY(!rows.next());
    }

    void existingColumnKeepsItsType()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        QVERIFY(exec(QStringLiteral("CREATE TABLE TRK (Kode VARCHAR(250), Tanggal VARCHAR(40))")));
        runSchema();
        const auto columns = tableColumns(db(), QStringLiteral("TRK"));
        QCOMPARE(columns.size(), 2);
        // VARCHAR(40) is none of the types the schema itself uses, so finding it here shows that a
        // column already present by name is left alone.
        QCOMPARE(columns.at(1).type, QStringLiteral("VARCHAR(40)"));
    }

    // SQLite matches table names without regard to case, so the capital spelling must lead to this
    // table and not to a second one.
    void settingsTableStoredInOtherCaseIsUpgraded()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        QVERIFY(exec(QStringLiteral("CREATE TABLE Pengaturan (Jenis VARCHAR(250), Nilai01 VARCHAR(250))")));
        QVERIFY(exec(QStringLiteral("INSERT INTO Pengaturan (Jenis, Nilai01) VALUES ('AutoKode', 'AUTO')")));
        runSchema();
        const auto columns = tableColumns(db(), QStringLiteral("Pengaturan"));
        // Jenis and Nilai01 to Nilai20 make 21, of which the old table had two.
        QCOMPARE(columns.size(), 21);
        QCOMPARE(columns.last().name, QStringLiteral("Nilai20"));
        RecordSet rows;
        QVERIFY(rows.open(QStringLiteral("SELECT Nilai01 FROM PENGATURAN")));
        QVERIFY(rows.next());
        QCOMPARE(rows.text(QStringLiteral("Nilai01")), QStringLiteral("AUTO"));
    }

    // SQLite cannot add a primary key column to an existing table with ALTER TABLE, so this case
    // takes more than adding a column. Kode stays first, and as it is one of the schema's own
    // columns the total is the same 80 as in a new database.
    void tableWithoutItsKeyColumnGetsIt()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        QVERIFY(exec(QStringLiteral("CREATE TABLE MASTERUSER (Kode VARCHAR(250))")));
        runSchema();
        const auto columns = tableColumns(db(), QStringLiteral("MASTERUSER"));
        QCOMPARE(columns.size(), 80);
        QCOMPARE(columns.at(1).name, QStringLiteral("Nama"));
        QCOMPARE(keyColumns(db(), QStringLiteral("MASTERUSER")), QStringList{"Nama"});
    }

    void keysAreUniqueWithoutRegardToCase()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        runSchema();
        QVERIFY(exec(QStringLiteral("INSERT INTO MASTERBARANG (Kode) VALUES ('abc')")));
        QVERIFY(!exec(QStringLiteral("INSERT INTO MASTERBARANG (Kode) VALUES ('ABC')")));
        // Only letter case is ignored: a trailing space makes a different key, which is why the
        // lookup of ABC below counts one row and not two.
        QVERIFY(exec(QStringLiteral("INSERT INTO MASTERBARANG (Kode) VALUES ('abc ')")));
        RecordSet rows;
        QVERIFY(rows.open(QStringLiteral("SELECT count(*) FROM MASTERBARANG WHERE Kode = ?"),
                          {QStringLiteral("ABC")}));
        QVERIFY(rows.next());
        QCOMPARE(rows.value(0).toInt(), 1);
    }

    // SQLite does not enforce the length in VARCHAR(250) by itself, so the refusal has to come
    // from elsewhere. 250 characters are stored and 251 are refused.
    void textLongerThan250Fails()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        runSchema();
        const QString longest(250, QLatin1Char('x'));
        QVERIFY(executeSql(QStringLiteral("INSERT INTO MASTERBARANG (Kode, Nama) VALUES (?, ?)"),
                           {QStringLiteral("K1"), longest}));
        QVERIFY(!executeSql(QStringLiteral("INSERT INTO MASTERBARANG (Kode, Nama) VALUES (?, ?)"),
                            {QStringLiteral("K2"), longest + QLatin1Char('x')}));
        // Long text has no such limit.
        QVERIFY(executeSql(QStringLiteral("INSERT INTO Kas (Keterangan) VALUES (?)"),
                           {QString(1000, QLatin1Char('y'))}));
    }

    void unreachableDatabaseFailsSilently()
    {
        TempDatabase temp;
        // The path is set without opening the database. SQLite by default creates a missing file
        // when it opens one, so the check below shows that running the schema leaves no empty
        // database behind.
        programState().DatabasePath = temp.folder() + QStringLiteral("/missing.db");
        runSchema();
        QVERIFY(!QFile::exists(programState().DatabasePath));
    }
};

QTEST_MAIN(TestSchema)
#include "tst_schema.moc"
