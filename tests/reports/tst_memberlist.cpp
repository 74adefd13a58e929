/*
 * Checks the member list window and its printouts against a temporary database, from stored fields
 * to cell texts and from the row model to recorded pages. Before each test init() sets up the
 * schema, a fixed clock and a main window opened as admin; a test then stores members, calls
 * open() and compares columns. Print tests create a PrintRecorder first, then print through the
 * window's hidden controls or by a direct call, and read back each page as lines of column and
 * text. The list loads when it is opened and again on Refresh, so rows must be stored before one
 * of these.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"
#include "ReportDesk.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Shell.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "reports/EeLaporanAnggota.h"
#include "reports/MemberListPrintouts.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"

#include <QComboBox>
#include <QTableView>
#include <QtTest>

namespace {

// Column positions in the row model, matching the 24 headings compared in
// listsEveryMemberInCodeOrder. kindColumnsShowAsStored also relies on CKelas to CSubDivisi being
// neighbours.
enum Cell {
    CNo, CKode, CNama, CKelas, CFakultas, CJurusan, CProdi, CDivisi, CSubDivisi,
    CPekerjaan, CPerusahaan, CIdentitas, CNoIdentitas, CTahunAngkatan, CKelamin, CAlamat,
    CTelpon, CMaksimum, CKeterangan, CJenis, CRating, CRatingItem, CPinjam, CKembali
};

// A typed null for fields without a value. The window tells it apart from an empty text: a null
// count shows nothing, while "" shows as 0.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));

// Stores a member with plain defaults, so that a test names just the fields it cares about;
// `fields` takes precedence over the defaults. For code "A1" the default name is "Nama A1". Fields
// such as "Kelas" or "Maksimum" need addKindColumns() to have run first, because the schema has no
// such columns.
bool storeMember(const QString &kode, const QVariantMap &fields = {})
{
    return insertRow(Tbl::MASTERPELANGGAN, QVariantMap{{"Kode", kode},
                                                      {"Nama", "Nama " + kode},
                                                      {"Alamat", "Jl. Mawar"},
                                                      {"Telpon", "0812"},
                                                      {"keterangan", kNull},
                                                      {"Rating", "0"},
                                                      {"RatingItem", "0"},
                                                      {"RatingTanggal1", kNull},
                                                      {"RatingTanggal2", kNull}},
                     fields);
}

// The member columns that the schema leaves to the spreadsheet import.
bool addKindColumns()
{
    // Stops at the first column that cannot be added. "Jurusan" is not among them, so its cell
    // stays empty even after this call.
    for (const char *column : {"Kelas", "Fakultas", "Prodi", "Divisi", "SubDivisi",
                               "Maksimum", "Jenis"})
        if (!executeSql(QStringLiteral("ALTER TABLE MASTERPELANGGAN ADD COLUMN %1 TEXT")
                            .arg(QLatin1String(column))))
            return false;
    return true;
}

// Stores the row of three lines that the printout puts at the top of each page. Without it the
// page starts with blank lines, as headerLines checks.
bool storeHeader(const QVariant &first, const QVariant &second, const QVariant &third)
{
    return insertRow(Tbl::Pengaturan, {{Col::Jenis, "Header"},
                                       {Col::Nilai01, first},
                                       {Col::Nilai02, second},
                                       {Col::Nilai03, third}});
}

// Gives a page as one string per printed line, top to bottom. Each string lists its pieces as
// column:text joined by "|", so "5: 1 |15:A1" is a line with " 1 " at column 5 and "A1" at column
// 15.
QStringList layout(const PrintRecorder &recorder, int page)
{
    return recorder.columnLayout(page, 135);
}

// The printed rows of a page: the lines that start with a running number.
QStringList numbersOf(const PrintRecorder &recorder, int page)
{
    QStringList numbers;
    // A member row begins at column 5 with its number between two blanks, such as " 12 ". The
    // title, the "No." heading and the stamp also begin at column 5 but fail the pattern, so they
    // are not counted.
    for (const QList<PrintRecorder::Piece> &line : recorder.pieces(page))
        if (!line.isEmpty() && line.first().column == 5
            && QRegularExpression(QStringLiteral("^ \\d+ $")).match(line.first().text)
                   .hasMatch())
            numbers << line.first().text.trimmed();
    return numbers;
}

// The closing line of a page. It holds the moment set in init() and the operator opened there, so
// changing either of them means changing this text too.
const QString kStamp = QStringLiteral("5:Cetak: 13-12-2026 10:00  Oleh: admin");

} // namespace

// The member list opened alone in the main window, refreshed and printed by member kind.
class TestMemberList : public QObject
{
    Q_OBJECT

private:
    // Lives for one test: init() creates it, and cleanup() releases it once the windows are
    // closed.
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;

    // Searches afresh on each call, so the result turns null once the window has closed;
    // anUnreadableTableLeavesTheWindowUsable waits for that.
    EeLaporanAnggota *window() const
    {
        return qobject_cast<EeLaporanAnggota *>(
            m_main->findChildWindow(QStringLiteral("EeLaporanAnggota")));
    }
    // Creates the list on the first call. Called again with the list already in front, it does not
    // reload, which refreshShowsTheTableAsItNowIs depends on.
    EeLaporanAnggota *open()
    {
        shell()->openChild(QLatin1String(EeLaporanAnggota::staticMetaObject.className()),
                           [] { return new EeLaporanAnggota; });
        return window();
    }
    QStringList column(int k) const { return reportColumn(window(), k); }
    // The hidden print controls, shown so that a user could reach them.
    void printAs(const QString &kind)
    {
        auto *box = window()->findChild<QComboBox *>(QStringLiteral("TxtStruk"));
        auto *button = window()->findChild<BubbleButton *>(QStringLiteral("CmdCetak"));
        // The click goes to a position in the window, so the button has to be shown before it can
        // receive it.
        box->show();
        button->show();
        // Sets the edit field without picking an entry, so that texts outside the list, such as
        // "pelanggan" or " siswa", can be tried too.
        box->setEditText(kind);
        clickAtCentre(window(), "CmdCetak");
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        // Fixed before anything is printed, because the stamp under each page carries this time as
        // "13-12-2026 10:00".
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0));
        QVERIFY(m_temp->openWithSchema());
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("laporan")}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
        m_main->resize(1366, 768);
    }

    void cleanup()
    {
        // Closes the windows before the database is released, so that no window outlives the
        // tables it reads.
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_temp.reset();
    }

    void listsEveryMemberInCodeOrder()
    {
        // Stored as 9, 10, 2 and expected as 10, 2, 9: the codes are ordered as text, where "10"
        // comes before "2", and not as numbers or by insertion.
        QVERIFY(storeMember("9"));
        QVERIFY(storeMember("10", {{"Nama", " Budi "}, {"keterangan", "baris 1\nbaris 2"}}));
        QVERIFY(storeMember("2"));
        QVERIFY(open());
        QCOMPARE(column(CKode), (QStringList{"10", "2", "9"}));
        QCOMPARE(column(CNo), (QStringList{"1", "2", "3"}));
        // Blanks around a name and the line break in a remark reach the cell untouched, while the
        // null remarks of the other two members become empty texts.
        QCOMPARE(column(CNama).first(), QStringLiteral(" Budi "));
        QCOMPARE(column(CKeterangan), (QStringList{"baris 1\nbaris 2", "", ""}));
        QCOMPARE(column(CAlamat), QStringList(3, QStringLiteral("Jl. Mawar")));
        QCOMPARE(column(CTelpon), QStringList(3, QStringLiteral("0812")));
        QStringList headings;
        for (int k = 0; k < window()->rows()->columnCount(); ++k)
            headings << window()->rows()->headerData(k, Qt::Horizontal, Qt::DisplayRole)
                            .toString();
        QCOMPARE(headings,
                 (QStringList{"NO", "KODE", "Nama", "KELAS", "FAKULTAS", "JURUSAN", "PRODI",
                              "DIVISI", "SUB DIVISI", "PEKERJAAN", "PERUSAHAAN", "IDENTITAS",
                              "NO. IDENTITAS", "TAHUN ANGKATAN", "J. KELAMIN", "ALAMAT",
                              "TELPON/HP", "MAKS. PINJAM", "KETERANGAN", "JENIS",
                              "RATING PINJAM", "RATING ITEM BUKU", "TGL. TERAKHIR PINJAM",
                              "TGL. TERAKHIR MENGEMBALIKAN"}));
    }

    // With the schema as created the member-kind cells are empty on every row.
    void columnsTheSchemaLacksStayEmpty()
    {
        QVERIFY(storeMember("A1"));
        QVERIFY(open());
        for (int k : {CKelas, CFakultas, CJurusan, CProdi, CDivisi, CSubDivisi, CPekerjaan,
                      CPerusahaan, CIdentitas, CNoIdentitas, CTahunAngkatan, CKelamin,
                      CMaksimum, CJenis})
            QCOMPARE(column(k), QStringList{QString()});
        QCOMPARE(column(CRating), QStringList{"0 kali pinjam"});
        QCOMPARE(column(CRatingItem), QStringList{"0 item buku"});
        // The expected text ends with a blank. It stands for a null time, here left by the
        // defaults of storeMember().
        QCOMPARE(column(CPinjam), QStringList{"Never "});
        QCOMPARE(column(CKembali), QStringList{"Never "});
    }

    // An older table without the counters: their cells are empty, not "0"; without the
    // two times the member has never rented nor returned.
    void absentCountersStayEmptyAbsentTimesReadNever()
    {
        // The member has to be stored first. storeMember() writes all four of these columns, so
        // its insert would no longer fit the table after they are dropped.
        QVERIFY(storeMember("A1"));
        for (const char *column : {"Rating", "RatingItem", "RatingTanggal1", "RatingTanggal2"})
            QVERIFY(executeSql(QStringLiteral("ALTER TABLE MASTERPELANGGAN DROP COLUMN %1")
                                   .arg(QLatin1String(column))));
        QVERIFY(open());
        QCOMPARE(column(CKode), QStringList{"A1"});
        for (int k : {CRating, CRatingItem})
            QCOMPARE(column(k), QStringList{QString()});
        for (int k : {CPinjam, CKembali})
            QCOMPARE(column(k), QStringList{"Never "});
    }

    // One stored text goes into the maximum and both rating counters, so each case shows the same
    // reading of a number with different suffixes.
    void countCells_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("maksimum");
        QTest::addColumn<QString>("rating");
        QTest::newRow("a number") << QVariant("3") << "3 buku" << "3 kali pinjam";
        QTest::newRow("letters read as 0") << QVariant("abc") << "0 buku" << "0 kali pinjam";
        QTest::newRow("empty reads as 0") << QVariant("") << "0 buku" << "0 kali pinjam";
        // Blanks are skipped even between digits, so " 1 2" reads as 12 and not as 1.
        QTest::newRow("blanks inside") << QVariant(" 1 2") << "12 buku" << "12 kali pinjam";
        // The number is written back in its shortest form: "2.50" loses its last zero and shows as
        // 2.5.
        QTest::newRow("a fraction") << QVariant("2.50") << "2.5 buku" << "2.5 kali pinjam";
        // Reading ends at the comma, so "1,500" counts as 1 and not as 1500 or 1.5.
        QTest::newRow("digits then a comma") << QVariant("1,500") << "1 buku"
                                             << "1 kali pinjam";
        // A null leaves the cell wholly empty, unlike the empty text above, which still gives "0
        // buku".
        QTest::newRow("no value: no number, no suffix") << kNull << "" << "";
    }

    void countCells()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, maksimum);
        QFETCH(QString, rating);
        // Maksimum is not in the schema as created, so the insert below needs the column added
        // first.
        QVERIFY(addKindColumns());
        QVERIFY(storeMember("A1", {{"Maksimum", stored}, {"Rating", stored},
                                   {"RatingItem", stored}}));
        QVERIFY(open());
        QCOMPARE(column(CMaksimum), QStringList{maksimum});
        QCOMPARE(column(CRating), QStringList{rating});
        // The third counter is checked by its suffix alone, which must be there exactly when a
        // value was stored.
        QCOMPARE(column(CRatingItem).first().endsWith(QLatin1String(" item buku")),
                 !stored.isNull());
    }

    // The same value is stored for the last rental and the last return, so both columns must
    // format it alike.
    void lastRentalAndReturn_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("cell");
        QTest::newRow("never") << kNull << "Never ";
        // The seconds are cut off, not rounded: 14:07:59 shows as 14:07. The month is an English
        // abbreviation, and two blanks separate day and time.
        QTest::newRow("an afternoon") << QVariant("2021-03-05 14:07:59") << "05-Mar-2021  14:07";
        QTest::newRow("midnight") << QVariant("2026-12-31 00:00:00") << "31-Dec-2026  00:00";
        // A text that is no moment gives an empty cell. "Never " is kept for null, so the two
        // cases stay distinguishable.
        QTest::newRow("no moment stored") << QVariant("kemarin") << "";
    }

    void lastRentalAndReturn()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, cell);
        QVERIFY(storeMember("A1", {{"RatingTanggal1", stored}, {"RatingTanggal2", stored}}));
        QVERIFY(open());
        QCOMPARE(column(CPinjam), QStringList{cell});
        QCOMPARE(column(CKembali), QStringList{cell});
    }

    void kindColumnsShowAsStored()
    {
        QVERIFY(addKindColumns());
        QVERIFY(storeMember("A1", {{"Kelas", "XII IPA "}, {"Fakultas", "Teknik"},
                                   {"Prodi", "Sipil"}, {"Divisi", "Gudang"},
                                   {"SubDivisi", "Isi Ulang"}, {"Jenis", "SISWA"}}));
        QVERIFY(open());
        // Takes the six cells from Kelas to SubDivisi. The third, Jurusan, is empty because
        // neither the schema nor addKindColumns() provides that column. The trailing blank of "XII
        // IPA " is kept.
        QCOMPARE(window()->rows()->cells(0).mid(CKelas, 6),
                 (QStringList{"XII IPA ", "Teknik", "", "Sipil", "Gudang", "Isi Ulang"}));
        QCOMPARE(column(CJenis), QStringList{"SISWA"});
    }

    // The list follows the table only at load and on Refresh.
    void refreshShowsTheTableAsItNowIs()
    {
        QVERIFY(storeMember("A1"));
        QVERIFY(storeMember("A2"));
        QVERIFY(open());
        QVERIFY(storeMember("A3"));
        QVERIFY(executeSql(QStringLiteral("DELETE FROM MASTERPELANGGAN WHERE Kode = ?"),
                           {QStringLiteral("A1")}));
        // A1 is already deleted and A3 stored, yet the list must still show A1 and A2 here;
        // opening the window again is not a refresh.
        QVERIFY(open());
        QCOMPARE(column(CKode), (QStringList{"A1", "A2"}));
        clickAtCentre(window(), "CmdRefresh");
        QCOMPARE(column(CKode), (QStringList{"A2", "A3"}));
        // The numbers are given anew at each load, so A2 moves from 2 to 1 and no gap remains for
        // the deleted member.
        QCOMPARE(column(CNo), (QStringList{"1", "2"}));
    }

    void oddTextsShowAsStored()
    {
        // A quote in the code, a percent sign and quotes in the address, and a name of 250
        // characters must come back unchanged, neither cut nor escaped.
        const QString longName(250, QLatin1Char('n'));
        QVERIFY(storeMember("O'1", {{"Nama", longName}, {"Alamat", "100% _'\""}}));
        QVERIFY(open());
        QCOMPARE(column(CKode), QStringList{"O'1"});
        QCOMPARE(column(CNama), QStringList{longName});
        QCOMPARE(column(CAlamat), QStringList{"100% _'\""});
    }

    void aLowWindowKeepsTheListAtItsLastHeight()
    {
        QVERIFY(open());
        auto *list = window()->findChild<QTableView *>(QStringLiteral("LV1"));
        // The list takes what is left below a fixed margin: at 3000 / 15 = 200 pixels its height
        // is 1000 / 15, which is 66 in whole numbers.
        window()->resize(window()->width(), 3000 / 15);
        QCOMPARE(list->height(), (3000 - 2000) / 15);
        // At 1500 / 15 = 100 pixels the same formula would go below zero (1500 - 2000), so the
        // list keeps its 66 pixels.
        window()->resize(window()->width(), 1500 / 15);
        QCOMPARE(list->height(), (3000 - 2000) / 15);
        auto *box = window()->findChild<QComboBox *>(QStringLiteral("TxtStruk"));
        // The print controls still follow the window when the list no longer does: their top moves
        // to 500 / 15 = 33.
        QCOMPARE(box->y(), (1500 - 1000) / 15);
        QCOMPARE(window()->findChild<BubbleButton *>(QStringLiteral("CmdCetak"))->y(), box->y());
    }

    void printControlsAreHidden()
    {
        QVERIFY(open());
        auto *box = window()->findChild<QComboBox *>(QStringLiteral("TxtStruk"));
        QVERIFY(box && !box->isVisible());
        QVERIFY(!window()->findChild<BubbleButton *>(QStringLiteral("CmdCetak"))->isVisible());
        QVERIFY(window()->findChild<BubbleButton *>(QStringLiteral("CmdRefresh"))->isVisible());
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        QCOMPARE(entries, (QStringList{"ANGGOTA", "SISWA", "GURU", "MAHASISWA", "DOSEN",
                                       "STAFF"}));
        // No kind is chosen beforehand. Printing with the box left empty gives no page, as
        // kindBoxChoosesTheLayout shows.
        QCOMPARE(box->currentText(), QString());
        // The refresh button ends where the list ends.
        auto *list = window()->findChild<QTableView *>(QStringLiteral("LV1"));
        auto *refresh = window()->findChild<BubbleButton *>(QStringLiteral("CmdRefresh"));
        // Compares right edges, so a change to the list's width must move the button with it.
        QCOMPARE(refresh->geometry().right(), list->geometry().right());
    }

    // Upper and lower case do not matter, but otherwise the whole text must match: " siswa" with a
    // leading blank prints nothing.
    void kindBoxChoosesTheLayout_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title"); // empty: nothing printed
        QTest::newRow("Siswa") << "Siswa" << "LAPORAN DATA SISWA";
        QTest::newRow("SISWA") << "SISWA" << "LAPORAN DATA SISWA";
        QTest::newRow("guru") << "guru" << "LAPORAN DATA GURU";
        QTest::newRow("Mahasiswa") << "Mahasiswa" << "LAPORAN DATA MAHASISWA";
        QTest::newRow("DOSEN") << "DOSEN" << "LAPORAN DATA DOSEN";
        QTest::newRow("staff") << "staff" << "LAPORAN DATA STAFF";
        // memberPrintChoice() does recognise this word, as Umum, yet no page comes out. "ANGGOTA"
        // is offered in the box and prints nothing either.
        QTest::newRow("pelanggan: the general kind") << "pelanggan" << "";
        QTest::newRow("ANGGOTA") << "ANGGOTA" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("a blank before") << " siswa" << "";
        QTest::newRow("quotes") << "siswa'; DELETE FROM MASTERPELANGGAN; --" << "";
        QTest::newRow("300 characters") << QString(300, QLatin1Char('s')) << "";
    }

    void kindBoxChoosesTheLayout()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QVERIFY(storeMember("A1"));
        QVERIFY(open());
        // The recorder has to be there before the print starts, since the pages are read from it
        // afterwards.
        PrintRecorder recorder;
        printAs(kind);
        // One member makes one page for a known kind. For other texts neither a page nor a message
        // may appear.
        QCOMPARE(recorder.pages.size(), title.isEmpty() ? 0 : 1);
        if (!title.isEmpty())
            QVERIFY(layout(recorder, 0).contains("5:" + title));
        QCOMPARE(m_seams.messages->shown.size(), 0);
        QCOMPARE(column(CKode), QStringList{"A1"});
    }

    // Each case names the headings and the single member row of one layout. A heading position
    // without a field prints ".", and the member row simply stops after its last field, closing
    // with a blank piece at column 0.
    void aPageAsPrinted_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("heads");
        QTest::addColumn<QString>("row");
        QTest::newRow("students") << int(MemberKind::Siswa) << "LAPORAN DATA SISWA"
                                  << "5:No.|15:Kode|40:Nama|80:Kelas|100:.|120:.|150:.|165:."
                                  << "5: 1 |15:A1|40:Ani|80:XII|0: ";
        QTest::newRow("teachers") << int(MemberKind::Guru) << "LAPORAN DATA GURU"
                                  << "5:No.|15:Kode|40:Nama|80:.|100:.|120:.|150:.|165:."
                                  << "5: 1 |15:A1|40:Ani|0: ";
        // Two extra fields: Fakultas at column 80 and Prodi at 100. Lecturers get only the first
        // of them and teachers neither.
        QTest::newRow("university students")
            << int(MemberKind::Mahasiswa) << "LAPORAN DATA MAHASISWA"
            << "5:No.|15:Kode|40:Nama|80:Fakultas|100:Prodi|120:.|150:.|165:."
            << "5: 1 |15:A1|40:Ani|80:Teknik|100:Sipil|0: ";
        QTest::newRow("lecturers") << int(MemberKind::Dosen) << "LAPORAN DATA DOSEN"
                                   << "5:No.|15:Kode|40:Nama|80:Fakultas|100:.|120:.|150:.|165:."
                                   << "5: 1 |15:A1|40:Ani|80:Teknik|0: ";
        // Uses the same positions, 80 and 100, for Divisi and Sub-Divisi. The member stored for
        // all cases has every kind field filled, so a field taken from the wrong layout would show
        // up.
        QTest::newRow("staff") << int(MemberKind::Staff) << "LAPORAN DATA STAFF"
                               << "5:No.|15:Kode|40:Nama|80:Divisi|100:Sub-Divisi|120:.|150:.|"
                                  "165:."
                               << "5: 1 |15:A1|40:Ani|80:Gudang|100:Isi Ulang|0: ";
    }

    void aPageAsPrinted()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, heads);
        QFETCH(QString, row);
        QVERIFY(addKindColumns());
        // The outer blanks are there on purpose: " Toko Gas Makmur " and "Bandung " must be
        // printed trimmed.
        QVERIFY(storeHeader(" Toko Gas Makmur ", "Jl. Merdeka 5", "Bandung "));
        QVERIFY(storeMember("A1", {{"Nama", "Ani"}, {"Kelas", "XII"}, {"Fakultas", "Teknik"},
                                   {"Prodi", "Sipil"}, {"Divisi", "Gudang"},
                                   {"SubDivisi", "Isi Ulang"}}));
        QVERIFY(open());
        PrintRecorder recorder;
        // Calls the printout directly with the window's rows, so the layout is tested apart from
        // the kind box and its text matching.
        printMemberList(MemberKind(kind), *window()->rows());
        QCOMPARE(recorder.pages.size(), 1);
        // The full order of a page: two blank lines, the three header lines, a blank one, the
        // title, the headings between two rules, the rows, a closing rule, the stamp and a last
        // blank line.
        QCOMPARE(layout(recorder, 0),
                 (QStringList{"0: ", "0: ", "5:Toko Gas Makmur", "5:Jl. Merdeka 5",
                              "5:Bandung|0: ", "0: ", "5:" + title, "5:RULE", heads, "5:RULE",
                              row, "5:RULE", kStamp + "|0: ", "0: "}));
        // Goes through every text on the page, so a single piece in another face, size or weight
        // fails the test.
        for (const PrintedText &text : recorder.pages.first().texts) {
            QCOMPARE(text.faceAsked, QStringLiteral("Verdana"));
            QCOMPARE(text.size, 6.0);
            QVERIFY(!text.bold);
        }
    }

    // Each case lists the lines expected above the title. Their number varies, because an empty
    // header value does not take up a line.
    void headerLines_data()
    {
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("top"); // the lines above the title
        // A blank line holds one space.
        const QStringList blank4{"0: ", "0: ", "0: ", "0: "};
        QTest::newRow("no Header row: four blank lines") << false << QVariantList{} << blank4;
        // With the first value empty the other two move up, leaving five lines above the title
        // where a full header gives six.
        QTest::newRow("an empty first value takes no line")
            << true << QVariantList{"", "Jl. Merdeka 5", "Bandung"}
            << QStringList{"0: ", "0: ", "5:Jl. Merdeka 5", "5:Bandung|0: ", "0: "};
        // A value of one blank counts as empty, so "Bandung" follows "Toko" directly.
        QTest::newRow("an empty middle value")
            << true << QVariantList{"Toko", " ", "Bandung"}
            << QStringList{"0: ", "0: ", "5:Toko", "5:Bandung|0: ", "0: "};
        // The empty values still move to column 5, where the line's space then stands.
        QTest::newRow("all empty: four blank lines")
            << true << QVariantList{"", kNull, "   "}
            << QStringList{"0: ", "0: ", "5: ", "0: "};
    }

    void headerLines()
    {
        QFETCH(bool, hasRow);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, top);
        if (hasRow)
            QVERIFY(storeHeader(values.at(0), values.at(1), values.at(2)));
        // A member is needed although only the header is examined, as a list without rows prints
        // no page at all.
        QVERIFY(storeMember("A1", {{"Nama", "Ani"}}));
        QVERIFY(open());
        PrintRecorder recorder;
        printAs(QStringLiteral("GURU"));
        QCOMPARE(recorder.pages.size(), 1);
        const QStringList lines = layout(recorder, 0);
        // The title is then looked for right after these lines, so one blank line too many or too
        // few is caught as well.
        QCOMPARE(lines.mid(0, top.size()), top);
        QCOMPARE(lines.value(top.size()), QStringLiteral("5:LAPORAN DATA GURU"));
    }

    // The cases lie around the page limit: 80 rows fill exactly one page with no empty page after
    // it, and the 81st opens a second.
    void pagesHoldEightyRows_data()
    {
        QTest::addColumn<int>("members");
        QTest::addColumn<QList<int>>("rowsPerPage");
        QTest::newRow("no rows, no page") << 0 << QList<int>{};
        QTest::newRow("80 rows, one page") << 80 << QList<int>{80};
        QTest::newRow("81 rows") << 81 << QList<int>{80, 1};
        QTest::newRow("130 rows") << 130 << QList<int>{80, 50};
    }

    void pagesHoldEightyRows()
    {
        QFETCH(int, members);
        QFETCH(QList<int>, rowsPerPage);
        QVERIFY(storeHeader("Toko", "Jalan", "Kota"));
        // The number is padded to three digits, M000 to M129, so that the text order of the codes
        // is also the order of storing.
        for (int i = 0; i < members; ++i)
            QVERIFY(storeMember(QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0'))));
        QVERIFY(open());
        PrintRecorder recorder;
        printAs(QStringLiteral("siswa"));
        QCOMPARE(recorder.pages.size(), rowsPerPage.size());
        // The running number expected at the top of the page. For 130 rows it is 1 on the first
        // page and 1 + 80 = 81 on the second.
        int first = 1;
        for (int page = 0; page < rowsPerPage.size(); ++page) {
            const QStringList numbers = numbersOf(recorder, page);
            // A wrong count leaves the test here, so first() below is never called on an empty
            // list.
            QCOMPARE(numbers.size(), rowsPerPage.at(page));
            // The running number goes on across pages.
            QCOMPARE(numbers.first(), QString::number(first));
            first += rowsPerPage.at(page);
            const QStringList lines = layout(recorder, page);
            // The header is repeated on every page, in the third to fifth line after the two blank
            // ones.
            QCOMPARE(lines.mid(2, 3), (QStringList{"5:Toko", "5:Jalan", "5:Kota|0: "}));
            // One rule above the headings, one below them and one after the last row, also on a
            // page that is not full.
            QCOMPARE(lines.count("5:RULE"), 3);
            QVERIFY(lines.contains("5:LAPORAN DATA SISWA"));
            QCOMPARE(lines.mid(lines.size() - 2), (QStringList{kStamp + "|0: ", "0: "}));
        }
    }

    void aLongCellSendsTheNextToTheFollowingLine()
    {
        // Sixty wide letters starting at column 15 run past column 40, where the name belongs.
        const QString code(60, QLatin1Char('K'));
        QVERIFY(storeMember(code, {{"Nama", "Ani"}}));
        QVERIFY(open());
        PrintRecorder recorder;
        printAs(QStringLiteral("GURU"));
        const QStringList lines = layout(recorder, 0);
        // indexOf() gives -1 when the line is absent, so this proves that the code was printed in
        // full before the line after it is examined.
        const int at = lines.indexOf("5: 1 |15:" + code);
        QVERIFY(at > 0);
        // The name keeps its own column 40 on the next line instead of being moved right or
        // printed over the code.
        QCOMPARE(lines.value(at + 1), QStringLiteral("40:Ani|0: "));
    }

    void withoutAnOperatorTheStampEndsInOleh()
    {
        QVERIFY(storeMember("A1"));
        QVERIFY(open());
        // Cleared after init() has opened the program as admin and before printing, since the
        // stamp takes the name when the page is made. The blank after "Oleh:" stays.
        programState().CurrentOperatorName.clear();
        PrintRecorder recorder;
        printAs(QStringLiteral("DOSEN"));
        const QStringList lines = layout(recorder, 0);
        QCOMPARE(lines.mid(lines.size() - 2),
                 (QStringList{"5:Cetak: 13-12-2026 10:00  Oleh: |0: ", "0: "}));
    }

    void anUnreadableTableLeavesTheWindowUsable()
    {
        QVERIFY(storeMember("A1"));
        QVERIFY(open());
        // Dropped while A1 is on show, so the refresh must empty the list instead of keeping the
        // old row. With no rows left, printing "SISWA" then gives no page and no message.
        QVERIFY(executeSql(QStringLiteral("DROP TABLE MASTERPELANGGAN")));
        clickAtCentre(window(), "CmdRefresh");
        QCOMPARE(window()->rows()->rowCount(), 0);
        PrintRecorder recorder;
        printAs(QStringLiteral("SISWA"));
        QVERIFY(recorder.pages.isEmpty());
        QCOMPARE(m_seams.messages->shown.size(), 0);
        clickAtCentre(window(), "CmdKeluar");
        // The close may take effect only once events are processed, hence the wait.
        QTRY_VERIFY(!window());
    }

    // Tests the reading of the kind text on its own, including the difference a page cannot show:
    // "PELANGGAN" gives Umum and "ANGGOTA" gives Nothing, though both print nothing.
    void choiceOfTheKindText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("choice");
        QTest::newRow("SISWA") << "SISWA" << int(MemberPrintChoice::Siswa);
        QTest::newRow("Guru") << "Guru" << int(MemberPrintChoice::Guru);
        QTest::newRow("mahasiswa") << "mahasiswa" << int(MemberPrintChoice::Mahasiswa);
        QTest::newRow("Dosen") << "Dosen" << int(MemberPrintChoice::Dosen);
        QTest::newRow("STAFF") << "STAFF" << int(MemberPrintChoice::Staff);
        QTest::newRow("PELANGGAN") << "PELANGGAN" << int(MemberPrintChoice::Umum);
        QTest::newRow("ANGGOTA") << "ANGGOTA" << int(MemberPrintChoice::Nothing);
        // The text is not trimmed before matching, so a trailing blank is enough to turn a known
        // kind into Nothing.
        QTest::newRow("trailing blank") << "staff " << int(MemberPrintChoice::Nothing);
        QTest::newRow("percent") << "%" << int(MemberPrintChoice::Nothing);
    }

    void choiceOfTheKindText()
    {
        QFETCH(QString, text);
        QFETCH(int, choice);
        QCOMPARE(int(memberPrintChoice(text)), choice);
    }
};

// Runs the slots above under an application object, which the windows need. The moc output must be
// included below it, as the test class has no header of its own.
QTEST_MAIN(TestMemberList)
#include "tst_memberlist.moc"
