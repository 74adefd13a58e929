/*
 * Runs the import through a live MariaDB connection and reads the outcome back with SQL. Each test
 * gets its own fresh database from init, acts on it through the import functions or runWrite, then
 * compares string lists returned by the query helpers. The shared connection m_db is replaced
 * between tests, so columns, rows and triggers made by one test do not reach the next.
 */
#include "ImportFixture.h"
#include "MariaDbServer.h"

#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Statements.h"
#include "import/ImportColumnSet.h"
#include "import/ImportStore.h"

#include <QtTest>

namespace {

const QString kUser = QStringLiteral("kasir");
const QString kPassword = QStringLiteral("rahasia");
const QString kDatabase = QStringLiteral("impor");

using Rows = QList<QStringList>;

QStringList itemRow(const QString &kode, const QString &judul = QStringLiteral("Judul"))
{
    // Cells 0 and 1 are filled and the other fourteen stay null, so a row differs from its
    // neighbours only by code unless a title is passed.
    QStringList cells(16, QString());
    cells[0] = kode;
    cells[1] = judul;
    return cells;
}

} // namespace

// The import run against a MariaDB server where only a server shows it: the columns it
// adds, and column changes that commit by themselves. The rows it skips and the member
// kinds run in the import run's test on each kind.
class TestServerImport : public QObject
{
    Q_OBJECT

private:
    // Declared before m_db so that it is destroyed after it, since members are destroyed in
    // reverse order.
    MariaDbServer m_server{MariaDbServer::Shared};
    std::shared_ptr<Connection> m_db;

    const ImportColumnSet &items() const { return *importColumnSet(QStringLiteral("FfImport1")); }

    ImportResult run(const ImportColumnSet &set, const Rows &rows)
    {
        // The callback gets a zero-based index, while failure texts count rows from one: index 2
        // is reported as "baris 3".
        return runImport(*m_db, set, int(rows.size()), [&rows](int i) { return rows.at(i); });
    }

    QStringList query(const QString &sql, const QVariantList &values = {})
    {
        QStringList texts;
        RecordSet rows(m_db);
        // A failed statement comes back as a single marked entry, so the caller's comparison fails
        // and prints the database error instead of looking like an empty result.
        if (!rows.open(sql, values))
            return {QStringLiteral("(failed) ") + rows.errorText()};
        while (rows.next())
            texts << (rows.value(0).isNull() ? QStringLiteral("(null)")
                                              : rows.value(0).toString());
        return texts;
    }

    QStringList codes(const char *table)
    {
        // A table name cannot be bound as a parameter, so it is put into the text. The ordering
        // makes list comparisons independent of storage order.
        return query(QStringLiteral("SELECT Kode FROM %1 ORDER BY Kode").arg(table));
    }

private slots:
    void initTestCase()
    {
        START_MARIADB_OR_SKIP(m_server, kUser, kPassword);
    }

    void init()
    {
        QString error;
        m_db = m_server.openFreshDatabase(kDatabase, kUser, kPassword, &error);
        QVERIFY2(m_db, qPrintable(error));
    }

    void cleanup() { m_db.reset(); }
    void cleanupTestCase() { m_server.stop(); }

    // Text columns of 250 as the dialect declares them, the note long, each added once.
    void columnsAdded()
    {
        // CONCAT yields NULL if one argument is NULL, hence the IFNULL around length and
        // collation, which are NULL for non-text columns.
        const QString types = QStringLiteral(
            "SELECT CONCAT(COLUMN_NAME, ' ', DATA_TYPE, ' ', IFNULL(CHARACTER_MAXIMUM_LENGTH, "
            "''), ' ', IFNULL(COLLATION_NAME, '')) FROM information_schema.COLUMNS WHERE "
            "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME IN (?, ?, ?) "
            "ORDER BY COLUMN_NAME");
        const QVariantList asked{QStringLiteral("MASTERBARANG"), QStringLiteral("Judul"),
                                 QStringLiteral("keterangan"), QStringLiteral("PENERBIT")};
        QCOMPARE(query(types, asked), QStringList());
        QCOMPARE(addMissingImportColumns(*m_db, QStringLiteral("MASTERBARANG")), QString());
        QCOMPARE(addMissingImportColumns(*m_db, QStringLiteral("MASTERPELANGGAN")), QString());
        QCOMPARE(query(types, asked),
                 QStringList({"Judul varchar 250 utf8mb4_uca1400_nopad_as_ci",
                              "keterangan longtext 4294967295 utf8mb4_uca1400_nopad_as_ci",
                              "PENERBIT varchar 250 utf8mb4_uca1400_nopad_as_ci"}));
        const QString count = QStringLiteral(
            "SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
            "AND TABLE_NAME = ?");
        const QStringList before = query(count, {QStringLiteral("MASTERPELANGGAN")});
        QVERIFY(addImportColumns(m_db.get()));
        QCOMPARE(query(count, {QStringLiteral("MASTERPELANGGAN")}), before);
        // The exact total of 24 is needed as well: two failing queries would return equal error
        // texts and satisfy the comparison above.
        QCOMPARE(query(count, {QStringLiteral("MASTERPELANGGAN")}),
                 QStringList{QString::number(10 + 14)});
    }

    // A failure not of a row's own data undoes the whole run; the columns stay added.
    void forcedFailure()
    {
        // This row is written before the run, so its survival shows that the rollback reaches only
        // the run's own rows.
        QVERIFY(runWrite(*m_db, {QStringLiteral("INSERT INTO MASTERBARANG (Kode) VALUES (?)"),
                                 {QStringLiteral("LAMA")}})
                    .ok);
        // The trigger rejects B03 alone. B01 and B02 are accepted first, so their absence
        // afterwards proves an undo, and the later run with B01 passes although the trigger is
        // still there.
        QVERIFY(runWrite(*m_db,
                         {QStringLiteral("CREATE TRIGGER tolak BEFORE INSERT ON MASTERBARANG "
                                         "FOR EACH ROW BEGIN IF NEW.Kode = 'B03' THEN SIGNAL "
                                         "SQLSTATE '45000' SET MESSAGE_TEXT = 'kode ditolak'; "
                                         "END IF; END"),
                          {}})
                    .ok);
        const ImportResult result =
            run(items(), {itemRow("B01"), itemRow("B02"), itemRow("B03"), itemRow("B04")});
        QVERIFY(!result.done);
        QVERIFY2(result.failure.contains(QLatin1String("baris 3: kode ditolak")),
                 qPrintable(result.failure));
        QCOMPARE(codes(Tbl::MASTERBARANG), QStringList{"LAMA"});
        // ALTER TABLE commits implicitly in MariaDB, so a rollback cannot remove the added column.
        QCOMPARE(query(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE "
                                      "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND "
                                      "COLUMN_NAME = ?"),
                       {QStringLiteral("MASTERBARANG"), QStringLiteral("Judul")}),
                 QStringList{"1"});
        // The connection is free for the next run.
        QVERIFY(run(items(), {itemRow("B01")}).done);
        QCOMPARE(codes(Tbl::MASTERBARANG), QStringList({"B01", "LAMA"}));
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output must be included after the class
// or linking fails.
QTEST_MAIN(TestServerImport)
#include "tst_serverimport.moc"
