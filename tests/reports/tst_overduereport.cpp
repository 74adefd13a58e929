/*
 * Drives the overdue-fine report inside the main window and checks its list, its running total,
 * its print question and the printed pages. For each test, init builds a fresh database, fixes the
 * clock and opens the main window as admin. A test then stores rentals and calls open, which sets
 * the m_window that column, saldo and print work on. The list is filled on opening and again when
 * CmdCetak is pressed, so a rental stored in between shows up only after the press. Printed output
 * is caught by a PrintRecorder made before the click.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"
#include "ReportDesk.h"

#include "app/FrmUtama.h"
#include "frames/Shell.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "print/PrintDocument.h"
#include "reports/EeLaporanDendaCDBelum.h"
#include "ui/Fonts.h"

#include <QDateEdit>
#include <QLabel>
#include <QTimer>
#include <QtTest>

namespace {

// The values are column positions in the list, so their order must match the headings checked in
// opensWithoutFilters: CNo is 0 under NO and CTotal is 7 under TOTAL DENDA.
enum Cell { CNo, CPelanggan, CBarang, CPinjam, CKembali, CDenda, CTerlambat, CTotal };

// A null string, unlike QVariant(""), which holds an empty one. The due-date cases try both.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));
// The length must agree with the 119 that layout passes to the recorder; the expected pages show
// such a line as RULE.
const QString kRule(119, QLatin1Char('_'));
// The spaces at the end belong to the text, as the tests compare it whole.
const QString kQuestion =
    QStringLiteral("Cetak laporan denda Buku yg belum kembali ?          ");
// The expected dates and days late are counted from this day. init sets the clock to it, so
// results do not depend on when the tests run.
const QDate kToday(2026, 12, 13);

// Negative days lie in the past: day(-3, "12:00:00") gives "2026-12-10 12:00:00". The space
// between date and time comes from the date format.
QString day(int daysFromToday, const char *time = "00:00:00")
{
    return kToday.addDays(daysFromToday).toString(QStringLiteral("yyyy-MM-dd ")) +
           QLatin1String(time);
}

// Gives the open rentals the five columns the report reads, which the schema lacks.
bool addReportColumns()
{
    // Stops at the first column that cannot be added. The columns are TEXT, so a test can store
    // values such as "besok" or "Rp150" in them.
    for (const char *column : {"Tgl2", "Tgl1", "KodePELANGGAN", "KodeBarang", "Denda"})
        if (!executeSql(QStringLiteral("ALTER TABLE DATASEWA ADD COLUMN %1 TEXT")
                            .arg(QLatin1String(column))))
            return false;
    return true;
}

// One rental of the fixture table, rented ten days ago by A-1.
bool storeRental(const QVariant &due, const QVariant &perDay, const QString &item = "B-1")
{
    // Rows made here share the invoice SW-1 and the customer A-1, so the item code is what tells
    // them apart in the list.
    return insertRow(Tbl::DATASEWA, {{"Faktur", "SW-1"},
                                     {"Tgl2", due},
                                     {"Tgl1", day(-10)},
                                     {"KodePELANGGAN", "A-1"},
                                     {"KodeBarang", item},
                                     {"Denda", perDay}});
}

QStringList layout(const PrintRecorder &recorder, int page)
{
    return recorder.columnLayout(page, 119);
}

// The lines the rule below the rows and the total make: the total on the rule's line at
// column 130, or on the next when the printed rule already reaches past that column.
QStringList totalLines(const QString &total)
{
    // Measures the rule with the font, size and starting column expected on the page, because its
    // printed width depends on the fonts of the machine. A fixed expectation would hold on some
    // machines and fail on others.
    PrintDocument doc(QStringLiteral("ukur"));
    doc.setFont(QStringLiteral("Verdana"));
    doc.setFontSize(7);
    doc.tab(10);
    doc.print(kRule);
    // Columns count from 1, so column 130 starts after 129 column widths. The 0.01 keeps a
    // rounding difference from counting as past it.
    const bool past = doc.position().x() > 129 * doc.columnWidth() + 0.01;
    const QString at = QStringLiteral("130:") + total;
    return past ? QStringList{"10:RULE", at, "10:RULE"}
                : QStringList{"10:RULE|" + at, "10:RULE"};
}

} // namespace

// The overdue-fine report opened in the main window, filled, totalled and printed.
class TestOverdueReport : public QObject
{
    Q_OBJECT

private:
    // Owned by the test and replaced in init, so no rental is carried from one test to the next.
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;
    EeLaporanDendaCDBelum *m_window = nullptr;

    EeLaporanDendaCDBelum *open()
    {
        // The factory builds the report when the shell needs a new one. The cast gives null if
        // another kind of window comes back, which the callers' QVERIFY(open()) catches.
        m_window = qobject_cast<EeLaporanDendaCDBelum *>(
            shell()->openChild(QStringLiteral("EeLaporanDendaCDBelum"),
                               [] { return new EeLaporanDendaCDBelum; }));
        return m_window;
    }
    QString saldo() const
    {
        return m_window->findChild<QLabel *>(QStringLiteral("LblSaldo"))->text();
    }
    QStringList column(int k) const { return reportColumn(m_window, k); }
    void print(MsgAnswer answer)
    {
        // The answer is queued before the click because the question comes up while the click is
        // being handled.
        answerNext(m_seams, {answer});
        clickAtCentre(m_window, "CmdCetak");
    }
    // Due 3 days ago at 150 a day, due today, due 1 day ago at 200.
    void storeThree()
    {
        // The middle rental is not overdue, so the list has to skip a record between two it shows.
        // The expected total is 3 * 150 + 1 * 200 = 650.
        QVERIFY(addReportColumns());
        QVERIFY(storeRental(day(-3), "150", "B-1"));
        QVERIFY(storeRental(day(0), "175", "B-2"));
        QVERIFY(storeRental(day(-1), "200", "B-3"));
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        // Ten o'clock shows in the printed footer. It does not enter the days late: a book due
        // three days ago counts as 3 days, not 3.4.
        m_seams.clock->moment = QDateTime(kToday, QTime(10, 0, 0));
        QVERIFY(m_temp->openWithSchema());
        // The database must be open before the right can be stored, and the right is in place
        // before admin's main window opens.
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("laporan")}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
        m_main->resize(1366, 768);
    }

    void cleanup()
    {
        // The windows are closed before the database goes, so none is left open on a database that
        // has been removed. The two plain pointers are only cleared, as the test does not own the
        // windows.
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_window = nullptr;
        m_temp.reset();
    }

    void opensWithoutFilters()
    {
        QVERIFY(open());
        QVERIFY(!m_window->findChild<QWidget *>(QStringLiteral("Frame1")));
        QVERIFY(!m_window->findChild<QDateEdit *>());
        QVERIFY(!m_window->findChild<QTimer *>(QStringLiteral("Timer1")));
        QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("Label7"))->text(),
                 QStringLiteral("Laporan Denda Buku Yang Belum Kembali"));
        QStringList headings;
        QList<int> alignments;
        for (int k = 0; k < m_window->rows()->columnCount(); ++k) {
            headings << m_window->rows()->headerData(k, Qt::Horizontal, Qt::DisplayRole)
                            .toString();
            // The mask drops the vertical flags, so only left or centre is compared.
            alignments << (m_window->rows()
                               ->headerData(k, Qt::Horizontal, Qt::TextAlignmentRole)
                               .toInt()
                           & Qt::AlignHorizontal_Mask);
        }
        QCOMPARE(headings, (QStringList{"NO", "KODE ANGGOTA", "KODE BUKU", "TGL. PINJAM",
                                        "TGL. KEMBALI", "DENDA /HARI", "nTERLAMBAT",
                                        "TOTAL DENDA"}));
        const int left = Qt::AlignLeft, centre = Qt::AlignHCenter;
        QCOMPARE(alignments,
                 (QList<int>{left, left, left, left, left, centre, centre, centre}));
        QCOMPARE(unreachableControls(m_window, {"CmdCetak", "CmdKeluar"}), QStringList());
    }

    // The schema's rental rows carry no due date: nothing is ever overdue.
    void theSchemaAsCreatedListsNothing()
    {
        // addReportColumns is not called here, so the table has no Tgl2 and even a rental thirty
        // days old is not listed.
        QVERIFY(insertRow(Tbl::DATASEWA, {{"Faktur", "SW-1"}, {"BarangKode", "B-1"},
                                          {"TanggalSewa", day(-30)}}));
        QVERIFY(open());
        QCOMPARE(m_window->rows()->rowCount(), 0);
        QCOMPARE(saldo(), QStringLiteral("Total : Rp. 0"));
        PrintRecorder recorder;
        // The question is asked even for an empty list, but answering Yes then starts no document
        // at all.
        print(MsgAnswer::Yes);
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.at(0).text, kQuestion);
        QVERIFY(recorder.pages.isEmpty());
        QVERIFY(recorder.documents.isEmpty());
    }

    void listsTheOverdueByRecord()
    {
        storeThree();
        QVERIFY(open());
        // The number is the record's position among those examined, not among those shown: the
        // skipped B-2 uses up number 2, so B-3 is 3. The printed page counts anew.
        QCOMPARE(column(CNo), (QStringList{"1", "3"}));
        QCOMPARE(column(CPelanggan), (QStringList{"A-1", "A-1"}));
        QCOMPARE(column(CBarang), (QStringList{"B-1", "B-3"}));
        QCOMPARE(column(CPinjam), (QStringList{"03-12-2026", "03-12-2026"}));
        QCOMPARE(column(CKembali), (QStringList{"10-12-2026", "12-12-2026"}));
        QCOMPARE(column(CDenda), (QStringList{"150", "200"}));
        QCOMPARE(column(CTerlambat), (QStringList{"3 hari", "1 hari"}));
        QCOMPARE(column(CTotal), (QStringList{"450", "200"}));
        QCOMPARE(saldo(), QStringLiteral("Total : Rp. 650"));
    }

    void dueDatesAndFines_data()
    {
        QTest::addColumn<QVariant>("due");
        QTest::addColumn<QVariant>("perDay");
        // One entry means the tested row is left out and only the one after it is listed; two
        // entries mean both are.
        QTest::addColumn<QStringList>("late");  // of the row, then of the one after it
        QTest::addColumn<QStringList>("fines");
        QTest::addColumn<QString>("total");
        const QStringList after{"1 hari"};
        QTest::newRow("due tomorrow") << QVariant(day(1)) << QVariant("100") << after
                                      << QStringList{"10"} << "Total : Rp. 10";
        // Lateness runs from the due moment to the start of today, so 23:00 today is still ahead
        // and gives no lateness.
        QTest::newRow("due today, late in the day")
            << QVariant(day(0, "23:00:00")) << QVariant("100") << after << QStringList{"10"}
            << "Total : Rp. 10";
        QTest::newRow("empty due date") << QVariant("") << QVariant("100") << after
                                        << QStringList{"10"} << "Total : Rp. 10";
        QTest::newRow("no due date") << kNull << QVariant("100") << after << QStringList{"10"}
                                     << "Total : Rp. 10";
        QTest::newRow("unreadable due date") << QVariant("besok") << QVariant("100") << after
                                             << QStringList{"10"} << "Total : Rp. 10";
        // From noon on the 10th to the start of the 13th is 2.5 days. The fine uses the fraction:
        // 2.5 * 150 = 375, and 375 + 10 = 385.
        QTest::newRow("at noon, two and a half days")
            << QVariant(day(-3, "12:00:00")) << QVariant("150")
            << QStringList{"2.5 hari", "1 hari"} << QStringList{"375", "10"}
            << "Total : Rp. 385";
        // Half a day rounds to 0, which counts as not overdue, so the row is dropped.
        QTest::newRow("half a day, down to even: not late")
            << QVariant(day(-1, "12:00:00")) << QVariant("100") << after << QStringList{"10"}
            << "Total : Rp. 10";
        // 1.5 rounds to 2, so the row is listed, yet the shown days and the fine keep the
        // unrounded 1.5: 1.5 * 100 = 150.
        QTest::newRow("one and a half days, up to even")
            << QVariant(day(-2, "12:00:00")) << QVariant("100")
            << QStringList{"1.5 hari", "1 hari"} << QStringList{"150", "10"}
            << "Total : Rp. 160";
        // Reading the number stops at the comma, so "1,500" counts as 1 a day and three days cost
        // 3.
        QTest::newRow("comma after the first digit")
            << QVariant(day(-3)) << QVariant("1,500") << QStringList{"3 hari", "1 hari"}
            << QStringList{"3", "10"} << "Total : Rp. 13";
        // No digits come first, so the fine reads as 0; the row is still listed because lateness
        // alone decides that.
        QTest::newRow("a currency sign first")
            << QVariant(day(-3)) << QVariant("Rp150") << QStringList{"3 hari", "1 hari"}
            << QStringList{"0", "10"} << "Total : Rp. 10";
        QTest::newRow("no fine per day")
            << QVariant(day(-3)) << kNull << QStringList{"3 hari", "1 hari"}
            << QStringList{"0", "10"} << "Total : Rp. 10";
        // 3 * 0.25 = 0.75 stays a fraction in the row, but the total rounds it to 1 before adding
        // 10, giving 11.
        QTest::newRow("a fraction of a rupiah")
            << QVariant(day(-3)) << QVariant("0.25") << QStringList{"3 hari", "1 hari"}
            << QStringList{"0.75", "10"} << "Total : Rp. 11";
        // 1.8e100 and 10, grouped by three from the right.
        QString huge = QStringLiteral("18") + QString(97, '0') + QStringLiteral("10");
        // Working from the right keeps the positions still to come valid, since each comma moves
        // only the digits after it. The 101 digits end up as "18,000,...,010".
        for (int at = huge.size() - 3; at > 0; at -= 3)
            huge.insert(at, QLatin1Char(','));
        QTest::newRow("huge fine") << QVariant(day(-2)) << QVariant("9e99")
                                   << QStringList{"2 hari", "1 hari"}
                                   << QStringList{"18" + QString(99, '0'), "10"}
                                   << "Total : Rp. " + huge;
    }

    // The total is brought to a whole number after each row: 1.5 gives 2, then 3.5 gives 4.
    void totalRoundedAtEachRow()
    {
        QVERIFY(addReportColumns());
        // Each row is 1.5 days at 1 a day. Rounding once at the end would give 3, so the 4 shows
        // that the rounding happens row by row.
        QVERIFY(storeRental(day(-2, "12:00:00"), "1", "B-1"));
        QVERIFY(storeRental(day(-2, "12:00:00"), "1", "B-2"));
        QVERIFY(open());
        QCOMPARE(column(CTotal), (QStringList{"1.5", "1.5"}));
        QCOMPARE(saldo(), QStringLiteral("Total : Rp. 4"));
    }

    // Each row beside one due yesterday at 10 a day, examined after it.
    void dueDatesAndFines()
    {
        QFETCH(QVariant, due);
        QFETCH(QVariant, perDay);
        QFETCH(QStringList, late);
        QFETCH(QStringList, fines);
        QFETCH(QString, total);
        QVERIFY(addReportColumns());
        QVERIFY(storeRental(due, perDay, "B-1"));
        // This row shows that the scan goes on after a bad or skipped record and that its fine
        // still reaches the total.
        QVERIFY(storeRental(day(-1), "10", "B-2"));
        QVERIFY(open());
        // When the first record is skipped, the second keeps its number 2.
        QCOMPARE(column(CNo), late.size() == 2 ? (QStringList{"1", "2"}) : (QStringList{"2"}));
        QCOMPARE(column(CTerlambat), late);
        QCOMPARE(column(CTotal), fines);
        QCOMPARE(saldo(), total);
    }

    void cetakRefillsThenAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("pages");
        QTest::newRow("Yes") << int(MsgAnswer::Yes) << 1;
        QTest::newRow("No") << int(MsgAnswer::No) << 0;
    }

    void cetakRefillsThenAsks()
    {
        QFETCH(int, answer);
        QFETCH(int, pages);
        storeThree();
        QVERIFY(open());
        QCOMPARE(m_window->rows()->rowCount(), 2);
        // Stored after the list was filled, so it can only appear if CmdCetak reads the records
        // again. It adds 5 * 10 = 50 to the earlier 650.
        QVERIFY(storeRental(day(-5), "10", "B-4"));
        // Stays -1 if the question never comes up, so the check for 3 rows would fail.
        int rowsWhenAsked = -1;
        QString totalWhenAsked;
        // Runs while the question is up and before it is answered, which shows that the refill
        // comes first, for No as well as for Yes.
        m_seams.messages->beforeAnswer = [&] {
            rowsWhenAsked = m_window->rows()->rowCount();
            totalWhenAsked = saldo();
        };
        PrintRecorder recorder;
        print(MsgAnswer(answer));
        QCOMPARE(rowsWhenAsked, 3);
        QCOMPARE(totalWhenAsked, QStringLiteral("Total : Rp. 700"));
        QCOMPARE(m_seams.messages->shown.size(), 1);
        const MessageRequest &asked = m_seams.messages->shown.at(0);
        QCOMPARE(asked.text, kQuestion);
        QCOMPARE(asked.title, QStringLiteral("Konfirmasi"));
        QCOMPARE(asked.buttons, MsgButtons::YesNo);
        QCOMPARE(asked.defaultAnswer, MsgAnswer::Yes);
        QCOMPARE(asked.icon, MsgIcon::Question);
        QCOMPARE(recorder.pages.size(), pages);
    }

    void printsThePageAsListed()
    {
        QVERIFY(storeShopHeader());
        storeThree();
        // A fine of four digits shows the difference in format: the page prints the fine per day
        // as stored, 1500, but the row total grouped, 1,500.
        QVERIFY(executeSql(QStringLiteral("UPDATE DATASEWA SET Denda = ? WHERE KodeBarang = ?"),
                           {"1500", "B-3"}));
        QVERIFY(open());
        PrintRecorder recorder;
        print(MsgAnswer::Yes);
        QCOMPARE(recorder.pages.size(), 1);
        // Each string is one printed line, made of column:text parts joined by bars; an empty
        // string is an empty line. The first column counts the printed rows, so B-3 is 2 here and
        // 3 in the list.
        const QStringList top{"", "", "", "10: Toko Gas Makmur ", "10:Jl. Merdeka 5",
                              "10:Bandung ", "", "10:LAPORAN DENDA BUKU YANG BELUM KEMBALI",
                              "10:RULE",
                              "10:No.|20:Kode PELANGGAN|45:Kode Buku|65:Tgl. Pinjam"
                              "|85:Tgl. Kembali|105:Denda/hari|125:nTerlambat|145:Total",
                              "10:RULE",
                              "10: 1 |20:A-1|45:B-1|65:03-12-2026|85:10-12-2026|105:150"
                              "|125:3 hari|145:450",
                              "10: 2 |20:A-1|45:B-3|65:03-12-2026|85:12-12-2026|105:1500"
                              "|125:1 hari|145:1,500"};
        // The total is 3 * 150 + 1 * 1500 = 1950. The footer takes its time from the clock set in
        // init and its name from the user who opened the main window.
        const QStringList bottom = totalLines(QStringLiteral("Total : Rp. 1,950"))
                                   + QStringList{"10:Cetak: 13-12-2026 10:00  Oleh: admin"};
        QCOMPARE(layout(recorder, 0), top + bottom);
    }

    void aHundredAndTwentyRowsPrintSeventyAndFifty()
    {
        QVERIFY(addReportColumns());
        // Counting from 1 makes the item code match the printed row number, which the check on
        // each page's last row relies on.
        for (int n = 1; n <= 120; ++n)
            QVERIFY(storeRental(day(-1), "10", QStringLiteral("B-%1").arg(n)));
        QVERIFY(open());
        PrintRecorder recorder;
        print(MsgAnswer::Yes);
        QCOMPARE(recorder.pages.size(), 2);
        QCOMPARE(recorder.documents.size(), 1);
        // Both pages end with the same lines, so the first page already carries the total of all
        // 120 rows: 120 * 10 = 1200.
        const QStringList bottom = totalLines(QStringLiteral("Total : Rp. 1,200"))
                                   + QStringList{"10:Cetak: 13-12-2026 10:00  Oleh: admin"};
        int number = 0;
        for (int page = 0; page < 2; ++page) {
            const int rows = page == 0 ? 70 : 50;
            const QStringList lines = layout(recorder, page);
            // Without a header row: three empty lines, one more, the title, the heads.
            QCOMPARE(lines.mid(0, 6),
                     (QStringList{"", "", "", "", "10:LAPORAN DENDA BUKU YANG BELUM KEMBALI",
                                  "10:RULE"}));
            QCOMPARE(lines.value(7), QStringLiteral("10:RULE"));
            QCOMPARE(lines.size(), 8 + rows + bottom.size());
            // Eight lines come before the rows, so the last row is at index 7 + rows. That is
            // index 77 with row 70 on the first page and index 57 with row 120 on the second, as
            // numbering runs on.
            number += rows;
            QVERIFY2(lines.value(7 + rows).startsWith(
                         QStringLiteral("10: %1 |20:A-1|45:B-%1|").arg(number)),
                     qPrintable(lines.value(7 + rows)));
            QCOMPARE(lines.mid(8 + rows), bottom);
        }
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included here, after the
// class.
QTEST_MAIN(TestOverdueReport)
#include "tst_overduereport.moc"
