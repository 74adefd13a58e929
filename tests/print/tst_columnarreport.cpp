/*
 * Feeds list rows and a report description to ColumnarReportPrintout and compares the recorded
 * sheets, turned into plain text lines, with expected ones. smallReport() is the common starting
 * point, and pages() alters it, the rows or the header values according to the change named in the
 * table row. The expected lines are put together from kHeads, rowLines() and closing(), which
 * mirror smallReport(), so an edit to one must be carried into the others. init() gives each test
 * a new clock, database and recorder, and settings have to be in place before print() reads them.
 */
#include "Fixtures.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "frames/ProgramState.h"
#include "frames/SharedText.h"
#include "data/Connection.h"
#include "data/DriverTypes.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "print/ColumnarReportPrintout.h"
#include "print/PrintDocument.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"

#include <QSqlDriver>
#include <QtTest>

#include <sqlite3.h>

#include <cmath>

using Report::Column;
using Report::Item;

namespace {

// A minute later at every read, so each stamp shows when it was printed.
class StepClock : public ClockSeam
{
public:
    QDateTime now() const override
    {
        // The first read gives 07:05 and the second 07:06, so a second page stamped 07:06 proves
        // that the clock was read once for each page.
        const QDateTime moment = QDateTime(QDate(2026, 12, 13), QTime(7, 5)).addSecs(60 * m_reads);
        ++m_reads;
        return moment;
    }

private:
    // Mutable because now() is const in the interface and still has to count its reads.
    mutable int m_reads = 0;
};

// SQLite hands back the pointer given at registration as the second argument, here the test's own
// int. That int must outlive the registration. Zero is the result SQLite asks of a trace callback.
int traceStatement(unsigned, void *counter, void *, void *)
{
    ++*static_cast<int *>(counter);
    return 0;
}

// The driver wraps its sqlite3 pointer in a QVariant, so constData() is the address of that
// pointer and has to be dereferenced once. The handle still belongs to the connection and must not
// be closed here or used after the connection closes.
sqlite3 *sqliteHandle(Connection &connection)
{
    const QVariant handle = driverDatabase(connection).driver()->handle();
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// Measures with the same code that places the texts. Face and size must equal those of
// smallReport(), because render() divides positions by this width. Nothing is printed here, and it
// must stay so: pages() counts the recorder's documents after render() has run.
double monoColumnWidth()
{
    PrintDocument doc(QStringLiteral("ukur"));
    doc.setFont(QStringLiteral("Courier New"));
    doc.setFontSize(10);
    return doc.columnWidth();
}

// Each recorded sheet as its lines, every text standing at its column (column 1 is the
// line's first character); sheets are separated by "#".
QStringList render(const PrintRecorder &recorder)
{
    const double width = monoColumnWidth();
    QStringList out;
    for (int p = 0; p < recorder.pages.size(); ++p) {
        // The separator goes between sheets, not after the last, so a recorder without pages gives
        // an empty list.
        if (p > 0)
            out << QStringLiteral("#");
        QStringList lines;
        for (const PrintedText &text : recorder.pages.at(p).texts) {
            // Lines that got no text become empty strings, but only up to the last line with text.
            // Line ends after the last text of a sheet therefore leave no trace in the result.
            while (lines.size() <= text.line)
                lines << QString();
            QString &line = lines[text.line];
            // Rounded, since the division may land a hair beside the whole column.
            const int at = int(std::lround(text.position.x() / width));
            if (line.size() < at)
                line += QString(at - line.size(), QLatin1Char(' '));
            // A text replaces what stands in its columns and keeps the rest of the line. After "
            // 1" a code at offset 5 is first padded to five characters and then gives "  1  K1".
            // For a text at the end of the line, mid() returns nothing.
            line = line.left(at) + text.text + line.mid(at + text.text.size());
        }
        out += lines;
    }
    return out;
}

// A small report in a monospaced face: one column per character.
Report::Printout smallReport()
{
    Report::Printout p;
    p.name = QStringLiteral("Uji");
    p.font = QStringLiteral("Courier New");
    p.fontSize = 10;
    p.left = 2;
    p.ruleChar = QLatin1Char('-');
    p.ruleCount = 12;
    // The three header values need no line ends between them: a tab back to column 2 after a
    // printed text moves to the next line. An empty value prints nothing, so the following tab
    // finds the position still at column 2 and no line is lost. The endLine item runs even when
    // there is no header row.
    p.opening = {Item::at(2, Report::header(1)), Item::at(2, Report::header(2)),
                 Item::at(2, Report::header(3)), Item::endLine(),
                 Item::at(2, Report::upper(QStringLiteral("daftar")))};
    // The fourth value names the list heading the cell comes from, which must match setHeadings()
    // in init(). The last value is the cut in characters, where 0 leaves the text whole. The
    // number column names no heading.
    p.columns = {{"No.", 2, Column::Source::Number, {}, Column::Shape::AsShown, 0},
                 {"Kode", 6, Column::Source::Cell, "KODE", Column::Shape::AsShown, 0},
                 {"Nama", 12, Column::Source::Cell, "NAMA", Column::Shape::AsShown, 0}};
    p.rowCap = 3;
    // "Total" fills columns 2 to 6, so column 8 puts one blank before the 9. The rule between the
    // rows and these items is not listed here: the report prints it by itself.
    p.closing = {Item::at(2, "Total"), Item::at(8, "9"), Item::rule()};
    p.stamp = Report::Stamp::DayMonthYearJoin2;
    // Decides whether the next page gets a new sheet. A full page of three rows is past 2, so a
    // new sheet starts; with 5 the next page goes on below the stamp on the same sheet.
    p.threshold = 2;
    return p;
}

// Cells stand in the order of the headings NO, KODE, NAMA, so index 1 is the code and 2 the name.
// Count 0 gives no rows.
QVector<QStringList> someRows(int count)
{
    QVector<QStringList> rows;
    for (int r = 1; r <= count; ++r)
        rows.append({QString::number(r), QStringLiteral("K%1").arg(r),
                     QStringLiteral("nama%1").arg(r)});
    return rows;
}

// One blank leads each line because the report begins at column 2. The cases slice this list by
// index: mid(3) starts at DAFTAR and mid(4) at the first rule.
const QStringList kHeads{" Toko", " Jl. A", " Kota", " DAFTAR", " ------------",
                         " No. Kode  Nama", " ------------"};

// The first rule comes from the report itself, the total and the second rule from the closing
// items. The time is a parameter because StepClock moves on with each page.
QStringList closing(const QString &time, const QString &name = QStringLiteral("Budi"))
{
    return {" ------------", " Total 9", " ------------",
            " Cetak: 13-12-2026 " + time + "  Oleh: " + name};
}

// Numbers run on over the pages, so a second sheet starts with row 4 and not 1. The fixed blanks
// suit single digits only; row 10 is spelled out in its own case.
QStringList rowLines(int first, int last)
{
    QStringList lines;
    for (int r = first; r <= last; ++r)
        lines << QStringLiteral("  %1  K%1    nama%1").arg(r);
    return lines;
}

} // namespace

class TestColumnarReport : public QObject
{
    Q_OBJECT

private:
    TestSeams m_seams;
    std::unique_ptr<TempDatabase> m_temp;
    std::unique_ptr<PrintRecorder> m_recorder;
    ListRowsModel m_rows;

    // The context is read anew at each call, so the header row and the operator name must be set
    // before it.
    void print(const Report::Printout &p)
    {
        ColumnarReportPrintout(p, m_rows, currentPrintContext());
    }

private slots:
    // Must come before the first document, since column widths depend on the face that is really
    // used.
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_seams = TestSeams::install();
        // Set after install(), which brings a clock of its own; in the other order the stamps
        // would not step. A new StepClock for each test starts again at 07:05.
        Seams::setClock(std::make_unique<StepClock>());
        m_temp = std::make_unique<TempDatabase>();
        QVERIFY(m_temp->openWithSchema());
        programState().CurrentOperatorName = QStringLiteral("Budi");
        m_recorder = std::make_unique<PrintRecorder>();
        m_rows.setHeadings({"NO", "KODE", "NAMA"});
    }

    // Lets go in the reverse order of init(), the recorder before the database.
    void cleanup()
    {
        m_recorder.reset();
        m_temp.reset();
    }

    // What the report prints for each edge of its page loop and its items; "#" separates
    // sheets. The header row is "Toko", "Jl. A", "Kota" unless the case says otherwise.
    void pages_data()
    {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("empty list") << 0 << "" << QStringList();
        QTest::newRow("exactly the cap, no blank sheet after")
            << 3 << "" << (kHeads + rowLines(1, 3) + closing("07:05"));
        QTest::newRow("cap + 1: a second sheet with the whole blocks")
            << 4 << ""
            << (kHeads + rowLines(1, 3) + closing("07:05") + QStringList{"#"} + kHeads
                + rowLines(4, 4) + closing("07:06"));
        QTest::newRow("a last page reaching the threshold leaves no blank sheet")
            << 5 << ""
            << (kHeads + rowLines(1, 3) + closing("07:05") + QStringList{"#"} + kHeads
                + rowLines(4, 5) + closing("07:06"));
        // No "#" is expected here: the second page's heads follow the first stamp directly, moved
        // to a new line by their own tab.
        QTest::newRow("threshold above the cap: next page on the same sheet")
            << 4 << "threshold 5"
            << (kHeads + rowLines(1, 3) + closing("07:05") + kHeads + rowLines(4, 4)
                + closing("07:06"));
        QTest::newRow("no cap")
            << 5 << "no cap" << (kHeads + rowLines(1, 5) + closing("07:05"));
        QTest::newRow("empty header value printed on: it takes no line")
            << 1 << "header Toko,,Kota"
            << (QStringList{" Toko", " Kota"} + kHeads.mid(3) + rowLines(1, 1)
                + closing("07:05"));
        // Unlike the case before, each value is an item that ends its line, so the empty one still
        // uses a line up.
        QTest::newRow("empty header value ending its line: an empty line")
            << 1 << "header lines Toko,,Kota"
            << (QStringList{" Toko", "", " Kota", " DAFTAR"} + kHeads.mid(4)
                + rowLines(1, 1) + closing("07:05"));
        // The same line items with the flag set, which drops the line end of an empty value.
        QTest::newRow("empty header value ending its line: no line")
            << 1 << "header lines, no line Toko,,Kota"
            << (QStringList{" Toko", " Kota", " DAFTAR"} + kHeads.mid(4)
                + rowLines(1, 1) + closing("07:05"));
        QTest::newRow("header values as stored")
            << 1 << "untrimmed header  Toko ,Jl. A,Kota"
            << (QStringList{"  Toko ", " Jl. A"} + kHeads.mid(2) + rowLines(1, 1)
                + closing("07:05"));
        // The empty first line is the work of the endLine item, which does not depend on the
        // header row.
        QTest::newRow("no header row: its items print nothing, not even the tab")
            << 1 << "no header row"
            << (QStringList{"", " DAFTAR"} + kHeads.mid(4) + rowLines(1, 1)
                + closing("07:05"));
        // The code starts at offset 5 and is 14 characters long, so the position is 19 when the
        // name asks for column 12. That lies behind it, and the name goes to the next line at
        // offset 11.
        QTest::newRow("a wide cell pushes the rest of its row to the next line")
            << 3 << "wide first code"
            << (kHeads + QStringList{"  1  K-lebar-sekali", "           nama1"}
                + rowLines(2, 3) + closing("07:05"));
        QTest::newRow("a cut column, a shorter cell whole")
            << 2 << "cut 3, short second name"
            << (kHeads + QStringList{"  1  K1    nam", "  2  K2    ab"} + closing("07:05"));
        // The cell is "  nama1". Trimming first gives "nam"; cutting first would leave just "n"
        // after the trim.
        QTest::newRow("a cell trimmed, then cut")
            << 1 << "trimmed cut 3"
            << (kHeads + QStringList{"  1  K1    nam"} + closing("07:05"));
        // The cell holds 1234567.5, so the expected text shows rounding to a whole number as well
        // as the grouping.
        QTest::newRow("a cell as a grouped amount")
            << 1 << "grouped"
            << (kHeads + QStringList{"  1  K1    1,234,568"} + closing("07:05"));
        // A number carries a blank on each side, so " 10 " fills columns 2 to 5 and the code still
        // fits at column 6. That is why one blank follows the 10, where single digits have two.
        QTest::newRow("number blanks from column ten on")
            << 10 << "cap 10, threshold 10"
            << (kHeads + rowLines(1, 9)
                + QStringList{"  10 K10   nama10"} + closing("07:05"));
        QTest::newRow("empty operator ends the stamp with its joiner")
            << 1 << "no operator"
            << (kHeads + rowLines(1, 1) + closing("07:05", QString()));
        // The first line end closes the stamp's line and the second leaves the empty line before
        // the next heads. The last page has the same two, but nothing is printed after them, so
        // render() shows none.
        QTest::newRow("second stamp and two line ends, then the next page")
            << 4 << "stamp 2, two line ends, threshold 5"
            << (kHeads + rowLines(1, 3) + closing("07:05").mid(0, 3)
                + QStringList{" Cetak: 13-12-26 07:05 Oleh: Budi", ""} + kHeads
                + rowLines(4, 4) + closing("07:06").mid(0, 3)
                + QStringList{" Cetak: 13-12-26 07:06 Oleh: Budi"});
        QTest::newRow("third stamp")
            << 1 << "stamp 3"
            << (kHeads + rowLines(1, 1) + closing("07:05").mid(0, 3)
                + QStringList{" Cetak: 13-12-2026 07:05   Oleh: Budi"});
        QTest::newRow("no stamp")
            << 1 << "no stamp" << (kHeads + rowLines(1, 1) + closing("07:05").mid(0, 3));
        // The report's own rule comes first, then the one among the closing items. That one ends
        // at column 13, so column 15 leaves a single blank before the total.
        QTest::newRow("total on the closing rule's line, no closing lines")
            << 1 << "total on the rule"
            << (kHeads + rowLines(1, 1)
                + QStringList{" ------------", " ------------ Total 9", " Cetak: 13-12-2026 07:05  Oleh: Budi"});
        // The stamp with "Budi" ends at column 36, so a tail at column 40 stays on its line after
        // three blanks.
        QTest::newRow("tail after the last page, on the stamp's line")
            << 4 << "tail"
            << (kHeads + rowLines(1, 3) + closing("07:05") + QStringList{"#"} + kHeads
                + rowLines(4, 4) + closing("07:06").mid(0, 3)
                + QStringList{" Cetak: 13-12-2026 07:06  Oleh: Budi   Jumlah 4"});
        QTest::newRow("tail of an empty list only where asked")
            << 0 << "tail" << QStringList();
        QTest::newRow("tail of an empty list where asked")
            << 0 << "tail when empty" << QStringList{QString(39, ' ') + "Jumlah 4"};
        QTest::newRow("lead-in prints even for an empty list")
            << 0 << "lead-in" << QStringList{" PEMBUKA"};
        // The heading is still printed at column 18; what is left out is the cell in each row.
        QTest::newRow("a column the list lacks is left out")
            << 1 << "missing column"
            << (kHeads.mid(0, 5) + QStringList{" No. Kode  Nama  Harga"} + kHeads.mid(6)
                + rowLines(1, 1) + closing("07:05"));
    }

    void pages()
    {
        QFETCH(int, rowCount);
        QFETCH(QString, change);
        QFETCH(QStringList, expected);

        QVector<QStringList> rows = someRows(rowCount);
        Report::Printout p = smallReport();
        QStringList header{"Toko", "Jl. A", "Kota"};
        if (change == "threshold 5")
            p.threshold = 5;
        if (change == "no cap") {
            // A cap of 0 means no limit on the rows of a page. The threshold is raised along with
            // it, out of reach of the five rows.
            p.rowCap = 0;
            p.threshold = 100;
        }
        // The change texts are matched by their beginning, so "header lines, no line" passes
        // through this block and the one inside it. The values after the words are not parsed: the
        // list is set here. "untrimmed header" does not begin with "header" and is handled below.
        if (change.startsWith("header")) {
            header = QStringList{"Toko", "", "Kota"};
            if (change.startsWith("header lines")) {
                const bool noLine = change.contains("no line");
                for (int h = 0; h < 3; ++h)
                    p.opening[h] = Item::line(2, Report::header(h + 1), noLine);
                // Drops the separate endLine item, now at index 3 behind the three line items. As
                // those end their own lines, it would add an empty line before the title.
                p.opening.removeAt(3);
            }
        }
        if (change.startsWith("untrimmed header")) {
            header = QStringList{" Toko ", "Jl. A", "Kota"};
            // The second argument switches trimming off for this value, so its own blank follows
            // the one of column 2 and the line reads "  Toko ".
            p.opening[0] = Item::at(2, Report::header(1, false));
        }
        if (change == "wide first code")
            rows[0][1] = QStringLiteral("K-lebar-sekali");
        if (change == "cut 3, short second name") {
            p.columns[2].cut = 3;
            rows[1][2] = QStringLiteral("ab");
        }
        if (change == "trimmed cut 3") {
            p.columns[2].shape = Column::Shape::Trimmed;
            p.columns[2].cut = 3;
            rows[0][2] = QStringLiteral("  nama1");
        }
        if (change == "grouped") {
            p.columns[2].shape = Column::Shape::Grouped;
            rows[0][2] = QStringLiteral("1234567.5");
        }
        if (change == "cap 10, threshold 10")
            p.rowCap = p.threshold = 10;
        if (change == "no operator")
            programState().CurrentOperatorName.clear();
        if (change == "stamp 2, two line ends, threshold 5") {
            p.stamp = Report::Stamp::DayMonthShortYearJoin1;
            p.lineEndsAfterStamp = 2;
            p.threshold = 5;
        }
        if (change == "stamp 3")
            p.stamp = Report::Stamp::DayMonthYearJoin3;
        if (change == "no stamp")
            p.stamp = Report::Stamp::None;
        if (change == "total on the rule")
            p.closing = {Item::rule(), Item::at(15, "Total 9")};
        if (change.startsWith("tail")) {
            p.tail = {Item::at(40, "Jumlah 4")};
            p.tailWhenEmpty = change == "tail when empty";
        }
        if (change == "lead-in")
            p.leadIn = {Item::line(2, Report::upper("pembuka"))};
        if (change == "missing column")
            p.columns.append({"Harga", 18, Column::Source::Cell, "HARGA",
                              Column::Shape::AsShown, 0});

        // The delete makes sure of the missing row even if the schema brings one.
        if (change == "no header row")
            QVERIFY(executeSql(QStringLiteral("DELETE FROM Pengaturan WHERE Jenis = ?"),
                               {"Header"}));
        else
            QVERIFY(insertRow(Tbl::Pengaturan, {{Col::Jenis, "Header"},
                                                {Col::Nilai01, header.at(0)},
                                                {Col::Nilai02, header.at(1)},
                                                {Col::Nilai03, header.at(2)}}));
        m_rows.setRows(rows);
        print(p);

        QCOMPARE(render(*m_recorder), expected);
        // An empty result must also mean that no document was opened at all, not just that its
        // sheets are blank. Where something is printed, it is one document however many sheets it
        // has.
        QCOMPARE(m_recorder->documents.size(), expected.isEmpty() ? 0 : 1);
        QCOMPARE(m_recorder->finished, expected.isEmpty() ? 0 : 1);
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    // The settings are asked once per printout, also for an empty list.
    void headerRowReadOncePerPrintout_data()
    {
        QTest::addColumn<int>("rowCount");
        QTest::newRow("empty list") << 0;
        QTest::newRow("three pages") << 7;
    }

    void headerRowReadOncePerPrintout()
    {
        QFETCH(int, rowCount);
        m_rows.setRows(someRows(rowCount));
        // Counting starts after the rows and the database are set up, so just the statements of
        // the printout are seen.
        int statements = 0;
        sqlite3_trace_v2(sqliteHandle(*mainConnection()), SQLITE_TRACE_STMT, &traceStatement,
                         &statements);
        print(smallReport());
        // Taken off before the comparisons, because a failing QCOMPARE returns at once and would
        // leave SQLite holding a pointer to a local that is gone.
        sqlite3_trace_v2(sqliteHandle(*mainConnection()), 0, nullptr, nullptr);
        QCOMPARE(statements, 1);
        // Rounds up to whole pages of three rows: 0 rows give 0 sheets and 7 give 3.
        QCOMPARE(m_recorder->pages.size(), (rowCount + 2) / 3);
    }

    // The report prints the header row and the operator it is given, with no database open
    // and no one signed in.
    void printsTheContextItIsGiven()
    {
        resetProgramState();
        QVERIFY(!mainConnection());
        m_rows.setRows(someRows(1));
        // The context is built by hand, so "Ani" in the stamp can only come from this argument. A
        // hidden look at the settings or the program state would change the result.
        ColumnarReportPrintout(smallReport(), m_rows,
                               PrintContext{QVariantList{"Toko", "Jl. A", "Kota"}, "Ani"});
        QCOMPARE(render(*m_recorder), kHeads + rowLines(1, 1) + closing("07:05", "Ani"));
    }

    // A note in a smaller italic face under every page's stamp; the next page is set back
    // by its opening items; bold header lines end before the heads.
    void fontItemsOnEveryPage()
    {
        Report::Printout p = smallReport();
        // Each prepend goes before the last one, so a page opens with size, italic, bold and then
        // the header. The title is bold too, since bold ends after it.
        p.opening.prepend(Item::bold(true));
        p.opening.prepend(Item::italic(false));
        p.opening.prepend(Item::fontSize(10));
        p.opening.append(Item::bold(false));
        // Moves the note off the stamp's line. The note's size and italic stay in force until
        // changed, which is why the opening has to set both back.
        p.lineEndsAfterStamp = 1;
        p.afterStamp = {Item::fontSize(5), Item::italic(true), Item::line(2, "Catatan")};
        QVERIFY(insertRow(Tbl::Pengaturan, {{Col::Jenis, "Header"}, {Col::Nilai01, "Toko"}}));
        m_rows.setRows(someRows(4));
        print(p);

        QCOMPARE(m_recorder->pages.size(), 2);
        for (const PrintedPage &page : m_recorder->pages) {
            const PrintedText &first = page.texts.first();
            QCOMPARE(first.text, QStringLiteral("Toko"));
            QVERIFY(first.bold);
            QCOMPARE(first.size, 10.0);
            const PrintedText &note = page.texts.last();
            QCOMPARE(note.text, QStringLiteral("Catatan"));
            QVERIFY(note.italic);
            QCOMPARE(note.size, 5.0);
            // The heads and the stamp are printed after the bold block and before the note, so
            // they must show neither's font, on the second sheet as on the first.
            for (const PrintedText &text : page.texts) {
                if (text.text == QStringLiteral("Nama") || text.text.startsWith("Cetak"))
                    QVERIFY(!text.bold && !text.italic && text.size == 10.0);
            }
        }
    }

    void aFailingPrinterSaysSoOnce()
    {
        // Seven rows would make three sheets. The first one is refused, and the two behind it must
        // not bring further messages.
        m_recorder->failAtPage = 1;
        m_rows.setRows(someRows(7));
        print(smallReport());
        QCOMPARE(m_recorder->pages.size(), 0);
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.at(0).title, QStringLiteral("Gagal"));
    }

    void stampTexts_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1") << 1 << "Cetak: 21-06-2014 14:05  Oleh: Ani";
        QTest::newRow("2") << 2 << "Cetak: 21-06-14 14:05 Oleh: Ani";
        QTest::newRow("3") << 3 << "Cetak: 21-06-2014 14:05   Oleh: Ani";
        QTest::newRow("none") << 0 << "";
    }

    void stampTexts()
    {
        QFETCH(int, variant);
        QFETCH(QString, expected);
        // The variant is an index into this array, so its order must follow the numbers in the
        // table, with None at 0.
        const Report::Stamp stamps[] = {Report::Stamp::None, Report::Stamp::DayMonthYearJoin2,
                                        Report::Stamp::DayMonthShortYearJoin1,
                                        Report::Stamp::DayMonthYearJoin3};
        QCOMPARE(Report::stampText(stamps[variant], QDateTime(QDate(2014, 6, 21), QTime(14, 5)),
                                   QStringLiteral("Ani")),
                 expected);
    }

    void headerBlockTrimsOrKeepsBlanks_data()
    {
        QTest::addColumn<bool>("trimmed");
        QTest::addColumn<QStringList>("top");
        // The block opens with three empty lines and leaves one before the title. Each value has a
        // blank in front from column 2, so the stored " Toko " reads "  Toko " when it is not
        // trimmed.
        QTest::newRow("trimmed") << true
                                 << QStringList{"", "", "", " Toko", " Jl. A", " Kota", "",
                                                " DAFTAR"};
        QTest::newRow("as stored") << false
                                   << QStringList{"", "", "", "  Toko ", " Jl. A", " Kota  ",
                                                  "", " DAFTAR"};
    }

    // The page top of the reports, its header values trimmed or as stored.
    void headerBlockTrimsOrKeepsBlanks()
    {
        QFETCH(bool, trimmed);
        QFETCH(QStringList, top);
        QVERIFY(insertRow(Tbl::Pengaturan, {{Col::Jenis, "Header"},
                                            {Col::Nilai01, " Toko "},
                                            {Col::Nilai02, "Jl. A"},
                                            {Col::Nilai03, "Kota  "}}));
        Report::Printout p = smallReport();
        p.opening = Report::headerBlock(2, QStringLiteral("daftar"), trimmed);
        m_rows.setRows(someRows(1));
        print(p);
        // Compares as many lines as the case lists; the rest of the sheet is covered by pages().
        QCOMPARE(render(*m_recorder).mid(0, top.size()), top);
    }
    // A plain item prints on where the position stands, with no tab of its own.
    void plainItemsPrintOnWithoutATab()
    {
        Report::Printout p = smallReport();
        // The flag ends the line after the text. The first item is thus a line of its own, while
        // A, B and the last blank share the second.
        p.opening = {Item::plain(" ", true), Item::at(4, "A"), Item::plain("B"),
                     Item::plain(" ", true)};
        m_rows.setRows(someRows(1));
        print(p);
        const QList<QList<PrintRecorder::Piece>> lines = m_recorder->pieces(0);
        QCOMPARE(lines.at(0).size(), 1);
        // Column 0 in a recorded piece means that it was printed on without a tab, as opposed to
        // the 4 of the "A" below.
        QCOMPARE(lines.at(0).at(0).column, 0);
        QCOMPARE(lines.at(0).at(0).text, QStringLiteral(" "));
        QCOMPARE(lines.at(1).size(), 3);
        QCOMPARE(lines.at(1).at(0).column, 4);
        QCOMPARE(lines.at(1).at(1).column, 0);
        QCOMPARE(lines.at(1).at(1).text, QStringLiteral("B"));
        QCOMPARE(lines.at(1).at(2).column, 0);
        // Column 4 gives three blanks before the A, and B follows without a gap.
        QCOMPARE(render(*m_recorder).mid(0, 3),
                 (QStringList{" ", "   AB ", " ------------"}));
    }
};

QTEST_MAIN(TestColumnarReport)
#include "tst_columnarreport.moc"
