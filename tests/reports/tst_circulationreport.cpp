/*
 * Checks the circulation report against small sets of stored rows: which rows the period and the
 * filters let through, how cells, total and title read, and what reaches the paper. A test stores
 * its rows first, opens the report, changes dates or filters through the widgets and then reads
 * the list back by column. Printing is caught by a PrintRecorder, whose pages are compared as
 * lines of column:text parts. The clock stands at 13 December 2026, so a freshly opened report
 * lists that day alone, and tests with early December rows must move the period before they see
 * them.
 */
#include "DatabaseKinds.h"
#include "Driving.h"
#include "Fixtures.h"
#include "ListDriving.h"
#include "PrintRecorder.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Shell.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "reports/CirculationPrintout.h"
#include "reports/EeLaporanSirkulasi.h"
#include "ui/DateMirror.h"
#include "ui/Fonts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

namespace {

// Column numbers for column(), in the order of the list's headings;
// opensOnTodayWithEveryFilterAtSemua checks those headings, so a moved column has to be moved in
// both places.
enum Cell { CNo, CKode, CTanggal, CJam, CKodePelanggan, CNama, CJenis, CJumlah, COperator };

// A null value of string type, to store a missing field. It is not the same as the empty string
// that SIR-3 has for its item count.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));
// The title while the kind filter stands at SEMUA; the operator and member filters do not change
// it.
const QString kAllTitle = QStringLiteral("LAPORAN SIRKULASI PEMINJAMAN DAN PENGEMBALIAN");

// One circulation row of 1 December; fields may be overridden or nulled.
bool storeCirculation(const QString &code, QVariantMap fields = {})
{
    // The entries in fields take the place of the defaults with the same key. Overriding TANGGAL
    // alone leaves WAKTU at 1 December 09:00, which is enough for tests that look at the period
    // and not at the order.
    return insertRow(Tbl::LaporanSirkulasi,
                     QVariantMap{{Col::TANGGAL, "2026-12-01 00:00:00"},
                                 {Col::WAKTU, "2026-12-01 09:00:00"},
                                 {Col::KodeTransaksi, code},
                                 {Col::KodePELANGGAN, "P-01"},
                                 {Col::NamaPELANGGAN, "Budi"},
                                 {Col::JenisSirkulasi, "Peminjaman"},
                                 {Col::JumlahItem, "1"},
                                 {Col::Operator, "admin"}},
                     fields);
}

// The rentals and returns of 1, 5, 6 and 7 December, stored out of their saving order.
bool storeDecember()
{
    // SIR-1 and SIR-3 are rentals of P-01 by admin, SIR-2 and SIR-4 returns of P-02 by kasir, so
    // the three filters split the rows along the same line. The item counts are 3, 2, an empty
    // text and abc, which add up to 5. The chain stops at the first insert that fails.
    return storeCirculation("SIR-4", {{Col::TANGGAL, "2026-12-07 00:00:00"},
                                      {Col::WAKTU, "2026-12-07 16:00:00"},
                                      {Col::KodePELANGGAN, "P-02"},
                                      {Col::NamaPELANGGAN, "Sari"},
                                      {Col::JenisSirkulasi, "Pengembalian"},
                                      {Col::JumlahItem, "abc"},
                                      {Col::Operator, "kasir"}})
        && storeCirculation("SIR-2", {{Col::TANGGAL, "2026-12-05 00:00:00"},
                                      {Col::WAKTU, "2026-12-05 14:30:00"},
                                      {Col::KodePELANGGAN, "P-02"},
                                      {Col::NamaPELANGGAN, "Sari"},
                                      {Col::JenisSirkulasi, "Pengembalian"},
                                      {Col::JumlahItem, "2"},
                                      {Col::Operator, "kasir"}})
        && storeCirculation("SIR-1", {{Col::JumlahItem, "3"}})
        && storeCirculation("SIR-3", {{Col::TANGGAL, "2026-12-06 00:00:00"},
                                      {Col::WAKTU, "2026-12-06 08:05:09"},
                                      {Col::JumlahItem, ""}});
}

// Uses the same second argument for all pages, so that column numbers can be compared between
// tests.
QStringList layout(const PrintRecorder &recorder, int page)
{
    return recorder.columnLayout(page, 130);
}

} // namespace

// The circulation log opened alone in the main window: its period and three filters, its
// total and title, and its pages; where a case has a kind column, on a MariaDB server too,
// whose day columns are DATETIME.
class TestCirculationReport : public QObject
{
    Q_OBJECT

private:
    // Opened by init and closed by cleanup, so the rows of one test or data row do not reach the
    // next.
    KindDatabase m_kind{QStringLiteral("laporan_sirkulasi"), MariaDbServer::Shared};
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;

    // Looks the window up anew on each call, so it gives null once the report is closed. The
    // helpers below use the result unchecked and need an open report.
    EeLaporanSirkulasi *window() const
    {
        return qobject_cast<EeLaporanSirkulasi *>(
            m_main->findChildWindow(QStringLiteral("EeLaporanSirkulasi")));
    }
    // When the report is already open, the existing window comes forward and is returned;
    // focusingAgainKeepsTheFiltersAndRefreshes compares the two pointers.
    EeLaporanSirkulasi *open()
    {
        shell()->openChild(QStringLiteral("EeLaporanSirkulasi"),
                           [] { return new EeLaporanSirkulasi; });
        return window();
    }
    QString label(const char *name) const
    {
        return window()->findChild<QLabel *>(QLatin1String(name))->text();
    }
    QString box(const char *name) const
    {
        return window()->findChild<QLineEdit *>(QLatin1String(name))->text();
    }
    // Reads one column from top to bottom, so a comparison checks both which rows are listed and
    // their order.
    QStringList column(int k) const
    {
        QStringList cells;
        for (int row = 0; row < window()->rows()->rowCount(); ++row)
            cells << window()->rows()->cell(row, k);
        return cells;
    }
    QStringList entries(const char *name) const
    {
        QComboBox *combo = window()->combo(QLatin1String(name));
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
    // Changing a date refills the list by itself; cellsAsStored reads the cells right after this.
    // Between the two calls the period runs from the new start to the old end, so from 13 December
    // a move to 1 to 7 December passes through 1 to 13 December.
    void setPeriod(const QDate &from, const QDate &to)
    {
        window()->findChild<QDateEdit *>(QStringLiteral("TxtTanggal1"))->setDate(from);
        window()->findChild<QDateEdit *>(QStringLiteral("TxtTanggal2"))->setDate(to);
    }
    void setDecember() { setPeriod(QDate(2026, 12, 1), QDate(2026, 12, 7)); }
    void storeHeader(const char *first, const char *second, const char *third)
    {
        // A failing QVERIFY leaves this helper only. The test is marked as failed, but the caller
        // runs on.
        QVERIFY(insertRow(Tbl::Pengaturan, {{Col::Jenis, "Header"},
                                            {Col::Nilai01, first},
                                            {Col::Nilai02, second},
                                            {Col::Nilai03, third}}));
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_seams = TestSeams::install();
        // Must be set before the report opens, because its two dates start at this day. The
        // printed stamp reads 10:00 from the same clock.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0));
        OPEN_KIND_OR_SKIP(m_kind);
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("laporan")}));
        // Gives the database a second operator beside admin, which the operator combo is expected
        // to offer.
        QVERIFY(grantRights(QStringLiteral("kasir"), {QStringLiteral("sewa")}));
        // P-02 is stored before P-01 on purpose: the member combo is expected to list P-01 first,
        // so its entries have to be sorted and not taken as stored.
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN, {{Col::Kode, "P-02"}, {Col::Nama, "Sari"}}));
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN, {{Col::Kode, "P-01"}, {Col::Nama, "Budi"}}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
        m_main->resize(1366, 768);
    }

    void cleanup()
    {
        // The report still reads from the database until its window is gone, so the database is
        // closed last.
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_kind.close();
    }

    void opensOnTodayWithEveryFilterAtSemua()
    {
        // One second before the clock's day begins, while SIR-9 lies exactly on its first moment.
        // Listing SIR-9 alone pins the start of the period to midnight.
        QVERIFY(storeCirculation("SIR-0", {{Col::TANGGAL, "2026-12-12 23:59:59"}}));
        QVERIFY(storeCirculation("SIR-9", {{Col::TANGGAL, "2026-12-13 00:00:00"},
                                           {Col::WAKTU, "2026-12-13 08:00:00"}}));
        QVERIFY(open());
        for (const char *name : {"TxtTanggal1", "TxtTanggal2"})
            QCOMPARE(window()->findChild<QDateEdit *>(QLatin1String(name))->date(),
                     QDate(2026, 12, 13));
        QCOMPARE(box("TxtTgl1"), QStringLiteral("13 December 2026"));
        QCOMPARE(box("TxtTgl2"), QStringLiteral("13 December 2026"));
        // The interval in milliseconds at which the text boxes are written again from the dates;
        // theBoxesShowANewDateAtOnce stops and restarts this timer.
        QCOMPARE(window()->findChild<QTimer *>(QStringLiteral("Timer1"))->interval(), 100);
        QCOMPARE(entries("TxtJenisSirkulasi"),
                 (QStringList{"SEMUA", "PEMINJAMAN", "PENGEMBALIAN"}));
        QCOMPARE(entries("TxtAnggotaKode"), (QStringList{"SEMUA", "P-01", "P-02"}));
        // The first entry and kasir are checked rather than the whole list. value(0) gives an
        // empty text for an empty list, so the comparison fails cleanly instead of reading out of
        // range.
        QCOMPARE(entries("TxtOperator").value(0), QStringLiteral("SEMUA"));
        QVERIFY(entries("TxtOperator").contains(QStringLiteral("kasir")));
        for (const char *name : {"TxtJenisSirkulasi", "TxtAnggotaKode", "TxtOperator"})
            QCOMPARE(window()->combo(QLatin1String(name))->currentText(),
                     QStringLiteral("SEMUA"));
        QCOMPARE(column(CKode), QStringList{"SIR-9"});
        QCOMPARE(label("TxtTotalGrandTotal"), QStringLiteral("1"));
        QCOMPARE(label("TxtHeader"), kAllTitle);
        QStringList headings;
        for (int k = 0; k < window()->rows()->columnCount(); ++k)
            headings << window()->rows()->headerData(k, Qt::Horizontal, Qt::DisplayRole)
                            .toString();
        QCOMPARE(headings, (QStringList{"No", "KodeTransaksi", "Tanggal", "Jam",
                                        "Kode PELANGGAN", "Nama PELANGGAN", "Jenis Sirkulasi",
                                        "Jumlah Item", "Operator"}));
        // Expects an empty list, that is, no named control out of the user's reach at the main
        // window's size of 1366 by 768.
        QCOMPARE(unreachableControls(window(), {"TxtJenisSirkulasi", "TxtAnggotaKode",
                                                "TxtOperator", "TxtTanggal1", "TxtTanggal2",
                                                "CmdCetak", "CmdKeluar"}),
                 QStringList());
    }

    void filters_data()
    {
        // The columns must be declared in the order in which the rows are streamed, and newKindRow
        // supplies the kind first.
        addKindColumn();
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("title");
        const QDate first(2026, 12, 1), last(2026, 12, 7);
        const QString all = QStringLiteral("SEMUA");
        const QStringList every{"SIR-1", "SIR-2", "SIR-3", "SIR-4"};
        const QString rentals = QStringLiteral("LAPORAN SIRKULASI PEMINJAMAN");
        const QString returns = QStringLiteral("LAPORAN SIRKULASI PENGEMBALIAN");
        for (DatabaseKind kind : databaseKinds()) {
            // Stored as 4, 2, 1, 3 and expected as 1, 2, 3, 4, the order of WAKTU. The total is 3
            // + 2, since the empty count and abc add nothing.
            newKindRow(kind, "the whole period, in saving order")
                << first << last << all << all << all << every << "5" << kAllTitle;
            // A reversed period is not swapped and lists nothing. Without rows the total is an
            // empty text, not 0, and the title still follows the kind.
            newKindRow(kind, "start after end") << last << first << "PENGEMBALIAN" << all << all
                                                << QStringList{} << "" << returns;
            newKindRow(kind, "one day") << QDate(2026, 12, 5) << QDate(2026, 12, 5) << all << all
                                        << all << QStringList{"SIR-2"} << "2" << kAllTitle;
            // SIR-4 lies on the end date and must be included. Both rows have counts that are no
            // numbers, so the total is 0; this is the counterpart to the empty total of a list
            // without rows.
            newKindRow(kind, "the last day is whole") << QDate(2026, 12, 6) << last << all << all
                                                      << all << QStringList{"SIR-3", "SIR-4"} << "0"
                                                      << kAllTitle;
            newKindRow(kind, "PEMINJAMAN takes Peminjaman")
                << first << last << "PEMINJAMAN" << all << all << QStringList{"SIR-1", "SIR-3"}
                << "3" << rentals;
            newKindRow(kind, "PENGEMBALIAN takes Pengembalian")
                << first << last << "PENGEMBALIAN" << all << all
                << QStringList{"SIR-2", "SIR-4"} << "2" << returns;
            // SEMUA switches a filter off in any letter case and with blanks around it. Other
            // texts are not trimmed for the comparison, as the next case shows.
            newKindRow(kind, " SEMUA  in every combo") << first << last << " SEMUA " << "Semua"
                                                       << " semua" << every << "5" << kAllTitle;
            // The title ignores the blank but the row filter does not. MariaDB's usual collations
            // skip trailing blanks when they compare with =, so a plain comparison would list the
            // rentals there.
            newKindRow(kind, "a kind with a trailing blank")
                << first << last << "peminjaman " << all << all << QStringList{} << ""
                << rentals;
            // A kind that is neither of the two known ones has no title at all.
            newKindRow(kind, "another kind") << first << last << "SEWA" << all << all
                                             << QStringList{} << "" << "";
            // The whole operator name has to match; a comparison by prefix would list SIR-1 and
            // SIR-3.
            newKindRow(kind, "an operator's first letters")
                << first << last << all << "adm" << all << QStringList{} << "" << kAllTitle;
            newKindRow(kind, "an operator in other case")
                << first << last << all << "ADMIN" << all << QStringList{"SIR-1", "SIR-3"} << "3"
                << kAllTitle;
            newKindRow(kind, "a member code") << first << last << all << all << "P-02"
                                              << QStringList{"SIR-2", "SIR-4"} << "2" << kAllTitle;
            newKindRow(kind, "a member code in other case")
                << first << last << all << all << "p-01" << QStringList{"SIR-1", "SIR-3"} << "3"
                << kAllTitle;
            // As with the kind, a trailing blank makes it a different code.
            newKindRow(kind, "a member code with a blank")
                << first << last << all << all << "P-01 " << QStringList{} << "" << kAllTitle;
            newKindRow(kind, "all three") << first << last << "pengembalian" << "kasir" << "P-02"
                                          << QStringList{"SIR-2", "SIR-4"} << "2" << returns;
            // The filters are joined by AND. The rentals belong to admin and P-01, so none is left
            // once kasir and P-02 are asked for as well.
            newKindRow(kind, "all three, one missing")
                << first << last << "PEMINJAMAN" << "kasir" << "P-02" << QStringList{} << ""
                << rentals;
        }
    }

    void filters()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, kind);
        QFETCH(QString, operatorName);
        QFETCH(QString, member);
        QFETCH(QStringList, listed);
        QFETCH(QString, total);
        QFETCH(QString, title);
        QVERIFY(storeDecember());
        QVERIFY(open());
        setPeriod(from, to);
        // Each typed text refills the list, and the checks look at the state after the third. The
        // order of typing does not matter to the result, since all three filters stay in force.
        typeInto(window(), "TxtJenisSirkulasi", kind);
        typeInto(window(), "TxtOperator", operatorName);
        typeInto(window(), "TxtAnggotaKode", member);
        QCOMPARE(column(CKode), listed);
        QCOMPARE(label("TxtTotalGrandTotal"), total);
        QCOMPARE(label("TxtHeader"), title);
        // An empty result is not reported to the user; the empty list is the answer.
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void cellsAsStored()
    {
        QVERIFY(storeDecember());
        // TANGGAL stays at 1 December while WAKTU is the latest of all. The row is therefore
        // listed last but shows 01-12-2026, which tells the sort column from the date column.
        QVERIFY(storeCirculation("SIR-5", {{Col::WAKTU, "2026-12-07 23:59:59"},
                                           {Col::NamaPELANGGAN, kNull},
                                           {Col::JumlahItem, kNull},
                                           {Col::KodePELANGGAN, " p-01 "}}));
        QVERIFY(open());
        setDecember();
        // The number counts the listed rows from 1 and has nothing to do with the order of
        // storing.
        QCOMPARE(column(CNo), (QStringList{"1", "2", "3", "4", "5"}));
        QCOMPARE(column(CTanggal), (QStringList{"01-12-2026", "05-12-2026", "06-12-2026",
                                                "07-12-2026", "01-12-2026"}));
        QCOMPARE(column(CJam),
                 (QStringList{"09:00:00", "14:30:00", "08:05:09", "16:00:00", "23:59:59"}));
        // The blanks around p-01 and its small letter are shown as stored.
        QCOMPARE(column(CKodePelanggan), (QStringList{"P-01", "P-02", "P-01", "P-02", " p-01 "}));
        QCOMPARE(column(CNama), (QStringList{"Budi", "Sari", "Budi", "Sari", ""}));
        QCOMPARE(column(CJenis), (QStringList{"Peminjaman", "Pengembalian", "Peminjaman",
                                              "Pengembalian", "Peminjaman"}));
        // Cells show the stored text, so abc stays visible although it counts as 0 in the total,
        // and a null looks the same as an empty text.
        QCOMPARE(column(CJumlah), (QStringList{"3", "2", "", "abc", ""}));
        QCOMPARE(column(COperator), (QStringList{"admin", "kasir", "admin", "kasir", "admin"}));
        QCOMPARE(label("TxtTotalGrandTotal"), QStringLiteral("5"));
    }

    void aTimeStaysInItsDay_data()
    {
        addKindColumn();
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("listed");
        for (DatabaseKind kind : databaseKinds()) {
            // T-1 carries 23:59:59 in TANGGAL itself. An end of period at midnight of the 5th
            // would lose it.
            newKindRow(kind, "its last second") << QDate(2026, 12, 5) << QStringList{"T-1"};
            // T-3 comes first because its WAKTU is midnight, though T-2 is stored before it.
            // Neither T-1, one second earlier, nor the following day may share these rows.
            newKindRow(kind, "its midnight and afternoon") << QDate(2026, 12, 6)
                                                           << QStringList{"T-3", "T-2"};
            // The 7th starts where the 6th ends, so this shows that the afternoon row does not
            // spill over.
            newKindRow(kind, "a day without rows") << QDate(2026, 12, 7) << QStringList{};
        }
    }

    void aTimeStaysInItsDay()
    {
        QFETCH(QDate, day);
        QFETCH(QStringList, listed);
        QVERIFY(storeCirculation("T-1", {{Col::TANGGAL, "2026-12-05 23:59:59"}}));
        QVERIFY(storeCirculation("T-2", {{Col::TANGGAL, "2026-12-06 15:30:00"},
                                         {Col::WAKTU, "2026-12-06 15:30:00"}}));
        QVERIFY(storeCirculation("T-3", {{Col::TANGGAL, "2026-12-06 00:00:00"},
                                         {Col::WAKTU, "2026-12-06 00:00:00"}}));
        QVERIFY(open());
        setPeriod(day, day);
        QCOMPARE(column(CKode), listed);
    }

    void totals_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("total");
        // The label groups thousands with a comma, whereas the cell keeps 1234.
        QTest::newRow("grouped") << QStringList{"1234"} << "1,234";
        QTest::newRow("empty and letters count 0") << QStringList{"3", "", "abc"} << "3";
        // Reading stops at the comma, so 1,500 counts as 1, and 1 + 7 gives 8. The grouping the
        // label writes is thus not understood in a stored count.
        QTest::newRow("a comma ends the number") << QStringList{"1,500", "7"} << "8";
        // Blanks are skipped before and between digits, so the two digits join to 12.
        QTest::newRow("blanks inside a number") << QStringList{" 1 2"} << "12";
        // The sum is formed from fractions. Rounding each row first would give 4 or 6.
        QTest::newRow("halves add up") << QStringList{"2.5", "2.5"} << "5";
        // 999999 + 1000001 must appear with all its digits; a number format of six significant
        // digits would switch to an exponent here.
        QTest::newRow("large") << QStringList{"999999", "1000001"} << "2,000,000";
    }

    void totals()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, total);
        // The rows share the default WAKTU, and the cells are still expected as S-0, S-1 and so
        // on, so equal times must not shuffle them.
        for (int i = 0; i < items.size(); ++i)
            QVERIFY(storeCirculation(QStringLiteral("S-%1").arg(i),
                                     {{Col::TANGGAL, "2026-12-13 00:00:00"},
                                      {Col::JumlahItem, items.at(i)}}));
        QVERIFY(open());
        QCOMPARE(column(CJumlah), items);
        QCOMPARE(label("TxtTotalGrandTotal"), total);
    }

    void filterTextsAreBoundValues_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "a quote") << "O'Brien" << QStringList{"Q-2"};
            // Joined into the SQL text, this would make the condition true for all rows; as a
            // bound value it is just a name that no row has.
            newKindRow(kind, "an injection") << "x' OR '1'='1" << QStringList{};
            // With LIKE this would match both rows, and the next case would match O'Brien. Neither
            // sign has a special meaning in these filters.
            newKindRow(kind, "a wildcard") << "%" << QStringList{};
            newKindRow(kind, "one-character wildcard") << "_'Brien" << QStringList{};
            newKindRow(kind, "300 characters") << QString(300, QLatin1Char('a')) << QStringList{};
        }
    }

    // Each combo in turn gets the text, the other two at "SEMUA".
    void filterTextsAreBoundValues()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        QVERIFY(storeCirculation("Q-1", {{Col::TANGGAL, "2026-12-13 00:00:00"}}));
        // The three filtered columns hold the same text, so one expected list serves whichever
        // combo is being typed into.
        QVERIFY(storeCirculation("Q-2", {{Col::TANGGAL, "2026-12-13 00:00:00"},
                                         {Col::Operator, "O'Brien"},
                                         {Col::JenisSirkulasi, "O'Brien"},
                                         {Col::KodePELANGGAN, "O'Brien"}}));
        QVERIFY(open());
        QCOMPARE(window()->rows()->rowCount(), 2);
        for (const char *name : {"TxtOperator", "TxtJenisSirkulasi", "TxtAnggotaKode"}) {
            typeInto(window(), name, typed);
            QCOMPARE(column(CKode), listed);
            // Sets the combo back before the next one is tried; otherwise its filter would still
            // narrow the list. Seeing both rows again proves the reset.
            typeInto(window(), name, QStringLiteral("SEMUA"));
            QCOMPARE(window()->rows()->rowCount(), 2);
        }
        QCOMPARE(tableRowCount(QLatin1String(Tbl::LaporanSirkulasi)), 2);
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void choosingAMemberRefillsAndFocusesExit()
    {
        QVERIFY(storeDecember());
        QVERIFY(open());
        setDecember();
        QComboBox *member = window()->combo(QStringLiteral("TxtAnggotaKode"));
        // The focus is put on the combo first, so that finding it on CmdKeluar afterwards shows
        // that the choice moved it.
        member->setFocus();
        chooseEntry(member, QStringLiteral("P-02"));
        QCOMPARE(column(CKode), (QStringList{"SIR-2", "SIR-4"}));
        QCOMPARE(focusedIn(window()), window()->findChild<QWidget *>(QStringLiteral("CmdKeluar")));
        QComboBox *operatorBox = window()->combo(QStringLiteral("TxtOperator"));
        operatorBox->setFocus();
        // P-02 is still chosen, and its two rows belong to kasir, so admin leaves nothing.
        chooseEntry(operatorBox, QStringLiteral("admin"));
        QCOMPARE(column(CKode), QStringList{});
        QCOMPARE(focusedIn(window()), window()->findChild<QWidget *>(QStringLiteral("CmdKeluar")));
        // Lifts the member filter alone. The operator is still admin, hence SIR-1 and SIR-3, and
        // both are rentals, so the returns chosen next give an empty list again.
        chooseEntry(member, QStringLiteral("SEMUA"));
        QCOMPARE(column(CKode), (QStringList{"SIR-1", "SIR-3"}));
        chooseEntry(window()->combo(QStringLiteral("TxtJenisSirkulasi")),
                    QStringLiteral("PENGEMBALIAN"));
        QCOMPARE(column(CKode), QStringList{});
        QCOMPARE(label("TxtHeader"), QStringLiteral("LAPORAN SIRKULASI PENGEMBALIAN"));
    }

    void theBoxesShowANewDateAtOnce()
    {
        QVERIFY(open());
        QTimer *timer = window()->findChild<QTimer *>(QStringLiteral("Timer1"));
        // With the timer stopped, the boxes can change only through the dates themselves, which is
        // what the next checks are about.
        timer->stop();
        setPeriod(QDate(2026, 12, 5), QDate(2026, 12, 7));
        QCOMPARE(box("TxtTgl1"), QStringLiteral("05 December 2026"));
        QCOMPARE(box("TxtTgl2"), QStringLiteral("07 December 2026"));
        {
            // Printed before any tick: the period printed is the one listed.
            QVERIFY(storeCirculation("SIR-5", {{Col::TANGGAL, "2026-12-05 00:00:00"}}));
            // The new row arrived after the last change of a filter or date, so nothing has
            // refilled the list yet. Without this call it would be empty and print no page.
            window()->IsiLV1();
            PrintRecorder recorder;
            clickAtCentre(window(), "CmdCetak");
            const QStringList lines = layout(recorder, 0);
            QVERIFY(lines.contains(QStringLiteral("1:MULAI TANGGAL|25:05 December 2026")));
            QVERIFY(lines.contains(QStringLiteral("1:S/D TANGGAL|25:07 December 2026")));
        }
        // The timer is still stopped, so the typed text stays. Once it runs, the next tick puts
        // the date back: the box follows the date and never sets it.
        typeInto(window(), "TxtTgl1", QStringLiteral("1 Januari 2020"));
        QCOMPARE(box("TxtTgl1"), QStringLiteral("1 Januari 2020"));
        timer->start();
        QTRY_COMPARE(box("TxtTgl1"), QStringLiteral("05 December 2026"));
    }

    void failedListIsEmptyAndQuiet()
    {
        QVERIFY(storeCirculation("SIR-1", {{Col::TANGGAL, "2026-12-13 00:00:00"}}));
        QVERIFY(open());
        QCOMPARE(window()->rows()->rowCount(), 1);
        // Makes the next query fail while the report is open and shows a row. The typed filter
        // then triggers that query.
        QVERIFY(executeSql(QStringLiteral("DROP TABLE LaporanSirkulasi")));
        typeInto(window(), "TxtJenisSirkulasi", QStringLiteral("PEMINJAMAN"));
        // The old row must not stay behind when the query fails. The title is still brought up to
        // date, because it depends on the kind and not on the result.
        QCOMPARE(window()->rows()->rowCount(), 0);
        QCOMPARE(label("TxtTotalGrandTotal"), QString());
        QCOMPARE(label("TxtHeader"), QStringLiteral("LAPORAN SIRKULASI PEMINJAMAN"));
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdCetak");
        // An empty list prints nothing at all, not even a page with the headings, and no message
        // tells of it.
        QVERIFY(recorder.pages.isEmpty());
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void printsThePageAsListed()
    {
        // The outer blanks are there to be trimmed. The blank after Bandung in the expected lines
        // is added by the printout to the third value, as headerLines shows with a value that has
        // none.
        storeHeader(" Toko Gas Makmur ", "Jl. Merdeka 5", "Bandung ");
        QVERIFY(storeDecember());
        QVERIFY(open());
        setDecember();
        // Typed in mixed case: the title prints it in capitals, while the line for Jenis Sirkulasi
        // below the rows repeats it as typed.
        typeInto(window(), "TxtJenisSirkulasi", QStringLiteral("Pengembalian"));
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdCetak");
        QVERIFY(m_seams.messages->shown.isEmpty());
        QCOMPARE(recorder.pages.size(), 1);
        QCOMPARE(layout(recorder, 0),
                 (QStringList{"1: ",
                              "1:Toko Gas Makmur", "1:Jl. Merdeka 5", "1:Bandung ", "",
                              "1:LAPORAN SIRKULASI PENGEMBALIAN",
                              "1:MULAI TANGGAL|25:01 December 2026",
                              "1:S/D TANGGAL|25:07 December 2026",
                              "1:RULE",
                              "1:No.|10:Reff|25:Tanggal|40:Jam|55:Kode PELANGGAN"
                              "|73:Nama PELANGGAN|110:Jenis|129:Item|140:Operator",
                              "1:RULE",
                              "1: 1 |10:SIR-2|25:05-12-2026|40:14:30:00|55:P-02|73:Sari"
                              "|110:Pengembalian|129:2|140:kasir|0: ",
                              "1: 2 |10:SIR-4|25:07-12-2026|40:16:00:00|55:P-02|73:Sari"
                              "|110:Pengembalian|129:abc|140:kasir|0: ",
                              "1:RULE",
                              "1:Operator|25:SEMUA",
                              "1:PELANGGAN|25:SEMUA",
                              "1:Jenis Sirkulasi|25:Pengembalian",
                              "1:Total Item|25:2",
                              "1:RULE",
                              "1:Cetak: 13-12-2026 10:00  Oleh: admin"}));
        const QList<PrintedText> &texts = recorder.pages.at(0).texts;
        // Goes through all the texts of the page, headings and rows alike; they share one face and
        // size, and none is bold.
        for (const PrintedText &text : texts) {
            QCOMPARE(text.faceAsked, QStringLiteral("Verdana"));
            QCOMPARE(text.size, 7.0);
            QVERIFY(!text.bold);
        }
    }

    void noOperatorLeavesTheStampOpen()
    {
        QVERIFY(storeCirculation("SIR-1", {{Col::TANGGAL, "2026-12-13 00:00:00"}}));
        QVERIFY(open());
        // Cleared after the report is open, so the printout must read the name at the moment of
        // printing. The label Oleh stays, with nothing after it.
        programState().CurrentOperatorName.clear();
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdCetak");
        QCOMPARE(layout(recorder, 0).constLast(),
                 QStringLiteral("1:Cetak: 13-12-2026 10:00  Oleh: "));
    }

    void headerLines_data()
    {
        QTest::addColumn<bool>("hasHeader");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("top");
        // The expected lines run down to the title. Without the row the three lines above it are
        // blank; with three empty values the added blank of the third makes one of them "1: "
        // instead of an empty line.
        QTest::newRow("no Header row: three blank lines")
            << false << QStringList{} << QStringList{"1: ", "", "", "1:JUDUL"};
        QTest::newRow("an empty first value takes no line")
            << true << QStringList{"", "Jl. Merdeka 5", "Bandung"}
            << QStringList{"1: ", "1:Jl. Merdeka 5", "1:Bandung ", "", "1:JUDUL"};
        // A value of blanks alone counts as empty, because it is trimmed before the test.
        QTest::newRow("an empty middle value takes no line")
            << true << QStringList{"Toko", " ", "Bandung"}
            << QStringList{"1: ", "1:Toko", "1:Bandung ", "", "1:JUDUL"};
        // Unlike the first two values, the third keeps its line when empty, since its added blank
        // is still printed.
        QTest::newRow("an empty last value leaves the blank alone")
            << true << QStringList{"Toko", "Jl. Merdeka 5", ""}
            << QStringList{"1: ", "1:Toko", "1:Jl. Merdeka 5", "1: ", "", "1:JUDUL"};
        QTest::newRow("all empty: three blank lines")
            << true << QStringList{"", "", ""} << QStringList{"1: ", "1: ", "", "1:JUDUL"};
    }

    // The printout's own form, fed a list of one row.
    void headerLines()
    {
        QFETCH(bool, hasHeader);
        QFETCH(QStringList, values);
        QFETCH(QStringList, top);
        // The case without a header row has an empty values list, so values must not be indexed
        // there.
        if (hasHeader) {
            QVERIFY(insertRow(Tbl::Pengaturan, {{Col::Jenis, "Header"},
                                                {Col::Nilai01, values.at(0)},
                                                {Col::Nilai02, values.at(1)},
                                                {Col::Nilai03, values.at(2)}}));
        }
        QVERIFY(storeCirculation("SIR-1", {{Col::TANGGAL, "2026-12-13 00:00:00"}}));
        QVERIFY(open());
        // The heading is changed in this local view and handed straight to the print function,
        // past the button. The printout turns Judul into JUDUL by itself.
        CirculationView view = window()->view();
        view.heading = QStringLiteral("Judul");
        PrintRecorder recorder;
        printCirculationLog(view);
        QCOMPARE(recorder.pages.size(), 1);
        QCOMPARE(layout(recorder, 0).mid(0, top.size()), top);
        // The period follows directly after the title, so no surplus line hides behind the
        // expected ones.
        QCOMPARE(layout(recorder, 0).value(top.size()),
                 QStringLiteral("1:MULAI TANGGAL|25:13 December 2026"));
    }

    void pagesHoldSixtyRows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("rowsPerPage");
        // With a count of 0 the loop stores nothing and the page loop below does not run; the
        // check on the number of pages is the whole test.
        QTest::newRow("no rows, no page") << 0 << QList<int>{};
        QTest::newRow("60 rows, one page") << 60 << QList<int>{60};
        QTest::newRow("61 rows, the last alone") << 61 << QList<int>{60, 1};
        QTest::newRow("110 rows, 60 and 50") << 110 << QList<int>{60, 50};
    }

    void pagesHoldSixtyRows()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, rowsPerPage);
        {
            // Groups up to 110 inserts into one transaction. It has to be committed before the
            // report opens and reads the rows.
            Transaction transaction;
            for (int n = 1; n <= count; ++n)
                QVERIFY(storeCirculation(
                    QStringLiteral("S-%1").arg(n, 3, 10, QLatin1Char('0')),
                    {{Col::TANGGAL, "2026-12-13 00:00:00"},
                     {Col::WAKTU, QDateTime(QDate(2026, 12, 13), QTime(8, 0))
                                      .addSecs(60 * n)
                                      .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}}));
            QVERIFY(transaction.commit());
        }
        QVERIFY(open());
        QCOMPARE(window()->rows()->rowCount(), count);
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdCetak");
        // Comes before the loop, which relies on it when it asks the recorder for a page by
        // number.
        QCOMPARE(recorder.pages.size(), rowsPerPage.size());
        // Counts the rows of the pages already checked. With 61 rows the second page must begin at
        // 61, so the numbering runs on and does not restart.
        int number = 0;
        for (int page = 0; page < rowsPerPage.size(); ++page) {
            const QStringList lines = layout(recorder, page);
            // Without a header row: three blank lines, the title, two date lines, the heads.
            QCOMPARE(lines.value(3), QStringLiteral("1:") + kAllTitle);
            QCOMPARE(lines.value(6), QStringLiteral("1:RULE"));
            const int rows = rowsPerPage.at(page);
            // Nine lines stand above the rows and seven below, so a full page has 76 lines and the
            // second page of 61 rows has 17.
            QCOMPARE(lines.size(), 9 + rows + 7);
            QVERIFY2(lines.value(9).startsWith(
                         QStringLiteral("1: %1 |10:S-%2|").arg(number + 1).arg(
                             number + 1, 3, 10, QLatin1Char('0'))),
                     qPrintable(lines.value(9)));
            number += rows;
            // The last row is at index 8 + rows, for instance 68 on a full page, as the first is
            // at index 9.
            QVERIFY2(lines.value(8 + rows).startsWith(
                         QStringLiteral("1: %1 |10:S-%2|").arg(number).arg(number, 3, 10,
                                                                          QLatin1Char('0'))),
                     qPrintable(lines.value(8 + rows)));
            // The closing block is repeated on each page, and its total covers the whole list. The
            // rows hold one item each, so it equals count even on the page with a single row.
            QCOMPARE(lines.mid(9 + rows),
                     (QStringList{"1:RULE", "1:Operator|25:SEMUA", "1:PELANGGAN|25:SEMUA",
                                  "1:Jenis Sirkulasi|25:SEMUA",
                                  QStringLiteral("1:Total Item|25:%1").arg(count),
                                  "1:RULE", "1:Cetak: 13-12-2026 10:00  Oleh: admin"}));
        }
    }

    void aLongCellSendsTheNextToTheNextLine()
    {
        // The name starts at column 73 and its fifty wide letters run past column 110, where the
        // kind should start.
        QVERIFY(storeCirculation("SIR-1", {{Col::TANGGAL, "2026-12-13 00:00:00"},
                                           {Col::NamaPELANGGAN, QString(50, QLatin1Char('N'))}}));
        QVERIFY(open());
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdCetak");
        const QStringList lines = layout(recorder, 0);
        // A list search by regular expression wants the whole string to match, hence the trailing
        // wildcard. It gives -1 when nothing is found, which the next line rules out before the
        // index is used.
        const int at = lines.indexOf(QRegularExpression(QStringLiteral("^1: 1 .*")));
        QVERIFY(at > 0);
        QVERIFY(lines.at(at).endsWith(QStringLiteral("|73:") + QString(50, QLatin1Char('N'))));
        // The kind keeps its column 110 on the new line and the remaining cells follow it there;
        // the name itself is not cut.
        QVERIFY(lines.at(at + 1).startsWith(QStringLiteral("110:Peminjaman|129:1|")));
        QCOMPARE(lines.at(at + 2), QStringLiteral("1:RULE"));
    }

    void aChosenMemberIsTheOnePrinted()
    {
        QVERIFY(storeDecember());
        QVERIFY(open());
        setDecember();
        chooseEntry(window()->combo(QStringLiteral("TxtAnggotaKode")), QStringLiteral("P-01"));
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdCetak");
        QCOMPARE(recorder.pages.size(), 1);
        const QStringList lines = layout(recorder, 0);
        // SIR-1 and SIR-3. The total of 3 comes from SIR-1, since SIR-3 has an empty count.
        QCOMPARE(lines.filter(QStringLiteral("|10:SIR-")).size(), 2);
        QVERIFY(lines.contains(QStringLiteral("1:PELANGGAN|25:P-01")));
        QVERIFY(lines.contains(QStringLiteral("1:Total Item|25:3")));
    }

    void focusingAgainKeepsTheFiltersAndRefreshes()
    {
        QVERIFY(storeDecember());
        EeLaporanSirkulasi *first = open();
        setDecember();
        typeInto(window(), "TxtAnggotaKode", QStringLiteral("P-01"));
        QCOMPARE(column(CKode), (QStringList{"SIR-1", "SIR-3"}));
        // Stored while the report is open, with P-01 and a day inside the chosen period, so it has
        // to appear at the next refill.
        QVERIFY(storeCirculation("SIR-6", {{Col::TANGGAL, "2026-12-07 00:00:00"},
                                           {Col::WAKTU, "2026-12-07 17:00:00"}}));
        // Takes the focus away, so that open() brings the existing window back to the front. That
        // return refills the list but leaves dates and filters alone.
        m_main->FocusHomeScreen();
        QCOMPARE(open(), first);
        QCOMPARE(column(CKode), (QStringList{"SIR-1", "SIR-3", "SIR-6"}));
        clickAtCentre(window(), "CmdKeluar");
        // A closed window is deleted later by the event loop; this carries the deletion out now,
        // so that the lookup gives null.
        flushDeletes();
        QVERIFY(!window());
        QVERIFY(open());
        QCOMPARE(window()->combo(QStringLiteral("TxtAnggotaKode"))->currentText(),
                 QStringLiteral("SEMUA"));
        // The period is not remembered either: the new window starts at the clock's day again, not
        // at 1 December.
        QCOMPARE(window()->picker(0)->date(), QDate(2026, 12, 13));
    }
};

QTEST_MAIN(TestCirculationReport)
#include "tst_circulationreport.moc"
