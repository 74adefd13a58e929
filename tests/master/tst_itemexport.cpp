/*
 * Checks the export of items from the database into an xlsx workbook, from the statement that
 * selects the rows to the file name, the message shown and the spreadsheet program started. Each
 * test gets a new database, home folder and set of seams; it inserts items, exports them and reads
 * the workbook back as XML. Some tests call the statement and the writer directly, others go
 * through exportItems or through a click in the item window. The seams supply the clock and record
 * messages and program starts, so results can be compared exactly.
 */
#include "Fixtures.h"
#include "HomeFolder.h"
#include "TempDatabase.h"
#include "TestSeams.h"
#include "WorkbookXml.h"

#include "frames/ProgramState.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "master/AaBarang.h"
#include "master/ItemExport.h"
#include "ui/BubbleButton.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QStandardPaths>
#include <QtTest>

namespace {

// The order is the column order of the sheet: index 0 is expected in A1 and index 10 in K1. Column
// letters in the tests, such as D and E for the two prices, rest on it.
const QStringList kHeadings = {"Kode",          "Nama",          "Isi",
                               "HargaPokok",    "HargaJual",     "Status",
                               "PelangganKode", "PelangganNama", "PelangganAlamat",
                               "PelangganTelpon", "TanggalSewa"};

} // namespace

class TestItemExport : public QObject
{
    Q_OBJECT

private:
    // Holds the folder that home(), the temporary folder and the fake programs lie in, so it is
    // made first in init() and released last in cleanup().
    std::unique_ptr<TempDatabase> m_temp;
    std::unique_ptr<TemporaryFolderInPlace> m_temporary;
    TestSeams m_seams;
    // Stays null in tests that open no window. It is a member and not a local so that cleanup()
    // deletes the window even when a failed check returns early from the test.
    AaBarang *m_window = nullptr;

    QString home() const { return m_temp->folder() + QStringLiteral("/home"); }
    QString documents() const { return home() + QStringLiteral("/Documents"); }
    // The time in the name is the moment the clock seam starts with, so a test that moves the
    // clock or exports twice must expect another name for the later file.
    QString firstExport() const
    {
        return documents() + QStringLiteral("/Data Barang 2026-12-13 07.05.00.xlsx");
    }

    // The one price goes into both HargaPokok and HargaJual. A default QVariant stands for NULL,
    // and a renter list shorter than four gives NULL for the rest. The QVERIFY returns from this
    // helper alone: a failed insert marks the test failed, but the caller runs on.
    void addItem(const QVariant &code, const QVariant &status, const QVariant &isi,
                 const QVariant &name = QStringLiteral("Tabung"),
                 const QVariant &price = QStringLiteral("75000"),
                 const QVariantList &renter = {QVariant(), QVariant(), QVariant(), QVariant()},
                 const QVariant &rentedAt = QVariant())
    {
        QVERIFY(insertRow(Tbl::MASTERBARANG,
                          {{Col::Kode, code}, {Col::Nama, name}, {Col::Isi, isi},
                           {Col::HargaPokok, price}, {Col::HargaJual, price},
                           {Col::Status, status}, {Col::PelangganKode, renter.value(0)},
                           {Col::PelangganNama, renter.value(1)},
                           {Col::PelangganAlamat, renter.value(2)},
                           {Col::PelangganTelpon, renter.value(3)},
                           {Col::TanggalSewa, rentedAt}}));
    }

    // A2 goes in before A10 although the export is expected to list A10 first, so the order has to
    // come from the statement. The last item has an empty code; no test expects a row for it, and
    // A10 being in row 2 shows that it takes none ahead of the others. C1 has an empty status and
    // D1 a NULL one.
    void addItems()
    {
        addItem("A2", "Ready", "Vedaruz", "Tabung Dua", "12.50");
        addItem("A10", "Out", "Vedaruz", "Tabung Sepuluh", "75000",
                {"P1", "Budi", "Jl. Mawar Merah No. 12, Bandung", "0812"},
                "2026-12-01 09:30:00");
        addItem("B1", "Out", "Oksigen", "Tabung Oksigen", "90000",
                {"P2", "Sari", "Jl. Melati", "0813"}, "2026-11-30 00:00:00");
        addItem("C1", "", "Vedaruz");
        addItem("D1", QVariant(), QVariant(), QVariant(), QVariant());
        addItem("", "Ready", "Vedaruz");
    }

    QStringList filesInDocuments() const
    {
        // Hidden and system entries are listed too, so that a leftover working file would show up
        // in the comparisons.
        QStringList names = QDir(documents()).entryList(QDir::Files | QDir::Hidden
                                                        | QDir::System);
        names.sort();
        return names;
    }

    // Runs the export of the items passing the filter into a file of its own.
    WorkbookXml exportDirect(const QString &status)
    {
        // itemExportStatement fills the list while it builds the SQL, so it must run before open()
        // takes both.
        QVariantList parameters;
        const QString sql = itemExportStatement(status, parameters);
        RecordSet items;
        items.open(sql, parameters);
        const QString path = m_temp->folder() + QStringLiteral("/direct.xlsx");
        // Without this a failed write could go unnoticed, because the workbook of an earlier call
        // would be read instead.
        QFile::remove(path);
        const QString error = writeItemWorkbook(items, path);
        // The error is logged, not checked, since this helper has to return a workbook; the
        // caller's checks on its contents then fail.
        if (!error.isEmpty())
            qWarning() << error;
        return readWorkbookXml(path);
    }

    // Writes a file that holds nothing but a shell line. The tests need it to exist and to carry
    // the wanted execute permission, as starts are recorded by the process seam.
    QString makeProgram(const QString &name, bool executable = true) const
    {
        const QString path = m_temp->folder() + QLatin1Char('/') + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n");
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFile::ExeOwner);
        return path;
    }

    // The item window's first fill, 200 ms after it opens, has run.
    void waitForFirstFill()
    {
        auto *firstFill = m_window->findChild<QTimer *>(QStringLiteral("TimerIsiLV1Load"));
        QVERIFY(firstFill);
        // Runs the event loop until the timer has stopped, for without it the timer could not
        // fire. A filter typed before that would be set back by the fill.
        QTRY_VERIFY(!firstFill->isActive());
    }

    // The filters and the search are set as a user sets them.
    void filterAsTyped()
    {
        // All three narrowings are set, yet the window tests expect both A10 and B1. B1 has
        // another Isi and does not match the search, so this shows that the status alone decides
        // what is exported.
        auto *isi = m_window->findChild<QComboBox *>(QStringLiteral("TxtIsi"));
        auto *status = m_window->findChild<QComboBox *>(QStringLiteral("TxtStatus"));
        auto *search = m_window->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
        // Key clicks insert into the text already there, so each field is emptied first.
        isi->lineEdit()->clear();
        QTest::keyClicks(isi->lineEdit(), QStringLiteral("Vedaruz"));
        status->lineEdit()->clear();
        QTest::keyClicks(status->lineEdit(), QStringLiteral("Out"));
        search->clear();
        QTest::keyClicks(search, QStringLiteral("A10"));
        QTest::keyClick(search, Qt::Key_Return);
    }

private slots:
    // QtTest calls this before each test function and again for each data row, so no row sees the
    // items or files of another. The order matters: the paths need m_temp, and the schema calls
    // need the open database.
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        QCOMPARE(useHomeFolder(home()), documents());
        m_temporary = std::make_unique<TemporaryFolderInPlace>(m_temp->folder()
                                                               + QStringLiteral("/tmp"));
        // A new set for each row, so that counts such as one message shown start from zero.
        m_seams = TestSeams::install();
        QVERIFY(m_temp->open());
        CreateSchemaTables();
        AddSchemaColumns();
        programState().CurrentOperatorName = QStringLiteral("Admin");
    }

    // QtTest runs this after a failed or skipped test as well. The window goes first, while the
    // database it works on is still there.
    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
        // unwritableFolderFails may leave the folder read-only, and a folder without write
        // permission cannot be emptied when the temporary tree is removed.
        QFile::setPermissions(documents(), QFile::ReadOwner | QFile::WriteOwner
                                               | QFile::ExeOwner);
        setKnownSpreadsheetPrograms(std::nullopt);
        // Its folder lies inside that of m_temp, so it has to be given up first.
        m_temporary.reset();
        m_temp.reset();
    }

    void filters_data()
    {
        QTest::addColumn<bool>("withItems");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("codes");
        // Codes sort as text, so A10 comes before A2: the second characters, 1 and 2, decide.
        const QStringList all = {"A10", "A2", "B1", "C1", "D1"};
        QTest::newRow("SEMUA") << true << "SEMUA" << all;
        QTest::newRow("semua") << true << "semua" << all;
        QTest::newRow("blanks around") << true << " Semua " << all;
        QTest::newRow("Out") << true << "Out" << QStringList{"A10", "B1"};
        QTest::newRow("other case") << true << "out" << QStringList{"A10", "B1"};
        // Blanks around are ignored for the word that means all items, but not for a status: "
        // Semua " gives all five codes and " Out" none. Upper and lower case make no difference to
        // either.
        QTest::newRow("blank kept") << true << " Out" << QStringList{};
        // An empty status selects C1, whose status is an empty text, and not D1, whose status is
        // NULL.
        QTest::newRow("empty status") << true << "" << QStringList{"C1"};
        QTest::newRow("nobody's") << true << "Rusak" << QStringList{};
        QTest::newRow("empty table") << false << "SEMUA" << QStringList{};
    }

    void filters()
    {
        QFETCH(bool, withItems);
        QFETCH(QString, status);
        QFETCH(QStringList, codes);
        if (withItems)
            addItems();
        const WorkbookXml book = exportDirect(status);
        QVERIFY(book.valid);
        QCOMPARE(book.column('A'), codes);
        // The headings are checked in each row, also where no item passes, so an empty result
        // still has to give a sheet with headings. With eleven headings c ends at 10, which makes
        // K1.
        for (int c = 0; c < kHeadings.size(); ++c)
            QCOMPARE(book.text(QChar('A' + c) + QStringLiteral("1")), kHeadings.at(c));
    }

    void headingRowIsBoldBlue()
    {
        addItems();
        const WorkbookXml book = exportDirect(QStringLiteral("SEMUA"));
        // The format reaches past the last heading: L1 to Z1 are formatted cells without text, and
        // AA1 is the first that must not exist.
        for (const QString ref : {"A1", "F1", "K1", "L1", "Z1"}) {
            QVERIFY2(book.cells.contains(ref), qPrintable(ref));
            QVERIFY2(book.font(ref).bold, qPrintable(ref));
            QCOMPARE(book.font(ref).colour, QStringLiteral("FF0000FF"));
        }
        QVERIFY(!book.cells.contains(QStringLiteral("AA1")));
        QVERIFY(book.text(QStringLiteral("L1")).isEmpty());
        QVERIFY(!book.font(QStringLiteral("A2")).bold);
        QVERIFY(!book.font(QStringLiteral("B2")).bold);
    }

    void valuesAsStored()
    {
        addItems();
        const WorkbookXml book = exportDirect(QStringLiteral("SEMUA"));
        // Row 2 is A10, row 3 A2, row 4 B1, row 5 C1, row 6 D1.
        QCOMPARE(book.text("D3"), QStringLiteral("12.50"));
        // As a number 12.50 would lose its last zero, so a price whose text would change is kept
        // as text.
        QVERIFY(book.cells.value("D3").isString);
        // A price that reads as a number is one, so that the sheet can add it up.
        QVERIFY(book.cells.value("E2").isNumber());
        QCOMPARE(book.text("E2"), QStringLiteral("75000"));
        QCOMPARE(book.text("I2"), QStringLiteral("Jl. Mawar Merah No. 12, Bandung"));
        QCOMPARE(book.text("J4"), QStringLiteral("0813"));
        // Empty and NULL fields leave no cell.
        QVERIFY(!book.cells.contains("F5"));
        for (const QString ref : {"B6", "C6", "D6", "E6", "F6", "G6", "K6", "G3", "K3"})
            QVERIFY2(!book.cells.contains(ref), qPrintable(ref));
        QCOMPARE(book.text("A6"), QStringLiteral("D1"));

        // The rental date is a date-time cell shown as a spreadsheet shows a date.
        const WorkbookCell rented = book.cells.value("K2");
        QVERIFY(!rented.isString);
        // Half past nine is 0.3958333... of a day and has no exact value, hence the tolerance of a
        // millionth of a day, less than a tenth of a second. Midnight gives a whole number, so K4
        // is compared exactly.
        QVERIFY(qAbs(rented.text.toDouble()
                     - excelSerial(QDateTime(QDate(2026, 12, 1), QTime(9, 30))))
                < 1e-6);
        // A rental with a time of day gets another number format than one at midnight, which K4
        // shows below.
        QCOMPARE(book.numberFormat("K2"), 22);
        QCOMPARE(book.text("K4").toDouble(), excelSerial(QDateTime(QDate(2026, 11, 30),
                                                                    QTime(0, 0))));
        QCOMPARE(book.numberFormat("K4"), 14);
    }

    void priceCells_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("number");
        QTest::newRow("whole") << "75000" << true;
        QTest::newRow("fraction") << "12.5" << true;
        // The limit itself is still a number and one more is text. Spreadsheets keep 15
        // significant digits, so the final 1 of the next row's price would be lost in a numeric
        // cell.
        QTest::newRow("10^15") << "1000000000000000" << true;
        QTest::newRow("past 10^15") << "1000000000000001" << false;
        QTest::newRow("grouped with a word") << "15.000 rb" << false;
        QTest::newRow("leading zero") << "075000" << false;
    }

    // Both prices are numbers where they read as one; codes and telephone numbers made of
    // digits stay texts with their leading zeros.
    void priceCells()
    {
        QFETCH(QString, price);
        QFETCH(bool, number);
        // Code, name, renter's code and telephone all consist of digits here, so a writer that
        // judged by the look of the text alone, and not by the column, would turn them into
        // numbers.
        addItem("00123", "Out", "Vedaruz", "0042", price, {"007", "Budi", "Jl", "08123"},
                "2026-12-01 09:30:00");
        const WorkbookXml book = exportDirect(QStringLiteral("SEMUA"));
        for (const char *ref : {"D2", "E2"}) {
            QCOMPARE(book.text(ref), price);
            QCOMPARE(book.cells.value(ref).isNumber(), number);
            QCOMPARE(book.cells.value(ref).isString, !number);
        }
        for (const auto &[ref, text] : {std::pair{"A2", "00123"}, std::pair{"B2", "0042"},
                                        std::pair{"G2", "007"}, std::pair{"J2", "08123"}}) {
            QCOMPARE(book.text(ref), QLatin1String(text));
            QVERIFY2(book.cells.value(ref).isString, ref);
        }
    }

    void unreadableDateKeepsItsText()
    {
        // The text cannot be read as a date; it must reach the sheet as it is and not be dropped
        // or turned into a wrong date.
        addItem("A1", "Out", "Vedaruz", "Tabung", "1", {"P1", "Budi", "Jl", "1"},
                "kemarin sore");
        const WorkbookXml book = exportDirect(QStringLiteral("SEMUA"));
        QCOMPARE(book.text("K2"), QStringLiteral("kemarin sore"));
        QVERIFY(book.cells.value("K2").isString);
    }

    void columnsFitTheirContents()
    {
        addItems();
        const WorkbookXml book = exportDirect(QStringLiteral("SEMUA"));
        for (int c = 1; c <= kHeadings.size(); ++c)
            QVERIFY2(book.widths.contains(c), qPrintable(QString::number(c)));
        // Short codes narrow column A below the default width; a long address widens I.
        QVERIFY(book.widths.value(1) < 8.43);
        QVERIFY(book.widths.value(1) >= 4);
        // The address of A10 is 31 characters long, and the column has to hold all of it.
        QVERIFY(book.widths.value(9) >= 31);
        QVERIFY(book.widths.value(9) > book.widths.value(10));
        // The width must suit the date as displayed, 14 characters here, and not the shorter
        // heading.
        QVERIFY(book.widths.value(11) >= QStringLiteral("12/1/2026 9:30").size());
    }

    void fileNames_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("chosen");
        const QString base = QStringLiteral("Data Barang 2026-12-13 07.05.00");
        QTest::newRow("free") << QStringList{} << base + ".xlsx";
        QTest::newRow("taken") << QStringList{base + ".xlsx"} << base + " (2).xlsx";
        QTest::newRow("two taken") << QStringList{base + ".xlsx", base + " (2).xlsx"}
                                   << base + " (3).xlsx";
        // The number is used when the plain name is taken; a file that already has (2) does not
        // matter while the plain name is free.
        QTest::newRow("only second taken") << QStringList{base + " (2).xlsx"}
                                           << base + ".xlsx";
        QTest::newRow("other second") << QStringList{"Data Barang 2026-12-13 07.05.01.xlsx"}
                                      << base + ".xlsx";
    }

    void fileNames()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, chosen);
        const QString folder = m_temp->folder();
        for (const QString &name : existing) {
            // Opening for writing creates the file, and it is closed at the end of each round. An
            // empty file is enough, as the name alone counts.
            QFile file(folder + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(itemExportFileName(folder, QDateTime(QDate(2026, 12, 13), QTime(7, 5))),
                 folder + QLatin1Char('/') + chosen);
    }

    void exportThroughWindow()
    {
        addItems();
        // A spreadsheet program that opens the file as given, whatever this machine has.
        const QString calc = makeProgram(QStringLiteral("calc"));
        // The first entry does not exist, so the export has to pass over it and take the second.
        setKnownSpreadsheetPrograms(QList<SpreadsheetProgram>{
            {m_temp->folder() + QStringLiteral("/missing"), {}}, {calc, {"--calc"}}});
        m_window = new AaBarang;
        m_window->resize(900, 600);
        m_window->show();
        // Past the delayed first fill, which sets the status filter back.
        waitForFirstFill();
        filterAsTyped();
        auto *button = m_window->findChild<BubbleButton *>(QStringLiteral("CmdEksportFilter"));
        // The checks below do not wait, so the file, the message and the start must all be done
        // when the click returns.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());

        QCOMPARE(m_seams.messages->shown.size(), 1);
        const MessageRequest told = m_seams.messages->shown.at(0);
        QCOMPARE(told.icon, MsgIcon::Information);
        QCOMPARE(told.text, QStringLiteral("Data barang telah diekspor ke:\r\n") + firstExport());
        QCOMPARE(filesInDocuments(), QStringList{QFileInfo(firstExport()).fileName()});
        const WorkbookXml book = readWorkbookXml(firstExport());
        QCOMPARE(book.column('A'), QStringList({"A10", "B1"}));
        QCOMPARE(book.text("G3"), QStringLiteral("P2"));

        // Only an installed program of the table is started, with the file.
        QStringList started;
        // Programs and arguments go into one flat list, so a single comparison also proves that
        // there was exactly one start.
        for (const auto &start : m_seams.processes->started)
            started << start.program << start.arguments;
        QCOMPARE(started, (QStringList{calc, "--calc", firstExport()}));
    }

    // LibreOffice gets the export as a new untitled document; the workbook waits in a
    // temporary folder until LibreOffice has ended, and no file goes to the documents.
    void exportThroughWindowOpensUntitled()
    {
        addItems();
        const QString libreOffice = makeProgram(QStringLiteral("soffice"));
        // The third field selects the other way of opening: the run is recorded in runs, with an
        // end the test can set off, and no message is shown.
        setKnownSpreadsheetPrograms(
            QList<SpreadsheetProgram>{{libreOffice, {"--calc", "-n"}, true}});
        m_window = new AaBarang;
        m_window->resize(900, 600);
        m_window->show();
        waitForFirstFill();
        filterAsTyped();
        auto *button = m_window->findChild<BubbleButton *>(QStringLiteral("CmdEksportFilter"));
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());

        QVERIFY(m_seams.messages->shown.isEmpty());
        QCOMPARE(filesInDocuments(), QStringList{});
        QCOMPARE(m_seams.processes->runs.size(), 1);
        const ProcessRun run = m_seams.processes->runs.at(0);
        QCOMPARE(run.program, libreOffice);
        QCOMPARE(run.arguments.mid(0, 2), (QStringList{"--calc", "-n"}));
        const QString path = run.arguments.value(2);
        QCOMPARE(QFileInfo(path).fileName(), QFileInfo(firstExport()).fileName());
        // The workbook has a folder of its own directly below the temporary path, which lets it
        // keep the usual file name without a number.
        QCOMPARE(QFileInfo(QFileInfo(path).absolutePath()).absolutePath(), QDir::tempPath());
        QCOMPARE(readWorkbookXml(path).column('A'), QStringList({"A10", "B1"}));

        // The workbook was still readable just above; the end of the run is what removes both the
        // file and its folder.
        m_seams.processes->endRun(0, 0);
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(untitledWorkbookFolders(), QStringList{});
        QCOMPARE(filesInDocuments(), QStringList{});
    }

    void twoExportsTwoFiles()
    {
        addItems();
        exportItems(QStringLiteral("Out"), nullptr, {});
        // No item is Out any more, so the second export holds no codes. Had it replaced the first
        // file, A10 and B1 would be missing there.
        QVERIFY(executeSql(QStringLiteral("UPDATE MASTERBARANG SET Status = 'Ready'")));
        exportItems(QStringLiteral("Out"), nullptr, {});
        const QString second = documents()
                               + QStringLiteral("/Data Barang 2026-12-13 07.05.00 (2).xlsx");
        QStringList names = {QFileInfo(firstExport()).fileName(), QFileInfo(second).fileName()};
        // The numbered name sorts first, because a blank comes before a dot, so the expected list
        // is sorted the same way as the folder listing.
        names.sort();
        QCOMPARE(filesInDocuments(), names);
        QCOMPARE(readWorkbookXml(firstExport()).column('A'), QStringList({"A10", "B1"}));
        QCOMPARE(readWorkbookXml(second).column('A'), QStringList{});
        QCOMPARE(m_seams.messages->shown.size(), 2);
        QVERIFY(m_seams.messages->shown.at(1).text.endsWith(second));

        // One second later the plain name is free again, so no number is added.
        m_seams.clock->moment = m_seams.clock->moment.addSecs(1);
        exportItems(QStringLiteral("SEMUA"), nullptr, {});
        QVERIFY(QFile::exists(documents()
                              + QStringLiteral("/Data Barang 2026-12-13 07.05.01.xlsx")));
    }

    void exportGetsTheModeOfAnyNewFile()
    {
        exportItems(QStringLiteral("SEMUA"), nullptr, {});
        // A file made the ordinary way in the same folder shows which permissions this process
        // gives by default. It is removed before the folder is listed.
        QFile probe(documents() + QStringLiteral("/probe"));
        QVERIFY(probe.open(QIODevice::WriteOnly));
        probe.close();
        const QFile::Permissions usual = probe.permissions();
        probe.remove();
        // The comparison needs a default that lets others read. Under a stricter one, a workbook
        // left with the private mode of a temporary file would pass as well.
        QVERIFY(usual & QFile::ReadOther);
        QCOMPARE(QFile::permissions(firstExport()), usual);
        QCOMPARE(filesInDocuments(), QStringList{QFileInfo(firstExport()).fileName()});
    }

    void programStart_data()
    {
        QTest::addColumn<QStringList>("candidates"); // "name" or "name!" (not executable)
        QTest::addColumn<bool>("startSucceeds");
        QTest::addColumn<QStringList>("tried");
        QTest::newRow("first installed")
            << QStringList{"missing", "calc", "open"} << true << QStringList{"calc"};
        QTest::newRow("not executable skipped")
            << QStringList{"calc!", "open"} << true << QStringList{"open"};
        QTest::newRow("none installed") << QStringList{"missing"} << true << QStringList{};
        // The seam refuses each start in this row, so the export goes through the whole list in
        // order.
        QTest::newRow("failed start tries next")
            << QStringList{"calc", "open"} << false << QStringList{"calc", "open"};
    }

    void programStart()
    {
        QFETCH(QStringList, candidates);
        QFETCH(bool, startSucceeds);
        QFETCH(QStringList, tried);
        QList<SpreadsheetProgram> programs;
        for (QString name : candidates) {
            const bool executable = !name.endsWith(QLatin1Char('!'));
            name.remove(QLatin1Char('!'));
            const QString path = name == QLatin1String("missing")
                                     ? m_temp->folder() + QStringLiteral("/missing")
                                     : makeProgram(name, executable);
            // Each program gets its own name as an argument, which shows that arguments are not
            // mixed up between candidates.
            programs.append({path, {QStringLiteral("--") + name}});
        }
        m_seams.processes->startSucceeds = startSucceeds;
        exportItems(QStringLiteral("SEMUA"), nullptr, programs);

        // A program that does not start is told of from the event loop.
        QTRY_COMPARE(m_seams.processes->started.size(), tried.size());
        for (int i = 0; i < tried.size(); ++i) {
            const auto start = m_seams.processes->started.at(i);
            QCOMPARE(start.program, m_temp->folder() + QLatin1Char('/') + tried.at(i));
            QCOMPARE(start.arguments, QStringList({"--" + tried.at(i), firstExport()}));
        }
        // The message tells of the written file, so it comes once and as information even when no
        // program is installed or none starts.
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.at(0).icon, MsgIcon::Information);
    }

    // A statement that cannot run writes no workbook, not one of headings alone.
    void failedStatementSaysSoAndLeavesNoFile()
    {
        addItems();
        QVERIFY(executeSql(QStringLiteral("DROP TABLE MASTERBARANG")));
        exportItems(QStringLiteral("SEMUA"), nullptr,
                    {{makeProgram(QStringLiteral("calc")), {}}});
        QVERIFY(!QFile::exists(firstExport()));
        QCOMPARE(filesInDocuments(), QStringList{});
        QCOMPARE(m_seams.messages->shown.size(), 1);
        const MessageRequest told = m_seams.messages->shown.at(0);
        QCOMPARE(told.title, QStringLiteral("Gagal"));
        QCOMPARE(told.icon, MsgIcon::Warning);
        const QString lead = QStringLiteral("Data barang gagal diekspor.\r\n");
        QVERIFY2(told.text.startsWith(lead), qPrintable(told.text));
        // Something must follow the fixed lead, so that the user also gets a reason.
        QVERIFY(told.text.size() > lead.size());
        QVERIFY(m_seams.processes->started.isEmpty());
    }

    void unwritableFolderFails_data()
    {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("a file in the folder's place") << false;
        QTest::newRow("read-only folder") << true;
    }

    void unwritableFolderFails()
    {
        QFETCH(bool, readOnlyFolder);
        addItems();
        // For a user whom permissions do not bind the write would succeed, so the row is skipped
        // and not failed.
        if (!spoilDocumentsFolder(documents(), readOnlyFolder))
            QSKIP("Permissions do not bind this user (root)");
        // Taken after the folder is spoiled, so that a difference can come from the export alone.
        // The fake program is written beside the home folder and does not disturb the comparison.
        const QStringList homeBefore = QDir(home()).entryList(QDir::AllEntries | QDir::Hidden);
        exportItems(QStringLiteral("SEMUA"), nullptr,
                    {{makeProgram(QStringLiteral("calc")), {}}});

        QCOMPARE(m_seams.messages->shown.size(), 1);
        const MessageRequest told = m_seams.messages->shown.at(0);
        QCOMPARE(told.title, QStringLiteral("Gagal"));
        QCOMPARE(told.icon, MsgIcon::Warning);
        QVERIFY(told.text.startsWith(QStringLiteral("Data barang gagal diekspor.\r\n")));
        QVERIFY(told.text.size() > QStringLiteral("Data barang gagal diekspor.\r\n").size());
        QVERIFY(m_seams.processes->started.isEmpty());
        QCOMPARE(QDir(home()).entryList(QDir::AllEntries | QDir::Hidden), homeBefore);
        if (readOnlyFolder)
            QCOMPARE(filesInDocuments(), QStringList{});
    }

    void writeErrorLeavesNoFile()
    {
        addItems();
        RecordSet items;
        QVariantList parameters;
        // The items open without error, so the failure below can come from the path alone, whose
        // folder does not exist.
        QVERIFY(items.open(itemExportStatement(QStringLiteral("SEMUA"), parameters),
                           parameters));
        const QString path = m_temp->folder() + QStringLiteral("/no such folder/x.xlsx");
        QVERIFY(!writeItemWorkbook(items, path).isEmpty());
        QVERIFY(!QFile::exists(path));
    }
};

// The window tests need the application object this macro creates. The moc file is included after
// it because a class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestItemExport)
#include "tst_itemexport.moc"
