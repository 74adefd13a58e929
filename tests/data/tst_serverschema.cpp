/*
 * Runs the program's startup and schema code against a real MariaDB server and checks the outcome
 * through information_schema and the program's own data classes. initTestCase() starts one server;
 * useServer() then points the program state at it with the login a test wants, and the test
 * connects afterwards. Startup tests look at which screens came up and at the one warning text.
 * QtTest runs the slots in declaration order and the tests share the database NamaDatabase:
 * firstStartMakesTheWholeSchema() needs to come before the tests that alter its tables, and
 * olderServerTablesKeepEngineAndColumns() drops it at the end, so the order of the slots matters.
 */
#include "MariaDbServer.h"
#include "SchemaExpectations.h"
#include "SchemaProbe.h"
#include "RecordingScreens.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "frames/ProgramState.h"
#include "app/Startup.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/DriverTypes.h"
#include "data/RecordSet.h"
#include "data/Schema.h"

#include <QSqlQuery>
#include <QtTest>

// The server kind against a MariaDB server that the test starts for itself.
class TestServerSchema : public QObject
{
    Q_OBJECT

private:
    // One server serves the whole run, so tables, rows and accounts carry over from one test to
    // the next.
    MariaDbServer m_server;
    // Replaced by each useServer() call and released in cleanupTestCase() before the program state
    // is reset.
    std::unique_ptr<TempDatabase> m_temp;
    // Startup is given the address of this object in initTestCase(). The list of shown screens
    // carries over between tests, so a test clears it just before the start it wants to look at.
    RecordingScreens m_screens;
    // Installed anew by init(), so that warning() counts the messages of the running test alone.
    TestSeams m_seams;

    // Fills in the settings but does not connect: the caller goes on with ConnectMySqlAndPrepare()
    // for a full start with its screens, or with OpenDatabaseConnection() for the connection
    // alone.
    void useServer(const QString &user, const QString &password)
    {
        m_temp = std::make_unique<TempDatabase>();
        ProgramState &s = programState();
        s.DatabaseKind = QStringLiteral("mysql");
        s.MySqlServer = QStringLiteral("127.0.0.1");
        s.MySqlPort = QString::number(m_server.port());
        s.MySqlUser = user;
        s.MySqlPassword = password;
        s.MySqlDatabaseName = QStringLiteral("NamaDatabase");
    }

    // Needs a connection made before. Call it afresh instead of keeping the reference, since
    // connecting again can put another connection in its place.
    Connection &db() { return *programState().MainConnection; }

    // Gives one line per column with table, name, type and key, ordered by table and position. A
    // column that is added, moved, retyped or keyed differently changes the text; engine,
    // collation and defaults are not part of it. With no tables, or when the query fails, the text
    // is empty, so a caller has to rule that out before comparing.
    QString fingerprint()
    {
        QStringList lines;
        QSqlQuery query(driverDatabase(db()));
        query.exec(QStringLiteral(
            "SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, COLUMN_KEY FROM information_schema.COLUMNS "
            "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, ORDINAL_POSITION"));
        while (query.next())
            lines << QStringLiteral("%1.%2 %3 %4").arg(query.value(0).toString(),
                                                       query.value(1).toString(),
                                                       query.value(2).toString(),
                                                       query.value(3).toString());
        return lines.join(QLatin1Char('\n'));
    }

private slots:
    void initTestCase()
    {
        // QSKIP in initTestCase() passes over the tests of the whole class, so a machine without
        // MariaDB reports a skip and not a row of failures.
        const QString missing = MariaDbServer::missingPrograms();
        if (!missing.isEmpty())
            QSKIP(qPrintable(QStringLiteral("MariaDB server programs not installed: ") + missing));
        QString error;
        // This account has the rights to make and complete the schema. Tests that need a login
        // with fewer rights create one through runAsRoot().
        QVERIFY2(m_server.startWithUser(QStringLiteral("kasir"), QStringLiteral("rahasia"), &error),
                 qPrintable(error));
        setStartupScreens(&m_screens);
    }

    void init() { m_seams = TestSeams::install(); }

    // The text of the one warning shown before the server dialog.
    QString warning() const
    {
        const QList<MessageRequest> &shown = m_seams.messages->shown;
        // Anything but exactly one message with this title gives a count, such as "0 messages" or
        // "2 messages". The callers' startsWith() checks then fail and print that count. QtTest
        // does not run this slot as a test, because it returns a value.
        return shown.size() == 1 && shown.first().title == QLatin1String("Koneksi Gagal")
                   ? shown.first().text
                   : QStringLiteral("%1 messages").arg(shown.size());
    }

    // QtTest calls this after a skipped or failed initTestCase() too, when m_temp may still be
    // null; resetting an empty pointer does nothing.
    void cleanupTestCase()
    {
        // Startup must not keep the address of m_screens, which goes away with this object.
        setStartupScreens(nullptr);
        m_temp.reset();
        resetProgramState();
        m_server.stop();
    }

    void refusedLoginShowsTheServerDialog()
    {
        // The account exists and only the password is wrong, so the server answers and refuses the
        // login.
        useServer(QStringLiteral("kasir"), QStringLiteral("salah"));
        m_screens.shown.clear();
        ConnectMySqlAndPrepare();
        // The list is compared as a whole: a "login" after "server" would fail here too.
        QCOMPARE(m_screens.shown, QStringList{"server"});
        QVERIFY2(warning().startsWith(QStringLiteral("Server database menolak user \"kasir\"")),
                 qPrintable(warning()));
    }

    void firstStartMakesTheWholeSchema()
    {
        useServer(QStringLiteral("kasir"), QStringLiteral("rahasia"));
        m_screens.shown.clear();
        ConnectMySqlAndPrepare();
        // A successful start closes the server dialog before it shows the login, and the order is
        // part of the check.
        QCOMPARE(m_screens.shown, (QStringList{"close server", "login"}));
        // What the login window's load runs again.
        CreateSchemaTables();
        // Running both steps a second time must be harmless; the checks below look at the schema
        // after the repeat.
        AddSchemaColumns();
        QVERIFY(db().isOpen());

        // These names are matched in lower case, hence the toLower() on the expected name below.
        const QStringList tables = tableNames(db());
        for (const ExpectedTable &table : expectedTables()) {
            QStringList names;
            for (const ColumnInfo &c : tableColumns(db(), table.name))
                names << c.name;
            QVERIFY2(tables.contains(table.name.toLower()), qPrintable(table.name));
            // Joined into one text, the names must agree in number and order as well as in
            // spelling.
            QCOMPARE(names.join(','), table.columns.join(','));
            const QStringList keys = keyColumns(db(), table.name);
            // A table has a key of one column or none. An empty expected key has to become an
            // empty list, as a list holding one empty text would not equal it.
            QCOMPARE(keys, table.key.isEmpty() ? QStringList() : QStringList{table.key});
        }
        // Beside them, the server's own list of further tables.
        for (const char *extra : {"mastersuplier", "kategori", "historyprogram", "uuuuuuuuu",
                                  "masterbiayagaji"})
            QVERIFY2(tables.contains(QLatin1String(extra)), extra);
        // The checks above find a missing table; the total of 51 also finds one too many.
        QCOMPARE(tables.size(), 21 + 30);

        QSqlQuery engines(driverDatabase(db()));
        QVERIFY(engines.exec(QStringLiteral(
            "SELECT DISTINCT ENGINE, TABLE_COLLATION FROM information_schema.TABLES "
            "WHERE TABLE_SCHEMA = DATABASE()")));
        QVERIFY(engines.next());
        QCOMPARE(engines.value(0).toString(), QStringLiteral("InnoDB"));
        QCOMPARE(engines.value(1).toString(), QStringLiteral("utf8mb4_uca1400_nopad_as_ci"));
        // DISTINCT folds equal rows together, so a single row means that all tables share one
        // engine and one collation. A second row would be a table that differs.
        QVERIFY(!engines.next());
        // The database made for the program, and the texts its statements bind, compare
        // as its tables do.
        QVERIFY(engines.exec(QStringLiteral(
            "SELECT DEFAULT_COLLATION_NAME, @@collation_connection FROM "
            "information_schema.SCHEMATA WHERE SCHEMA_NAME = DATABASE()")));
        QVERIFY(engines.next());
        QCOMPARE(engines.value(0).toString(), QStringLiteral("utf8mb4_uca1400_nopad_as_ci"));
        QCOMPARE(engines.value(1).toString(), QStringLiteral("utf8mb4_uca1400_nopad_as_ci"));
    }

    void secondStartChangesNothing()
    {
        useServer(QStringLiteral("kasir"), QStringLiteral("rahasia"));
        // Connects without the schema steps, so that the fingerprint shows the database as the
        // earlier test left it.
        OpenDatabaseConnection();
        const QString before = fingerprint();
        // Two empty texts would be equal and prove nothing.
        QVERIFY(!before.isEmpty());
        m_screens.shown.clear();
        ConnectMySqlAndPrepare();
        CreateSchemaTables();
        AddSchemaColumns();
        // Covers a whole start and the repeat of the schema steps after it.
        QCOMPARE(fingerprint(), before);
    }

    // The server's columns of an index are computed, invisible to "SELECT *" and to an
    // insert without a column list, and indexed under their own name.
    void indexColumnsAreUnseen()
    {
        useServer(QStringLiteral("kasir"), QStringLiteral("rahasia"));
        OpenDatabaseConnection();
        for (const QString &entry : expectedServerIndexColumns()) {
            // An entry has the form "table.column". The first part ends at the first dot, and the
            // second takes all that follows.
            const QString table = entry.section(QLatin1Char('.'), 0, 0);
            const QString column = entry.section(QLatin1Char('.'), 1);
            QSqlQuery query(driverDatabase(db()));
            QVERIFY(query.prepare(QStringLiteral(
                "SELECT EXTRA FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                "AND TABLE_NAME = ? AND COLUMN_NAME = ?")));
            query.addBindValue(table);
            query.addBindValue(column);
            QVERIFY(query.exec() && query.next());
            // The exact text matters: VIRTUAL means that the value is computed and not stored,
            // INVISIBLE that "SELECT *" leaves the column out.
            QCOMPARE(query.value(0).toString(), QStringLiteral("VIRTUAL GENERATED, INVISIBLE"));
            QVERIFY(query.prepare(QStringLiteral(
                "SELECT INDEX_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
                "DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = ?")));
            query.addBindValue(table);
            query.addBindValue(column);
            QVERIFY(query.exec() && query.next());
            QCOMPARE(query.value(0).toString(), column);

            const QVector<ExpectedTable> tables = expectedTables();
            // The name is compared with regard to case, so an entry has to spell its table as
            // expectedTables() does.
            const ExpectedTable expected = *std::find_if(
                tables.cbegin(), tables.cend(),
                [&](const ExpectedTable &t) { return t.name == table; });
            // Emptied first so that rows of earlier tests cannot collide with the one inserted
            // here.
            QVERIFY(executeSql(QStringLiteral("DELETE FROM %1").arg(table)));
            // One NULL for each expected column. If a computed column counted as visible, the
            // server would refuse the insert because the number of values does not match.
            const QStringList values(expected.columnCount, QStringLiteral("NULL"));
            QVERIFY(executeSql(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                                   .arg(table, values.join(QLatin1Char(',')))));
            RecordSet all;
            QVERIFY(all.open(QStringLiteral("SELECT * FROM %1").arg(table)));
            QCOMPARE(all.columns().count(), expected.columnCount);
            // Leaves the table empty for a further entry on the same table and for the tests that
            // follow.
            QVERIFY(executeSql(QStringLiteral("DELETE FROM %1").arg(table)));
        }
    }

    void rowsFollowTheTextRules()
    {
        useServer(QStringLiteral("kasir"), QStringLiteral("rahasia"));
        OpenDatabaseConnection();
        // The counts and key collisions below depend on the exact rows, so the table starts empty.
        QVERIFY(executeSql(QStringLiteral("DELETE FROM MASTERUSER")));
        QVERIFY(executeSql(QStringLiteral("INSERT INTO MASTERUSER (Nama, Password) VALUES (?, ?)"),
                           {QStringLiteral("admin"), QStringLiteral("x")}));
        // Keys ignore letter case but not trailing blanks.
        QVERIFY(!executeSql(QStringLiteral("INSERT INTO MASTERUSER (Nama) VALUES (?)"),
                            {QStringLiteral("ADMIN")}));
        // The collation does not pad, so "admin " with a blank is another key than "admin" and
        // both rows can stand together.
        QVERIFY(executeSql(QStringLiteral("INSERT INTO MASTERUSER (Nama) VALUES (?)"),
                           {QStringLiteral("admin ")}));
        RecordSet rows;
        QVERIFY(rows.open(QStringLiteral("SELECT Nama FROM MASTERUSER WHERE Nama = ?"),
                          {QStringLiteral("Admin")}));
        QVERIFY(rows.next());
        QCOMPARE(rows.text(QStringLiteral("Nama")), QStringLiteral("admin"));
        // "Admin" finds "admin" but not "admin ": comparing follows the same rules as the key.
        QVERIFY(!rows.next());
        // More than 250 characters fails, in a wide table too.
        const QString longest(250, QLatin1Char('x'));
        // Exactly 250 characters still fit; the next statement tries 251 and must be refused, not
        // cut short.
        QVERIFY(executeSql(QStringLiteral("UPDATE MASTERUSER SET Kartu = ? WHERE Nama = 'admin'"),
                           {longest}));
        QVERIFY(!executeSql(QStringLiteral("UPDATE MASTERUSER SET Kartu = ? WHERE Nama = 'admin'"),
                            {longest + QLatin1Char('x')}));
        QVERIFY(!executeSql(QStringLiteral("INSERT INTO MASTERBARANG (Kode, Nama) VALUES (?, ?)"),
                            {QStringLiteral("B1"), longest + QLatin1Char('x')}));
        // Keterangan takes 1000 characters, so the limit of 250 does not hold for this column.
        // Faktur and Operator are left out on purpose for the query below.
        QVERIFY(executeSql(QStringLiteral("INSERT INTO Kas (Keterangan, Tanggal) VALUES (?, ?)"),
                           {QString(1000, QLatin1Char('y')), QStringLiteral("2026-12-13 07:05:00")}));
        const auto &dialect = db().dialect();
        RecordSet joined;
        // A plain CONCAT gives NULL as soon as one part is NULL. The text made by joinText() must
        // give "-" here, with the two unset columns adding nothing.
        QVERIFY(joined.open(QStringLiteral("SELECT %1 FROM Kas")
                                .arg(dialect.joinText({"Faktur", "'-'", "Operator"}))));
        QVERIFY(joined.next());
        QCOMPARE(joined.value(0).toString(), QStringLiteral("-"));
    }

    // Starts from a table with three columns, one of them unknown to the schema, and lets the
    // schema steps fill it up without losing the column or the row.
    void missingColumnIsAddedLast()
    {
        useServer(QStringLiteral("kasir"), QStringLiteral("rahasia"));
        OpenDatabaseConnection();
        QVERIFY(executeSql(QStringLiteral("DROP TABLE MASTERPELANGGAN")));
        QVERIFY(executeSql(QStringLiteral(
            "CREATE TABLE MASTERPELANGGAN (Kode VARCHAR(250) PRIMARY KEY, Nama VARCHAR(250), "
            "Extra VARCHAR(20)) ENGINE=InnoDB")));
        QVERIFY(executeSql(QStringLiteral("INSERT INTO MASTERPELANGGAN VALUES ('P1', 'Budi', 'x')")));
        CreateSchemaTables();
        AddSchemaColumns();
        const auto columns = tableColumns(db(), QStringLiteral("MASTERPELANGGAN"));
        // Three columns were there, so eight have been added.
        QCOMPARE(columns.size(), 11);
        // Index 2 is where the table had it: new columns go behind the existing ones, not in
        // between.
        QCOMPARE(columns.at(2).name, QStringLiteral("Extra"));
        QCOMPARE(columns.last().name, QStringLiteral("RatingTanggal2"));
        RecordSet rows;
        QVERIFY(rows.open(QStringLiteral("SELECT Nama FROM MASTERPELANGGAN")));
        QVERIFY(rows.next());
        QCOMPARE(rows.text(QStringLiteral("Nama")), QStringLiteral("Budi"));
    }

    // The table made here has two of the schema's columns and no key, and has to come out complete
    // with its row intact.
    void settingsTableStoredByAToolIsUpgraded()
    {
        useServer(QStringLiteral("kasir"), QStringLiteral("rahasia"));
        OpenDatabaseConnection();
        QVERIFY(executeSql(QStringLiteral("DROP TABLE Pengaturan")));
        QVERIFY(executeSql(QStringLiteral(
            "CREATE TABLE Pengaturan (Jenis VARCHAR(100), Nilai01 VARCHAR(250)) ENGINE=InnoDB")));
        QVERIFY(executeSql(QStringLiteral("INSERT INTO Pengaturan VALUES ('AutoKode', 'AUTO')")));
        CreateSchemaTables();
        AddSchemaColumns();
        const auto columns = tableColumns(db(), QStringLiteral("Pengaturan"));
        // Two columns were there and 19 are added, up to Nilai20.
        QCOMPARE(columns.size(), 21);
        QCOMPARE(columns.last().name, QStringLiteral("Nilai20"));
        RecordSet rows;
        // The stored text is "AutoKode". It is found in another letter case because the table was
        // created without a collation and takes the one of the database.
        QVERIFY(rows.open(QStringLiteral("SELECT Nilai01 FROM Pengaturan WHERE Jenis = ?"),
                          {QStringLiteral("autokode")}));
        QVERIFY(rows.next());
        QCOMPARE(rows.text(QStringLiteral("Nilai01")), QStringLiteral("AUTO"));
    }

    // The login would list no operator and always fail: the server dialog says why.
    void userWithoutRightsIsAFailedConnection()
    {
        // The login itself works, as the password is right, but the account has no grant on any
        // database.
        QVERIFY(m_server.runAsRoot({"CREATE USER 'tamu'@'127.0.0.1' IDENTIFIED BY 'tamu'"}));
        useServer(QStringLiteral("tamu"), QStringLiteral("tamu"));
        m_screens.shown.clear();
        ConnectMySqlAndPrepare();
        QCOMPARE(m_screens.shown, QStringList{"server"});
        QVERIFY2(warning().startsWith(QStringLiteral(
                     "User \"tamu\" tidak boleh memakai atau membuat database NamaDatabase")),
                 qPrintable(warning()));
    }

    // Every right on the database but temporary tables: the return could not work, and
    // the technician is told which right to grant.
    void userWithoutTemporaryTablesIsToldThatRight()
    {
        // The statements run in this order: the REVOKE takes one right out of what the GRANT
        // before it gave.
        QVERIFY(m_server.runAsRoot(
            {"CREATE USER 'tanpatemp'@'127.0.0.1' IDENTIFIED BY 'tanpatemp'",
             "GRANT ALL PRIVILEGES ON NamaDatabase.* TO 'tanpatemp'@'127.0.0.1'",
             "REVOKE CREATE TEMPORARY TABLES ON NamaDatabase.* FROM 'tanpatemp'@'127.0.0.1'"}));
        useServer(QStringLiteral("tanpatemp"), QStringLiteral("tanpatemp"));
        m_screens.shown.clear();
        ConnectMySqlAndPrepare();
        QCOMPARE(m_screens.shown, QStringList{"server"});
        QVERIFY2(warning().startsWith(QStringLiteral(
                     "User \"tanpatemp\" tidak boleh membuat tabel sementara di database "
                     "NamaDatabase: ia tidak punya hak CREATE TEMPORARY TABLES")),
                 qPrintable(warning()));
        // The general message about missing rights would mislead here, since this user may use the
        // database.
        QVERIFY2(!warning().contains(QStringLiteral("tidak boleh memakai")),
                 qPrintable(warning()));
    }

    // May read and write the tables but not create one: a missing table is a failure.
    void userWhoCannotCompleteTheSchemaIsAFailedConnection()
    {
        // Dropping LOGLOGIN gives the start something to create. The account lacks CREATE
        // TEMPORARY TABLES as well, yet the one warning has to be about the table.
        QVERIFY(m_server.runAsRoot(
            {"CREATE USER 'penulis'@'127.0.0.1' IDENTIFIED BY 'penulis'",
             "GRANT SELECT, INSERT, UPDATE, DELETE ON NamaDatabase.* TO 'penulis'@'127.0.0.1'",
             "DROP TABLE NamaDatabase.LOGLOGIN"}));
        useServer(QStringLiteral("penulis"), QStringLiteral("penulis"));
        m_screens.shown.clear();
        ConnectMySqlAndPrepare();
        QCOMPARE(m_screens.shown, QStringList{"server"});
        QVERIFY2(warning().startsWith(QStringLiteral(
                     "Tabel LOGLOGIN di database NamaDatabase tidak bisa dibuat")),
                 qPrintable(warning()));

        // With the rights, the same start completes it and reaches the login.
        useServer(QStringLiteral("kasir"), QStringLiteral("rahasia"));
        // The list still holds "server" from the refused start.
        m_screens.shown.clear();
        ConnectMySqlAndPrepare();
        QCOMPARE(m_screens.shown, (QStringList{"close server", "login"}));
        // The table is back, which also restores the schema for the tests that follow.
        QVERIFY(executeSql(QStringLiteral("SELECT count(*) FROM LOGLOGIN")));
    }

    void droppedConnectionIsReplaced()
    {
        useServer(QStringLiteral("kasir"), QStringLiteral("rahasia"));
        OpenDatabaseConnection();
        RecordSet id;
        QVERIFY(id.open(QStringLiteral("SELECT CONNECTION_ID()")));
        QVERIFY(id.next());
        // KILL ends the session on the server's side, without the client having closed it. The
        // program still has its connection object and must notice that it is dead.
        QVERIFY(m_server.runAsRoot({QStringLiteral("KILL %1").arg(id.value(0).toString())}));
        OpenDatabaseConnection();
        // TRK is read through the program's connection, so this works only if the dead one was
        // replaced.
        QVERIFY(executeSql(QStringLiteral("SELECT count(*) FROM TRK")));
    }

    // Opens rows under one login, changes the login and reads on: a record set must not depend on
    // the connection it was opened with.
    void recordSetOutlivesReconnection()
    {
        useServer(QStringLiteral("kasir"), QStringLiteral("rahasia"));
        OpenDatabaseConnection();
        QVERIFY(executeSql(QStringLiteral("DELETE FROM TRK")));
        QVERIFY(executeSql(QStringLiteral("INSERT INTO TRK (Kode) VALUES ('T1'), ('T2')")));
        RecordSet rows;
        QVERIFY(rows.open(QStringLiteral("SELECT Kode FROM TRK ORDER BY Kode")));
        programState().MySqlUser = QStringLiteral("root");
        // The root account of the test server has no password.
        programState().MySqlPassword.clear();
        OpenDatabaseConnection(); // another login: a new connection
        // Nothing was fetched before the change, so both rows are read after it.
        QVERIFY(rows.next());
        QCOMPARE(rows.text(QStringLiteral("Kode")), QStringLiteral("T1"));
        QVERIFY(rows.next());
        QCOMPARE(rows.text(QStringLiteral("Kode")), QStringLiteral("T2"));
    }

    // Builds a database as an older server might hold it, with MyISAM tables in utf8. The schema
    // steps may add columns to these tables but must not convert them.
    void olderServerTablesKeepEngineAndColumns()
    {
        // This throws away the schema that the other tests share, so a test that needs it cannot
        // come after this one.
        QVERIFY(m_server.runAsRoot(
            {"DROP DATABASE NamaDatabase", "CREATE DATABASE NamaDatabase CHARACTER SET utf8",
             "CREATE TABLE NamaDatabase.`Kategori` (`kode` VARCHAR(100)) "
             "ENGINE=MyISAM DEFAULT CHARSET=utf8",
             "CREATE TABLE NamaDatabase.`Kas` (`kode` VARCHAR(100)) "
             "ENGINE=MyISAM DEFAULT CHARSET=utf8"}));
        useServer(QStringLiteral("kasir"), QStringLiteral("rahasia"));
        m_screens.shown.clear();
        ConnectMySqlAndPrepare();
        CreateSchemaTables();
        AddSchemaColumns();
        QSqlQuery engines(driverDatabase(db()));
        QVERIFY(engines.exec(QStringLiteral(
            "SELECT TABLE_NAME, ENGINE, TABLE_COLLATION FROM information_schema.TABLES "
            "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME IN ('Kategori', 'Kas') "
            "ORDER BY TABLE_NAME")));
        // ORDER BY puts Kas before Kategori, and the loop expects the rows in that order.
        for (const char *name : {"Kas", "Kategori"}) {
            QVERIFY(engines.next());
            QCOMPARE(engines.value(0).toString(), QLatin1String(name));
            QCOMPARE(engines.value(1).toString(), QStringLiteral("MyISAM"));
            // Only the start is compared, because servers differ in the full name they give for
            // utf8, such as utf8mb3.
            QVERIFY(engines.value(2).toString().startsWith(QStringLiteral("utf8")));
        }
        // An existing Kategori is left as it is, with its single column.
        QCOMPARE(tableColumns(db(), QStringLiteral("Kategori")).size(), 1);
        // The cash table keeps its own first column and gains the schema's after it.
        const auto kas = tableColumns(db(), QStringLiteral("Kas"));
        QCOMPARE(kas.first().name, QStringLiteral("kode"));
        // One column of its own and ten added.
        QCOMPARE(kas.size(), 11);
        QCOMPARE(kas.last().name, QStringLiteral("PemasukanPengeluaran"));
    }
};

// The class is defined in a .cpp file, so its moc output is included right below; without it the
// Q_OBJECT class would not link.
QTEST_MAIN(TestServerSchema)
#include "tst_serverschema.moc"
