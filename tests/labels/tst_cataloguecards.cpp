/*
 * Checks the catalogue's title card, author card and spine labels at three levels. The text
 * builders are first called directly on records made in memory, where a NULL column and a missing
 * column give different results. Then books are stored, a row is picked in the catalogue and a
 * button is pressed, so that the hooks open the real card windows whose boxes are read. Last, the
 * print button is pressed and a recorder collects the pages in place of a printer. init sets up
 * the database, main window, hooks and recorder in that order, and cleanup takes them down in
 * reverse.
 */
#include "CatalogueFixture.h"
#include "Driving.h"
#include "Fixtures.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"

#include "app/FrmUtama.h"
#include "frames/Shell.h"
#include "labels/CatalogueCards.h"
#include "labels/FrmKatalog.h"
#include "print/FormImagePrint.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"

#include <QTableView>
#include <QTextEdit>
#include <QtTest>

#include <memory>
#include <optional>

using Texts = std::optional<QString>;

namespace {

const QVariant kNull = QVariant(QMetaType(QMetaType::QString));
// The full set of columns the builders read. Passing a shorter list to entryOf gives a record that
// lacks columns altogether.
const QStringList kCardColumns = {"Judul", "Pengarang", "PENERBIT", "TempatTerbit",
                                  "TahunTerbit", "Halaman", "Tinggi", "ddc", "isbn",
                                  "Kategori"};

// An entry as the store gives it: every named column, NULL unless a value is given.
RowValues entryOf(const QVariantMap &values, const QStringList &columns = kCardColumns)
{
    // The columns decide what the record holds: a value whose column is not named is dropped, and
    // a named column without a value becomes NULL.
    RowValues record;
    for (const QString &name : columns)
        record.append(name, values.value(name, kNull));
    return record;
}

// The one entry with all card values filled in; the expected texts in most cases below are worked
// out from it.
const QVariantMap kSmith = {{"Judul", "Pemrograman Dasar"}, {"Pengarang", "Smith"},
                            {"ddc", "005.1"}, {"Halaman", "120"}, {"Tinggi", "21"},
                            {"PENERBIT", "Andi"}, {"TempatTerbit", "Yogyakarta"},
                            {"TahunTerbit", "2020"}, {"isbn", "978-602"},
                            {"Kategori", "Komputer"}};

// The cards also read Kategori, which no import writes.
bool addCardColumns()
{
    return executeSql(QStringLiteral("ALTER TABLE MASTERBARANG ADD COLUMN Kategori TEXT "
                                     "COLLATE NOCASE"));
}

// A table with the catalogue's columns only, none of those the cards add to them.
bool addCatalogueColumnsOnly()
{
    // Left out are TempatTerbit, TahunTerbit, Halaman, Tinggi and Kategori, which the card
    // descriptions and the category box need.
    for (const char *column : {"Judul", "Pengarang", "PENERBIT", "ddc", "isbn", "Jumlah", "Rak",
                               "keterangan"})
        if (!executeSql(QStringLiteral("ALTER TABLE MASTERBARANG ADD COLUMN %1 TEXT "
                                       "COLLATE NOCASE")
                            .arg(QLatin1String(column))))
            return false;
    return true;
}

} // namespace

// The title card, the author card and the spine labels of a catalogue entry.
class TestCatalogueCards : public QObject
{
    Q_OBJECT

private:
    // Made anew for each case and released last in cleanup, after the windows that read from it
    // are gone.
    std::unique_ptr<TempDatabase> m_temp;
    // Collects print jobs while it exists; a case can also make it fail through failAtOpen.
    std::unique_ptr<PrintRecorder> m_recorder;
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;

    FrmKatalog *openKatalog()
    {
        shell()->openChild(QStringLiteral("FrmKatalog"), [] { return new FrmKatalog; });
        return qobject_cast<FrmKatalog *>(m_main->findChildWindow(QStringLiteral("FrmKatalog")));
    }
    // Stores three books whose rows, listed by code, are 0 for B'01 with all values, 1 for C02
    // with a title and an author, and 2 for D03 with nothing but its code.
    void openWithBooks(bool cardColumns = true)
    {
        if (cardColumns)
            QVERIFY(addBookColumns() && addCardColumns());
        else
            QVERIFY(addCatalogueColumnsOnly());
        QVariantMap smith = kSmith;
        // The smaller table has no such columns, so their values are taken out of the copy before
        // the book is stored.
        if (!cardColumns)
            for (const char *column : {"TempatTerbit", "TahunTerbit", "Halaman", "Tinggi",
                                       "Kategori"})
                smith.remove(QLatin1String(column));
        // The apostrophe in the code would end a quoted text in a statement, so finding this book
        // shows that the code is passed on whole.
        QVERIFY(storeBook(QStringLiteral("B'01"), smith));
        QVERIFY(storeBook(QStringLiteral("C02"), {{"Judul", "Atlas"}, {"Pengarang", "Li"}}));
        QVERIFY(storeBook(QStringLiteral("D03")));
    }
    // Lists every entry, picks a row with the mouse and presses a card button.
    void pressFor(FrmKatalog *window, int row, const char *button)
    {
        clickAtCentre(window, "CmdSemua");
        QTableView *list = window->list();
        // visualRect answers in viewport coordinates, which is why the click goes to the viewport
        // and not to the list itself. Column 1 holds the code.
        const QRect cell = list->visualRect(list->model()->index(row, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        clickAtCentre(window, button);
    }
    // The cards are windows of their own but direct children of the main window. Closed ones may
    // still await deletion, so only a visible one is returned, or null.
    template <typename Window>
    Window *openCard() const
    {
        for (Window *w : m_main->findChildren<Window *>(Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                return w;
        return nullptr;
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        QVERIFY(m_temp->openWithSchema());
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("Katalog")}));
        m_main = openMainWindowAs(QStringLiteral("admin"), QStringLiteral("palvessa"));
        m_main->resize(1366, 768);
        CatalogueHooks hooks;
        // These hooks are the real functions that open the cards, so a button press in the
        // catalogue runs the whole path from the selected code to the filled boxes.
        hooks.titleCard = openTitleCard;
        hooks.authorCard = openAuthorCard;
        hooks.spineLabels = openSpineLabels;
        setCatalogueHooks(hooks);
        m_recorder = std::make_unique<PrintRecorder>();
    }

    void cleanup()
    {
        // Taken down in the reverse of init: the recorder and hooks go before the windows, and the
        // database goes after their pending deletions have run.
        m_recorder.reset();
        setCatalogueHooks({});
        closeWindows({QStringLiteral("FrmUtama")});
        flushDeletes();
        m_main = nullptr;
        m_temp.reset();
    }

    void buildsTheTexts_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("titleLast");
        QTest::addColumn<QString>("authorLast");
        QTest::addColumn<QString>("spineTitle");

        // The call number has three lines: the ddc, the first three letters of the author in
        // capitals and the first letter of the title in small. The last line of the two cards
        // differs by the blank before "halaman".
        QTest::newRow("Smith") << kSmith << "005.1\r\nSMI\r\np" << "120 halaman; 21cm"
                               << "120halaman; 21cm" << "PEMROGRAMAN DASAR";
        // An author shorter than three letters is used whole, and missing numbers leave their
        // units standing alone.
        QTest::newRow("Li") << QVariantMap{{"Judul", "Atlas"}, {"Pengarang", "Li"},
                                           {"ddc", "912"}}
                            << "912\r\nLI\r\na" << " halaman; cm" << "halaman; cm" << "ATLAS";
        // Blanks in front are skipped before letters are taken, but blanks inside count: "   de
        // Witt" gives "DE " with its blank. The label title keeps all its blanks, and "halaman" is
        // added even where the value already ends in it.
        QTest::newRow("after blanks")
            << QVariantMap{{"Judul", "  Zaman Batu "}, {"Pengarang", "   de Witt"},
                           {"Halaman", "120halaman"}, {"Tinggi", " 21"}}
            << "\r\nDE \r\nz" << "120halaman halaman;  21cm" << "120halamanhalaman;  21cm"
            << "  ZAMAN BATU ";
        QTest::newRow("all NULL") << QVariantMap() << "\r\n\r\n" << " halaman; cm"
                                  << "halaman; cm" << "";
    }

    void buildsTheTexts()
    {
        QFETCH(QVariantMap, values);
        QFETCH(QString, call);
        QFETCH(QString, titleLast);
        QFETCH(QString, authorLast);
        QFETCH(QString, spineTitle);
        const RowValues entry = entryOf(values);
        QCOMPARE(callNumber(entry), Texts(call));
        // The author card's number is the call number without its ddc line: section drops
        // everything up to the first line break, so 005.1, SMI, p becomes SMI, p.
        QCOMPARE(authorCallNumber(entry), Texts(call.section(QStringLiteral("\r\n"), 1)));
        QCOMPARE(spineLabelTitle(entry), Texts(spineTitle));
        QCOMPARE(spineLabelCallNumber(entry), Texts(call + QStringLiteral("\r\n..")));
        // Without a description, value_or gives an empty text, which splits into a single line and
        // fails the size checks before any line is read by index.
        const QStringList title = titleCardDescription(entry).value_or("").split("\r\n");
        const QStringList author = authorCardDescription(entry).value_or("").split("\r\n");
        QCOMPARE(title.size(), 4);
        QCOMPARE(author.size(), 3);
        // The title card begins with an extra line for the title; after it, both cards share the
        // author line and the one-line description.
        QCOMPARE(title.mid(1, 2), author.mid(0, 2));
        QCOMPARE(title.at(0), values.value("Judul").toString());
        QCOMPARE(title.at(1), values.value("Pengarang").toString());
        QCOMPARE(title.last(), titleLast);
        QCOMPARE(author.last(), authorLast);
        // Only the first of these lines comes from the entry; the word in the second is fixed.
        QCOMPARE(cardNumberedLines(entry),
                 Texts("I. " + values.value("Judul").toString() + "\r\nII. Judul"));
        QCOMPARE(cardIsbnLines(entry), Texts("\r\n\r\n" + values.value("isbn").toString()));
        QCOMPARE(cardCategory(entry), Texts(values.value("Kategori").toString()));
    }

    void describesTheBookOnOneLine()
    {
        // The third line is indented and reads title;author;place:publisher;year.
        QCOMPARE(titleCardDescription(entryOf(kSmith)),
                 Texts("Pemrograman Dasar\r\nSmith\r\n          Pemrograman Dasar;Smith;"
                       "Yogyakarta:Andi;2020\r\n120 halaman; 21cm"));
        // The separators are written even when all values are NULL, so the line never gets shorter
        // than its punctuation.
        QCOMPARE(titleCardDescription(entryOf({})),
                 Texts("\r\n\r\n          ;;:;\r\n halaman; cm"));
    }

    // A column that is missing makes a text that needs it come back as no value, whereas a NULL
    // column counts as empty. The windows use this difference to leave a box as it is or to clear
    // it.
    void leavesOutWhatTheEntryLacks()
    {
        // No entry at all, and a table without the cards' own columns.
        QCOMPARE(callNumber(std::nullopt), Texts());
        QCOMPARE(spineLabelTitle(std::nullopt), Texts());
        const RowValues catalogueOnly =
            entryOf(kSmith, {"Judul", "Pengarang", "PENERBIT", "ddc", "isbn"});
        // The call number needs only ddc, Pengarang and Judul, so it survives where the
        // descriptions, which need place, year, pages and height, do not.
        QCOMPARE(callNumber(catalogueOnly), Texts("005.1\r\nSMI\r\np"));
        QCOMPARE(titleCardDescription(catalogueOnly), Texts());
        QCOMPARE(authorCardDescription(catalogueOnly), Texts());
        QCOMPARE(cardCategory(catalogueOnly), Texts());
        QCOMPARE(cardIsbnLines(catalogueOnly), Texts("\r\n\r\n978-602"));
        const RowValues noDdc = entryOf(kSmith, {"Judul", "Pengarang"});
        QCOMPARE(callNumber(noDdc), Texts());
        QCOMPARE(spineLabelCallNumber(noDdc), Texts());
        // Needs no ddc, because that line is not part of the author card's number.
        QCOMPARE(authorCallNumber(noDdc), Texts("SMI\r\np"));
    }

    void titleCardShowsTheSelectedEntryBesideTheMainWindow()
    {
        openWithBooks();
        FrmKatalog *katalog = openKatalog();
        QVERIFY(katalog);
        pressFor(katalog, 0, "CmdKatalogJudul");
        auto *card = openCard<FrmKatalogJudul>();
        QVERIFY(card);
        QVERIFY(card->isWindow());
        QCOMPARE(card->parentWidget(), m_main);
        QCOMPARE(card->windowTitle(), QStringLiteral("Cetak Katalog Judul"));
        QCOMPARE(card->size(), QSize(425, 324));
        // Unlike the catalogue's popup, a card does not block the main window, so further entries
        // can be picked while it is open.
        QVERIFY(shell()->isEnabledForInput());
        QVERIFY(card->printButton()->isVisible());
        // The code with its apostrophe found its row.
        QCOMPARE(card->boxText("TxtSampingKiri"), QStringLiteral("005.1\r\nSMI\r\np"));
        QCOMPARE(card->boxText("TxtSampingKanan"), *titleCardDescription(entryOf(kSmith)));
        QCOMPARE(card->boxText("TxtTengah"), QStringLiteral("\r\n\r\n978-602"));
        QCOMPARE(card->boxText("TxtBawahKiri"), QStringLiteral("Komputer"));
        QCOMPARE(card->boxText("TxtBawahKanan"),
                 QStringLiteral("I. Pemrograman Dasar\r\nII. Judul"));
        QCOMPARE(card->boxText("Text1"), QStringLiteral("Bibliografi\r\nIndeks\r\nISBN\r\n"));
        QCOMPARE(card->boxText("Text2"), QStringLiteral(" : \r\n : \r\n : \r\n"));
        QCOMPARE(card->box("TxtSampingKiri")->document()->defaultTextOption().alignment(),
                 Qt::AlignHCenter);

        // Another entry selected leaves the card; its button rebuilds it, edits included.
        QTest::keyClicks(card->box("TxtBawahKiri"), "X");
        QTest::keyClicks(card->box("Text1"), "Y");
        const QRect other = katalog->list()->visualRect(katalog->list()->model()->index(1, 1));
        QTest::mouseClick(katalog->list()->viewport(), Qt::LeftButton, {}, other.center());
        QCOMPARE(card->boxText("TxtSampingKiri"), QStringLiteral("005.1\r\nSMI\r\np"));
        clickAtCentre(katalog, "CmdKatalogJudul");
        // The open card is filled again in place; a second press does not make a second window.
        QCOMPARE(openCard<FrmKatalogJudul>(), card);
        // C02 has no ddc, so the first line is empty but its line break stays.
        QCOMPARE(card->boxText("TxtSampingKiri"), QStringLiteral("\r\nLI\r\na"));
        // Kategori is NULL for this book, which clears the box and the typed X with it.
        QCOMPARE(card->boxText("TxtBawahKiri"), QString());
        QCOMPARE(card->boxText("TxtTengah"), QStringLiteral("\r\n\r\n"));
        // The fixed lines are not the entry's, so an edit there stays.
        QVERIFY(card->boxText("Text1").contains(QLatin1Char('Y')));
    }

    void authorCardAndSpineLabels()
    {
        openWithBooks();
        FrmKatalog *katalog = openKatalog();
        QVERIFY(katalog);
        pressFor(katalog, 0, "CmdKatalogPengarang");
        auto *author = openCard<FrmKatalogPengarang>();
        QVERIFY(author);
        QCOMPARE(author->windowTitle(), QStringLiteral("Cetak Katalog Pengarang"));
        QCOMPARE(author->size(), QSize(420, 328));
        QCOMPARE(author->boxText("TxtSampingKiri"), QStringLiteral("SMI\r\np"));
        QVERIFY(author->boxText("TxtSampingKanan").endsWith("\r\n120halaman; 21cm"));
        QVERIFY(author->boxText("TxtSampingKanan").startsWith("Smith\r\n          Pem"));
        QCOMPARE(author->boxText("Text3"), QString());

        // B'01 is still the selected row, so the labels are built for the same entry without
        // listing again.
        clickAtCentre(katalog, "CmdLabelBuku");
        auto *labels = openCard<FrmKatalogLabelBuku>();
        QVERIFY(labels);
        QCOMPARE(labels->size(), QSize(778, 539));
        // Both windows stay open beside each other.
        QVERIFY(author->isVisible());
        // Each label is a pair of boxes numbered from 1, A for the title and B for the call
        // number, and one entry fills all the pairs alike.
        for (int n = 1; n <= FrmKatalogLabelBuku::kLabels; ++n) {
            QCOMPARE(labels->boxText(QStringLiteral("TxtKotakA%1").arg(n)),
                     QStringLiteral("PEMROGRAMAN DASAR"));
            QCOMPARE(labels->boxText(QStringLiteral("TxtKotakB%1").arg(n)),
                     QStringLiteral("005.1\r\nSMI\r\np\r\n.."));
        }
        QCOMPARE(labels->box("TxtKotakA12")->geometry(), QRect(584, 328, 185, 73));
        QCOMPARE(labels->box("TxtKotakB5")->geometry(), QRect(8, 240, 185, 81));

        // An entry of all NULL book columns.
        pressFor(katalog, 2, "CmdLabelBuku");
        // Samples the first, a middle and the last label; each B box is left with the line breaks
        // and the closing dots.
        for (int n : {1, 7, 12}) {
            QCOMPARE(labels->boxText(QStringLiteral("TxtKotakA%1").arg(n)), QString());
            QCOMPARE(labels->boxText(QStringLiteral("TxtKotakB%1").arg(n)),
                     QStringLiteral("\r\n\r\n\r\n.."));
        }
    }

    void noEntryOrMissingColumnsKeepTheBoxes()
    {
        openWithBooks(false);
        FrmKatalog *katalog = openKatalog();
        QVERIFY(katalog);
        // The list is empty: nothing is read, and the copies still run.
        clickAtCentre(katalog, "CmdLabelBuku");
        auto *labels = openCard<FrmKatalogLabelBuku>();
        QVERIFY(labels);
        QTest::keyClicks(labels->box("TxtKotakA1"), "RAK 3");
        QTest::keyClicks(labels->box("TxtKotakB9"), "x");
        clickAtCentre(katalog, "CmdLabelBuku");
        // The second press finds no entry, so box 1 keeps the typed text and is then copied to the
        // others. RAK 3 reaches A12, and the x in B9 is overwritten by the empty B1.
        QCOMPARE(labels->boxText("TxtKotakA12"), QStringLiteral("RAK 3"));
        QCOMPARE(labels->boxText("TxtKotakB9"), QString());

        // Without the cards' own columns, their boxes keep what they hold.
        pressFor(katalog, 0, "CmdKatalogJudul");
        auto *card = openCard<FrmKatalogJudul>();
        QVERIFY(card);
        QCOMPARE(card->boxText("TxtSampingKiri"), QStringLiteral("005.1\r\nSMI\r\np"));
        // The description needs columns this table lacks, so nothing was written and the box is as
        // empty as it was when the window opened.
        QCOMPARE(card->boxText("TxtSampingKanan"), QString());
        QCOMPARE(card->boxText("TxtBawahKiri"), QString());
        QCOMPARE(card->boxText("TxtTengah"), QStringLiteral("\r\n\r\n978-602"));
        QTest::keyClicks(card->box("TxtBawahKiri"), "Fiksi");
        QTest::keyClicks(card->box("TxtSampingKanan"), "Judul");
        clickAtCentre(katalog, "CmdKatalogJudul");
        // The second press refills only the boxes whose texts can be built, so what was typed into
        // the others remains.
        QCOMPARE(card->boxText("TxtBawahKiri"), QStringLiteral("Fiksi"));
        QCOMPARE(card->boxText("TxtSampingKanan"), QStringLiteral("Judul"));
        QCOMPARE(card->boxText("TxtBawahKanan"),
                 QStringLiteral("I. Pemrograman Dasar\r\nII. Judul"));
    }

    // The 33 pixels are the 500 twips the window loses in print, at 15 to a pixel with the
    // remainder dropped: 324 - 33 = 291 for the title card.
    void printsTheWindowAsItShows_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QSize>("printed");
        QTest::newRow("title") << "CmdKatalogJudul" << QSize(425, 324 - 33);
        QTest::newRow("author") << "CmdKatalogPengarang" << QSize(420, 328 - 33);
        QTest::newRow("spine") << "CmdLabelBuku" << QSize(778, 539 - 33);
    }

    void printsTheWindowAsItShows()
    {
        QFETCH(QString, button);
        QFETCH(QSize, printed);
        openWithBooks();
        FrmKatalog *katalog = openKatalog();
        QVERIFY(katalog);
        pressFor(katalog, 0, button.toLatin1().constData());
        // Searching by the base class finds whichever of the three windows the button opened, and
        // the count shows that it opened just one.
        QList<CatalogueCardWindow *> open;
        for (auto *w : m_main->findChildren<CatalogueCardWindow *>(Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                open << w;
        QCOMPARE(open.size(), 1);
        CatalogueCardWindow *card = open.first();
        // The label window names its boxes differently from the two cards, so the box to edit
        // depends on the button.
        const QString firstBox = button == "CmdLabelBuku" ? "TxtKotakA1" : "TxtSampingKiri";
        QTest::mouseClick(card->printButton(), Qt::LeftButton, {},
                          card->printButton()->rect().center());
        QCOMPARE(m_recorder->finished, 1);
        QCOMPARE(m_recorder->pages.size(), 1);
        QCOMPARE(m_recorder->pages.first().pictures.size(), 1);
        const PrintedPicture &picture = m_recorder->pages.first().pictures.first();
        // The page holds the window's picture: white, without its button, 500 twips shorter.
        QCOMPARE(picture.image.size(), printed);
        // The place on the page is three quarters of the pixel size: 425 by 291 pixels take 318.75
        // by 218.25.
        QCOMPARE(picture.place.size(), QSizeF(printed.width() * 0.75, printed.height() * 0.75));
        // The window keeps its print look after printing, so drawing it again now has to give the
        // identical picture.
        QCOMPARE(picture.image, formImage(card));
        QCOMPARE(card->size(), printed);
        QVERIFY(!card->printButton()->isVisible());
        QVERIFY(card->inPrintLook());
        // Looks near the lower left corner and at the very last pixel, where a background other
        // than white or a remnant of the frame would show.
        QCOMPARE(picture.image.pixel(2, printed.height() - 2), qRgb(255, 255, 255));
        QCOMPARE(picture.image.pixel(printed.width() - 1, printed.height() - 1),
                 qRgb(255, 255, 255));

        // Built again, it is refilled and keeps its print look.
        QTest::keyClicks(card->box(firstBox), "edit");
        clickAtCentre(katalog, button.toLatin1().constData());
        QVERIFY(!card->boxText(firstBox).contains("edit"));
        QCOMPARE(card->size(), printed);
        QVERIFY(!card->printButton()->isVisible());
        // Closed, the next build makes the designed window with its button.
        card->close();
        // Lets the deletion of the closed window run, so the next press cannot find it and has to
        // make a new one.
        flushDeletes();
        clickAtCentre(katalog, button.toLatin1().constData());
        open.clear();
        for (auto *w : m_main->findChildren<CatalogueCardWindow *>(Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                open << w;
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.first()->height(), printed.height() + 33);
        QVERIFY(open.first()->printButton()->isVisible());
        QVERIFY(!open.first()->inPrintLook());
    }

    void aFailedPrintKeepsThePrintLook()
    {
        openWithBooks();
        // Set before the button is pressed, so the print fails when the job is opened and no page
        // is recorded.
        m_recorder->failAtOpen = QStringLiteral("tidak ada printer");
        // Opens the card by its code directly, without the catalogue window or its selection.
        FrmKatalogJudul *card = openTitleCard(QStringLiteral("C02"));
        QVERIFY(card);
        QCOMPARE(card->boxText("TxtSampingKiri"), QStringLiteral("\r\nLI\r\na"));
        QTest::mouseClick(card->printButton(), Qt::LeftButton, {},
                          card->printButton()->rect().center());
        QVERIFY(m_recorder->pages.isEmpty());
        QVERIFY(card->inPrintLook());
        QCOMPARE(card->height(), 324 - 33);
        // A second print takes no more off the window.
        m_recorder->failAtOpen.clear();
        // The print button is hidden in the print look, so the second print is started by calling
        // the method.
        card->Cetak();
        // Still 291 and not 258: the 33 pixels come off only when the window first takes on the
        // print look.
        QCOMPARE(card->height(), 324 - 33);
        QCOMPARE(m_recorder->pages.size(), 1);
    }
};

QTEST_MAIN(TestCatalogueCards)
#include "tst_cataloguecards.moc"
