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
    QStringList cells(16, QString());
    cells[0] = kode;
    cells[1] = judul;
    return cells;
}

QStringList skippedText(const ImportResult &result)
{
    QStringList texts;
    for (const SkippedRow &row : result.skipped)
        texts << QStringLiteral("%1: %2").arg(row.rowNumber).arg(row.reason);
    return texts;
}

} // namespace

Q_DECLARE_METATYPE(Rows)

// The import run against a MariaDB server of the test's own, whose column changes
// commit by themselves and whose keys compare under its own collation.
class TestServerImport : public QObject
{
    Q_OBJECT

private:
    MariaDbServer m_server{MariaDbServer::Shared};
    std::shared_ptr<Connection> m_db;

    const ImportColumnSet &items() const { return *importColumnSet(QStringLiteral("FfImport1")); }

    ImportResult run(const ImportColumnSet &set, const Rows &rows)
    {
        return runImport(*m_db, set, int(rows.size()), [&rows](int i) { return rows.at(i); });
    }

    QStringList query(const QString &sql, const QVariantList &values = {})
    {
        QStringList texts;
        RecordSet rows(m_db);
        if (!rows.open(sql, values))
            return {QStringLiteral("(failed) ") + rows.errorText()};
        while (rows.next())
            texts << (rows.value(0).isNull() ? QStringLiteral("(null)")
                                              : rows.value(0).toString());
        return texts;
    }

    QStringList codes(const char *table)
    {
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
        QCOMPARE(query(count, {QStringLiteral("MASTERPELANGGAN")}),
                 QStringList{QString::number(10 + 14)});
    }

    void skippedRows_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("skipped");
        QTest::newRow("other letter case")
            << Rows{itemRow("B01"), itemRow("b01"), itemRow("b04")}
            << QStringList{"B01", "B04"}
            << QStringList{"2: kode sama dengan baris 1", "3: kode sudah ada"};
        // An accent counts; a letter with a combining accent is the accented letter to the
        // server's collation, which only it can say.
        QTest::newRow("equal under the server's collation")
            << Rows{itemRow("e1"), itemRow("\u00E91"), itemRow("E\u0301" "1")}
            << QStringList{"B04", "e1", "\u00E91"}
            << QStringList{"3: kode sudah ada"};
        QTest::newRow("251 characters")
            << Rows{itemRow("B02", QString(251, 'x')), itemRow("B03", QString(250, 'y'))}
            << QStringList{"B03", "B04"}
            << QStringList{"1: isian Judul lebih dari 250 karakter"};
        QTest::newRow("blanks trimmed, trailing blank counts no more")
            << Rows{itemRow("  B05 "), itemRow("B05")} << QStringList{"B04", "B05"}
            << QStringList{"2: kode sama dengan baris 1"};
    }

    void skippedRows()
    {
        QFETCH(Rows, rows);
        QVERIFY(runWrite(*m_db, {QStringLiteral("INSERT INTO MASTERBARANG (Kode) VALUES (?)"),
                                 {QStringLiteral("B04")}})
                    .ok);
        const ImportResult result = run(items(), rows);
        QVERIFY2(result.done, qPrintable(result.failure));
        QTEST(codes(Tbl::MASTERBARANG), "codes");
        QTEST(skippedText(result), "skipped");
    }

    // A failure not of a row's own data undoes the whole run; the columns stay added.
    void forcedFailure()
    {
        QVERIFY(runWrite(*m_db, {QStringLiteral("INSERT INTO MASTERBARANG (Kode) VALUES (?)"),
                                 {QStringLiteral("LAMA")}})
                    .ok);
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
        QCOMPARE(query(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE "
                                      "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND "
                                      "COLUMN_NAME = ?"),
                       {QStringLiteral("MASTERBARANG"), QStringLiteral("Judul")}),
                 QStringList{"1"});
        // The connection is free for the next run.
        QVERIFY(run(items(), {itemRow("B01")}).done);
        QCOMPARE(codes(Tbl::MASTERBARANG), QStringList({"B01", "LAMA"}));
    }

    void memberKind()
    {
        const ImportColumnSet &set = *importColumnSet(QStringLiteral("FfImportMahasiswa"));
        QStringList cells;
        for (const ImportColumn &column : set.columns)
            cells << column.caption.toUpper();
        cells[0] = QStringLiteral("M1");
        cells << QStringLiteral("Dosen");
        const ImportResult result = run(set, {cells});
        QVERIFY2(result.done, qPrintable(result.failure));
        QCOMPARE(query(QStringLiteral("SELECT Jenis FROM MASTERPELANGGAN WHERE Kode = ?"),
                       {QStringLiteral("m1")}),
                 QStringList{"Mahasiswa"});
        QCOMPARE(query(QStringLiteral("SELECT Telpon FROM MASTERPELANGGAN")),
                 QStringList{"TELPON"});
    }
};

QTEST_MAIN(TestServerImport)
#include "tst_serverimport.moc"
