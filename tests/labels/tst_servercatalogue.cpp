/*
 * Runs the catalogue search and the saving of the member card header against a real MariaDB
 * server. The server is started once, or the tests are skipped, and each test row gets a freshly
 * opened database with the import columns added and three books stored. The search is checked
 * through the codes that its statement finds; the header is written, replaced and read back.
 */
#include "MariaDbServer.h"

#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlDialect.h"
#include "data/Statements.h"
#include "import/ImportStore.h"
#include "labels/CatalogueStore.h"
#include "labels/MemberCardStore.h"

#include <QtTest>

namespace {

const QString kUser = QStringLiteral("kasir");
const QString kPassword = QStringLiteral("rahasia");
const QString kDatabase = QStringLiteral("katalog");

// Nama simply repeats the code; an empty QVariant for judul or pengarang makes a book without
// those values.
bool storeBook(Connection &connection, const QString &kode, const QVariant &judul,
               const QVariant &pengarang)
{
    return runWrite(connection, insertStatement(QLatin1String(Tbl::MASTERBARANG),
                                                ColumnValues()
                                                    .set(Col::Kode, kode)
                                                    .set(Col::Nama, kode)
                                                    .set(BookColumn::Judul, judul)
                                                    .set(BookColumn::Pengarang, pengarang)))
        .ok;
}

// The Kode of each entry a statement gives, sorted.
QStringList codesOf(Connection &connection, const Statement &statement)
{
    QStringList codes;
    // shared_from_this() works only for a Connection held by a shared_ptr, as m_db is.
    RecordSet found(connection.shared_from_this());
    // A failed statement gives a marker instead of an empty list, which the injection row would
    // take for success.
    if (!found.open(statement.sql, statement.parameters))
        return {QStringLiteral("(failed)")};
    const int at = found.record().indexOf(QLatin1String(Col::Kode));
    while (found.next())
        codes << found.value(at).toString();
    codes.sort();
    return codes;
}

} // namespace

// The catalogue's search and the member cards' header against a MariaDB server of the
// test's own, with the book columns added as the item import adds them.
class TestServerCatalogue : public QObject
{
    Q_OBJECT

private:
    MariaDbServer m_server{MariaDbServer::Shared};
    std::shared_ptr<Connection> m_db;

    Connection &db() { return *m_db; }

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
        // An empty text means that adding the columns reported no error; storeBook() needs Judul
        // and Pengarang, so this comes first.
        QCOMPARE(addMissingImportColumns(db(), QLatin1String(Tbl::MASTERBARANG)), QString());
        QVERIFY(storeBook(db(), "B01", "Atlas Dunia", "Budi"));
        QVERIFY(storeBook(db(), "A10", "Kamus", "O'Brien"));
        QVERIFY(storeBook(db(), "C20", QVariant(), QVariant()));
    }

    void cleanup() { m_db.reset(); }
    void cleanupTestCase() { m_server.stop(); }

    void searchAcrossColumns_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // The 1 ends the code B01 and atl begins its title Atlas Dunia, so no single column holds
        // the typed text.
        QTest::newRow("across Kode and Judul, other case") << "1atl" << QStringList{"B01"};
        QTest::newRow("an apostrophe") << "o'brien" << QStringList{"A10"};
        // In SQL a NULL joined to text with CONCAT gives NULL, so a search over joined columns has
        // to cover for missing values or C20 would drop out.
        QTest::newRow("a book without book values") << "C20" << QStringList{"C20"};
        QTest::newRow("injection is a value") << "x' OR '1'='1" << QStringList{};
        QTest::newRow("nothing typed lists all") << "" << QStringList{"A10", "B01", "C20"};
    }

    void searchAcrossColumns()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        QCOMPARE(codesOf(db(), catalogueSearchStatement(dialectOf(m_db.get()), typed)), found);
    }

    void theCardHeaderIsWrittenAndReadBack()
    {
        QCOMPARE(memberCardHeader(db()), std::optional<QString>());
        QVERIFY(saveMemberCardHeader(db(), QStringLiteral("KARTU ANGGOTA 'Makmur'")));
        QCOMPARE(memberCardHeader(db()), std::optional<QString>("KARTU ANGGOTA 'Makmur'"));
        QVERIFY(saveMemberCardHeader(db(), QStringLiteral("Kartu")));
        QCOMPARE(memberCardHeader(db()), std::optional<QString>("Kartu"));
        RecordSet rows(m_db);
        QVERIFY(rows.open(QStringLiteral("SELECT COUNT(*) FROM Pengaturan WHERE Jenis = ?"),
                          {QStringLiteral("Kartu")}));
        QVERIFY(rows.next());
        // A save that added a row instead of replacing the first would count 2 here.
        QCOMPARE(rows.value(0).toInt(), 1);
    }
};

QTEST_MAIN(TestServerCatalogue)
#include "tst_servercatalogue.moc"
