/*
 * Drives the full-screen catalogue with simulated clicks and keys on a database made afresh for
 * each test, and checks what a reader would see. init() sets up schema and rights before it opens
 * the main window; openFullScreen() then opens the catalogue as an MDI child if none stands and
 * clicks its link. The tests hold two windows against each other: the full screen, a top-level
 * window without a parent, and the catalogue behind it, each with its own list and search box.
 * cleanup() closes the full screens, then the main window, runs the pending deletions and drops
 * the database last.
 */
#include "CatalogueFixture.h"
#include "Driving.h"
#include "Fixtures.h"
#include "ListDriving.h"
#include "TempDatabase.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Shell.h"
#include "labels/FrmKatalog.h"
#include "labels/FrmKatalogFS.h"
#include "labels/FrmKatalogLihat.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTableView>
#include <QtTest>

namespace {

// Goes through the application's top-level widgets, since the full screen has no parent to search
// from. Hidden windows are left out, so a closed one still waiting for its deletion does not
// count; tests that must see the deletion itself watch a QPointer instead.
QList<FrmKatalogFS *> openFullScreens()
{
    QList<FrmKatalogFS *> found;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<FrmKatalogFS *>(top))
            if (window->isVisible())
                found << window;
    return found;
}

void clickLink(CatalogueView *view)
{
    QTest::mouseClick(view->link(), Qt::LeftButton, {}, view->link()->rect().center());
}

void search(CatalogueView *view, const QString &typed)
{
    // Keys are typed into whatever the box already holds, so an earlier search has to be cleared
    // first.
    view->searchBox()->clear();
    QTest::keyClicks(view->searchBox(), typed);
    QTest::keyClick(view->searchBox(), Qt::Key_Return);
}

// A click as the desktop sends it, so that a blocked window never receives it.
void clickAsDesktop(QWidget *target)
{
    // The event goes to the native window rather than to the target, so the target's centre has to
    // be given in the coordinates of its top-level window.
    QWidget *top = target->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                      target->mapTo(top, target->rect().center()));
}

} // namespace

// The catalogue on a reader's desk: beside the main window, its header lines, its
// popup and its two ways out.
class TestCatalogueFullScreen : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    // Valid from init() to cleanup(); katalog() and activeChildClass() use it without a check.
    FrmUtama *m_main = nullptr;

    // Null when no child of that name stands in the main window, which is how the tests tell a
    // closed catalogue from an open one. Ask again after anything that may close or reopen it,
    // instead of keeping the pointer.
    FrmKatalog *katalog() const
    {
        return qobject_cast<FrmKatalog *>(m_main->findChildWindow(QStringLiteral("FrmKatalog")));
    }
    FrmKatalog *openKatalog()
    {
        shell()->openChild(QStringLiteral("FrmKatalog"), [] { return new FrmKatalog; });
        return katalog();
    }
    // Uses the catalogue already open, with its list as it stands, or opens one. Null also when
    // the click leaves more than one full screen visible, so a caller's check for null covers both
    // a missing window and a doubled one.
    FrmKatalogFS *openFullScreen()
    {
        FrmKatalog *window = katalog() ? katalog() : openKatalog();
        if (!window)
            return nullptr;
        clickLink(window);
        const QList<FrmKatalogFS *> found = openFullScreens();
        return found.size() == 1 ? found.first() : nullptr;
    }
    // Compares by class name, so that a test can name a child window whose header it does not
    // include. Empty when no child is active.
    QString activeChildClass() const
    {
        QMdiSubWindow *sub = m_main->workingArea()->activeSubWindow();
        return sub && sub->widget() ? QLatin1String(sub->widget()->metaObject()->className())
                                    : QString();
    }
    // B2 is stored before A1, so a list that reads A1, B2 shows sorting by code and not the order
    // of storing.
    void storeBooks()
    {
        QVERIFY(addBookColumns());
        QVERIFY(storeBook("B2", {{"Judul", "Atlas"}, {"Jumlah", "12 eks"}}));
        QVERIFY(storeBook("A1", {{"Judul", "Kamus"}, {"Rak", "R1"}}));
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        QVERIFY(m_temp->openWithSchema());
        // The right to the catalogue has to be stored before the main window opens as this user.
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("Katalog")}));
        m_main = openMainWindowAs(QStringLiteral("admin"), QStringLiteral("palvessa"));
        m_main->resize(1366, 768);
    }

    void cleanup()
    {
        // The fixture unloads the main window without its closing, so this goes apart.
        for (FrmKatalogFS *window : openFullScreens())
            window->close();
        closeWindows({QStringLiteral("FrmUtama")});
        // Deferred deletions run here, while the database still exists; the windows must be gone
        // before m_temp is reset.
        flushDeletes();
        m_main = nullptr;
        m_temp.reset();
    }

    void fillsTheScreenBesideTheMainWindow()
    {
        storeBooks();
        FrmKatalog *window = openKatalog();
        // Leaves one row, B2, in the catalogue, so that the later check can tell an untouched list
        // from a cleared or refilled one.
        search(window, QStringLiteral("Atlas"));
        FrmKatalogFS *full = openFullScreen();
        QVERIFY(full);
        QVERIFY(full->isWindow());
        QVERIFY(!full->parentWidget());
        QVERIFY(full->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(full->windowType(), Qt::Tool);
        QVERIFY(full->isMaximized());
        QVERIFY(full->geometry().contains(full->screen()->availableGeometry()));
        // The full screen starts with no rows, even though the catalogue behind it has just listed
        // a book.
        QCOMPARE(full->rows()->rowCount(), 0);
        // The focus arrives through the event loop after the window is shown, so this waits for it
        // instead of comparing once.
        QTRY_COMPARE(QApplication::focusWidget(), full->searchBox());
        // The catalogue window stays behind with its list.
        QVERIFY(katalog() && katalog()->isVisible());
        QCOMPARE(listedCodes(katalog()), QStringList{"B2"});
        QVERIFY(full->findChild<QWidget *>("Ket1")->isVisibleTo(full));
        QVERIFY(full->findChild<QWidget *>("Ket2")->isVisibleTo(full));
        for (const char *name : {"CmdKatalogJudul", "CmdKatalogPengarang", "CmdLabelBuku",
                                 "CmdLabelBarcode"})
            QVERIFY(!full->findChild<QWidget *>(name));
        // A second click on the link shows no second window.
        clickLink(katalog());
        QCOMPARE(openFullScreens(), QList<FrmKatalogFS *>{full});
    }

    void searchesOnItsOwnList()
    {
        storeBooks();
        FrmKatalogFS *full = openFullScreen();
        QVERIFY(full);
        clickAtCentre(full, "CmdSemua");
        QCOMPARE(listedCodes(full), (QStringList{"A1", "B2"}));
        // None of A1, Kamus and R1 holds "1kam" by itself. The match needs a value ending in 1 to
        // run on into Kamus, with the case ignored.
        search(full, QStringLiteral("1kam"));
        QCOMPARE(listedCodes(full), QStringList{"A1"});
        // A quote ends a string in SQL. No stored book holds one, so the search has to come out
        // with an empty list.
        search(full, QStringLiteral("'"));
        QCOMPARE(listedCodes(full), QStringList{});
        // The catalogue was opened but never searched, so rows or text here could only have come
        // from the full screen.
        QVERIFY(listedCodes(katalog()).isEmpty());
        QCOMPARE(katalog()->searchBox()->text(), QString());
    }

    // A fill whose read breaks off at its third row says why and keeps the rows shown.
    void readBrokenOffKeepsTheRowsShown()
    {
        QVERIFY(addBookColumns());
        for (const char *kode : {"A1", "A2", "A3", "A4"})
            QVERIFY(storeBook(kode));
        FrmKatalog *window = openKatalog();
        QVERIFY(window);
        window->IsiLV1();
        const QStringList shown{"A1", "A2", "A3", "A4"};
        QCOMPARE(listedCodes(window), shown);
        // The fifth book makes the outcomes differ: a complete refill would list five codes, one
        // cut off at A3 would list two, and the kept list has four.
        QVERIFY(storeBook("A5"));
        QVERIFY(failReadingRow(Tbl::MASTERBARANG, Col::Kode, "A3"));
        // Counting from here proves that the failed fill gives exactly one message, whatever was
        // shown before.
        const qsizetype before = m_seams.messages->shown.size();
        window->IsiLV1();
        QCOMPARE(m_seams.messages->shown.size(), before + 1);
        QVERIFY(m_seams.messages->shown.last().text.contains(QLatin1String("overflow")));
        QCOMPARE(listedCodes(window), shown);
    }

    void headerLines_data() { headerLineCases({" Perpustakaan ", "Jl. Melati 2", "0812"}); }

    void headerLines()
    {
        QFETCH(bool, hasRow);
        QFETCH(QVariantList, stored);
        QFETCH(QStringList, shown);
        if (hasRow)
            QVERIFY(storeHeaderRow(stored));
        FrmKatalogFS *full = openFullScreen();
        QVERIFY(full);
        verifyHeaderLabels(full, shown, 752);
        // The rest of the window works as usual.
        clickAtCentre(full, "CmdSemua");
        QCOMPARE(full->rows()->rowCount(), 0);
    }

    // The header lines are read when the window opens. A change in the table leaves an open window
    // as it is and shows in the next one.
    void headerChangeShowsAtTheNextOpening()
    {
        QVERIFY(storeHeaderRow({"Lama"}));
        FrmKatalogFS *full = openFullScreen();
        QVERIFY(full);
        QVERIFY(executeSql(QStringLiteral("UPDATE Pengaturan SET Nilai01 = 'Baru'")));
        QCOMPARE(full->findChild<QLabel *>("TxtHeader01")->text(), QStringLiteral("Lama"));
        clickAtCentre(full, "CmdKeluar");
        flushDeletes();
        full = openFullScreen();
        QVERIFY(full);
        QCOMPARE(full->findChild<QLabel *>("TxtHeader01")->text(), QStringLiteral("Baru"));
    }

    void wayBackRefillsTheCatalogue()
    {
        storeBooks();
        FrmKatalog *window = openKatalog();
        search(window, QStringLiteral("Atlas"));
        QCOMPARE(listedCodes(window), QStringList{"B2"});
        FrmKatalogFS *full = openFullScreen();
        QVERIFY(full);
        // Stored while the full screen is open, so the catalogue can list C3 only if the way back
        // reads the table again. That refill also drops the search for Atlas: the list goes from
        // B2 alone to all three books.
        QVERIFY(storeBook("C3", {{"Judul", "Baru"}}));
        // Turns null when the object is deleted, which proves more than openFullScreens(), where a
        // merely hidden window would be missing too.
        QPointer<FrmKatalogFS> watched(full);
        clickLink(full);
        flushDeletes();
        QVERIFY(!watched);
        QVERIFY(openFullScreens().isEmpty());
        QCOMPARE(activeChildClass(), QStringLiteral("FrmKatalog"));
        QCOMPARE(listedCodes(katalog()), (QStringList{"A1", "B2", "C3"}));
        // The first column is a running number, which has to start again at 1 and follow the
        // refilled rows.
        QCOMPARE(listedColumn(katalog(), 0), (QStringList{"1", "2", "3"}));
    }

    void wayBackReopensAClosedCatalogue()
    {
        storeBooks();
        FrmKatalogFS *full = openFullScreen();
        QVERIFY(full);
        // Closes the catalogue from which the full screen was opened. The full screen has to
        // outlive it and may not rely on it when its link is clicked.
        clickAtCentre(katalog(), "CmdKeluar");
        flushDeletes();
        QVERIFY(!katalog());
        clickLink(full);
        flushDeletes();
        QVERIFY(katalog());
        QCOMPARE(activeChildClass(), QStringLiteral("FrmKatalog"));
        QCOMPARE(listedCodes(katalog()), (QStringList{"A1", "B2"}));
        QVERIFY(openFullScreens().isEmpty());
    }

    void keluarLeavesTheCatalogueAsItWas()
    {
        storeBooks();
        FrmKatalog *window = openKatalog();
        search(window, QStringLiteral("Kamus"));
        FrmKatalogFS *full = openFullScreen();
        QVERIFY(full);
        QPointer<FrmKatalogFS> watched(full);
        clickAtCentre(full, "CmdKeluar");
        flushDeletes();
        QVERIFY(!watched);
        // Unlike the link, this button does not bring the catalogue to the front: FrmMuka is the
        // active child, and the catalogue keeps its searched list of one book.
        QCOMPARE(activeChildClass(), QStringLiteral("FrmMuka"));
        QVERIFY(katalog());
        QCOMPARE(listedCodes(katalog()), QStringList{"A1"});
    }

    void popupBlocksOnlyThisWindow()
    {
        storeBooks();
        FrmKatalog *window = openKatalog();
        FrmKatalogFS *full = openFullScreen();
        QVERIFY(full);
        clickAtCentre(full, "CmdSemua");
        // Rows count from 0, so this is the second one, B2. Its amount is stored as "12 eks" and
        // shown in the popup as 12.
        doubleClickListRow(full->list(), 1);
        auto *popup = full->findChild<FrmKatalogLihatFS *>();
        QVERIFY(popup);
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->parentWidget(), static_cast<QWidget *>(full));
        QCOMPARE(popup->windowModality(), Qt::WindowModal);
        QCOMPARE(popup->value("TxtKode")->text(), QStringLiteral("B2"));
        QCOMPARE(popup->value("TxtJumlah")->text(), QStringLiteral("12"));
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        QVERIFY(!full->isEnabledForInput());
        QVERIFY(shell()->isEnabledForInput());
        // This window takes no click; the main window does.
        full->searchBox()->setText(QStringLiteral("zzz"));
        clickAsDesktop(full->findChild<BubbleButton *>(QStringLiteral("CmdCari")));
        // Had the click come through, the search for "zzz" would have emptied the list; both rows
        // still standing prove it was blocked.
        QCOMPARE(listedCodes(full), (QStringList{"A1", "B2"}));
        clickAsDesktop(window->findChild<BubbleButton *>(QStringLiteral("CmdSemua")));
        QCOMPARE(listedCodes(window), (QStringList{"A1", "B2"}));
        popup->close();
        flushDeletes();
        QVERIFY(full->isEnabledForInput());
        // The same click with "zzz" still in the box. It now empties the list, which shows that
        // only the popup had held it back.
        clickAsDesktop(full->findChild<BubbleButton *>(QStringLiteral("CmdCari")));
        QCOMPARE(listedCodes(full), QStringList{});
    }

    void closesWithTheMainWindow()
    {
        QPointer<FrmKatalogFS> full(openFullScreen());
        QVERIFY(full);
        // The guard is set to 0 so that the main window accepts the closing; close() returns false
        // when a window refuses.
        programState().MainWindowCloseGuard = 0;
        QVERIFY(m_main->close());
        flushDeletes();
        // The full screen has no parent, so Qt does not delete it along with the main window. It
        // has to be closed expressly, or it would stay on the screen alone.
        QVERIFY(!full);
        QVERIFY(openFullScreens().isEmpty());
    }
};

QTEST_MAIN(TestCatalogueFullScreen)
#include "tst_cataloguefs.moc"
