/*
 * Checks the customer store's functions directly against a temporary database: insert, update, the
 * look-up for a code already taken and the look-up for business still open under a code. Each test
 * row gets a database of its own from init(), fills it through the store or by plain inserts,
 * calls one function and compares the result or the stored rows. customer() makes the input and
 * rowOf() the row expected from it, so the two have to be changed together.
 */
#include "Fixtures.h"
#include "TempDatabase.h"

#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlFailure.h"
#include "master/CustomerStore.h"

#include <QtTest>

namespace {

// Read back in every comparison of whole rows. rowOf() must have exactly these keys, or the maps
// differ even when the values agree.
const QStringList kColumns{"Kode",       "Nama",   "Alamat", "Telpon",
                           "keterangan", "Markup", "Rating", "RatingItem"};

// Code and name follow the argument and the rest is fixed. The values are given by position: code,
// name, address, phone, notes, markup.
CustomerFields customer(const QString &code)
{
    return {code,           QStringLiteral("Nama ") + code, QStringLiteral("Jl. Mawar 1"),
            QStringLiteral("0812"), QStringLiteral("baris 1\nbaris 2"), QStringLiteral("10")};
}

// CustomerFields has no rating, so the expected one is passed separately and used for both rating
// columns. The default of 0 is what an insert has to write by itself.
QVariantMap rowOf(const CustomerFields &c, const QString &rating = QStringLiteral("0"))
{
    return {{"Kode", c.kode},           {"Nama", c.nama},     {"Alamat", c.alamat},
            {"Telpon", c.telpon},       {"keterangan", c.keterangan},
            {"Markup", c.markup},       {"Rating", rating},   {"RatingItem", rating}};
}

} // namespace

// The customer store on its own, without a window.
class TestCustomerStore : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;

    // Asked for anew on each call, because init() replaces the database. Use it only between
    // init() and cleanup().
    Connection &connection() { return *mainConnection(); }

private slots:
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        QVERIFY(m_temp->openWithSchema());
    }

    void cleanup() { m_temp.reset(); }

    void insertStartsWithoutRatingAndUpdateKeepsIt()
    {
        QVERIFY(insertCustomer(connection(), customer("P1")).ok);
        QCOMPARE(storedRows(Tbl::MASTERPELANGGAN, kColumns),
                 QList<QVariantMap>{rowOf(customer("P1"))});
        // The ratings are set past the store to a value an insert does not write. An update that
        // touched them would no longer leave 5.
        QVERIFY(executeSql(QStringLiteral("UPDATE MASTERPELANGGAN SET Rating = '5', "
                                          "RatingItem = '5'")));
        CustomerFields changed = customer("P2");
        changed.alamat = QStringLiteral("Jl. Melati 2");
        // The row is found by its old code P1, while the new fields carry P2: changing the code is
        // part of an ordinary update.
        const WriteResult update = updateCustomer(connection(), "P1", changed);
        QVERIFY(update.ok);
        QCOMPARE(update.rowsAffected, 1);
        QCOMPARE(storedRows(Tbl::MASTERPELANGGAN, kColumns),
                 QList<QVariantMap>{rowOf(changed, "5")});
    }

    // "except" names the record being edited, whose own code does not count as taken. It is
    // matched without regard to letter case too, beyond ASCII as well: ÉRIK exempts the stored
    // érik, while P1 exempts nothing here.
    void duplicateCodeInOtherLetterCase_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("except");
        QTest::addColumn<bool>("taken");
        QTest::newRow("ascii") << "budi" << "BUDI" << QString() << true;
        QTest::newRow("beyond ascii") << "érik" << "ÉRIK" << QString() << true;
        QTest::newRow("beyond ascii, own row") << "érik" << "ÉRIK" << "ÉRIK" << false;
        QTest::newRow("beyond ascii, other row") << "érik" << "ÉRIK" << "P1" << true;
        // Only letter case is ignored. E with and without an accent are different letters, so both
        // codes may exist.
        QTest::newRow("accent differs") << "erik" << "ÉRIK" << QString() << false;
    }

    void duplicateCodeInOtherLetterCase()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, except);
        QFETCH(bool, taken);
        QVERIFY(insertCustomer(connection(), customer(stored)).ok);
        QCOMPARE(customerCodeTaken(connection(), typed, except), taken);
    }

    // The insert has to fail by itself, without customerCodeTaken() being asked first, and the
    // earlier record must stay as it was.
    void asciiDuplicateInsertFails()
    {
        QVERIFY(insertCustomer(connection(), customer("budi")).ok);
        QVERIFY(!insertCustomer(connection(), customer("BUDI")).ok);
        QCOMPARE(storedColumn(Tbl::MASTERPELANGGAN, Col::Kode), QStringList{"budi"});
    }

    void tooLongValueFailsWithPlainReason_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("column");
        QTest::newRow("insert, name") << false << "Nama";
        QTest::newRow("insert, address") << false << "Alamat";
        QTest::newRow("update, telephone") << true << "Telpon";
    }

    void tooLongValueFailsWithPlainReason()
    {
        QFETCH(bool, update);
        QFETCH(QString, column);
        QVERIFY(insertCustomer(connection(), customer("P1")).ok);
        // An insert uses the free code P2 and an update keeps P1, so a duplicate code cannot be
        // the cause of the failure.
        CustomerFields longer = customer(update ? "P1" : "P2");
        // One character more than the 250 that the message names as the limit.
        const QString text(251, QLatin1Char('x'));
        (column == "Nama" ? longer.nama : column == "Alamat" ? longer.alamat : longer.telpon) =
            text;
        const WriteResult result = update ? updateCustomer(connection(), "P1", longer)
                                          : insertCustomer(connection(), longer);
        QVERIFY(!result.ok);
        QCOMPARE(plainFailureReason(result.error, connection().dialect(), Did::Save),
                 QStringLiteral("isian ") + column + QStringLiteral(" lebih dari 250 karakter."));
        // The store hands out the readable reason ready made, and it must be the one worked out
        // from the raw error for this kind of database.
        QCOMPARE(result.errorText,
                 plainFailureReason(result.error, connection().dialect(), Did::Save));
        QCOMPARE(storedRows(Tbl::MASTERPELANGGAN, kColumns),
                 QList<QVariantMap>{rowOf(customer("P1"))});
    }

    // The enum travels as int, which QtTest can store and print without registering a type. With
    // both a rental and a debt present, the rental is the one reported.
    void openUnderCode_data()
    {
        QTest::addColumn<bool>("rental");
        QTest::addColumn<QVariant>("debt");
        QTest::addColumn<QString>("debtStatus");
        QTest::addColumn<int>("expected");
        QTest::newRow("nothing") << false << QVariant() << QString() << int(CustomerOpen::Nothing);
        QTest::newRow("open rental") << true << QVariant() << QString()
                                     << int(CustomerOpen::Rentals);
        QTest::newRow("rental before debt") << true << QVariant("5000") << "Belum"
                                            << int(CustomerOpen::Rentals);
        QTest::newRow("open receivable") << false << QVariant("5000") << "Belum"
                                         << int(CustomerOpen::Receivable);
        QTest::newRow("paid off") << false << QVariant("5000") << " lunas "
                                  << int(CustomerOpen::Nothing);
        QTest::newRow("nothing owed") << false << QVariant("0") << "Belum"
                                      << int(CustomerOpen::Nothing);
    }

    void openUnderCode()
    {
        QFETCH(bool, rental);
        QFETCH(QVariant, debt);
        QFETCH(QString, debtStatus);
        QFETCH(int, expected);
        QVERIFY(insertCustomer(connection(), customer("P1")).ok);
        if (rental)
            QVERIFY(insertRow(Tbl::DATASEWA, {{Col::Faktur, "F1"}, {Col::PelangganKode, "P1"}}));
        // An invalid QVariant means the row wants no receivable at all, unlike "0", which stores
        // one with nothing owed.
        if (debt.isValid())
            QVERIFY(insertRow(Tbl::Piutang, {{Col::Faktur, "F2"}, {Col::PelangganKode, "P1"},
                                             {Col::Piutang, debt}, {Col::Status, debtStatus}}));
        QCOMPARE(int(*customerOpenUnderCode(connection(), "P1").found), expected);
        // The same database is asked about P2, under which nothing was stored, so what is open for
        // P1 must not leak into another code's answer.
        QCOMPARE(int(*customerOpenUnderCode(connection(), "P2").found),
                 int(CustomerOpen::Nothing));
    }
};

QTEST_MAIN(TestCustomerStore)
#include "tst_customerstore.moc"
