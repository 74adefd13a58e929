/*
 * Tests the four member ranking windows end to end: rows go into the member table, a window is
 * opened inside the main window, and its table model and recorded print pages are compared with
 * expected text. QtTest calls each "_data" slot to build rows and then runs the slot of the same
 * name once per row, with init and cleanup around every run. The slots share the open database,
 * the replaced clock and message box, the main window and the name of the list last opened. Data
 * must be stored before the window opens, since the list is filled on opening or on a later
 * activation, not by printing.
 */
#include "DatabaseKinds.h"
#include "Driving.h"
#include "Fixtures.h"
#include "PrintRecorder.h"
#include "ReportDesk.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Shell.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "reports/EeLaporanAnggotaRating.h"
#include "ui/Fonts.h"

#include <QLabel>
#include <QtTest>

#include <functional>

namespace {

// A null value that still carries the string type, so a column can be stored as NULL. The tests
// tell it apart from empty text: a NULL counter gives a blank cell and the last place, an empty
// one reads as 0.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));

// The four windows by class name, each made as the program makes it.
const QMap<QString, std::function<QWidget *()>> &factories()
{
    // QMap keeps its keys sorted, so the data slots that loop over keys() make their rows in a
    // fixed order. A name that is not a key yields an empty function from value().
    static const QMap<QString, std::function<QWidget *()>> all{
        {"EeLaporanAnggotaRating", [] { return new EeLaporanAnggotaRating; }},
        {"EeLaporanAnggotaRatingItem", [] { return new EeLaporanAnggotaRatingItem; }},
        {"EeLaporanAnggotaRatingPinjam", [] { return new EeLaporanAnggotaRatingPinjam; }},
        {"EeLaporanAnggotaRatingTanggal", [] { return new EeLaporanAnggotaRatingTanggal; }},
    };
    return all;
}

// Length of the underscore line this window prints. columnLayout gets it to recognise that line,
// which the expected pages write as RULE, so a wrong length makes the rule comparisons fail.
int ruleOf(const QString &window)
{
    return window == QLatin1String("EeLaporanAnggotaRating") ? 116 : 119;
}

// Name and address are built from the trimmed code, so "B2 " gives "Nama B2" while the code itself
// is stored with its blank. Entries in more add columns or take the place of these defaults, as
// the odd texts test does with Nama and Alamat.
bool storeMember(const QString &code, const QVariant &rating, const QVariant &items,
                 QVariantMap more = {})
{
    return insertRow(Tbl::MASTERPELANGGAN,
                     QVariantMap{{"Kode", code},
                                 {"Nama", "Nama " + code.trimmed()},
                                 {"Alamat", "Jl. " + code.trimmed()},
                                 {"Rating", rating},
                                 {"RatingItem", items}},
                     more);
}

// Nine members stored out of code order, each counter read its own way.
bool storeCounters()
{
    // The && chain runs left to right and stops at the first failed insert. This order is part of
    // the expectations: B2 goes in before A2, both with rental counter 7, so a list that keeps
    // stored order for ties shows B2 first.
    return storeMember("B2 ", "7", "9") && storeMember("A1", kNull, "12")
           && storeMember("C3", "12", kNull) && storeMember("A2", "7", "abc")
           && storeMember("D4", "abc", "7") && storeMember("E5", "", " 1 2")
           && storeMember("F6", " 1 2", "7") && storeMember("G7", "9", "")
           && storeMember("H8", "0", "0");
}

// Expected first column of a list: "1" to count as text, without gaps or repeats. A count of 0
// gives an empty list.
QStringList numbers(int count)
{
    QStringList list;
    for (int n = 1; n <= count; ++n)
        list << QString::number(n);
    return list;
}

} // namespace

// The four member lists over the rental counters, opened in the main window, listed,
// ranked and printed; where a case has a kind column, on a MariaDB server too, whose last
// times are DATETIME columns.
class TestMemberRankings : public QObject
{
    Q_OBJECT

private:
    KindDatabase m_kind{QStringLiteral("peringkat"), MariaDbServer::Shared};
    TestSeams m_seams;
    // Set by init and reset by cleanup; window() dereferences it without a check, so the helpers
    // below work only between the two.
    FrmUtama *m_main = nullptr;
    // Name of the list last passed to open(). The helpers window(), column(), headings() and
    // printed() all follow it, so opening a second list redirects them.
    QString m_name;

    // Searches again on every call instead of keeping a pointer, so it gives null once the window
    // is gone. The activation test relies on that after closing the list.
    MemberRankingWindow *window() const
    {
        return qobject_cast<MemberRankingWindow *>(m_main->findChildWindow(m_name));
    }
    // The name is set first because window() searches by it. For a list that is already open this
    // activates the same window again, and its rows are read anew.
    MemberRankingWindow *open(const QString &name)
    {
        m_name = name;
        shell()->openChild(name, factories().value(name));
        return window();
    }
    QStringList column(int k) const { return reportColumn(window(), k); }
    QStringList headings() const
    {
        QStringList list;
        for (int k = 0; k < window()->rows()->columnCount(); ++k)
            list << window()->rows()->headerData(k, Qt::Horizontal, Qt::DisplayRole)
                        .toString();
        return list;
    }
    // The blank before "Toko" and the one after "Bandung" are deliberate test data: the expected
    // page keeps both, as in "5: Toko Gas Makmur". Passing first replaces only the first line's
    // value.
    void storeHeader(const QVariant &first = QStringLiteral(" Toko Gas Makmur"))
    {
        QVERIFY(insertRow(Tbl::Pengaturan, {{Col::Jenis, "Header"},
                                            {Col::Nilai01, first},
                                            {Col::Nilai02, "Jl. Merdeka 5"},
                                            {Col::Nilai03, "Bandung "}}));
    }
    // The recorder has to exist before the click, as it captures what that click prints. Every
    // call prints once more and returns the lines of one page, one string per line in the form
    // "position:text|position:text".
    QStringList printed(int page = 0)
    {
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdLihat");
        return recorder.columnLayout(page, ruleOf(m_name));
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    // Runs before every data row, so no test sees rows or windows of another. The seams go in
    // first so that the clock is already fixed when windows are made, and the right is granted
    // before admin's main window opens. The clock moment and the user name reappear in the
    // expected stamp line.
    void init()
    {
        m_seams = TestSeams::install();
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0));
        OPEN_KIND_OR_SKIP(m_kind);
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("laporan")}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
        m_main->resize(1366, 768);
        // Default edition, under which the fourth column is ALAMAT. It has to be set before a list
        // opens, and the editions test overrides it at that same point.
        programState().EditionWord = QStringLiteral("umum");
    }

    // Runs after failed tests too. The windows close before the database, because the lists read
    // from it.
    void cleanup()
    {
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_kind.close();
    }

    // The two lists ordered by code head their first column NO, the two ranked by a counter head
    // it PERINGKAT. Titles here are those of the window label; the printed title can differ, as it
    // does for the last times.
    void opensAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("by code") << "EeLaporanAnggotaRating" << "LAPORAN RATING PINJAM"
                                 << QStringList{"NO", "KODE", "Nama", "ALAMAT",
                                                "RATING PINJAM", "RATING ITEM BUKU"};
        QTest::newRow("by items") << "EeLaporanAnggotaRatingItem"
                                  << "DAFTAR PERINGKAT N BUKU TELAH DIPINJAM"
                                  << QStringList{"PERINGKAT", "KODE", "Nama", "ALAMAT",
                                                 "RATING ITEM BUKU"};
        QTest::newRow("by rentals") << "EeLaporanAnggotaRatingPinjam"
                                    << "DAFTAR PERINGKAT N KALI PEMINJAMAN"
                                    << QStringList{"PERINGKAT", "KODE", "Nama", "ALAMAT",
                                                   "RATING PINJAM"};
        QTest::newRow("last times") << "EeLaporanAnggotaRatingTanggal"
                                    << "TANGGAL TRANSAKSI TERAKHIR"
                                    << QStringList{"NO", "KODE", "Nama", "ALAMAT",
                                                   "TGL. TERAKHIR PINJAM",
                                                   "TGL. TERAKHIR MENGEMBALIKAN"};
    }

    void opensAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QStringList, columns);
        // One member is enough to show that opening alone fills the list, which the row count of 1
        // checks further down.
        QVERIFY(storeMember("A1", "0", "0"));
        QVERIFY(open(name));
        QCOMPARE(window()->objectName(), name);
        QCOMPARE(QLatin1String(window()->metaObject()->className()), name);
        QCOMPARE(window()->findChild<QLabel *>(QStringLiteral("Label7"))->text(), title);
        QCOMPARE(headings(), columns);
        QCOMPARE(window()->rows()->rowCount(), 1);
        QCOMPARE(unreachableControls(window(), {"CmdLihat", "CmdKeluar"}), QStringList());
    }

    void ordersAndCells_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<int>("countColumn");
        QTest::addColumn<QStringList>("counts");
        // Builds the expected counter cells from plain numbers. A negative number stands for a
        // NULL counter and gives a blank cell: 12 and -1 with " item buku" become "12 item buku"
        // and "".
        const auto times = [](const char *suffix, QList<int> values) {
            QStringList cells;
            for (int v : values)
                cells << (v < 0 ? QString() : QString::number(v) + QLatin1String(suffix));
            return cells;
        };
        for (DatabaseKind kind : databaseKinds()) {
            // Equal counters keep the order the database returns: a file's is the order
            // stored, a server's its key, Kode.
            newKindRow(kind, "rentals: 12 twice in stored order, 7 twice, letters and empty as 0")
                << "EeLaporanAnggotaRatingPinjam"
                << (kind == DatabaseKind::File
                        ? QStringList{"C3", "F6", "G7", "B2", "A2", "D4", "E5", "H8", "A1"}
                        : QStringList{"C3", "F6", "G7", "A2", "B2", "D4", "E5", "H8", "A1"})
                << 4
                << times(" kali pinjam", {12, 12, 9, 7, 7, 0, 0, 0, -1});
            // One list serves both kinds of database, because the ties fall alike by stored order
            // and by code: A1 before E5 at 12, D4 before F6 at 7, and A2, G7, H8 at 0.
            newKindRow(kind, "items: no value last, \" 1 2\" as 12")
                << "EeLaporanAnggotaRatingItem"
                << QStringList{"A1", "E5", "B2", "D4", "F6", "A2", "G7", "H8", "C3"} << 4
                << times(" item buku", {12, 12, 9, 7, 7, 0, 0, 0, -1});
            // Here the counters must not affect the order. A1 leads although its rental counter is
            // NULL, and C3 with 12 stays fourth.
            newKindRow(kind, "by code: rentals")
                << "EeLaporanAnggotaRating"
                << QStringList{"A1", "A2", "B2", "C3", "D4", "E5", "F6", "G7", "H8"} << 4
                << times(" kali pinjam", {-1, 7, 7, 12, 0, 0, 12, 9, 0});
            newKindRow(kind, "by code: items")
                << "EeLaporanAnggotaRating"
                << QStringList{"A1", "A2", "B2", "C3", "D4", "E5", "F6", "G7", "H8"} << 5
                << times(" item buku", {12, 0, 9, -1, 7, 12, 7, 0, 0});
            // storeCounters writes neither of the two time columns, so they are NULL for all nine
            // members and read "Never ", trailing blank included.
            newKindRow(kind, "last times by code")
                << "EeLaporanAnggotaRatingTanggal"
                << QStringList{"A1", "A2", "B2", "C3", "D4", "E5", "F6", "G7", "H8"} << 4
                << QStringList(9, QStringLiteral("Never "));
        }
    }

    // The first column must run from 1 to 9 even where counters are equal, so it is the place in
    // the list and not a shared rank. Comparing names along with codes shows that a row moves as a
    // whole, and "B2 " is expected back as "B2".
    void ordersAndCells()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, codes);
        QFETCH(int, countColumn);
        QFETCH(QStringList, counts);
        QVERIFY(storeCounters());
        QVERIFY(open(name));
        QCOMPARE(column(0), numbers(9));
        QCOMPARE(column(1), codes);
        QStringList names;
        for (const QString &code : codes)
            names << "Nama " + code;
        QCOMPARE(column(2), names);
        QCOMPARE(column(countColumn), counts);
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    // The rank is the 1-based place of member S in a list of four. Above 10 it is 1, between 5 and
    // 10 it is 2, below 5 it is 3, and without a value it is 4.
    void countersReadAsNumbers_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("rank"); // beside members of 10, 5 and no value
        QTest::newRow("digits") << QVariant("12") << "12 kali pinjam" << 1;
        // Tells numeric order from text order: as text "9" would sort above "10" and take place 1.
        QTest::newRow("9 below 10") << QVariant("9") << "9 kali pinjam" << 2;
        QTest::newRow("blanks inside") << QVariant(" 1 2") << "12 kali pinjam" << 1;
        QTest::newRow("letters after digits") << QVariant("6x") << "6 kali pinjam" << 2;
        // Reading stops at the comma, so "1,500" counts as 1 and falls below the member with 5,
        // not above the one with 10.
        QTest::newRow("a comma ends it") << QVariant("1,500") << "1 kali pinjam" << 3;
        QTest::newRow("letters") << QVariant("abc") << "0 kali pinjam" << 3;
        QTest::newRow("empty text") << QVariant("") << "0 kali pinjam" << 3;
        QTest::newRow("negative") << QVariant("-3") << "-3 kali pinjam" << 3;
        QTest::newRow("a fraction") << QVariant("7.5") << "7.5 kali pinjam" << 2;
        QTest::newRow("equal to the first, after it") << QVariant("10") << "10 kali pinjam"
                                                      << 2;
        // 1e999 lies outside the range of a double. It is expected to behave like NULL, with a
        // blank cell and a place after R, rather than to rank first as the largest.
        QTest::newRow("beyond a number: no value, last") << QVariant("1e999") << "" << 4;
        QTest::newRow("NULL last, after the other NULL") << kNull << "" << 4;
    }

    // S is stored last and also has the highest code, so it comes after a member with an equal
    // counter. If S is not listed at all, indexOf gives -1 and the rank comparison fails with 0.
    void countersReadAsNumbers()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, cell);
        QFETCH(int, rank);
        QVERIFY(storeMember("P", "10", "0"));
        QVERIFY(storeMember("Q", "5", "0"));
        QVERIFY(storeMember("R", kNull, "0"));
        QVERIFY(storeMember("S", stored, "0"));
        QVERIFY(open("EeLaporanAnggotaRatingPinjam"));
        const int at = column(1).indexOf(QStringLiteral("S"));
        QCOMPARE(at + 1, rank);
        QCOMPARE(column(4).value(at), cell);
        QCOMPARE(column(0).value(at), QString::number(rank));
    }

    // NULL reads "Never ", whereas a text that cannot be read as a time leaves the cell blank.
    // Both outcomes are pinned here so that one is not mistaken for the other.
    void lastTimes_data()
    {
        addKindColumn();
        QTest::addColumn<QVariant>("rented");
        QTest::addColumn<QVariant>("returned");
        QTest::addColumn<QStringList>("cells");
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "never rented") << kNull << kNull << QStringList{"Never ", "Never "};
            // The 59 seconds are cut off and not rounded up, so 14:07:59 shows as 14:07. Two
            // blanks separate date and time.
            newKindRow(kind, "rented, never returned")
                << QVariant("2021-03-05 14:07:59") << kNull
                << QStringList{"05-Mar-2021  14:07", "Never "};
            newKindRow(kind, "both, at midnight and in the evening")
                << QVariant("2021-03-05 00:00:00") << QVariant("2021-12-31 23:59:00")
                << QStringList{"05-Mar-2021  00:00", "31-Dec-2021  23:59"};
        }
        // A server's DATETIME column holds no other text.
        newKindRow(DatabaseKind::File, "a text that is no time")
            << QVariant("abc") << kNull << QStringList{"", "Never "};
    }

    // RatingTanggal1 is the last rental and feeds column 4, RatingTanggal2 is the last return and
    // feeds column 5. Swapping them would break the row that has only a rental.
    void lastTimes()
    {
        QFETCH(QVariant, rented);
        QFETCH(QVariant, returned);
        QFETCH(QStringList, cells);
        QVERIFY(storeMember("A1", "1", "1",
                            {{"RatingTanggal1", rented}, {"RatingTanggal2", returned}}));
        QVERIFY(open("EeLaporanAnggotaRatingTanggal"));
        QCOMPARE((QStringList{column(4).value(0), column(5).value(0)}), cells);
    }

    // Covers how the edition word selects the fourth column. The cell value is what column 3 holds
    // for the one member, and heads is the printed heading line with its tab positions.
    void editions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("heads");
        QTest::newRow("umum, by code")
            << "EeLaporanAnggotaRating" << "umum"
            << QStringList{"NO", "KODE", "Nama", "ALAMAT", "RATING PINJAM", "RATING ITEM BUKU"}
            << "Jl. A1"
            << "5:No.|15:Kode|35:Nama|70:Alamat|100:Rating Pinjam|130:Rating N Item Buku";
        // The edition word is matched without regard to case: "SEKOLAH" gives the same KELAS
        // column as "sekolah" does.
        QTest::newRow("sekolah in capitals, by items")
            << "EeLaporanAnggotaRatingItem" << "SEKOLAH"
            << QStringList{"PERINGKAT", "KODE", "Nama", "KELAS", "RATING ITEM BUKU"}
            << "XII IPA" << "5:No.|15:Kode|35:Nama|70:Kelas|100:Rating N Item Buku";
        // The test adds only Kelas to the table, so this edition's own column does not exist
        // there. The heading still appears and the cell stays blank instead of the list failing.
        QTest::newRow("universitas without its column")
            << "EeLaporanAnggotaRatingPinjam" << "universitas"
            << QStringList{"PERINGKAT", "KODE", "Nama", "FAKULTAS", "RATING PINJAM"} << ""
            << "5:No.|15:NIS|35:Nama|70:Fakultas|100:Rating Pinjam";
        QTest::newRow("sekolah, last times")
            << "EeLaporanAnggotaRatingTanggal" << "sekolah"
            << QStringList{"NO", "KODE", "Nama", "KELAS", "TGL. TERAKHIR PINJAM",
                           "TGL. TERAKHIR MENGEMBALIKAN"}
            << "XII IPA"
            << "5:No.|15:NIS|35:Nama|70:Kelas|100:Terakhir Pinjam|130:Terakhir Mengembalikan";
        // With an unknown word the fourth column is dropped, so column 3 is already the counter.
        // In print the head at 70 is missing, while the counter keeps its position at 100.
        QTest::newRow("another word: no edition column")
            << "EeLaporanAnggotaRatingPinjam" << "lain"
            << QStringList{"PERINGKAT", "KODE", "Nama", "RATING PINJAM"} << "2 kali pinjam"
            << "5:No.|15:NIS|35:Nama|100:Rating Pinjam";
    }

    void editions()
    {
        QFETCH(QString, name);
        QFETCH(QString, edition);
        QFETCH(QStringList, columns);
        QFETCH(QString, cell);
        QFETCH(QString, heads);
        // The table has no Kelas column of its own, so it must be added before the member that
        // fills it is stored.
        QVERIFY(executeSql(QStringLiteral("ALTER TABLE MASTERPELANGGAN ADD COLUMN Kelas TEXT")));
        QVERIFY(storeMember("A1", "2", "3", {{"Kelas", "XII IPA"}}));
        programState().EditionWord = edition;
        QVERIFY(open(name));
        QCOMPARE(headings(), columns);
        QCOMPARE(window()->rows()->cells(0).size(), columns.size());
        QCOMPARE(column(3).value(0), cell);
        // Without a Header row the page starts with two blank lines, the title and a rule, which
        // puts the heads at index 4 and the first member at index 6. A member's row ends with an
        // extra "0: " piece, hence one bar more than the heads: six heads have 5 bars and their
        // row has 6. A blank cell takes that bar away again.
        const QStringList lines = printed();
        QCOMPARE(lines.value(4), heads);
        // The row prints one cell under each head (an empty one leaves no text).
        QCOMPARE(lines.value(6).count(QLatin1Char('|')),
                 heads.count(QLatin1Char('|')) + (cell.isEmpty() ? 0 : 1));
    }

    // Whole pages, line by line. RULE stands for the underscore line of the window's own length,
    // and the number before a colon is the position at which that text starts.
    void printsThePageAsListed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("page");
        const QStringList top{"1: ", "5: Toko Gas Makmur", "5:Jl. Merdeka 5", "5:Bandung ",
                              "1: "};
        // Made up of the clock moment and the user that init sets, so a change there has to be
        // repeated here.
        const QString stamp = QStringLiteral("5:Cetak: 13-12-2026 10:00   Oleh: admin");
        QTest::newRow("by code, 116 underscores")
            << "EeLaporanAnggotaRating"
            << top + QStringList{"5:LAPORAN RATING PINJAM", "5:RULE",
                                 "5:No.|15:Kode|35:Nama|70:Alamat|100:Rating Pinjam"
                                 "|130:Rating N Item Buku",
                                 "5:RULE",
                                 "5: 1 |15:A1|35:Nama A1|70:Jl. A1|100:3 kali pinjam"
                                 "|130:8 item buku|0: ",
                                 "5: 2 |15:B2|35:Nama B2|70:Jl. B2|100:0 kali pinjam"
                                 "|130:12 item buku|0: ",
                                 "5:RULE", stamp};
        // Ranked by items B2 comes first with 12 against 8, the reverse of the ranking by rentals,
        // where A1 leads with 3 against 0. The same two members therefore prove that each list
        // uses its own counter.
        QTest::newRow("by items, 119 underscores under Kode")
            << "EeLaporanAnggotaRatingItem"
            << top + QStringList{"5:DAFTAR PERINGKAT N BUKU TELAH DIPINJAM", "5:RULE",
                                 "5:No.|15:Kode|35:Nama|70:Alamat|100:Rating N Item Buku",
                                 "5:RULE",
                                 "5: 1 |15:B2|35:Nama B2|70:Jl. B2|100:12 item buku|0: ",
                                 "5: 2 |15:A1|35:Nama A1|70:Jl. A1|100:8 item buku|0: ",
                                 "5:RULE", stamp};
        QTest::newRow("by rentals, NIS")
            << "EeLaporanAnggotaRatingPinjam"
            << top + QStringList{"5:DAFTAR PERINGKAT N KALI PEMINJAMAN", "5:RULE",
                                 "5:No.|15:NIS|35:Nama|70:Alamat|100:Rating Pinjam",
                                 "5:RULE",
                                 "5: 1 |15:A1|35:Nama A1|70:Jl. A1|100:3 kali pinjam|0: ",
                                 "5: 2 |15:B2|35:Nama B2|70:Jl. B2|100:0 kali pinjam|0: ",
                                 "5:RULE", stamp};
        // The printed title ends in SISWA, which the window's label does not have. B2 has no times
        // stored, so both of its cells print as "Never ".
        QTest::newRow("last times, titled for pupils")
            << "EeLaporanAnggotaRatingTanggal"
            << top + QStringList{"5:TANGGAL TRANSAKSI TERAKHIR SISWA", "5:RULE",
                                 "5:No.|15:NIS|35:Nama|70:Alamat|100:Terakhir Pinjam"
                                 "|130:Terakhir Mengembalikan",
                                 "5:RULE",
                                 "5: 1 |15:A1|35:Nama A1|70:Jl. A1|100:05-Mar-2021  14:07"
                                 "|130:Never |0: ",
                                 "5: 2 |15:B2|35:Nama B2|70:Jl. B2|100:Never |130:Never |0: ",
                                 "5:RULE", stamp};
    }

    // Uses its own recorder instead of printed(), because it also checks that exactly one page
    // came out and that no message was shown.
    void printsThePageAsListed()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, page);
        storeHeader();
        QVERIFY(storeMember("A1", "3", "8", {{"RatingTanggal1", "2021-03-05 14:07:00"}}));
        QVERIFY(storeMember("B2", "0", "12"));
        QVERIFY(open(name));
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdLihat");
        QVERIFY(m_seams.messages->shown.isEmpty());
        QCOMPARE(recorder.pages.size(), 1);
        QCOMPARE(recorder.columnLayout(0, ruleOf(name)), page);
    }

    void headerRows_data()
    {
        QTest::addColumn<QString>("name");
        // 0: no row, 1: Nilai01 empty, 2: NULL; an empty value leaves the next on its line.
        QTest::addColumn<int>("header");
        QTest::addColumn<QStringList>("top");
        // Three cases for each of the four windows, twelve rows in total. The window name in the
        // row's tag tells which one failed.
        for (const QString &name : factories().keys()) {
            QTest::addRow("%s, no Header row", qPrintable(name))
                << name << 0 << QStringList{"1: ", "1: "};
            QTest::addRow("%s, empty Nilai01", qPrintable(name))
                << name << 1 << QStringList{"1: ", "5:Jl. Merdeka 5", "5:Bandung ", "1: "};
            QTest::addRow("%s, NULL Nilai01", qPrintable(name))
                << name << 2 << QStringList{"1: ", "5:Jl. Merdeka 5", "5:Bandung ", "1: "};
        }
    }

    // The heading lines vary in number, so the title is looked for right after the expected top
    // and a rule right after that. An unexpected extra line between them would fail one of the two
    // checks.
    void headerRows()
    {
        QFETCH(QString, name);
        QFETCH(int, header);
        QFETCH(QStringList, top);
        if (header > 0)
            storeHeader(header == 1 ? QVariant(QString()) : kNull);
        QVERIFY(storeMember("A1", "1", "1"));
        QVERIFY(open(name));
        const QStringList lines = printed();
        QCOMPARE(lines.mid(0, top.size()), top);
        QVERIFY(lines.value(top.size()).startsWith(QLatin1String("5:")));
        QCOMPARE(lines.value(top.size() + 1), QStringLiteral("5:RULE"));
    }

    void pages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("rowsPerPage");
        // Pairs of member count and rows on each page. A page takes 70 rows, so 71 members give 70
        // and 1, and 130 give 70 and 60. No members means no page at all, not an empty one.
        const QList<QPair<int, QList<int>>> cases{
            {0, {}}, {65, {65}}, {75, {70, 5}}, {130, {70, 60}}, {71, {70, 1}}};
        for (const QString &name : factories().keys())
            for (const auto &c : cases)
                QTest::addRow("%s, %d members", qPrintable(name), c.first)
                    << name << c.first << c.second;
    }

    void pages()
    {
        QFETCH(QString, name);
        QFETCH(int, count);
        QFETCH(QList<int>, rowsPerPage);
        // Codes rise while both counters fall, so all four windows list the members in the same
        // order: M001 has 999, M130 has 870. The zero padding keeps code order equal to number
        // order, as plain "M10" would sort before "M2".
        for (int n = 1; n <= count; ++n)
            QVERIFY(storeMember(QStringLiteral("M%1").arg(n, 3, 10, QLatin1Char('0')),
                                QString::number(1000 - n), QString::number(1000 - n)));
        QVERIFY(open(name));
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdLihat");
        QCOMPARE(recorder.pages.size(), rowsPerPage.size());
        // The print job finishes once however many pages it has, and with an empty list it does
        // not finish at all.
        QCOMPARE(recorder.finished, count > 0 ? 1 : 0);
        // Counts the rows seen on earlier pages. Numbering continues across pages, so with 75
        // members the second page starts with " 71 " and M071.
        int number = 0;
        for (int page = 0; page < rowsPerPage.size(); ++page) {
            const QStringList lines = recorder.columnLayout(page, ruleOf(name));
            const int rows = rowsPerPage.at(page);
            // Two blank lines, the title, a rule, the heads, a rule, the rows, a rule, the stamp.
            QCOMPARE(lines.size(), 6 + rows + 2);
            QCOMPARE(lines.value(3), QStringLiteral("5:RULE"));
            QVERIFY(lines.value(4).startsWith(QLatin1String("5:No.|15:")));
            QVERIFY(lines.value(6).startsWith(QStringLiteral("5: %1 |15:M%2|")
                                                  .arg(number + 1)
                                                  .arg(number + 1, 3, 10, QLatin1Char('0'))));
            number += rows;
            // Rows start at index 6, so the last one is at 5 + rows: on a full page of 70 that is
            // index 75, with the rule at 76 and the stamp at 77.
            QVERIFY(lines.value(5 + rows).startsWith(QStringLiteral("5: %1 |").arg(number)));
            QCOMPARE(lines.value(6 + rows), QStringLiteral("5:RULE"));
            QVERIFY(lines.value(7 + rows).startsWith(QLatin1String("5:Cetak: 13-12-2026")));
        }
        // Confirms that the page sizes add up to the stored count, so no member was lost or
        // printed twice at a page break.
        QCOMPARE(number, count);
    }

    // Separates the two ways to reach the data. Printing uses the rows already listed, so the
    // deleted B2 still prints in first place; activating the window reads the table again, so B2
    // disappears and A1 shows its new counter.
    void activationRefillsAndPrintingDoesNot()
    {
        QVERIFY(storeMember("A1", "2", "5"));
        QVERIFY(storeMember("B2", "3", "1"));
        MemberRankingWindow *first = open("EeLaporanAnggotaRatingPinjam");
        QCOMPARE(column(1), (QStringList{"B2", "A1"}));
        // A rental of three items for A1 saved meanwhile.
        QVERIFY(executeSql(QStringLiteral(
            "UPDATE MASTERPELANGGAN SET Rating = '3', RatingItem = '8' WHERE Kode = 'A1'")));
        QVERIFY(executeSql(QStringLiteral("DELETE FROM MASTERPELANGGAN WHERE Kode = 'B2'")));
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdLihat");
        QVERIFY(recorder.columnLayout(0, 119).value(6).startsWith(QLatin1String("5: 1 |15:B2|")));
        // Focus has to leave the list first, so that opening it again activates it. The same
        // pointer must come back, since a second window would be filled anyway and prove nothing
        // about refilling.
        m_main->FocusHomeScreen();
        QCOMPARE(open("EeLaporanAnggotaRatingPinjam"), first);
        QCOMPARE(column(1), QStringList{"A1"});
        QCOMPARE(column(4), QStringList{"3 kali pinjam"});
        clickAtCentre(window(), "CmdKeluar");
        // The closed window is removed only when pending deletes are processed; until then
        // window() might still find it.
        flushDeletes();
        QVERIFY(!window());
    }

    // The list is filled once before the table is dropped, so the later count of 0 proves that a
    // failed read clears the old rows instead of leaving them on screen.
    void aFailedListIsEmptyAndPrintsNothing()
    {
        QVERIFY(storeMember("A1", "1", "1"));
        QVERIFY(open("EeLaporanAnggotaRatingItem"));
        QCOMPARE(window()->rows()->rowCount(), 1);
        QVERIFY(executeSql(QStringLiteral("DROP TABLE MASTERPELANGGAN")));
        m_main->FocusHomeScreen();
        QVERIFY(open("EeLaporanAnggotaRatingItem"));
        QCOMPARE(window()->rows()->rowCount(), 0);
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdLihat");
        QVERIFY(recorder.pages.isEmpty());
        // A document may have been started, but it must hold no page. The test leaves open whether
        // printing stops before or after that start.
        QVERIFY(recorder.documents.size() <= 1);
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    // Without its column a counter counts as having no value for every member, so the ranking has
    // nothing to sort by and keeps the stored order, B2 before A1. The list by code still sorts
    // and shows its rentals; only the items column is blank.
    void aMissingCounterEmptiesItsCellsOnly()
    {
        QVERIFY(storeMember("B2", "1", "4"));
        QVERIFY(storeMember("A1", "2", "9"));
        QVERIFY(executeSql(QStringLiteral("ALTER TABLE MASTERPELANGGAN DROP COLUMN RatingItem")));
        QVERIFY(open("EeLaporanAnggotaRatingItem"));
        QCOMPARE(column(1), (QStringList{"B2", "A1"}));
        QCOMPARE(column(4), (QStringList{"", ""}));
        m_name.clear();
        QVERIFY(open("EeLaporanAnggotaRating"));
        QCOMPARE(column(4), (QStringList{"2 kali pinjam", "1 kali pinjam"}));
        QCOMPARE(column(5), (QStringList{"", ""}));
    }

    // Quotes, wildcard characters and SQL words in a name must come through storing and listing as
    // plain text. The code is the exception to showing texts unchanged: " A'1 " is listed without
    // its outer blanks.
    void oddTextsShowAsStored()
    {
        const QString quoted = QStringLiteral("O'Brien \"%_\" ; DROP TABLE x");
        QVERIFY(storeMember(" A'1 ", "1", "1", {{"Nama", quoted},
                                               {"Alamat", QString(250, QLatin1Char('x'))}}));
        QVERIFY(open("EeLaporanAnggotaRating"));
        QCOMPARE(column(1), QStringList{"A'1"});
        QCOMPARE(column(2), QStringList{quoted});
        QCOMPARE(column(3), QStringList{QString(250, QLatin1Char('x'))});
        const QStringList lines = printed();
        // A cell past the next tab pushes the rest of its row to the next line.
        QVERIFY(lines.value(6).startsWith(QLatin1String("5: 1 |15:A'1|35:O'Brien")));
        QVERIFY(lines.value(7).startsWith(QLatin1String("100:1 kali pinjam|130:1 item buku")));
    }
};

// Supplies the main function that runs the slots. The class is declared in a .cpp file, so its
// generated meta-object code has to be included below it, or the program would not link.
QTEST_MAIN(TestMemberRankings)
#include "tst_memberrankings.moc"
