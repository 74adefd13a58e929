/*
 * Clicks the template button of the import windows and checks the workbook that comes of it. The
 * tests follow the workbook from the click to the program asked to open it, read it back with the
 * reader of the import, and take fonts and widths from its XML. Two outcomes are covered: a file
 * saved in the documents folder and announced by a message, and an untitled document in a
 * temporary folder that goes when the program ends. Each test has its own database, home and
 * temporary folder; windows are closed before these are removed.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "HomeFolder.h"
#include "ImportWindowFixture.h"
#include "SheetRowTexts.h"
#include "TempDatabase.h"
#include "WorkbookXml.h"

#include "app/FrmUtama.h"
#include "import/ImportWindows.h"
#include "import/SpreadsheetReader.h"
#include "ui/Fonts.h"

#include <QComboBox>
#include <QDir>
#include <QStandardPaths>
#include <QtTest>

// The template of each import window: a new workbook in the documents folder, read back
// as the import reads it.
class TestImportTemplate : public QObject
{
    Q_OBJECT

private:
    // The other folders of a test (home, tmp, the fake program) lie inside this one's folder, so
    // it is created first and released last.
    std::unique_ptr<TempDatabase> m_temp;
    std::unique_ptr<TemporaryFolderInPlace> m_temporary;
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;

    QString home() const { return m_temp->folder() + QStringLiteral("/home"); }
    QString documents() const { return home() + QStringLiteral("/Documents"); }
    // Hidden files count too, so a leftover lock or partial file fails a comparison just as a
    // second workbook would. A folder that does not exist gives an empty list, the same as an
    // empty one.
    QStringList filesInDocuments() const
    {
        QStringList names = QDir(documents()).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }
    // Gives a path that exists and is executable by its owner. The tests compare this path with
    // the recorded process requests; what the script would do plays no part.
    QString fakeProgram() const
    {
        const QString path = m_temp->folder() + QStringLiteral("/lembar");
        QFile program(path);
        if (program.open(QIODevice::WriteOnly))
            program.write("#!/bin/sh\n");
        program.close();
        program.setPermissions(program.permissions() | QFile::ExeOwner);
        return path;
    }

private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        registerImportWindows();
    }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        // Comparing the returned folder ties documents() to the place the application will write
        // to; if the two differed, filesInDocuments() would look at the wrong folder and the
        // checks for an empty one would prove nothing.
        QCOMPARE(useHomeFolder(home()), documents());
        m_temporary = std::make_unique<TemporaryFolderInPlace>(m_temp->folder()
                                                               + QStringLiteral("/tmp"));
        m_seams = TestSeams::install();
        QVERIFY(m_temp->openWithSchema());
        m_main = openMainWindowAs(QStringLiteral("admin"), QStringLiteral("palvessa"));
        m_main->resize(1366, 768);
    }

    void cleanup()
    {
        // The windows go first, while the database and folders they work with still exist.
        closeWindows({QStringLiteral("FrmUtama")});
        flushDeletes();
        m_main = nullptr;
        // The list set in templateOpensUntitled outlives that test's objects. Without this reset a
        // later test would be offered a program in a folder already removed, and
        // installedLibreOfficeGetsTheTemplateUntitled would not see the machine's own.
        setKnownSpreadsheetPrograms(std::nullopt);
        // Before m_temp, because this folder lies inside that one.
        m_temporary.reset();
        m_temp.reset();
    }

    // The count and the fourth caption are written out here because the full expected list is
    // taken from the window itself: a column lost from its column set would change both sides of
    // that comparison, but not these numbers.
    void templateReadsBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("captions");
        QTest::addColumn<QString>("fourth");
        QTest::newRow("items") << "FfImport1" << "Template Import Data Buku" << 16 << "Penerbit";
        QTest::newRow("siswa") << "FfImportSiswa" << "Template Import Data Siswa" << 10
                               << "Jurusan";
        QTest::newRow("mahasiswa") << "FfImportMahasiswa" << "Template Import Data Mahasiswa"
                                   << 11 << "Jurusan";
        QTest::newRow("guru") << "FfImportGuru" << "Template Import Data Guru" << 7 << "Alamat";
        QTest::newRow("dosen") << "FfImportDosen" << "Template Import Data Dosen" << 9
                               << "Jurusan";
        QTest::newRow("staff") << "FfImportStaff" << "Template Import Data Staff" << 9
                               << "SubDivisi";
        QTest::newRow("umum") << "FfImportUmum" << "Template Import Data Anggota" << 11
                              << "Perusahaan";
    }

    void templateReadsBack()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        QFETCH(int, captions);
        QFETCH(QString, fourth);
        ImportWindow *window = openImportWindow(name);
        QVERIFY(window);
        const QString program = fakeProgram();
        // The window gets its own list of one program, without the third field that
        // templateOpensUntitled sets to true. The file is therefore saved in the documents folder
        // and the program merely started with it.
        window->setSpreadsheetPrograms({{program, {QStringLiteral("--baru")}}});
        clickAtCentre(window, "CmdTemplate");

        // The time in the name is compared to the second, so it has to come from a fixed clock and
        // not from the machine's.
        const QString path = documents() + QLatin1Char('/') + fileName
                             + QStringLiteral(" 2026-12-13 07.05.00.xlsx");
        QCOMPARE(filesInDocuments(), QStringList{QFileInfo(path).fileName()});
        QCOMPARE(m_seams.processes->started.size(), 1);
        QCOMPARE(m_seams.processes->started.at(0).program, program);
        // The program's own arguments come first and the file last.
        QCOMPARE(m_seams.processes->started.at(0).arguments,
                 (QStringList{QStringLiteral("--baru"), path}));
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QVERIFY2(m_seams.messages->shown.at(0).text.contains(path),
                 qPrintable(m_seams.messages->shown.at(0).text));

        // Read as the import reads it: one sheet, the captions in row 1 and nothing else.
        QString error;
        std::unique_ptr<SpreadsheetReader> reader = openSpreadsheet(path, error);
        QVERIFY2(reader, qPrintable(error));
        QCOMPARE(reader->sheetNames(), QStringList{"Sheet1"});
        QList<QStringList> rows;
        // Returning true asks for the next row, so a second row would be collected and fail the
        // count below. readSheet answers with an error text, empty on success.
        QVERIFY(reader->readSheet(QStringLiteral("Sheet1"), [&rows](const SheetRow &cells) {
                    rows << sheetRowTexts(cells);
                    return true;
                }).isEmpty());
        QCOMPARE(rows.size(), 1);
        QStringList expected;
        for (const ImportColumn &column : window->columnSet().columns)
            expected << column.caption;
        // Row 1 is formatted out to Z, so the reader may return empty cells after the captions:
        // for 7 captions up to 19 of them. Trimming stops at the expected length, so a caption
        // that is blank or absent still shows as a difference.
        while (rows.at(0).size() > expected.size() && rows.at(0).last().isEmpty())
            rows[0].removeLast();
        QCOMPARE(rows.at(0), expected);
        QCOMPARE(expected.size(), captions);
        QCOMPARE(expected.at(0), QStringLiteral("Kode"));
        QCOMPARE(expected.at(3), fourth);
        QCOMPARE(expected.last(), QStringLiteral("keterangan"));

        // Bold blue over A1:Z1, the empty cells after the captions too; widths fitted.
        const WorkbookXml xml = readWorkbookXml(path);
        QVERIFY(xml.valid);
        // P is column 16, the last caption of the items template and an empty cell in the others;
        // Z lies past the captions of every template in the table.
        for (const char *ref : {"A1", "D1", "P1", "Z1"}) {
            QVERIFY2(xml.font(QLatin1String(ref)).bold, ref);
            QCOMPARE(xml.font(QLatin1String(ref)).colour, QStringLiteral("FF0000FF"));
        }
        QVERIFY(xml.cells.value(QStringLiteral("A1")).isString);
        // AA is the first column after Z, where the formatting must end.
        QVERIFY(!xml.cells.contains(QStringLiteral("AA1")));
        QCOMPARE(xml.lastRow(), 1);
        // value() gives 0 for a column without an entry, so this demands a width written in the
        // file.
        QVERIFY(xml.widths.value(2) > 0);
    }

    // A second click must not overwrite the first file. The names are compared at both ends, which
    // leaves room for whatever keeps them apart.
    void twoClicksTwoFiles()
    {
        ImportWindow *window = openImportWindow(QStringLiteral("FfImportGuru"));
        // With no program to start, each click still has to save its file and show its message.
        window->setSpreadsheetPrograms({});
        clickAtCentre(window, "CmdTemplate");
        clickAtCentre(window, "CmdTemplate");
        const QStringList files = filesInDocuments();
        QCOMPARE(files.size(), 2);
        for (const QString &name : files)
            QVERIFY2(name.startsWith(QStringLiteral("Template Import Data Guru 2026-12-13"))
                         && name.endsWith(QStringLiteral(".xlsx")),
                     qPrintable(name));
        QCOMPARE(m_seams.messages->shown.size(), 2);
    }

    void filledTemplatePreviewsEveryColumn_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"FfImport1", "FfImportSiswa", "FfImportMahasiswa", "FfImportGuru",
                                 "FfImportDosen", "FfImportStaff", "FfImportUmum"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // Closes the circle between writer and importer: the headings the template writes must be
    // those the preview looks for. Each cell holds its own number, so two swapped columns would
    // show.
    void filledTemplatePreviewsEveryColumn()
    {
        QFETCH(QString, name);
        ImportWindow *window = openImportWindow(name);
        // The template's own sheet with a row filled by the user under its captions.
        const WorkbookSheet sheet = importTemplateSheet(window->columnSet());
        const int count = int(sheet.headings.size());
        bool given = false;
        const QString path = m_temp->folder() + QStringLiteral("/diisi.xlsx");
        // The writer asks for rows until it gets false, so the flag hands out exactly one. For
        // FfImportGuru that row runs from "isi 1" to "isi 7".
        QVERIFY(writeWorkbook(path, sheet, [&](QVariantList &row) {
                    if (given)
                        return false;
                    given = true;
                    row.clear();
                    for (int k = 1; k <= count; ++k)
                        row << QStringLiteral("isi %1").arg(k);
                    return true;
                }).isEmpty());
        m_seams.messages->openAnswers.enqueue(path);
        clickAtCentre(window, "CmdCari");
        chooseEntry(window->sheets(), QStringLiteral("Sheet1"));
        QCOMPARE(window->rows()->rowCount(), 1);
        // Captions start at preview column 1, as column 0 holds the running number.
        for (int k = 1; k <= count; ++k)
            QCOMPARE(window->rows()->cell(0, k), QStringLiteral("isi %1").arg(k));
    }

    // Where LibreOffice is installed the template opens in it as a new untitled document:
    // closing it unsaved leaves nothing, in the documents folder or elsewhere.
    void templateOpensUntitled()
    {
        const QString libreOffice = fakeProgram();
        // The third field, true, selects the untitled way. Here the list is set for the whole
        // process and not on the window.
        setKnownSpreadsheetPrograms(
            QList<SpreadsheetProgram>{{libreOffice, {"--calc", "-n"}, true}});
        ImportWindow *window = openImportWindow(QStringLiteral("FfImportGuru"));
        clickAtCentre(window, "CmdTemplate");

        // This way is recorded in runs, whose end can be reported later, where templateReadsBack
        // looks in started.
        QCOMPARE(m_seams.processes->runs.size(), 1);
        const ProcessRun run = m_seams.processes->runs.at(0);
        QCOMPARE(run.program, libreOffice);
        QCOMPARE(run.arguments.mid(0, 2), (QStringList{"--calc", "-n"}));
        QCOMPARE(run.arguments.size(), 3);
        const QString path = run.arguments.at(2);
        QCOMPARE(untitledWorkbookFolders().size(), 1);
        // QDir::tempPath() is the test's own folder here, so documents left by other programs
        // cannot disturb the count.
        QCOMPARE(QFileInfo(path).absolutePath(),
                 QDir::tempPath() + QLatin1Char('/') + untitledWorkbookFolders().at(0));
        QVERIFY(m_seams.messages->shown.isEmpty());
        QCOMPARE(filesInDocuments(), QStringList{});

        QString error;
        std::unique_ptr<SpreadsheetReader> reader = openSpreadsheet(path, error);
        QVERIFY2(reader, qPrintable(error));
        QStringList heading;
        // One row is enough; returning false stops the reading and does not count as an error.
        // Cells after the seven captions are cut off below.
        QVERIFY(reader->readSheet(QStringLiteral("Sheet1"), [&heading](const SheetRow &cells) {
                    heading = sheetRowTexts(cells);
                    return false;
                }).isEmpty());
        QCOMPARE(heading.mid(0, 7), (QStringList{"Kode", "Nama", "Kelamin", "Alamat", "telpon",
                                                 "Maksimum", "keterangan"}));
        // The reader goes first, so that it holds nothing open in the folder whose removal is
        // checked next.
        reader.reset();

        // LibreOffice has taken the document; the closed one leaves nothing behind.
        m_seams.processes->endRun(0, 0);
        // The end of the run is what triggers the removal; before it the folder was still there.
        QCOMPARE(untitledWorkbookFolders(), QStringList{});
        QCOMPARE(filesInDocuments(), QStringList{});
    }

    // The program as this machine has it: LibreOffice's own launcher with -n.
    void installedLibreOfficeGetsTheTemplateUntitled()
    {
        if (!QFileInfo(QStringLiteral("/usr/bin/libreoffice")).isExecutable())
            QSKIP("LibreOffice is not installed here");
        // No list is set here, so the window uses what is found on this machine.
        ImportWindow *window = openImportWindow(QStringLiteral("FfImportGuru"));
        clickAtCentre(window, "CmdTemplate");
        QCOMPARE(m_seams.processes->runs.size(), 1);
        QCOMPARE(m_seams.processes->runs.at(0).program, QStringLiteral("/usr/bin/libreoffice"));
        // The third argument is the document's path, which changes from run to run and is left
        // out.
        QCOMPARE(m_seams.processes->runs.at(0).arguments.mid(0, 2),
                 (QStringList{"--calc", "-n"}));
        QVERIFY(m_seams.messages->shown.isEmpty());
        QCOMPARE(filesInDocuments(), QStringList{});
    }
};

// The class with Q_OBJECT stands in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestImportTemplate)
#include "tst_importtemplate.moc"
