/*
 * Drives the import windows through their own controls: browse to a file, choose a sheet, look at
 * the preview, press the process button. Helpers queue the answer to a dialog or question before
 * the click that raises it; the tests then read the recorded messages, the preview cells and the
 * stored rows. Browsing and choosing are separate steps, so the preview may still belong to an
 * earlier file, and several tests fix what becomes of it and what a run may store. Each test
 * starts with a new database and main window.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "ImportWindowFixture.h"
#include "ListDriving.h"
#include "TempDatabase.h"
#include "WorkbookXml.h"

#include "app/FrmUtama.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "import/ImportWindows.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QtTest>

namespace {

// The two spaces at the end belong to the text, as it is compared exactly.
const QString kQuestion =
    QStringLiteral("Apakah anda yakin akan melakukan proses import data ?  ");

// In the order of the preview, where the running number stands in front: the caption at index i is
// shown in preview column i + 1. Kode is column 1, Judul 2, Penerbit 4, Rak 15 and keterangan 16;
// the tests below use these numbers.
const QStringList kBookCaptions = {"Kode",        "Judul",        "Pengarang", "Penerbit",
                                   "TahunTerbit", "TempatTerbit", "Halaman",   "Tinggi",
                                   "ddc",         "isbn",         "Jumlah",    "Sumber",
                                   "Tanggal",     "NoInventaris", "Rak",       "keterangan"};

} // namespace

// The import windows driven as an operator drives them: browse, sheet, preview, process.
class TestImportWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;

    // Builds a path and creates nothing, so a test can also name a file that does not exist.
    QString file(const QString &name) const { return m_temp->folder() + QLatin1Char('/') + name; }
    // The messages of the current test, oldest first. It is a reference to the live list, so its
    // size grows with each message and the tests index it by the order in which messages appeared.
    const QList<MessageRequest> &shown() const { return m_seams.messages->shown; }

    // The operator browses to path in the window; the dialog answers with it.
    void browse(ImportWindow *window, const QString &path)
    {
        // Queued before the click, because the dialog is answered while the click is still being
        // handled. An empty string stands for a cancelled dialog, as cancelChangesNothing uses it.
        m_seams.messages->openAnswers.enqueue(path);
        clickAtCentre(window, "CmdCari");
    }
    void chooseSheet(ImportWindow *window, const QString &sheet)
    {
        chooseEntry(window->sheets(), sheet);
    }
    QStringList sheetEntries(const ImportWindow *window) const
    {
        QStringList names;
        for (int i = 0; i < window->sheets()->count(); ++i)
            names << window->sheets()->itemText(i);
        return names;
    }
    QString pathBox(const ImportWindow *window) const
    {
        return window->findChild<QLineEdit *>(QStringLiteral("txtExcelFile"))->text();
    }
    // A book file whose sheet "Buku" holds the rows under these headings.
    QString bookFile(const QString &name, const QList<QStringList> &rows)
    {
        const QString path = file(name);
        // A failed write gives an empty path, which browse() would pass on as a cancelled dialog;
        // the test then fails on its sheet list or preview.
        if (!writeTestWorkbook(path, {{QStringLiteral("Buku"), rows}}))
            return {};
        return path;
    }
    // Presses the process button with the answer to its question already queued. When the window
    // refuses before asking, the answer is not used and stays in the queue, as in
    // previewOfAnotherFileIsNotStored.
    void process(ImportWindow *window, MsgAnswer answer)
    {
        m_seams.messages->answers.enqueue(answer);
        clickAtCentre(window, "CmdProses");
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
        m_seams = TestSeams::install();
        QVERIFY(m_temp->openWithSchema());
        m_main = openMainWindowAs(QStringLiteral("admin"), QStringLiteral("palvessa"));
        m_main->resize(1366, 768);
    }

    void cleanup()
    {
        // Windows are closed and their pending deletions carried out before the database goes,
        // since the windows may still use it.
        closeWindows({QStringLiteral("FrmUtama")});
        flushDeletes();
        m_main = nullptr;
        m_temp.reset();
    }

    // The captions are spelled out here and not taken from the window, so a change in its column
    // set shows. They leave out NO, which the test puts in front.
    void titleAndHeadings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("items") << "FfImport1" << "IMPORT DATA BUKU" << kBookCaptions;
        QTest::newRow("siswa") << "FfImportSiswa" << "IMPORT DATA SISWA"
                               << QStringList{"Kode", "Nama", "Kelas", "Jurusan",
                                              "TahunAngkatan", "Kelamin", "Alamat", "telpon",
                                              "Maksimum", "keterangan"};
        QTest::newRow("mahasiswa")
            << "FfImportMahasiswa" << "IMPORT DATA MAHASISWA"
            << QStringList{"Kode",    "Nama",   "Fakultas", "Jurusan",
                           "Prodi",   "TahunAngkatan",      "Kelamin",  "Alamat",
                           "telpon",  "Maksimum", "keterangan"};
        QTest::newRow("guru") << "FfImportGuru" << "IMPORT DATA GURU"
                              << QStringList{"Kode", "Nama", "Kelamin", "Alamat", "telpon",
                                             "Maksimum", "keterangan"};
        QTest::newRow("dosen") << "FfImportDosen" << "IMPORT DATA DOSEN"
                               << QStringList{"Kode", "Nama", "Fakultas", "Jurusan",
                                              "Kelamin", "Alamat", "telpon", "Maksimum",
                                              "keterangan"};
        QTest::newRow("staff") << "FfImportStaff" << "IMPORT DATA STAFF"
                               << QStringList{"Kode", "Nama", "Divisi", "SubDivisi",
                                              "Kelamin", "Alamat", "telpon", "Maksimum",
                                              "keterangan"};
        QTest::newRow("umum (its link reads Anggota)")
            << "FfImportUmum" << "IMPORT DATA PELANGGAN UMUM"
            << QStringList{"Kode",      "Nama",        "Pekerjaan", "Perusahaan",
                           "Identitas", "NoIdentitas", "Kelamin",   "Alamat",
                           "telpon",    "Maksimum",    "keterangan"};
    }

    void titleAndHeadings()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QStringList, captions);
        ImportWindow *window = openImportWindow(name);
        QVERIFY(window);
        // The name a window is opened by must also be the name of its class.
        QCOMPARE(QLatin1String(window->metaObject()->className()), name);
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("TxtJudul"))->text(), title);
        QCOMPARE(previewHeadings(window), QStringList{"NO"} + captions);
        // Column 0 is present in the model but has no width, so the operator does not see the
        // running number.
        QCOMPARE(window->list()->columnWidth(0), 0);
        QCOMPARE(window->rows()->rowCount(), 0);
        QVERIFY(qobject_cast<QMdiSubWindow *>(window->parentWidget())->isMaximized());
    }

    // Opening a window twice must give the same one, and closing it must really destroy it, so
    // that the next one starts with no path, sheets or rows.
    void oneInstanceAndFreshAfterKeluar()
    {
        // QPointer turns null when the window is destroyed, which is how the test can tell a
        // deleted window from a hidden one.
        QPointer<ImportWindow> first = openImportWindow(QStringLiteral("FfImportGuru"));
        QCOMPARE(openImportWindow(QStringLiteral("FfImportGuru")), first.data());
        // Seven captions and the running number.
        QCOMPARE(first->rows()->columnCount(), 8);
        browse(first, bookFile(QStringLiteral("a.xlsx"), {{"Kode"}, {"G1"}}));
        QCOMPARE(sheetEntries(first), QStringList{"Buku"});

        clickAtCentre(first, "CmdKeluar");
        // The click may only schedule the deletion; it has to be carried out before the pointer is
        // checked.
        flushDeletes();
        QVERIFY(first.isNull());
        // Closing takes away this one child and leaves FrmMuka open.
        QVERIFY(!m_main->findChildWindow(QStringLiteral("FfImportGuru")));
        QVERIFY(m_main->findChildWindow(QStringLiteral("FrmMuka")));

        ImportWindow *again = openImportWindow(QStringLiteral("FfImportGuru"));
        QCOMPARE(again->rows()->columnCount(), 8);
        QCOMPARE(pathBox(again), QString());
        QCOMPARE(again->sheets()->count(), 0);
    }

    // The names are not in alphabetical order, so a sorted list would fail, and one holds an
    // apostrophe, which must survive both listing and reading.
    void browseListsSheetsInWorkbookOrderNoneChosen()
    {
        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        const QString path = file(QStringLiteral("buku.xlsx"));
        QVERIFY(writeTestWorkbook(path, {{"Zeta", {{"Kode"}, {"Z1"}}},
                                         {"Alpha", {{"Kode"}, {"A1"}}},
                                         {"Buku O'Brien", {{"Kode"}, {"D1"}}}}));
        browse(window, path);
        QCOMPARE(m_seams.messages->fileDialogs.size(), 1);
        QCOMPARE(m_seams.messages->fileDialogs.at(0).filter,
                 QStringLiteral("Excel file (*.xls *.xlsx)"));
        QCOMPARE(pathBox(window), path);
        QCOMPARE(sheetEntries(window), (QStringList{"Zeta", "Alpha", "Buku O'Brien"}));
        // With no sheet chosen there is nothing to preview yet; the operator has to choose even
        // when the file is good.
        QCOMPARE(window->sheets()->currentIndex(), -1);
        QCOMPARE(window->rows()->rowCount(), 0);
        QVERIFY(shown().isEmpty());

        chooseSheet(window, QStringLiteral("Buku O'Brien"));
        QCOMPARE(previewColumn(window, 1), QStringList{"D1"});
        // Going to and fro between sheets must replace the rows each time. If they were added up,
        // column 0 would show more than the single "1".
        chooseSheet(window, QStringLiteral("Zeta"));
        chooseSheet(window, QStringLiteral("Alpha"));
        chooseSheet(window, QStringLiteral("Zeta"));
        QCOMPARE(previewColumn(window, 0), QStringList{"1"});
        QCOMPARE(previewColumn(window, 1), QStringList{"Z1"});

        // A second browse lists the sheets once each and leaves the preview until a choice.
        browse(window, path);
        QCOMPARE(sheetEntries(window), (QStringList{"Zeta", "Alpha", "Buku O'Brien"}));
        QCOMPARE(window->sheets()->currentIndex(), -1);
        QCOMPARE(previewColumn(window, 1), QStringList{"Z1"});
    }

    void previewReadsColumnsByName()
    {
        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        // Another order, letter case of the template, an extra column, most columns missing.
        const QString path = bookFile(QStringLiteral("buku.xlsx"),
                                      {{"Judul", "extra", "penerbit", "KODE", "RAK"},
                                       {"Atlas", "x", "Gramedia", "B01", "R1"},
                                       {"", "", "", "", ""},
                                       {"Kamus", "y", "", " B02 ", ""}});
        browse(window, path);
        chooseSheet(window, QStringLiteral("Buku"));
        // The blank row in the middle is kept and numbered, since dropping it would shift the rows
        // after it away from their places in the sheet.
        QCOMPARE(previewColumn(window, 0), (QStringList{"1", "2", "3"}));
        // The preview shows the blanks around a code as they are in the file; they are cut off
        // when the row is stored.
        QCOMPARE(previewColumn(window, 1), (QStringList{"B01", "", " B02 "}));
        QCOMPARE(previewColumn(window, 2), (QStringList{"Atlas", "", "Kamus"}));
        QCOMPARE(previewColumn(window, 4), (QStringList{"Gramedia", "", ""}));
        QCOMPARE(previewColumn(window, 15), (QStringList{"R1", "", ""}));
        // Pengarang is not in the file and gives empty cells, not an error.
        QCOMPARE(previewColumn(window, 3), (QStringList{"", "", ""}));
        // Sixteen captions and the running number: the column "extra" adds nothing.
        QCOMPARE(window->rows()->columnCount(), 17);
    }

    // The sheet with a row is chosen first, so the count of 0 at the end shows that the old row
    // was cleared and not merely that the preview began empty.
    void headerOnlySheetPreviewsNothing()
    {
        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        const QString path = file(QStringLiteral("two.xlsx"));
        QVERIFY(writeTestWorkbook(path, {{"Isi", {{"Kode"}, {"B01"}}}, {"Kosong", {{"Kode"}}}}));
        browse(window, path);
        chooseSheet(window, QStringLiteral("Isi"));
        QCOMPARE(window->rows()->rowCount(), 1);
        chooseSheet(window, QStringLiteral("Kosong"));
        QCOMPARE(window->rows()->rowCount(), 0);
    }

    // A cancelled dialog must leave path, sheet list and preview alone and show no message. This
    // differs from a path of blanks, which is treated as a wrong entry in the next test.
    void cancelChangesNothing()
    {
        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        const QString path = bookFile(QStringLiteral("buku.xlsx"), {{"Kode"}, {"B01"}});
        browse(window, path);
        chooseSheet(window, QStringLiteral("Buku"));
        browse(window, QString());
        QCOMPARE(pathBox(window), path);
        QCOMPARE(sheetEntries(window), QStringList{"Buku"});
        QCOMPARE(previewColumn(window, 1), QStringList{"B01"});
        QVERIFY(shown().isEmpty());
    }

    void blankPathAsksForAFileAndListsTheEarlierOneAgain()
    {
        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        // Blanks are not the empty string of a cancelled dialog, so the window complains instead
        // of doing nothing.
        browse(window, QStringLiteral("   "));
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, QStringLiteral("Please specify Excel source file"));
        QCOMPARE(shown().at(0).title, QStringLiteral("Error occured"));
        QCOMPARE(shown().at(0).buttons, MsgButtons::Ok);
        QCOMPARE(shown().at(0).icon, MsgIcon::None);
        QCOMPARE(window->sheets()->count(), 0);

        browse(window, bookFile(QStringLiteral("buku.xlsx"), {{"Kode"}, {"B01"}}));
        browse(window, QStringLiteral("  "));
        QCOMPARE(shown().size(), 2);
        // The blank answer did not lose the file browsed to before: its sheet is listed again and
        // can be read.
        QCOMPARE(sheetEntries(window), QStringList{"Buku"});
        chooseSheet(window, QStringLiteral("Buku"));
        QCOMPARE(previewColumn(window, 1), QStringList{"B01"});
    }

    // The extension promises a workbook in each case, so the refusal has to come from the content.
    // "(none)" is a marker for a file that is not created at all, while the empty array gives a
    // file of length 0.
    void unreadableFileSaysWhyAndKeepsThePreview_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text renamed") << "catatan.xlsx" << QByteArray("Kode;Judul\nB01;Atlas\n");
        QTest::newRow("html as xls") << "laporan.xls"
                                     << QByteArray("<html><body><table><tr><td>Kode</td></tr>"
                                                   "</table></body></html>");
        QTest::newRow("empty") << "kosong.xlsx" << QByteArray();
        QTest::newRow("missing") << "hilang.xlsx" << QByteArray("(none)");
    }

    void unreadableFileSaysWhyAndKeepsThePreview()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        browse(window, bookFile(QStringLiteral("buku.xlsx"), {{"Kode"}, {"B01"}}));
        chooseSheet(window, QStringLiteral("Buku"));
        const QString bad = file(name);
        // The file is closed at the end of this block, so its content is on disk before the window
        // reads it.
        if (content != "(none)") {
            QFile out(bad);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        browse(window, bad);
        QCOMPARE(shown().size(), 1);
        QVERIFY2(shown().at(0).text.startsWith(QStringLiteral("File tidak dapat dibaca: ")),
                 qPrintable(shown().at(0).text));
        // A reason must follow the prefix; the prefix alone would tell the operator nothing.
        QVERIFY(shown().at(0).text.size() > QStringLiteral("File tidak dapat dibaca: ").size());
        QCOMPARE(pathBox(window), bad);
        // The failure comes while the sheets are listed: the list is emptied and the path box
        // names the bad file, but the preview keeps its rows. When a listed sheet cannot be read
        // the preview is emptied instead, as the next test shows.
        QCOMPARE(window->sheets()->count(), 0);
        QCOMPARE(previewColumn(window, 1), QStringList{"B01"});
    }

    // Nothing can be stored from a sheet that was not read: not the rows of the choice
    // before, nor a part of this one.
    void sheetThatCannotBeReadEmptiesThePreview()
    {
        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        const QString path = bookFile(QStringLiteral("buku.xlsx"), {{"Kode"}, {"B01"}});
        browse(window, path);
        chooseSheet(window, QStringLiteral("Buku"));
        // A row must be there first, or the empty preview later would prove nothing.
        QCOMPARE(window->rows()->rowCount(), 1);
        // The file is spoilt after its sheets were listed.
        QFile spoilt(path);
        // The content is replaced under the same path, so the window still names the file it
        // listed and just the reading of the sheet can fail.
        QVERIFY(spoilt.open(QIODevice::WriteOnly | QIODevice::Truncate));
        spoilt.write("bukan lagi buku kerja");
        spoilt.close();
        chooseSheet(window, QStringLiteral("Buku"));
        QCOMPARE(window->rows()->rowCount(), 0);
        QCOMPARE(shown().size(), 1);
        QVERIFY(shown().first().text.startsWith(QStringLiteral("File tidak dapat dibaca: ")));
        QCOMPARE(shown().first().title, QStringLiteral("Error occured"));
        // The headings stay for the next choice.
        QCOMPARE(window->rows()->columnCount(), 1 + kBookCaptions.size());

        process(window, MsgAnswer::Yes);
        // The read error, the question and the result. The path is unchanged, so the run is not
        // refused as one from another file; it simply has no rows.
        QCOMPARE(shown().size(), 3);
        QCOMPARE(shown().at(1).text, kQuestion);
        QVERIFY2(shown().at(2).text.startsWith(QStringLiteral("Imported")),
                 qPrintable(shown().at(2).text));
        QCOMPARE(tableRowCount(Tbl::MASTERBARANG), 0);

        // It stays empty until a sheet is read again.
        QVERIFY(writeTestWorkbook(path, {{QStringLiteral("Buku"), {{"Kode"}, {"B02"}}}}));
        browse(window, path);
        // Browsing to the repaired file lists its sheets and fills nothing; the rows come with the
        // choice.
        QCOMPARE(window->rows()->rowCount(), 0);
        chooseSheet(window, QStringLiteral("Buku"));
        QCOMPARE(previewColumn(window, 1), QStringList{"B02"});
    }

    // The two kinds of damage are found at different times. A cell that points past the table of
    // texts is noticed when the sheet is read, so the sheets are still listed; without the table
    // the file is refused while browsing.
    void damagedWorkbookIsRefusedAndStoresNothing_data()
    {
        QTest::addColumn<bool>("dropTexts");
        QTest::addColumn<bool>("sheetsListed");
        QTest::newRow("text beyond the workbook's texts") << false << true;
        QTest::newRow("table of texts missing") << true << false;
    }

    // A workbook made from a good one by spoiling its texts, as a broken copy or a crashed
    // writer leaves it.
    void damagedWorkbookIsRefusedAndStoresNothing()
    {
        QFETCH(bool, dropTexts);
        QFETCH(bool, sheetsListed);
        const QString good = bookFile(QStringLiteral("baik.xlsx"),
                                      {{"Kode", "Judul"}, {"B01", "Atlas"}, {"B02", "Peta"},
                                       {"B03", "Kamus"}, {"B04", "Sejarah"}});
        const QString bad = file(QStringLiteral("rusak.xlsx"));
        bool spoilt = false;
        // The callback gets each entry of the good file: returning false leaves the entry out, and
        // changing content changes what is written.
        QVERIFY(rewriteZip(good, bad, [&](const QByteArray &name, QByteArray &content) {
            if (name == "xl/sharedStrings.xml")
                return !dropTexts;
            if (name == "xl/worksheets/sheet1.xml" && !dropTexts) {
                // Finds cell B3, whose value is an index into the shared texts, and replaces the
                // digits between <v> and </v>. The 3 is the length of "<v>": with the tag at 100
                // and the closing tag at 104, one character at 103 is replaced. The workbook has
                // five rows, so 999999 lies far beyond its texts.
                const qsizetype cell = content.indexOf("r=\"B3\"");
                const qsizetype value = content.indexOf("<v>", cell);
                const qsizetype end = content.indexOf("</v>", value);
                // True when the three positions were found in this order.
                spoilt = cell > 0 && value > cell && end > value;
                content.replace(value + 3, end - value - 3, "999999");
            }
            return true;
        }));
        // Makes sure the damage was really done, or not done where the table was dropped instead.
        // Otherwise a change in how the good file is written could leave the test working on a
        // sound workbook.
        QCOMPARE(spoilt, !dropTexts);

        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        browse(window, bad);
        if (sheetsListed) {
            QCOMPARE(sheetEntries(window), QStringList{"Buku"});
            QVERIFY(shown().isEmpty());
            chooseSheet(window, QStringLiteral("Buku"));
        } else {
            QCOMPARE(window->sheets()->count(), 0);
        }
        // Either way the operator sees exactly one message, from the browse or from the choice of
        // the sheet.
        QCOMPARE(shown().size(), 1);
        QVERIFY2(shown().at(0).text.startsWith(
                     QStringLiteral("File tidak dapat dibaca: file workbook rusak")),
                 qPrintable(shown().at(0).text));
        // Row 2 was sound and came before the damage, yet it is not shown: a sheet is previewed
        // whole or not at all.
        QCOMPARE(window->rows()->rowCount(), 0);

        process(window, MsgAnswer::Yes);
        // The refusal, the question and the result. An empty preview does not stop the question.
        QCOMPARE(shown().size(), 3);
        QCOMPARE(tableRowCount(Tbl::MASTERBARANG), 0);
    }

    // Saved by LibreOffice with a text of length 0 in B2; see make_peer_workbooks.sh.
    void emptyTextXlsImports()
    {
        // The fixtures are read from the source tree, so TIRVALO_SOURCE_DIR must be set when the
        // tests run.
        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        browse(window, qEnvironmentVariable("TIRVALO_SOURCE_DIR")
                           + QStringLiteral("/tests/import/fixtures/emptytext-calc.xls"));
        QVERIFY(shown().isEmpty());
        QCOMPARE(sheetEntries(window), QStringList{"Buku"});
        chooseSheet(window, QStringLiteral("Buku"));
        QCOMPARE(previewColumn(window, 1), (QStringList{"B01", "B02"}));
        // The text of length 0 must not push the texts after it out of place: Atlas still belongs
        // to the second row.
        QCOMPARE(previewColumn(window, 2), (QStringList{"", "Atlas"}));

        process(window, MsgAnswer::Yes);
        QCOMPARE(shown().size(), 2);
        QCOMPARE(shown().at(1).text, QStringLiteral("Imported\n2 baris disimpan."));
        const QList<QVariantMap> stored = storedRows(Tbl::MASTERBARANG, {"Kode", "Judul"});
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.at(0).value("Kode").toString(), QStringLiteral("B01"));
        // An empty text and NULL both pass here, as toString() gives an empty string for either.
        QCOMPARE(stored.at(0).value("Judul").toString(), QString());
        QCOMPARE(stored.at(1).value("Judul").toString(), QStringLiteral("Atlas"));
    }

    // 70 million characters of notes: every row shown and stored, as LibreOffice reads them.
    void longNotesPreviewAndImport()
    {
        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        browse(window, qEnvironmentVariable("TIRVALO_SOURCE_DIR")
                           + QStringLiteral("/tests/import/fixtures/longnotes-shared.xlsx"));
        QVERIFY(shown().isEmpty());
        chooseSheet(window, QStringLiteral("Buku"));
        // value(0) and not at(0), because the list is empty when the check passes and the
        // description may be evaluated even then.
        QVERIFY2(shown().isEmpty(), qPrintable(shown().value(0).text));
        QCOMPARE(window->rows()->rowCount(), 100000);
        // The number of captions is also the preview column of the last one, keterangan, because
        // column 0 is taken by the running number.
        const int notes = int(window->columnSet().columns.size());
        // Rows count from 0, so 99999 is the last of the 100000. Looking at the end shows that the
        // reading did not stop early.
        QCOMPARE(window->rows()->cell(99999, 1), QStringLiteral("B100000"));
        QVERIFY(window->rows()->cell(99999, notes).startsWith(QLatin1String("Catatan 100000. ")));

        process(window, MsgAnswer::Yes);
        QCOMPARE(shown().size(), 2);
        QCOMPARE(shown().at(1).text, QStringLiteral("Imported\n100000 baris disimpan."));
        const QList<QVariantMap> stored = storedRows(Tbl::MASTERBARANG, {"Kode", "keterangan"});
        QCOMPARE(stored.size(), 100000);
        // Compared with the preview's cell in full, so a note cut short on its way to the table
        // would show.
        QCOMPARE(stored.last().value("keterangan").toString(),
                 window->rows()->cell(99999, notes));
    }

    // Saved by openpyxl, its texts inline: a note of 32,767 characters with emoji (34,587
    // UTF-16 units) is shown and stored whole, a title over 250 characters skips its row;
    // see make_openpyxl_workbooks.py.
    void openpyxlLongNoteImportsByTheRunsRules()
    {
        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        browse(window, qEnvironmentVariable("TIRVALO_SOURCE_DIR")
                           + QStringLiteral("/tests/import/fixtures/openpyxl-inline.xlsx"));
        QVERIFY2(shown().isEmpty(), qPrintable(shown().value(0).text));
        QCOMPARE(sheetEntries(window), (QStringList{"Catatan", "Lebar"}));
        chooseSheet(window, QStringLiteral("Catatan"));
        QVERIFY2(shown().isEmpty(), qPrintable(shown().value(0).text));
        const int notes = int(window->columnSet().columns.size());
        QCOMPARE(previewColumn(window, 0), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(previewColumn(window, 1), (QStringList{"B01", "B02", "B03", "B04"}));
        const QString note = window->rows()->cell(1, notes);
        // size() counts UTF-16 units, and an emoji takes two of them: 34,587 less 32,767 leaves
        // 1,820, the number of emoji in the note.
        QCOMPARE(note.size(), 34587);
        QVERIFY(note.startsWith(QStringLiteral("Catatan panjang \U0001F600 Catatan")));
        // The end is checked as well as the start, because a text cut at a limit would still begin
        // correctly.
        QVERIFY(note.endsWith(QStringLiteral("\U0001F600 Catatan")));
        // The preview applies no limit: the title of 300 characters is shown whole, and the run is
        // what turns its row away.
        QCOMPARE(window->rows()->cell(2, 2).size(), 300);

        process(window, MsgAnswer::Yes);
        QCOMPARE(shown().size(), 2);
        // B03 is the third row of data and stands in row 4 of the sheet, the heading being row 1.
        QCOMPARE(shown().at(1).text,
                 QStringLiteral("Imported\n3 baris disimpan.\n1 baris dilewati:\n"
                                "baris 4: isian Judul lebih dari 250 karakter"));
        const QList<QVariantMap> stored = storedRows(Tbl::MASTERBARANG, {"Kode", "keterangan"});
        QCOMPARE(stored.size(), 3);
        // B02, the row with the long note, is the second one stored; its note is then compared
        // with the preview unit by unit.
        QCOMPARE(stored.at(1).value("Kode").toString(), QStringLiteral("B02"));
        QVERIFY(stored.at(1).value("keterangan").toString() == note);
    }

    // Rows whose only cells stand in column XFD are previewed as rows, numbered without
    // gaps, the last one too; see make_openpyxl_workbooks.py.
    void farCellsPreviewAsRows()
    {
        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        browse(window, qEnvironmentVariable("TIRVALO_SOURCE_DIR")
                           + QStringLiteral("/tests/import/fixtures/openpyxl-inline.xlsx"));
        chooseSheet(window, QStringLiteral("Lebar"));
        QVERIFY2(shown().isEmpty(), qPrintable(shown().value(0).text));
        QCOMPARE(previewColumn(window, 0), (QStringList{"1", "2", "3", "4"}));
        // The rows without a code are those whose cells stand far to the right. They keep their
        // places, so B03 stays the third row, and the last row is not dropped as empty.
        QCOMPARE(previewColumn(window, 1), (QStringList{"B01", "", "B03", ""}));
        QCOMPARE(previewColumn(window, 2), (QStringList{"Atlas", "", "", ""}));
    }

    // Written by Gnumeric with a text of character pairs cut wrongly across two records; see
    // make_damaged_xls.sh. It keeps the preview shown before.
    void damagedGnumericXlsSaysWhatIsDamaged()
    {
        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        // A good preview comes first, so that the end of the test can show it was kept.
        browse(window, bookFile(QStringLiteral("buku.xlsx"), {{"Kode"}, {"B01"}}));
        chooseSheet(window, QStringLiteral("Buku"));
        browse(window, qEnvironmentVariable("TIRVALO_SOURCE_DIR")
                           + QStringLiteral("/tests/import/fixtures/damaged-gnumeric.xls"));
        QCOMPARE(shown().size(), 1);
        // The whole text is compared here, as it must name the damaged text and the list it stands
        // in; the other tests are content with the prefix.
        QCOMPARE(shown().at(0).text,
                 QStringLiteral("File tidak dapat dibaca: file workbook rusak: satu huruf dari "
                                "teks ke-7 di daftar teks (SST) terbelah di antara dua catatan"));
        QCOMPARE(window->sheets()->count(), 0);
        QCOMPARE(previewColumn(window, 1), QStringList{"B01"});
    }

    // Both files are browsed to before either sheet is chosen, and both sheets are called Buku. A
    // path shared between the windows would make the books window read DUA.
    void eachWindowReadsItsOwnFile()
    {
        ImportWindow *books = openImportWindow(QStringLiteral("FfImport1"));
        browse(books, bookFile(QStringLiteral("satu.xlsx"), {{"Kode"}, {"SATU"}}));
        ImportWindow *staff = openImportWindow(QStringLiteral("FfImportStaff"));
        browse(staff, bookFile(QStringLiteral("dua.xlsx"), {{"Kode"}, {"DUA"}}));

        // The window exists already, so this brings it back to the front, where the staff window
        // had taken its place.
        shell()->openChild(QStringLiteral("FfImport1"), {});
        chooseSheet(books, QStringLiteral("Buku"));
        QCOMPARE(previewColumn(books, 1), QStringList{"SATU"});
        shell()->openChild(QStringLiteral("FfImportStaff"), {});
        chooseSheet(staff, QStringLiteral("Buku"));
        QCOMPARE(previewColumn(staff, 1), QStringList{"DUA"});
    }

    // Text typed into the path box does not change the file that is read: the sheet still comes
    // from the file last browsed to. Both files have a sheet Buku, so the code in the preview
    // tells which one was opened.
    void typedPathOpensNothing()
    {
        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        browse(window, bookFile(QStringLiteral("satu.xlsx"), {{"Kode"}, {"SATU"}}));
        const QString other = bookFile(QStringLiteral("dua.xlsx"), {{"Kode"}, {"DUA"}});
        typeInto(window, "txtExcelFile", other);
        chooseSheet(window, QStringLiteral("Buku"));
        QCOMPARE(previewColumn(window, 1), QStringList{"SATU"});
    }

    void processStoresTheRowsAndTellsWhatHappened()
    {
        // A row that is in the table before the run, so that B04 in the file meets a code already
        // taken.
        QVERIFY(insertRow(Tbl::MASTERBARANG, {{"Kode", "B04"}, {"Nama", "Tabung lama"}}));
        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        // Each row stands for one rule. B01 is stored; b01 repeats it, as case does not count; B03
        // is stored without its blanks; B04 is in the table already; the last has no code. That
        // makes 2 stored and 3 skipped.
        browse(window, bookFile(QStringLiteral("buku.xlsx"),
                                {{"Kode", "Judul", "Penerbit"},
                                 {"B01", "Atlas", "Gramedia"},
                                 {"b01", "Atlas lagi", ""},
                                 {"  B03 ", "  Kamus ", "Erlangga"},
                                 {"B04", "Baru", ""},
                                 {"", "Tanpa kode", ""}}));
        chooseSheet(window, QStringLiteral("Buku"));
        process(window, MsgAnswer::Yes);

        QCOMPARE(shown().size(), 2);
        QCOMPARE(shown().at(0).text, kQuestion);
        QCOMPARE(shown().at(0).title, QStringLiteral("Konfirmasi"));
        QCOMPARE(shown().at(0).buttons, MsgButtons::YesNo);
        // No is the default, so pressing Enter without reading stores nothing;
        // noOrEnterStoresNothing relies on this.
        QCOMPARE(shown().at(0).defaultAnswer, MsgAnswer::No);
        QCOMPARE(shown().at(0).icon, MsgIcon::Question);
        // The skipped rows are named by their rows in the sheet, the heading being row 1.
        QCOMPARE(shown().at(1).text,
                 QStringLiteral("Imported\n2 baris disimpan.\n3 baris dilewati:\n"
                                "baris 3: kode sama dengan baris 2\nbaris 5: kode sudah ada\n"
                                "baris 6: kode kosong"));
        QCOMPARE(shown().at(1).title, QStringLiteral("Status"));
        QCOMPARE(shown().at(1).icon, MsgIcon::Information);

        const QList<QVariantMap> stored =
            storedRows(Tbl::MASTERBARANG, {"Kode", "Judul", "PENERBIT", "Nama"});
        // The two new rows and the one from before.
        QCOMPARE(stored.size(), 3);
        QCOMPARE(stored.at(0).value("Kode").toString(), QStringLiteral("B01"));
        QCOMPARE(stored.at(0).value("Judul").toString(), QStringLiteral("Atlas"));
        QCOMPARE(stored.at(0).value("PENERBIT").toString(), QStringLiteral("Gramedia"));
        QCOMPARE(stored.at(1).value("Kode").toString(), QStringLiteral("B03"));
        // Blanks are cut from the code but kept in the title.
        QCOMPARE(stored.at(1).value("Judul").toString(), QStringLiteral("  Kamus "));
        // The skipped B04 must not have touched the old row.
        QCOMPARE(stored.at(2).value("Nama").toString(), QStringLiteral("Tabung lama"));
        // The list stays as it was, ready for another run.
        QCOMPARE(window->rows()->rowCount(), 5);
        // The trimming is done on the way to the table and not in the preview.
        QCOMPARE(previewColumn(window, 1).at(2), QStringLiteral("  B03 "));
    }

    // Both sheets show the same codes in the preview but stand at different heights. In the second
    // the heading is in row 3, so B01 is in row 4, the blank row is row 5 and b01 row 6; numbers
    // counted from the heading would read 2, 3 and 4.
    void headingsAndRowsAsTheSheetHasThem_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QStringList>("titles"); // the preview's Judul column
        QTest::addColumn<QString>("told");
        QTest::newRow("heading in row 1, blanks around it")
            << QList<QStringList>{{"Kode ", " Judul"}, {"B01", "Atlas"}, {"", "Tanpa kode"},
                                  {"b01", "Atlas lagi"}}
            << QStringList{"Atlas", "Tanpa kode", "Atlas lagi"}
            << "baris 3: kode kosong\nbaris 4: kode sama dengan baris 2";
        QTest::newRow("two empty rows above the heading")
            << QList<QStringList>{{}, {}, {"  kode", "JUDUL "}, {"B01", "Atlas"}, {},
                                  {"b01", "Atlas lagi"}}
            << QStringList{"Atlas", "", "Atlas lagi"}
            << "baris 5: kode kosong\nbaris 6: kode sama dengan baris 4";
    }

    // A heading with blanks around it finds its column, and the run names the rows it
    // skips as the spreadsheet numbers them.
    void headingsAndRowsAsTheSheetHasThem()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, titles);
        QFETCH(QString, told);
        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        browse(window, bookFile(QStringLiteral("buku.xlsx"), rows));
        chooseSheet(window, QStringLiteral("Buku"));
        // The empty rows above the heading are not previewed, while the one between the data rows
        // is.
        QCOMPARE(previewColumn(window, 1), QStringList({"B01", "", "b01"}));
        QCOMPARE(previewColumn(window, 2), titles);
        process(window, MsgAnswer::Yes);
        QCOMPARE(shown().size(), 2);
        // Just the row numbers and reasons differ between the two cases, so the rest of the
        // message is written once here.
        QCOMPARE(shown().at(1).text,
                 QStringLiteral("Imported\n1 baris disimpan.\n2 baris dilewati:\n") + told);
        const QList<QVariantMap> stored = storedRows(Tbl::MASTERBARANG, {"Kode", "Judul"});
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.at(0).value("Judul").toString(), QStringLiteral("Atlas"));
    }

    // The kind of member comes from the window and not from the file. The sheet claims "Siswa" in
    // a column Jenis, which is no caption of this window, and the stored row must still say Guru.
    void memberWindowStampsItsKind()
    {
        ImportWindow *window = openImportWindow(QStringLiteral("FfImportGuru"));
        browse(window, bookFile(QStringLiteral("guru.xlsx"),
                                {{"Kode", "Nama", "telpon", "Jenis", "Kelas"},
                                 {"G01", "Bu Sari", "0812", "Siswa", "7A"}}));
        chooseSheet(window, QStringLiteral("Buku"));
        process(window, MsgAnswer::Yes);
        QCOMPARE(shown().at(1).title, QStringLiteral("Status"));
        const QList<QVariantMap> stored =
            storedRows(Tbl::MASTERPELANGGAN, {"Kode", "Nama", "Telpon", "Jenis", "Kelas"});
        QCOMPARE(stored.size(), 1);
        // The leading zero shows that the number was kept as text.
        QCOMPARE(stored.at(0).value("Telpon").toString(), QStringLiteral("0812"));
        QCOMPARE(stored.at(0).value("Jenis").toString(), QStringLiteral("Guru"));
        // Kelas is in the file but not among this window's captions, so it is left unset and not
        // filled by name.
        QVERIFY(stored.at(0).value("Kelas").isNull());
    }

    void noOrEnterStoresNothing_data()
    {
        QTest::addColumn<bool>("pressEnter");
        QTest::newRow("No") << false;
        QTest::newRow("Enter takes the default") << true;
    }

    void noOrEnterStoresNothing()
    {
        QFETCH(bool, pressEnter);
        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        browse(window, bookFile(QStringLiteral("buku.xlsx"), {{"Kode"}, {"B01"}}));
        chooseSheet(window, QStringLiteral("Buku"));
        // With nothing queued the question is answered by its default, which is what Enter would
        // do.
        if (!pressEnter)
            m_seams.messages->answers.enqueue(MsgAnswer::No);
        clickAtCentre(window, "CmdProses");
        // The question and nothing after it: a declined run shows no result.
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().at(0).text, kQuestion);
        QCOMPARE(tableRowCount(Tbl::MASTERBARANG), 0);
    }

    // After a browse the preview still shows the file before; the run stores rows only of
    // the file the window names.
    void previewOfAnotherFileIsNotStored_data()
    {
        // Empty content marks the case where a second good workbook is written instead of a
        // damaged file.
        QTest::addColumn<QByteArray>("content"); // of the file browsed to after the preview
        // The first four bytes are the signature of a zip file, so it takes more than a look at
        // the start to find that this is no workbook.
        QTest::newRow("damaged file") << QByteArray("PK\x03\x04 not a zip at all");
        QTest::newRow("readable file, no sheet chosen") << QByteArray();
    }

    void previewOfAnotherFileIsNotStored()
    {
        QFETCH(QByteArray, content);
        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        browse(window, bookFile(QStringLiteral("b.xlsx"),
                                {{"Kode", "Judul"}, {"B01", "Atlas"}, {"B02", "Kamus"}}));
        chooseSheet(window, QStringLiteral("Buku"));
        QString other;
        if (content.isEmpty()) {
            other = bookFile(QStringLiteral("a.xlsx"), {{"Kode", "Judul"}, {"A01", "Peta"}});
        } else {
            other = file(QStringLiteral("rusak.xlsx"));
            QFile out(other);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        browse(window, other);
        // The damaged file has already caused one message and the readable one none, so the check
        // below counts from here.
        const qsizetype before = shown().size();
        // The old rows are still on view, although the path box names the other file.
        QCOMPARE(previewColumn(window, 1), (QStringList{"B01", "B02"}));

        // The one message is the refusal: the question is not asked.
        process(window, MsgAnswer::Yes);
        QCOMPARE(shown().size(), before + 1);
        QCOMPARE(shown().constLast().text,
                 QStringLiteral("Data yang tampil bukan dari file ini. Pilih sheet dari file "
                                "ini lebih dahulu."));
        QCOMPARE(shown().constLast().title, QStringLiteral("Error occured"));
        QCOMPARE(tableRowCount(Tbl::MASTERBARANG), 0);
        QCOMPARE(pathBox(window), other);
        QCOMPARE(previewColumn(window, 1), (QStringList{"B01", "B02"}));

        // A damaged file lists no sheets, so there is nothing left to choose.
        if (!content.isEmpty())
            return;
        // Once a sheet of the named file is chosen, its rows are the ones stored.
        chooseSheet(window, QStringLiteral("Buku"));
        // The question is asked now and answered with Yes; the answer queued for the refused run
        // was a Yes too, so it does not matter which of them is taken.
        process(window, MsgAnswer::Yes);
        QCOMPARE(shown().constLast().text, QStringLiteral("Imported\n1 baris disimpan."));
        const QList<QVariantMap> stored = storedRows(Tbl::MASTERBARANG, {"Kode"});
        // Just A01: neither B01 nor B02 from the earlier preview got in.
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.at(0).value("Kode").toString(), QStringLiteral("A01"));
    }

    // The same file opened again still names the file the preview was read from.
    void previewOfTheSameFileOpenedAgainIsStored()
    {
        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        const QString b = bookFile(QStringLiteral("b.xlsx"), {{"Kode"}, {"B01"}, {"B02"}});
        browse(window, b);
        chooseSheet(window, QStringLiteral("Buku"));
        browse(window, b);
        // No sheet is chosen after the second browse, yet the run goes ahead: what counts is that
        // the preview and the path box name the same file.
        QCOMPARE(window->sheets()->currentIndex(), -1);
        process(window, MsgAnswer::Yes);
        QCOMPARE(shown().size(), 2);
        QCOMPARE(shown().at(0).text, kQuestion);
        QCOMPARE(shown().at(1).text, QStringLiteral("Imported\n2 baris disimpan."));
        QCOMPARE(tableRowCount(Tbl::MASTERBARANG), 2);
    }

    // A new window has neither file nor rows, and still it asks and reports a result; the refusal
    // is kept for rows that come from another file.
    void emptyPreviewStillAsksAndStoresNothing()
    {
        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        process(window, MsgAnswer::Yes);
        QCOMPARE(shown().size(), 2);
        QVERIFY(shown().at(1).text.startsWith(QStringLiteral("Imported")));
        QCOMPARE(tableRowCount(Tbl::MASTERBARANG), 0);
    }

    void failedRunSaysSoAndStoresNothing()
    {
        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        browse(window, bookFile(QStringLiteral("buku.xlsx"), {{"Kode"}, {"B01"}, {"B02"}}));
        chooseSheet(window, QStringLiteral("Buku"));
        // A table that no column can be added to: the run cannot even begin.
        QVERIFY(executeSql(QStringLiteral("DROP TABLE MASTERBARANG")));
        process(window, MsgAnswer::Yes);
        // The question, then the failure in place of the usual result.
        QCOMPARE(shown().size(), 2);
        QVERIFY2(shown().at(1).text.startsWith(QStringLiteral("Data tidak diimpor: ")),
                 qPrintable(shown().at(1).text));
        QVERIFY(shown().at(1).text.size() > QStringLiteral("Data tidak diimpor: ").size());
        QCOMPARE(shown().at(1).title, QStringLiteral("Gagal"));
        // The rows stay in the preview, so the operator can try again without reading the file
        // anew.
        QCOMPARE(window->rows()->rowCount(), 2);
    }

    // The sizes are in units of which fifteen make a pixel. The rows follow from the width w and
    // height h: list w - 1100 by h - 3500, CmdKeluar at w - 1600 and h - 1000, marker at h - 1100.
    // For 12000 x 8000 that is 10900, 4500, 10400, 7000 and 6900. A list size of 0 is still
    // accepted; one unit less is refused, for that dimension alone.
    void layoutRule_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("listWidth"); // -1: refused, the list keeps its width
        QTest::addColumn<int>("listHeight");
        QTest::addColumn<int>("keluarLeft");
        QTest::addColumn<int>("keluarTop");
        QTest::addColumn<int>("markerTop");
        QTest::newRow("12000 x 8000") << 12000 << 8000 << 10900 << 4500 << 10400 << 7000 << 6900;
        QTest::newRow("just fits") << 1100 << 3500 << 0 << 0 << -500 << 2500 << 2400;
        QTest::newRow("too narrow") << 1099 << 9000 << -1 << 5500 << -501 << 8000 << 7900;
        QTest::newRow("too low") << 12000 << 3499 << 10900 << -1 << 10400 << 2499 << 2399;
    }

    void layoutRule()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, listWidth);
        QFETCH(int, listHeight);
        QFETCH(int, keluarLeft);
        QFETCH(int, keluarTop);
        QFETCH(int, markerTop);
        const ImportLayout layout = importLayout(w, h);
        // An unset value means the list keeps its size; -1 can stand for it because no accepted
        // size is negative.
        QCOMPARE(layout.listWidth.value_or(-1), listWidth);
        QCOMPARE(layout.listHeight.value_or(-1), listHeight);
        // The buttons have no lower limit and may get a negative position, such as -500 for a
        // width of 1100.
        QCOMPARE(layout.keluarLeft, keluarLeft);
        QCOMPARE(layout.keluarTop, keluarTop);
        QCOMPARE(layout.markerTop, markerTop);
        // Both buttons stand on the same line, so the table needs no column of its own for this
        // one.
        QCOMPARE(layout.prosesTop, keluarTop);
    }

    void resizingMovesTheControls()
    {
        ImportWindow *window = openImportWindow(QStringLiteral("FfImport1"));
        auto *list = window->list();
        auto *keluar = window->findChild<BubbleButton *>(QStringLiteral("CmdKeluar"));
        auto *proses = window->findChild<BubbleButton *>(QStringLiteral("CmdProses"));
        auto *marker = window->findChild<QLabel *>(QStringLiteral("Txt4"));
        // Maximised, the list already follows the window.
        QCOMPARE(list->width(), (window->width() * 15 - 1100) / 15);

        // Leaves the maximised state first, so that the window can take the sizes given below.
        window->parentWidget()->showNormal();
        window->resize(12000 / 15, 9000 / 15);
        // Positions and sizes are cut to whole pixels: 10900 / 15 gives 726 and 5500 / 15 gives
        // 366.
        QCOMPARE(list->size(), QSize(10900 / 15, 5500 / 15));
        // The corner of the list does not depend on the window's size; 720 is also the left edge
        // of CmdProses.
        QCOMPARE(list->pos(), QPoint(720 / 15, 2325 / 15));
        QCOMPARE(keluar->pos(), QPoint(10400 / 15, 8000 / 15));
        QCOMPARE(proses->pos(), QPoint(720 / 15, 8000 / 15));
        QCOMPARE(marker->y(), 7900 / 15);

        // Too small for the list: it keeps its size while the buttons still move.
        window->resize(900 / 15, 3000 / 15);
        // 900 - 1100 and 3000 - 3500 are both negative, so width and height are refused together
        // and the earlier size remains.
        QCOMPARE(list->size(), QSize(10900 / 15, 5500 / 15));
        // 900 - 1600 is -700, which integer division turns into -46, rounding towards zero: the
        // button moves partly or wholly out of view and is not held at the edge.
        QCOMPARE(keluar->pos(), QPoint(-700 / 15, 2000 / 15));
        QCOMPARE(proses->y(), 2000 / 15);
    }
};

// Supplies main() with the application object that the windows need; the moc output below it
// belongs to the class defined in this .cpp file.
QTEST_MAIN(TestImportWindow)
#include "tst_importwindow.moc"
