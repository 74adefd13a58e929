#include "DamagedFile.h"
#include "Fixtures.h"
#include "TempDatabase.h"

#include "attendance/AttendanceStore.h"
#include "circulation/LookupStore.h"
#include "data/Connection.h"
#include "data/Lookup.h"
#include "data/Names.h"
#include "data/OperatorStore.h"
#include "data/RecordSet.h"
#include "data/SqlFailure.h"
#include "frames/ProgramState.h"
#include "master/CustomerStore.h"
#include "master/ItemStore.h"
#include "money/ReceivableStore.h"

#include <QtTest>

#include <functional>

namespace {

// What one look-up gave: whether it found a value, and why it failed if it did.
struct Answer
{
    bool found = false;
    ReadFailure read;
};

template <typename T>
Answer answerOf(const Lookup<T> &lookup)
{
    return {lookup.found.has_value(), lookup};
}

// The receivable of a number as the receivables list reads it, for the look-up that
// reads it again.
StoredReceivable listedReceivable(Connection &connection, const QString &faktur)
{
    const Statement list = receivableListStatement(
        connection.dialect(), {QDate(2000, 1, 1), QDate(2026, 12, 31), QStringLiteral("SEMUA")});
    RecordSet rows(connection.shared_from_this());
    StoredReceivable listed;
    if (!rows.open(list.sql, list.parameters))
        return listed;
    while (rows.next()) {
        const ColumnList record = rows.columns();
        StoredReceivable row;
        for (int i = 0; i < record.count(); ++i)
            row.values << rows.value(i);
        if (row.text(Col::Faktur) == faktur)
            listed = row;
    }
    return listed;
}

// What a look-up was handed from a read of the whole file, as a window holds it from its
// list.
struct Shown
{
    StoredReceivable receivable; // R1 as the receivables list shows it
};

// A look-up of one store, asked for a key that is stored (true) or one that is not.
using Ask = std::function<Answer(Connection &, bool stored, const Shown &shown)>;

struct Case
{
    const char *name;
    const char *page; // the table or index whose first page is overwritten
    Ask ask;
};

const QVector<Case> &cases()
{
    static const QVector<Case> all = {
        {"login", Tbl::MASTERUSER,
         [](Connection &c, bool stored, const Shown &) {
             return answerOf(storedLogin(c, stored ? "admin" : "tamu"));
         }},
        {"operator's row", Tbl::MASTERUSER,
         [](Connection &c, bool stored, const Shown &) {
             return answerOf(operatorRow(c, stored ? "admin" : "tamu"));
         }},
        {"rental's customer", Tbl::MASTERPELANGGAN,
         [](Connection &c, bool stored, const Shown &) {
             return answerOf(findRentalCustomer(c, stored ? "P001" : "P999"));
         }},
        {"check-in's member", Tbl::MASTERPELANGGAN,
         [](Connection &c, bool stored, const Shown &) {
             return answerOf(checkInMember(c, stored ? "P001" : "P999"));
         }},
        {"customer's details", Tbl::MASTERPELANGGAN,
         [](Connection &c, bool stored, const Shown &) {
             return answerOf(customerContact(c, stored ? "P001" : "P999"));
         }},
        // Counted in the index of the customers' codes, without a page of the table.
        {"customer's open rentals", "DATASEWA_PelangganKode",
         [](Connection &c, bool stored, const Shown &) {
             const auto open = customerOpenUnderCode(c, stored ? "P001" : "P999");
             return Answer{open.found == CustomerOpen::Rentals, open};
         }},
        {"customer's open debt", Tbl::Piutang,
         [](Connection &c, bool stored, const Shown &) {
             const auto open = customerOpenUnderCode(c, stored ? "P002" : "P999");
             return Answer{open.found == CustomerOpen::Receivable, open};
         }},
        {"rental's item", Tbl::MASTERBARANG,
         [](Connection &c, bool stored, const Shown &) {
             return answerOf(findRentalItem(c, stored ? "G7" : "G99"));
         }},
        {"item out", Tbl::MASTERBARANG,
         [](Connection &c, bool stored, const Shown &) {
             const auto out = itemIsOut(c, stored ? "G1" : "G99");
             return Answer{out.found == true, out};
         }},
        // Counted in the index of the items' codes.
        {"item still rented", "DATASEWA_BarangKode",
         [](Connection &c, bool stored, const Shown &) {
             // G8 reads as ready in the items' table; only its rental keeps it in use.
             const auto use = itemInUse(c, stored ? "G8" : "G7");
             return Answer{use.found == ItemInUse::Rented, use};
         }},
        {"receivable", Tbl::Piutang,
         [](Connection &c, bool stored, const Shown &shown) {
             StoredReceivable listed = shown.receivable;
             if (!stored)
                 listed.values[0] = QStringLiteral("R9");
             return answerOf(readReceivable(c, listed));
         }},
    };
    return all;
}

} // namespace

// Every look-up of a stored row on a database file with that table's first page
// overwritten: the read fails and says the file is damaged and could not be read, never
// "none stored"; on the whole file the stored row is found and one not stored is none,
// without a failure.
class TestDamagedLookups : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;

    static bool storeCustomer(const QString &code)
    {
        return insertRow(Tbl::MASTERPELANGGAN, {{"Kode", code},
                                                {"Nama", QStringLiteral("Bengkel ") + code},
                                                {"Alamat", QStringLiteral("Jl. Mawar 3")},
                                                {"Telpon", QStringLiteral("0812")}});
    }
    static bool storeItem(const QString &code, const QString &status)
    {
        return insertRow(Tbl::MASTERBARANG, {{"Kode", code},
                                             {"Nama", QStringLiteral("Tabung ") + code},
                                             {"Isi", QStringLiteral("12 kg")},
                                             {"HargaJual", QStringLiteral("15000")},
                                             {"Status", status}});
    }
    static bool storeRental(const QString &item)
    {
        return insertRow(Tbl::DATASEWA, {{"Faktur", QStringLiteral("PJL-") + item},
                                         {"PelangganKode", QStringLiteral("P001")},
                                         {"PelangganNama", QStringLiteral("Bengkel P001")},
                                         {"BarangKode", item},
                                         {"BarangNama", QStringLiteral("Tabung ") + item},
                                         {"HargaSewa", QStringLiteral("15000")},
                                         {"TanggalSewa", QStringLiteral("2026-12-10 00:00:00")},
                                         {"KodeKhusus", QStringLiteral("P001") + item}});
    }

private slots:
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        QVERIFY(m_temp->openWithSchema());
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("SEWA")}));
        QVERIFY(storeCustomer("P001"));
        QVERIFY(storeCustomer("P002"));
        QVERIFY(storeItem("G1", "Out"));
        QVERIFY(storeRental("G1"));
        QVERIFY(storeItem("G7", "Ready"));
        QVERIFY(storeItem("G8", "Ready"));
        QVERIFY(storeRental("G8"));
        QVERIFY(insertRow(Tbl::Piutang, {{"Faktur", QStringLiteral("R1")},
                                         {"Tanggal", QStringLiteral("2026-12-01 00:00:00")},
                                         {"PelangganKode", QStringLiteral("P002")},
                                         {"PelangganNama", QStringLiteral("Bengkel P002")},
                                         {"PiutangAwal", QStringLiteral("900")},
                                         {"Piutang", QStringLiteral("900")},
                                         {"Status", QStringLiteral("Belum lunas")}}));
    }

    void cleanup() { m_temp.reset(); }

    void aFailedReadIsNoneStored_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < cases().size(); ++i)
            QTest::newRow(cases().at(i).name) << i;
    }

    void aFailedReadIsNoneStored()
    {
        QFETCH(int, index);
        const Case &asked = cases().at(index);
        Shown shown;
        shown.receivable = listedReceivable(*mainConnection(), QStringLiteral("R1"));
        QVERIFY(!shown.receivable.isEmpty());
        {
            const Answer stored = asked.ask(*mainConnection(), true, shown);
            QVERIFY2(!stored.read.failed(), qPrintable(stored.read.failure));
            QVERIFY(stored.found);
            const Answer none = asked.ask(*mainConnection(), false, shown);
            QVERIFY2(!none.read.failed(), qPrintable(none.read.failure));
            QVERIFY(!none.found);
        }
        const QString damaged = damagePage(m_temp->databaseFile(), QLatin1String(asked.page));
        QVERIFY2(damaged.isEmpty(), qPrintable(damaged));
        const Answer read = asked.ask(*mainConnection(), true, shown);
        QCOMPARE(read.read.failure,
                 damagedDatabaseText(mainConnection()->sqliteFile(), Did::Read));
        QVERIFY(!read.read.connectionLost);
        QVERIFY(!read.found);
    }
};

QTEST_MAIN(TestDamagedLookups)
#include "tst_damagedlookups.moc"
