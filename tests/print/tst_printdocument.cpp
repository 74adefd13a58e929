/*
 * Drives PrintDocument through its cursor, fonts, sheet breaks, failures and the saving of a PDF
 * where no printer is found. A document places each text at its current position and passes a
 * finished sheet to the backend; end() passes on the last one and tells whether the printing
 * worked. In most tests the backend is the PrintRecorder made in init(), whose pages are compared
 * after end(). The two tests without a printer drop the recorder first, so that real files are
 * written below m_home. Two others paint PrintedPage values onto images and look at the pixels.
 */
#include "Fixtures.h"
#include "PrintQueueDouble.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"

#include "data/DriverTypes.h"
#include "data/SettingsStore.h"
#include "frames/SharedText.h"
#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "print/PrintDocument.h"
#include "ui/Fonts.h"

#include <QPainter>
#include <QSqlDriver>
#include <QtTest>

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace {

// Counts the statements a SQLite connection runs.
int traceStatement(unsigned, void *counter, void *, void *)
{
    // The pointer is the one given to sqlite3_trace_v2, so it must point to an int that lives
    // until the trace is taken off.
    ++*static_cast<int *>(counter);
    return 0;
}

// The QVariant holds the sqlite3 pointer itself, so constData() points to a pointer, hence the
// double star in the cast. The connection keeps ownership and must be open.
sqlite3 *sqliteHandle(Connection &connection)
{
    const QVariant handle = driverDatabase(connection).driver()->handle();
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// A document in a monospaced face, so that every character is one column wide.
void useMono(PrintDocument &doc, double size = 10)
{
    // Widths change with face and size, so a test has to call this before it asks for
    // columnWidth() or lineHeight().
    doc.setFont(QStringLiteral("Courier New"));
    doc.setFontSize(size);
}

} // namespace

class TestPrintDocument : public QObject
{
    Q_OBJECT

private:
    TestSeams m_seams;
    std::unique_ptr<PrintRecorder> m_recorder;
    // One folder for the whole run, not one for each test. What a test leaves in it is still there
    // for the next, so the two tests without a printer have to clear their own way.
    QTemporaryDir m_home;

    QString documents() const { return m_home.path() + QStringLiteral("/Documents"); }

private slots:
    // Runs before any test, because faces that are not installed are replaced by others and the
    // measured widths follow the replacement.
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_seams = TestSeams::install();
        m_recorder = std::make_unique<PrintRecorder>();
    }

    // Harmless after the tests that have already reset the recorder themselves.
    void cleanup() { m_recorder.reset(); }

    // Operations: "t<c>" tabs, "p<text>" prints, "e" ends the line, "n" a new page.
    // Each printed text is expected as "line:column start:text".
    void tabsAndLineEnds_data()
    {
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("tab right of the position goes to the next line")
            << QStringList{"t5", "pABCD", "t7", "px"} << QStringList{"0:4:ABCD", "1:6:x"};
        // AB ends just before column 7, so the tab has nothing to do. Only a position beyond the
        // wanted column breaks the line.
        QTest::newRow("tab exactly at the position stays on the line")
            << QStringList{"t5", "pAB", "t7", "px"} << QStringList{"0:4:AB", "0:6:x"};
        QTest::newRow("tab left of the position moves right")
            << QStringList{"t5", "pA", "t9", "px"} << QStringList{"0:4:A", "0:8:x"};
        // After AB the position is column 3, so a tab to 1 has to go to a new line.
        QTest::newRow("column 0 counts as 1")
            << QStringList{"pAB", "t0", "px"} << QStringList{"0:0:AB", "1:0:x"};
        QTest::newRow("column 0 at the start stays")
            << QStringList{"t0", "px"} << QStringList{"0:0:x"};
        QTest::newRow("same column twice without text")
            << QStringList{"t5", "t5", "px"} << QStringList{"0:4:x"};
        // An empty text does not move the position, so the second tab still finds it at column 5.
        QTest::newRow("same column twice around an empty text")
            << QStringList{"t5", "p", "t5", "px"} << QStringList{"0:4:x"};
        QTest::newRow("same column after a text")
            << QStringList{"t5", "pa", "t5", "pb"} << QStringList{"0:4:a", "1:4:b"};
        QTest::newRow("text goes on from the position")
            << QStringList{"t3", "pab", "pcd"} << QStringList{"0:2:ab", "0:4:cd"};
        QTest::newRow("end line goes to the left edge")
            << QStringList{"t5", "pa", "e", "pb"} << QStringList{"0:4:a", "1:0:b"};
        QTest::newRow("empty lines count")
            << QStringList{"pa", "e", "e", "e", "t2", "pb"} << QStringList{"0:0:a", "3:1:b"};
        QTest::newRow("new page starts at the top")
            << QStringList{"e", "e", "pa", "n", "t4", "pb"} << QStringList{"2:0:a", "0:3:b"};
    }

    void tabsAndLineEnds()
    {
        QFETCH(QStringList, operations);
        QFETCH(QStringList, expected);
        PrintDocument doc(QStringLiteral("Uji"));
        useMono(doc);
        // Taken after useMono(), as the expected offsets are counts of this width.
        const double columnWidth = doc.columnWidth();
        const double lineHeight = doc.lineHeight();
        QVERIFY(columnWidth > 0);
        QVERIFY(lineHeight > 0);
        for (const QString &op : operations) {
            const QString argument = op.mid(1);
            switch (op.at(0).toLatin1()) {
            case 't': doc.tab(argument.toInt()); break;
            case 'p': doc.print(argument); break;
            case 'e': doc.endLine(); break;
            case 'n': doc.newPage(); break;
            }
        }
        // The last sheet reaches the recorder here, so the pages cannot be read any earlier.
        QVERIFY(doc.end());
        QStringList printed;
        for (const PrintedPage &page : m_recorder->pages) {
            for (const PrintedText &text : page.texts) {
                const double columns = text.position.x() / columnWidth;
                QCOMPARE(text.position.y(), text.line * lineHeight);
                // Three decimals hide the noise of the division, so 4.0000001 shows as 4, while a
                // text that is off by a fraction of a column still fails.
                printed << QStringLiteral("%1:%2:%3")
                               .arg(text.line)
                               .arg(std::round(columns * 1000) / 1000)
                               .arg(text.text);
            }
        }
        QCOMPARE(printed, expected);
    }

    void textsRecordTheirFontAndColumn()
    {
        PrintDocument doc(QStringLiteral("Uji"));
        doc.setFont(QStringLiteral("Verdana"));
        doc.setFontSize(11);
        doc.setBold(true);
        doc.tab(7);
        doc.print(QStringLiteral("Tebal"));
        doc.setBold(false);
        doc.setItalic(true);
        doc.print(QStringLiteral("Miring"));
        QVERIFY(doc.end());
        QCOMPARE(m_recorder->pages.size(), 1);
        const auto &texts = m_recorder->pages.at(0).texts;
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.at(0).faceAsked, QStringLiteral("Verdana"));
        // The document keeps the face asked for next to the one really used. The line after this
        // makes sure that a replacement took place, or the two checks would prove the same thing.
        QCOMPARE(texts.at(0).faceUsed, installedFace(QStringLiteral("Verdana")));
        QVERIFY(texts.at(0).faceUsed != QStringLiteral("Verdana"));
        QCOMPARE(texts.at(0).size, 11.0);
        QVERIFY(texts.at(0).bold && !texts.at(0).italic);
        // Recorded as asked for in tab(); the second text was printed on without a tab and has 0.
        QCOMPARE(texts.at(0).column, 7);
        QVERIFY(!texts.at(1).bold && texts.at(1).italic);
        QCOMPARE(texts.at(1).column, 0);
        // The second text begins where the bold one ends, so the first must be measured in bold,
        // even though the font has changed since.
        QCOMPARE(texts.at(1).position.x(), texts.at(0).position.x() + texts.at(0).width);
        QCOMPARE(m_recorder->documents, QStringList{"Uji"});
    }

    void textPastTheRightEdgeIsCut()
    {
        PrintDocument doc(QStringLiteral("Uji"));
        useMono(doc);
        // Counts whole columns, since a character that fits only in part is cut as well. The
        // bounds below guarantee that the 200 characters really run past the edge.
        const int fitting = int(std::floor(PageLayout::kPrintableWidth / doc.columnWidth()));
        QVERIFY(fitting > 20 && fitting < 200);
        doc.print(QString(200, QLatin1Char('X')));
        // Printed past the edge: lost, and the next tab to column 1 goes to a new line.
        doc.print(QStringLiteral("hilang"));
        doc.tab(1);
        doc.print(QStringLiteral("abc"));
        // This column is the last but one, so two characters of "12345" still fit. lines() joins
        // the texts without the gap between them, hence "abc12".
        doc.tab(fitting - 1);
        doc.print(QStringLiteral("12345"));
        QVERIFY(doc.end());
        QCOMPARE(m_recorder->lines(),
                 (QStringList{QString(fitting, QLatin1Char('X')), QStringLiteral("abc12")}));
        // The small allowance covers rounding in the sum of position and width.
        for (const PrintedText &text : m_recorder->pages.at(0).texts)
            QVERIFY(text.position.x() + text.width <= PageLayout::kPrintableWidth + 1e-6);
    }

    // A blank stands in front where a minus sign would be, and one follows each number. Minus zero
    // must print like zero, and a large value in full digits without an exponent.
    void numbersCarryTheirBlanks_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("printed");
        QTest::newRow("whole") << 12.0 << " 12 ";
        QTest::newRow("zero") << 0.0 << " 0 ";
        QTest::newRow("negative zero") << -0.0 << " 0 ";
        QTest::newRow("negative") << -5000.0 << "-5000 ";
        QTest::newRow("fraction") << 2.5 << " 2.5 ";
        QTest::newRow("large") << 1e21 << " 1000000000000000000000 ";
    }

    void numbersCarryTheirBlanks()
    {
        QFETCH(double, value);
        QFETCH(QString, printed);
        PrintDocument doc(QStringLiteral("Uji"));
        doc.tab(3);
        doc.printNumber(value);
        QVERIFY(doc.end());
        QCOMPARE(m_recorder->texts(), QStringList{printed});
    }

    // Sizes from 1 to 144 are taken, both ends included, and fractions such as 10.5 too. Outside
    // that range, as with 0.5 or 145, the size of 8 that a new document starts with stays.
    void refusedSizesKeepTheLastSize_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("kept");
        QTest::newRow("abc") << "abc" << 8.0;
        QTest::newRow("0") << "0" << 8.0;
        QTest::newRow("999") << "999" << 8.0;
        QTest::newRow("145") << "145" << 8.0;
        QTest::newRow("0.5") << "0.5" << 8.0;
        QTest::newRow("-12") << "-12" << 8.0;
        QTest::newRow("9E999") << "9E999" << 8.0;
        QTest::newRow("1") << "1" << 1.0;
        QTest::newRow("12") << "12" << 12.0;
        QTest::newRow("144") << "144" << 144.0;
        QTest::newRow("10.5") << "10.5" << 10.5;
    }

    void refusedSizesKeepTheLastSize()
    {
        QFETCH(QString, typed);
        QFETCH(double, kept);
        PrintDocument doc(QStringLiteral("Uji"));
        QCOMPARE(doc.fontSize(), 8.0);
        // Measured at size 8, this is the base for the widths expected below.
        const double before = doc.columnWidth();
        doc.setFontSize(Val(typed));
        QCOMPARE(doc.fontSize(), kept);
        // A refused size must leave the column width alone too, not just the number reported.
        if (kept == 8.0)
            QCOMPARE(doc.columnWidth(), before);
        // Column 2 puts the text one column width from the edge, so its x position is the width
        // itself. At size 12 that should be about 1.5 times the width at 8. Glyph widths need not
        // grow in exact proportion, so 15 percent is allowed.
        doc.tab(2);
        doc.print(QStringLiteral("x"));
        QVERIFY(doc.end());
        QCOMPARE(m_recorder->pages.at(0).texts.at(0).size, kept);
        // Columns are measured in the size kept.
        QVERIFY(std::fabs(m_recorder->pages.at(0).texts.at(0).position.x()
                          - before * kept / 8.0)
                < before * kept / 8.0 * 0.15);
    }

    void notFiniteSizesKeepTheLastSize()
    {
        PrintDocument doc(QStringLiteral("Uji"));
        // A size other than the starting 8, so that falling back to the default would be noticed.
        // NaN needs its own check because it compares false with any limit: a test for "too small"
        // or "too large" alone would let it through.
        doc.setFontSize(12);
        doc.setFontSize(std::numeric_limits<double>::quiet_NaN());
        doc.setFontSize(std::numeric_limits<double>::infinity());
        QCOMPARE(doc.fontSize(), 12.0);
    }

    void emptySheetsAreNotEmitted()
    {
        {
            // Line ends, tabs, empty texts and new pages print nothing.
            PrintDocument doc(QStringLiteral("Kosong"));
            doc.tab(5);
            doc.print(QString());
            doc.endLine();
            doc.newPage();
            doc.newPage();
            // A document with nothing to print still ends well; it is not treated as a failure.
            QVERIFY(doc.end());
        }
        // With no sheet to pass on, not even a document may be opened at the backend.
        QVERIFY(m_recorder->documents.isEmpty());
        QCOMPARE(m_recorder->finished, 0);

        // Five sheets are begun, but two get content: the text on the first and the picture on the
        // third. The empty ones take no number, so the picture's sheet is number 2. It also shows
        // that a picture without any text is enough to keep a sheet.
        PrintDocument doc(QStringLiteral("Tiga"));
        doc.print(QStringLiteral("satu"));
        doc.newPage();
        doc.newPage();
        doc.drawPicture(QRectF(10, 10, 20, 20), QImage(2, 2, QImage::Format_RGB32));
        doc.newPage();
        doc.endLine();
        QVERIFY(doc.end());
        QCOMPARE(m_recorder->documents, QStringList{"Tiga"});
        QCOMPARE(m_recorder->pages.size(), 2);
        QCOMPARE(m_recorder->pages.at(0).number, 1);
        QCOMPARE(m_recorder->texts(0), QStringList{"satu"});
        QCOMPARE(m_recorder->pages.at(1).number, 2);
        QCOMPARE(m_recorder->pages.at(1).pictures.size(), 1);
        QCOMPARE(m_recorder->pages.at(1).pictures.at(0).place, QRectF(10, 10, 20, 20));
        QCOMPARE(m_recorder->finished, 1);
    }

    void aLineBelowTheFootStartsANewSheet()
    {
        PrintDocument doc(QStringLiteral("Panjang"));
        useMono(doc);
        // Lines that fit whole on a sheet. Printing twice that number plus three gives two full
        // sheets and a third with three lines.
        const int perSheet = int(std::floor(PageLayout::kPrintableHeight / doc.lineHeight()));
        for (int i = 0; i < perSheet * 2 + 3; ++i) {
            doc.tab(4);
            doc.print(QString::number(i));
            doc.endLine();
            // Each sheet goes to the backend as soon as it is full.
            if (i == perSheet)
                QCOMPARE(m_recorder->pages.size(), 1);
        }
        // The third sheet is not full, so it waits for end().
        QCOMPARE(m_recorder->pages.size(), 2);
        QVERIFY(doc.end());
        QCOMPARE(m_recorder->pages.size(), 3);
        QCOMPARE(m_recorder->lines(0).size(), perSheet);
        // Counting starts at 0, so the last line of the first sheet is perSheet - 1 and the next
        // sheet begins with perSheet.
        QCOMPARE(m_recorder->lines(0).last(), QString::number(perSheet - 1));
        const PrintedText first = m_recorder->pages.at(1).texts.at(0);
        QCOMPARE(first.text, QString::number(perSheet));
        QCOMPARE(first.line, 0);
        QCOMPARE(first.position.y(), 0.0);
        // Column 4 is three widths from the edge, on a sheet started by overflow just as on the
        // first.
        QCOMPARE(first.position.x(), 3 * doc.columnWidth());
        QCOMPARE(m_recorder->lines(2), (QStringList{QString::number(perSheet * 2),
                                                   QString::number(perSheet * 2 + 1),
                                                   QString::number(perSheet * 2 + 2)}));
        // No line may stand partly below the foot; the allowance is for rounding.
        for (const PrintedPage &page : m_recorder->pages)
            for (const PrintedText &text : page.texts)
                QVERIFY(text.position.y() + doc.lineHeight()
                        <= PageLayout::kPrintableHeight + 1e-6);
    }

    // A failAtPage of 0 refuses no sheet. pagesKept counts those accepted before the failure, so
    // failing at the second leaves one.
    void failingBackend_data()
    {
        QTest::addColumn<QString>("failAtOpen");
        QTest::addColumn<int>("failAtPage");
        QTest::addColumn<int>("pagesKept");
        QTest::addColumn<QString>("reason");
        QTest::newRow("at open") << "printer mati" << 0 << 0 << "printer mati";
        QTest::newRow("at the first sheet") << "" << 1 << 0 << "kertas habis";
        QTest::newRow("at the second sheet") << "" << 2 << 1 << "kertas habis";
    }

    void failingBackend()
    {
        QFETCH(QString, failAtOpen);
        QFETCH(int, failAtPage);
        QFETCH(int, pagesKept);
        QFETCH(QString, reason);
        m_recorder->failAtOpen = failAtOpen;
        m_recorder->failAtPage = failAtPage;
        PrintDocument doc(QStringLiteral("Gagal cetak"));
        // With the text after the loop there are four sheets, so in each case more follow the
        // failure. The document goes on taking texts and new pages without complaint, and the
        // caller learns of the failure from end().
        for (int sheet = 0; sheet < 3; ++sheet) {
            doc.print(QStringLiteral("halaman"));
            doc.newPage();
        }
        doc.print(QStringLiteral("akhir"));
        QVERIFY(!doc.end());
        QCOMPARE(m_recorder->pages.size(), pagesKept);
        // A printout that broke off is not finished at the backend, not even when its first sheet
        // got through.
        QCOMPARE(m_recorder->finished, 0);
        // One message for the printout, however many sheets follow the failure.
        QCOMPARE(m_seams.messages->shown.size(), 1);
        const MessageRequest shown = m_seams.messages->shown.at(0);
        // The reason given by the backend is put behind the fixed text unchanged.
        QCOMPARE(shown.text,
                 QStringLiteral("Printer tidak dapat dibuka, tidak ada yang dicetak: ") + reason);
        QCOMPARE(shown.title, QStringLiteral("Gagal"));
        QCOMPARE(shown.icon, MsgIcon::Warning);
    }

    void headerLinesAreReadOncePerPrintout()
    {
        // Opened here and not in init(), as just the header tests need a database.
        TempDatabase temp;
        QVERIFY(temp.openWithSchema());
        QVERIFY(insertRow(Tbl::Pengaturan, {{Col::Jenis, "Header"},
                                            {Col::Nilai01, " Toko Gas Makmur "},
                                            {Col::Nilai02, "Jl. Merdeka 5"},
                                            {Col::Nilai03, QVariant()}}));
        // Blanks around a value are kept, and the NULL becomes an empty line at its place, so that
        // the positions of the others hold.
        const QStringList stored{" Toko Gas Makmur ", "Jl. Merdeka 5", ""};
        int statements = 0;
        sqlite3_trace_v2(sqliteHandle(*mainConnection()), SQLITE_TRACE_STMT, &traceStatement,
                         &statements);
        {
            PrintDocument doc(QStringLiteral("Uji"), currentPrintContext().header);
            QCOMPARE(doc.headerLines(), stored);
            QCOMPARE(statements, 1);
            // Changes the table behind the open document, which must go on showing the old values.
            // The update is traced as well, so the count is set back after it.
            QVERIFY(executeSql(QStringLiteral("UPDATE Pengaturan SET Nilai02 = ?"), {"Baru"}));
            statements = 0;
            QCOMPARE(doc.headerLines(), stored);
            QCOMPARE(statements, 0);
        }
        // A new printout takes a new context and so sees the change.
        PrintDocument next(QStringLiteral("Uji"), currentPrintContext().header);
        QCOMPARE(next.headerLines(),
                 (QStringList{" Toko Gas Makmur ", "Baru", ""}));
        // The callback writes to a local variable, so it has to be gone before the function ends.
        sqlite3_trace_v2(sqliteHandle(*mainConnection()), 0, nullptr, nullptr);
    }

    void headerLinesWithoutARow()
    {
        TempDatabase temp;
        QVERIFY(temp.openWithSchema());
        // The table is not empty but holds a row of another kind, which must not be taken for the
        // header.
        QVERIFY(insertRow(Tbl::Pengaturan, {{Col::Jenis, "TitleBar"}, {Col::Nilai01, "Judul"}}));
        // No value at all sets a missing row apart from one whose values are blank. The document
        // turns both the missing row and no header into an empty list.
        QCOMPARE(headerLines(*mainConnection()), std::optional<QStringList>());
        PrintDocument doc(QStringLiteral("Uji"), currentPrintContext().header);
        QCOMPARE(doc.headerLines(), QStringList());
        // A settings table that cannot be read gives none either.
        QVERIFY(executeSql(QStringLiteral("DROP TABLE Pengaturan")));
        QCOMPARE(headerLines(*mainConnection()), std::optional<QStringList>());
    }

    void picturesKeepWholeDotsPerPixel()
    {
        // Bars of one, two and one pixels: each pixel must get the same whole number of dots.
        QImage bars(4, 1, QImage::Format_RGB32);
        // Black, white, black, black: the last two run together into one bar of double width.
        bars.setPixel(0, 0, qRgb(0, 0, 0));
        bars.setPixel(1, 0, qRgb(255, 255, 255));
        bars.setPixel(2, 0, qRgb(0, 0, 0));
        bars.setPixel(3, 0, qRgb(0, 0, 0));
        PrintedPage page;
        page.pictures.append({QRectF(0, 0, 10, 3), bars});
        const double dotsPerPoint = 300 / 72.0; // 41.67 dots across: 10 per pixel
        QImage sheet(200, 120, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&sheet);
            Printing::paintPage(painter, page, dotsPerPoint);
        }
        const int left = int(std::lround(PageLayout::kMargin * dotsPerPoint));
        // Two dots below the top edge of the picture, well within the ten dots that its single row
        // of pixels takes.
        const int row = left + 2;
        QString seen;
        // Starts one dot before the picture and covers 43 dots: 1 white, 10 black, 10 white, 20
        // black and 2 white. The last two are where the rest of the 41.67 dots would be; the
        // picture takes 40 and is not stretched.
        for (int x = left - 1; x < left + 42; ++x)
            seen += qGray(sheet.pixel(x, row)) < 128 ? QLatin1Char('#') : QLatin1Char('.');
        QCOMPARE(seen, QStringLiteral(".") + QString(10, '#') + QString(10, '.')
                           + QString(20, '#') + QString(2, '.'));
    }

    void eachTextIsPaintedInItsOwnFont()
    {
        // Texts whose fonts differ in one property each, and back: the sheet painted at
        // once must be the same as each text painted on its own.
        PrintDocument doc(QStringLiteral("Uji"));
        // Sets all four properties each time, so the calls below can be read one by one without
        // the state left by the one before.
        const auto line = [&doc](const QString &face, double size, bool bold, bool italic) {
            doc.setFont(face);
            doc.setFontSize(size);
            doc.setBold(bold);
            doc.setItalic(italic);
            doc.printAt(3, QStringLiteral("Wg 123"));
            doc.endLine();
        };
        line(QStringLiteral("Arial"), 8, false, false);
        line(QStringLiteral("Arial"), 8, true, false);
        line(QStringLiteral("Arial"), 8, false, false);
        line(QStringLiteral("Arial"), 8, false, true);
        line(QStringLiteral("Arial"), 12, false, true);
        line(QStringLiteral("Verdana"), 12, false, true);
        line(QStringLiteral("Courier New"), 12, false, true);
        // Repeats the font of the line above, for the case where nothing has to be changed between
        // two texts.
        line(QStringLiteral("Courier New"), 12, false, true);
        line(QStringLiteral("Arial"), 8, false, false);
        doc.end();
        QCOMPARE(m_recorder->pages.size(), 1);
        const PrintedPage &page = m_recorder->pages.first();
        QCOMPARE(page.texts.size(), 9);
        // If both faces were replaced by the same one, a missed change of face could not be seen
        // in the image.
        QVERIFY(page.texts.at(5).faceUsed != page.texts.at(6).faceUsed);

        const double dotsPerPoint = 150 / 72.0;
        // The painter is shared by the parts, but each goes through a paintPage() call of its own.
        // A page split into single texts therefore cannot carry a font over from text to text
        // within one call.
        const auto sheet = [dotsPerPoint](const QList<PrintedPage> &parts) {
            QImage image(240, 360, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            for (const PrintedPage &part : parts)
                Printing::paintPage(painter, part, dotsPerPoint);
            return image;
        };
        QList<PrintedPage> eachOnItsOwn;
        for (const PrintedText &text : page.texts) {
            PrintedPage part;
            part.texts.append(text);
            eachOnItsOwn.append(part);
        }
        const QImage together = sheet({page});
        // Two blank sheets would be equal too, so the painted one must first differ from an empty
        // page.
        QVERIFY(together != sheet({PrintedPage()}));
        QCOMPARE(together, sheet(eachOnItsOwn));
    }

    void noPrinterSavesAPdfUnderAFreeName()
    {
        // No printer, whatever this machine has.
        const PrintQueueDouble noPrinter;
        // Without the recorder the document looks for a printer itself, finds none and saves a
        // file.
        m_recorder.reset();
        QVERIFY(m_home.isValid());
        QDir().mkpath(m_home.path() + QStringLiteral("/.config"));
        // Points the system's documents folder into the temporary one. The configuration path is
        // moved too, so that a folder setting of the machine's user is not picked up.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path() + QStringLiteral("/.config")));
        QVERIFY(QDir().mkpath(documents()));
        // The name is the title and the time of printing, which the test clock holds still. This
        // file takes the name in advance, so the first copy has to become "(2)" and the second
        // "(3)".
        const QString first = documents() + QStringLiteral("/Nota Sewa 2026-12-13 07.05.00.pdf");
        {
            // Closed at the end of the block, so its content is on disk before the printing
            // begins.
            QFile earlier(first);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("lama");
        }
        for (int copy = 0; copy < 2; ++copy) {
            PrintDocument doc(QStringLiteral("Nota Sewa"));
            doc.tab(3);
            doc.print(QStringLiteral("--TANDA BUKTI PENYEWAAN--"));
            QVERIFY(doc.end());
        }
        const QString stem = documents() + QStringLiteral("/Nota Sewa 2026-12-13 07.05.00");
        const QString second = stem + QStringLiteral(" (2).pdf");
        const QString third = stem + QStringLiteral(" (3).pdf");
        QStringList expected{QFileInfo(first).fileName(), QFileInfo(second).fileName(),
                             QFileInfo(third).fileName()};
        // Sorted like the listing it is compared with. Hidden files are listed too, so a temporary
        // file left behind would fail the test.
        expected.sort();
        QCOMPARE(QDir(documents()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
        QFile earlier(first);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        // The file that was there first must not be overwritten.
        QCOMPARE(earlier.readAll(), QByteArray("lama"));
        QFile pdf(second);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // The mark each PDF file begins with, so this is a real document and not an empty file.
        QVERIFY(pdf.read(5) == "%PDF-");
        QCOMPARE(m_seams.messages->shown.size(), 2);
        QCOMPARE(m_seams.messages->shown.at(0).text,
                 QStringLiteral("Tidak ada printer. Hasil cetak disimpan di: ") + second);
        QCOMPARE(m_seams.messages->shown.at(0).icon, MsgIcon::Information);
        QCOMPARE(m_seams.messages->shown.at(1).text,
                 QStringLiteral("Tidak ada printer. Hasil cetak disimpan di: ") + third);
    }

    void noPrinterAndNoDocumentsFolderSavesNothing()
    {
        // No printer, whatever this machine has.
        const PrintQueueDouble noPrinter;
        m_recorder.reset();
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path() + QStringLiteral("/.config")));
        // Another test may have left this folder with its files in the shared home, and a file
        // cannot take the place of an existing folder.
        QDir(documents()).removeRecursively();
        {
            // A file where the folder should be.
            QFile blocker(documents());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        PrintDocument doc(QStringLiteral("Nota Sewa"));
        doc.print(QStringLiteral("x"));
        QVERIFY(!doc.end());
        QCOMPARE(m_seams.messages->shown.size(), 1);
        // Just the beginning is compared, because the reason behind it comes from the file system.
        QVERIFY(m_seams.messages->shown.at(0).text.startsWith(
            QStringLiteral("Printer tidak dapat dibuka, tidak ada yang dicetak: ")));
        QCOMPARE(m_seams.messages->shown.at(0).title, QStringLiteral("Gagal"));
        // Neither a finished nor a partly written file may land in the home folder instead.
        QCOMPARE(QDir(m_home.path()).entryList(QStringList{"*.pdf", "*.part"},
                                               QDir::Files | QDir::Hidden),
                 QStringList());
        // Frees the path again for tests that need a real folder there.
        QFile::remove(documents());
    }
};

QTEST_MAIN(TestPrintDocument)
#include "tst_printdocument.moc"
