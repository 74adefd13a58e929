/*
 * Drives the member card windows with simulated keystrokes and clicks, then checks what they show,
 * store and print. Before each test a temporary database is opened, the message, file dialog and
 * process seams are put in place, and the main window is opened; the card opens as its child and
 * the four-slot sheet as a window of its own. Tests store members straight in the database, type a
 * code, and decode the drawn barcode from the screen or from the recorded page. Answers to file
 * dialogs must be queued before the click that asks for them, and flushDeletes must run before a
 * closed window can be checked as gone.
 */
#include "Code39Decoder.h"
#include "Driving.h"
#include "Fixtures.h"
#include "ListDriving.h"
#include "Metafiles.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Shell.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "import/ImportStore.h"
#include "labels/Code39.h"
#include "labels/PictureSurface.h"
#include "labels/FrmKartuAnggota.h"
#include "labels/FrmKartuAnggotaSekolah.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// Sends a real press and release, so a disabled button ignores it. searchWithoutMemberColumns
// relies on this to show that the sheet takes no clicks while a search is open.
void clickButton(BubbleButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// The member columns as the member imports add them.
bool addMemberColumns()
{
    const std::shared_ptr<Connection> connection = mainConnection();
    // A missing connection stops the expression before it is dereferenced. An empty result from
    // the column call counts as success.
    return connection
           && addMissingImportColumns(*connection, QLatin1String(Tbl::MASTERPELANGGAN))
                  .isEmpty();
}

// Kelas and Jenis go into the row only when given, because the columns exist only after
// addMemberColumns; naming them earlier would make the insert fail. An invalid QVariant leaves the
// column out, while a null QVariant that has a type is valid and is written as NULL.
bool storeMember(const QString &kode, const QString &nama, const QVariant &kelas = {},
                 const QVariant &jenis = {})
{
    QVariantMap row{{"Kode", kode}, {"Nama", nama}, {"Alamat", "Jl. Mawar"}};
    if (kelas.isValid())
        row.insert("Kelas", kelas);
    if (jenis.isValid())
        row.insert("Jenis", jenis);
    return insertRow(Tbl::MASTERPELANGGAN, row);
}

// The Nilai01 of every "Kartu" row there is.
QStringList storedHeaders()
{
    QStringList headers;
    RecordSet rows;
    // The list keeps one entry per row, so comparing it with a one-element list also proves that
    // no duplicate header row was added. A query that does not open gives an empty list, just as
    // no rows do.
    if (rows.open(QStringLiteral("SELECT Nilai01 FROM Pengaturan WHERE Jenis = ?"),
                  {QStringLiteral("Kartu")}))
        while (rows.next())
            headers << rows.value(0).toString();
    return headers;
}

// True only when each pixel is opaque white: qRgb sets the alpha to 255, so a transparent pixel
// counts as drawn. An image without pixels counts as blank.
bool isBlank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// Finds the sheets among the top-level windows, since openSheet creates them without a parent and
// keeps no pointer. The returned list is separate from the application's own, so cleanup can
// delete the sheets while walking it.
QList<FrmKartuAnggotaSekolah *> openSheets()
{
    QList<FrmKartuAnggotaSekolah *> sheets;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *sheet = qobject_cast<FrmKartuAnggotaSekolah *>(top))
            sheets << sheet;
    return sheets;
}

} // namespace

// The single member card and the four-card sheet: one shared header, lookups, the member
// search, and prints that a scanner reads or that are refused.
class TestMemberCards : public QObject
{
    Q_OBJECT

private:
    // Has to outlive the windows that work on it, so init creates it first and cleanup releases it
    // last.
    std::unique_ptr<TempDatabase> m_temp;
    std::unique_ptr<PrintRecorder> m_recorder;
    TestSeams m_seams;
    // Set afresh by init and put back to null by cleanup, so no test sees the window of the one
    // before.
    FrmUtama *m_main = nullptr;

    // Goes through the shell, so the card gets the MDI frame that cardOpensInItsDesignedPlace
    // inspects. The result is null if the shell hands back nothing or a window of another class.
    FrmKartuAnggota *openCard()
    {
        return qobject_cast<FrmKartuAnggota *>(shell()->openChild(
            QStringLiteral("FrmKartuAnggota"), [] { return new FrmKartuAnggota; }));
    }
    // The caller may delete the sheet; any still open at the end of a test is deleted by cleanup.
    FrmKartuAnggotaSekolah *openSheet()
    {
        auto *sheet = new FrmKartuAnggotaSekolah;
        sheet->show();
        return sheet;
    }
    // Returns whatever search the sheet holds after the click. With a search already open the
    // click has no effect and the earlier one would come back, so callers close that one first.
    FrmKartuAnggotaSekolahKode *openSearchOf(FrmKartuAnggotaSekolah *sheet, int number)
    {
        clickButton(sheet->slot(number).search);
        return sheet->search();
    }

private slots:
    // Runs once before the first test, so the substitutions are in place before a window is laid
    // out or an image compared.
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        // The seams come before the main window, so that a message raised while it opens is
        // recorded rather than left waiting for a user.
        m_seams = TestSeams::install();
        QVERIFY(m_temp->openWithSchema());
        m_main = openMainWindowAs(QStringLiteral("admin"), QStringLiteral("palvessa"));
        m_main->resize(1366, 768);
        m_recorder = std::make_unique<PrintRecorder>();
    }

    // Runs after each test, also after a failed check, so it must cope with windows a test left
    // open. The sheets are deleted first, then the main window is closed and pending deletions are
    // carried out, and only then does the database go.
    void cleanup()
    {
        m_recorder.reset();
        for (FrmKartuAnggotaSekolah *sheet : openSheets())
            delete sheet;
        closeWindows({QStringLiteral("FrmUtama")});
        flushDeletes();
        m_main = nullptr;
        m_temp.reset();
    }

    void cardOpensInItsDesignedPlace()
    {
        FrmKartuAnggota *card = openCard();
        QVERIFY(card);
        auto *frame = qobject_cast<QMdiSubWindow *>(card->parentWidget());
        QVERIFY(frame);
        // The window state may settle only once events have been processed, so this check is
        // repeated instead of made once. The sizes below hold only for a frame that is not
        // maximized.
        QTRY_VERIFY(!frame->isMaximized());
        QCOMPARE(card->size(), QSize(1045, 575));
        QCOMPARE(card->findChild<QWidget *>("Kartu")->geometry(), QRect(208, 0, 321, 193));
        QCOMPARE(card->barcode()->geometry(), QRect(8, 136, 17, 60));
        // The positions are in twips, 15 to a pixel. The form is 15675 by 8625 twips, which is the
        // 1045 by 575 above, and the integer division puts the button at 938, 508.
        QCOMPARE(card->findChild<BubbleButton *>("CmdKeluar")->pos(),
                 QPoint((15675 - 1600) / 15, (8625 - 1000) / 15));
        QVERIFY(card->headerBox()->toPlainText().isEmpty());
        // Loading with no header row writes none.
        QVERIFY(storedHeaders().isEmpty());
    }

    void firstKeystrokeCreatesTheSharedHeader()
    {
        FrmKartuAnggota *card = openCard();
        QVERIFY(card);
        // A single key is enough to store the header: no Enter, no change of focus and no closing
        // is needed. Later keystrokes must update this row instead of adding another.
        QTest::keyClicks(card->headerBox(), "S");
        QCOMPARE(storedHeaders(), QStringList{"S"});
        QTest::keyClicks(card->headerBox(), "MA 1");
        QTest::keyClick(card->headerBox(), Qt::Key_Return);
        QTest::keyClicks(card->headerBox(), "Kota");
        QCOMPARE(storedHeaders(), QStringList{"SMA 1\nKota"});

        // The sheet shows it in all four slots, and writing it back adds no second row.
        FrmKartuAnggotaSekolah *sheet = openSheet();
        for (int number = 1; number <= FrmKartuAnggotaSekolah::kSlots; ++number)
            QCOMPARE(sheet->slot(number).header->toPlainText(), QStringLiteral("SMA 1\nKota"));
        QCOMPARE(storedHeaders(), QStringList{"SMA 1\nKota"});

        // An edit in slot 2 is the one stored header; the other slots keep theirs.
        QTest::keyClick(sheet->slot(2).header, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(sheet->slot(2).header, "!");
        QCOMPARE(storedHeaders(), QStringList{"SMA 1\nKota!"});
        QCOMPARE(sheet->slot(3).header->toPlainText(), QStringLiteral("SMA 1\nKota"));
        // Both windows are closed before they are opened again, so the text checked at the end can
        // come only from the stored row. The card still showed the header without the exclamation
        // mark, so this also proves that closing it does not write its older text back.
        delete sheet;

        clickButton(card->findChild<BubbleButton *>("CmdKeluar"));
        flushDeletes();
        QVERIFY(!m_main->findChildWindow(QStringLiteral("FrmKartuAnggota")));
        card = openCard();
        QCOMPARE(card->headerBox()->toPlainText(), QStringLiteral("SMA 1\nKota!"));
        sheet = openSheet();
        QCOMPARE(sheet->slot(4).header->toPlainText(), QStringLiteral("SMA 1\nKota!"));
    }

    void cardLookup_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("kelas");
        QTest::newRow("code") << "M01" << "Budi" << "XII IPA";
        QTest::newRow("blanks around") << "  M01  " << "Budi" << "XII IPA";
        // M02 has a NULL class, which must show as empty text while the name is still found.
        QTest::newRow("null class") << "M02" << "Sari" << "";
        QTest::newRow("no member") << "X99" << "" << "";
        // The lookup needs the whole code: M0 begins both stored codes and still finds nobody.
        QTest::newRow("a prefix only") << "M0" << "" << "";
        // The apostrophe must not upset the lookup, and Code 39 has no such character, so this row
        // takes the other branch of the barcode check.
        QTest::newRow("apostrophe") << "M'1" << "" << "";
    }

    void cardLookup()
    {
        QFETCH(QString, typed);
        QFETCH(QString, nama);
        QFETCH(QString, kelas);
        QVERIFY(addMemberColumns());
        QVERIFY(storeMember("M01", "Budi", "XII IPA"));
        // A null QVariant with a type still counts as valid in storeMember, so Kelas is written as
        // NULL instead of being left out.
        QVERIFY(storeMember("M02", "Sari", QVariant(QMetaType(QMetaType::QString))));
        FrmKartuAnggota *card = openCard();
        QVERIFY(card);
        // The lookup follows the text without Enter. The blanks around a code are ignored for
        // finding the member but stay in the mirrored box and in the barcode.
        QTest::keyClicks(card->codeBox(), typed);
        QCOMPARE(card->cardCodeBox()->text(), typed);
        QCOMPARE(card->nameBox()->text(), nama);
        QCOMPARE(card->classBox()->text(), kelas);
        // The barcode is drawn from the text as typed, found or not.
        const Code39Reading reading = decodeCode39(card->barcode()->image());
        if (code39UnencodableCharacter(typed).isEmpty())
            QCOMPARE(reading.text, typed);
        else
            QVERIFY(reading.text != typed);
    }

    void cardBoxesMirrorAndEmptyClears()
    {
        QVERIFY(storeMember("M01", "Budi"));
        FrmKartuAnggota *card = openCard();
        QVERIFY(card);
        // Without the Kelas column the name is still found.
        QTest::keyClicks(card->cardCodeBox(), "M01");
        // Typing in the card's own code box fills the other one, the reverse of the direction
        // cardLookup tests.
        QCOMPARE(card->codeBox()->text(), QStringLiteral("M01"));
        QCOMPARE(card->nameBox()->text(), QStringLiteral("Budi"));
        QVERIFY(card->classBox()->text().isEmpty());
        QCOMPARE(decodeCode39(card->barcode()->image()).text, QStringLiteral("M01"));
        // Emptying a code must also remove the name of the last member found, and it leaves no
        // bars at all, not even the start and stop characters.
        card->codeBox()->clear();
        QVERIFY(card->cardCodeBox()->text().isEmpty());
        QVERIFY(card->nameBox()->text().isEmpty());
        QVERIFY(isBlank(card->barcode()->image()));
    }

    void cardPrint_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("fits");
        QTest::newRow("short") << "M01" << true;
        // The print form's barcode box is 297 pixels; the quiet zones take 38 of them.
        QTest::newRow("seven") << "ABCDEFG" << true;
        // Ten characters take 350 pixels on the sheet, 38 of them quiet zones. The other 312 are
        // shared by the ten and the start and stop characters, 26 each. Seven characters therefore
        // need 9 times 26 plus 38, or 272 pixels, and eight need 298, one more than the box has.
        QTest::newRow("eight") << "ABCDEFGH" << false;
        QTest::newRow("twenty-three") << "ABCDEFGHIJKLMNOPQRSTUVW" << false;
    }

    void cardPrint()
    {
        QFETCH(QString, code);
        QFETCH(bool, fits);
        // Checks the table's own expectation against the width calculation at module 2, so a
        // change in the encoding shows up here before the print is judged.
        QCOMPARE(code39WidthPixels(code, 2) <= 297, fits);
        QVERIFY(addMemberColumns());
        QVERIFY(storeMember(code, "Budi Santoso", "XII IPA"));
        FrmKartuAnggota *card = openCard();
        QVERIFY(card);
        QTest::keyClicks(card->headerBox(), "SMA 1");
        QTest::keyClicks(card->codeBox(), code);
        // Kept to show that neither printing nor refusing to print alters the barcode on the
        // screen.
        const QImage before = card->barcode()->image();
        clickButton(card->findChild<BubbleButton *>("CmdPrint"));
        QCOMPARE(card->barcode()->image(), before);
        // A code that is too wide must be refused before a print document is begun, with exactly
        // one message, so no page with a cut barcode comes out.
        if (!fits) {
            QVERIFY(m_recorder->documents.isEmpty());
            QCOMPARE(m_seams.messages->shown.size(), 1);
            QVERIFY(m_seams.messages->shown.first().text.contains("lebih pendek"));
            return;
        }
        QVERIFY(m_seams.messages->shown.isEmpty());
        QCOMPARE(m_recorder->finished, 1);
        QCOMPARE(m_recorder->pages.size(), 1);
        QCOMPARE(m_recorder->pages.first().pictures.size(), 1);
        const PrintedPicture &printed = m_recorder->pages.first().pictures.first();
        QCOMPARE(printed.image.size(), QSize(320, 193));
        // The place on the page is in points, 72 to the inch, and the image in pixels at 96: 320
        // times 0.75 is 240, and 193 times 0.75 is 144.75.
        QCOMPARE(printed.place.size(), QSizeF(240, 144.75));
        // The header band in the transaction colour, the rest of the form white.
        QCOMPARE(QColor(printed.image.pixel(2, 2)), aaaaTheme().PictureTransaksi());
        QCOMPARE(printed.image.pixel(316, 100), qRgb(255, 255, 255));
        // The barcode box starts 1920 twips down the form.
        const Code39Reading reading = decodeCode39(printed.image, 128, 192);
        QVERIFY2(reading.ok, qPrintable(reading.error));
        QCOMPARE(reading.text, code);
        // The narrow bars must still be two pixels wide; another value would mean the barcode had
        // been scaled to fit its box.
        QCOMPARE(reading.module, 2);
    }

    void cardRefusesWhatCode39CannotEncode()
    {
        FrmKartuAnggota *card = openCard();
        QVERIFY(card);
        QTest::keyClicks(card->codeBox(), "A#1");
        clickButton(card->findChild<BubbleButton *>("CmdPrint"));
        QVERIFY(m_recorder->documents.isEmpty());
        QCOMPARE(m_seams.messages->shown.size(), 1);
        // The message must name the character that cannot be encoded, here the # in the middle of
        // the code.
        QCOMPARE(m_seams.messages->shown.first().text, code39UnencodableMessage("#"));
    }

    void twoPrintsKeepNothingOfTheFirst()
    {
        QVERIFY(storeMember("M01", "Budi"));
        FrmKartuAnggota *card = openCard();
        QTest::keyClicks(card->codeBox(), "M01");
        // A name typed over the one found must not prevent the print.
        card->nameBox()->setText(QStringLiteral("Ditulis"));
        clickButton(card->findChild<BubbleButton *>("CmdPrint"));
        card->codeBox()->clear();
        // An empty code is not refused: the page is printed without a barcode.
        clickButton(card->findChild<BubbleButton *>("CmdPrint"));
        QCOMPARE(m_recorder->pages.size(), 2);
        // The first page has to decode, or the blank area on the second would prove nothing about
        // leftovers.
        QVERIFY(decodeCode39(m_recorder->pages.at(0).pictures.first().image, 128, 192).ok);
        const QImage second = m_recorder->pages.at(1).pictures.first().image;
        QVERIFY(!decodeCode39(second, 128, 192).ok);
        // This is the barcode box on the printed form, 297 pixels wide from x 8 and 64 rows from y
        // 128. White throughout means that no bar of M01 was carried over.
        QVERIFY(isBlank(second.copy(8, 128, 297, 64)));
    }

    void sheetSlotThreeAloneChanges()
    {
        QVERIFY(addMemberColumns());
        QVERIFY(storeMember("M01", "Budi", "XII IPA"));
        FrmKartuAnggotaSekolah *sheet = openSheet();
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Cetak Kartu Anggota"));
        QCOMPARE(sheet->slot(3).panel->objectName(), QStringLiteral("Picture3"));
        QCOMPARE(sheet->slot(3).panel->geometry(), QRect(8, 248, 361, 225));
        QTest::keyClicks(sheet->slot(3).code, " M01 ");
        QCOMPARE(sheet->slot(3).name->text(), QStringLiteral("Budi"));
        QCOMPARE(sheet->slot(3).kelas->text(), QStringLiteral("XII IPA"));
        QCOMPARE(decodeCode39(sheet->slot(3).barcode->image()).text, QStringLiteral(" M01 "));
        // Typing in one slot must leave the others without a name and without bars.
        for (int number : {1, 2, 4}) {
            QVERIFY(sheet->slot(number).name->text().isEmpty());
            QVERIFY(isBlank(sheet->slot(number).barcode->image()));
        }
        // The same member may stand in another slot; a code nobody has still draws.
        QTest::keyClicks(sheet->slot(1).code, "M01");
        QCOMPARE(sheet->slot(1).name->text(), QStringLiteral("Budi"));
        QTest::keyClicks(sheet->slot(2).code, "Z9");
        QVERIFY(sheet->slot(2).name->text().isEmpty());
        QCOMPARE(decodeCode39(sheet->slot(2).barcode->image()).text, QStringLiteral("Z9"));
    }

    // A search whose read breaks off at its third row says why and keeps the rows shown.
    void searchBrokenOffKeepsTheRowsShown()
    {
        QVERIFY(addMemberColumns());
        for (const char *kode : {"S01", "S02", "S03", "S04"})
            QVERIFY(storeMember(kode, "Budi", "X", "Siswa"));
        FrmKartuAnggotaSekolah *sheet = openSheet();
        FrmKartuAnggotaSekolahKode *search = openSearchOf(sheet, 1);
        QVERIFY(search);
        QCOMPARE(search->rows()->rowCount(), 4);
        // The fifth member tells the outcomes apart. A completed read would show five rows, a list
        // filled up to the failure two, and a list left as it was four.
        QVERIFY(storeMember("S05", "Budi", "X", "Siswa"));
        // Set only after the search has opened, because opening already reads the list once and
        // that read has to succeed.
        QVERIFY(failReadingRow(Tbl::MASTERPELANGGAN, Col::Kode, "S03"));
        const qsizetype before = m_seams.messages->shown.size();
        QTest::keyClick(search->TxtCari(), Qt::Key_Return);
        QCOMPARE(m_seams.messages->shown.size(), before + 1);
        QVERIFY(m_seams.messages->shown.last().text.contains(QLatin1String("overflow")));
        QCOMPARE(search->rows()->rowCount(), 4);
        QCOMPARE(search->rows()->cell(3, 1), QStringLiteral("S04"));
    }

    void searchByEnterDoubleClickAndCloseBox()
    {
        QVERIFY(addMemberColumns());
        QVERIFY(storeMember("S01", "Budi", "X", "Siswa"));
        QVERIFY(storeMember("S02", "Sari", "XI", "Siswa"));
        QVERIFY(storeMember("G01", "Bu Ani", {}, "Guru"));
        FrmKartuAnggotaSekolah *sheet = openSheet();

        // Enter in the empty box lists everyone; the running number is hidden.
        FrmKartuAnggotaSekolahKode *search = openSearchOf(sheet, 4);
        QVERIFY(search);
        QVERIFY(!sheet->isEnabledForInput());
        QVERIFY(!sheet->slot(1).code->isEnabled());
        QVERIFY(search->isEnabled());
        QCOMPARE(search->windowTitle(), QStringLiteral("Pencarian data anggota"));
        QCOMPARE(search->TxtIndex()->text(), QStringLiteral("4"));
        QVERIFY(search->LV1()->isColumnHidden(0));
        QCOMPARE(search->rows()->rowCount(), 3);
        QTest::keyClick(search->TxtCari(), Qt::Key_Return);
        QCOMPARE(search->rows()->rowCount(), 3);
        // The rows come in the order they were stored, not sorted by code, so G01 stands third
        // with running number 3. The last column is Jenis; the class is not listed.
        QCOMPARE(search->rows()->cells(2), (QStringList{"3", "G01", "Bu Ani", "Guru"}));

        // The end of a code followed by the start of a name.
        QTest::keyClicks(search->TxtCari(), "2Sa");
        QTest::keyClick(search->TxtCari(), Qt::Key_Return);
        // The text is matched against code and name joined together: S02 and Sari give S02Sari,
        // which contains 2Sa, while S01Budi and G01Bu Ani do not.
        QCOMPARE(search->rows()->rowCount(), 1);
        QCOMPARE(search->rows()->cell(0, 1), QStringLiteral("S02"));
        // The focus moves to the list after a search that found something, so a second Enter can
        // take the selected row.
        QCOMPARE(focusedIn(search), static_cast<QWidget *>(search->LV1()));
        search->LV1()->selectRow(0);
        // The pointer turns null when the dialog is destroyed, which shows that choosing a row
        // deletes the search and does not merely hide it.
        QPointer<FrmKartuAnggotaSekolahKode> gone = search;
        QTest::keyClick(search->LV1(), Qt::Key_Return);
        flushDeletes();
        QVERIFY(!gone);
        QCOMPARE(sheet->slot(4).code->text(), QStringLiteral("S02"));
        QCOMPARE(sheet->slot(4).kelas->text(), QStringLiteral("XI"));
        QVERIFY(sheet->slot(1).code->text().isEmpty());
        QVERIFY(sheet->isEnabledForInput());
        QVERIFY(sheet->slot(1).code->isEnabled());

        // A double-click on the member the slot shows already reads it afresh.
        sheet->slot(4).name->setText(QStringLiteral("ditimpa"));
        // The slot already holds S02, and a line edit given the text it has emits no change
        // signal. The choice must therefore trigger the lookup itself, or the overwritten name
        // would stay.
        search = openSearchOf(sheet, 4);
        QTest::keyClicks(search->TxtCari(), "S02");
        QTest::keyClick(search->TxtCari(), Qt::Key_Return);
        doubleClickListRow(search->LV1(), 0);
        flushDeletes();
        QCOMPARE(sheet->slot(4).name->text(), QStringLiteral("Sari"));

        // The close box changes no slot and frees the sheet.
        search = openSearchOf(sheet, 1);
        // A row is selected on purpose, so that closing the window can be told apart from choosing
        // that row.
        search->LV1()->selectRow(0);
        QVERIFY(search->close());
        flushDeletes();
        QVERIFY(!sheet->search());
        QVERIFY(sheet->slot(1).code->text().isEmpty());
        QVERIFY(sheet->isEnabledForInput());

        // Enter on a list that found nothing closes without a change.
        search = openSearchOf(sheet, 2);
        QTest::keyClicks(search->TxtCari(), "%'_zz");
        QTest::keyClick(search->TxtCari(), Qt::Key_Return);
        // No member contains this text, with its quote and its LIKE wildcards, so the list is
        // empty and Enter has no row to hand over.
        QCOMPARE(search->rows()->rowCount(), 0);
        QTest::keyClick(search->LV1(), Qt::Key_Return);
        flushDeletes();
        QVERIFY(!sheet->search());
        QVERIFY(sheet->slot(2).code->text().isEmpty());
        QVERIFY(sheet->isEnabledForInput());
    }

    void searchWithoutMemberColumns()
    {
        QVERIFY(storeMember("S01", "Budi"));
        FrmKartuAnggotaSekolah *sheet = openSheet();
        FrmKartuAnggotaSekolahKode *search = openSearchOf(sheet, 1);
        // Without the Jenis column the search still lists the member and leaves the last cell
        // empty.
        QCOMPARE(search->rows()->cells(0), (QStringList{"1", "S01", "Budi", ""}));
        // The sheet takes no clicks meanwhile; opened again for another slot, the
        // earlier search is gone first.
        QPointer<FrmKartuAnggotaSekolahKode> first = search;
        clickButton(sheet->slot(3).search);
        QCOMPARE(sheet->search(), search);
        // Calling the method directly gets past the disabled button and reaches the case where a
        // search is asked for while another is open.
        sheet->openSearch(3);
        search = sheet->search();
        flushDeletes();
        QVERIFY(!first);
        QCOMPARE(search->TxtIndex()->text(), QStringLiteral("3"));
        search->LV1()->selectRow(0);
        // The Enter key of the number pad must choose a row just as Return does.
        QTest::keyClick(search->LV1(), Qt::Key_Enter);
        QCOMPARE(sheet->slot(3).name->text(), QStringLiteral("Budi"));
    }

    void sheetPrint()
    {
        QVERIFY(storeMember("M01", "Budi"));
        FrmKartuAnggotaSekolah *sheet = openSheet();
        QTest::keyClicks(sheet->slot(1).code, "M01");
        // Ten characters is the longest code a slot can print, so slot 4 tests the full width
        // while slots 2 and 3 stay empty.
        QTest::keyClicks(sheet->slot(4).code, "ABCDEFGHIJ");
        clickButton(sheet->printButton());
        QCOMPARE(m_recorder->pages.size(), 1);
        QVERIFY(sheet->printButton()->isVisible());
        for (int number = 1; number <= FrmKartuAnggotaSekolah::kSlots; ++number) {
            // The search and photo buttons stay hidden after a print, while the print button
            // remains for another one.
            QVERIFY(!sheet->slot(number).search->isVisible());
            QVERIFY(!sheet->slot(number).photoButton->isVisible());
        }
        const QImage page = m_recorder->pages.first().pictures.first().image;
        QCOMPARE(page.size(), sheet->size());
        // The printed background is white although the window itself is light blue, as the test of
        // refused codes shows.
        QCOMPARE(page.pixel(2, 2), qRgb(255, 255, 255));
        // Slot 1's barcode at 120 + 2400 twips, slot 4's at 3720 + 2400.
        QCOMPARE(decodeCode39(page.copy(16, 168, 360, 60)).text, QStringLiteral("M01"));
        // In pixels the second height is 6120 divided by 15, or 408. The left edge of 392 is the
        // slot's own 384 plus the 8 by which the barcode is set in.
        QCOMPARE(decodeCode39(page.copy(392, 408, 360, 60)).text,
                 QStringLiteral("ABCDEFGHIJ"));
        // A second print gives the same page.
        clickButton(sheet->printButton());
        QCOMPARE(m_recorder->pages.size(), 2);
        // The first print has already hidden buttons, so equal pages show that the second does not
        // depend on the state the first left behind.
        QCOMPARE(m_recorder->pages.at(1).pictures.first().image, page);
        // Emptying a code after a print clears its barcode.
        sheet->slot(1).code->clear();
        QVERIFY(isBlank(sheet->slot(1).barcode->image()));
    }

    void sheetRefusesCutOrUnreadableCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message"); // empty: it prints
        // 350 of the slot's 353 pixels beside the barcode's left, quiet zones included.
        QTest::newRow("ten fit") << "ABCDEFGHIJ" << "";
        // Eleven characters need 13 times 26 plus 38, or 376 pixels, against the 353 left of the
        // 361 pixel panel after the barcode's 8.
        QTest::newRow("eleven") << "ABCDEFGHIJK" << "lebih pendek";
        QTest::newRow("twelve") << "ABCDEFGHIJKL" << "lebih pendek";
        QTest::newRow("unencodable") << "A#1" << "#";
    }

    void sheetRefusesCutOrUnreadableCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, message);
        FrmKartuAnggotaSekolah *sheet = openSheet();
        QTest::keyClicks(sheet->slot(2).code, code);
        clickButton(sheet->printButton());
        if (message.isEmpty()) {
            QVERIFY(m_seams.messages->shown.isEmpty());
            QCOMPARE(m_recorder->finished, 1);
            return;
        }
        // One bad code in a single slot stops the whole page, though the other slots are empty.
        QVERIFY(m_recorder->documents.isEmpty());
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QVERIFY(m_seams.messages->shown.first().text.contains(message));
        // The window keeps its look.
        QVERIFY(sheet->slot(2).search->isVisible());
        QCOMPARE(sheet->palette().color(QPalette::Window), QColor(200, 226, 255));
    }

    void photo()
    {
        FrmKartuAnggotaSekolah *sheet = openSheet();
        QLabel *photo = sheet->slot(2).photo;
        const QString good = m_temp->folder() + "/foto.bmp";
        QImage picture(30, 40, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(good, "BMP"));
        // The file dialog takes its answer from this queue, so the path must be in it before the
        // button is clicked.
        m_seams.messages->openAnswers.enqueue(good);
        clickButton(sheet->slot(2).photoButton);
        QCOMPARE(photo->pixmap().toImage().pixel(0, 0), qRgb(255, 0, 0));
        QVERIFY(photo->hasScaledContents());
        QVERIFY(sheet->slot(1).photo->pixmap().isNull());

        // A file that is no picture, a metafile and a cancel keep the photo.
        const QString bad = m_temp->folder() + "/foto.jpg";
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("bukan gambar");
        file.close();
        for (const QString &answer : {bad, m_temp->folder() + "/tidak-ada.emf", QString()}) {
            m_seams.messages->openAnswers.enqueue(answer);
            clickButton(sheet->slot(2).photoButton);
            // The check runs after each answer, so one that cleared the photo cannot be covered up
            // by the next.
            QCOMPARE(photo->pixmap().toImage().pixel(0, 0), qRgb(255, 0, 0));
        }
        // One dialog for the good file and one for each of the three answers in the loop. Files
        // that cannot be shown are passed over without a message.
        QCOMPARE(m_seams.messages->fileDialogs.size(), 4);
        QVERIFY(m_seams.messages->fileDialogs.first().filter.isEmpty());
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    // A photo saved as a Windows metafile is drawn by the system's program and shown
    // stretched to the frame; until it is drawn the slot keeps its photo, and a photo chosen
    // meanwhile is the one that stays.
    void metafilePhotos()
    {
        FrmKartuAnggotaSekolah *sheet = openSheet();
        QLabel *photo = sheet->slot(3).photo;
        QImage green(20, 20, QImage::Format_RGB32);
        green.fill(qRgb(0, 160, 0));
        const QString wmf = m_temp->folder() + "/foto.wmf";
        QFile file(wmf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(windowsMetafile(green));
        file.close();
        const QString bmp = m_temp->folder() + "/foto.bmp";
        QImage red(30, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(bmp, "BMP"));

        // Held: the bitmap chosen after the metafile stays when the drawing comes late.
        m_seams.messages->openAnswers.enqueue(wmf);
        clickButton(sheet->slot(3).photoButton);
        // The drawing program is recorded but held back, which lets the test decide when and how
        // the run ends.
        QCOMPARE(m_seams.processes->runs.size(), 1);
        QVERIFY(photo->pixmap().isNull());
        m_seams.messages->openAnswers.enqueue(bmp);
        clickButton(sheet->slot(3).photoButton);
        QCOMPARE(photo->pixmap().toImage().pixel(0, 0), qRgb(255, 0, 0));
        // The held drawing now ends, after the bitmap was chosen. The result belongs to an earlier
        // choice and must be dropped, or it would replace the newer photo.
        m_seams.processes->endRun(0, 0);
        QCOMPARE(photo->pixmap().toImage().pixel(0, 0), qRgb(255, 0, 0));
        // A drawing that fails keeps the photo.
        m_seams.messages->openAnswers.enqueue(wmf);
        clickButton(sheet->slot(3).photoButton);
        // This is the second run, started by the second choice of the metafile, and it ends in
        // failure.
        m_seams.processes->endRun(1, 1);
        QCOMPARE(photo->pixmap().toImage().pixel(0, 0), qRgb(255, 0, 0));
        QVERIFY(m_seams.messages->shown.isEmpty());

        // Only the part below needs the real program; the checks on held and failed runs have
        // already been made when the test skips here.
        if (!QFileInfo(QStringLiteral("/usr/bin/wmf2gd")).isExecutable())
            QSKIP("the system has no program that draws a Windows metafile");
        m_seams.processes->runsReallyStart = true;
        m_seams.messages->openAnswers.enqueue(wmf);
        clickButton(sheet->slot(3).photoButton);
        // The drawing runs in a separate process, so the photo is polled for up to 20 seconds
        // until its red corner changes.
        QTRY_VERIFY_WITH_TIMEOUT(photo->pixmap().toImage().pixel(0, 0) != qRgb(255, 0, 0),
                                 20000);
        const QImage shown = photo->pixmap().toImage();
        // The centre pixel is compared because the edges may be affected by the drawing. Setting
        // the alpha bits to full leaves only the colour to decide.
        QCOMPARE(shown.pixel(shown.width() / 2, shown.height() / 2) | 0xff000000u,
                 qRgb(0, 160, 0));
        QVERIFY(photo->hasScaledContents());
        QVERIFY(sheet->slot(4).photo->pixmap().isNull());
    }

    void sheetClosesWithTheMainWindow()
    {
        // The sheet has no parent, so deleting the main window would not take it along by itself.
        // The guarded pointer shows whether closing the main window really destroyed it.
        QPointer<FrmKartuAnggotaSekolah> sheet = openSheet();
        // The close has to be accepted for this test, so the guard is set to 0 beforehand.
        programState().MainWindowCloseGuard = 0;
        QVERIFY(m_main->close());
        flushDeletes();
        QVERIFY(!sheet);
        QVERIFY(openSheets().isEmpty());
    }
};

// The test class is defined in this source file and uses Q_OBJECT, so its generated code has to be
// included here, after the class.
QTEST_MAIN(TestMemberCards)
#include "tst_membercards.moc"
