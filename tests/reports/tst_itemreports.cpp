/*
 * Drives three report windows of the main window against a temporary database and checks their
 * grids, totals, filters and printed sheets. A typical test adds the optional item columns, stores
 * rows, opens the window with open(), then reads its cells or prints while a PrintRecorder exists
 * and compares the recorded layout. The order matters: the title list fills when it is opened, so
 * rows stored later do not show until it is filled again. init() and cleanup() surround each test
 * and each data row with a new database, test seams and main window, so nothing stored carries
 * over. Slots ending in _data supply the rows for the slot of the same name.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "ListDriving.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"

#include "app/FrmUtama.h"
#include "frames/Shell.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "reports/EeLaporanBarang.h"
#include "reports/EeLaporanBarangRatingPinjam.h"
#include "reports/EeLaporanDVD.h"
#include "reports/ItemReportPrintouts.h"
#include "ui/Fonts.h"

#include <QComboBox>
#include <QLabel>
#include <QtTest>

namespace {

// A valid QVariant that holds a null string, used to store NULL. It differs from QVariant(), which
// is invalid and which titleListPage() reads as "store no Header row".
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));

// The item columns the schema leaves to the spreadsheet import, added as it would.
bool addItemColumns(const QStringList &columns)
{
    // Column names go into the statement text unquoted, so they must be plain identifiers. The
    // loop stops at the first failure, and adding a column that already exists is one:
    // kCatalogueColumns and kPriceColumns both hold Jumlah, so one test cannot add both lists.
    for (const QString &column : columns)
        if (!executeSql(QStringLiteral("ALTER TABLE MASTERBARANG ADD COLUMN %1 TEXT "
                                       "COLLATE NOCASE")
                            .arg(column)))
            return false;
    return true;
}

// The order matches the title list's cells 2 to 9, after the running number and the code, which
// puts Jumlah in cell 8.
const QStringList kCatalogueColumns{"Judul", "Pengarang", "PENERBIT", "ddc", "isbn",
                                    "Rak",   "Jumlah",    "keterangan"};
// HargaJual and HargaPokok are left out because the schema already has HargaJual, as
// itemReportOnTheSchemaAlone() shows, and the tests store both without adding them.
const QStringList kPriceColumns{"Kategori",   "SuplierKode", "SuplierNama", "hargabeli2",
                                "qty1",       "qty2",        "qty3",        "qty4",
                                "hargajual2", "hargajual3",  "hargajual4",  "Jumlah",
                                "satuanjual"};

// The name is derived from the code, so item G1 is expected as "Gas G1" in the item report.
// Columns named in fields must exist in the table before the call.
bool storeItem(const QString &kode, const QVariantMap &fields = {})
{
    return insertRow(Tbl::MASTERBARANG, {{"Kode", kode}, {"Nama", "Gas " + kode}}, fields);
}

// Codes are padded to three digits, B001, B002 and so on, so that their text order equals their
// number order up to 999 rows.
bool storeItems(int count, const QVariantMap &fields = {})
{
    for (int i = 1; i <= count; ++i)
        if (!storeItem(QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0')), fields))
            return false;
    return true;
}

// The first value has blanks around it on purpose: the title list prints it as " Toko Gas ", the
// other two reports print "Toko Gas". The second value can be replaced to test empty and NULL
// header lines.
bool storeHeader(const QVariant &second = "Jl. Merdeka 5")
{
    return insertRow(Tbl::Pengaturan, {{Col::Jenis, "Header"},
                                       {Col::Nilai01, " Toko Gas "},
                                       {Col::Nilai02, second},
                                       {Col::Nilai03, "Bandung"}});
}

// How many rows each sheet prints: lines that begin with a running number.
QList<int> rowsPerPage(const PrintRecorder &recorder, int numberColumn)
{
    // The result has one entry for each recorded sheet. A sheet without item rows counts as 0, and
    // a printout without sheets gives an empty list, so {61, 0} and {61} tell a trailing sheet
    // from none.
    QList<int> counts;
    for (int p = 0; p < recorder.pages.size(); ++p) {
        int n = 0;
        // Only the first piece of a line is looked at, and it must stand in the report's number
        // column: 1 for the title list, 3 for the ranking, 5 for the item report. Headings such as
        // "No." and the "Cetak:" footer convert to 0 and are not counted.
        for (const QList<PrintRecorder::Piece> &line : recorder.pieces(p))
            if (!line.isEmpty() && line.first().column == numberColumn
                && line.first().text.trimmed().toInt() > 0)
                ++n;
        counts << n;
    }
    return counts;
}

} // namespace

// The title list, the item ranking and the item report, opened in the main window,
// listed and printed.
class TestItemReports : public QObject
{
    Q_OBJECT

private:
    // Replaced in init() for each test, and released in cleanup() only after the windows are
    // closed.
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    // A plain pointer that is valid between init() and cleanup(). It is set back to null once the
    // window has been closed.
    FrmUtama *m_main = nullptr;

    // Opens the child window of class T, or brings back the one already open, which the activation
    // tests rely on when they compare the two pointers. The class name serves as the key, so T
    // needs its own Q_OBJECT macro.
    template<class T>
    T *open()
    {
        shell()->openChild(QLatin1String(T::staticMetaObject.className()),
                           [] { return new T; });
        // The window is looked up again by the same key and cast, so the result is null if no
        // window of that type is found.
        return qobject_cast<T *>(
            m_main->findChildWindow(QLatin1String(T::staticMetaObject.className())));
    }
    // Reads the cells of the grid from top to bottom, so comparing the list checks the values, the
    // row order and the row count at once.
    static QStringList column(const ReportWindow *window, int k)
    {
        QStringList cells;
        for (int row = 0; row < window->rows()->rowCount(); ++row)
            cells << window->rows()->cell(row, k);
        return cells;
    }
    // The name must belong to a QLabel inside the window, because the result of findChild is used
    // directly.
    static QString label(const QWidget *window, const char *name)
    {
        return window->findChild<QLabel *>(QLatin1String(name))->text();
    }
    static QStringList entries(const QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }

private slots:
    // Runs once before the first test, so the font substitutions are in place before any window or
    // printout is made.
    void initTestCase() { installFontSubstitutions(); }

    // Qt Test calls this before each test function and again for each data row.
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        // A fixed time makes the printed footer predictable: it appears as "Cetak: 13-12-2026
        // 10:00" in the expected layouts.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0));
        QVERIFY(m_temp->openWithSchema());
        // The right is stored before the main window is opened for the same user.
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("laporan")}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
        m_main->resize(1366, 768);
    }

    void cleanup()
    {
        // The windows go first and the database last, so that no window is still open when the
        // database it reads is removed.
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_temp.reset();
    }

    // --- the title list ---

    void addCopies_data()
    {
        // Columns: the running total, the Jumlah text of the next row, and the total after adding
        // it. The sum is rounded to a whole number at each step, with halves going to the even
        // neighbour.
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QVariant>("jumlah");
        QTest::addColumn<qint64>("after");
        // 0 + 2.5 = 2.5 lies between 2 and 3 and goes to the even 2.
        QTest::newRow("a half to the even neighbour below") << qint64(0) << QVariant("2.5")
                                                           << qint64(2);
        // 2 + 2.5 = 4.5 goes to 4, where rounding halves up would give 5.
        QTest::newRow("a half to the even neighbour above") << qint64(2) << QVariant("2.5")
                                                           << qint64(4);
        QTest::newRow("past 32 bits") << qint64(2147483647) << QVariant("1")
                                      << qint64(2147483648);
        // -1 - 0.5 = -1.5 lies between -2 and -1 and goes to the even -2.
        QTest::newRow("a negative half") << qint64(-1) << QVariant("-0.5") << qint64(-2);
        // The leading number is used and the rest ignored, so 1 + 12 = 13. A text that starts with
        // letters counts as 0.
        QTest::newRow("digits then letters") << qint64(1) << QVariant("12abc") << qint64(13);
        QTest::newRow("letters") << qint64(1) << QVariant("abc") << qint64(1);
        QTest::newRow("no value") << qint64(5) << kNull << qint64(5);
        // The sum would be 9223372036854776000, above the qint64 limit of 9223372036854775807, so
        // the row leaves the total as it was.
        QTest::newRow("past 64 bits is skipped")
            << qint64(9223372036854775000) << QVariant("1000") << qint64(9223372036854775000);
        // 1e999 has no finite double value, so this row too leaves the total unchanged.
        QTest::newRow("beyond a double is skipped") << qint64(7) << QVariant("1e999")
                                                   << qint64(7);
        // 9007199254740993 is 2^53 + 1, which a double cannot hold. A total that passed through a
        // double would lose its last digit.
        QTest::newRow("a large total keeps its digits")
            << qint64(9007199254740993) << QVariant("1") << qint64(9007199254740994);
    }

    void addCopies()
    {
        QFETCH(qint64, total);
        QFETCH(QVariant, jumlah);
        QFETCH(qint64, after);
        // The leading :: selects the free function under test; without it the name would mean this
        // slot.
        QCOMPARE(::addCopies(total, jumlah), after);
    }

    void titleListTotal_data()
    {
        QTest::addColumn<QVariantList>("jumlah");
        QTest::addColumn<QString>("total");
        // 0 + 2.5 gives 2, then 2 + 2.5 = 4.5 gives 4. Adding first and rounding once would give
        // 5.
        QTest::newRow("halves rounded after each row") << QVariantList{"2.5", "2.5"} << "4";
        QTest::newRow("a large Jumlah is added")
            << QVariantList{"2147483647", "1"} << "2147483648";
        QTest::newRow("no value, letters, a trailing word")
            << QVariantList{kNull, "abc", "12 tabung", ""} << "12";
        // 0 - 3.5 goes to the even -4, then -4 + 1 = -3. Rounding only the final -2.5 would give
        // -2.
        QTest::newRow("negative halves") << QVariantList{"-3.5", "1"} << "-3";
    }

    void titleListTotal()
    {
        QFETCH(QVariantList, jumlah);
        QFETCH(QString, total);
        QVERIFY(addItemColumns(kCatalogueColumns));
        // The codes K0, K1 and so on keep the list, which is sorted by code, in the order of the
        // data, so the cells can be compared one to one below.
        for (int i = 0; i < jumlah.size(); ++i)
            QVERIFY(storeItem(QStringLiteral("K%1").arg(i), {{"Jumlah", jumlah.at(i)}}));
        EeLaporanDVD *window = open<EeLaporanDVD>();
        QVERIFY(window);
        QCOMPARE(label(window, "TxtTotalJumlah"), "Total Jumlah Koleksi = " + total);
        // The grid shows each Jumlah as it was stored, even if the total reads it as 0 or rounds
        // it. NULL shows as an empty cell.
        QStringList cells;
        for (const QVariant &value : jumlah)
            cells << (value.isNull() ? QString() : value.toString());
        QCOMPARE(column(window, 8), cells);
    }

    void titleListCellsInCodeOrder()
    {
        QVERIFY(addItemColumns(kCatalogueColumns));
        // The blanks around this title are kept in the cell, as the comparison of the third row
        // shows.
        QVERIFY(storeItem("9", {{"Judul", " Tabung 3 kg "}, {"Pengarang", "Pertamina"},
                                {"PENERBIT", "P"}, {"ddc", "665"}, {"isbn", "978"},
                                {"Rak", "A1"}, {"Jumlah", "3"}, {"keterangan", "baru"}}));
        QVERIFY(storeItem("10", {{"Judul", kNull}}));
        QVERIFY(storeItem("2"));
        EeLaporanDVD *window = open<EeLaporanDVD>();
        QCOMPARE(column(window, 0), (QStringList{"1", "2", "3"}));
        // Codes sort as text, so "10" comes before "2" and "2" before "9", although they were
        // stored in another order.
        QCOMPARE(column(window, 1), (QStringList{"10", "2", "9"}));
        QCOMPARE(window->rows()->cells(2),
                 (QStringList{"3", "9", " Tabung 3 kg ", "Pertamina", "P", "665", "978", "A1",
                              "3", "baru"}));
        // Code "10" has a NULL title and nothing in the other columns, and both cases show as
        // empty cells.
        QCOMPARE(window->rows()->cells(0).mid(2), QStringList(8, QString()));
    }

    void titleListOnTheSchemaAloneShowsCodes()
    {
        // No optional column is added here: the window must still list the code, leave the other
        // eight cells empty and count the copies as 0.
        QVERIFY(storeItem("A1"));
        EeLaporanDVD *window = open<EeLaporanDVD>();
        QCOMPARE(column(window, 1), QStringList{"A1"});
        QCOMPARE(window->rows()->cells(0).mid(2), QStringList(8, QString()));
        QCOMPARE(label(window, "TxtTotalJumlah"), QStringLiteral("Total Jumlah Koleksi = 0"));
    }

    void titleListWithoutItemTable()
    {
        // With no table to read, the window still opens with an empty list and a total of 0, and
        // no message is shown.
        QVERIFY(executeSql(QStringLiteral("DROP TABLE MASTERBARANG")));
        EeLaporanDVD *window = open<EeLaporanDVD>();
        QCOMPARE(window->rows()->rowCount(), 0);
        QCOMPARE(label(window, "TxtTotalJumlah"), QStringLiteral("Total Jumlah Koleksi = 0"));
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void titleListActivationDoesNotRefill()
    {
        QVERIFY(storeItem("A1"));
        EeLaporanDVD *window = open<EeLaporanDVD>();
        // Stored after the window was filled, so it can only show up if the window reads the table
        // again.
        QVERIFY(storeItem("A2"));
        // Opening another report takes the activation away, so that the next open() activates the
        // title list again without creating a new one.
        QVERIFY(open<EeLaporanBarangRatingPinjam>());
        QCOMPARE(open<EeLaporanDVD>(), window);
        QCOMPARE(column(window, 1), QStringList{"A1"});
        // An explicit call is what reads the table again, and only then does A2 appear.
        window->IsiLV1();
        QCOMPARE(column(window, 1), (QStringList{"A1", "A2"}));
    }

    void titleListPages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("perPage");
        QTest::addColumn<QString>("lastLine");
        const QString stamp = QStringLiteral("1:Cetak: 13-12-2026 10:00   Oleh: admin");
        // An empty list still prints one sheet, unlike the ranking and the item report, which
        // print none.
        QTest::newRow("no rows: one page, the total alone")
            << 0 << QList<int>{0} << "101:Total Jumlah Koleksi = 0";
        // The total shares a line with the footer when both end on the same sheet: the stamp in
        // column 1, the total in column 101.
        QTest::newRow("59 rows: the total on the footer's line")
            << 59 << QList<int>{59} << stamp + "|101:Total Jumlah Koleksi = 59";
        // All 61 rows fit on the first sheet but the total does not, so it moves to a second sheet
        // with no heading and no footer.
        QTest::newRow("61 rows: a sheet with the total alone after them")
            << 61 << QList<int>{61, 0} << "101:Total Jumlah Koleksi = 61";
        // A full sheet holds 70 rows, so 75 rows leave 5 for the second, where there is room for
        // the footer and the total.
        QTest::newRow("75 rows: 70 and 5")
            << 75 << QList<int>{70, 5} << stamp + "|101:Total Jumlah Koleksi = 75";
    }

    void titleListPages()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, perPage);
        QFETCH(QString, lastLine);
        QVERIFY(addItemColumns(kCatalogueColumns));
        QVERIFY(storeHeader());
        QVERIFY(storeItems(count, {{"Jumlah", "1"}}));
        EeLaporanDVD *window = open<EeLaporanDVD>();
        // Created before the click so that it is there to record while the report prints.
        PrintRecorder recorder;
        clickAtCentre(window, "CmdLihat");
        QCOMPARE(rowsPerPage(recorder, 1), perPage);
        const QStringList last = recorder.columnLayout(recorder.pages.size() - 1, 124);
        QCOMPARE(last.last(), lastLine);
        // In these two cases the last sheet holds the total and nothing else, so it has exactly
        // one line.
        if (count == 0 || count == 61)
            QCOMPARE(last.size(), 1);
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    // A fill that fails keeps the rows and the total shown, and so what they print.
    void titleListFillThatFailsKeepsItsPrintout()
    {
        QVERIFY(addItemColumns(kCatalogueColumns));
        QVERIFY(storeItems(3, {{"Jumlah", "2"}}));
        EeLaporanDVD *window = open<EeLaporanDVD>();
        // Each call uses its own recorder, so the two printouts are recorded apart and can be
        // compared as a whole.
        const auto printed = [window] {
            PrintRecorder recorder;
            window->CetakLAPORAN();
            return recorder.columnLayout(0, 124);
        };
        const QStringList before = printed();
        QVERIFY(before.last().endsWith(QLatin1String("|101:Total Jumlah Koleksi = 6")));
        // The failure is set on the second of three rows, so the new fill has already read B001
        // when it breaks off. A fill that cleared the grid or the total first would show here.
        QVERIFY(failReadingRow(Tbl::MASTERBARANG, QStringLiteral("Kode"), QStringLiteral("B002")));
        window->IsiLV1();
        // The failed fill is reported exactly once; the earlier fill and printout showed nothing.
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(label(window, "TxtTotalJumlah"), QStringLiteral("Total Jumlah Koleksi = 6"));
        QCOMPARE(printed(), before);
    }

    void titleListPage_data()
    {
        QTest::addColumn<QVariant>("second");
        QTest::addColumn<QStringList>("top");
        // In these layouts "0: " is a line printed as one blank at column 0, while an empty string
        // is a line that carries no text.
        QTest::newRow("header values as stored")
            << QVariant("Jl. Merdeka 5")
            << QStringList{"0: ", "1: Toko Gas ", "1:Jl. Merdeka 5", "1:Bandung", "0: "};
        QTest::newRow("an empty value prints an empty line")
            << QVariant("") << QStringList{"0: ", "1: Toko Gas ", "", "1:Bandung", "0: "};
        QTest::newRow("a NULL value too")
            << kNull << QStringList{"0: ", "1: Toko Gas ", "", "1:Bandung", "0: "};
        // Without the row the three header lines are left out.
        QTest::newRow("no Header row") << QVariant() << QStringList{"0: ", "0: "};
    }

    void titleListPage()
    {
        QFETCH(QVariant, second);
        QFETCH(QStringList, top);
        QVERIFY(addItemColumns(kCatalogueColumns));
        // NULL and the empty text are valid variants and do store the row; only the invalid
        // QVariant() of the last data row skips it.
        if (second.isValid())
            QVERIFY(storeHeader(second));
        // The shelf R9 is stored but not expected anywhere below: the printout has fewer columns
        // than the grid.
        QVERIFY(storeItem("A1", {{"Judul", "Tabung"}, {"Pengarang", "PT"}, {"Jumlah", "2.5"},
                                 {"Rak", "R9"}}));
        EeLaporanDVD *window = open<EeLaporanDVD>();
        PrintRecorder recorder;
        clickAtCentre(window, "CmdLihat");
        QCOMPARE(recorder.pages.size(), 1);
        // The row prints Jumlah as stored, 2.5, while the total below it is rounded to the even 2.
        QCOMPARE(recorder.columnLayout(0, 124),
                 (top + QStringList{"1:LAPORAN DATA BUKU", "1:RULE",
                                   "1:No.|11:Kode|31:Judul|101:Pengarang|141:Jumlah", "1:RULE",
                                   "1: 1 |11:A1|31:Tabung|101:PT|141:2.5|0: ", "1:RULE",
                                   "1:Cetak: 13-12-2026 10:00   Oleh: admin|101:"
                                   "Total Jumlah Koleksi = 2"}));
        for (const PrintedText &text : recorder.pages.at(0).texts) {
            QCOMPARE(text.faceAsked, QStringLiteral("Verdana"));
            QCOMPARE(text.size, 7.0);
            QVERIFY(!text.bold);
        }
    }

    // --- the item ranking ---

    void rankingWithoutRatingColumnIsEmpty()
    {
        // The Rating column is left out on purpose. The window must then stay empty, and printing
        // must create neither a sheet nor a document, without a message.
        QVERIFY(addItemColumns({"Judul", "Pengarang"}));
        QVERIFY(storeItem("A1"));
        auto *window = open<EeLaporanBarangRatingPinjam>();
        QCOMPARE(window->rows()->rowCount(), 0);
        PrintRecorder recorder;
        clickAtCentre(window, "CmdLihat");
        QCOMPARE(recorder.pages.size(), 0);
        QCOMPARE(recorder.documents.size(), 0);
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void ratingCountText_data()
    {
        QTest::addColumn<QVariant>("rating");
        QTest::addColumn<QString>("cell");
        QTest::newRow("whole") << QVariant("7") << "7 kali dipinjam";
        // The number is written again from its value, so the trailing zero of 2.50 is dropped.
        QTest::newRow("trailing zero") << QVariant("2.50") << "2.5 kali dipinjam";
        QTest::newRow("empty") << QVariant("") << "0 kali dipinjam";
        // Blanks are removed before the number is read, so " 1 2" becomes 12 and not 1.
        QTest::newRow("blanks inside") << QVariant(" 1 2") << "12 kali dipinjam";
        // Reading stops at the comma, which is neither a decimal sign nor a thousands sign here,
        // so 1,500 gives 1.
        QTest::newRow("comma after a digit") << QVariant("1,500") << "1 kali dipinjam";
        // NULL gives an empty cell, while an empty text counts as 0.
        QTest::newRow("NULL") << kNull << "";
    }

    void ratingCountText()
    {
        QFETCH(QVariant, rating);
        QFETCH(QString, cell);
        QCOMPARE(::ratingCountText(rating), cell);
    }

    // Texts the database orders as text, ranked by the number each shows.
    void rankingOrder()
    {
        QVERIFY(addItemColumns({"Judul", "Pengarang", "Rating"}));
        // As text, "9" would rank above "12" and "abc" above both. By number the values are 12 for
        // C and E, 9 for B1 and B2, and 0 for A, D and F; G has no value.
        const QList<QPair<QString, QVariant>> items{
            {"A", "abc"}, {"B1", "9.0"}, {"B2", "9"}, {"C", "12"},
            {"D", "0"},   {"E", " 1 2"}, {"F", ""},   {"G", kNull}};
        // The codes are stored with a blank on each side, but the grid is expected to show them
        // without.
        for (const auto &item : items)
            QVERIFY(storeItem(" " + item.first + " ", {{"Rating", item.second},
                                                       {"Judul", "J" + item.first},
                                                       {"Pengarang", kNull}}));
        auto *window = open<EeLaporanBarangRatingPinjam>();
        QCOMPARE(column(window, 0), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
        // Highest number first, with equal numbers in code order, and the item without a value at
        // the end, after those that count as 0.
        QCOMPARE(column(window, 1), (QStringList{"C", "E", "B1", "B2", "A", "D", "F", "G"}));
        QCOMPARE(column(window, 2),
                 (QStringList{"JC", "JE", "JB1", "JB2", "JA", "JD", "JF", "JG"}));
        QCOMPARE(column(window, 3), QStringList(8, QString()));
        QCOMPARE(column(window, 4),
                 (QStringList{"12 kali dipinjam", "12 kali dipinjam", "9 kali dipinjam",
                              "9 kali dipinjam", "0 kali dipinjam", "0 kali dipinjam",
                              "0 kali dipinjam", ""}));
    }

    void rankingRefillsAtActivation()
    {
        QVERIFY(addItemColumns({"Rating"}));
        QVERIFY(storeItem("A1", {{"Rating", "1"}}));
        auto *window = open<EeLaporanBarangRatingPinjam>();
        // Stored while the ranking is open, with a higher rating than A1, so after the refill it
        // must take the first place.
        QVERIFY(storeItem("A2", {{"Rating", "2"}}));
        QVERIFY(open<EeLaporanDVD>());
        // The same window comes back, but unlike the title list it reads the table again when
        // activated.
        QCOMPARE(open<EeLaporanBarangRatingPinjam>(), window);
        QCOMPARE(column(window, 1), (QStringList{"A2", "A1"}));
    }

    void rankingPages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("perPage");
        QTest::newRow("one row") << 1 << QList<int>{1};
        // The ranking prints no total, so 61 rows need no second sheet, where the title list with
        // as many rows does.
        QTest::newRow("61 rows on one page, no blank sheet after") << 61 << QList<int>{61};
        QTest::newRow("75 rows: 70 and 5") << 75 << QList<int>{70, 5};
    }

    void rankingPages()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, perPage);
        QVERIFY(addItemColumns({"Judul", "Pengarang", "Rating"}));
        // The empty second value tests the one header line this report treats differently from the
        // title list, which prints an empty line for it.
        QVERIFY(storeHeader(""));
        QVERIFY(storeItems(count, {{"Rating", "2.50"}, {"Judul", "T"}, {"Pengarang", "P"}}));
        auto *window = open<EeLaporanBarangRatingPinjam>();
        PrintRecorder recorder;
        clickAtCentre(window, "CmdLihat");
        QCOMPARE(rowsPerPage(recorder, 3), perPage);
        const QStringList page = recorder.columnLayout(0, 134);
        // The empty second value takes no line of its own.
        // Column 145 of a 7-point line lies near the sheet's right edge, which cuts the rest.
        QCOMPARE(page.mid(0, 8),
                 (QStringList{"0: ", "3: Toko Gas ", "3:Bandung|0: ", "0: ",
                              "3:PERINGKAT BUKU TERBANYAK DIPINJAM", "3:RULE",
                              "3:No.|10:KODE|30:JUDUL|110:PENGARANG|145:RATING DIPI", "3:RULE"}));
        QCOMPARE(page.at(8),
                 QStringLiteral("3: 1 |10:B001|30:T|110:P|145:2.5 kali dipin"));
        // The footer and a blank line close the first sheet, also when more rows follow on the
        // next one.
        QCOMPARE(page.mid(page.size() - 2),
                 (QStringList{"3:Cetak: 13-12-2026 10:00   Oleh: admin|0: ", "0: "}));
        // Lines count from 0, so the bold lines run from the first header value to the title: 1
        // "Toko Gas", 2 "Bandung", 3 blank, 4 the title. The table and the footer are not bold.
        for (const PrintedText &text : recorder.pages.at(0).texts)
            QCOMPARE(text.bold, text.line >= 1 && text.line <= 4);
    }

    // --- the item report ---

    void itemFilters_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QStringList>("listed");
        const QStringList all{"G1", "G2", "G3", "G4"};
        QTest::newRow("SEMUA") << "SEMUA" << "SEMUA" << all;
        // The word for "no filter" is recognised in any case and with blanks around it.
        QTest::newRow("Semua and semua between blanks") << "Semua" << " semua " << all;
        QTest::newRow("a category") << "Gas" << "SEMUA" << QStringList{"G1", "G2"};
        QTest::newRow("a category in other case, blanks around")
            << " GAS " << "semua" << QStringList{"G1", "G2"};
        // G3 is stored with "s1", so supplier codes too match without regard to case.
        QTest::newRow("a supplier") << "SEMUA" << "S1" << QStringList{"G1", "G3"};
        // A code must match as a whole; "S" alone finds nothing.
        QTest::newRow("part of a supplier code") << "SEMUA" << "S" << QStringList{};
        QTest::newRow("both") << "Gas" << "S1" << QStringList{"G1"};
        // The quote is compared as part of the text, so the condition behind it has no effect and
        // no item matches.
        QTest::newRow("a quote") << "x' OR '1'='1" << "SEMUA" << QStringList{};
        // The signs % and _ stand for themselves here. As wildcards, "%" and "_1" would have
        // listed G1.
        QTest::newRow("wildcards") << "%" << "_1" << QStringList{};
        QTest::newRow("300 characters") << QString(300, QLatin1Char('g')) << "SEMUA"
                                        << QStringList{};
        // An emptied box is no "SEMUA": it asks for the items without a category text.
        QTest::newRow("an emptied category") << "" << "SEMUA" << QStringList{};
        QTest::newRow("a category of blanks") << "   " << "SEMUA" << QStringList{};
    }

    void itemFilters()
    {
        QFETCH(QString, category);
        QFETCH(QString, supplier);
        QFETCH(QStringList, listed);
        QVERIFY(addItemColumns(kPriceColumns));
        QVERIFY(storeItem("G1", {{"Kategori", "Gas"}, {"SuplierKode", "S1"}}));
        QVERIFY(storeItem("G2", {{"Kategori", "gas"}, {"SuplierKode", "S2"}}));
        QVERIFY(storeItem("G3", {{"Kategori", "Air"}, {"SuplierKode", "s1"}}));
        // With neither category nor supplier, this item is listed only when both boxes say SEMUA.
        // An empty category does not find it, because NULL is not equal to an empty text.
        QVERIFY(storeItem("G4", {{"Kategori", kNull}, {"SuplierKode", kNull}}));
        auto *window = open<EeLaporanBarang>();
        // Both boxes are set before the list is read, so the expected codes are those that pass
        // both filters.
        typeInto(window, "TxtKategori", category);
        typeInto(window, "TxtSuplier", supplier);
        QCOMPARE(column(window, 1), listed);
        QCOMPARE(label(window, "TxtHeader"), QStringLiteral("LAPORAN DATA BARANG"));
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void itemCellsAndCombos()
    {
        QVERIFY(addItemColumns(kPriceColumns));
        // The schema has neither this table nor MASTERSUPLIER, so the test creates both before it
        // opens the window that fills its boxes from them.
        QVERIFY(executeSql(QStringLiteral("CREATE TABLE Kategori (Kategori TEXT)")));
        QVERIFY(executeSql(QStringLiteral("INSERT INTO Kategori VALUES ('Gas'), (NULL), "
                                          "('Air')")));
        QVERIFY(executeSql(QStringLiteral("CREATE TABLE MASTERSUPLIER (Kode TEXT)")));
        QVERIFY(executeSql(QStringLiteral("INSERT INTO MASTERSUPLIER VALUES ('S2'), ('S1')")));
        // Purchase price and hargabeli2 differ, 900 against 1000, so the cell that shows 1000
        // proves which of the two columns is listed.
        QVERIFY(storeItem("G1", {{"Kategori", "Gas"}, {"SuplierKode", "S1"},
                                 {"SuplierNama", "PT Satu"}, {"HargaPokok", "900"},
                                 {"hargabeli2", "1000"}, {"HargaJual", "1500"},
                                 {"qty1", "1"}, {"hargajual2", "1400"}, {"qty2", "10"},
                                 {"hargajual3", "1300"}, {"qty3", "50"},
                                 {"hargajual4", "1200"}, {"qty4", "100"}, {"Jumlah", "7"},
                                 {"satuanjual", "tabung"}}));
        auto *window = open<EeLaporanBarang>();
        // SEMUA comes first, then the categories in the order stored, not sorted; the NULL
        // category gives no entry.
        QCOMPARE(entries(window->combo("TxtKategori")), (QStringList{"SEMUA", "Gas", "Air"}));
        QCOMPARE(entries(window->combo("TxtSuplier")), (QStringList{"SEMUA", "S2", "S1"}));
        QCOMPARE(window->rows()->cells(0),
                 (QStringList{"1", "G1", "Gas G1", "Gas", "S1", "PT Satu", "1000", "1500", "1",
                              "1400", "10", "1300", "50", "1200", "100", "7", "tabung"}));
        // The only item belongs to S1, so choosing S2 empties the list. The choice also moves the
        // focus to CmdKeluar.
        chooseEntry(window->combo("TxtSuplier"), QStringLiteral("S2"));
        QCOMPARE(window->rows()->rowCount(), 0);
        QCOMPARE(focusedIn(window), window->findChild<QWidget *>(QStringLiteral("CmdKeluar")));
    }

    void itemReportOnTheSchemaAlone()
    {
        QVERIFY(storeItem("G1", {{"HargaJual", "1500"}}));
        auto *window = open<EeLaporanBarang>();
        QCOMPARE(entries(window->combo("TxtKategori")), QStringList{"SEMUA"});
        QCOMPARE(entries(window->combo("TxtSuplier")), QStringList{"SEMUA"});
        // HargaJual is in the schema and keeps its value; each column that the table lacks gives
        // an empty cell instead of a failed fill.
        QCOMPARE(window->rows()->cells(0),
                 (QStringList{"1", "G1", "Gas G1", "", "", "", "", "1500", "", "", "", "", "",
                              "", "", "", ""}));
        // Even the column's own name, which a quoted name would have read as a text.
        for (const char *typed : {"Gas", "Kategori"}) {
            // SQLite can read a double-quoted name that matches no column as a text. The filter
            // would then compare "Kategori" with itself and list every item.
            typeInto(window, "TxtKategori", QLatin1String(typed));
            QCOMPARE(window->rows()->rowCount(), 0);
        }
        // The category filter is lifted first, so that an empty list below can only come from the
        // supplier filter.
        typeInto(window, "TxtKategori", QStringLiteral("SEMUA"));
        typeInto(window, "TxtSuplier", QStringLiteral("SuplierKode"));
        QCOMPARE(window->rows()->rowCount(), 0);
        QCOMPARE(label(window, "TxtHeader"), QStringLiteral("LAPORAN DATA BARANG"));
    }

    void itemPages_data()
    {
        QTest::addColumn<bool>("catalogue");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("perPage");
        // Both printouts must break at the same places: 80 rows fill a sheet, the 81st starts a
        // second, and an empty list prints none.
        for (const bool catalogue : {false, true}) {
            const char *name = catalogue ? "catalogue" : "item list";
            QTest::addRow("%s, 49 rows", name) << catalogue << 49 << QList<int>{49};
            QTest::addRow("%s, 50 rows", name) << catalogue << 50 << QList<int>{50};
            QTest::addRow("%s, 80 rows", name) << catalogue << 80 << QList<int>{80};
            QTest::addRow("%s, 81 rows", name) << catalogue << 81 << QList<int>{80, 1};
            QTest::addRow("%s, no rows", name) << catalogue << 0 << QList<int>{};
        }
    }

    void itemPages()
    {
        QFETCH(bool, catalogue);
        QFETCH(int, count);
        QFETCH(QList<int>, perPage);
        QVERIFY(addItemColumns(kPriceColumns));
        QVERIFY(storeHeader());
        QVERIFY(storeItems(count, {{"HargaJual", "1500"}, {"qty1", "1"}}));
        auto *window = open<EeLaporanBarang>();
        PrintRecorder recorder;
        clickAtCentre(window, catalogue ? "CmdCetakKatalog" : "CmdCetak");
        QCOMPARE(rowsPerPage(recorder, 5), perPage);
        // The heading and the footer are checked on each sheet, since both are repeated there.
        // With no rows there are no sheets and the loop does not run.
        for (int p = 0; p < recorder.pages.size(); ++p) {
            const QStringList page = recorder.columnLayout(p, 139);
            QCOMPARE(page.at(3), QStringLiteral("5:Toko Gas"));
            QCOMPARE(page.at(7), catalogue ? QStringLiteral("5:KATALOG HARGA")
                                           : QStringLiteral("5:LAPORAN DATA BARANG"));
            // In the catalogue the last text of a sheet is the note, which is smaller than the
            // rest and in italics.
            const PrintedText &last = recorder.pages.at(p).texts.last();
            if (catalogue) {
                QCOMPARE(page.last(), "5:" + priceCatalogueNote());
                QCOMPARE(last.size, 5.0);
                QVERIFY(last.italic);
            } else {
                QCOMPARE(page.last(), QStringLiteral("5:Cetak: 13-12-2026 10:00  Oleh: admin"));
            }
            for (const PrintedText &text : recorder.pages.at(p).texts) {
                // The note is recognised by its address, not by its text. This works because both
                // references point into the same recorded list.
                if (&text == &last && catalogue)
                    continue;
                QCOMPARE(text.size, 6.0);
                QVERIFY(!text.italic);
            }
        }
    }

    // Without the "Header" row no header text is printed: the lines above the title. The
    // ranking prints blank lines as one space, the item report as nothing.
    void withoutTheHeaderRow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("top");
        // "ranking" is no button name but a mark that tells the test to open the other window.
        QTest::newRow("item ranking") << "ranking" << "3:PERINGKAT BUKU TERBANYAK DIPINJAM"
                                      << QStringList{"0: ", "0: ", "0: "};
        // The three blank lines above the header lines and the one below them stay.
        const QStringList blank4{"", "", "", ""};
        QTest::newRow("item list") << "CmdCetak" << "5:LAPORAN DATA BARANG" << blank4;
        QTest::newRow("catalogue") << "CmdCetakKatalog" << "5:KATALOG HARGA" << blank4;
    }

    void withoutTheHeaderRow()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QStringList, top);
        // The ranking and the item report need different columns. The two lists share no name, so
        // both can be added to the same table.
        QVERIFY(addItemColumns(kPriceColumns));
        QVERIFY(addItemColumns({"Judul", "Pengarang", "Rating"}));
        QVERIFY(storeItem("G1", {{"Rating", "1"}}));
        PrintRecorder recorder;
        if (button == QLatin1String("ranking"))
            clickAtCentre(open<EeLaporanBarangRatingPinjam>(), "CmdLihat");
        else
            clickAtCentre(open<EeLaporanBarang>(), button.toLatin1().constData());
        QCOMPARE(recorder.pages.size(), 1);
        const QStringList page = recorder.columnLayout(0, button == "ranking" ? 134 : 139);
        // Takes the lines above the title. If the title is missing, indexOf gives -1 and mid
        // returns the whole page, so the comparison fails as it should.
        QCOMPARE(page.mid(0, page.indexOf(title)), top);
    }

    void itemPage_data()
    {
        QTest::addColumn<bool>("catalogue");
        QTest::addColumn<QStringList>("expected");
        // The empty fifth entry is the line of the empty second header value; the last one is the
        // blank line before the title.
        const QStringList top{"", "", "", "5:Toko Gas", "", "5:Bandung", ""};
        // The item list prints the supplier, the purchase price and the first selling price, and
        // leaves out the quantities and further prices.
        QTest::newRow("item list")
            << false
            << (top + QStringList{"5:LAPORAN DATA BARANG", "5:RULE",
                                  "5:No.|15:Kode|40:Nama|80:Kategori|100:Kode Suplier|"
                                  "120:Nama Suplier|150:HargaBeli|165:HargaJual 1",
                                  "5:RULE", "5: 1 |15:G1|40:Gas G1|80:Gas|100:S1|120:PT|"
                                  "150:1000|165:1500", "5:RULE",
                                  "5:Cetak: 13-12-2026 10:00  Oleh: admin"});
        // The catalogue replaces supplier and purchase price with four pairs of price and
        // quantity. The first pair is HargaJual with qty1, here 1500 and 1, and the note follows
        // the footer.
        QTest::newRow("catalogue")
            << true
            << (top + QStringList{"5:KATALOG HARGA", "5:RULE",
                                  "5:No.|15:Kode|40:Nama|80:Kategori|100:Harga1|110:Qty1|"
                                  "120:Harga2|130:Qty2|140:Harga3|150:Qty3|160:Harga4|170:Qty4",
                                  "5:RULE", "5: 1 |15:G1|40:Gas G1|80:Gas|100:1500|110:1|"
                                  "120:1400|130:10|140:1300|150:50|160:1200|170:100",
                                  "5:RULE", "5:Cetak: 13-12-2026 10:00  Oleh: admin",
                                  "5:" + priceCatalogueNote()});
    }

    // An empty header value prints an empty line; the title in capitals.
    void itemPage()
    {
        QFETCH(bool, catalogue);
        QFETCH(QStringList, expected);
        QVERIFY(addItemColumns(kPriceColumns));
        QVERIFY(storeHeader(""));
        // Each price and quantity has a different value, so a column printed in the wrong place
        // shows up in the comparison.
        QVERIFY(storeItem("G1", {{"Kategori", "Gas"}, {"SuplierKode", "S1"},
                                 {"SuplierNama", "PT"}, {"hargabeli2", "1000"},
                                 {"HargaJual", "1500"}, {"qty1", "1"}, {"hargajual2", "1400"},
                                 {"qty2", "10"}, {"hargajual3", "1300"}, {"qty3", "50"},
                                 {"hargajual4", "1200"}, {"qty4", "100"}}));
        auto *window = open<EeLaporanBarang>();
        PrintRecorder recorder;
        clickAtCentre(window, catalogue ? "CmdCetakKatalog" : "CmdCetak");
        QCOMPARE(recorder.pages.size(), 1);
        QCOMPARE(recorder.columnLayout(0, 139), expected);
    }
};

// Supplies main() with an application object and runs the slots. The .moc file has to be included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestItemReports)
#include "tst_itemreports.moc"
