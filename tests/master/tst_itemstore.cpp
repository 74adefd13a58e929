/*
 * Checks how items are inserted, updated, refused deletion and searched for taken codes, and how
 * small lookup tables are made, filled and emptied. Qt Test runs init() and cleanup() around every
 * test function and every data row, so each case starts on a new temporary database with the
 * schema and sees no other case's rows. The tests write through the store's own functions on the
 * main connection, then read the table back and compare it with the fields they sent. Where a
 * write is meant to fail, the rows stored before it are compared too.
 */
#include "Fixtures.h"
#include "TempDatabase.h"

#include "data/Connection.h"
#include "data/Names.h"
#include "data/SqlFailure.h"
#include "frames/ListStore.h"
#include "master/ItemStore.h"

#include <QtTest>

namespace {

// Must name the same columns as the keys of rowOf(): whole maps are compared, so a column missing
// on either side fails the comparison.
const QStringList kColumns{"Kode", "Nama", "Isi", "HargaPokok", "HargaJual", "Status"};

ItemFields item(const QString &code, const QString &status = QStringLiteral("In"))
{
    // The fields are filled by position, so this order has to follow the declaration of
    // ItemFields. item("A1") is named "Tabung A1" and has the status "In".
    return {code, QStringLiteral("Tabung ") + code, QStringLiteral("12 kg"),
            QStringLiteral("100000"), QStringLiteral("150000"), status};
}

QVariantMap rowOf(const ItemFields &i)
{
    return {{"Kode", i.kode},           {"Nama", i.nama},           {"Isi", i.isi},
            {"HargaPokok", i.hargaPokok}, {"HargaJual", i.hargaJual}, {"Status", i.status}};
}

} // namespace

// The item store on its own, without a window.
class TestItemStore : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;

    // The pointer is dereferenced without a check, so call this only after init() has opened the
    // database.
    Connection &connection() { return *mainConnection(); }

private slots:
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        // A failure here makes Qt Test skip the test function, so no test runs on a database that
        // did not open.
        QVERIFY(m_temp->openWithSchema());
    }

    void cleanup() { m_temp.reset(); }

    void insertAndUpdateRoundTrip()
    {
        QVERIFY(insertItem(connection(), item("A1")).ok);
        QCOMPARE(storedRows(Tbl::MASTERBARANG, kColumns), QList<QVariantMap>{rowOf(item("A1"))});
        // The update is addressed by the old code, A1, while the new fields carry A2, so this also
        // covers changing the key itself. One row in the table afterwards shows that the old row
        // was changed, not a second one added.
        ItemFields changed = item("A2", "Out");
        changed.nama = QStringLiteral("Tabung biru");
        const WriteResult update = updateItem(connection(), "A1", changed);
        QVERIFY(update.ok);
        QCOMPARE(update.rowsAffected, 1);
        QCOMPARE(storedRows(Tbl::MASTERBARANG, kColumns), QList<QVariantMap>{rowOf(changed)});
    }

    void updateOfVanishedItemAffectsNoRow()
    {
        // Finding no row is no failure: ok stays true, and only rowsAffected tells a caller that
        // the item has gone.
        const WriteResult update = updateItem(connection(), "A9", item("A9"));
        QVERIFY(update.ok);
        QCOMPARE(update.rowsAffected, 0);
    }

    void duplicateCodeInOtherLetterCaseFails()
    {
        QVERIFY(insertItem(connection(), item("abc")).ok);
        const WriteResult again = insertItem(connection(), item("ABC"));
        QVERIFY(!again.ok);
        QCOMPARE(storedColumn(Tbl::MASTERBARANG, Col::Kode), QStringList{"abc"});
    }

    void tooLongValueFailsWithPlainReason_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("column");
        QTest::newRow("insert, name") << false << "Nama";
        QTest::newRow("insert, content") << false << "Isi";
        QTest::newRow("update, name") << true << "Nama";
        QTest::newRow("update, status") << true << "Status";
    }

    void tooLongValueFailsWithPlainReason()
    {
        QFETCH(bool, update);
        QFETCH(QString, column);
        QVERIFY(insertItem(connection(), item("A1")).ok);
        // An insert uses the free code A2, so that it is refused for its length and not for a
        // duplicate code. An update goes to the stored A1.
        ItemFields longer = item(update ? "A1" : "A2");
        // One character more than the 250 named in the expected message.
        const QString text(251, QLatin1Char('x'));
        (column == "Nama" ? longer.nama : column == "Isi" ? longer.isi : longer.status) = text;
        const WriteResult result = update ? updateItem(connection(), "A1", longer)
                                          : insertItem(connection(), longer);
        QVERIFY(!result.ok);
        QCOMPARE(plainFailureReason(result.error, connection().dialect(), Did::Save),
                 QStringLiteral("isian ") + column + QStringLiteral(" lebih dari 250 karakter."));
        QCOMPARE(result.errorText,
                 plainFailureReason(result.error, connection().dialect(), Did::Save));
        QCOMPARE(storedRows(Tbl::MASTERBARANG, kColumns), QList<QVariantMap>{rowOf(item("A1"))});
    }

    void deleteRefusals_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("rented");
        QTest::addColumn<int>("expected");
        QTest::newRow("in, free") << "In" << false << int(ItemInUse::Nothing);
        QTest::newRow("out") << "Out" << false << int(ItemInUse::Out);
        // The status is compared without its outer blanks and in any letter case, but as a whole
        // word: "  oUT " is out, "Outward" below is not.
        QTest::newRow("out, blanks and case") << "  oUT " << false << int(ItemInUse::Out);
        // When both reasons hold, Out is the one reported. Rented appears only for an item whose
        // status is not out.
        QTest::newRow("out and rented") << "Out" << true << int(ItemInUse::Out);
        QTest::newRow("in, open rental") << "In" << true << int(ItemInUse::Rented);
        QTest::newRow("outward is not out") << "Outward" << false << int(ItemInUse::Nothing);
    }

    void deleteRefusals()
    {
        QFETCH(QString, status);
        QFETCH(bool, rented);
        QFETCH(int, expected);
        QVERIFY(insertItem(connection(), item("A1", status)).ok);
        QVERIFY(insertItem(connection(), item("A2")).ok);
        if (rented)
            QVERIFY(insertRow(Tbl::DATASEWA, {{Col::Faktur, "F1"}, {Col::BarangKode, "A1"}}));
        QCOMPARE(int(*itemInUse(connection(), "A1").found), expected);
        // itemIsOut() answers from the status alone: for "in, open rental" it gives false although
        // itemInUse() gives Rented.
        QCOMPARE(*itemIsOut(connection(), "A1").found, expected == int(ItemInUse::Out));
        // The second item has no rental and is in, so it stays free whatever holds A1; a query
        // that forgot the code would fail here.
        QCOMPARE(int(*itemInUse(connection(), "A2").found), int(ItemInUse::Nothing));
    }

    void takenCodeFoldsEveryLetter_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("except");
        QTest::addColumn<bool>("taken");
        QTest::newRow("ascii, other case") << "abc" << "ABC" << QString() << true;
        QTest::newRow("beyond ascii") << "érik" << "ÉRIK" << QString() << true;
        // The row named in except is passed over, so an item may change only the letter case of
        // its own code.
        QTest::newRow("own row") << "érik" << "ÉRIK" << "érik" << false;
        QTest::newRow("other row") << "érik" << "ÉRIK" << "A1" << true;
        QTest::newRow("other letters") << "erik" << "ÉRIK" << QString() << false;
        QTest::newRow("blanks count") << "abc" << "abc " << QString() << false;
    }

    void takenCodeFoldsEveryLetter()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, except);
        QFETCH(bool, taken);
        QVERIFY(insertItem(connection(), item(stored)).ok);
        QCOMPARE(keyTaken(connection(), Tbl::MASTERBARANG, Col::Kode, typed, except), taken);
    }

    void lookupTableIsMadeOnceAndKeepsItsValues()
    {
        const QString table = QStringLiteral("Kategori");
        QVERIFY(makeLookupTable(connection(), table, "Kategori"));
        QVERIFY(addLookupValue(connection(), table, "Kategori", "Oksigen"));
        // Making the table again succeeds and leaves its rows alone: "Oksigen" is still refused as
        // a duplicate and listed below.
        QVERIFY(makeLookupTable(connection(), table, "Kategori"));
        // A value listed already, in any letter case, is refused.
        QVERIFY(!addLookupValue(connection(), table, "Kategori", "OKSIGEN"));
        QVERIFY(addLookupValue(connection(), table, "Kategori", "Argon"));
        // The values come in the order they were added; sorted by letter, Argon would stand first.
        QCOMPARE(lookupValues(connection(), table, "Kategori"),
                 QStringList({"Oksigen", "Argon"}));
        const WriteResult gone = deleteLookupValue(connection(), table, "Kategori", "Oksigen");
        QVERIFY(gone.ok);
        QCOMPARE(gone.rowsAffected, 1);
        QCOMPARE(deleteLookupValue(connection(), table, "Kategori", "Oksigen").rowsAffected, 0);
        QCOMPARE(lookupValues(connection(), table, "Kategori"), QStringList{"Argon"});
    }

    void filterValuesAreDistinctAndSkipNull()
    {
        QVERIFY(insertItem(connection(), item("A1", "Out")).ok);
        QVERIFY(insertItem(connection(), item("A2", "Out")).ok);
        // Written with insertRow(), which takes a QVariant for each column, so that the status is
        // stored as NULL.
        QVERIFY(insertRow(Tbl::MASTERBARANG, {{Col::Kode, "A3"}, {Col::Status, QVariant()}}));
        QCOMPARE(itemColumnValues(connection(), Col::Status), QStringList{"Out"});
    }
};

QTEST_MAIN(TestItemStore)
#include "tst_itemstore.moc"
