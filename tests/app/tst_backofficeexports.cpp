/*
 * Clicks the export links of the back office window and checks the workbooks that result. Rows are
 * first put into a temporary database, a click then writes a file into a documents folder under a
 * temporary home, and the file is read back through the program's reader or as raw workbook XML.
 * With no spreadsheet program known, the file stays in that folder and a message names it; with
 * LibreOffice known, it is handed over from a temporary folder instead. Because the fixtures
 * replace home, temporary folder, program list and message boxes, init() and cleanup() must set
 * and undo them in order.
 */
#include "Fixtures.h"
#include "HomeFolder.h"
#include "TempDatabase.h"
#include "TestSeams.h"
#include "WorkbookXml.h"

#include "app/BackOfficeStore.h"
#include "app/FrmBackOffice.h"
#include "frames/ProgramState.h"
#include "base/WorkbookWriter.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "import/ImportStore.h"
#include "import/SheetRowTexts.h"
#include "import/SpreadsheetReader.h"
#include "ui/Fonts.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

using Rows = QList<QStringList>;

// The rows of Sheet1 read back through the program's own reader, each without its
// trailing empty cells.
Rows readBack(const QString &path, QString *sheetName = nullptr)
{
    QString error;
    std::unique_ptr<SpreadsheetReader> reader = openSpreadsheet(path, error);
    // A failure is returned as a row of its own, so the caller's comparison fails with the reason
    // printed beside the expected rows.
    if (!reader)
        return {{QStringLiteral("unreadable: ") + error}};
    if (sheetName)
        *sheetName = reader->sheetNames().value(0);
    Rows rows;
    reader->readSheet(reader->sheetNames().value(0), [&rows](const SheetRow &cells) {
        QStringList row = sheetRowTexts(cells);
        // Rows are cut after their last filled cell, so expected rows can be written without
        // padding. Blank cells between filled ones stay and keep the column positions right.
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
        rows << row;
        return true;
    });
    return rows;
}

// Takes one column by its zero-based index. A row that was cut shorter than that gives an empty
// string and not an error.
QStringList columnOf(const Rows &rows, int column)
{
    QStringList cells;
    for (const QStringList &row : rows)
        cells << row.value(column);
    return cells;
}

} // namespace

class TestBackOfficeExports : public QObject
{
    Q_OBJECT

private:
    // Home, documents and temporary folders all lie inside this one's folder, so it is created
    // first and reset last.
    std::unique_ptr<TempDatabase> m_temp;
    // Puts the temporary folder in the test's own folder for as long as it lives, so files left
    // there by an export can be found and do not mix with others.
    std::unique_ptr<TemporaryFolderInPlace> m_temporary;
    TestSeams m_seams;
    // Owned by the test and without a main window around it, which is why clickLink() calls
    // Activate() itself.
    std::unique_ptr<FrmBackOffice> m_window;

    QString home() const { return m_temp->folder() + QStringLiteral("/home"); }
    QString documents() const { return home() + QStringLiteral("/Documents"); }
    // Lists the workbooks by name. A documents folder that does not exist gives an empty list, the
    // same as an empty one.
    QStringList exported() const
    {
        return QDir(documents()).entryList({QStringLiteral("*.xlsx")}, QDir::Files,
                                           QDir::Name);
    }

    // Clicks the link as the operator does, for the edition that shows it; the login log
    // link is never seen, so its handler is run directly.
    void clickLink(const QString &link, const QString &edition = QStringLiteral("umum"))
    {
        programState().EditionWord = edition;
        // Applies the edition word just set. Without this the link could still be hidden from an
        // earlier edition and the click would not reach it.
        m_window->Activate();
        BackOfficeLink *label = m_window->link(link);
        QVERIFY(label);
        if (label->visibleRegion().isEmpty()) {
            // A15 is the one link allowed to be out of sight. Any other hidden link means that the
            // test named the wrong edition, and it fails here.
            QCOMPARE(link, QStringLiteral("A15"));
            m_window->exportLink(link);
            return;
        }
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    }

    // The single export file of a click, read back; it must have been announced.
    Rows exportedRows(const QString &baseName, QString *sheetName = nullptr)
    {
        // The time in the name is fixed, so the whole file name can be predicted and compared
        // exactly.
        const QString expected = baseName + QStringLiteral(" 2026-12-13 07.05.00.xlsx");
        // The problem is returned as rows, together with the files that do exist, so the failing
        // comparison shows what was found.
        if (!exported().contains(expected))
            return {{QStringLiteral("missing ") + expected, exported().join(',')}};
        const QString path = documents() + QLatin1Char('/') + expected;
        bool told = false;
        // The message counts if it holds the full path in the platform's own notation; the rest of
        // its wording is left open.
        for (const MessageRequest &shown : m_seams.messages->shown)
            told = told || shown.text.contains(QDir::toNativeSeparators(path));
        if (!told)
            return {{QStringLiteral("not told")}};
        return readBack(path, sheetName);
    }

    // Needs the kind column, which the schema as created lacks, so addImportColumns() has to run
    // on the member table first. The kind is a QVariant so that a member without one can be stored
    // as null.
    void addMember(const char *code, const char *name, const QVariant &kind)
    {
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN,
                          {{Col::Kode, code}, {Col::Nama, name}, {Col::Jenis, kind}}));
    }

    void addImportColumns(const char *table)
    {
        // The call returns an error text, so an empty string means success.
        QCOMPARE(addMissingImportColumns(*mainConnection(), QLatin1String(table)), QString());
    }

    // The position of a column in the table, counted from 0. In table exports it is also the
    // column in the sheet, as they copy the columns in table order; -1 means that the table has no
    // such column.
    int columnIndex(const char *table, const char *column)
    {
        return mainConnection()->tableColumns(QLatin1String(table)).indexOf(column);
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        // Must come before any export, so that files land in the test's folder. The comparison
        // makes sure that the path the program will use is the one the helpers look in.
        QCOMPARE(useHomeFolder(home()), documents());
        m_temporary = std::make_unique<TemporaryFolderInPlace>(m_temp->folder()
                                                               + QStringLiteral("/tmp"));
        // As on a machine without a spreadsheet program, whatever this one has.
        setKnownSpreadsheetPrograms(QList<SpreadsheetProgram>{});
        m_seams = TestSeams::install();
        QVERIFY(m_temp->openWithSchema());
        // Built after the schema is open and the seams are installed, so nothing it does can reach
        // a real message box.
        m_window = std::make_unique<FrmBackOffice>();
        m_window->resize(1000, 600);
        // A link has to be on screen to have a visible region, which clickLink() tests before
        // clicking.
        m_window->show();
    }

    void cleanup()
    {
        // The window goes before the things it relies on. Then the program list is handed back,
        // and the temporary folder is released before the folder that contains it is removed.
        m_window.reset();
        setKnownSpreadsheetPrograms(std::nullopt);
        m_temporary.reset();
        m_temp.reset();
    }

    void itemExportReadsColumnsByName_data()
    {
        QTest::addColumn<bool>("bookColumns");
        QTest::newRow("after an item import") << true;
        QTest::newRow("schema as created") << false;
    }

    void itemExportReadsColumnsByName()
    {
        QFETCH(bool, bookColumns);
        if (bookColumns) {
            // Adds the book columns that an item import would create; the next rows store values
            // in them.
            addImportColumns(Tbl::MASTERBARANG);
            // The names are spelt in mixed capitals, so the export must find its columns whatever
            // their case. Text beginning with an equals sign must come back as it was stored and
            // not as a formula's result.
            QVERIFY(insertRow(Tbl::MASTERBARANG,
                              {{Col::Kode, "B02"}, {"Judul", "Kamus"}, {"PENERBIT", "Balai"},
                               {"isbn", "9780262033848"}, {"keterangan", "=1+1"},
                               {"Rak", "R-2"}}));
            QVERIFY(insertRow(Tbl::MASTERBARANG,
                              {{Col::Kode, "b01"}, {"Judul", "Atlas"}, {"Tanggal", "1/2/2020"}}));
            // An item without a code is left out of the export, which is why the test ends with
            // three rows: the headings and two items.
            QVERIFY(insertRow(Tbl::MASTERBARANG, {{Col::Kode, ""}, {"Judul", "Tanpa kode"}}));
        } else {
            QVERIFY(insertRow(Tbl::MASTERBARANG, {{Col::Kode, "B02"}, {Col::Nama, "Tabung"}}));
            QVERIFY(insertRow(Tbl::MASTERBARANG, {{Col::Kode, "b01"}, {Col::Nama, "Regulator"}}));
            QVERIFY(insertRow(Tbl::MASTERBARANG, {{Col::Kode, ""}, {Col::Nama, "Kosong"}}));
        }
        clickLink(QStringLiteral("A11"));
        QString sheet;
        const Rows rows = exportedRows(QStringLiteral("Data Buku"), &sheet);
        QCOMPARE(sheet, QStringLiteral("Sheet1"));
        QCOMPARE(rows.value(0), itemExportHeadings());
        QCOMPARE(rows.value(0).size(), 19);
        QCOMPARE(rows.value(0).value(18), QStringLiteral("RatingPinjam"));
        // The order ignores capitals. Compared by character code, "B02" would come first, as
        // capital letters sort before small ones; the rows were also inserted in the opposite
        // order.
        QCOMPARE(columnOf(rows.mid(1), 0), (QStringList{"b01", "B02"}));
        if (bookColumns) {
            // Cells follow the order of the headings and not of the table. The date stands at
            // index 13 and gaps are kept as blanks; everything after it is empty and was cut off
            // by readBack().
            QCOMPARE(rows.value(1), (QStringList{"b01", "Atlas", "", "", "", "", "", "", "", "",
                                                 "", "", "", "1/2/2020"}));
            QCOMPARE(rows.value(2), (QStringList{"B02", "Kamus", "", "", "Balai", "", "", "",
                                                 "", "", "9780262033848", "", "", "", "",
                                                 "R-2", "=1+1"}));
        } else {
            // Without the book columns nothing but the code finds a heading. The item's name is
            // stored under a column that the export does not ask for, so the row shrinks to one
            // cell.
            QCOMPARE(rows.value(1), QStringList{"b01"});
            QCOMPARE(rows.value(2), QStringList{"B02"});
        }
        QCOMPARE(rows.size(), 3);
    }

    // No items is not an error: the file is still written and announced, with its headings.
    void emptyItemsGiveTheHeadingRowAlone()
    {
        clickLink(QStringLiteral("A11"));
        QCOMPARE(exportedRows(QStringLiteral("Data Buku")), Rows{itemExportHeadings()});
    }

    void memberExportsSelectTheirKind_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<QStringList>("codes");
        // Two members are expected because their kinds differ only in the capital letter.
        QTest::newRow("MAHASISWA finds Mahasiswa")
            << "A12" << "universitas" << "Data Mahasiswa" << QStringList{"M1", "M2"};
        QTest::newRow("DOSEN") << "A13" << "universitas" << "Data Dosen" << QStringList{"D1"};
        QTest::newRow("STAFF") << "A16" << "umum" << "Data Staff" << QStringList{"S1"};
        QTest::newRow("Siswa") << "A17" << "sekolah" << "Data Siswa" << QStringList{"P1"};
        QTest::newRow("Umum") << "A18" << "umum" << "Data Anggota Umum" << QStringList{"U1"};
        QTest::newRow("guru finds Guru") << "A20" << "sekolah" << "Data Guru"
                                         << QStringList{"G1"};
    }

    void memberExportsSelectTheirKind()
    {
        QFETCH(QString, link);
        QFETCH(QString, edition);
        QFETCH(QString, baseName);
        QFETCH(QStringList, codes);
        addImportColumns(Tbl::MASTERPELANGGAN);
        addMember("M1", "Ani", "Mahasiswa");
        addMember("M2", "Budi", "mahasiswa");
        // The trailing blank makes this a different kind, so M3 must not turn up among the
        // students or in another row's result.
        addMember("M3", "Cici", "Mahasiswa ");
        addMember("D1", "Dedi", "Dosen");
        addMember("S1", "Eka", "Staff");
        addMember("P1", "Fajar", "Siswa");
        addMember("U1", "Gita", "Umum");
        addMember("G1", "Hadi", "Guru");
        // A member whose kind is null belongs to no export.
        addMember("X1", "Indah", QVariant());
        // The edition is passed along because these links are each shown for certain editions
        // only, apart from the staff link.
        clickLink(link, edition);
        const Rows rows = exportedRows(baseName);
        // No heading row: the first member is in A1, every column in table order.
        QCOMPARE(columnOf(rows, 0), codes);
        const int jenis = columnIndex(Tbl::MASTERPELANGGAN, Col::Jenis);
        // Guards the loop below: an index of -1 would make value() return an empty string for
        // every row.
        QVERIFY(jenis > 4);
        for (const QStringList &row : rows) {
            QVERIFY(!row.value(1).isEmpty());
            // Lower case on both sides, since "Mahasiswa" and "mahasiswa" are both right answers
            // for A12.
            QCOMPARE(row.value(jenis).toLower(), link == "A12"   ? "mahasiswa"
                                                 : link == "A13" ? "dosen"
                                                 : link == "A16" ? "staff"
                                                 : link == "A17" ? "siswa"
                                                 : link == "A18" ? "umum"
                                                                 : "guru");
            // A row may be shorter than the table, because trailing blanks are cut, but never
            // wider.
            QVERIFY(row.size() <= mainConnection()->tableColumns("MASTERPELANGGAN").count());
        }
    }

    void memberExportBeforeAnyImportIsEmpty()
    {
        QVERIFY(insertRow(Tbl::MASTERPELANGGAN, {{Col::Kode, "K1"}, {Col::Nama, "Ani"}}));
        // Confirms the starting point: the kind column does not exist until an import adds it.
        QCOMPARE(columnIndex(Tbl::MASTERPELANGGAN, Col::Jenis), -1);
        clickLink(QStringLiteral("A18"));
        // With no kind column no member can match, and the result is an empty workbook with an
        // ordinary information message instead of a failed query.
        QCOMPARE(exportedRows(QStringLiteral("Data Anggota Umum")), Rows{});
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.first().icon, MsgIcon::Information);
    }

    void tableExportsCopyWholeRows_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<Rows>("expected");
        // Stored date-times come out month first with a twelve-hour clock: "2026-12-13 07:05:00"
        // becomes "12/13/2026 7:05:00 AM". At midnight the time is dropped, so "2026-12-14
        // 00:00:00" becomes "12/14/2026".
        QTest::newRow("open rentals, date-time as date")
            << "A19" << "Data Pinjam"
            << Rows{{"F0001", "P01", "Ani", "Jl. Mawar", "0812", "T01", "Tabung 12", "12 kg",
                     "75000", "12/13/2026 7:05:00 AM", "K1"},
                    {"F0001", "P01", "Ani", "Jl. Mawar", "0812", "T02", "Tabung 3", "3 kg",
                     "20000", "12/14/2026", "K2"}};
        // This column holds day-first text, which must not be taken for a date and rearranged.
        QTest::newRow("fine income, text date stays text")
            << "A14" << "Data Pendapatan Denda"
            << Rows{{"13/12/2026", "D0001", "P01", "2", "5000", "Admin"}};
        QTest::newRow("login log, never seen but exported")
            << "A15" << "Data LogLogin"
            << Rows{{"13-Dec-2026", "Admin", "12/13/2026 7:05:00 AM", "Login"}};
    }

    void tableExportsCopyWholeRows()
    {
        QFETCH(QString, link);
        QFETCH(QString, baseName);
        QFETCH(Rows, expected);
        // Names and values are paired by position, so the order here must match that of sewaRows.
        const QStringList sewa = {"Faktur",      "PelangganKode", "PelangganNama",
                                  "PelangganAlamat", "PelangganTelpon", "BarangKode",
                                  "BarangNama", "BarangIsi",     "HargaSewa",
                                  "TanggalSewa", "KodeKhusus"};
        const QList<QStringList> sewaRows = {
            {"F0001", "P01", "Ani", "Jl. Mawar", "0812", "T01", "Tabung 12", "12 kg", "75000",
             "2026-12-13 07:05:00", "K1"},
            {"F0001", "P01", "Ani", "Jl. Mawar", "0812", "T02", "Tabung 3", "3 kg", "20000",
             "2026-12-14 00:00:00", "K2"}};
        for (const QStringList &row : sewaRows) {
            QVariantMap values;
            for (int c = 0; c < sewa.size(); ++c)
                values.insert(sewa.at(c), row.at(c));
            QVERIFY(insertRow(Tbl::DATASEWA, values));
        }
        // All three tables are filled for every data row, so an export that reads the wrong table
        // gives wrong cells and not just an empty file.
        QVERIFY(insertRow(Tbl::PENDAPATANDENDA,
                          {{"Tanggal", "13/12/2026"}, {"KodeTransaksi", "D0001"},
                           {"KodePELANGGAN", "P01"}, {"Item", "2"}, {"Total", "5000"},
                           {"Operator", "Admin"}}));
        QVERIFY(insertRow(Tbl::LOGLOGIN, {{"TANGGAL", "13-Dec-2026"}, {"Nama", "Admin"},
                                          {"WAKTU", "2026-12-13 07:05:00"},
                                          {"STATUS", "Login"}}));
        clickLink(link);
        QCOMPARE(exportedRows(baseName), expected);
    }

    void amountsAreNumberCells_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("stored");
        // Per column: "n" for a number cell, "s" for a text one, then the text it holds.
        QTest::addColumn<QStringList>("cells");
        // Counts become numbers while anything that identifies stays text: "00123" and "0042"
        // would lose their zeros as numbers, and a thirteen-digit isbn might be shown in shortened
        // form. Height stays text even though "24.5" would pass as a number.
        QTest::newRow("books: copies and pages")
            << "A11" << "MASTERBARANG"
            << QVariantMap{{"Kode", "00123"}, {"TahunTerbit", "2020"}, {"Halaman", "120"},
                           {"Tinggi", "24.5"}, {"isbn", "9780262033848"}, {"Jumlah", "3"},
                           {"NoInventaris", "0042"}}
            << QStringList{"Kode s 00123", "TahunTerbit s 2020", "Halaman n 120",
                           "Tinggi s 24.5", "isbn s 9780262033848", "Jumlah n 3",
                           "NoInventaris s 0042"};
        // In a number column the value decides: "3 eks" and "xii, 120" do not parse as numbers and
        // are written unchanged as text.
        QTest::newRow("books: a count that is no number")
            << "A11" << "MASTERBARANG"
            << QVariantMap{{"Kode", "B01"}, {"Jumlah", "3 eks"}, {"Halaman", "xii, 120"}}
            << QStringList{"Jumlah s 3 eks", "Halaman s xii, 120"};
        QTest::newRow("members: markup, rentals and limit")
            << "A18" << "MASTERPELANGGAN"
            << QVariantMap{{"Kode", "007"}, {"Nama", "Ani"}, {"Telpon", "0812"},
                           {"Markup", "12.5"}, {"Rating", "2"}, {"RatingItem", "5"},
                           {"Jenis", "Umum"}, {"TahunAngkatan", "2024"}, {"Maksimum", "3"},
                           {"NoIdentitas", "3201234567890001"}}
            << QStringList{"Kode s 007", "Telpon s 0812", "Markup n 12.5", "Rating n 2",
                           "RatingItem n 5", "TahunAngkatan s 2024", "Maksimum n 3",
                           "NoIdentitas s 3201234567890001"};
        QTest::newRow("fine income: the total")
            << "A14" << "PENDAPATANDENDA"
            << QVariantMap{{"Tanggal", "13/12/2026"}, {"KodeTransaksi", "00012"},
                           {"KodePELANGGAN", "P01"}, {"Total", "5000"}}
            << QStringList{"Tanggal s 13/12/2026", "KodeTransaksi s 00012", "Total n 5000"};
        // An amount with its currency and grouping dot is kept as typed and not guessed at.
        QTest::newRow("fine income: a total with its unit")
            << "A14" << "PENDAPATANDENDA" << QVariantMap{{"Total", "Rp. 5.000"}}
            << QStringList{"Total s Rp. 5.000"};
        QTest::newRow("open rentals: the price")
            << "A19" << "DATASEWA"
            << QVariantMap{{"Faktur", "F0001"}, {"PelangganTelpon", "0812"},
                           {"BarangKode", "007"}, {"HargaSewa", "75000"}}
            << QStringList{"PelangganTelpon s 0812", "BarangKode s 007", "HargaSewa n 75000"};
    }

    // A sheet adds up what the exports write as numbers; codes keep their zeros.
    void amountsAreNumberCells()
    {
        QFETCH(QString, link);
        QFETCH(QString, table);
        QFETCH(QVariantMap, stored);
        QFETCH(QStringList, cells);
        // Both tables get their import columns before the insert, as the stored values use names
        // that the plain schema does not have.
        addImportColumns(Tbl::MASTERBARANG);
        addImportColumns(Tbl::MASTERPELANGGAN);
        QVERIFY(insertRow(table, stored));
        clickLink(link);
        // Supplies the file's base name, so the data rows need not repeat it. It is null for a
        // link without an export.
        const BackOfficeExport *what = backOfficeExport(link);
        QVERIFY(what);
        const QString path = documents() + QLatin1Char('/') + what->baseName
                             + QStringLiteral(" 2026-12-13 07.05.00.xlsx");
        const WorkbookXml book = readWorkbookXml(path);
        QVERIFY2(book.valid, qPrintable(path));
        // The item export has its heading row; the table exports start in A1.
        const bool items = link == QLatin1String("A11");
        for (const QString &expected : cells) {
            // "Total s Rp. 5.000" splits into "Total", "s", "Rp." and "5.000". The first two are
            // column and type; the rest is joined again with blanks, so a value may contain blanks
            // itself.
            const QStringList parts = expected.split(QLatin1Char(' '));
            const QString column = parts.at(0);
            const int index = items ? int(itemExportHeadings().indexOf(column))
                                    : columnIndex(qPrintable(table), qPrintable(column));
            // The cell reference below is built from a single letter, so the index must lie within
            // A to Z.
            QVERIFY2(index >= 0 && index < 26, qPrintable(column));
            // Total is at index 4 of the fine income table, so it is looked for in E1. In the item
            // export the headings take row 1, so Kode is in A2.
            const QString ref = QChar(u'A' + index) + QString::number(items ? 2 : 1);
            const WorkbookCell cell = book.cells.value(ref);
            QCOMPARE(cell.text, parts.mid(2).join(QLatin1Char(' ')));
            // The type is read from the workbook's XML, because readBack() turns cells into text
            // and would not show the difference.
            QVERIFY2(parts.at(1) == QLatin1String("n") ? cell.isNumber() : cell.isString,
                     qPrintable(expected));
        }
    }

    // With no rentals stored there is still a readable workbook, which simply has no rows.
    void emptyTableGivesAnEmptyWorkbook()
    {
        clickLink(QStringLiteral("A19"));
        QCOMPARE(exportedRows(QStringLiteral("Data Pinjam")), Rows{});
    }

    void failingStatementLeavesNoFile_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("table");
        QTest::newRow("items") << "A11" << "MASTERBARANG";
        QTest::newRow("fine income") << "A14" << "PENDAPATANDENDA";
        QTest::newRow("open rentals") << "A19" << "DATASEWA";
    }

    void failingStatementLeavesNoFile()
    {
        QFETCH(QString, link);
        QFETCH(QString, table);
        // A missing table is an easy way to make the export's own statement fail after the window
        // is already open.
        QVERIFY(executeSql(QStringLiteral("DROP TABLE %1").arg(table)));
        clickLink(link);
        QCOMPARE(m_seams.messages->shown.size(), 1);
        const MessageRequest &shown = m_seams.messages->shown.first();
        QVERIFY2(shown.text.contains(QStringLiteral("gagal diekspor")), qPrintable(shown.text));
        QCOMPARE(shown.icon, MsgIcon::Warning);
        QCOMPARE(exported(), QStringList());
        // Hidden files are listed too, so a half-written file under a temporary name would be
        // found.
        QVERIFY(QDir(documents()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void secondClickMakesSecondFile()
    {
        QVERIFY(insertRow(Tbl::PENDAPATANDENDA, {{"Tanggal", "13/12/2026"}, {"Total", "5000"}}));
        clickLink(QStringLiteral("A14"));
        // The clock stands still, so the second export wants the same name as the first. It must
        // get another one instead of overwriting the first file.
        clickLink(QStringLiteral("A14"));
        const QStringList files = exported();
        QCOMPARE(files.size(), 2);
        QVERIFY(files.contains(QStringLiteral("Data Pendapatan Denda 2026-12-13 07.05.00.xlsx")));
        // Index 4 is the total. Reading it from both files shows that the second is a complete
        // export and that the first was left intact.
        for (const QString &file : files)
            QCOMPARE(columnOf(readBack(documents() + QLatin1Char('/') + file), 4),
                     QStringList{"5000"});
        QCOMPARE(m_seams.messages->shown.size(), 2);
        // Each message names its own file, so the two texts must differ.
        QVERIFY(m_seams.messages->shown.at(0).text != m_seams.messages->shown.at(1).text);
    }

    // With LibreOffice the export opens in it untitled, from a temporary folder that goes
    // once LibreOffice has it; the documents folder stays empty and nothing is said.
    void exportOpensUntitledInLibreOffice()
    {
        const QString libreOffice = m_temp->folder() + QStringLiteral("/soffice");
        QFile program(libreOffice);
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\n");
        program.close();
        program.setPermissions(program.permissions() | QFile::ExeOwner);
        // Replaces the empty list from init(); cleanup() puts the default back.
        setKnownSpreadsheetPrograms(
            QList<SpreadsheetProgram>{{libreOffice, {"--calc", "-n"}, true}});
        QVERIFY(insertRow(Tbl::DATASEWA, {{"Faktur", "F0001"}, {"BarangKode", "007"}}));
        clickLink(QStringLiteral("A19"));

        QCOMPARE(m_seams.processes->runs.size(), 1);
        const ProcessRun run = m_seams.processes->runs.at(0);
        QCOMPARE(run.program, libreOffice);
        // The two fixed arguments come first and the workbook's path is added as the last one.
        QCOMPARE(run.arguments.size(), 3);
        QCOMPARE(run.arguments.mid(0, 2), (QStringList{"--calc", "-n"}));
        const QString path = run.arguments.at(2);
        QVERIFY2(path.startsWith(QDir::tempPath() + QLatin1Char('/') + untitledWorkbookPrefix()),
                 qPrintable(path));
        // Read before the run is ended, as the file is there only until then. Its contents show
        // that the code kept its zeros on this route too.
        QVERIFY(columnOf(readBack(path), columnIndex(Tbl::DATASEWA, "BarangKode"))
                    .contains(QStringLiteral("007")));
        QVERIFY(m_seams.messages->shown.isEmpty());
        QCOMPARE(exported(), QStringList());

        // Ending the recorded run is what lets the program remove the file and its folder, so the
        // checks for their absence must come after it.
        m_seams.processes->endRun(0, 0);
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(untitledWorkbookFolders(), QStringList());
        // The documents folder may never have been created on this route, and that counts as empty
        // as well.
        QVERIFY(!QFileInfo::exists(documents())
                || QDir(documents()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
};

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// below it for the test to link.
QTEST_MAIN(TestBackOfficeExports)
#include "tst_backofficeexports.moc"
