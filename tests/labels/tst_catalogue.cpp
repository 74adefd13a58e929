/*
 * Drives the catalogue window inside a real main window with clicks and keystrokes, then compares
 * what the list, the popup and the button hooks show with fixed expectations. init opens a
 * database, grants the right, opens the main window and installs recording hooks. A case then
 * stores its books, opens the catalogue, acts on it and reads the result back. The hooks append to
 * m_calls, so a case can see which button handed on which code. cleanup goes the other way: hooks
 * first, then windows, and the database last. Rows made per database kind repeat a case on each
 * kind.
 */
#include "CatalogueFixture.h"
#include "DatabaseKinds.h"
#include "Driving.h"
#include "Fixtures.h"
#include "ListDriving.h"
#include "SqliteStatementHook.h"

#include "app/FrmUtama.h"
#include "frames/Shell.h"
#include "base/TextValues.h"
#include "labels/CatalogueStore.h"
#include "labels/FrmKatalog.h"
#include "labels/FrmKatalogLihat.h"
#include "labels/MemberCardStore.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QtTest>

#include <optional>

namespace {

// A NULL that still has the type of a text. It is not the same as an empty text: stock_data
// expects "-" in the popup for this one and "0" for "".
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));

// What a hook received: nothing yet, or the code (none for an empty list).
struct HookCall
{
    QString hook;
    std::optional<QString> code;
};

} // namespace

// The catalogue window: its lists, its search, its detail popup and its buttons; where a
// case has a kind column, on a MariaDB server too.
class TestCatalogue : public QObject
{
    Q_OBJECT

private:
    KindDatabase m_kind{QStringLiteral("katalog"), MariaDbServer::Shared};
    TestSeams m_seams;
    // Null except between a completed init and cleanup. init can leave before the window exists,
    // so cleanup tests it before calling popup(), which dereferences it.
    FrmUtama *m_main = nullptr;
    // Filled by the recording hooks in the order of the clicks and emptied by init, so the counts
    // in a case start at 0.
    QList<HookCall> m_calls;

    FrmKatalog *katalog() const
    {
        return qobject_cast<FrmKatalog *>(m_main->findChildWindow(QStringLiteral("FrmKatalog")));
    }
    // The window is looked up by its name after the call instead of being taken from the lambda.
    // If the lookup finds nothing or another type, the cast gives null and the caller's QVERIFY
    // stops the case.
    FrmKatalog *openKatalog()
    {
        shell()->openChild(QStringLiteral("FrmKatalog"), [] { return new FrmKatalog; });
        return katalog();
    }
    // The shop's books, stored so that their stored order is not their code order.
    void storeBooks()
    {
        // A QVERIFY that fails here returns from this helper only; the case is marked as failed,
        // but its own next lines still run.
        QVERIFY(addBookColumns());
        QVERIFY(storeBook("B01", {{"Judul", "Atlas Dunia"}, {"Pengarang", "Rudi"},
                                  {"Jumlah", "12 eks"}, {"Rak", "R1"}}));
        QVERIFY(storeBook("A10", {{"Judul", "Kamus"}, {"Pengarang", "O'Brien"},
                                  {"PENERBIT", "Gramedia"}, {"Jumlah", "3"}, {"Rak", "R2"}}));
        // The two blanks inside the title, the percent sign in the notes and the small letter in
        // the code each serve a row of search_data or an order check. Tidying them would break
        // those rows.
        QVERIFY(storeBook("a2", {{"Judul", "Cerita  Rakyat"}, {"ddc", "398.2"},
                                 {"isbn", "978-1"}, {"keterangan", "hadiah 50% off"}}));
        // The shelf B01x contains the code of another book, so a search for B01 has to find two
        // rows.
        QVERIFY(storeBook("C3", {{"Judul", "Biologi"}, {"Rak", "B01x"}}));
    }
    // The books as the database returns them without an order: a file in the order they
    // were stored, a server by the table's key, Kode, letter case aside.
    QStringList storedOrder() const
    {
        return m_kind.kind() == DatabaseKind::File ? QStringList{"B01", "A10", "a2", "C3"}
                                                   : QStringList{"A10", "a2", "B01", "C3"};
    }
    // Types key by key and presses Return, as a user would. An empty text types nothing, which
    // leaves Return on an empty box. The test slot of the same name takes no argument, so the
    // argument picks this one.
    void search(const QString &typed)
    {
        katalog()->searchBox()->clear();
        QTest::keyClicks(katalog()->searchBox(), typed);
        QTest::keyClick(katalog()->searchBox(), Qt::Key_Return);
    }
    // A closed popup can remain a child of the main window until its deletion has run, so only a
    // visible one counts. Gives null when none is open.
    FrmKatalogLihat *popup() const
    {
        const QList<FrmKatalogLihat *> popups = m_main->findChildren<FrmKatalogLihat *>();
        for (FrmKatalogLihat *p : popups)
            if (p->isVisible())
                return p;
        return nullptr;
    }
    // Dereferences the popup without a test, so a case must first have checked that popup() is not
    // null.
    QString popupValue(const char *name) const { return popup()->value(name)->text(); }
    // A click as the desktop sends it to the main window, so that a blocked window
    // never receives it.
    void clickInMain(QWidget *target)
    {
        // The position has to be in the main window's coordinates because its native window
        // receives the event; target must therefore lie inside m_main.
        QTest::mouseClick(m_main->windowHandle(), Qt::LeftButton, {},
                          target->mapTo(m_main, target->rect().center()));
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_seams = TestSeams::install();
        OPEN_KIND_OR_SKIP(m_kind);
        // The right is stored before the main window opens for the same user, so it is in place by
        // the time the catalogue is asked for.
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("Katalog")}));
        m_main = openMainWindowAs(QStringLiteral("admin"), QStringLiteral("palvessa"));
        // With one fixed size the catalogue gets the same room in each case, which linkColours
        // needs for its fixed point off the link.
        m_main->resize(1366, 768);
        m_calls.clear();
        CatalogueHooks hooks;
        // Makes one recorder per button. The inner lambda keeps only the pointer to the name,
        // which is fine for the string literals passed below because they live as long as the
        // program.
        const auto record = [this](const char *name) {
            return [this, name](const std::optional<QString> &code) {
                m_calls << HookCall{QLatin1String(name), code};
            };
        };
        hooks.labelSheet = record("labelSheet");
        hooks.titleCard = record("titleCard");
        hooks.authorCard = record("authorCard");
        hooks.spineLabels = record("spineLabels");
        setCatalogueHooks(hooks);
    }

    void cleanup()
    {
        // The recorders hold a pointer to this object and the hooks are set globally, so they are
        // taken out before any window closes.
        setCatalogueHooks({});
        if (FrmKatalogLihat *open = m_main ? popup() : nullptr)
            open->close();
        closeWindows({QStringLiteral("FrmUtama")});
        // Pending deletions run while the database is still open; only then is the pointer dropped
        // and the database closed.
        flushDeletes();
        m_main = nullptr;
        m_kind.close();
    }

    void opensEmptyThenListsEveryEntryByCode()
    {
        storeBooks();
        FrmKatalog *window = openKatalog();
        QVERIFY(window);
        // Opening the window lists nothing. Entries appear only after a button or a search, and
        // buttonsHandOnTheSelectedCode relies on this empty start.
        QCOMPARE(window->rows()->rowCount(), 0);
        // The blank at the end belongs to the heading's text and is compared with it.
        QCOMPARE(window->rows()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Kode "));
        // Focus arrives through the event loop, so it is waited for and not read once.
        QTRY_COMPARE(QApplication::focusWidget(), window->searchBox());
        clickAtCentre(window, "CmdSemua");
        // Codes order letter case aside, as text.
        QCOMPARE(listedCodes(window), (QStringList{"A10", "a2", "B01", "C3"}));
        // Column 0 numbers the rows as listed: B01 was stored first but is number 3 here.
        QCOMPARE(listedColumn(window, 0), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(listedColumn(window, 2),
                 (QStringList{"Kamus", "Cerita  Rakyat", "Atlas Dunia", "Biologi"}));
        QCOMPARE(listedColumn(window, 3), (QStringList{"3", "", "12 eks", ""}));
        QCOMPARE(listedColumn(window, 4), (QStringList{"R2", "", "R1", "B01x"}));
        // The first row becomes current after a fill, so a card button pressed straight afterwards
        // hands on A10.
        QCOMPARE(window->list()->currentIndex().row(), 0);
    }

    // A search looks in the book's columns joined end to end with nothing between them, so a text
    // may run from one column into the next. Where two codes are expected, file order and server
    // order agree, so one list serves both kinds.
    void search_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes"); // in stored order
        for (DatabaseKind kind : databaseKinds()) {
            // The end of the code B01 and the start of Atlas Dunia join to B01Atlas Dunia, which
            // contains 1Atl once letter case is ignored.
            newKindRow(kind, "across Kode and Judul") << "1Atl" << QStringList{"B01"};
            newKindRow(kind, "letter case aside") << "atlas" << QStringList{"B01"};
            newKindRow(kind, "across Judul and Pengarang") << "DuniaRudi" << QStringList{"B01"};
            newKindRow(kind, "publisher") << "gramedia" << QStringList{"A10"};
            // The ddc 398.2 and the isbn 978-1 join to 398.2978-1, so these two columns must stay
            // neighbours in that order.
            newKindRow(kind, "ddc then isbn") << "398.2978" << QStringList{"a2"};
            newKindRow(kind, "notes, last column") << "hadiah" << QStringList{"a2"};
            newKindRow(kind, "shelf") << "B01x" << QStringList{"C3"};
            newKindRow(kind, "a code in two rows") << "B01" << QStringList{"B01", "C3"};
            newKindRow(kind, "an apostrophe") << "O'Brien" << QStringList{"A10"};
            newKindRow(kind, "an apostrophe alone") << "'" << QStringList{"A10"};
            // Pasted into the statement, this text would close the quote and make the condition
            // true for all four books. Finding none shows that it was compared as plain text.
            newKindRow(kind, "statement text") << "x' OR '1'='1" << QStringList{};
            // Only Cerita  Rakyat has two blanks side by side. Trimming the typed text would make
            // this an empty search and list all the books.
            newKindRow(kind, "blanks only, searched as typed") << "  " << QStringList{"a2"};
            // In the joined text Kamus is followed directly by O'Brien, so Kamus with a blank
            // after it occurs nowhere.
            newKindRow(kind, "a trailing blank counts") << "Kamus " << QStringList{};
            // The percent sign matches any run of characters, here the percent sign and blank of
            // "50% off". Taken literally, 50%off would find nothing.
            newKindRow(kind, "percent keeps its meaning") << "50%off" << QStringList{"a2"};
            // The underscore stands for exactly one character, so B_1 fits the code B01 and also
            // the shelf B01x.
            newKindRow(kind, "underscore keeps its meaning") << "B_1" << QStringList{"B01", "C3"};
            newKindRow(kind, "nothing found") << "zzz" << QStringList{};
            newKindRow(kind, "across Kode and Judul, all small") << "1atl" << QStringList{"B01"};
            newKindRow(kind, "an apostrophe, all small") << "o'brien" << QStringList{"A10"};
            // C3 has only a title and a shelf; its other columns are NULL. In SQL a NULL makes a
            // whole joined text NULL, so this row is found only if NULLs are turned into empty
            // texts first.
            newKindRow(kind, "a book with most book values empty") << "C3" << QStringList{"C3"};
        }
    }

    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        storeBooks();
        QVERIFY(openKatalog());
        // The file's statements are seen as SQLite runs them; the server's texts are the
        // same statements with the other dialect's words.
        const bool file = m_kind.kind() == DatabaseKind::File;
        // Installed after the window is open, so what it collects are the statements of the search
        // itself.
        SqliteStatementHook hook;
        if (file)
            QVERIFY(hook.install(*mainConnection(), 0));
        search(typed);
        QCOMPARE(listedCodes(katalog()), codes);
        QCOMPARE(katalog()->searchBox()->text(), typed);
        if (file) {
            QVERIFY(!hook.statements().isEmpty());
            // Texts of one or two characters, such as an apostrophe or two blanks, can occur in
            // any statement by chance, so only longer ones are looked for.
            if (typed.size() > 2) {
                for (const QString &statement : hook.statements())
                    QVERIFY2(!statement.contains(typed), qPrintable(statement));
            }
            hook.remove();
        }
        // The statement text never took the typed text in, so the table is still whole.
        QCOMPARE(tableRowCount(QStringLiteral("MASTERBARANG")), 4);
    }

    // The button differs from Return on an empty box: Return lists all books, while the button
    // leaves the list alone and moves the focus to the box.
    void searchButton_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("empty box: the focus only") << "" << QStringList{"B01"};
        QTest::newRow("blanks only: the focus only") << "   " << QStringList{"B01"};
        QTest::newRow("a text: searched") << "kamus" << QStringList{"A10"};
    }

    void searchButton()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        storeBooks();
        FrmKatalog *window = openKatalog();
        QVERIFY(window);
        // Leaves B01 as the only row, so an unchanged list can be told from an emptied one and
        // from a full one.
        search(QStringLiteral("Atlas"));
        window->searchBox()->setText(typed);
        // The focus is moved away first; otherwise the check for the search box would pass even if
        // the button did nothing.
        window->list()->setFocus();
        clickAtCentre(window, "CmdCari");
        QCOMPARE(listedCodes(window), codes);
        if (TrimBlanks(typed).isEmpty())
            QCOMPARE(focusedIn(window), static_cast<QWidget *>(window->searchBox()));
    }

    void enterOnEmptyBoxListsAllInStoredOrder_data() { kindRows(); }
    void enterOnEmptyBoxListsAllInStoredOrder()
    {
        storeBooks();
        FrmKatalog *window = openKatalog();
        QVERIFY(window);
        search(QString());
        // This list has no order of its own, so the expected codes depend on the database kind,
        // unlike those of CmdSemua.
        QCOMPARE(listedCodes(window), storedOrder());
        QCOMPARE(listedColumn(window, 0), (QStringList{"1", "2", "3", "4"}));
    }

    // The table here has no book columns. Listing by code still works and shows empty cells, and
    // the popup shows "-" for each missing value just as it does for NULL.
    void withoutBookColumns()
    {
        QVERIFY(storeBook("K2"));
        QVERIFY(storeBook("K1"));
        FrmKatalog *window = openKatalog();
        QVERIFY(window);
        clickAtCentre(window, "CmdSemua");
        QCOMPARE(listedCodes(window), (QStringList{"K1", "K2"}));
        QCOMPARE(listedColumn(window, 2), (QStringList{"", ""}));
        QCOMPARE(listedColumn(window, 3), (QStringList{"", ""}));
        QCOMPARE(listedColumn(window, 4), (QStringList{"", ""}));
        // Every search names the book columns, so it cannot run and the list stays.
        search(QStringLiteral("K1"));
        QCOMPARE(listedCodes(window), (QStringList{"K1", "K2"}));
        search(QString());
        QCOMPARE(listedCodes(window), (QStringList{"K1", "K2"}));
        window->searchBox()->setText(QStringLiteral("zzz"));
        clickAtCentre(window, "CmdCari");
        QCOMPARE(listedCodes(window), (QStringList{"K1", "K2"}));
        // Row 1 is K2 although it was stored first, because the list is ordered by code.
        doubleClickListRow(window->list(), 1);
        QVERIFY(popup());
        QCOMPARE(popupValue("TxtKode"), QStringLiteral("K2"));
        for (const char *name : {"TxtJudul", "TxtPengarang", "TxtPenerbit", "TxtDDC",
                                 "TxtISBN", "TxtRak", "TxtJumlah"})
            QCOMPARE(popupValue(name), QStringLiteral("-"));
    }

    // The list shows the stock as stored, while the popup shows the number at its start: "12 eks"
    // gives 12, " 2.50" gives 2.5, and an empty text or one without a number gives 0. Only NULL
    // gives "-".
    void stock_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("shown");
        QTest::newRow("12 eks") << QVariant("12 eks") << "12 eks" << "12";
        QTest::newRow("empty") << QVariant("") << "" << "0";
        QTest::newRow("NULL") << kNull << "" << "-";
        QTest::newRow("a fraction") << QVariant(" 2.50") << " 2.50" << "2.5";
        QTest::newRow("no number") << QVariant("banyak") << "banyak" << "0";
    }

    void stock()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, cell);
        QFETCH(QString, shown);
        QVERIFY(addBookColumns());
        QVERIFY(storeBook("S1", {{"Judul", "Buku"}, {"Jumlah", stored}}));
        FrmKatalog *window = openKatalog();
        QVERIFY(window);
        clickAtCentre(window, "CmdSemua");
        QCOMPARE(listedColumn(window, 3), QStringList{cell});
        doubleClickListRow(window->list(), 0);
        QVERIFY(popup());
        QCOMPARE(popupValue("TxtJumlah"), shown);
    }

    void popupShowsTheSelectedEntryAfresh()
    {
        storeBooks();
        QVERIFY(storeBook("D4", {{"Judul", "Ekonomi"}}));
        FrmKatalog *window = openKatalog();
        QVERIFY(window);
        clickAtCentre(window, "CmdSemua");
        doubleClickListRow(window->list(), 0); // A10
        FrmKatalogLihat *first = popup();
        QVERIFY(first);
        QCOMPARE(first->windowTitle(), QString());
        QCOMPARE(first->size(), QSize(505, 368));
        const QStringList names = {"TxtKode", "TxtJudul", "TxtPengarang", "TxtPenerbit",
                                   "TxtDDC", "TxtISBN", "TxtRak", "TxtJumlah"};
        QStringList values;
        for (const QString &name : names)
            values << popupValue(name.toLatin1().constData());
        QCOMPARE(values, (QStringList{"A10", "Kamus", "O'Brien", "Gramedia", "-", "-", "R2",
                                      "3"}));
        // The pointer turns null when the popup is destroyed, which shows that closing deletes it
        // and does not just hide it.
        QPointer<FrmKatalogLihat> watched(first);
        clickAtCentre(first, "BubbleButton1");
        flushDeletes();
        QVERIFY(!watched);
        // A new popup starts at "-": nothing of the last one stays.
        doubleClickListRow(window->list(), 4); // D4
        QVERIFY(popup());
        QCOMPARE(popupValue("TxtKode"), QStringLiteral("D4"));
        QCOMPARE(popupValue("TxtJudul"), QStringLiteral("Ekonomi"));
        QCOMPARE(popupValue("TxtPengarang"), QStringLiteral("-"));
        QCOMPARE(popupValue("TxtRak"), QStringLiteral("-"));
    }

    void doubleClickOnAnEmptyListDoesNothing()
    {
        storeBooks();
        FrmKatalog *window = openKatalog();
        QVERIFY(window);
        // The viewport has no row under this point, so no entry can be opened, and the main window
        // must not stay blocked.
        QTest::mouseDClick(window->list()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!popup());
        QVERIFY(shell()->isEnabledForInput());
    }

    void popupBlocksTheMainWindow_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("closed by Close") << true;
        QTest::newRow("closed by its close box") << false;
    }

    void popupBlocksTheMainWindow()
    {
        QFETCH(bool, byButton);
        storeBooks();
        FrmKatalog *window = openKatalog();
        QVERIFY(window);
        search(QStringLiteral("Atlas"));
        doubleClickListRow(window->list(), 0);
        FrmKatalogLihat *open = popup();
        QVERIFY(open);
        // Window modality blocks the parent window, so the main window has to be the parent for
        // the block to reach the catalogue and its neighbours.
        QCOMPARE(open->parentWidget(), static_cast<QWidget *>(m_main));
        QVERIFY(open->isWindow());
        QCOMPARE(open->windowModality(), Qt::WindowModal);
        QVERIFY(QTest::qWaitForWindowExposed(open));
        QVERIFY(!shell()->isEnabledForInput());
        // Neither the catalogue nor another control of the main window takes the click.
        auto *semua = window->findChild<BubbleButton *>(QStringLiteral("CmdSemua"));
        // If this click got through, CmdSemua would replace the single row B01 by four rows.
        clickInMain(semua);
        QCOMPARE(listedCodes(window), QStringList{"B01"});
        QCOMPARE(popup(), open);
        if (byButton)
            clickAtCentre(open, "BubbleButton1");
        else
            open->close();
        flushDeletes();
        QVERIFY(!popup());
        QVERIFY(shell()->isEnabledForInput());
        // The same click at the same place now lists all books, which proves that the earlier one
        // was blocked and had not simply missed the button.
        clickInMain(semua);
        QCOMPARE(listedCodes(window), (QStringList{"A10", "a2", "B01", "C3"}));
    }

    void buttonsHandOnTheSelectedCode_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("hook");
        QTest::newRow("Label Barcode") << "CmdLabelBarcode" << "labelSheet";
        QTest::newRow("Katalog Judul") << "CmdKatalogJudul" << "titleCard";
        QTest::newRow("Katalog Pengarang") << "CmdKatalogPengarang" << "authorCard";
        QTest::newRow("Label Buku") << "CmdLabelBuku" << "spineLabels";
    }

    void buttonsHandOnTheSelectedCode()
    {
        QFETCH(QString, button);
        QFETCH(QString, hook);
        storeBooks();
        FrmKatalog *window = openKatalog();
        QVERIFY(window);
        const QByteArray name = button.toLatin1();
        // With an empty list there is no code to hand on.
        clickAtCentre(window, name.constData());
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls.at(0).hook, hook);
        // The hook is called even with an empty list; it then receives no code at all, not an
        // empty text.
        QVERIFY(!m_calls.at(0).code);
        clickAtCentre(window, "CmdSemua");
        clickAtCentre(window, name.constData());
        QCOMPARE(m_calls.size(), 2);
        QCOMPARE(m_calls.at(1).code, std::optional<QString>(QStringLiteral("A10")));
        // Row 2 is B01. The double click selects it as well as opening the popup, and the
        // selection has to outlast the popup for the next click.
        doubleClickListRow(window->list(), 2);
        popup()->close();
        flushDeletes();
        clickAtCentre(window, name.constData());
        QCOMPARE(m_calls.size(), 3);
        QCOMPARE(m_calls.at(2).code, std::optional<QString>(QStringLiteral("B01")));
        // Without a hook the button does nothing.
        setCatalogueHooks({});
        clickAtCentre(window, name.constData());
        QCOMPARE(m_calls.size(), 3);
    }

    void keluarLeavesForTheHomeScreen()
    {
        FrmKatalog *window = openKatalog();
        QVERIFY(window);
        QPointer<FrmKatalog> watched(window);
        clickAtCentre(window, "CmdKeluar");
        flushDeletes();
        QVERIFY(!watched);
        // Leaving the catalogue has to put another child window in front; its class name is
        // compared so that this file needs no header for it.
        QMdiSubWindow *sub = m_main->workingArea()->activeSubWindow();
        QVERIFY(sub && sub->widget());
        QCOMPARE(QLatin1String(sub->widget()->metaObject()->className()),
                 QLatin1String("FrmMuka"));
    }

    void layoutFollowsTheSize()
    {
        FrmKatalog *window = openKatalog();
        QVERIFY(window);
        // The layout is calculated in units of 15 to a pixel and divided back with the remainder
        // dropped. For a window 1000 pixels wide, w is 15000 and CmdKeluar starts at 13400 / 15,
        // which is 893.
        const int w = window->width() * 15;
        const int h = window->height() * 15;
        const auto at = [window](const char *name) {
            return window->findChild<QWidget *>(name)->geometry();
        };
        QCOMPARE(at("CmdKeluar").topLeft(), QPoint((w - 1600) / 15, (h - 1000) / 15));
        QCOMPARE(at("LV1"), QRect(8, 1720 / 15, (w - 500) / 15, (h - 3000) / 15));
        QCOMPARE(at("Ket2").y(), (h - 1000) / 15 + 16);
        // QRect::right() is the last column inside the rectangle, so a control flush with the edge
        // ends at the width less 1.
        QCOMPARE(at("TxtFullScreen").right(), window->width() - 1);
        for (const char *name : {"CmdKatalogJudul", "CmdKatalogPengarang", "CmdLabelBuku",
                                 "CmdLabelBarcode"})
            QCOMPARE(at(name).y(), (h - 1000) / 15);
        // Both are hidden in themselves, not just because a parent is hidden; Ket2 is positioned
        // all the same.
        QVERIFY(!window->findChild<QWidget *>("Ket1")->isVisibleTo(window));
        QVERIFY(!window->findChild<QWidget *>("Ket2")->isVisibleTo(window));
    }

    void linkColours()
    {
        FrmKatalog *window = openKatalog();
        QVERIFY(window);
        QLabel *link = window->link();
        // Reads the palette afresh on each call, which the waiting comparisons below need.
        const auto colour = [link] { return link->palette().color(QPalette::WindowText); };
        QCOMPARE(colour(), QColor(0, 0, 192));
        // Moves as the desktop sends them, to whatever lies under the pointer.
        QTest::mouseMove(m_main->windowHandle(), link->mapTo(m_main, link->rect().center()));
        QTRY_COMPARE(colour(), QColor(255, 0, 0));
        QTest::mouseMove(m_main->windowHandle(), window->mapTo(m_main, QPoint(733, 80)));
        // After the pointer has left, the link has a lighter blue than the one it started with, so
        // leaving does not restore the first colour.
        QTRY_COMPARE(colour(), QColor(0, 0, 255));
    }

    void listsAHundredThousandEntriesQuickly()
    {
        QVERIFY(addBookColumns());
        // printf is an SQLite function, so this case runs on the file database only and has no
        // kind column.
        QVERIFY(executeSql(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO MASTERBARANG (Kode, Judul, Jumlah, Rak, keterangan) "
            "SELECT printf('K%06d', i), 'Judul ' || i, '1 eks', 'R', 'catatan' FROM n")));
        FrmKatalog *window = openKatalog();
        QVERIFY(window);
        QElapsedTimer timer;
        timer.start();
        clickAtCentre(window, "CmdSemua");
        QCOMPARE(window->rows()->rowCount(), 100000);
        search(QStringLiteral("Judul 9999"));
        // The matches are Judul 9999 and Judul 99990 to 99999, 1 + 10 = 11. The first of them was
        // stored first, hence K009999 in row 0 below.
        QCOMPARE(window->rows()->rowCount(), 11);
        // One statement per fill, no work per row beyond its cells: far below this.
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(window->rows()->cell(0, 1), QStringLiteral("K009999"));
    }

    void storeReadsEntriesAndCodes_data() { kindRows(); }
    void storeReadsEntriesAndCodes()
    {
        storeBooks();
        auto connection = mainConnection();
        QVERIFY(connection);
        // Both the code and the column names are matched with letter case aside, but the code has
        // to match as a whole: B0 below finds nothing.
        const std::optional<RowValues> entry = catalogueEntry(*connection, "b01");
        QVERIFY(entry);
        QCOMPARE(entryText(*entry, "judul"), std::optional<QString>("Atlas Dunia"));
        // A column holding NULL gives no value, as opposed to an empty text.
        QVERIFY(!entryText(*entry, "PENERBIT"));
        QVERIFY(!entryText(*entry, "TempatTerbit"));
        QVERIFY(!catalogueEntry(*connection, "B0"));
        QCOMPARE(itemCodeList(*connection), std::optional<QStringList>(storedOrder()));
        // Blanks around the code are ignored by this lookup.
        QCOMPARE(itemTitleOf(*connection, "  A10 "), std::optional<QString>("Kamus"));
        QVERIFY(!itemTitleOf(*connection, "X"));
    }

    // The member cards' header lives beside the catalogue's settings, one row however
    // often it is saved.
    void theCardHeaderIsWrittenAndReadBack_data() { kindRows(); }
    void theCardHeaderIsWrittenAndReadBack()
    {
        Connection &db = *mainConnection();
        QCOMPARE(memberCardHeader(db), std::optional<QString>());
        QVERIFY(saveMemberCardHeader(db, QStringLiteral("KARTU ANGGOTA 'Makmur'")));
        QCOMPARE(memberCardHeader(db), std::optional<QString>("KARTU ANGGOTA 'Makmur'"));
        QVERIFY(saveMemberCardHeader(db, QStringLiteral("Kartu")));
        QCOMPARE(memberCardHeader(db), std::optional<QString>("Kartu"));
        RecordSet rows;
        // The rows are counted by Jenis. Its value here is the same word as the second header, but
        // the header's text plays no part in the count.
        QVERIFY(rows.open(QStringLiteral("SELECT COUNT(*) FROM Pengaturan WHERE Jenis = ?"),
                          {QStringLiteral("Kartu")}));
        QVERIFY(rows.next());
        QCOMPARE(rows.value(0).toInt(), 1);
    }
};

QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
