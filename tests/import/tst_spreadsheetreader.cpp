/*
 * Checks the reading of .xlsx and .xls workbooks: which sheets are listed, which text each cell
 * gives, and which files are refused and with what message. Packages are built part by part from
 * XML strings or written through libxlsxwriter, then opened with openSpreadsheet and read either
 * raw, row by row, or as records under wanted headings. Damage found on opening shows as a null
 * reader with an error, while damage in cells, texts or styles shows only when a sheet is read.
 * The temporary files go to one directory shared by the test slots, and the stored fixtures are
 * found through an environment variable that must be set before the run.
 */
#include "import/SpreadsheetReader.h"

#include "SheetRowTexts.h"

#include "base/WorkbookWriter.h"
#include "import/XlsxReader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <minizip/zip.h>
#include <xlsxwriter.h>

namespace {

using Rows = QList<QStringList>;
using Parts = QList<QPair<QByteArray, QByteArray>>;

// Stores the parts in the order given, each deflated, in a zip that replaces any file already at
// the path. QVERIFY and QCOMPARE leave only the function they stand in, so after a failure here
// the test is marked failed but the caller goes on with whatever file there is.
void writeZip(const QString &path, const Parts &parts)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    QVERIFY(zip);
    for (const auto &part : parts) {
        // Zeroed afresh for each entry, so no time of writing is given for it.
        zip_fileinfo info{};
        QCOMPARE(zipOpenNewFileInZip(zip, part.first.constData(), &info, nullptr, 0, nullptr, 0,
                                     nullptr, Z_DEFLATED, 6), ZIP_OK);
        QCOMPARE(zipWriteInFileInZip(zip, part.second.constData(),
                                     unsigned(part.second.size())), ZIP_OK);
        QCOMPARE(zipCloseFileInZip(zip), ZIP_OK);
    }
    // Closing writes the central directory, without which readers cannot find the entries; a file
    // left unclosed would be a damaged zip.
    QCOMPARE(zipClose(zip, nullptr), ZIP_OK);
}

// A one-sheet package around the given sheetData, shared strings and styles.
Parts handMadeParts(const QByteArray &sheetData, const QByteArray &sharedStrings = {},
                    const QByteArray &styles = {}, bool date1904 = false)
{
    // The main namespace becomes the default one of each spreadsheet part, so the sheetData, texts
    // and styles passed in are written without a prefix.
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QByteArray workbookRels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/"
        "2006/relationships\"><Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/>";
    // The relationship and the part itself, added further down, hang on the same condition and
    // must stay together. A relationship to a table of texts that the package lacks makes the
    // opening fail, which badFiles brings about on purpose. With no texts given the package names
    // no table at all.
    if (!sharedStrings.isEmpty())
        workbookRels += "<Relationship Id=\"rId2\" Type=\"" + rel + "/sharedStrings\" "
                        "Target=\"sharedStrings.xml\"/>";
    // This target starts at the package's root, while those of the sheet and the texts are
    // relative to the folder of the workbook. Both spellings are allowed, and so both are
    // exercised by one package.
    if (!styles.isEmpty())
        workbookRels += "<Relationship Id=\"rId3\" Type=\"" + rel + "/styles\" "
                        "Target=\"/xl/styles.xml\"/>";
    workbookRels += "</Relationships>";
    // The chain a reader follows: the package's relationships name the workbook, the workbook
    // gives the sheet "Data" the id rId1, and the workbook's relationships turn rId1 into the path
    // of the sheet part. The ids and paths must agree across these strings. Only the sheet part
    // starts with an XML declaration, which partsInOtherEncodings has to take off.
    Parts parts = {
        {"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                        "relationships\"><Relationship Id=\"rId1\" Type=\"" + rel
                            + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", "<workbook " + ns + " xmlns:r=\"" + rel + "\">"
                                + (date1904 ? "<workbookPr date1904=\"1\"/>" : "")
                                + "<sheets><sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/>"
                                  "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", workbookRels},
        {"xl/worksheets/sheet1.xml", "<?xml version=\"1.0\"?><worksheet " + ns + "><sheetData>"
                                         + sheetData + "</sheetData></worksheet>"},
    };
    // The fragments are placed in their root element as they are: si elements for the texts, and
    // numFmts, cellXfs and the like for the styles. Nothing is escaped or checked, which lets a
    // test hand in broken XML.
    if (!sharedStrings.isEmpty())
        parts.append({"xl/sharedStrings.xml", "<sst " + ns + ">" + sharedStrings + "</sst>"});
    if (!styles.isEmpty())
        parts.append({"xl/styles.xml", "<styleSheet " + ns + ">" + styles + "</styleSheet>"});
    return parts;
}

// The same package with its namespaces and their prefix chosen: the Strict spelling of the
// format, or the transitional one under a prefix, as hand-edited parts have them.
Parts namespacedParts(const QByteArray &main, const QByteArray &relationships,
                      const QByteArray &prefix, const QByteArray &sheetData,
                      const QByteArray &sharedStrings)
{
    // With the prefix "x", tags start with "x:" and the declaration reads xmlns:x="..."; with an
    // empty prefix both the tags and the declaration are plain, giving a default namespace.
    const QByteArray p = prefix.isEmpty() ? QByteArray() : prefix + ":";
    const QByteArray declared = "xmlns" + (prefix.isEmpty() ? QByteArray() : ":" + prefix)
        + "=\"" + main + "\"";
    const QByteArray package = "http://schemas.openxmlformats.org/package/2006/relationships";
    // The sheetData and sharedStrings must already carry the same prefix, as they are put in
    // unchanged. The relationship files keep the package namespace in either spelling; only the
    // Type values follow the chosen one. The sheet's id stands under "rel" here and under "r" in
    // handMadeParts, so a reader that looked for the literal name r:id would find no sheet.
    return {
        {"_rels/.rels", "<Relationships xmlns=\"" + package + "\"><Relationship Id=\"rId1\" "
                        "Type=\"" + relationships + "/officeDocument\" "
                        "Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", "<" + p + "workbook " + declared + " xmlns:rel=\"" + relationships
                                + "\"><" + p + "sheets><" + p + "sheet name=\"Data\" "
                                "sheetId=\"1\" rel:id=\"rId1\"/></" + p + "sheets></" + p
                                + "workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"" + package + "\"><Relationship Id=\"rId1\" Type=\""
             + relationships + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
             "<Relationship Id=\"rId2\" Type=\"" + relationships + "/sharedStrings\" "
             "Target=\"sharedStrings.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", "<" + p + "worksheet " + declared + "><" + p
                                         + "sheetData>" + sheetData + "</" + p + "sheetData></"
                                         + p + "worksheet>"},
        {"xl/sharedStrings.xml", "<" + p + "sst " + declared + ">" + sharedStrings + "</" + p
                                     + "sst>"},
    };
}

// The workbook that tests/import/fixtures/workbook.xls holds too, plus a formula column
// that only the .xlsx can give a cached value.
void writeTwinXlsx(const QString &path)
{
    // The library gathers the content in memory and writes the file on workbook_close. The
    // workbook owns its sheets and formats, so none of these pointers may be used after that call.
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    QVERIFY(book);
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "m/d/yyyy");
    lxw_format *stamp = workbook_add_format(book);
    format_set_num_format(stamp, "m/d/yyyy h:mm:ss");

    // Sheets are listed in the order they are added, and the tests expect Buku, Anggota, Kosong.
    lxw_worksheet *books = workbook_add_worksheet(book, "Buku");
    // "PENERBIT" is in capitals while the tests ask for "Penerbit", so the column is found only if
    // headings are compared without regard to case.
    const char *headings[] = {"Kode", "Judul", "PENERBIT", "Harga", "ISBN", "Terbit", "Masuk",
                              "Rumus"};
    for (int c = 0; c < 8; ++c)
        worksheet_write_string(books, 0, lxw_col_t(c), headings[c], nullptr);
    // Rows and columns count from 0 in this library: row 1 here is sheet row 2, the first below
    // the headings.
    worksheet_write_string(books, 1, 0, "B01", nullptr);
    worksheet_write_string(books, 1, 1, "Sejarah Kota", nullptr);
    worksheet_write_string(books, 1, 2, "Gramedia", nullptr);
    worksheet_write_number(books, 1, 3, 12.5, nullptr);
    // A thirteen-digit number, not a text: it must come back as 9780262033848, with neither an
    // exponent nor a decimal point.
    worksheet_write_number(books, 1, 4, 9780262033848.0, nullptr);
    lxw_datetime day = {2026, 12, 14, 0, 0, 0};
    worksheet_write_datetime(books, 1, 5, &day, date);
    lxw_datetime moment = {2026, 12, 14, 13, 5, 0};
    worksheet_write_datetime(books, 1, 6, &moment, stamp);
    // The 25 is the result stored beside the formula, twice the 12.5 in D2. The library calculates
    // nothing, so the stored value must be given by hand.
    worksheet_write_formula_num(books, 1, 7, "=D2*2", nullptr, 25);
    // Written as a string so that its leading zeros are part of the cell; a number would have lost
    // them. This row gets no cell in column 1, which must read as an empty title and not move the
    // publisher to the left.
    worksheet_write_string(books, 2, 0, "00123", nullptr);
    worksheet_write_string(books, 2, 2, "Erlangga", nullptr);
    worksheet_write_number(books, 2, 3, -3, nullptr);
    worksheet_write_number(books, 2, 4, 0.1, nullptr);
    lxw_datetime leap = {2000, 2, 29, 0, 0, 0};
    worksheet_write_datetime(books, 2, 5, &leap, date);
    lxw_datetime late = {1999, 12, 31, 23, 59, 59};
    worksheet_write_datetime(books, 2, 6, &late, stamp);
    // No result is given for this formula, and xlsxFormulaColumn expects the 0 that the library
    // then stores, not the -6 that the formula would work out to.
    worksheet_write_formula(books, 2, 7, "=D3*2", nullptr);
    // Row 3 is skipped, so sheet row 4 does not exist in the file. The tests expect an empty
    // record in its place, between the second and third books.
    worksheet_write_string(books, 4, 0, "B03", nullptr);
    worksheet_write_string(books, 4, 1, "Tanpa penerbit", nullptr);

    lxw_worksheet *members = workbook_add_worksheet(book, "Anggota");
    // The columns stand in another order than the one asked for, "Lain" is a column nobody asks
    // for, and the headings mix their case.
    const char *memberRows[3][4] = {{"telpon", "Lain", "NAMA", "Kode"},
                                    {"0812", "x", "Ani", "S01"},
                                    {"", "", "Budi", "S02"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            // An empty entry writes no cell at all, so the last row has cells only under NAMA and
            // Kode.
            if (*memberRows[r][c])
                worksheet_write_string(members, lxw_row_t(r), lxw_col_t(c), memberRows[r][c],
                                       nullptr);
        }
    }
    // A sheet with headings and nothing below them: it must give no records and no error.
    lxw_worksheet *headerOnly = workbook_add_worksheet(book, "Kosong");
    worksheet_write_string(headerOnly, 0, 0, "Kode", nullptr);
    worksheet_write_string(headerOnly, 0, 1, "Nama", nullptr);
    QCOMPARE(workbook_close(book), LXW_NO_ERROR);
}

// With the variable unset the path begins at /tests/import/fixtures/, so the fixtures are not
// found and the tests that use them fail on opening.
QString fixture(const QString &name)
{
    return qEnvironmentVariable("TIRVALO_SOURCE_DIR") + QStringLiteral("/tests/import/fixtures/")
        + name;
}

// Gathers the whole sheet as rows of texts. Rows handed over before a failure are returned too,
// which lets a test prove that none came before the error. Without an error pointer a failure goes
// unnoticed except through the rows it leaves out.
Rows readAll(SpreadsheetReader &reader, const QString &sheet, QString *error = nullptr)
{
    Rows rows;
    // readSheet returns the reason of its failure, or an empty string when it went well; the
    // handler returns true to go on to the next row.
    const QString e = reader.readSheet(sheet, [&](const SheetRow &cells) {
        rows.append(sheetRowTexts(cells));
        return true;
    });
    if (error)
        *error = e;
    return rows;
}

// Each record of readSheetColumns as its sheet row number, then its cells.
Rows readRecords(SpreadsheetReader &reader, const QString &sheet, const QStringList &wanted,
                 QString *error)
{
    // The error pointer is needed here, unlike in readAll: it is written to on every call, and is
    // empty after a good read.
    Rows records;
    *error = readSheetColumns(reader, sheet, wanted, [&](qint64 row, const QStringList &cells) {
        // The number is put in front of the cells, so a record from sheet row 2 holding B01
        // becomes {"2", "B01"}, and a wanted column i is found at i + 1.
        records.append(QStringList{QString::number(row)} + cells);
        return true;
    });
    return records;
}

// WriteOnly empties a file that is already there, so callers need not remove it first.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened gives an empty array, the same as an empty file; callers that
// depend on the content must notice that themselves, as xlsRefusesTextsNotHeld does by looking for
// its record.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Overwrites the uncompressed size that a zip of one plain (not zip64) entry declares, in
// its local header and its central directory, as a forged archive would.
QByteArray withDeclaredSize(QByteArray zip, const QByteArray &entry, quint32 size)
{
    // Zip numbers are stored with the lowest byte first: 4096, which is 0x1000, becomes the bytes
    // 00 10 00 00.
    const auto put = [&](int at) {
        for (int i = 0; i < 4; ++i)
            zip[at + i] = char((size >> (8 * i)) & 0xff);
    };
    // In a local header the uncompressed size stands 22 bytes after the signature and the name 30
    // bytes after it. Comparing the name picks out the wanted entry and also passes over a
    // signature that turns up by chance in packed data. Only this size is changed: the checksum,
    // the packed size and the data stay, so the header contradicts the content.
    int local = zip.indexOf(QByteArray("PK\x03\x04", 4));
    while (local >= 0) {
        if (zip.mid(local + 30, entry.size()) == entry)
            put(local + 22);
        local = zip.indexOf(QByteArray("PK\x03\x04", 4), local + 4);
    }
    // The central directory repeats the size, at offset 24, with the name at offset 46. Both
    // copies are changed, so the two agree with each other whichever a reader goes by.
    int central = zip.indexOf(QByteArray("PK\x01\x02", 4));
    while (central >= 0) {
        if (zip.mid(central + 46, entry.size()) == entry)
            put(central + 24);
        central = zip.indexOf(QByteArray("PK\x01\x02", 4), central + 4);
    }
    return zip;
}

// A cell's s attribute counts the xf entries of cellXfs from 0, so the order here fixes what s="1"
// to s="6" mean in the sheets below. The xf in cellStyleXfs must not be counted: if it were, each
// style would shift by one and s="1" would no longer be a date. Formats 165 and 166 have date
// letters only in quoted text and in a colour name, and so are not date formats.
const QByteArray DateStyles =
    "<numFmts><numFmt numFmtId=\"164\" formatCode=\"yyyy\\-mm\\-dd\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"&quot;day &quot;0.00\"/>"
    "<numFmt numFmtId=\"166\" formatCode=\"[Red]0;[Blue]\\-0\"/></numFmts>"
    "<cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs>"
    "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
    "<xf numFmtId=\"165\"/><xf numFmtId=\"22\"/><xf numFmtId=\"166\"/><xf numFmtId=\"47\"/>"
    "</cellXfs>";

} // namespace

// Qt Test runs the private slots in the order declared, and a slot with a partner ending in _data
// runs once for each row that the partner adds. A slot left out of this list is never run. The
// names of the QFETCH variables must match the column names that the partner declares.
class TestSpreadsheetReader : public QObject
{
    Q_OBJECT

private slots:
    void generalNumberText_data();
    void generalNumberText();
    void cellDateText_data();
    void cellDateText();
    void bothFormatsPreviewAlike_data();
    void bothFormatsPreviewAlike();
    void xlsxOnlyCells_data();
    void xlsxOnlyCells();
    void xlsxFormulaColumn();
    void namespaces_data();
    void namespaces();
    void partsInOtherEncodings_data();
    void partsInOtherEncodings();
    void textsRoundTrip_data();
    void textsRoundTrip();
    void headingsWithoutBlanks_data();
    void headingsWithoutBlanks();
    void recordsKeepTheirSheetRows_data();
    void recordsKeepTheirSheetRows();
    void peerWorkbooks_data();
    void peerWorkbooks();
    void emptyTextWorkbooks_data();
    void emptyTextWorkbooks();
    void xlsRefusesTextsNotHeld_data();
    void xlsRefusesTextsNotHeld();
    void sheetListBeforeCells_data();
    void sheetListBeforeCells();
    void damagedTextsRefusedAtTheRead();
    void handlerStopsReading();
    void largeWorkbooks_data();
    void largeWorkbooks();
    void badFiles_data();
    void badFiles();
    void badSheets_data();
    void badSheets();
    void farCellsKeepTheirRows_data();
    void farCellsKeepTheirRows();
    void longCellsReadWhole_data();
    void longCellsReadWhole();
    void partsWithoutNamespace_data();
    void partsWithoutNamespace();
    void workbookWhereThePackageSays();
    void multiByteEncodingsNamed_data();
    void multiByteEncodingsNamed();

private:
    // The workbook of these parts has one sheet, "Data", which reads as rows.
    void checkSheetData(const Parts &parts, const Rows &rows);

    // One directory for the whole run, removed with the test object. The same file name can come
    // up again for the next row of data, so such tests remove or overwrite the file before they
    // use it.
    QTemporaryDir m_dir;
};

// Callers make this their last statement, because a failed check returns only from here and not
// from the test slot.
void TestSpreadsheetReader::checkSheetData(const Parts &parts, const Rows &rows)
{
    const QString path = m_dir.filePath(QStringLiteral("cells.xlsx"));
    // Without this, a package that could not be written would leave the previous row's file to be
    // read in its place.
    QFile::remove(path);
    writeZip(path, parts);
    QString error;
    const auto reader = openSpreadsheet(path, error);
    QVERIFY2(reader, qPrintable(error));
    QCOMPARE(reader->sheetNames(), QStringList{"Data"});
    const Rows got = readAll(*reader, QStringLiteral("Data"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(got, rows);
}

// The rule these rows pin down: whole numbers are written plainly up to 2^53, other numbers get
// the shortest digits that read back as the same value, and an exponent is used for very large and
// very small ones.
void TestSpreadsheetReader::generalNumberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("isbn") << 9780262033848.0 << "9780262033848";
    QTest::newRow("half") << 12.5 << "12.5";
    QTest::newRow("tenth") << 0.1 << "0.1";
    QTest::newRow("negative") << -3.0 << "-3";
    QTest::newRow("whole") << 100.0 << "100";
    QTest::newRow("zero") << 0.0 << "0";
    // The sign of a negative zero is dropped.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("third") << 1.0 / 3 << "0.3333333333333333";
    // The sum is not the double closest to 0.3, and only seventeen digits tell the two apart.
    // Rounding to fifteen digits would give 0.3 and lose the difference.
    QTest::newRow("sum read back exactly") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("fifteen digits") << 123456789012345.0 << "123456789012345";
    QTest::newRow("huge") << 1e20 << "1E+20";
    // Identity numbers have sixteen digits, so the plain form has to reach past fifteen.
    QTest::newRow("sixteen digits") << 1234567890123456.0 << "1234567890123456";
    QTest::newRow("NIK") << 3201234567890001.0 << "3201234567890001";
    QTest::newRow("negative NIK") << -3201234567890001.0 << "-3201234567890001";
    QTest::newRow("1E+15 whole") << 1e15 << "1000000000000000";
    // 2^53 is the last whole number written plainly. Beyond it doubles no longer hold every whole
    // number, and the next one, 9007199254740994, already gets an exponent.
    QTest::newRow("2^53") << 9007199254740992.0 << "9007199254740992";
    QTest::newRow("past 2^53") << 9007199254740994.0 << "9.007199254740994E+15";
    QTest::newRow("twenty digits") << 12345678901234567890.0 << "1.2345678901234567E+19";
    // Smaller than 2^53 but not whole, so the plain form does not apply; a double of this size
    // still holds the half exactly.
    QTest::newRow("fraction past 1E+15") << 1234567890123456.5 << "1.2345678901234565E+15";
    QTest::newRow("negative fraction") << -12.25 << "-12.25";
    // 0.0001 is still written plainly. 1.5e-7 is not, and its exponent is padded to two digits, as
    // E-07.
    QTest::newRow("smallest plain") << 0.0001 << "0.0001";
    QTest::newRow("tiny") << 1.5e-7 << "1.5E-07";
}

void TestSpreadsheetReader::generalNumberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    // The leading colons reach the function under test; without them the name would mean this slot
    // itself, which takes no arguments.
    QCOMPARE(::generalNumberText(value), text);
}

// A serial is a count of days, with the time of day as its fraction. A whole serial gives the date
// alone, and one with a time adds it on a twelve-hour clock with seconds.
void TestSpreadsheetReader::cellDateText_data()
{
    QTest::addColumn<double>("serial");
    QTest::addColumn<bool>("date1904");
    QTest::addColumn<QString>("text");
    QTest::newRow("a day") << 46370.0 << false << "12/14/2026";
    // The 1904 system starts 1462 days later, so the same day has a smaller serial: 46370 - 1462 =
    // 44908.
    QTest::newRow("same day, 1904") << 46370.0 - 1462 << true << "12/14/2026";
    // 13/24 of a day and 5/1440 of a day make 13:05, shown as 1:05:00 PM.
    QTest::newRow("afternoon") << 46370.0 + 13.0 / 24 + 5.0 / 1440 << false
                               << "12/14/2026 1:05:00 PM";
    QTest::newRow("afternoon, 1904") << 46370.0 - 1462 + 13.0 / 24 + 5.0 / 1440 << true
                                     << "12/14/2026 1:05:00 PM";
    QTest::newRow("morning") << 46370.0 + 9.5 / 24 << false << "12/14/2026 9:30:00 AM";
    // The hour after midnight is written as 12 AM, and noon as 12 PM, never as 0.
    QTest::newRow("just after midnight") << 46370.0 + 1.0 / 86400 << false
                                         << "12/14/2026 12:00:01 AM";
    QTest::newRow("noon") << 46370.5 << false << "12/14/2026 12:00:00 PM";
    // 86399.6 seconds round to 86400, a full day. The carry must reach the date, and as nothing is
    // left of the time only the date is shown; rounding the time by itself would give an hour that
    // does not exist.
    QTest::newRow("rounds up to next day") << 46370.0 + 86399.6 / 86400 << false
                                           << "12/15/2026";
    QTest::newRow("first day") << 1.0 << false << "1/1/1900";
    // The 1900 system counts a 29 February 1900 that the calendar never had. Serial 59 is 28
    // February, 60 the false day and 61 the first of March, so a plain count of calendar days goes
    // wrong on one side of 60 or the other.
    QTest::newRow("day before the false leap day") << 59.0 << false << "2/28/1900";
    QTest::newRow("false leap day") << 60.0 << false << "2/29/1900";
    QTest::newRow("after it") << 61.0 << false << "3/1/1900";
    // Day zero of the 1900 system is written as 1/0/1900, which no date class can hold; in the
    // 1904 system serial 0 is an ordinary day.
    QTest::newRow("day zero") << 0.0 << false << "1/0/1900";
    QTest::newRow("1904 day zero") << 0.0 << true << "1/1/1904";
    QTest::newRow("leap day 2000") << 36585.0 << false << "2/29/2000";
}

void TestSpreadsheetReader::cellDateText()
{
    QFETCH(double, serial);
    QFETCH(bool, date1904);
    QFETCH(QString, text);
    QCOMPARE(::cellDateText(serial, date1904), text);
}

// One set of expected records for both file formats. The formula column is left out of it, as only
// the .xlsx has that column.
void TestSpreadsheetReader::bothFormatsPreviewAlike_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("wanted");
    QTest::addColumn<Rows>("rows");
    const QStringList bookColumns = {"Kode", "Judul", "Penerbit", "Harga", "ISBN", "Terbit",
                                     "Masuk"};
    // The third record is the sheet row without cells: it stays in the sequence as seven empty
    // texts, one for each wanted column.
    QTest::newRow("books: numbers, texts, dates, gaps")
        << "Buku" << bookColumns
        << Rows{{"B01", "Sejarah Kota", "Gramedia", "12.5", "9780262033848", "12/14/2026",
                 "12/14/2026 1:05:00 PM"},
                {"00123", "", "Erlangga", "-3", "0.1", "2/29/2000",
                 "12/31/1999 11:59:59 PM"},
                {"", "", "", "", "", "", ""},
                {"B03", "Tanpa penerbit", "", "", "", "", ""}};
    // The records follow the order of the wanted names and not that of the sheet. "Alamat" has no
    // heading in the sheet and gives an empty text in each record, while "Lain" is not asked for
    // and does not appear.
    QTest::newRow("members: reordered, extra, missing, other case")
        << "Anggota" << QStringList{"Kode", "Nama", "Alamat", "Telpon"}
        << Rows{{"S01", "Ani", "", "0812"}, {"S02", "Budi", "", ""}};
    QTest::newRow("heading only") << "Kosong" << QStringList{"Kode", "Nama"} << Rows{};
}

void TestSpreadsheetReader::bothFormatsPreviewAlike()
{
    QFETCH(QString, sheet);
    QFETCH(QStringList, wanted);
    QFETCH(Rows, rows);
    // Written by the first data row that runs and used again by the others, which only read it.
    const QString xlsx = m_dir.filePath(QStringLiteral("twin.xlsx"));
    if (!QFile::exists(xlsx))
        writeTwinXlsx(xlsx);
    for (const QString &path : {xlsx, fixture(QStringLiteral("workbook.xls"))}) {
        QString error;
        const auto reader = openSpreadsheet(path, error);
        QVERIFY2(reader, qPrintable(path + ": " + error));
        QCOMPARE(reader->sheetNames(), QStringList({"Buku", "Anggota", "Kosong"}));
        Rows got;
        // The row number is ignored here; recordsKeepTheirSheetRows looks at the numbering.
        error = readSheetColumns(*reader, sheet, wanted,
                                 [&](qint64, const QStringList &cells) {
            got.append(cells);
            return true;
        });
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(got, rows);
    }
}

// Cell forms of the XML itself, some of which no writing library would produce. Each sheet gets
// DateStyles, whether or not its cells use a style.
void TestSpreadsheetReader::xlsxOnlyCells_data()
{
    QTest::addColumn<QByteArray>("sheetData");
    QTest::addColumn<QByteArray>("sharedStrings");
    QTest::addColumn<bool>("date1904");
    QTest::addColumn<Rows>("rows");
    QTest::newRow("inline string")
        << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Halo &amp; "
                      "dunia</t></is></c></row>") << QByteArray() << false
        << Rows{{"Halo & dunia"}};
    // The text is split into runs with their own formatting; the runs are joined, and the blank at
    // the end of the second one is kept.
    QTest::newRow("rich inline string")
        << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><r><t>Se</t></r><r>"
                      "<rPr><b/></rPr><t xml:space=\"preserve\">jarah </t></r></is></c></row>")
        << QByteArray() << false << Rows{{"Sejarah "}};
    // Shared texts are counted from 0: A1 points at text 1, whose runs "Bu" and "ku" join to
    // "Buku", and B1 at text 0. The phonetic "x" lies inside the same si element, so gathering all
    // its t elements would give "Bukux".
    QTest::newRow("shared plain and rich, phonetic left out")
        << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\" t=\"s\">"
                      "<v>0</v></c></row>")
        << QByteArray("<si><t>Kota</t></si><si><r><t>Bu</t></r><r><rPr><i/></rPr><t>ku</t>"
                      "</r><rPh sb=\"0\" eb=\"1\"><t>x</t></rPh></si>")
        << false << Rows{{"Buku", "Kota"}};
    // The type of the cell decides, not the look of its text: 00123 keeps its zeros.
    QTest::newRow("text that looks like a number")
        << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>00123</t></is></c>"
                      "</row>") << QByteArray() << false << Rows{{"00123"}};
    // A formula without a stored value gives an empty text and is not worked out, although its
    // input B1 is there. It still takes its place, so 3 stays in the second column.
    QTest::newRow("formula without value, string result, boolean")
        << QByteArray("<row r=\"1\"><c r=\"A1\"><f>B1*2</f></c><c r=\"B1\"><v>3</v></c>"
                      "<c r=\"C1\" t=\"str\"><f>\"a\"&amp;\"b\"</f><v>ab</v></c>"
                      "<c r=\"D1\" t=\"b\"><v>1</v></c></row>")
        << QByteArray() << false << Rows{{"", "3", "ab", "TRUE"}};
    // ISO dates come out in the same form as serial dates, a day alone without a time. A text that
    // is no date is handed on as it stands.
    QTest::newRow("ISO date cells")
        << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"d\"><v>2026-12-14T13:05:00</v></c>"
                      "<c r=\"B1\" t=\"d\"><v>2026-12-14</v></c>"
                      "<c r=\"C1\" t=\"d\"><v>bukan tanggal</v></c></row>")
        << QByteArray() << false << Rows{{"12/14/2026 1:05:00 PM", "12/14/2026", "bukan tanggal"}};
    // The text of an error such as #N/A is not taken for content, and the cells after it keep
    // their columns.
    QTest::newRow("error cells give nothing")
        << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>"
                      "<c r=\"B1\" t=\"e\"><v>#N/A</v></c><c r=\"C1\"><v>1</v></c></row>")
        << QByteArray() << false << Rows{{"", "", "1"}};
    // Read against DateStyles: s="1" and s="2" are dates, s="3" and s="5" have date letters only
    // in quotes or brackets, and s="4" adds the time, with .25 of a day as 6:00 AM. With s="6",
    // 0.75 falls on day zero at 6:00 PM. There are seven styles, so s="9" is beyond the last and
    // the cell reads as a plain number.
    QTest::newRow("date styles: built-in, custom, not dates")
        << QByteArray("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>46370</v></c>"
                      "<c r=\"B1\" s=\"2\"><v>46370</v></c><c r=\"C1\" s=\"3\"><v>46370</v></c>"
                      "<c r=\"D1\" s=\"4\"><v>46370.25</v></c><c r=\"E1\" s=\"5\"><v>7</v></c>"
                      "<c r=\"F1\" s=\"6\"><v>0.75</v></c><c r=\"G1\" s=\"9\"><v>2</v></c>"
                      "</row>")
        << QByteArray() << false
        << Rows{{"12/14/2026", "12/14/2026", "46370", "12/14/2026 6:00:00 AM", "7",
                 "1/0/1900 6:00:00 PM", "2"}};
    // 44908 in the 1904 system is the day that 46370 is in the other. C1 has no date style and
    // stays a number, so the date system must not touch it.
    QTest::newRow("1904 system")
        << QByteArray("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>44908</v></c>"
                      "<c r=\"B1\" s=\"4\"><v>44908.5</v></c><c r=\"C1\"><v>44908</v></c></row>")
        << QByteArray() << true << Rows{{"12/14/2026", "12/14/2026 12:00:00 PM", "44908"}};
    // The rows without a number become 1 and 2, and the next says 5, so 3 and 4 are filled in as
    // empty. In row 5 the first cell goes to A, the second names D5, and the third counts on from
    // there to E.
    QTest::newRow("rows and cells without references count on")
        << QByteArray("<row><c><v>1</v></c><c><v>2</v></c></row><row><c><v>3</v></c></row>"
                      "<row r=\"5\"><c><v>4</v></c><c r=\"D5\"><v>5</v></c><c><v>6</v></c>"
                      "</row>")
        << QByteArray() << false
        << Rows{{"1", "2"}, {"3"}, {}, {}, {"4", "", "", "5", "6"}};
    // D2 has a style but no value and so adds no column. Rows before the last one with content are
    // filled in, here 1, 3, 4 and 5, but row 9 holds only an empty cell, so the sheet ends at row
    // 6.
    QTest::newRow("missing and empty rows, trailing empties dropped")
        << QByteArray("<row r=\"2\"><c r=\"C2\"><v>7</v></c><c r=\"D2\" s=\"1\"/></row>"
                      "<row r=\"3\"><c r=\"A3\" s=\"1\"/></row><row r=\"4\" spans=\"1:3\"/>"
                      "<row r=\"6\"><c r=\"B6\" t=\"inlineStr\"><is><t>z</t></is></c></row>"
                      "<row r=\"9\"><c r=\"A9\" s=\"2\"/></row>")
        << QByteArray() << false
        << Rows{{}, {"", "", "7"}, {}, {}, {}, {"", "z"}};
    QTest::newRow("empty sheet") << QByteArray() << QByteArray() << false << Rows{};
    // The spreadsheet programs place rows and cells by their numbers, whatever their order
    // in the file; a cell given twice reads as its last.
    QTest::newRow("rows out of order")
        << QByteArray("<row r=\"3\"><c r=\"A3\"><v>3</v></c></row><row r=\"1\"><c r=\"A1\">"
                      "<v>1</v></c></row><row r=\"2\"><c r=\"B2\"><v>2</v></c></row>")
        << QByteArray() << false << Rows{{"1"}, {"", "2"}, {"3"}};
    // The two parts are merged cell by cell: A1 comes from the first, C1 from the second, and B1
    // is in both, where 9 replaces 2.
    QTest::newRow("a row given twice, its cells together, the last kept")
        << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c></row>"
                      "<row r=\"1\"><c r=\"B1\"><v>9</v></c><c r=\"C1\"><v>3</v></c></row>")
        << QByteArray() << false << Rows{{"1", "9", "3"}};
    // The cells are put in order of their columns, and the missing B1 is filled in between them.
    QTest::newRow("cells out of order in their row")
        << QByteArray("<row r=\"1\"><c r=\"C1\"><v>3</v></c><c r=\"A1\"><v>1</v></c></row>")
        << QByteArray() << false << Rows{{"1", "", "3"}};
    // $b$1, a1, $C1 and d$1 are columns B, A, C and D of row 1; the dollar sign and the case of
    // the letters have no meaning for the place.
    QTest::newRow("references in small letters and with $")
        << QByteArray("<row r=\"1\"><c r=\"$b$1\"><v>2</v></c><c r=\"a1\"><v>1</v></c>"
                      "<c r=\"$C1\"><v>3</v></c><c r=\"d$1\"><v>4</v></c></row>")
        << QByteArray() << false << Rows{{"1", "2", "3", "4"}};
    // The second row learns from B5 that it is row 5, its next cell goes on to C5, and the third
    // row counts on to 6.
    QTest::newRow("a row without its number takes it from its cells")
        << QByteArray("<row><c r=\"A1\"><v>1</v></c></row><row><c r=\"B5\"><v>5</v></c>"
                      "<c><v>6</v></c></row><row><c><v>7</v></c></row>")
        << QByteArray() << false << Rows{{"1"}, {}, {}, {}, {"", "5", "6"}, {"7"}};
    // A cell's own reference places it; one without goes on in its row's.
    QTest::newRow("a cell's own row over its row's")
        << QByteArray("<row r=\"1\"><c r=\"A3\"><v>3</v></c><c><v>4</v></c></row>")
        << QByteArray() << false << Rows{{"", "4"}, {}, {"3"}};
    // The escapes hold UTF-16 units. D83D followed by DE00 makes one character, U+1F600; either
    // half by itself is no character and is left out, while the text around it stays.
    QTest::newRow("half a character pair dropped from an escaped text")
        << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>ab_xD83D_</t></is></c>"
                      "<c r=\"B1\" t=\"inlineStr\"><is><t>_xD83D__xDE00_!_xDE00_</t></is></c>"
                      "</row>")
        << QByteArray() << false << Rows{{"ab", "\U0001F600!"}};
    // In the first run of the second text, _x005F_ stands for an underscore, and the rest, x0001_,
    // is plain text: the result is not looked at again for escapes. The expected "a\x01" and "b"
    // are separate literals because the compiler would otherwise read the b as one more hex digit.
    QTest::newRow("escapes in shared, inline and formula texts")
        << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\">"
                      "<v>1</v></c><c r=\"C1\" t=\"inlineStr\"><is><t>a_x0001_b</t></is></c>"
                      "<c r=\"D1\" t=\"str\"><f>CHAR(31)</f><v>_x001f_</v></c></row>")
        << QByteArray("<si><t>a_x0001_b_x000D_</t></si><si><r><t>_x005F_x0001_</t></r>"
                      "<r><t>_x00E9_</t></r></si>")
        << false << Rows{{"a\x01" "b\r", "_x0001_\u00e9", "a\x01" "b", "\x1f"}};
    // An escape needs a small x, exactly four hex digits and both underscores. In the last word
    // the first underscore and x begin none, but the underscore after them begins _x0041_, which
    // is the letter A, so the search must go on right after a false start.
    QTest::newRow("texts that only look like escapes")
        << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>_x12_ _X0001_ "
                      "_x00G1_ _x0001 x0001_ _x_x0041_</t></is></c><c r=\"B1\"><v>1</v></c>"
                      "</row>")
        << QByteArray() << false << Rows{{"_x12_ _X0001_ _x00G1_ _x0001 x0001_ _xA", "1"}};
}

void TestSpreadsheetReader::xlsxOnlyCells()
{
    QFETCH(QByteArray, sheetData);
    QFETCH(QByteArray, sharedStrings);
    QFETCH(bool, date1904);
    QFETCH(Rows, rows);
    checkSheetData(handMadeParts(sheetData, sharedStrings, DateStyles, date1904), rows);
}

void TestSpreadsheetReader::xlsxFormulaColumn()
{
    // libxlsxwriter stores a formula with the result given, and 0 when none is given.
    const QString xlsx = m_dir.filePath(QStringLiteral("formula.xlsx"));
    // Written to a file of its own, so this test does not depend on whether the twin file exists
    // yet.
    writeTwinXlsx(xlsx);
    QString error;
    const auto reader = openSpreadsheet(xlsx, error);
    QVERIFY2(reader, qPrintable(error));
    Rows got;
    // The wanted names differ from the headings in case and order, and the cells come back in the
    // order wanted: the formula first, then the code.
    error = readSheetColumns(*reader, QStringLiteral("Buku"), {"RUMUS", "kode"},
                             [&](qint64, const QStringList &cells) {
        got.append(cells);
        return true;
    });
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The first record shows the stored 25 and the second the 0. The last book has no cell in the
    // formula column, which gives an empty text and not 0.
    QCOMPARE(got, Rows({{"25", "B01"}, {"0", "00123"}, {"", ""}, {"", "B03"}}));
}

// The namespaces and the prefix vary while the content stays the same, so one expected row serves
// all of these cases.
void TestSpreadsheetReader::namespaces_data()
{
    QTest::addColumn<QByteArray>("main");
    QTest::addColumn<QByteArray>("relationships");
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<QByteArray>("foreign");
    const QByteArray transitional = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray transitionalRels =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QByteArray strict = "http://purl.oclc.org/ooxml/spreadsheetml/main";
    const QByteArray strictRels = "http://purl.oclc.org/ooxml/officeDocument/relationships";
    QTest::newRow("transitional") << transitional << transitionalRels << QByteArray()
                                  << QByteArray();
    QTest::newRow("Strict") << strict << strictRels << QByteArray() << QByteArray();
    QTest::newRow("transitional under a prefix") << transitional << transitionalRels
                                                 << QByteArray("x") << QByteArray();
    QTest::newRow("Strict under a prefix") << strict << strictRels << QByteArray("s")
                                           << QByteArray();
    // Elements of another namespace that look like cells and texts are none.
    QTest::newRow("a foreign namespace's cells")
        << transitional << transitionalRels << QByteArray()
        << QByteArray("<o:c xmlns:o=\"urn:other\" r=\"C1\" t=\"s\"><o:v>0</o:v></o:c>"
                      "<c r=\"D1\" xmlns=\"urn:other\"><v>9</v></c>");
}

// Each spelling of the format reads alike.
void TestSpreadsheetReader::namespaces()
{
    QFETCH(QByteArray, main);
    QFETCH(QByteArray, relationships);
    QFETCH(QByteArray, prefix);
    QFETCH(QByteArray, foreign);
    // Built the same way as in namespacedParts, since the fragments made here must carry the
    // prefix that the parts around them declare.
    const QByteArray p = prefix.isEmpty() ? QByteArray() : prefix + ":";
    // A1 points at shared text 1, so a reader that miscounted the si elements would give "nol".
    // The foreign elements come last in the row: if either were taken for a cell, the row would
    // have more than the two expected.
    const QByteArray sheetData = "<" + p + "row r=\"1\"><" + p + "c r=\"A1\" t=\"s\"><" + p
        + "v>1</" + p + "v></" + p + "c><" + p + "c r=\"B1\"><" + p + "v>2.5</" + p + "v></"
        + p + "c>" + foreign + "</" + p + "row>";
    // Text 1 is made of two runs, so the elements r and t inside a shared text are tried under the
    // prefix as well.
    const QByteArray sharedStrings = "<" + p + "si><" + p + "t>nol</" + p + "t></" + p + "si><"
        + p + "si><" + p + "r><" + p + "t>sa</" + p + "t></" + p + "r><" + p + "r><" + p
        + "t>tu</" + p + "t></" + p + "r></" + p + "si>";
    checkSheetData(namespacedParts(main, relationships, prefix, sheetData, sharedStrings),
                   Rows{{"satu", "2.5"}});
}

// The columns give what the part says of itself and how its bytes are really written, which need
// not agree. The encoding travels as an int and is cast back in the test. A reason marks a case
// that must be refused.
void TestSpreadsheetReader::partsInOtherEncodings_data()
{
    QTest::addColumn<QByteArray>("declared");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<bool>("byteOrderMark");
    QTest::addColumn<QString>("reason");
    using E = QStringConverter::Encoding;
    QTest::newRow("UTF-16 with its byte order mark") << QByteArray("UTF-16") << int(E::Utf16LE)
                                                     << true << QString();
    QTest::newRow("UTF-16BE declared, no mark") << QByteArray("UTF-16BE") << int(E::Utf16BE)
                                                << false << QString();
    // Neither a mark nor a declaration names the encoding; only the zero bytes between the
    // characters give it away.
    QTest::newRow("UTF-16LE without a declaration") << QByteArray() << int(E::Utf16LE) << false
                                                    << QString();
    QTest::newRow("ISO-8859-1 declared") << QByteArray("ISO-8859-1") << int(E::Latin1) << false
                                         << QString();
    QTest::newRow("utf-8 in small letters") << QByteArray("utf-8") << int(E::Utf8) << false
                                            << QString();
    // The bytes are UTF-8 while the declaration says otherwise; a reader that believed the
    // declaration would pair up the bytes and find no XML.
    QTest::newRow("UTF-8 that says UTF-16") << QByteArray("utf-16") << int(E::Utf8) << false
                                            << QString();
    // The characters would be readable as Latin-1, but the part is refused and the error names the
    // encoding instead of a guess being made.
    QTest::newRow("an encoding no one knows") << QByteArray("x-tidak-ada") << int(E::Latin1)
                                              << false << QStringLiteral("pengodean x-tidak-ada");
}

// The sheet and its texts written in another encoding read as their UTF-8 twin does.
void TestSpreadsheetReader::partsInOtherEncodings()
{
    QFETCH(QByteArray, declared);
    QFETCH(int, encoding);
    QFETCH(bool, byteOrderMark);
    QFETCH(QString, reason);
    // The accented letters are given as UTF-8 bytes and lie within Latin-1, so each encoding used
    // here can hold them. They stand in a shared and in an inline text, and so in both of the
    // parts that are converted.
    Parts parts = handMadeParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                                "<c r=\"B1\" t=\"inlineStr\"><is><t>caf\xC3\xA9 &amp; "
                                "M\xC3\xBCller</t></is></c><c r=\"C1\"><v>2.5</v></c></row>",
                                "<si><t>Kode \xC3\xA9</t></si>");
    const Rows expected = {{QString::fromUtf8("Kode \xC3\xA9"),
                            QString::fromUtf8("caf\xC3\xA9 & M\xC3\xBCller"), "2.5"}};
    // Only the sheet and the table of texts change their encoding; the workbook, which is needed
    // to list the sheets, stays in UTF-8.
    for (auto &[name, content] : parts) {
        if (name != "xl/worksheets/sheet1.xml" && name != "xl/sharedStrings.xml")
            continue;
        QByteArray text = content;
        // The sheet part comes with a declaration and the table of texts without one. The old one
        // is cut off first, as XML allows a single declaration and only at the very start.
        if (text.startsWith("<?xml"))
            text.remove(0, text.indexOf("?>") + 2);
        if (!declared.isEmpty())
            text.prepend("<?xml version=\"1.0\" encoding=\"" + declared + "\"?>");
        // A new encoder for each part: it keeps state, and the byte order mark is written only at
        // the start of its output.
        QStringEncoder encoder(QStringConverter::Encoding(encoding),
                               byteOrderMark ? QStringConverter::Flag::WriteBom
                                             : QStringConverter::Flag::Default);
        content = encoder.encode(QString::fromUtf8(text));
        QVERIFY(!encoder.hasError());
    }
    const QString path = m_dir.filePath(QStringLiteral("encoded.xlsx"));
    QFile::remove(path);
    writeZip(path, parts);
    QString error;
    const auto reader = openSpreadsheet(path, error);
    // Even with the unknown encoding the package opens, because the fault lies in parts that the
    // list of sheets does not need; it shows when the sheet is read.
    QVERIFY2(reader, qPrintable(error));
    const Rows got = readAll(*reader, QStringLiteral("Data"), &error);
    if (!reason.isEmpty()) {
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY(got.isEmpty());
        return;
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(got, expected);
}

// Texts that XML cannot hold as they are, or that the escapes of the format would change on the
// way back.
void TestSpreadsheetReader::textsRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("control character") << QStringLiteral("a\x01" "b");
    QTest::newRow("last control character") << QStringLiteral("\x1f");
    // An XML parser turns a bare CR LF into LF, so this text survives only if the carriage return
    // is written as an escape.
    QTest::newRow("carriage return") << QStringLiteral("baris\r\nbaru");
    QTest::newRow("tab and line break") << QStringLiteral("a\tb\nc");
    // Written unchanged, this text would come back as the control character 1. The writer has to
    // escape its first underscore, and the reader has to undo just that.
    QTest::newRow("text like an escape") << QStringLiteral("_x0001_");
    QTest::newRow("text like the underscore's escape") << QStringLiteral("_x005F_");
    QTest::newRow("escape and text like one") << QStringLiteral("\x02_x0002_");
    QTest::newRow("lower-case hex") << QStringLiteral("x_x00e9_y");
    QTest::newRow("no escape") << QStringLiteral("_x12_ _X0001_");
}

// What an export writes, an import reads back as it was.
void TestSpreadsheetReader::textsRoundTrip()
{
    QFETCH(QString, text);
    const QString path = m_dir.filePath(QStringLiteral("roundtrip.xlsx"));
    QFile::remove(path);
    WorkbookSheet sheet;
    sheet.headings = QStringList{"Kode", "Judul"};
    // The callback is asked for rows until it returns false, so this flag makes it hand over
    // exactly one.
    bool given = false;
    const QString written = writeWorkbook(path, sheet, [&](QVariantList &row) {
        if (given)
            return false;
        given = true;
        row << QStringLiteral("B01") << text;
        return true;
    });
    QVERIFY2(written.isEmpty(), qPrintable(written));
    QString error;
    const auto reader = openSpreadsheet(path, error);
    QVERIFY2(reader, qPrintable(error));
    // The sheet gets no name above and is looked for as "Sheet1".
    const Rows records = readRecords(*reader, QStringLiteral("Sheet1"), {"Judul"}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(records, Rows({{"2", text}}));
}

// Blanks around a heading and around the wanted name are ignored, and so is case; tabs, line
// breaks and blanks inside the name are not. Where nothing matches, the expected cell is empty.
void TestSpreadsheetReader::headingsWithoutBlanks_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("cell");
    QTest::newRow("blank after") << "Kode " << "Kode" << "B01";
    QTest::newRow("blanks before, other case") << "   kode" << "Kode" << "B01";
    QTest::newRow("blanks both sides") << " Judul  " << "Judul" << "B01";
    QTest::newRow("blank in the wanted name") << "Kode" << "Kode " << "B01";
    QTest::newRow("tab is no blank") << "Kode\t" << "Kode" << "";
    QTest::newRow("line break is no blank") << "\nKode" << "Kode" << "";
    QTest::newRow("blank inside stays") << "Tahun Terbit" << "TahunTerbit" << "";
}

void TestSpreadsheetReader::headingsWithoutBlanks()
{
    QFETCH(QString, heading);
    QFETCH(QString, wanted);
    QFETCH(QString, cell);
    const QString path = m_dir.filePath(QStringLiteral("headings.xlsx"));
    QFile::remove(path);
    // The tab and the line break are replaced after the escaping of the markup; the other way
    // round, the ampersands of their character references would be escaped as well and arrive as
    // text.
    const QByteArray escaped = heading.toHtmlEscaped().replace(QLatin1String("\n"),
                                                               QLatin1String("&#10;"))
                                   .replace(QLatin1String("\t"), QLatin1String("&#9;"))
                                   .toUtf8();
    writeZip(path, handMadeParts("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is>"
                                 "<t xml:space=\"preserve\">" + escaped + "</t></is></c></row>"
                                 "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>B01</t>"
                                 "</is></c></row>"));
    QString error;
    const auto reader = openSpreadsheet(path, error);
    QVERIFY2(reader, qPrintable(error));
    const Rows records = readRecords(*reader, QStringLiteral("Data"), {wanted}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A record comes even when the wanted heading is not found, with an empty cell for it; a
    // missing column is not an error.
    QCOMPARE(records, Rows({{"2", cell}}));
}

// The record number is that of the sheet, which is what a user sees in the spreadsheet program,
// and not a count from the first record.
void TestSpreadsheetReader::recordsKeepTheirSheetRows_data()
{
    QTest::addColumn<QByteArray>("sheetData");
    QTest::addColumn<Rows>("records");
    // Makes one row with a single inline text in column A: row(2, "B01") fills A2.
    const auto row = [](int r, const char *code) {
        return "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r)
            + "\" t=\"inlineStr\"><is><t>" + code + "</t></is></c></row>";
    };
    QTest::newRow("heading in row 1")
        << row(1, "Kode") + row(2, "B01") + row(3, "B02") << Rows{{"2", "B01"}, {"3", "B02"}};
    QTest::newRow("empty row between")
        << row(1, "Kode") + row(2, "B01") + row(4, "B02")
        << Rows{{"2", "B01"}, {"3", ""}, {"4", "B02"}};
    // The heading is the first row with content, here row 3, and the first record is numbered 4.
    // The empty rows above it give no records, while the empty row 5 below it does.
    QTest::newRow("heading after empty rows")
        << row(3, "Kode") + row(4, "B01") + row(6, "B02")
        << Rows{{"4", "B01"}, {"5", ""}, {"6", "B02"}};
    // Row 1 exists in the file but its only cell has a style and no value, so it does not count as
    // the heading row.
    QTest::newRow("heading after a row of empty cells")
        << QByteArray("<row r=\"1\"><c r=\"A1\" s=\"1\"/></row>") + row(2, "Kode")
               + row(3, "B01")
        << Rows{{"3", "B01"}};
}

void TestSpreadsheetReader::recordsKeepTheirSheetRows()
{
    QFETCH(QByteArray, sheetData);
    QFETCH(Rows, records);
    const QString path = m_dir.filePath(QStringLiteral("rows.xlsx"));
    QFile::remove(path);
    // The styles are needed for the case whose empty cell carries s="1".
    writeZip(path, handMadeParts(sheetData, {}, DateStyles));
    QString error;
    const auto reader = openSpreadsheet(path, error);
    QVERIFY2(reader, qPrintable(error));
    QCOMPARE(readRecords(*reader, QStringLiteral("Data"), {"kode"}, &error), records);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestSpreadsheetReader::peerWorkbooks_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Rows>("data");
    // Sheet "Awal" starts with two empty rows; its heading is " Kode".
    QTest::addColumn<Rows>("late");
    // The heading stands in row 3 after two empty ones, so the first record is row 4. Row 5 has a
    // name but no code and is kept.
    const Rows late = {{"4", "A01", "Ani"}, {"5", "", "Tanpa kode"}, {"6", "A02", "Budi"}};
    // Calc keeps fifteen digits of a number in .xlsx, all of them in .xls.
    QTest::newRow("Calc .xlsx")
        << "peer-calc.xlsx"
        << Rows{{"2", "B01", "a\x01" "b", "3201234567890000", "12.5"},
                {"3", "00123", "_x0001_", "-3201234567890000", "0.1"},
                {"4", "", "", "", ""},
                {"5", "", "Tanpa kode", "9007199254740990", "1E+20"}}
        << late;
    // The same numbers as above with their last digits intact: 3201234567890001 here,
    // 3201234567890000 in the .xlsx, which was rounded when the file was saved and not by the
    // reader.
    QTest::newRow("Calc .xls")
        << "peer-calc.xls"
        << Rows{{"2", "B01", "a\x01" "b", "3201234567890001", "12.5"},
                {"3", "00123", "_x0001_", "-3201234567890001", "0.1"},
                {"4", "", "", "", ""},
                {"5", "", "Tanpa kode", "9007199254740992", "1E+20"}}
        << late;
    // Gnumeric reads the escapes of an .xlsx as plain text and writes them back as they
    // were, so its .xls holds them as text.
    QTest::newRow("Gnumeric .xlsx")
        << "peer-gnumeric.xlsx"
        << Rows{{"2", "B01", "a\x01" "b", "3201234567890001", "12.5"},
                {"3", "00123", "_x0001_", "-3201234567890001", "0.1"},
                {"4", "", "", "", ""},
                {"5", "", "Tanpa kode", "9007199254740992", "1E+20"}}
        << late;
    // The reader undoes such escapes in an .xlsx only; in an .xls the same characters are the text
    // itself and stay.
    QTest::newRow("Gnumeric .xls")
        << "peer-gnumeric.xls"
        << Rows{{"2", "B01", "a_x0001_b", "3201234567890001", "12.5"},
                {"3", "00123", "_x005F_x0001_", "-3201234567890001", "0.1"},
                {"4", "", "", "", ""},
                {"5", "", "Tanpa kode", "9007199254740992", "1E+20"}}
        << late;
}

// Workbooks saved by the spreadsheet programs themselves; see make_peer_workbooks.sh.
void TestSpreadsheetReader::peerWorkbooks()
{
    QFETCH(QString, file);
    QFETCH(Rows, data);
    QFETCH(Rows, late);
    QString error;
    const auto reader = openSpreadsheet(fixture(file), error);
    QVERIFY2(reader, qPrintable(error));
    QCOMPARE(reader->sheetNames(), QStringList({"Data", "Awal"}));
    // Both sheets are read from one reader, one after the other.
    QCOMPARE(readRecords(*reader, QStringLiteral("Data"), {"Kode", "Judul", "NIK", "Harga"},
                         &error),
             data);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The heading " Kode" is found by "kode", so the blank and the case are passed over in real
    // files too.
    QCOMPARE(readRecords(*reader, QStringLiteral("Awal"), {"kode", "NAMA"}, &error), late);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestSpreadsheetReader::emptyTextWorkbooks_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("Calc") << "emptytext-calc.xls";
    QTest::newRow("Gnumeric") << "emptytext-gnumeric.xls";
}

// B2 holds a text of length 0; see make_peer_workbooks.sh.
void TestSpreadsheetReader::emptyTextWorkbooks()
{
    QFETCH(QString, file);
    QString error;
    const auto reader = openSpreadsheet(fixture(file), error);
    QVERIFY2(reader, qPrintable(error));
    QCOMPARE(reader->sheetNames(), QStringList{"Buku"});
    // The text of length 0 gives an empty title like a missing cell, and it must not shift the
    // texts that follow: B02 still has its own title.
    QCOMPARE(readRecords(*reader, QStringLiteral("Buku"), {"kode", "JUDUL"}, &error),
             (Rows{{"2", "B01", ""}, {"3", "B02", "Atlas"}}));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// The record in hex, lowest byte first: type fd 00, length 0a 00, that is 10 bytes, row 1 and
// column 1 counted from 0, which is B2, then the number of the cell's format, and in the last four
// bytes the text number 3. The two programs differ only in the format number.
void TestSpreadsheetReader::xlsRefusesTextsNotHeld_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("record"); // the LABELSST of B2, pointing at text 3
    QTest::newRow("Calc") << "emptytext-calc.xls"
                          << QByteArray::fromHex("fd000a00010001000f0003000000");
    QTest::newRow("Gnumeric") << "emptytext-gnumeric.xls"
                              << QByteArray::fromHex("fd000a0001000100160003000000");
}

// B2 made to point at text 999999 of a table of six: the file is damaged, not B2 empty.
void TestSpreadsheetReader::xlsRefusesTextsNotHeld()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, record);
    QByteArray bytes = readFile(fixture(file));
    const qsizetype at = bytes.indexOf(record);
    // Fails when the record is not found, and also when the fixture could not be read, as an empty
    // array gives -1.
    QVERIFY(at > 0);
    // The text number starts 10 bytes in, after the 4 bytes of type and length and the 6 of row,
    // column and format. 999999 is 0x0F423F, stored as 3f 42 0f 00. Four bytes replace four, so
    // the offsets elsewhere in the file stay true.
    bytes.replace(at + 10, 4, QByteArray::fromHex("3f420f00"));
    const QString path = m_dir.filePath(QStringLiteral("pointing.xls"));
    writeFile(path, bytes);
    QString error;
    const auto reader = openSpreadsheet(path, error);
    QVERIFY2(reader, qPrintable(error));
    Rows rows = readAll(*reader, QStringLiteral("Buku"), &error);
    QVERIFY2(error.contains(QLatin1String("rusak")), qPrintable(error));
    // The whole message is compared, since it must tell the user the cell, the sheet, the number
    // pointed at and the size of the table.
    QCOMPARE(error, QStringLiteral("file workbook rusak: sel B2 di sheet Buku menunjuk teks "
                                   "nomor 999999, padahal daftar teks hanya berisi 6 teks"));
    QVERIFY(rows.isEmpty());
}

void TestSpreadsheetReader::sheetListBeforeCells_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("sheets");
    const QStringList peer{"Data", "Awal"};
    const QStringList formulas{"Rumus", "Kedua"};
    // The fixtures that share a list of sheets use one variable for it, so the expected names are
    // written once.
    const struct
    {
        const char *file;
        QStringList sheets;
    } files[] = {
        {"workbook.xls", {"Buku", "Anggota", "Kosong"}},
        {"peer-calc.xls", peer},
        {"peer-gnumeric.xls", peer},
        {"emptytext-calc.xls", {"Buku"}},
        {"emptytext-gnumeric.xls", {"Buku"}},
        {"formulas-libreoffice.xls", formulas},
        {"formulas-gnumeric.xls", formulas},
        {"formulas-gnumeric95.xls", formulas},
        {"formulas-small.xls", {"Kecil"}},
        {"peer-calc.xlsx", peer},
        {"peer-gnumeric.xlsx", peer},
        {"formulas-libreoffice.xlsx", formulas},
    };
    for (const auto &f : files)
        QTest::newRow(f.file) << QString::fromLatin1(f.file) << f.sheets;
}

// The sheets are listed before any cell is read; reading them afterwards, in any order,
// gives the cells of a reader that read them in the workbook's order.
void TestSpreadsheetReader::sheetListBeforeCells()
{
    QFETCH(QString, file);
    QFETCH(QStringList, sheets);
    // QVERIFY2 contains a bare return, which cannot stand in a lambda that returns a reader. The
    // inner lambda returns nothing and takes it; the null reader then goes back to the caller,
    // whose own QVERIFY ends the test.
    const auto open = [&]() -> std::unique_ptr<SpreadsheetReader> {
        QString error;
        std::unique_ptr<SpreadsheetReader> reader = openSpreadsheet(fixture(file), error);
        [&] { QVERIFY2(reader, qPrintable(file + ": " + error)); }();
        return reader;
    };
    const auto listed = open();
    QVERIFY(listed);
    QCOMPARE(listed->sheetNames(), sheets);
    // A second reader on the same file gives the expected cells by reading in the workbook's
    // order. The first one has only listed its sheets so far.
    const auto reference = open();
    QVERIFY(reference);
    QList<Rows> expected;
    QString error;
    for (const QString &sheet : sheets) {
        expected.append(readAll(*reference, sheet, &error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    // Last sheet first, so a reader that could only go forward through the file, or that kept
    // state from one sheet to the next, would give other rows here.
    for (qsizetype i = sheets.size() - 1; i >= 0; --i) {
        QCOMPARE(readAll(*listed, sheets.at(i), &error), expected.at(i));
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    // Reading the cells must not change the list.
    QCOMPARE(listed->sheetNames(), sheets);
}

// A table of texts that is there but broken lets the sheets be listed, and the first read
// of a sheet says why it fails before any row; so does every later one.
void TestSpreadsheetReader::damagedTextsRefusedAtTheRead()
{
    const QString path = m_dir.filePath(QStringLiteral("brokentexts.xlsx"));
    QFile::remove(path);
    // The second text closes its t element twice, which is no valid XML. The first text is sound,
    // yet the row that uses it must not be handed over either.
    writeZip(path, handMadeParts("<row r=\"1\"><c t=\"s\"><v>0</v></c></row>"
                                 "<row r=\"2\"><c t=\"s\"><v>1</v></c></row>",
                                 "<si><t>Kode</t></si><si><t>B01</t></t></si>"));
    QString error;
    const auto reader = openSpreadsheet(path, error);
    QVERIFY2(reader, qPrintable(error));
    QCOMPARE(reader->sheetNames(), QStringList{"Data"});
    // The second round shows that the failure is remembered: a reader that kept a half-read table
    // would give rows on the second try.
    for (int read = 0; read < 2; ++read) {
        const Rows rows = readAll(*reader, QStringLiteral("Data"), &error);
        QVERIFY(rows.isEmpty());
        QVERIFY2(error.contains(QLatin1String("sharedStrings.xml rusak")), qPrintable(error));
    }
}

void TestSpreadsheetReader::handlerStopsReading()
{
    const QString path = m_dir.filePath(QStringLiteral("stop.xlsx"));
    QByteArray data;
    for (int r = 1; r <= 50; ++r)
        data += "<row r=\"" + QByteArray::number(r) + "\"><c><v>" + QByteArray::number(r)
            + "</v></c></row>";
    writeZip(path, handMadeParts(data));
    QString error;
    const auto reader = openSpreadsheet(path, error);
    QVERIFY(reader);
    int seen = 0;
    // The handler returns true for rows 1 and 2 and false for row 3, so exactly three rows are
    // seen. Stopping early is the caller's choice and leaves the error empty.
    error = reader->readSheet(QStringLiteral("Data"), [&](const SheetRow &) {
        return ++seen < 3;
    });
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(seen, 3);
    // The reader can be read again after a stop.
    QCOMPARE(readAll(*reader, QStringLiteral("Data")).size(), 50);
    // A sheet name that the workbook does not have must give an error and not pass for an empty
    // sheet.
    QVERIFY(!reader->readSheet(QStringLiteral("Tidak ada"), [](const SheetRow &) {
        return true;
    }).isEmpty());
}

// Keeping all records to compare them would take much memory, so the column "records" holds their
// number and "some" the few that are compared in full.
void TestSpreadsheetReader::largeWorkbooks_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("wanted");
    QTest::addColumn<int>("records");
    QTest::addColumn<Rows>("some");
    // One start tag of 52,000 attributes is read once, not again from its start at every
    // piece of the part.
    QTest::newRow("a tag of 52,000 attributes")
        << "attributes.xlsx" << "Data" << QStringList{"Kode", "Nama"} << 2
        << Rows{{"2", "B01", "Banyak"}, {"3", "B02", "Biasa"}};
    // 8,388,607 shared texts, each kept as its bytes in one block.
    QTest::newRow("8,388,607 shared texts")
        << "manystrings.xlsx" << "Data" << QStringList{"Kode", "Teks"} << 7
        << Rows{{"2", "S0", "kata0000"}, {"3", "S1", "kata0001"}, {"4", "S999", "kata0099"},
                {"5", "S1000", "kata0000"}, {"6", "S4194303", "kata0003"},
                {"7", "S8388605", "kata0005"}, {"8", "S8388606", "kata0006"}};
    // 70 million characters of notes, in both of their forms.
    for (const char *form : {"shared", "inline"}) {
        // The notes count from 1 and the headings take row 1, so note 1 is in row 2 and note
        // 100000 in row 100001. Only the first sixteen characters of a note are listed here.
        QTest::addRow("100,000 notes of 700 characters, %s texts", form)
            << QStringLiteral("longnotes-%1.xlsx").arg(QLatin1String(form)) << "Buku"
            << QStringList{"Kode", "keterangan"} << 100000
            << Rows{{"2", "B000001", "Catatan 000001. "},
                    {"100001", "B100000", "Catatan 100000. "}};
    }
}

// The workbooks of make_large_workbooks.py read whole; a hang shows as the test's timeout.
void TestSpreadsheetReader::largeWorkbooks()
{
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    QFETCH(QStringList, wanted);
    QFETCH(int, records);
    QFETCH(Rows, some);
    QString error;
    const auto reader = openSpreadsheet(fixture(file), error);
    QVERIFY2(reader, qPrintable(error));
    QCOMPARE(reader->sheetNames(), QStringList{sheet});
    int count = 0;
    Rows seen;
    // Kept as a flag and checked at the end, because QVERIFY returns nothing and so cannot be used
    // in a handler that returns a bool.
    bool notesWhole = true;
    error = readSheetColumns(*reader, sheet, wanted, [&](qint64 row, const QStringList &cells) {
        ++count;
        QStringList record = QStringList{QString::number(row)} + cells;
        // Only the two workbooks of notes have this column last. Row 2 must start with "Catatan
        // 000001. ", the row number less one and padded to six digits.
        if (wanted.last() == QLatin1String("keterangan")) {
            // Every note whole: its number, then two paragraphs of its own.
            notesWhole = notesWhole && record.last().size() > 500
                && record.last().startsWith(QStringLiteral("Catatan %1. ")
                                                .arg(row - 1, 6, 10, QLatin1Char('0')));
            // Cut to the sixteen characters that the data rows list, after the full length has
            // been checked.
            record.last().truncate(16);
        }
        // The records wanted are found by their row number, and the whole record is compared
        // below, so a wrong cell shows there as well as a missing row.
        for (const QStringList &wantedRecord : some) {
            if (wantedRecord.first() == record.first())
                seen.append(record);
        }
        return true;
    });
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(count, records);
    QCOMPARE(seen, some);
    QVERIFY(notesWhole);
}

// Files that openSpreadsheet must refuse outright, each with a word that its message has to
// contain. What a file is gets decided by its content: several of these have an ending that does
// not fit.
void TestSpreadsheetReader::badFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    // This directory goes away when the function returns, so the packages are read back into the
    // data rows as bytes and written again by the test.
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.xlsx"));
    writeTwinXlsx(good);
    const QByteArray xlsx = readFile(good);
    const QString noBook = dir.filePath(QStringLiteral("nobook.xlsx"));
    writeZip(noBook, {{"word/document.xml", "<document/>"}});
    // The OLE signature, zeros up to byte 1024, and then the name of the stream that marks an
    // encrypted workbook, with a zero after each letter as UTF-16 stores it. This is not a
    // complete OLE file, yet the user has to hear of the encryption and not of damage.
    QByteArray encrypted("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    encrypted += QByteArray(1016, '\0');
    for (const char c : QByteArray("EncryptedPackage")) {
        encrypted += c;
        encrypted += '\0';
    }
    encrypted += QByteArray(2048, '\0');
    QByteArray brokenOle = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)
        + QByteArray(600, 'x');

    QTest::newRow("text renamed .xlsx") << "notes.xlsx" << QByteArray("Kode;Nama\nB01;A\n")
                                        << "bukan workbook";
    QTest::newRow("HTML saved as .xls")
        << "page.xls" << QByteArray("<html><body><table><tr><td>1</td></tr></table></body>"
                                    "</html>") << "bukan workbook";
    QTest::newRow("empty file") << "empty.xls" << QByteArray() << "bukan workbook";
    // Half of the file is cut away, and with it the central directory at its end.
    QTest::newRow("truncated zip") << "cut.xlsx" << xlsx.left(xlsx.size() / 2) << "rusak";
    QTest::newRow("zip without workbook") << "doc.xlsx" << readFile(noBook)
                                          << "tidak ada workbook.xml";
    QTest::newRow("encrypted workbook") << "secret.xlsx" << encrypted << "terenkripsi";
    QTest::newRow("damaged OLE file") << "broken.xls" << brokenOle << "rusak";
    // The workbook names its table of texts, which the zip does not hold: every text cell,
    // the headings among them, would read as empty.
    Parts noStrings = handMadeParts("<row r=\"1\"><c t=\"s\"><v>0</v></c></row>"
                                    "<row r=\"2\"><c t=\"s\"><v>1</v></c></row>",
                                    "<si><t>Kode</t></si><si><t>B01</t></si>");
    // Only the part is removed; the workbook's relationships still name it. A package that names
    // no table at all is a different case and does open.
    noStrings.removeIf([](const auto &part) { return part.first == "xl/sharedStrings.xml"; });
    const QString lacking = dir.filePath(QStringLiteral("lacking.xlsx"));
    writeZip(lacking, noStrings);
    QTest::newRow("table of texts named but missing")
        << "lacking.xlsx" << readFile(lacking) << "rusak: bagian xl/sharedStrings.xml";
    // The empty name makes badFiles ask for a path where nothing was written.
    QTest::newRow("missing file") << "" << QByteArray() << "tidak ada";
}

void TestSpreadsheetReader::badFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QString path = m_dir.filePath(QStringLiteral("missing.xlsx"));
    if (!name.isEmpty()) {
        path = m_dir.filePath(name);
        writeFile(path, content);
    }
    QString error;
    const auto reader = openSpreadsheet(path, error);
    // No reader comes back, so the error is the caller's only source for the reason.
    QVERIFY(!reader);
    QVERIFY2(error.contains(reason), qPrintable(error));
}

// Packages that open and list their sheet, but whose cells cannot be read. Each must end with an
// error in place of rows that look complete.
void TestSpreadsheetReader::badSheets_data()
{
    QTest::addColumn<QByteArray>("zip");
    QTest::addColumn<QString>("reason");
    QTemporaryDir dir;
    // The same file is used for each package, and its bytes are taken before the next one replaces
    // it.
    const auto zipOf = [&](const Parts &parts) {
        const QString path = dir.filePath(QStringLiteral("z.xlsx"));
        QFile::remove(path);
        writeZip(path, parts);
        return readFile(path);
    };
    // A sheet has 1048576 rows, which is 2^20, so 1048577 is the first number too many; the
    // message names it.
    QTest::newRow("row beyond the last")
        << zipOf(handMadeParts("<row r=\"1\"><c><v>1</v></c></row><row r=\"1048577\">"
                               "<c><v>1</v></c></row>")) << "1048577";
    // The second row has no number and would follow the last one allowed, so the limit must hold
    // for rows that are counted on as well as for those that are numbered.
    QTest::newRow("row counted on beyond the last")
        << zipOf(handMadeParts("<row r=\"1048576\"><c><v>1</v></c></row><row>"
                               "<c><v>1</v></c></row>")) << "1048577";
    // XFD, the 16384th column, is the last one and is still accepted; XFE is the first beyond it.
    QTest::newRow("column beyond XFD")
        << zipOf(handMadeParts("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c><c r=\"XFE1\">"
                               "<v>1</v></c></row>")) << "XFD";
    QTest::newRow("row numbered zero")
        << zipOf(handMadeParts("<row r=\"0\"><c><v>1</v></c></row>")) << "rusak";
    QTest::newRow("row numbered by no number")
        << zipOf(handMadeParts("<row r=\"x\"><c><v>1</v></c></row>")) << "rusak";
    QTest::newRow("cell reference without a column")
        << zipOf(handMadeParts("<row r=\"1\"><c r=\"5\"><v>1</v></c></row>")) << "rusak";
    QTest::newRow("cell reference with more after its row")
        << zipOf(handMadeParts("<row r=\"1\"><c r=\"A1B\"><v>1</v></c></row>")) << "rusak";
    // The row element is in range but the cell places itself elsewhere, so a cell's own reference
    // has to be checked too.
    QTest::newRow("cell's own row beyond the last")
        << zipOf(handMadeParts("<row r=\"1\"><c r=\"A1048577\"><v>1</v></c></row>"))
        << "1048577";
    QTest::newRow("a prefix never declared")
        << zipOf(handMadeParts("<row r=\"1\"><x:c><v>1</v></x:c></row>")) << "rusak";
    QTest::newRow("broken XML")
        << zipOf(handMadeParts("<row r=\"1\"><c><v>1</c></row>")) << "rusak";
    // The title of B01 points past the workbook's texts: it is no empty title.
    QTest::newRow("text the workbook does not hold")
        << zipOf(handMadeParts("<row r=\"1\"><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c>"
                               "</row><row r=\"2\"><c t=\"s\"><v>2</v></c><c t=\"s\">"
                               "<v>999999</v></c></row>",
                               "<si><t>Kode</t></si><si><t>Judul</t></si><si><t>B01</t></si>"))
        << "rusak";
    // The package names no table of texts and opens, but a cell that points at text 0 then has
    // nothing to point at; it is damage and not an empty cell.
    QTest::newRow("texts pointed into without a table of texts")
        << zipOf(handMadeParts("<row r=\"1\"><c t=\"s\"><v>0</v></c></row>")) << "rusak";

    // Twice the bound of one XML token, of one repeated byte in one start tag, stored in
    // some 130 kilobytes: a cell's text may be as long as the sheet's texts may be, a tag
    // no longer than its own bound.
    const QByteArray honest = [&zipOf] {
        QByteArray row = "<row r=\"1\"><c s=\"";
        // The sevens stand inside the s attribute, so they form one token that the parser cannot
        // hand on in pieces. Text between tags is allowed to be far longer, as longCellsReadWhole
        // shows.
        row.append(XlsxReader::MaxTokenBytes * 2 + (1 << 20), '7');
        row.append("\"><v>1</v></c></row>");
        return zipOf(handMadeParts(row));
    }();
    QTest::newRow("zip bomb, honest size") << honest << "terlalu";
    const QByteArray sheet("xl/worksheets/sheet1.xml");
    // The header says 4096 bytes while the data unpacks to far more; the contradiction itself is
    // reported as damage.
    QTest::newRow("zip bomb, size understated")
        << withDeclaredSize(honest, sheet, 4096) << "rusak";
    // The declared size is enough to refuse the part. 0xfffffff0 stays below 0xffffffff, which a
    // zip keeps for sizes moved to a zip64 field.
    QTest::newRow("zip bomb, size above the cap")
        << withDeclaredSize(honest, sheet, 0xfffffff0u) << "terlalu besar";
}

void TestSpreadsheetReader::badSheets()
{
    QFETCH(QByteArray, zip);
    QFETCH(QString, reason);
    // The shift is worked out before the comparison, so the limit is 2 MiB. It makes sure that the
    // large parts really are small when packed.
    QVERIFY(zip.size() < 2 << 20);
    const QString path = m_dir.filePath(QStringLiteral("bad.xlsx"));
    writeFile(path, zip);
    QString error;
    const auto reader = openSpreadsheet(path, error);
    // The damage must not keep the workbook from opening; only the reading below may fail.
    QVERIFY2(reader, qPrintable(error));
    QElapsedTimer timer;
    timer.start();
    int rows = 0;
    error = reader->readSheet(QStringLiteral("Data"), [&](const SheetRow &) {
        ++rows;
        return true;
    });
    QVERIFY2(error.contains(reason), qPrintable(error));
    // A wide bound that a part read in full or over again would miss; the reader has to give up
    // early.
    QVERIFY2(timer.elapsed() < 5000, "stopped too late");
}

// The last column counts the cells really handed over, which must not grow with the distance: a
// row with one cell at XFD counts as 1 and not as 16384. For the openpyxl sheet that is 3 + 3 + 1
// + 1 + 1 = 9.
void TestSpreadsheetReader::farCellsKeepTheirRows_data()
{
    QTest::addColumn<QString>("file"); // a fixture, or empty for the hand-made sheet
    QTest::addColumn<QStringList>("wanted");
    QTest::addColumn<Rows>("records");
    QTest::addColumn<int>("cells"); // handed on by the reader over the whole sheet
    // Heading row, a book, a row with only a cell in column XFD, a book, and last a row
    // with only such a cell: each is a record, numbered without gaps.
    QTest::newRow("openpyxl, the columns near A")
        << "openpyxl-inline.xlsx" << QStringList{"Kode", "Judul"}
        << Rows{{"2", "B01", "Atlas"}, {"3", "", ""}, {"4", "B03", ""}, {"5", "", ""}} << 9;
    // The same sheet read for its far column, asked for with blanks around the name, in another
    // case and in another order.
    QTest::newRow("openpyxl, the column at XFD")
        << "openpyxl-inline.xlsx" << QStringList{" catatan ", "KODE"}
        << Rows{{"2", "jauh 2", "B01"}, {"3", "jauh 3", ""}, {"4", "", "B03"},
                {"5", "jauh 5", ""}}
        << 9;
    // Written cell by cell out of order, a cell twice: the last one given stands.
    QTest::newRow("hand-made, out of order")
        << QString() << QStringList{"Catatan", "Kode", "Kode"}
        << Rows{{"2", "jauh", "B01", "B01"}, {"3", "", "", ""}, {"4", "kedua", "B03", "B03"}}
        << 7;
}

// A row is handed on as the cells it holds, however far to the right they stand, and read
// under the headings in the cells it holds.
void TestSpreadsheetReader::farCellsKeepTheirRows()
{
    QFETCH(QString, file);
    QFETCH(QStringList, wanted);
    QFETCH(Rows, records);
    QFETCH(int, cells);
    QString path = file.isEmpty() ? QString() : fixture(file);
    QString sheet = QStringLiteral("Lebar");
    if (file.isEmpty()) {
        path = m_dir.filePath(QStringLiteral("wide.xlsx"));
        QFile::remove(path);
        // Rows stand as 2, 1, 4, 3 and the heading is not the first in the file. XFD4 is given
        // twice and counts once, so 2 + 2 + 1 + 2 = 7 cells are handed over. XFC3 lies under no
        // heading, so row 3 gives a record of empty texts.
        writeZip(path, handMadeParts(
                           "<row r=\"2\"><c r=\"XFD2\" t=\"inlineStr\"><is><t>jauh</t></is></c>"
                           "<c r=\"A2\" t=\"inlineStr\"><is><t>B01</t></is></c></row>"
                           "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Kode</t></is></c>"
                           "<c r=\"XFD1\" t=\"inlineStr\"><is><t>Catatan</t></is></c></row>"
                           "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>B03</t></is></c>"
                           "<c r=\"XFD4\" t=\"inlineStr\"><is><t>pertama</t></is></c>"
                           "<c r=\"XFD4\" t=\"inlineStr\"><is><t>kedua</t></is></c></row>"
                           "<row r=\"3\"><c r=\"XFC3\" t=\"inlineStr\"><is><t>x</t></is></c>"
                           "</row>"));
        sheet = QStringLiteral("Data");
    }
    QString error;
    const auto reader = openSpreadsheet(path, error);
    QVERIFY2(reader, qPrintable(error));
    int handed = 0;
    bool inOrder = true;
    // Checks what a handler may rely on: the cells of a row come with rising columns, no column
    // comes twice, and none of them has an empty text.
    error = reader->readSheet(sheet, [&](const SheetRow &row) {
        handed += int(row.size());
        for (qsizetype c = 0; c < row.size(); ++c)
            inOrder = inOrder && !row.at(c).text.isEmpty()
                && (c == 0 || row.at(c - 1).column < row.at(c).column);
        return true;
    });
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(handed, cells);
    QVERIFY(inOrder);
    // The sheet is read a second time by the same reader, now under its headings.
    QCOMPARE(readRecords(*reader, sheet, wanted, &error), records);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// One case for each way a text can reach a cell: inline, inline in runs, the result of a formula,
// the shared table, and a plain value. Each is longer than a reader working in fixed pieces might
// expect.
void TestSpreadsheetReader::longCellsReadWhole_data()
{
    QTest::addColumn<QByteArray>("sheetData");
    QTest::addColumn<QByteArray>("sharedStrings");
    QTest::addColumn<QString>("text"); // of B2
    const QString note = QStringLiteral("Catatan \U0001F600 ").repeated(3398); // 33,980 units
    const QByteArray utf8 = note.toUtf8();
    const QByteArray heading = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Kode</t></is>"
                               "</c><c r=\"B1\" t=\"inlineStr\"><is><t>Catatan</t></is></c></row>";
    QTest::newRow("inline, 33,980 units")
        << heading + "<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>" + utf8
               + "</t></is></c></row>"
        << QByteArray() << note;
    // One repeat is ten characters, of which the emoji takes two UTF-16 units and four UTF-8
    // bytes. A text read in pieces can therefore be cut inside a character, and the halves must
    // come together again.
    const QString forty = QStringLiteral("Catatan \U0001F600 ").repeated(4000);
    QTest::newRow("inline, 40,000 characters")
        << heading + "<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>" + forty.toUtf8()
               + "</t></is></c></row>"
        << QByteArray() << forty;
    // The runs are joined, so the expected text is the note twice over; a bound on one run must
    // not become a bound on the cell.
    QTest::newRow("inline in runs")
        << heading + "<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><r><t>" + utf8
               + "</t></r><r><t>" + utf8 + "</t></r></is></c></row>"
        << QByteArray() << note + note;
    QTest::newRow("a formula's text result")
        << heading + "<row r=\"2\"><c r=\"B2\" t=\"str\"><f>A1</f><v>" + utf8 + "</v></c></row>"
        << QByteArray() << note;
    QTest::newRow("shared, as before")
        << heading + "<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c></row>"
        << "<si><t>" + utf8 + "</t></si>" << note;
    // 4 shifted by 20 is 4194304 digits in a cell with no type. As a number it is far beyond the
    // range of a double, so the digits are expected back as they were written.
    const QString fourMillion = QString(4 << 20, QLatin1Char('7'));
    QTest::newRow("4 MB of digits in a value")
        << heading + "<row r=\"2\"><c r=\"B2\"><v>" + fourMillion.toLatin1() + "</v></c></row>"
        << QByteArray() << fourMillion;
}

// A cell is read whole however long, on every path, as a spreadsheet program reads it.
void TestSpreadsheetReader::longCellsReadWhole()
{
    QFETCH(QByteArray, sheetData);
    QFETCH(QByteArray, sharedStrings);
    QFETCH(QString, text);
    const QString path = m_dir.filePath(QStringLiteral("long.xlsx"));
    QFile::remove(path);
    writeZip(path, handMadeParts(sheetData, sharedStrings));
    QString error;
    const auto reader = openSpreadsheet(path, error);
    QVERIFY2(reader, qPrintable(error));
    const Rows records = readRecords(*reader, QStringLiteral("Data"), {"Catatan"}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(records.size(), 1);
    // The lengths are compared first, which tells a shortened text from a changed one. The texts
    // themselves go through QVERIFY, so a difference does not print them.
    QCOMPARE(records.at(0).at(1).size(), text.size());
    QVERIFY(records.at(0).at(1) == text);
}

// "opens" tells when the fault comes to light. The relationships and the workbook are needed to
// list the sheets and fail on opening, while the sheet, the texts and the styles are looked at
// only when a sheet is read. The message is the same either way.
void TestSpreadsheetReader::partsWithoutNamespace_data()
{
    QTest::addColumn<QByteArrayList>("bare"); // the parts whose elements have no namespace
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("error");
    const QString damaged = QStringLiteral("file workbook rusak atau tidak lengkap");
    const QByteArrayList all = {"_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml",
                                "xl/styles.xml"};
    QTest::newRow("every part") << all << false << damaged;
    QTest::newRow("the package's relationships") << QByteArrayList{"_rels/.rels"} << false
                                                 << damaged;
    QTest::newRow("the workbook") << QByteArrayList{"xl/workbook.xml"} << false << damaged;
    QTest::newRow("the workbook's relationships")
        << QByteArrayList{"xl/_rels/workbook.xml.rels"} << false << damaged;
    QTest::newRow("the sheet") << QByteArrayList{"xl/worksheets/sheet1.xml"} << true
                               << damaged;
    QTest::newRow("the texts") << QByteArrayList{"xl/sharedStrings.xml"} << true << damaged;
    QTest::newRow("the styles") << QByteArrayList{"xl/styles.xml"} << true << damaged;
}

// A part that lacks the format's namespace holds nothing the reader looks for: it is
// refused as damaged, not read as a workbook without sheets or a sheet without rows.
void TestSpreadsheetReader::partsWithoutNamespace()
{
    QFETCH(QByteArrayList, bare);
    QFETCH(bool, opens);
    QFETCH(QString, error);
    Parts parts = handMadeParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>",
                                "<si><t>Kode</t></si>", "<cellXfs><xf numFmtId=\"0\"/></cellXfs>");
    for (auto &[name, content] : parts) {
        if (!bare.contains(name))
            continue;
        // Takes out both the default declaration and that of the prefix r. As r is then no longer
        // declared, r:id would be an error in the XML itself; it is renamed to id so that the
        // missing namespace is the only fault left.
        const QRegularExpression declaration(QStringLiteral(" xmlns(:r)?=\"[^\"]*\""));
        content = QString::fromUtf8(content).remove(declaration).toUtf8().replace(" r:id=",
                                                                                  " id=");
        // Makes sure that the part really lost its namespace; otherwise the test would be looking
        // at a sound workbook.
        QVERIFY(!content.contains("xmlns"));
    }
    const QString path = m_dir.filePath(QStringLiteral("bare.xlsx"));
    QFile::remove(path);
    writeZip(path, parts);
    QString got;
    const auto reader = openSpreadsheet(path, got);
    if (!opens) {
        QVERIFY(!reader);
        QCOMPARE(got, error);
        return;
    }
    QVERIFY2(reader, qPrintable(got));
    QCOMPARE(reader->sheetNames(), QStringList{"Data"});
    const Rows rows = readAll(*reader, QStringLiteral("Data"), &got);
    QCOMPARE(got, error);
    // The error alone is not enough: a sheet whose elements are not recognised must not hand over
    // rows before it is refused.
    QVERIFY(rows.isEmpty());
}

// The workbook is the part that the package's relationships name, wherever it lies.
void TestSpreadsheetReader::workbookWhereThePackageSays()
{
    // Inline texts only, so neither a table of texts nor styles have to be moved along with the
    // workbook.
    Parts parts = handMadeParts("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Kode</t></is>"
                                "</c></row><row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>B01"
                                "</t></is></c></row>");
    // The new target starts with a slash and so counts from the package's root. The workbook's own
    // relationships must lie in _rels beside it under its new name, and their target for the sheet
    // is relative, so the sheet moves to buku/worksheets. A reader with the folder xl built in
    // would find none of these parts.
    for (auto &[name, content] : parts) {
        if (name == "_rels/.rels")
            content.replace("Target=\"xl/workbook.xml\"", "Target=\"/buku/utama.xml\"");
        else if (name == "xl/workbook.xml")
            name = "buku/utama.xml";
        else if (name == "xl/_rels/workbook.xml.rels")
            name = "buku/_rels/utama.xml.rels";
        else if (name == "xl/worksheets/sheet1.xml")
            name = "buku/worksheets/sheet1.xml";
    }
    const QString path = m_dir.filePath(QStringLiteral("moved.xlsx"));
    QFile::remove(path);
    writeZip(path, parts);
    QString error;
    const auto reader = openSpreadsheet(path, error);
    QVERIFY2(reader, qPrintable(error));
    QCOMPARE(reader->sheetNames(), QStringList{"Data"});
    QCOMPARE(readAll(*reader, QStringLiteral("Data"), &error), (Rows{{"Kode"}, {"B01"}}));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestSpreadsheetReader::multiByteEncodingsNamed_data()
{
    QTest::addColumn<QByteArray>("encoding");
    for (const char *name : {"GBK", "EUC-JP", "Big5", "EUC-KR", "Shift_JIS"})
        QTest::newRow(name) << QByteArray(name);
}

// A part in an encoding of several bytes a character is refused by its name, whatever it
// holds, as the reader reads none of them.
void TestSpreadsheetReader::multiByteEncodingsNamed()
{
    QFETCH(QByteArray, encoding);
    // Qt has no converters of its own for these encodings and takes them from a library such as
    // ICU. Where that support is lacking the encoder is not valid and the test fails on the next
    // line.
    QStringEncoder encoder(encoding.constData());
    QVERIFY(encoder.isValid());
    // Written in the encoding, a text of its own script in it.
    const QString sheet = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"%1\"?><worksheet xmlns=\"http://schemas."
        "openxmlformats.org/spreadsheetml/2006/main\"><sheetData><row r=\"1\"><c r=\"A1\" "
        "t=\"inlineStr\"><is><t>\u4E2D\u6587</t></is></c></row></sheetData></worksheet>")
                              .arg(QString::fromLatin1(encoding));
    const QByteArray encoded = encoder.encode(sheet);
    QVERIFY(!encoder.hasError());
    // The two Chinese characters take three bytes each in UTF-8 and two in these encodings, so a
    // shorter result shows that the text really was converted.
    QVERIFY(encoded.size() < sheet.toUtf8().size());
    // The empty sheet is only a place holder: its part is replaced below by the encoded one, which
    // brings its own declaration and namespace.
    Parts parts = handMadeParts(QByteArray());
    for (auto &[name, content] : parts) {
        if (name == "xl/worksheets/sheet1.xml")
            content = encoded;
    }
    const QString path = m_dir.filePath(QStringLiteral("encoded.xlsx"));
    QFile::remove(path);
    writeZip(path, parts);
    QString error;
    const auto reader = openSpreadsheet(path, error);
    QVERIFY2(reader, qPrintable(error));
    // The workbook itself is in UTF-8 and opens; the sheet is refused before a row is handed over.
    QVERIFY(readAll(*reader, QStringLiteral("Data"), &error).isEmpty());
    // The name appears in the message just as the part declares it, so a user can tell what to
    // convert.
    QCOMPARE(error, QStringLiteral("isi xl/worksheets/sheet1.xml memakai pengodean %1 yang "
                                   "tidak dikenal")
                        .arg(QString::fromLatin1(encoding)));
}

QTEST_GUILESS_MAIN(TestSpreadsheetReader)
#include "tst_spreadsheetreader.moc"
