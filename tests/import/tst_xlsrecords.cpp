/*
 * Tests the reading of .xls workbooks by comparing the texts and error messages it gives with
 * expected ones. Small builders put bytes together in layers: le16, le32 and leDouble make fields,
 * record wraps them, biffStream makes a workbook stream of records and compoundFile puts that
 * stream into a file image. Such bytes go straight to readXlsCells, or through a file in the
 * shared temporary directory to openSpreadsheet and its reader, as peer-written fixtures also do.
 * Cells are then compared as "row,column=text" strings, or as rows of texts when they come from a
 * reader. Qt Test runs a slot once for each row that its _data slot adds, so byte offsets and
 * expected messages in the _data slots depend on the exact layout the builders produce.
 */
#include "import/SpreadsheetReader.h"
#include "import/XlsRecords.h"

#include "SheetRowTexts.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

// The .xls reader: peer-written fixtures (made by tests/import/fixtures/make_formulas_xls.py
// and make_peer_workbooks.sh with LibreOffice and Gnumeric, make_longlabel_xls.sh with
// Gnumeric, make_biff2_xls.sh with SheetJS), hand-made BIFF records for what the peers do not
// write, and damaged and foreign files.

namespace {

using Rows = QList<QStringList>;

// The fixtures are found through TIRVALO_SOURCE_DIR, which must be set in the environment of the
// test run. Without it the path starts at /tests, and tests that need a fixture fail when they
// open it.
QString fixture(const QString &name)
{
    return qEnvironmentVariable("TIRVALO_SOURCE_DIR") + QStringLiteral("/tests/import/fixtures/")
        + name;
}

// A file that cannot be opened gives an empty array, the same as an empty file. Tests that patch a
// fixture therefore check its size first, so a missing fixture is not taken for damaged content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY returns from the function it stands in, so a failure here ends this helper and marks the
// test as failed, but the calling test still runs on. The file is flushed and closed when the
// QFile goes out of scope, so the caller can open it by path straight away.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gathers the rows through the callback, which returns true for every row. The result of readSheet
// replaces whatever *error held before, so callers can use one string for several reads if they
// check it after each. Rows handed over before an error are still returned.
Rows readAll(SpreadsheetReader &reader, const QString &sheet, QString *error)
{
    Rows rows;
    *error = reader.readSheet(sheet, [&](const SheetRow &cells) {
        rows.append(sheetRowTexts(cells));
        return true;
    });
    return rows;
}

// Both texts are longer than one BIFF8 record can hold (8224 bytes): this one is 9000 characters,
// and LongWide is 3 × 2000 = 6000 characters, or 12000 bytes at two bytes each. They make the
// reader join a text from several records.
const QString LongPlain = QString(9000, QLatin1Char('x'));
const QString LongWide = QStringLiteral("ab\u2014").repeated(2000);

// What every fixture's sheet Rumus holds: the headings, then formulas beside the ordinary
// numbers 7 and 2.5 in column A.
Rows formulaRows()
{
    // The second and third rows have 15 cells like the headings, with an empty string wherever the
    // formula gives nothing to show. That covers both the empty text under Kosong and the error
    // under Galat, which the expected rows do not tell apart.
    return {
        {"Angka", "Kali", "Teks", "Panjang", "Lebar", "Benar", "Salah", "Tanggal", "Jam",
         "Kosong", "Galat", "Pecahan", "Unicode", "Waktu", "Format"},
        {"7", "21", "abcd", LongPlain, LongWide, "TRUE", "FALSE", "12/14/2026",
         "12/14/2026 1:05:00 PM", "", "", "0.875", QStringLiteral("Rp 5.000 \u2013 lunas"),
         "1/0/1900 6:00:00 PM", "14"},
        {"2.5", "7.5", "2.5", QStringLiteral("D\u00e9j\u00e0 vu"), "", "TRUE", "", "2/29/2000",
         "12/31/1999 11:59:59 PM", "", "", "1E+20", "", "", "2500"},
    };
}

// Little-endian pieces of hand-made records.
QByteArray le16(quint16 v)
{
    // Writes the low byte first whatever the host's byte order, so 0x0809 becomes 09 08. Larger
    // values must be cut down by the caller, which is why the int arguments are cast to quint16 at
    // the calls.
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// The eight bytes of the IEEE 754 value, lowest first, as NUMBER records and numeric formula
// results store them.
QByteArray leDouble(double v)
{
    QByteArray b(8, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A record is its type, the length of its body and the body. The length does not count the four
// header bytes, so record(0x000A, QByteArray()) is 0A 00 00 00. It is a 16-bit field, so a body
// must stay under 65536 bytes; longer texts go on in CONTINUE records (0x003C).
QByteArray record(quint16 type, const QByteArray &body)
{
    return le16(type) + le16(quint16(body.size())) + body;
}

// A FORMULA record for =1 (its tokens do not matter here) with the given result bytes.
QByteArray formula(int row, int column, int xf, const QByteArray &result)
{
    // The body is 25 bytes: 6 for row, column and XF index, 8 for the result, 2 of options, 4
    // unused, 2 for the length of the tokens and 3 of tokens. result must be exactly 8 bytes, as
    // numberResult and specialResult make it, or the fields behind it shift.
    return record(0x0006, le16(quint16(row)) + le16(quint16(column)) + le16(quint16(xf))
                              + result + le16(0) + le32(0) + le16(3)
                              + QByteArray("\x1e\x01\x00", 3));
}

QByteArray numberResult(double v)
{
    return leDouble(v);
}

// A result that is no number, in the eight bytes where the double would be. The last two, 0xFFFF,
// mark it, as no ordinary number has them there. The first byte is the kind: 0 a text that follows
// in a STRING record, 1 a Boolean, 2 an error, 3 an empty text. value is the Boolean or the error
// code and stands in the third byte.
QByteArray specialResult(int type, int value = 0)
{
    return QByteArray(1, char(type)) + QByteArray(1, '\0') + QByteArray(1, char(value))
        + QByteArray(3, '\0') + le16(0xFFFF);
}

// Opens a substream with version 0x0600, which is BIFF8. The kinds used here are 0x0005 for the
// workbook's globals, 0x0010 for a sheet and 0x0020 for a chart. Each one needs an EOF record
// (0x000A) to close it.
QByteArray bof(quint16 kind)
{
    return record(0x0809, le16(0x0600) + le16(kind) + QByteArray(12, '\0'));
}

// A BIFF8 workbook stream of one sheet whose cell records are sheetRecords. Its XF records
// 0 to 15 have the General format, 16 a date (14), 17 a time (20), 18 a date and time (22),
// 19 the custom "yyyy\-mm\-dd" (164), 20 the custom "0.00\ "days"" (165).
// globalRecords (a table of texts, say) go after the XF records.
QByteArray biffStream(const QByteArray &sheetRecords, bool date1904 = false,
                      const QByteArray &globalRecords = {})
{
    // The globals start with their BOF, then the code page (1200, UTF-16) and the date system,
    // where 1 means days counted from 1904.
    QByteArray globals = bof(0x0005) + record(0x0042, le16(1200))
        + record(0x0022, le16(date1904 ? 1 : 0));
    // A BIFF8 FORMAT record carries its own index, which the XF records name. The zero byte after
    // the length says the code is stored with one byte per character.
    const auto format = [](int index, const QByteArray &code) {
        return record(0x041E, le16(quint16(index)) + le16(quint16(code.size()))
                                  + QByteArray(1, '\0') + code);
    };
    globals += format(164, "yyyy\\-mm\\-dd") + format(165, "0.00\\ \"days\"");
    for (const int f : {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 14, 20, 22, 164, 165})
        globals += record(0x00E0, le16(0) + le16(quint16(f)) + QByteArray(16, '\0'));
    // Placed after the XF records, so the cells' XF indexes 0 to 20 stay the same whatever a test
    // adds here.
    globals += globalRecords;
    const QByteArray name("Data");
    // Remembers where the BOUNDSHEET record starts. Its first field is the offset of the sheet's
    // BOF, which is known only when the globals are complete, so it is written as 0 here and
    // filled in below.
    const int boundSheetAt = globals.size();
    globals += record(0x0085, le32(0) + le16(0) + QByteArray(1, char(name.size()))
                                  + QByteArray(1, '\0') + name);
    globals += record(0x000A, QByteArray());
    // Skips the four header bytes and writes the offset of the sheet. This must come after the EOF
    // record is appended, since the sheet follows directly behind it: the length of the globals at
    // this point is where the sheet's BOF will lie.
    qToLittleEndian(quint32(globals.size()), globals.data() + boundSheetAt + 4);
    // The DIMENSIONS record claims 100 rows and 20 columns whatever sheetRecords holds. Tests put
    // cells outside that range, for instance at column 255, and expect them read, so the record
    // must not be taken as a limit.
    const QByteArray sheet = bof(0x0010)
        + record(0x0200, le32(0) + le32(100) + le16(0) + le16(20) + le16(0)) + sheetRecords
        + record(0x000A, QByteArray());
    return globals + sheet;
}

// A version 3 compound file (512-byte sectors) holding stream as name in regular sectors:
// sector 0 the FAT, 1 the directory, 2 on the stream.
QByteArray compoundFile(QByteArray stream, const QString &name = QStringLiteral("Workbook"))
{
    // A stream under 4096 bytes would belong in the mini stream, which this file does not have, so
    // a short one is filled up with zeros. They lie behind the sheet's EOF record. The size in the
    // directory is the padded one, which is why messages about short workbooks speak of 4096
    // bytes.
    if (stream.size() < 4096)
        stream.append(QByteArray(4096 - stream.size(), '\0'));
    // Rounds up to whole sectors: 4096 bytes take 8, and 4097 would take 9.
    const int sectors = int((stream.size() + 511) / 512);
    // One FAT sector has 512 / 4 = 128 entries, and two of them go to the FAT itself and the
    // directory. So a stream may take up to 126 sectors, or 64512 bytes; a larger one would need a
    // second FAT sector.
    Q_ASSERT(sectors + 2 <= 128);
    QByteArray header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // The fields that tests patch by offset are the byte-order mark at 28, the sector size as a
    // power of two at 30 (9 for 512), the number of FAT sectors at 44, the directory's first
    // sector at 48, the start of the DIFAT chain at 68 and the first FAT sector's number at 76.
    // Adding or dropping a field moves them all.
    header += QByteArray(16, '\0') + le16(0x3E) + le16(3) + le16(0xFFFE) + le16(9) + le16(6)
        + QByteArray(6, '\0') + le32(0) + le32(1) + le32(1) + le32(0) + le32(4096)
        + le32(0xFFFFFFFE) + le32(0) + le32(0xFFFFFFFE) + le32(0) + le32(0);
    // Marks the other 108 of the header's 109 FAT sector slots as free. With them the header comes
    // to 76 + 109 × 4 = 512 bytes, so that sector 0 starts at byte 512.
    for (int i = 1; i < 109; ++i)
        header += le32(0xFFFFFFFF);
    // Entry 0 marks the FAT's own sector, and entry 1 ends the directory's chain after one sector.
    QByteArray fat = le32(0xFFFFFFFD) + le32(0xFFFFFFFE);
    // Part i of the stream lies in sector i + 2, so its entry names sector i + 3 as the next. With
    // 8 parts, sector 2 points to 3 and so on up to 8 pointing to 9, and the entry of sector 9
    // ends the chain.
    for (int i = 0; i < sectors; ++i)
        fat += le32(i + 1 < sectors ? quint32(i + 3) : 0xFFFFFFFE);
    while (fat.size() < 512)
        fat += le32(0xFFFFFFFF);
    // One directory entry of 128 bytes. Tests patch its fields by their offsets: the left sibling
    // at 68, the right one at 72 and the size at 120. Both siblings are set to 0xFFFFFFFF, meaning
    // none.
    const auto entry = [](const QString &name, int type, quint32 child, quint32 start,
                          quint32 size) {
        QByteArray e;
        for (const QChar c : name)
            e += le16(c.unicode());
        e += le16(0);
        // The name field is 64 bytes of UTF-16 with its terminator, so a name can have at most 31
        // characters.
        e.append(QByteArray(64 - e.size(), '\0'));
        // The length is in bytes and counts the terminator: "Workbook" gives 2 × 9 = 18. An unused
        // entry, made with an empty name, has length 0.
        e += le16(quint16(name.isEmpty() ? 0 : 2 * (name.size() + 1)));
        e += QByteArray(1, char(type)) + QByteArray(1, '\1');
        e += le32(0xFFFFFFFF) + le32(0xFFFFFFFF) + le32(child);
        e += QByteArray(36, '\0') + le32(start) + le32(size) + le32(0);
        return e;
    };
    // Four entries fill the directory's single sector. The root (type 5) has entry 1 as its child
    // and holds no mini stream, entry 1 (type 2) is the stream starting at sector 2, and the last
    // two are unused.
    QByteArray directory = entry(QStringLiteral("Root Entry"), 5, 1, 0xFFFFFFFE, 0)
        + entry(name, 2, 0xFFFFFFFF, 2, quint32(stream.size()))
        + entry(QString(), 0, 0xFFFFFFFF, 0, 0) + entry(QString(), 0, 0xFFFFFFFF, 0, 0);
    // Fills the last sector after the directory entry has been made, so the entry keeps the
    // stream's size without this padding.
    stream.append(QByteArray(sectors * 512 - stream.size(), '\0'));
    return header + fat + directory + stream;
}

// Gives each cell as "row,column=text" with both numbers counted from 0, so B1 holding 5 is
// "0,1=5". A cell with an empty text shows as "1,0=", while a cell that was not read does not
// appear, which lets the tests tell the two apart.
QStringList texts(const XlsSheet &sheet)
{
    QStringList out;
    for (const XlsCell &cell : sheet.cells)
        out.append(QStringLiteral("%1,%2=%3").arg(cell.row).arg(cell.column)
                       .arg(sheet.text(cell)));
    return out;
}

} // namespace

// The private slots are the tests. Qt Test calls a _data slot before the slot it is named after
// and runs that one for each row added; QFETCH then finds the columns by name, so the variable
// names in a test must match the addColumn names.
class TestXlsRecords : public QObject
{
    Q_OBJECT

private slots:
    void peerWorkbooks_data();
    void peerWorkbooks();
    void miniStream();
    void headerSlipsStillRead_data();
    void headerSlipsStillRead();
    void results_data();
    void results();
    void datesAsOrdinaryCells();
    void recordsOfTheSheetOnly();
    void brokenStructure_data();
    void brokenStructure();
    void damagedFormulaFile_data();
    void damagedFormulaFile();
    void mangledBytesEnd();
    void everyCell_data();
    void everyCell();
    void pastTheLastColumn_data();
    void pastTheLastColumn();
    void excel2Records_data();
    void excel2Records();
    void excel2SheetName();
    void everyFixtureSheet_data();
    void everyFixtureSheet();
    void damagedOrForeign_data();
    void damagedOrForeign();
    void halfCharacterPairs_data();
    void halfCharacterPairs();
    void farColumnsKeepTheirRows_data();
    void farColumnsKeepTheirRows();

private:
    // Made once for the test object and removed with it. The tests that go through openSpreadsheet
    // write their files here, each test under its own file name but using that name again for all
    // its data rows.
    QTemporaryDir m_dir;
};

// The four files are held against the same expected rows, so the file format and the program that
// wrote it must make no difference to the texts.
void TestXlsRecords::peerWorkbooks_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("LibreOffice, BIFF8") << "formulas-libreoffice.xls";
    QTest::newRow("Gnumeric, BIFF8") << "formulas-gnumeric.xls";
    QTest::newRow("Gnumeric, BIFF5") << "formulas-gnumeric95.xls";
    // The .xlsx twin that LibreOffice saved from the same sheet gives the very same texts.
    QTest::newRow("LibreOffice, xlsx twin") << "formulas-libreoffice.xlsx";
}

void TestXlsRecords::peerWorkbooks()
{
    QFETCH(QString, file);
    QString error;
    const auto reader = openSpreadsheet(fixture(file), error);
    QVERIFY2(reader, qPrintable(error));
    QCOMPARE(reader->sheetNames(), QStringList({"Rumus", "Kedua"}));
    const Rows rows = readAll(*reader, QStringLiteral("Rumus"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const Rows expected = formulaRows();
    // The row count, and below it the cell count of each row, is compared first, since the at()
    // calls that follow must not run past the end of either list.
    QCOMPARE(rows.size(), expected.size());
    // Compares cell by cell rather than the lists at once, so that a failure names the row and
    // column, counted from 1. Both texts are cut to 40 characters in the message because some are
    // thousands long.
    for (int r = 0; r < rows.size(); ++r) {
        QCOMPARE(rows.at(r).size(), expected.at(r).size());
        for (int c = 0; c < rows.at(r).size(); ++c)
            QVERIFY2(rows.at(r).at(c) == expected.at(r).at(c),
                     qPrintable(QStringLiteral("row %1 column %2: \"%3\", not \"%4\"")
                                    .arg(r + 1).arg(c + 1).arg(rows.at(r).at(c).left(40),
                                                               expected.at(r).at(c).left(40))));
    }
    // The second sheet's substream is found through its BOUNDSHEET offset.
    QCOMPARE(readAll(*reader, QStringLiteral("Kedua"), &error),
             Rows({{"Kode", "Jumlah"}, {"K1", "8"}, {"K2", "abcd!"}}));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestXlsRecords::miniStream()
{
    // Its Workbook stream is under 4096 bytes, so it lies in the mini stream.
    QString error;
    const auto reader = openSpreadsheet(fixture(QStringLiteral("formulas-small.xls")), error);
    QVERIFY2(reader, qPrintable(error));
    // The second row ends with its fifth cell: the formula under Kosong gives an empty text, and
    // the row is not filled up to the width of the headings.
    QCOMPARE(readAll(*reader, QStringLiteral("Kecil"), &error),
             Rows({{"Angka", "Rumus", "Teks", "Benar", "Tanggal", "Kosong"},
                   {"4", "5", "ab", "TRUE", "12/14/2026"}}));
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // The formula results among the other cells; the formula ="" gives no cell.
    const XlsSheet sheet =
        readXlsCells(readFile(fixture(QStringLiteral("formulas-small.xls"))), 0, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(texts(sheet), QStringList({"0,0=Angka", "0,1=Rumus", "0,2=Teks", "0,3=Benar",
                                        "0,4=Tanggal", "0,5=Kosong", "1,0=4", "1,1=5",
                                        "1,2=ab", "1,3=TRUE", "1,4=12/14/2026"}));
}

// Each row overwrites a few bytes of the header of formulas-small.xls, given by their offset in
// the file.
void TestXlsRecords::headerSlipsStillRead_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("bytes");
    // LibreOffice and Gnumeric both read a file whose byte-order mark is spoilt; Gnumeric one
    // whose header counts no sector of the mini stream's table.
    QTest::newRow("byte-order mark") << 28 << QByteArray(2, '\0');
    // Byte 64 counts the sectors of the mini stream's table. The table's first sector is named in
    // the field before it, at byte 60, which stays as it was, so the table can still be followed
    // by its chain.
    QTest::newRow("mini table's sectors not counted") << 64 << QByteArray(4, '\0');
}

void TestXlsRecords::headerSlipsStillRead()
{
    QFETCH(int, at);
    QFETCH(QByteArray, bytes);
    QByteArray file = readFile(fixture(QStringLiteral("formulas-small.xls")));
    // Stops here if the fixture could not be read, since the bytes below are meant to fall inside
    // a real 512-byte header.
    QVERIFY(file.size() > 512);
    // Replaces as many bytes as it puts in, so nothing behind them moves.
    file.replace(at, bytes.size(), bytes);
    QString error;
    const XlsSheet sheet = readXlsCells(file, 0, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The count and the last cell stand for the whole list, which miniStream compares in full for
    // the unspoilt file.
    QCOMPARE(texts(sheet).size(), 11);
    QCOMPARE(texts(sheet).last(), QStringLiteral("1,4=12/14/2026"));
}

// Each row is one formula in A1: its XF index, its eight result bytes, the records that follow the
// FORMULA record, the date system and the cells expected. An empty list of cells means that the
// formula gives no cell.
void TestXlsRecords::results_data()
{
    QTest::addColumn<int>("xf");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("date1904");
    QTest::addColumn<QStringList>("cells");
    const QByteArray none;
    // The number of characters is given apart from the bytes, since it counts the whole text,
    // including what stands in CONTINUE records. In the last row the 41 characters need 82 bytes;
    // the STRING record holds 81 of them, and the single zero byte of the CONTINUE record is the
    // second half of "y", not a width byte.
    const auto string = [](int chars, char flags, const QByteArray &bytes) {
        return record(0x0207, le16(quint16(chars)) + QByteArray(1, flags) + bytes);
    };
    const auto more = [](const QByteArray &bytes) { return record(0x003C, bytes); };
    const QByteArray plain(8000, 'x');
    QByteArray wide;
    // Forty dashes of two bytes each. No one-byte form exists for this character, so a text that
    // holds it must switch to two-byte characters.
    for (int i = 0; i < 40; ++i)
        wide += le16(0x2014);
    const QString dashes(40, QChar(0x2014));

    QTest::newRow("number") << 0 << numberResult(21) << none << false << QStringList{"0,0=21"};
    // As every number cell: the shortest text that reads back as the same value.
    QTest::newRow("sum in its shortest exact form")
        << 0 << numberResult(0.1 + 0.2) << none << false
        << QStringList{"0,0=0.30000000000000004"};
    // biffStream writes XF records 0 to 20, so 60 names none. The number is then shown as in the
    // General format and does not fail the file.
    QTest::newRow("XF that is not there") << 60 << numberResult(3) << none << false
                                          << QStringList{"0,0=3"};
    // Day 46370 is 12/14/2026 and the fraction .75 is 6 PM. The format decides which part is
    // shown: this row keeps the day, the next one the time.
    QTest::newRow("date format drops the time") << 16 << numberResult(46370.75) << none
                                                << false << QStringList{"0,0=12/14/2026"};
    // With a time format only the fraction counts, and the day is written as day zero, 1/0/1900,
    // instead of the date the value really has.
    QTest::newRow("time format drops the day") << 17 << numberResult(46370.75) << none << false
                                               << QStringList{"0,0=1/0/1900 6:00:00 PM"};
    // 13/24 of a day and 5/1440 more make 13:05, shown as 1:05:00 PM.
    QTest::newRow("date and time") << 18 << numberResult(46370 + 13.0 / 24 + 5.0 / 1440)
                                   << none << false
                                   << QStringList{"0,0=12/14/2026 1:05:00 PM"};
    // 86399.7 seconds round to 86400, a whole day. The text is then the date alone, and the date
    // stays 12/14 and does not move on to 12/15.
    QTest::newRow("time rounding to midnight")
        << 18 << numberResult(46370 + 86399.7 / 86400) << none << false
        << QStringList{"0,0=12/14/2026"};
    // Day 1 of the 1900 system is 1/1/1900, and a date cell holding 0 is shown as that day too.
    QTest::newRow("day zero as the first day") << 16 << numberResult(0) << none << false
                                               << QStringList{"0,0=1/1/1900"};
    // The custom code is seen as a date format, but its own order of year, month and day is not
    // used: the text has the same month/day/year form as for the built-in formats.
    QTest::newRow("custom date code") << 19 << numberResult(36585) << none << false
                                      << QStringList{"0,0=2/29/2000"};
    // The quoted word "days" contains letters that stand for day, year and second in a date code.
    // Inside quotes they are plain text, so 7 stays a number and does not become a date in January
    // 1900.
    QTest::newRow("number format with a word") << 20 << numberResult(7) << none << false
                                                 << QStringList{"0,0=7"};
    // The 1904 system counts from 1462 days later, so the same date has the number 46370 - 1462 =
    // 44908. A reader that passed over the DATEMODE record would show a date four years too early.
    QTest::newRow("1904 system") << 16 << numberResult(46370 - 1462) << none << true
                                 << QStringList{"0,0=12/14/2026"};
    QTest::newRow("TRUE") << 0 << specialResult(1, 1) << none << false
                          << QStringList{"0,0=TRUE"};
    QTest::newRow("FALSE") << 0 << specialResult(1, 0) << none << false
                           << QStringList{"0,0=FALSE"};
    // An error and, in the next row, a result marked as empty give no cell at all. A text result
    // whose STRING record is missing or empty does give a cell, with an empty text, as rows
    // further down expect.
    QTest::newRow("error #DIV/0!") << 0 << specialResult(2, 7) << none << false << QStringList{};
    QTest::newRow("empty text") << 0 << specialResult(3) << none << false << QStringList{};
    QTest::newRow("text") << 0 << specialResult(0) << string(3, 0, "abc") << false
                          << QStringList{"0,0=abc"};
    // The shared formula record stands between the FORMULA record and its STRING record, so the
    // wait for the text must last over it.
    QTest::newRow("text after a shared formula record")
        << 0 << specialResult(0) << record(0x04BC, QByteArray(10, '\0')) + string(2, 0, "ab")
        << false << QStringList{"0,0=ab"};
    // The next FORMULA record ends the wait for a text: the first cell keeps an empty text, and
    // the second must still be read as a cell of its own.
    QTest::newRow("text without its STRING record")
        << 0 << specialResult(0) << formula(0, 1, 0, numberResult(5)) << false
        << QStringList{"0,0=", "0,1=5"};
    QTest::newRow("empty STRING record") << 0 << specialResult(0) << string(0, 0, "") << false
                                         << QStringList{"0,0="};
    // As the format has it: each CONTINUE starts with the byte that tells the characters'
    // width, which may change from one record to the next (LibreOffice, Excel).
    QTest::newRow("one-byte, then two-byte characters")
        << 0 << specialResult(0) << string(8040, 0, plain) + more(QByteArray(1, 1) + wide)
        << false << QStringList{"0,0=" + QString(8000, QLatin1Char('x')) + dashes};
    // The count 41 is the forty dashes and the "y". The first byte of the CONTINUE record, 0,
    // switches to one byte per character, so "y" takes one byte there.
    QTest::newRow("two-byte, then one-byte characters")
        << 0 << specialResult(0) << string(41, 1, wide) + more(QByteArray(1, 0) + "y")
        << false << QStringList{"0,0=" + dashes + "y"};
    // As Gnumeric writes it: the bytes simply go on, even inside a character.
    QTest::newRow("bytes going on")
        << 0 << specialResult(0) << string(41, 1, wide + "y") + more(QByteArray(1, 0))
        << false << QStringList{"0,0=" + dashes + "y"};
}

// Wraps the formula and the records after it into a whole workbook file and reads its only sheet,
// index 0. The reads here are expected to succeed, even where no cell comes out.
void TestXlsRecords::results()
{
    QFETCH(int, xf);
    QFETCH(QByteArray, result);
    QFETCH(QByteArray, after);
    QFETCH(bool, date1904);
    QFETCH(QStringList, cells);
    QString error;
    const XlsSheet sheet = readXlsCells(
        compoundFile(biffStream(formula(0, 0, xf, result) + after, date1904)), 0, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(texts(sheet), cells);
}

// The dates 59 and 61 lie on both sides of day 60, which the 1900 system counts as 2/29/1900
// although that year had no such day; the days after it must not slip by one. In the last case
// 0.9999999 of a day rounds to 86400 seconds, which a time format shows as 24:00:00.
void TestXlsRecords::datesAsOrdinaryCells()
{
    // Each row: an ordinary NUMBER cell, then a formula of the same value in the same
    // format; through the reader both give the same text.
    const struct
    {
        int xf;
        double value;
        const char *text;
    } cases[] = {
        {16, 46370.75, "12/14/2026"},
        {17, 46370.75, "1/0/1900 6:00:00 PM"},
        {18, 46370 + 13.0 / 24 + 5.0 / 1440, "12/14/2026 1:05:00 PM"},
        {18, 46370 + 86399.7 / 86400, "12/14/2026"},
        {18, 0.25, "1/1/1900 6:00:00 AM"},
        {16, 0, "1/1/1900"},
        {16, 59, "2/28/1900"},
        {16, 61, "3/1/1900"},
        {19, 36585, "2/29/2000"},
        {20, 7, "7"},
        {0, 12.5, "12.5"},
        {0, 1e20, "1E+20"},
        {17, 0.9999999, "24:00:00"},
    };
    QByteArray cells;
    for (int r = 0; r < int(std::size(cases)); ++r) {
        // The number of the case is also the row of the sheet, so the row read back can be
        // compared with the case at the same place.
        const auto [xf, value, text] = cases[r];
        cells += record(0x0203, le16(quint16(r)) + le16(0) + le16(quint16(xf))
                                    + leDouble(value));
        cells += formula(r, 1, xf, numberResult(value));
    }
    // Goes through a file because openSpreadsheet takes a path; this way the reader's rows are
    // tested and not only the list of cells.
    const QString path = m_dir.filePath(QStringLiteral("dates.xls"));
    writeFile(path, compoundFile(biffStream(cells)));
    QString error;
    const auto reader = openSpreadsheet(path, error);
    QVERIFY2(reader, qPrintable(error));
    const Rows rows = readAll(*reader, QStringLiteral("Data"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A case that gave no row would shift the later ones, so the count is checked before rows and
    // cases are paired.
    QCOMPARE(rows.size(), qsizetype(std::size(cases)));
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList &row = rows.at(r);
        QCOMPARE(row.size(), 2);
        // Two empty texts would count as equal, so this makes sure first that the NUMBER cell was
        // read at all.
        QVERIFY2(!row.at(0).isEmpty(), "no ordinary cell read");
        QCOMPARE(row.at(0), QString::fromLatin1(cases[r].text));
        QCOMPARE(row.at(1), row.at(0));
    }
}

// The chart has its own BOF and EOF. Its EOF must close only the chart: the cell at row 1, column
// 1 comes after it and is still expected, while the cell at 9,9 inside it is not.
void TestXlsRecords::recordsOfTheSheetOnly()
{
    // Out of order, and with a chart's substream inside the sheet, whose records are not
    // the sheet's: the cells come sorted, the chart's left out.
    const QByteArray cells = formula(2, 0, 0, numberResult(3)) + formula(1, 4, 0, numberResult(2))
        + bof(0x0020) + formula(9, 9, 0, numberResult(9)) + record(0x000A, QByteArray())
        + formula(1, 1, 0, numberResult(1));
    QString error;
    const XlsSheet sheet = readXlsCells(compoundFile(biffStream(cells)), 0, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(texts(sheet), QStringList({"1,1=1", "1,4=2", "2,0=3"}));
}

// Each row damages one field of a good file and names the message that must follow. Where the
// damage breaks two rules at once, the message also fixes which check comes first.
void TestXlsRecords::brokenStructure_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("sheet");
    QTest::addColumn<QString>("reason"); // after "file workbook rusak: ", unless foreign
    // A file of 5632 bytes: the 512-byte header and ten sectors, namely the FAT, the directory and
    // eight for the padded stream of 4096 bytes. The numbers in the messages below come from these
    // sizes.
    const QByteArray good = compoundFile(biffStream(formula(0, 0, 0, numberResult(1))));
    // Works on a copy of good and replaces as many bytes as it is given, so every other offset in
    // the file stays valid.
    const auto patched = [&](int at, const QByteArray &bytes) {
        QByteArray f = good;
        f.replace(at, bytes.size(), bytes);
        return f;
    };
    // Sector n starts at byte 512 × (n + 1) because the header comes first. So sector 0, the FAT,
    // is at 512, the directory at 1024 and the stream at 1536. The second directory entry, the
    // Workbook stream, begins at directory + 128.
    const int fat = 512;
    const int directory = 1024;
    const int stream = 1536;
    const QString foreign = QStringLiteral("file ini bukan workbook Excel");
    QTest::newRow("no compound file") << QByteArray("PK\x03\x04 not this") << 0 << foreign;
    QTest::newRow("header only") << good.left(512) << 0
                                 << "file terpotong sebelum sektor pertamanya";
    // 1536 + 700 = 2236 bytes are left. The stream's claimed size is compared with the size of the
    // file, so this message comes and not one about a sector missing from the chain.
    QTest::newRow("cut in the stream") << good.left(stream + 700) << 0
                                       << "aliran Workbook seharusnya berisi 4096 byte, lebih "
                                          "dari besar filenya (2236 byte)";
    // The file is whole, but it has one sheet and index 1 asks for a second. The empty reason
    // makes the test expect the message about the sheet's number.
    QTest::newRow("sheet not listed") << good << 1 << "";
    // 10 would mean sectors of 1024 bytes, while the header still says version 3, which has
    // 512-byte sectors.
    QTest::newRow("odd sector size") << patched(30, le16(10)) << 0
                                     << "kepala file OLE2 tidak sah";
    QTest::newRow("FAT sector past the end") << patched(76, le32(5000)) << 0
                                             << "tabel sektor ada di sektor 5000, yang tidak "
                                                "ada di dalam file";
    // The number of FAT sectors is checked against the ten sectors the file has, so a huge count
    // is refused instead of being followed.
    QTest::newRow("more FAT sectors than the file") << patched(44, le32(0x7FFFFFFF)) << 0
                                                    << "tabel sektor menyebut 2147483647 sektor, "
                                                       "padahal file hanya berisi 10";
    // 200 FAT sectors do not fit in the header's 109 slots, so the rest would be looked up through
    // the chain that byte 68 now starts at sector 0. The count is already more than the file's ten
    // sectors, and that is the reason given.
    QTest::newRow("DIFAT chain into nothing")
        << patched(44, le32(200)) .replace(68, 4, le32(0)) << 0
        << "tabel sektor menyebut 200 sektor, padahal file hanya berisi 10";
    // FAT entry 3 belongs to the second sector of the stream. Pointing it at itself makes a chain
    // without end, which must be noticed and not followed for ever.
    QTest::newRow("stream chain looping") << patched(fat + 4 * 3, le32(3)) << 0
                                          << "rantai sektor aliran Workbook berputar kembali "
                                             "ke sektor 3";
    // Here entry 3 says free, and in the next row it says end of chain. Both stop the stream after
    // sectors 2 and 3, with 1024 of its 4096 bytes, and both give the same message.
    QTest::newRow("stream chain into nothing") << patched(fat + 4 * 3, le32(0xFFFFFFFF)) << 0
                                               << "rantai sektor aliran Workbook berakhir "
                                                  "sebelum seluruh isinya terbaca";
    QTest::newRow("stream chain ending early") << patched(fat + 4 * 3, le32(0xFFFFFFFE)) << 0
                                               << "rantai sektor aliran Workbook berakhir "
                                                  "sebelum seluruh isinya terbaca";
    QTest::newRow("directory chain looping") << patched(fat + 4, le32(1)) << 0
                                             << "rantai sektor direktori berputar kembali ke "
                                                "sektor 1";
    QTest::newRow("directory past the end") << patched(48, le32(900)) << 0
                                            << "rantai sektor direktori putus: sektor 900 tidak "
                                               "ada di dalam file";
    // Makes entry 1 its own left sibling, so a walk through the tree would come back to it again
    // and again.
    QTest::newRow("directory tree looping") << patched(directory + 128 + 68, le32(1)) << 0
                                            << "pohon direktori berputar kembali ke entri 1";
    // Byte 72 is the right sibling. The directory has one sector and so the entries 0 to 3; there
    // is no entry 40.
    QTest::newRow("directory naming an entry it lacks")
        << patched(directory + 128 + 72, le32(40)) << 0
        << "direktori menunjuk entri 40, yang tidak ada";
    // Changes the first letter of the stream's name, so no stream is called Workbook any more. The
    // compound file itself is whole, and so it counts as a foreign file, not as a damaged
    // workbook.
    QTest::newRow("no Workbook stream") << patched(directory + 128, QByteArray("X\0", 2)) << 0
                                        << foreign;
    QTest::newRow("stream larger than the file")
        << patched(directory + 128 + 120, le32(1 << 20)) << 0
        << "aliran Workbook seharusnya berisi 1048576 byte, lebih dari besar filenya (5632 "
           "byte)";
    // A size under 4096 sends the reader to the mini stream, and the root entry gives that one a
    // size of 0.
    QTest::newRow("stream in a mini stream that is not there")
        << patched(directory + 128 + 120, le32(1000)) << 0
        << "aliran Workbook seharusnya berisi 1000 byte, lebih dari aliran mininya";
    QTest::newRow("no BOF first") << patched(stream, le16(0x0208)) << 0
                                  << "aliran Workbook tidak diawali catatan pembuka (BOF)";
    QTest::newRow("unknown BIFF version") << patched(stream + 4, le16(0x0300)) << 0
                                          << "versi catatan BIFF 0x0300 tidak dikenal";
    // Finds the first XF record by its type 0x00E0 and length 20, then makes the length 65520, far
    // past the 4096 bytes of the stream. The message counts from the start of the stream, hence
    // the subtraction of its place in the file.
    QByteArray longRecord = good;
    const int firstXf = int(longRecord.indexOf(QByteArray("\xE0\x00\x14\x00", 4)));
    QTest::newRow("record longer than the stream")
        << longRecord.replace(firstXf + 2, 2, le16(0xFFF0)) << 0
        << QStringLiteral("catatan di byte %1 aliran Workbook melewati akhir aliran")
               .arg(firstXf - stream);
    QByteArray sheetOffset = good;
    // The search starts at the stream so that the same two bytes in the header, FAT or directory
    // cannot match. The field four bytes further on is the sheet's offset, which is then set past
    // the end of the stream.
    const int boundSheet = int(sheetOffset.indexOf(QByteArray("\x85\x00", 2), stream));
    QTest::newRow("sheet offset past the stream")
        << sheetOffset.replace(boundSheet + 4, 4, le32(0x00FFFFFF)) << 0
        << "letak sheet Data ada di luar aliran Workbook";
    // chopped(4) takes away the sheet's EOF record. The zeros that compoundFile adds look like
    // empty records of type 0, so the read goes on through them to the end of the stream without
    // finding a closing record.
    QByteArray noEof = compoundFile(biffStream(formula(0, 0, 0, numberResult(1))).chopped(4));
    QTest::newRow("sheet without EOF") << noEof << 0
                                       << "sheet Data tidak berakhir: aliran Workbook habis "
                                          "sebelum catatan penutupnya";
    // Ten bytes hold the row, column and XF index but only four of the eight result bytes. The
    // place in the message is looked up in the bare stream, where offsets count from its first
    // byte.
    const QByteArray shortFormula = record(0x0006, QByteArray(10, '\0'));
    QTest::newRow("short FORMULA record")
        << compoundFile(biffStream(shortFormula)) << 0
        << QStringLiteral("catatan sel di byte %1 aliran Workbook terlalu pendek")
               .arg(biffStream(shortFormula).indexOf(shortFormula));
    QTest::newRow("STRING longer than its records")
        << compoundFile(biffStream(formula(0, 0, 0, specialResult(0))
                                   + record(0x0207, le16(500) + QByteArray(1, '\0') + "ab")))
        << 0 << "hasil teks rumus di sel A1 sheet Data terpotong";
    // Five characters are claimed, but the STRING record and its CONTINUE hold one two-byte
    // character each. The text must be found short even after the continuation has been joined on.
    QTest::newRow("STRING continued too short")
        << compoundFile(biffStream(formula(0, 0, 0, specialResult(0))
                                   + record(0x0207, le16(5) + QByteArray(1, '\1') + le16('a'))
                                   + record(0x003C, QByteArray(1, '\1') + le16('b'))))
        << 0 << "hasil teks rumus di sel A1 sheet Data terpotong";
}

// A file that is no workbook says so; a workbook whose structure is broken says what is
// broken, and gives no cells.
void TestXlsRecords::brokenStructure()
{
    QFETCH(QByteArray, file);
    QFETCH(int, sheet);
    QFETCH(QString, reason);
    QString error;
    const XlsSheet cells = readXlsCells(file, sheet, error);
    // An empty reason stands for the missing sheet, whose index counts from 0 while the message
    // counts from 1. A foreign file's message is compared whole; the other reasons get the prefix
    // that speaks of a damaged workbook.
    if (reason.isEmpty())
        QCOMPARE(error, QStringLiteral("sheet nomor %1 tidak ada di dalam workbook").arg(sheet + 1));
    else if (reason.startsWith(QLatin1String("file ini")))
        QCOMPARE(error, reason);
    else
        QCOMPARE(error, QStringLiteral("file workbook rusak: ") + reason);
    QVERIFY(cells.cells.isEmpty());
}

void TestXlsRecords::damagedFormulaFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    const QByteArray peer = readFile(fixture(QStringLiteral("formulas-libreoffice.xls")));
    QVERIFY(!peer.isEmpty());
    // The STRING record of "abcd" claims more characters than it holds: the sheets are
    // listed, and the sheet's read says why it fails.
    const QByteArray abcd("\x07\x02\x07\x00\x04\x00\x00" "abcd", 11);
    // The eleven bytes are the type 0x0207, the length 7, the count 4, the width byte and the
    // text, a pattern long enough to find the record in the file. The check after it matters
    // because indexOf gives -1 when the fixture no longer holds these bytes.
    const int at = int(peer.indexOf(abcd));
    QVERIFY(at > 0);
    QByteArray badString = peer;
    // The character count lies right after the four header bytes. Only the claim changes, to
    // 28672; the length of the record stays right, so the records can still be walked and the text
    // alone is short.
    badString.replace(at + 4, 2, le16(0x7000));
    QTest::newRow("STRING record claiming too much")
        << badString << "hasil teks rumus di sel C2 sheet Rumus terpotong";
    // With the last third gone, the directory's chain leads to a sector that no longer exists. The
    // failure therefore comes at opening, before any sheet can be listed.
    QTest::newRow("cut short") << peer.left(peer.size() * 2 / 3)
                               << "rantai sektor direktori putus: sektor 53 tidak ada di "
                                  "dalam file";
}

void TestXlsRecords::damagedFormulaFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString path = m_dir.filePath(QStringLiteral("damaged.xls"));
    writeFile(path, content);
    QString error;
    const auto reader = openSpreadsheet(path, error);
    // The damage may show at opening, which gives no reader, or only when the sheet is read.
    // Either way the reason ends up in error, so one comparison at the end serves both.
    if (reader) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        Rows rows;
        error = reader->readSheet(QStringLiteral("Rumus"), [&](const SheetRow &cells) {
            rows.append(sheetRowTexts(cells));
            return true;
        });
        // The error must come before the first row is handed on, so that a caller never takes in
        // part of a damaged sheet.
        QVERIFY(rows.isEmpty());
    }
    QCOMPARE(error, QStringLiteral("file workbook rusak: ") + reason);
}

void TestXlsRecords::mangledBytesEnd()
{
    // Every byte of the small fixture's header, FAT and directory, bytes all through the
    // large one's and the long text's, and every byte of the Excel 2.x one, changed in turn:
    // each read ends, with the cells or with the error.
    QElapsedTimer timer;
    timer.start();
    int reads = 0;
    for (const QString &name : {QStringLiteral("formulas-small.xls"),
                                QStringLiteral("formulas-libreoffice.xls"),
                                QStringLiteral("longlabel-gnumeric95.xls"),
                                QStringLiteral("biff2-sheetjs.xls")}) {
        const QByteArray original = readFile(fixture(name));
        QVERIFY(!original.isEmpty());
        // Larger files are changed at every 37th or 7th byte to keep the run short. Both numbers
        // are odd, so the places fall on different bytes within the two- and four-byte fields.
        const int step = name.contains(QLatin1String("libreoffice")) ? 37
                         : name.contains(QLatin1String("longlabel")) ? 7 : 1;
        const int end = name.contains(QLatin1String("small")) ? 2048 : int(original.size());
        for (int at = 0; at < end; at += step) {
            // The value 0xFF makes counts and offsets large, 0x00 makes them small or ends things
            // early, and 0x41 is an ordinary letter.
            for (const char value : {char(0xFF), char(0x00), char(0x41)}) {
                QByteArray bytes = original;
                bytes[at] = value;
                QString error;
                // The results are not looked at, since a change may or may not do harm. What
                // counts is that both calls return, for the first sheet and for the second, which
                // some of these files do not have.
                readXlsCells(bytes, 0, error);
                readXlsCells(bytes, 1, error);
                ++reads;
            }
        }
        // Also tries the files cut off at every 101st byte, starting with no bytes at all.
        for (int size = 0; size < original.size(); size += 101) {
            QString error;
            readXlsCells(original.left(size), 0, error);
            // Only the empty file must give an error here. A file that lost just its unused tail
            // may still be read, so for longer pieces it is enough that the call ends.
            QVERIFY2(!error.isEmpty() || size > 0, "an empty file read as a workbook");
            ++reads;
        }
    }
    // Makes sure that the loops really ran. The small fixture alone adds 2048 × 3 reads to the
    // count.
    QVERIFY(reads > 1000);
    // A chain followed round and round, or a huge count taken at its word, would show as time, so
    // the whole run has a limit of 60 seconds.
    QVERIFY2(timer.elapsed() < 60000, "the mangled files took too long");
}


void TestXlsRecords::everyCell_data()
{
    QTest::addColumn<QByteArray>("globals");
    QTest::addColumn<QByteArray>("cells");
    QTest::addColumn<QStringList>("texts"); // empty: the file is refused as damaged
    QTest::addColumn<QString>("reason");
    // The six bytes that the cell records of BIFF8 used here start with; a MULRK record has its
    // own layout, with the XF index beside each number.
    const auto cellHead = [](int row, int column, int xf) {
        return le16(quint16(row)) + le16(quint16(column)) + le16(quint16(xf));
    };
    const auto labelSst = [&](int row, int column, quint32 index) {
        return record(0x00FD, cellHead(row, column, 0) + le32(index));
    };
    // The table of texts starts with two counts, of uses and of different texts; the tests give
    // both the same value. LABELSST cells name a text by its place in the table, from 0.
    const auto sst = [](const QByteArray &strings, quint32 count) {
        return record(0x00FC, le32(count) + le32(count) + strings);
    };
    const auto text = [](const QByteArray &chars) {
        return le16(quint16(chars.size())) + QByteArray(1, '\0') + chars;
    };
    // Three dashes, six bytes. In the row of texts across CONTINUE records they are the second
    // half of a text of six characters: "abc" in the SST record, then a new width byte and these.
    // The next text, "zz", has one formatting run of four bytes that is cut in the middle; runs go
    // on in the following record without a width byte.
    QByteArray wideHalf;
    for (int i = 0; i < 3; ++i)
        wideHalf += le16(0x2014);
    // An RK number is 32 bits whose lowest two are flags: 2 says that the upper 30 are a whole
    // number, 1 that the value is to be divided by 100. So (1234 << 2) | 3 is 12.34 and (-3 << 2)
    // | 2 is -3.
    const auto rk = [](quint32 v) { return le32(v); };

    // The empty text in the table still gives a cell, "1,0=". It also takes its place in the
    // numbering, so that index 2 is Atlas.
    QTest::newRow("texts, the empty one among them")
        << sst(text("Kode") + text("") + text("Atlas"), 3)
        << labelSst(0, 0, 0) + labelSst(1, 0, 1) + labelSst(1, 1, 2)
        << QStringList{"0,0=Kode", "1,0=", "1,1=Atlas"} << QString();
    // A text split by a CONTINUE record, its second half in two-byte characters, then one
    // whose formatting runs run on into a second CONTINUE.
    QTest::newRow("texts across CONTINUE records")
        << sst(le16(6) + QByteArray(1, '\0') + "abc", 2)
               + record(0x003C, QByteArray(1, '\1') + wideHalf + le16(2)
                                    + QByteArray(1, '\x08') + le16(1) + "zz" + le16(0))
               + record(0x003C, le16(0))
        << labelSst(0, 0, 0) + labelSst(0, 1, 1)
        << QStringList{QStringLiteral("0,0=abc\u2014\u2014\u2014"), "0,1=zz"} << QString();
    // The MULRK record holds row 1 from column 0 on, an XF index and an RK number for each cell,
    // and the last column at its end. In the BOOLERR records the second byte says whether the
    // first is a Boolean or an error code, so the error at 2,1 gives no cell.
    QTest::newRow("numbers, dates, Booleans, errors")
        << QByteArray()
        << record(0x0203, cellHead(0, 0, 0) + leDouble(12.5))
               + record(0x027E, cellHead(0, 1, 0) + rk((quint32(-3) << 2) | 2))
               + record(0x027E, cellHead(0, 2, 0) + rk((1234u << 2) | 3))
               + record(0x00BD, le16(1) + le16(0) + le16(16) + rk((46370u << 2) | 2)
                                    + le16(0) + rk((7u << 2) | 2) + le16(1))
               + record(0x0205, cellHead(2, 0, 0) + QByteArray("\x01\x00", 2))
               + record(0x0205, cellHead(2, 1, 0) + QByteArray("\x07\x01", 2))
        << QStringList{"0,0=12.5", "0,1=-3", "0,2=12.34", "1,0=12/14/2026", "1,1=7",
                       "2,0=TRUE"} << QString();
    QTest::newRow("label records")
        << QByteArray()
        << record(0x0204, cellHead(0, 0, 0) + le16(3) + QByteArray(1, '\0') + "B01")
               + record(0x0204, cellHead(0, 1, 0) + le16(0) + QByteArray(1, '\0'))
        << QStringList{"0,0=B01", "0,1="} << QString();
    // A text longer than its LABEL record goes on in CONTINUE records, each starting with
    // the byte that tells its width, as in the table of texts; or, as some writers do, its
    // bytes simply go on.
    QTest::newRow("label continued, each part with its width")
        << QByteArray()
        << record(0x0204, cellHead(0, 0, 0) + le16(9) + QByteArray(1, '\0') + "abc")
               + record(0x003C, QByteArray(1, '\1') + wideHalf)
               + record(0x003C, QByteArray(1, '\0') + "xyz")
               + record(0x0204, cellHead(0, 1, 0) + le16(1) + QByteArray(1, '\0') + "n")
        << QStringList{QStringLiteral("0,0=abc\u2014\u2014\u2014xyz"), "0,1=n"} << QString();
    // Four two-byte characters need eight bytes. Three stand in the LABEL record, so the second
    // dash is cut in half, and five in the CONTINUE record. That one starts with 0x20, which is
    // neither of the width bytes 0 and 1.
    QTest::newRow("label continued, its bytes going on")
        << QByteArray()
        << record(0x0204, cellHead(0, 0, 0) + le16(4) + QByteArray(1, '\1') + wideHalf.left(3))
               + record(0x003C, wideHalf.mid(3) + le16('z'))
        << QStringList{QStringLiteral("0,0=\u2014\u2014\u2014z")} << QString();
    // Nine characters are claimed and the two records hold six, so the whole sheet is refused and
    // not given with a shortened text.
    QTest::newRow("label longer than its CONTINUE records")
        << QByteArray()
        << record(0x0204, cellHead(0, 2, 0) + le16(9) + QByteArray(1, '\0') + "abc")
               + record(0x003C, QByteArray(1, '\0') + "xyz")
        << QStringList() << "catatan sel C1 di sheet Data terlalu pendek";
    QTest::newRow("formula result among the cells")
        << QByteArray()
        << record(0x0203, cellHead(0, 0, 0) + leDouble(7)) + formula(0, 1, 0, numberResult(21))
        << QStringList{"0,0=7", "0,1=21"} << QString();
    // The index is checked against the number of texts in the table, and the message names the
    // cell that asked for it.
    QTest::newRow("text the table does not hold")
        << sst(text("Kode"), 1) << labelSst(0, 0, 0) + labelSst(1, 0, 999999) << QStringList()
        << "sel A2 di sheet Data menunjuk teks nomor 999999, padahal daftar teks hanya berisi "
           "1 teks";
    // The table's only text claims nine characters and has three. The fault lies in the table, so
    // the message names the text by its place there, counted from 1, and no cell.
    QTest::newRow("text cut short at the end of the table")
        << sst(le16(9) + QByteArray(1, '\0') + "abc", 1) << labelSst(0, 0, 0) << QStringList()
        << "teks ke-1 di daftar teks (SST) melewati akhir daftar";
    // One number starting at column 0 can only end at column 0, but the record says 5. The width
    // from the length of the record and the stated last column must agree.
    QTest::newRow("MULRK whose last column does not add up")
        << QByteArray()
        << record(0x00BD, le16(0) + le16(0) + le16(0) + rk(6) + le16(5)) << QStringList()
        << "catatan beberapa angka (MULRK) mulai sel A1 di sheet Data tidak cocok dengan "
           "kolom terakhirnya";
}

// Every kind of cell record.
void TestXlsRecords::everyCell()
{
    QFETCH(QByteArray, globals);
    QFETCH(QByteArray, cells);
    QFETCH(QStringList, texts);
    QFETCH(QString, reason);
    const QByteArray file = compoundFile(biffStream(cells, false, globals));
    QString error;
    // Both calls write to the same error string, so for a damaged file the comparison below is
    // with what the read of the cells reports. The list of names is checked only for the files
    // that must be readable.
    const QStringList names = readXlsSheetNames(file, error);
    const XlsSheet sheet = readXlsCells(file, 0, error);
    if (texts.isEmpty()) {
        QCOMPARE(error, QStringLiteral("file workbook rusak: ") + reason);
        QVERIFY(sheet.cells.isEmpty());
        return;
    }
    QCOMPARE(names, QStringList{"Data"});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The leading :: is needed: QFETCH made a local variable named texts, which hides the helper
    // function of that name.
    QCOMPARE(::texts(sheet), texts);
}

void TestXlsRecords::pastTheLastColumn_data()
{
    QTest::addColumn<QByteArray>("globals");
    QTest::addColumn<QByteArray>("cells");
    QTest::addColumn<QStringList>("texts");
    const auto head = [](int row, int column, int xf = 0) {
        return le16(quint16(row)) + le16(quint16(column)) + le16(quint16(xf));
    };
    // Builds only whole numbers, with the flag 2 in the lowest bits: 7 becomes 30.
    const auto rk = [](quint32 whole) { return le32((whole << 2) | 2); };
    const QByteArray sst = record(0x00FC, le32(1) + le32(1) + le16(3) + QByteArray(1, '\0')
                                              + "sst");
    // After each case a cell in A2, which is read whatever came before it.
    const QByteArray after = record(0x0203, head(1, 0) + leDouble(1));
    const QString next = QStringLiteral("1,0=1");
    // 255 is the last of the 256 columns, 256 the first past them and 65535 the highest that the
    // 16-bit field can hold. Only the first is expected to give a cell.
    for (const int column : {255, 256, 65535}) {
        const bool kept = column == 255;
        // Adds one data row. The cell in A2 is expected in each case, so a dropped record must
        // neither stop the read nor swallow the record behind it.
        const auto one = [&](const char *kind, const QByteArray &globals,
                             const QByteArray &records, const QString &text) {
            QStringList texts;
            if (kept)
                texts.append(QStringLiteral("0,%1=%2").arg(column).arg(text));
            texts.append(next);
            QTest::addRow("%s at column %d", kind, column) << globals << records + after
                                                           << texts;
        };
        one("LABEL", QByteArray(),
            record(0x0204, head(0, column) + le16(3) + QByteArray(1, '\0') + "abc"), "abc");
        // An RSTRING record is a LABEL with formatting runs after the text: here a count of 1 and
        // one run of four bytes, which must not end up in the text.
        one("RSTRING", QByteArray(),
            record(0x00D6, head(0, column) + le16(3) + QByteArray(1, '\0') + "rst" + le16(1)
                               + le16(0) + le16(0)),
            "rst");
        one("LABELSST", sst, record(0x00FD, head(0, column) + le32(0)), "sst");
        one("NUMBER", QByteArray(), record(0x0203, head(0, column) + leDouble(2.5)), "2.5");
        one("RK", QByteArray(), record(0x027E, head(0, column) + rk(7)), "7");
        one("BOOLERR", QByteArray(),
            record(0x0205, head(0, column) + QByteArray("\x01\x00", 2)), "TRUE");
        one("FORMULA number", QByteArray(), formula(0, column, 0, numberResult(21)), "21");
        one("FORMULA Boolean", QByteArray(), formula(0, column, 0, specialResult(1, 0)),
            "FALSE");
        // Its text, in the STRING record after it, goes with it.
        one("FORMULA text", QByteArray(),
            formula(0, column, 0, specialResult(0))
                + record(0x0207, le16(2) + QByteArray(1, '\0') + "fx"),
            "fx");
    }
    // A range of numbers across the last column keeps those up to it.
    const auto mulRk = [&](int first, int count) {
        // The numbers are 10, 11 and so on, so the expected texts show which cells of the range
        // were kept. mulRk(254, 4) covers columns 254 to 257, and of these only 10 and 11 remain.
        QByteArray body = le16(0) + le16(quint16(first));
        for (int i = 0; i < count; ++i)
            body += le16(0) + rk(quint32(10 + i));
        return record(0x00BD, body + le16(quint16(first + count - 1))) + after;
    };
    QTest::newRow("MULRK up to the last column")
        << QByteArray() << mulRk(253, 3) << QStringList{"0,253=10", "0,254=11", "0,255=12", next};
    QTest::newRow("MULRK across the last column")
        << QByteArray() << mulRk(254, 4) << QStringList{"0,254=10", "0,255=11", next};
    QTest::newRow("MULRK past the last column")
        << QByteArray() << mulRk(256, 2) << QStringList{next};
    // The range ends exactly at 65535. One column more would no longer fit in the 16-bit field for
    // the last column.
    QTest::newRow("MULRK at the format's last column number")
        << QByteArray() << mulRk(65534, 2) << QStringList{next};
    // Blanks hold nothing, wherever they lie.
    QTest::newRow("MULBLANK across the last column")
        << QByteArray()
        << record(0x00BE, le16(0) + le16(254) + le16(0) + le16(0) + le16(0) + le16(256))
               + record(0x0201, head(0, 300)) + after
        << QStringList{next};
    // These rows start at 2, below the cell in A2, which is why after comes first in this case
    // only.
    QByteArray wide;
    for (int r = 0; r < 3000; ++r)
        wide += record(0x0204, head(r + 2, 65535) + le16(1) + QByteArray(1, '\0') + "x");
    QTest::newRow("3,000 rows of a text at column 65,535")
        << QByteArray() << after + wide << QStringList{next};
}

// A cell record whose column is past the format's 256 gives no cell; the others still do.
void TestXlsRecords::pastTheLastColumn()
{
    QFETCH(QByteArray, globals);
    QFETCH(QByteArray, cells);
    QFETCH(QStringList, texts);
    QString error;
    const XlsSheet sheet = readXlsCells(compoundFile(biffStream(cells, false, globals)), 0,
                                        error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(::texts(sheet), texts);
    // A dropped cell's text is not kept either.
    QCOMPARE(sheet.ownTexts.size(),
             std::count_if(sheet.cells.begin(), sheet.cells.end(),
                           [](const XlsCell &c) { return c.kind == XlsCell::OwnText; }));
}

void TestXlsRecords::excel2Records_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("texts"); // empty: refused
    QTest::addColumn<QString>("error");
    // Row, column and the three attribute bytes, the second of which names the FORMAT
    // record by its place.
    const auto head = [](int row, int column, int format = 0) {
        // Seven bytes, where BIFF8 has six: there is no XF index, and the format is named directly
        // in the second attribute byte.
        return le16(quint16(row)) + le16(quint16(column)) + QByteArray(1, '\0')
            + QByteArray(1, char(format)) + QByteArray(1, '\0');
    };
    // The version 2 and the kind make a record of 8 bytes in all, so the first record of a sheet
    // built here lies at byte 8, the place some messages name.
    const auto bof2 = [](quint16 kind) { return record(0x0009, le16(2) + le16(kind)); };
    const QByteArray eof = record(0x000A, QByteArray());
    const auto sheet = [&](const QByteArray &records) { return bof2(0x0010) + records + eof; };
    // The code has a length byte and no index, so the order of these records is what the cells
    // refer to: in formats, 0 is General, 1 is 0.00, 2 the date, 3 the time and 4 both.
    const auto format = [](const QByteArray &code) {
        return record(0x001E, QByteArray(1, char(code.size())) + code);
    };
    // The length is a single byte, so a text can have at most 255 characters, and there is no
    // width byte because the characters are in the file's code page.
    const auto label = [&](int row, int column, const QByteArray &text) {
        return record(0x0004, head(row, column) + QByteArray(1, char(text.size())) + text);
    };
    // Like formula, but with one byte of options and a one-byte length for the tokens. The eight
    // result bytes have the same form, so specialResult and leDouble serve here as well.
    const auto formula2 = [&](int row, int column, int fmt, const QByteArray &result) {
        return record(0x0006, head(row, column, fmt) + result + QByteArray(1, '\0')
                                  + QByteArray(1, '\1') + QByteArray(1, '\x1e'));
    };
    const auto string2 = [](const QByteArray &text) {
        return record(0x0007, QByteArray(1, char(text.size())) + text);
    };
    const QByteArray formats = format("General") + format("0.00") + format("m/d/yy")
        + format("h:mm:ss") + format("m/d/yy h:mm");
    const QString damaged = QStringLiteral("file workbook rusak: ");

    // The integer record holds an unsigned number, so its bytes FF FF are 65535 and not -1. The
    // error in column 4 and the blank in column 5 give no cell, and the last two records describe
    // rows and the sheet's size, not cells.
    QTest::newRow("every cell kind")
        << sheet(label(0, 0, "Kode") + record(0x0002, head(0, 1) + le16(65535))
                 + record(0x0003, head(0, 2) + leDouble(-2.5))
                 + record(0x0005, head(0, 3) + QByteArray("\x01\x00", 2))
                 + record(0x0005, head(0, 4) + QByteArray("\x07\x01", 2))
                 + record(0x0001, head(0, 5)) + label(1, 0, "")
                 + record(0x0008, QByteArray(18, '\0'))
                 + record(0x0000, QByteArray(8, '\0')))
        << QStringList{"0,0=Kode", "0,1=65535", "0,2=-2.5", "0,3=TRUE", "1,0="} << QString();
    // The last cell names format 40 where only five exist, and is shown as a plain number, like a
    // BIFF8 cell whose XF record is not there.
    QTest::newRow("number formats by their place")
        << sheet(formats + record(0x0002, head(0, 0, 2) + le16(46370))
                 + record(0x0003, head(0, 1, 3) + leDouble(0.75))
                 + record(0x0003, head(0, 2, 4) + leDouble(46370.75))
                 + record(0x0003, head(0, 3, 1) + leDouble(7))
                 + record(0x0003, head(0, 4, 40) + leDouble(8)))
        << QStringList{"0,0=12/14/2026", "0,1=1/0/1900 6:00:00 PM", "0,2=12/14/2026 6:00:00 PM",
                       "0,3=7", "0,4=8"}
        << QString();
    QTest::newRow("1904 system")
        << sheet(record(0x0022, le16(1)) + formats
                 + record(0x0002, head(0, 0, 2) + le16(46370 - 1462)))
        << QStringList{"0,0=12/14/2026"} << QString();
    // Bytes above 0x7F depend on the code page record: under 1251, C4 E0 are the two Cyrillic
    // letters expected.
    QTest::newRow("code page")
        << sheet(record(0x0042, le16(1251)) + label(0, 0, "\xc4\xe0"))
        << QStringList{QStringLiteral("0,0=\u0414\u0430")} << QString();
    // The error in column 3 gives no cell. The text result in column 4 has no STRING record before
    // the next formula, so its cell is there with an empty text.
    QTest::newRow("formula results")
        << sheet(formats + formula2(0, 0, 2, leDouble(46370))
                 + formula2(0, 1, 0, specialResult(0)) + string2("teks")
                 + formula2(0, 2, 0, specialResult(1, 1))
                 + formula2(0, 3, 0, specialResult(2, 7))
                 + formula2(0, 4, 0, specialResult(0)) + formula2(0, 5, 0, leDouble(3)))
        << QStringList{"0,0=12/14/2026", "0,1=teks", "0,2=TRUE", "0,4=", "0,5=3"} << QString();
    // Three cells lie past column 255 and are dropped, the formula among them together with the
    // text in the STRING record behind it. The rest come sorted by row and then by column.
    QTest::newRow("out of order, past the last column")
        << sheet(label(2, 0, "c") + label(0, 256, "jauh") + label(0, 1, "b")
                 + record(0x0003, head(1, 65535) + leDouble(1)) + label(0, 0, "a")
                 + formula2(0, 300, 0, specialResult(0)) + string2("jauh"))
        << QStringList{"0,0=a", "0,1=b", "2,0=c"} << QString();
    QTest::newRow("label longer than its record")
        << sheet(label(0, 0, "ab") + record(0x0004, head(1, 1) + QByteArray(1, '\x09') + "abc"))
        << QStringList() << damaged + "catatan sel B2 terlalu pendek";
    // Four of the double's eight bytes are there. The record starts right behind the 8-byte BOF,
    // hence byte 8 in the message.
    QTest::newRow("short number record")
        << sheet(record(0x0003, head(0, 0) + leDouble(1).left(4))) << QStringList()
        << damaged + "catatan sel di byte 8 aliran Excel 2.x terlalu pendek";
    QTest::newRow("formula text cut short")
        << sheet(formula2(0, 2, 0, specialResult(0)) + record(0x0007, QByteArray("\x09" "ab", 3)))
        << QStringList() << damaged + "hasil teks rumus di sel C1 terpotong";
    // The first label takes 4 + 7 + 1 + 4 = 16 bytes after the BOF, so the second starts at byte
    // 24. Cutting off nine bytes removes the 4-byte EOF and the last five bytes of that label.
    QTest::newRow("cut before its end")
        << sheet(label(0, 0, "Kode") + label(1, 0, "B01")).chopped(9) << QStringList()
        << damaged + "catatan di byte 24 aliran Excel 2.x melewati akhir aliran";
    QTest::newRow("no end")
        << sheet(label(0, 0, "Kode")).chopped(4) << QStringList()
        << damaged + "sheet tidak berakhir: aliran Excel 2.x habis sebelum catatan penutupnya";
    QTest::newRow("a chart")
        << bof2(0x0020) + eof << QStringList()
        << damaged + "file Excel 2.x ini berisi grafik atau makro, bukan sheet";
    QTest::newRow("under a password")
        << sheet(record(0x002F, le16(1) + le16(2)) + label(0, 0, "x")) << QStringList()
        << "workbook dilindungi password (terenkripsi)";
    // The later bare versions have BOF types of their own, 0x0209 and 0x0409. They are known but
    // not read, so the message says what to do instead of calling the file damaged.
    QTest::newRow("Excel 3.0")
        << record(0x0209, le16(0) + le16(0x0010) + le16(0)) + eof << QStringList()
        << "format Excel 3.0 tidak dapat dibaca; simpan file sebagai .xlsx";
    QTest::newRow("Excel 4.0 workbook")
        << record(0x0409, le16(0) + le16(0x0100) + le16(0)) + eof << QStringList()
        << "format Excel 4.0 tidak dapat dibaca; simpan file sebagai .xlsx";
    // The first four bytes look like the header of a BOF record, but where the version 2 should
    // follow stand a space and an "n". The type and length alone are not enough to take a file for
    // a workbook.
    QTest::newRow("a text that starts as one")
        << QByteArray("\x09\x00\x04\x00 not a workbook", 20) << QStringList()
        << "file ini bukan workbook Excel";
}

// An Excel 2.x file, its records bare, read cell by cell; the later bare versions and a
// damaged file refused with the reason, at the listing and at the read alike.
void TestXlsRecords::excel2Records()
{
    // The bytes go in without a compound file around them. No file name is given to
    // readXlsSheetNames, so the sheet is listed as Sheet1, and the read asks for it by that name.
    QFETCH(QByteArray, file);
    QFETCH(QStringList, texts);
    QFETCH(QString, error);
    QString listed;
    const QStringList names = readXlsSheetNames(file, listed);
    QString got;
    const XlsSheet sheet = readXlsCells(file, QStringLiteral("Sheet1"), got);
    if (texts.isEmpty()) {
        // A refused file must give the same message at both calls, with no names and no cells
        // beside it.
        QCOMPARE(listed, error);
        QVERIFY(names.isEmpty());
        QCOMPARE(got, error);
        QVERIFY(sheet.cells.isEmpty());
        return;
    }
    QVERIFY2(listed.isEmpty(), qPrintable(listed));
    QCOMPARE(names, QStringList{"Sheet1"});
    QVERIFY2(got.isEmpty(), qPrintable(got));
    QCOMPARE(::texts(sheet), texts);
}

void TestXlsRecords::excel2SheetName()
{
    // As LibreOffice names it: after the file, without its last extension.
    const QByteArray file = readFile(fixture(QStringLiteral("biff2-sheetjs.xls")));
    QVERIFY(!file.isEmpty());
    QString error;
    // The third argument gives the name, and only its last extension is taken off: the dot before
    // 2024 stays.
    QCOMPARE(readXlsSheetNames(file, error, QStringLiteral("/data/stok buku.2024.xls")),
             QStringList{"stok buku.2024"});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Its one sheet answers to the name it was listed under; there is no second one.
    QCOMPARE(readXlsCells(file, QStringLiteral("stok buku.2024"), error).cells.size(), 23);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Index 1 asks for a second sheet, and the message counts from 1, so it says 2.
    QVERIFY(readXlsCells(file, 1, error).cells.isEmpty());
    QCOMPARE(error, QStringLiteral("sheet nomor 2 tidak ada di dalam workbook"));
}

void TestXlsRecords::everyFixtureSheet_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("sheets");
    QTest::addColumn<QList<Rows>>("rows");
    // Shared by three files, which were written by different programs or in different versions but
    // hold the same two sheets.
    const QList<Rows> formulas = {formulaRows(), {{"Kode", "Jumlah"}, {"K1", "8"}, {"K2", "abcd!"}}};
    // The sheet begins with two empty rows. They are expected as empty lists, so that a row's
    // place in the result is still its place in the sheet.
    const Rows late = {{}, {}, {" Kode", "Nama"}, {"A01", "Ani"}, {"", "Tanpa kode"},
                       {"A02", "Budi"}};
    const Rows emptyText = {{"Kode", "Judul"}, {"B01"}, {"B02", "Atlas"}};
    // The long numbers have 16 digits and must come out digit by digit, not in exponent form;
    // 9007199254740992 is 2 to the power of 53. The literal "a\x01" "b" is in two parts because
    // the b would otherwise be read as one more hex digit.
    QTest::newRow("peer-calc.xls")
        << "peer-calc.xls" << QStringList{"Data", "Awal"}
        << QList<Rows>{{{"Kode ", " Judul", "NIK", "Harga"},
                        {"B01", "a\x01" "b", "3201234567890001", "12.5"},
                        {"00123", "_x0001_", "-3201234567890001", "0.1"},
                        {},
                        {"", "Tanpa kode", "9007199254740992", "1E+20"}},
                       late};
    // The expected texts keep _x0001_ and _x005F_ as the letters they are; they are not turned
    // into the characters such an escape would stand for.
    QTest::newRow("peer-gnumeric.xls")
        << "peer-gnumeric.xls" << QStringList{"Data", "Awal"}
        << QList<Rows>{{{"Kode ", " Judul", "NIK", "Harga"},
                        {"B01", "a_x0001_b", "3201234567890001", "12.5"},
                        {"00123", "_x005F_x0001_", "-3201234567890001", "0.1"},
                        {},
                        {"", "Tanpa kode", "9007199254740992", "1E+20"}},
                       late};
    QTest::newRow("workbook.xls")
        << "workbook.xls" << QStringList{"Buku", "Anggota", "Kosong"}
        << QList<Rows>{{{"Kode", "Judul", "PENERBIT", "Harga", "ISBN", "Terbit", "Masuk"},
                        {"B01", "Sejarah Kota", "Gramedia", "12.5", "9780262033848",
                         "12/14/2026", "12/14/2026 1:05:00 PM"},
                        {"00123", "", "Erlangga", "-3", "0.1", "2/29/2000",
                         "12/31/1999 11:59:59 PM"},
                        {},
                        {"B03", "Tanpa penerbit"}},
                       {{"telpon", "Lain", "NAMA", "Kode"},
                        {"0812", "x", "Ani", "S01"},
                        {"", "", "Budi", "S02"}},
                       {{"Kode", "Nama"}}};
    QTest::newRow("formulas-libreoffice.xls")
        << "formulas-libreoffice.xls" << QStringList{"Rumus", "Kedua"} << formulas;
    QTest::newRow("formulas-gnumeric.xls")
        << "formulas-gnumeric.xls" << QStringList{"Rumus", "Kedua"} << formulas;
    QTest::newRow("formulas-gnumeric95.xls")
        << "formulas-gnumeric95.xls" << QStringList{"Rumus", "Kedua"} << formulas;
    QTest::newRow("formulas-small.xls")
        << "formulas-small.xls" << QStringList{"Kecil"}
        << QList<Rows>{{{"Angka", "Rumus", "Teks", "Benar", "Tanggal", "Kosong"},
                        {"4", "5", "ab", "TRUE", "12/14/2026"}}};
    QTest::newRow("emptytext-calc.xls")
        << "emptytext-calc.xls" << QStringList{"Buku"} << QList<Rows>{emptyText};
    QTest::newRow("emptytext-gnumeric.xls")
        << "emptytext-gnumeric.xls" << QStringList{"Buku"} << QList<Rows>{emptyText};
    // Gnumeric's Excel 5 file whose B3 goes on in two CONTINUE records (see
    // make_longlabel_xls.sh): read whole, and the rows after it.
    QString note;
    // Adds numbered sentences until there are at least 5000 characters and then cuts to exactly
    // 5000, in the middle of a sentence. Because the sentences are numbered, a piece lost or
    // doubled where two records meet shows up in the comparison.
    for (int i = 1; note.size() < 5000; ++i)
        note += QStringLiteral("Catatan ke-%1: tabung kembali dan caf\u00e9 lunas. ").arg(i);
    note.truncate(5000);
    QTest::newRow("longlabel-gnumeric95.xls")
        << "longlabel-gnumeric95.xls" << QStringList{"long.csv"}
        << QList<Rows>{{{"Kode", "Catatan", "Jumlah"},
                        {"B01", "pendek", "1"},
                        {"B02", note, "2"},
                        {"B03", "sesudahnya", "3"},
                        {"B04", QStringLiteral("D\u00e9j\u00e0 vu"), "4"}}};
    // An Excel 2.x file of SheetJS (see make_biff2_xls.sh): a date is its day number, as
    // LibreOffice shows it; a text SheetJS cut at 255 characters is read as written.
    QTest::newRow("biff2-sheetjs.xls")
        << "biff2-sheetjs.xls" << QStringList{"biff2-sheetjs"}
        << QList<Rows>{{{"Kode", "Judul", "Harga", "Jumlah", "Ada", "Masuk"},
                        {"B01", "Sejarah Kota", "12.5", "3", "TRUE", "46370"},
                        {"00123", "D_j_ vu", "-3", "70000", "FALSE", "65535"},
                        {},
                        {"B03", QString(255, QLatin1Char('x')), "0.1", "1E+20", "", "0"}}};
}

// Every sheet of every peer-written .xls, each cell as the spreadsheet programs show it.
void TestXlsRecords::everyFixtureSheet()
{
    QFETCH(QString, file);
    QFETCH(QStringList, sheets);
    QFETCH(QList<Rows>, rows);
    QString error;
    const auto reader = openSpreadsheet(fixture(file), error);
    QVERIFY2(reader, qPrintable(error));
    QCOMPARE(reader->sheetNames(), sheets);
    QVERIFY(!reader->sheetNames().isEmpty());
    // The same reader reads the sheets one after the other, so the read of one sheet must leave
    // nothing behind that changes the next.
    for (int s = 0; s < sheets.size(); ++s) {
        const Rows got = readAll(*reader, sheets.at(s), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!got.isEmpty());
        QCOMPARE(got, rows.at(s));
    }
}

void TestXlsRecords::damagedOrForeign_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("listed"); // the sheets are listed, and the read fails
    QTest::addColumn<QString>("error");
    const QByteArray peer = readFile(fixture(QStringLiteral("peer-calc.xls")));
    QVERIFY(peer.size() > 4096);
    const QByteArray good = compoundFile(biffStream(formula(0, 0, 0, numberResult(1))));
    QByteArray brokenChain = good;
    // FAT entry 4 belongs to the third sector of the stream, which now claims to go on in sector
    // 4000.
    brokenChain.replace(512 + 4 * 4, 4, le32(4000));
    QByteArray pastTheStream = good;
    // Makes the first XF record claim 65520 bytes. It lies in the globals, which are needed to
    // list the sheets, so the file already fails at opening.
    const int firstXf = int(pastTheStream.indexOf(QByteArray("\xE0\x00\x14\x00", 4)));
    pastTheStream.replace(firstXf + 2, 2, le16(0xFFF0));
    // The additional NUMBER record has a body of 20 bytes instead of the usual 14, which makes its
    // header easy to find again from the end of the file.
    QByteArray sheetPast = compoundFile(
        biffStream(formula(0, 0, 0, numberResult(1)) + record(0x0203, QByteArray(20, '\0'))));
    const int number = int(sheetPast.lastIndexOf(QByteArray("\x03\x02\x14\x00", 4)));
    // A length of 4080 reaches past the 4096-byte stream from where this record lies. It belongs
    // to the sheet and the globals are whole, so the sheets are listed and only the read fails.
    sheetPast.replace(number + 2, 2, le16(0x0FF0));
    const QString foreign = QStringLiteral("file ini bukan workbook Excel");

    // The container and its records are sound, but the stream has another name, and that alone
    // makes the file a foreign one.
    QTest::newRow("a document of another program in a compound file")
        << compoundFile(biffStream(QByteArray()), QStringLiteral("WordDocument")) << false
        << foreign;
    QTest::newRow("a text") << QByteArray("Kode;Nama\nB01;Atlas\n") << false << foreign;
    // Eight bytes are enough to be known as a compound file, so this is a damaged workbook and not
    // a foreign file, unlike the plain text above.
    QTest::newRow("the signature alone")
        << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) << false
        << "file workbook rusak: file terpotong di dalam kepalanya (8 byte)";
    QTest::newRow("a peer's workbook cut in half")
        << peer.left(peer.size() / 2) << false
        << "file workbook rusak: rantai sektor direktori putus: sektor 10 tidak ada di dalam "
           "file";
    QTest::newRow("a chain into a sector past the file")
        << brokenChain << false
        << "file workbook rusak: rantai sektor aliran Workbook putus: sektor 4000 tidak ada "
           "di dalam file";
    QTest::newRow("a record past the stream")
        << pastTheStream << false
        << QStringLiteral("file workbook rusak: catatan di byte %1 aliran Workbook melewati "
                          "akhir aliran").arg(firstXf - 1536);
    QTest::newRow("a record of the sheet past the stream")
        << sheetPast << true
        << QStringLiteral("file workbook rusak: catatan di byte %1 aliran Workbook melewati "
                          "akhir aliran").arg(number - 1536);
    QTest::newRow("an Excel 3.0 file")
        << record(0x0209, le16(0) + le16(0x0010) + le16(0)) + record(0x000A, QByteArray())
        << false << "format Excel 3.0 tidak dapat dibaca; simpan file sebagai .xlsx";
    // The record 0x002F in the globals marks an encrypted workbook. It is refused at opening with
    // a message of its own, without the prefix for damaged files.
    QTest::newRow("a workbook under a password")
        << compoundFile(biffStream(QByteArray(), false,
                                   record(0x002F, le16(1) + QByteArray(52, '\x5a'))))
        << false << "workbook dilindungi password (terenkripsi)";
    // Gnumeric cuts a text of pairs at a record's end and writes its length wrong; the
    // texts after it are its bytes (see make_damaged_xls.sh).
    QTest::newRow("Gnumeric's text of pairs across a record")
        << readFile(fixture(QStringLiteral("damaged-gnumeric.xls"))) << false
        << "file workbook rusak: satu huruf dari teks ke-7 di daftar teks (SST) terbelah di "
           "antara dua catatan";
}

// A file that is no workbook at all says so; a workbook that is damaged says what is.
void TestXlsRecords::damagedOrForeign()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, listed);
    QFETCH(QString, error);
    const QString path = m_dir.filePath(QStringLiteral("bad.xls"));
    QFile::remove(path);
    writeFile(path, content);
    QString got;
    const auto reader = openSpreadsheet(path, got);
    // Without a reader, got already holds the message from opening. With one, the read below
    // replaces it, so the last line compares the right message in both cases.
    QCOMPARE(bool(reader), listed);
    if (reader) {
        QCOMPARE(reader->sheetNames(), QStringList{"Data"});
        QVERIFY(readAll(*reader, QStringLiteral("Data"), &got).isEmpty());
    }
    QCOMPARE(got, error);
}

void TestXlsRecords::halfCharacterPairs_data()
{
    QTest::addColumn<QByteArray>("globals");
    QTest::addColumn<QByteArray>("cells");
    QTest::addColumn<QStringList>("texts");
    // Writes the UTF-16 units one by one as they stand, so that half a pair gets into the record
    // unchanged; an encoder might replace it.
    const auto units = [](const QString &text) {
        QByteArray bytes;
        for (const QChar c : text)
            bytes += le16(c.unicode());
        return bytes;
    };
    const auto wide = [&](const QString &text) {
        return le16(quint16(text.size())) + QByteArray(1, '\1') + units(text);
    };
    const auto sst = [](const QByteArray &strings, quint32 count) {
        return record(0x00FC, le32(count) + le32(count) + strings);
    };
    const auto labelSst = [](int row, quint32 index) {
        return record(0x00FD, le16(quint16(row)) + le16(0) + le16(0) + le32(index));
    };
    // The two halves of U+1F600, which UTF-16 stores as a pair of units. Each alone is no
    // character.
    const QString high(QChar(0xD83D));
    const QString low(QChar(0xDE00));
    const QString pair = high + low;
    // 254 letters and the first half of a pair, 255 units in all, as a writer leaves it that cuts
    // after 255 units without looking at pairs.
    const QString cut = QString(254, QLatin1Char('a')) + high;

    QTest::newRow("cut after 255 units in the table of texts")
        << sst(wide(cut) + wide("ab" + high), 2) << labelSst(0, 0) + labelSst(1, 1)
        << QStringList{"0,0=" + QString(254, QLatin1Char('a')), "1,0=ab"};
    // The last text has the halves in the wrong order, so neither has a partner and both go. What
    // is left is an empty text, whose cell is still expected.
    QTest::newRow("alone in the middle, a whole pair kept")
        << sst(wide("c" + low + "d") + wide("e" + high + "f") + wide("g" + pair + "h")
                   + wide(low + high),
               4)
        << labelSst(0, 0) + labelSst(1, 1) + labelSst(2, 2) + labelSst(3, 3)
        << QStringList{"0,0=cd", "1,0=ef", "2,0=g" + pair + "h", "3,0="};
    // A pair may be split by a CONTINUE record: its halves are one character.
    QTest::newRow("pair across a CONTINUE record")
        << sst(le16(3) + QByteArray(1, '\1') + units("x" + high), 1)
               + record(0x003C, QByteArray(1, '\1') + units(low))
        << labelSst(0, 0) << QStringList{"0,0=x" + pair};
    QTest::newRow("in a LABEL record")
        << QByteArray()
        << record(0x0204, le16(0) + le16(0) + le16(0) + le16(3) + QByteArray(1, '\1')
                              + units("ab" + high))
        << QStringList{"0,0=ab"};
    QTest::newRow("in a formula's text")
        << QByteArray()
        << formula(0, 0, 0, specialResult(0))
               + record(0x0207, le16(2) + QByteArray(1, '\1') + units("x" + high))
        << QStringList{"0,0=x"};
}

// A writer that cuts a text in the middle of a character pair leaves half of it; the text
// is read as LibreOffice shows it, without the half.
void TestXlsRecords::halfCharacterPairs()
{
    QFETCH(QByteArray, globals);
    QFETCH(QByteArray, cells);
    QFETCH(QStringList, texts);
    QString error;
    const XlsSheet sheet = readXlsCells(compoundFile(biffStream(cells, false, globals)), 0,
                                        error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(::texts(sheet), texts);
}

void TestXlsRecords::farColumnsKeepTheirRows_data()
{
    QTest::addColumn<int>("far");
    QTest::newRow("the last column a record can name") << 65535;
    QTest::newRow("IV, the format's last") << 255;
    QTest::newRow("IU") << 254;
}

// A heading row, a book, a row whose only text stands in a far column and a book with one
// there too: the row of the far text alone is still a record, its wanted cells empty, and
// no row is handed on padded up to its far column.
void TestXlsRecords::farColumnsKeepTheirRows()
{
    // The column of the far texts: at 65535 they lie past the last column and may be dropped,
    // while at 255 and 254 they are inside it and must be kept.
    QFETCH(int, far);
    const auto label = [](int row, int column, const QByteArray &text) {
        return record(0x0204, le16(quint16(row)) + le16(quint16(column)) + le16(15)
                                  + le16(quint16(text.size())) + QByteArray(1, '\0') + text);
    };
    const QString path = m_dir.filePath(QStringLiteral("far.xls"));
    writeFile(path, compoundFile(biffStream(label(0, 0, "Kode") + label(0, 1, "Judul")
                                            + label(1, 0, "B01") + label(1, 1, "Atlas")
                                            + label(2, far, "jauh") + label(3, 0, "B03")
                                            + label(3, far, "jauh"))));
    QString error;
    const auto reader = openSpreadsheet(path, error);
    QVERIFY2(reader, qPrintable(error));
    // Counts the cells that the reader hands over. The sheet has seven labels, so a row filled up
    // to its far column would push the count into the hundreds.
    int handed = 0;
    bool inOrder = true;
    error = reader->readSheet(QStringLiteral("Data"), [&](const SheetRow &row) {
        handed += int(row.size());
        // Columns must strictly rise within a row, since a SheetRow carries only the cells there
        // are, each with its own column number.
        for (qsizetype c = 1; c < row.size(); ++c)
            inOrder = inOrder && row.at(c - 1).column < row.at(c).column;
        return true;
    });
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(inOrder);
    // Past the format's last column a text may be dropped; nothing is added.
    QVERIFY2(handed <= 7, qPrintable(QString::number(handed)));
    if (far <= 255)
        QCOMPARE(handed, 7);
    Rows records;
    // The headings are asked for in another order and another case than the sheet has them. The
    // cells come in the order asked for, so "Judul" is first, and "kode" finds the column headed
    // Kode.
    error = readSheetColumns(*reader, QStringLiteral("Data"), {"Judul", "kode"},
                             [&](qint64 row, const QStringList &cells) {
                                 records.append(QStringList{QString::number(row)} + cells);
                                 return true;
                             });
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Row numbers count from 1 with the headings as row 1. Row 3 has nothing in the wanted columns
    // but is still there, even when its only text was past the last column; if it were left out, a
    // caller would not learn that the sheet has it.
    QCOMPARE(records, (Rows{{"2", "Atlas", "B01"}, {"3", "", ""}, {"4", "", "B03"}}));
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file is included after
// it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestXlsRecords)
#include "tst_xlsrecords.moc"
