/*
 * Drives the rental's search lists and confirmation dialogs with simulated keys and clicks against
 * a database, and checks which rows they show and in what order their callbacks run. A dialog test
 * inserts rows first, opens the dialog so that it fills itself from them, acts on it, and then
 * compares the journal, a list of strings such as "chosen P002" or "closed". Closed lookups are
 * destroyed later, so tests hold them in a QPointer and call flushDeletes() before expecting it to
 * be null. The desk and its journal are shared state, opened before and closed after each test
 * run. The tests near the end mostly call the code look-up functions directly, without a dialog.
 */
#include "DialogDriving.h"
#include "Driving.h"
#include "Fixtures.h"

#include "frames/ProgramState.h"
#include "frames/Shell.h"
#include "frames/Windows.h"
#include "circulation/CcSewaDialogs.h"
#include "circulation/LookupStore.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "ui/BubbleButton.h"
#include "ui/ListRows.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

// Returns whether the insert succeeded, so callers wrap it in QVERIFY. The status is passed on in
// the letter case given, which the tests of "Ready", "READY" and "ready" depend on.
bool addItem(const QString &kode, const QString &nama, const QString &isi,
             const QString &status)
{
    return insertRow(QStringLiteral("MASTERBARANG"),
                     {{"Kode", kode}, {"Nama", nama}, {"Isi", isi}, {"Status", status}});
}

// A list without a search box, refilled at every activation by a code its opener gives,
// that closes without a word when nothing is listed: the base configured so.
class ItemsOutList : public SearchListDialog
{
    Q_OBJECT
public:
    ItemsOutList() : SearchListDialog(config()) {}

private:
    // Static because it runs in the constructor's initializer, before the base class exists, so it
    // must not touch any member.
    static SearchListConfig config()
    {
        SearchListConfig c;
        c.frame.toolWindow = false;
        c.frame.outer = QSize(10380, 2850);
        c.frame.keeper = Keeper::DisableThenFocus;
        c.frame.keeperInterval = 500;
        c.hasSearch = false;
        c.listPlace = QRect(120, 120, 10095, 2535);
        // Three columns for a statement that returns two values: column 0 is the running number,
        // so BarangKode lands in column 1, where the test reads it.
        c.columns = {{"No", 0}, {"Kode", 2000}, {"Judul", 7600}};
        // The code is trimmed and bound to the placeholder, so an opener that gives " P1 " gets
        // the rows stored under "P1".
        c.fill = [](const SqlDialect &, const QString &by) {
            return Statement{QStringLiteral("SELECT BarangKode, BarangNama FROM "
                                            "TEMPORER_KEMBALI1 WHERE PelangganKode = ?"),
                             {by.trimmed()}};
        };
        // These four settings decide the journal the test expects: returning to the window reads
        // the table again, Return in the list does nothing, a double-click on an empty list closes
        // without "chosen", and "main on" comes before "chosen" as well as at closing.
        c.refillOnActivation = true;
        c.enterInListChooses = false;
        c.chooseWithoutRow = false;
        c.mainAtChoosing = MainStep::EnableBefore;
        return c;
    }
};

// Every row gets the same item name, so tests tell the rows apart by item code.
bool addItemOut(const QString &customer, const QString &kode)
{
    return insertRow(QStringLiteral("TEMPORER_KEMBALI1"),
                     {{"PelangganKode", customer}, {"BarangKode", kode}, {"BarangNama", "Tabung"}});
}

} // namespace

// The rental's lookups and confirmations driven as the operator does, with the
// window's callbacks recording what they are told.
class TestRentalDialogs : public QObject
{
    Q_OBJECT

private:
    // One desk serves all tests. Its journal collects the callbacks' entries in the order they
    // run, so comparing it with a list checks order and number of calls together.
    DialogDesk m_desk;

    // Opens a dialog as the window does, recording its callbacks, and waits until it
    // is the active window.
    template<class T>
    T *openList()
    {
        return openRecordedList<T>(m_desk.journal);
    }

    // For tests that don't care which code and name are shown. confirmationOpensAgainAsNew calls
    // the underlying helper itself because it passes both.
    template<class T>
    T *openConfirmation()
    {
        return openRecordedConfirmation<T>(m_desk.journal);
    }

    // Replaces whatever an earlier search left in the box, then presses Return. The checks in here
    // return from this helper alone when they fail: the failure is recorded, but the calling test
    // goes on.
    void search(SearchListDialog *d, const QString &typed)
    {
        QLineEdit *box = d->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
        QVERIFY(box);
        box->setFocus();
        // Selecting all and pressing Delete also covers an empty search: typing "" sends no keys,
        // so without this step the old text would be searched again.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, typed);
        // Makes sure that quotes, percent signs and outer blanks arrived in the box as typed, so a
        // wrong result can be blamed on the search and not on the input.
        QCOMPARE(box->text(), typed);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // The lists are expected in this insertion order, which is not alphabetical. The names are
    // chosen for the searches: one holds an apostrophe, one a percent sign, and "Jaya" ends one
    // name but is followed by a blank in another. Changing a row changes the expected results of
    // several tests.
    void addCustomers()
    {
        QVERIFY(addCustomer("K01", "Sinar Gas", "Jl. Mawar"));
        QVERIFY(addCustomer("P002", "Budi O'Hara", "Jl. Melati"));
        QVERIFY(addCustomer("C50", "Diskon 50% Jaya", ""));
        QVERIFY(addCustomer("J7", "Jaya Abadi", "Pasar"));
        QVERIFY(addCustomer("X9", "Toko 5 0", ""));
    }

private slots:
    // Qt Test runs this before each data row as well as before each plain test, so no row sees
    // what another one inserted.
    void init()
    {
        QVERIFY(m_desk.open());
    }

    // Runs after failed tests too, when a dialog may still be open. The strings are window class
    // names; a test that opens a further kind of dialog should add its name here.
    void cleanup()
    {
        m_desk.close({"CcSewaPelanggan", "CcSewaKonfirmasiPelanggan", "CcSewaDVD",
                       "CcSewaInput", "ItemsOutList"});
    }

    void cleanupTestCase() { resetProgramState(); }

    // Column 0 exists in the model but has width 0, so the running number can be read by tests
    // while the operator does not see it.
    void listColumnsAndPositions_data()
    {
        QTest::addColumn<bool>("items");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("customers") << false << QStringList{"NO", "KODE", "Nama", "Alamat"}
                                   << QList<int>{0, 133, 233, 100};
        QTest::newRow("items") << true << QStringList{"NO", "KODE", "NAMA", "ISI", "STATUS"}
                               << QList<int>{0, 166, 233, 166, 133};
    }

    // Both tables are filled for either data row, so a list reading the wrong table would show two
    // rows instead of five or the reverse.
    void listColumnsAndPositions()
    {
        QFETCH(bool, items);
        QFETCH(QStringList, headings);
        QFETCH(QList<int>, widths);
        addCustomers();
        QVERIFY(addItem("G1", "Tabung", "12 kg", "Ready"));
        QVERIFY(addItem("G2", "Tabung", "3 kg", "Ready"));
        // The two branches have unrelated pointer types, which the conditional operator cannot
        // combine. Casting one to the common base lets the other convert by itself; the same
        // pattern recurs below.
        SearchListDialog *d = items ? static_cast<SearchListDialog *>(openList<CcSewaDVD>())
                                    : openList<CcSewaPelanggan>();
        QVERIFY(d);
        QStringList shown;
        QList<int> shownWidths;
        for (int k = 0; k < d->rows()->columnCount(); ++k) {
            shown << d->rows()->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString();
            shownWidths << d->list()->columnWidth(k);
        }
        QCOMPARE(shown, headings);
        // The check after this one relies on the zero width: pixel 1 falls into column 1 because
        // column 0 takes no room.
        QCOMPARE(shownWidths, widths);
        // The first column the user sees is the code.
        QCOMPARE(d->list()->horizontalHeader()->logicalIndexAt(1), 1);
        const QStringList expected = items ? QStringList{"1", "2"}
                                           : QStringList{"1", "2", "3", "4", "5"};
        QCOMPARE(column(d, 0), expected);
    }

    // A fill whose read breaks off at its third row says why and keeps the rows shown.
    void readBrokenOffKeepsTheRowsShown()
    {
        addCustomers();
        SearchListDialog *d = openList<CcSewaPelanggan>();
        QVERIFY(d);
        const QStringList shown{"K01", "P002", "C50", "J7", "X9"};
        QCOMPARE(column(d, 1), shown);
        // The extra row makes the three outcomes differ: a complete refill would show six rows, a
        // half-finished one would show K01 and P002, and a refill given up shows the former five.
        QVERIFY(addCustomer("Z1", "Baru", ""));
        QVERIFY(failReadingRow(Tbl::MASTERPELANGGAN, Col::Kode, "C50"));
        // Counting from here shows that the broken read gives exactly one message, whatever was
        // shown before.
        const qsizetype before = m_desk.seams.messages->shown.size();
        d->IsiLV1();
        QCOMPARE(m_desk.seams.messages->shown.size(), before + 1);
        QVERIFY(m_desk.seams.messages->shown.last().text.contains(QLatin1String("overflow")));
        QCOMPARE(column(d, 1), shown);
    }

    // The typed text is looked for anywhere in code and name joined without a separator. "K01" and
    // "Sinar Gas" form "K01Sinar Gas", which contains "1S". Letter case is ignored, but blanks
    // count: "Jaya " matches "Jaya Abadi" and not "Diskon 50% Jaya", where nothing follows the
    // word.
    void customerSearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("empty lists all") << "" << QStringList{"K01", "P002", "C50", "J7", "X9"};
        QTest::newRow("across code and name") << "1S" << QStringList{"K01"};
        QTest::newRow("small letters") << "sinar gas" << QStringList{"K01"};
        QTest::newRow("capitals") << "K01SINAR" << QStringList{"K01"};
        QTest::newRow("apostrophe") << "o'h" << QStringList{"P002"};
        QTest::newRow("apostrophe not held") << "x'y" << QStringList{};
        QTest::newRow("percent") << "50%" << QStringList{"C50"};
        QTest::newRow("trailing blank kept") << "Jaya " << QStringList{"J7"};
        QTest::newRow("leading blank kept") << " Gas" << QStringList{"K01"};
        QTest::newRow("address not searched") << "Mawar" << QStringList{};
        QTest::newRow("nothing") << "zzz" << QStringList{};
    }

    void customerSearch()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        addCustomers();
        CcSewaPelanggan *d = openList<CcSewaPelanggan>();
        QVERIFY(d);
        search(d, typed);
        QCOMPARE(column(d, 1), found);
        // After a search the operator goes on in the list.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->list()));
        // The Return that starts the search also moves the focus into the list, where Return means
        // choosing. An empty journal proves that the one key press did not do both.
        QVERIFY(m_desk.journal.isEmpty());
    }

    void typingChangesNothingUntilEnter()
    {
        addCustomers();
        CcSewaPelanggan *d = openList<CcSewaPelanggan>();
        QVERIFY(d);
        QLineEdit *box = d->findChild<QLineEdit *>(QStringLiteral("TxtCari"));
        // The box has the focus on opening, so the operator can type at once.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));
        QTest::keyClicks(box, QStringLiteral("K01"));
        QCOMPARE(d->rows()->rowCount(), 5);
        // Key_Enter is the keypad's key and Key_Return the main one. The test uses each once
        // because both must start the search.
        QTest::keyClick(box, Qt::Key_Enter);
        QCOMPARE(column(d, 1), QStringList{"K01"});
        // Emptied again, the list stays until Enter, which lists everyone.
        box->setFocus();
        // One Backspace for each character of "K01". The filtered list must survive the box
        // becoming empty, since clearing it is still only typing.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(column(d, 1), QStringList{"K01"});
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(d->rows()->rowCount(), 5);
    }

    void customerChosenByDoubleClickOrEnter_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("double-click") << false;
        QTest::newRow("enter in the list") << true;
    }

    // Both ways of choosing must leave the same journal and the same end state: dialog destroyed,
    // name no longer registered, main window enabled.
    void customerChosenByDoubleClickOrEnter()
    {
        QFETCH(bool, byEnter);
        addCustomers();
        // A QPointer becomes null when its object is destroyed, which a plain pointer could not
        // show.
        QPointer<CcSewaPelanggan> d = openList<CcSewaPelanggan>();
        QVERIFY(d);
        // "a" occurs in every customer's code and name except "X9Toko 5 0", so four rows remain
        // and row 1 is P002. Choosing from a filtered list shows that the row is taken from what
        // is displayed.
        search(d, QStringLiteral("a"));
        QCOMPARE(column(d, 1), (QStringList{"K01", "P002", "C50", "J7"}));
        if (byEnter) {
            // The key acts on the current row, so one has to be set first; a double-click brings
            // its own row.
            d->list()->setCurrentIndex(d->rows()->index(1, 1));
            QTest::keyClick(d->list(), Qt::Key_Return);
        } else {
            doubleClickRow(d, 1);
        }
        QCOMPARE(m_desk.journal, (QStringList{"chosen P002", "main on", "closed"}));
        // Closing leaves the destruction pending, so it has to be carried out here before the
        // pointer can be checked.
        flushDeletes();
        QVERIFY(!d);
        QVERIFY(!Windows::find(QStringLiteral("CcSewaPelanggan")));
        QVERIFY(m_desk.shell->isEnabledForInput());
    }

    // Return with no row still counts as choosing here, and the callback gets an empty optional,
    // which the journal writes as "(none)". ItemsOutList is configured the other way.
    void emptyCustomerTable()
    {
        QPointer<CcSewaPelanggan> d = openList<CcSewaPelanggan>();
        QVERIFY(d);
        QCOMPARE(d->rows()->rowCount(), 0);
        QCOMPARE(QApplication::focusWidget(), d->findChild<QWidget *>(QStringLiteral("TxtCari")));
        d->list()->setFocus();
        QTest::keyClick(d->list(), Qt::Key_Return);
        // Told without a code, so the window looks up what its box holds already.
        QCOMPARE(m_desk.journal, (QStringList{"chosen (none)", "main on", "closed"}));
        flushDeletes();
        QVERIFY(!d);
    }

    // With the table gone, both the fill at opening and the search fail as whole statements. That
    // gives an empty list and no message, unlike a read that breaks off between rows, which
    // reports its error and keeps the old rows.
    void failedStatementLeavesTheListEmpty()
    {
        addCustomers();
        QVERIFY(executeSql(QStringLiteral("DROP TABLE MASTERPELANGGAN")));
        CcSewaPelanggan *d = openList<CcSewaPelanggan>();
        QVERIFY(d);
        QCOMPARE(d->rows()->rowCount(), 0);
        search(d, QStringLiteral("K"));
        QCOMPARE(d->rows()->rowCount(), 0);
        QVERIFY(m_desk.seams.messages->shown.isEmpty());
    }

    void closeBoxClosesTheLookups_data()
    {
        QTest::addColumn<bool>("items");
        QTest::newRow("customers") << false;
        QTest::newRow("items") << true;
    }

    // Closing without a choice must not write "chosen", but the main window is still enabled, and
    // before the closed callback runs.
    void closeBoxClosesTheLookups()
    {
        QFETCH(bool, items);
        QPointer<SearchListDialog> d =
            items ? static_cast<SearchListDialog *>(openList<CcSewaDVD>())
                  : openList<CcSewaPelanggan>();
        QVERIFY(d);
        d->close();
        QCOMPARE(m_desk.journal, (QStringList{"main on", "closed"}));
        flushDeletes();
        QVERIFY(!d);
    }

    // The opening list and a search follow different rules. Opening shows items whose status is
    // "ready" in any letter case, so G3 is left out; a search covers every status, so even an
    // empty one lists all four.
    void readyItemsThenAnyStatus()
    {
        QVERIFY(addItem("G1", "Tabung Biru", "12 kg", "Ready"));
        QVERIFY(addItem("G2", "Tabung Hijau", "3 kg", "READY"));
        QVERIFY(addItem("G3", "Tabung Merah", "50 kg", "Out"));
        QVERIFY(addItem("G4", "Regulator", "", "ready"));
        CcSewaDVD *d = openList<CcSewaDVD>();
        QVERIFY(d);
        QCOMPARE(column(d, 1), (QStringList{"G1", "G2", "G4"}));
        QCOMPARE(column(d, 4), (QStringList{"Ready", "READY", "ready"}));

        // The searched text is code, name and contents joined. For G3 that is "G3Tabung Merah50
        // kg", which contains both "merah50" and "3tabung".
        const QList<std::pair<QString, QStringList>> cases{
            {"", {"G1", "G2", "G3", "G4"}},
            {"merah50", {"G3"}},     // name and contents joined
            {"3tabung", {"G3"}},     // code and name joined
            {"TABUNG hijau3 KG", {"G2"}},
            {"regulator", {"G4"}},
            {"'", {}},
        };
        // All cases run in the same dialog, so each also shows that a search starts from the whole
        // table and not from the previous result.
        for (const auto &[typed, found] : cases) {
            search(d, typed);
            QVERIFY2(column(d, 1) == found, qPrintable(typed));
            // The focus stays in the search box.
            QCOMPARE(QApplication::focusWidget(),
                     d->findChild<QWidget *>(QStringLiteral("TxtCari")));
        }
        search(d, QStringLiteral("Merah"));
        // The running number belongs to the list shown, not to the table: G3 is the third item
        // stored but gets "1" as the sole match.
        QCOMPARE(d->rows()->cells(0), (QStringList{"1", "G3", "Tabung Merah", "50 kg", "Out"}));
    }

    // A list that opens empty stays open, because a search can still find the items that are out.
    void everyItemOut()
    {
        QVERIFY(addItem("G1", "Tabung", "12 kg", "Out"));
        QVERIFY(addItem("G2", "Tabung", "3 kg", "out"));
        CcSewaDVD *d = openList<CcSewaDVD>();
        QVERIFY(d);
        QCOMPARE(d->rows()->rowCount(), 0);
        search(d, QStringLiteral("g"));
        QCOMPARE(column(d, 4), (QStringList{"Out", "out"}));
    }

    void itemChosenOnlyByDoubleClick()
    {
        QVERIFY(addItem("G1", "Tabung", "12 kg", "Ready"));
        QVERIFY(addItem("G3", "Tabung", "50 kg", "Out"));
        QPointer<CcSewaDVD> d = openList<CcSewaDVD>();
        QVERIFY(d);
        // The opening list holds just G1. The search brings in G3 as row 1, the row that the keys
        // and then the double-click act on.
        search(d, QStringLiteral("G"));
        d->list()->setFocus();
        d->list()->setCurrentIndex(d->rows()->index(1, 1));
        QTest::keyClick(d->list(), Qt::Key_Return);
        QTest::keyClick(d->list(), Qt::Key_Enter);
        QVERIFY(m_desk.journal.isEmpty());
        QVERIFY(d->isVisible());
        // An item out can be chosen from a search.
        doubleClickRow(d, 1);
        // The main window is enabled twice: once by the choosing, after its callback, and once
        // more by the closing. The customer list does it only at closing, so its journal has a
        // single "main on".
        QCOMPARE(m_desk.journal, (QStringList{"chosen G3", "main on", "main on", "closed"}));
        flushDeletes();
        QVERIFY(!d);
    }

    // Opened again after closing, a kept confirmation does all a new one does.
    void confirmationOpensAgainAsNew_data()
    {
        // The dialogs differ in order. The customer's enables the main window before "accepted"
        // and again before "closed"; the item's enables it once, after both callbacks.
        QTest::addColumn<bool>("item");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("customer")
            << false << "CmdSetuju" << QStringList{"main on", "accepted", "main on", "closed"};
        QTest::newRow("item") << true << "CmdSewa"
                              << QStringList{"accepted", "closed", "main on"};
    }

    void confirmationOpensAgainAsNew()
    {
        QFETCH(bool, item);
        QFETCH(QString, action);
        QFETCH(QStringList, steps);
        // Opens either dialog with its own code and name and returns it as the common base, so the
        // rest of the test is written once.
        const auto open = [this, item](const QString &kode, const QString &nama) {
            return item ? static_cast<ConfirmDialog *>(
                              openRecordedConfirmation<CcSewaInput>(m_desk.journal, kode, nama))
                        : openRecordedConfirmation<CcSewaKonfirmasiPelanggan>(m_desk.journal, kode,
                                                                              nama);
        };
        QPointer<ConfirmDialog> first = open(QStringLiteral("K01"), QStringLiteral("Sinar Gas"));
        QVERIFY(first);
        clickAtCentre(first, qPrintable(action));
        // Gives a pending destruction the chance to happen. The confirmation must survive it,
        // since the next check expects the second opening to return the same object.
        flushDeletes();
        ConfirmDialog *second = open(QStringLiteral("G2"), QStringLiteral("Tabung 12 kg"));
        QCOMPARE(second, first.data());
        QVERIFY(second->isVisible());
        // Closing had enabled the main window, so opening again must disable it, restart the
        // keeper and replace the first code and name.
        QVERIFY(!m_desk.shell->isEnabledForInput());
        QVERIFY(second->keeper()->isActive());
        QCOMPARE(second->kode(), QString("G2"));
        QCOMPARE(second->nama(), QString("Tabung 12 kg"));
        QCOMPARE(Windows::find(QLatin1String(second->metaObject()->className())), second);
        // Only the second opening's callbacks run, once each.
        clickAtCentre(second, qPrintable(action));
        // Two clicks were made, but the expected steps are those of one round. Callbacks left over
        // from the first opening would show up as extra entries.
        QCOMPARE(m_desk.journal, steps);
        QVERIFY(!second->isVisible());
        QVERIFY(m_desk.shell->isEnabledForInput());
    }

    void confirmationTexts_data()
    {
        QTest::addColumn<bool>("item");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("customer") << false
                                  << QStringList{"Kode  :", "Nama :", "Setuju", "Batal"};
        QTest::newRow("item") << true << QStringList{"Kode", "Nama", "Setuju Pinjam", "Batal"};
    }

    // Takes the instance without opening it, so the texts are those the dialog is built with. The
    // order gathered here, two labels and then the accepting and the cancelling button, must match
    // that of the data rows.
    void confirmationTexts()
    {
        QFETCH(bool, item);
        QFETCH(QStringList, texts);
        ConfirmDialog *d = item ? static_cast<ConfirmDialog *>(Windows::instance<CcSewaInput>())
                                : Windows::instance<CcSewaKonfirmasiPelanggan>();
        const QStringList buttons = item ? QStringList{"CmdSewa", "CmdKeluar"}
                                         : QStringList{"CmdSetuju", "CmdBatal"};
        QStringList shown{d->findChild<QLabel *>(QStringLiteral("Label6"))->text(),
                          d->findChild<QLabel *>(QStringLiteral("Label8"))->text()};
        for (const QString &b : buttons)
            shown << d->findChild<BubbleButton *>(b)->Caption();
        QCOMPARE(shown, texts);
        // Until the opener fills them, both values read "-".
        QCOMPARE(d->kode(), QString("-"));
        QCOMPARE(d->nama(), QString("-"));
        d->close();
    }

    void keeperDisablesTheMainWindowAgain_data()
    {
        QTest::addColumn<bool>("item");
        QTest::newRow("customer") << false;
        QTest::newRow("item") << true;
    }

    // The keeper is a repeating timer that holds the dialog in front. The test undoes both of its
    // effects, the disabled main window and the active dialog, and waits for each to be restored.
    void keeperDisablesTheMainWindowAgain()
    {
        QFETCH(bool, item);
        ConfirmDialog *d = item ? static_cast<ConfirmDialog *>(openConfirmation<CcSewaInput>())
                                : openConfirmation<CcSewaKonfirmasiPelanggan>();
        QVERIFY(d);
        QCOMPARE(d->keeper()->objectName(), QString("Timer1"));
        QCOMPARE(d->keeper()->interval(), 100);
        QVERIFY(d->keeper()->isActive());
        // A lookup closing after it started this dialog enables the main window and
        // takes the focus to the rental window.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitFor([&other] { return QApplication::activeWindow() == &other; }));
        m_desk.shell->setEnabledForInput(true);
        // With an interval of 100 ms, a wait of 1000 ms leaves room for about ten ticks, so a slow
        // machine does not fail the test.
        QVERIFY(QTest::qWaitFor([this] { return !m_desk.shell->isEnabledForInput(); }, 1000));
        QVERIFY(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 1000));
    }

    void lookupClosingRightAfterStartingTheConfirmation()
    {
        addCustomers();
        CcSewaPelanggan *lookup = openList<CcSewaPelanggan>();
        QVERIFY(lookup);
        QPointer<CcSewaKonfirmasiPelanggan> confirmation;
        // Replaces the recording callback. The confirmation opens while the lookup is still
        // handling the double-click, so the lookup's closing comes afterwards and enables the main
        // window beneath an open confirmation.
        lookup->setChosen([&confirmation](const std::optional<QString> &code) {
            confirmation = Windows::instance<CcSewaKonfirmasiPelanggan>();
            confirmation->open();
            confirmation->setKode(code.value_or(QString()));
        });
        doubleClickRow(lookup, 0);
        flushDeletes();
        QVERIFY(confirmation);
        QCOMPARE(confirmation->kode(), QString("K01"));
        // The lookup's closing enabled the main window; the keeper disables it again.
        QVERIFY(QTest::qWaitFor([this] { return !m_desk.shell->isEnabledForInput(); }, 1000));
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == confirmation; },
                                1000));
    }

    // Opening a lookup that is already open returns the existing one, while opening it after
    // closing builds a new one that reads the table again.
    void singleInstance()
    {
        addCustomers();
        CcSewaPelanggan *first = openList<CcSewaPelanggan>();
        QVERIFY(first);
        CcSewaPelanggan *second = openList<CcSewaPelanggan>();
        QCOMPARE(second, first);
        int shown = 0;
        // Asking the application for its windows would also reveal a second visible dialog that
        // the returned pointers do not show. The && binds tighter than the ?:, so a window counts
        // when it has the type and is visible.
        for (QWidget *w : QApplication::topLevelWidgets())
            shown += qobject_cast<CcSewaPelanggan *>(w) && w->isVisible() ? 1 : 0;
        QCOMPARE(shown, 1);
        first->close();
        flushDeletes();
        // Closing destroyed it: the next opening starts afresh with a new list.
        QVERIFY(addCustomer("Z1", "Baru"));
        CcSewaPelanggan *third = openList<CcSewaPelanggan>();
        QVERIFY(third);
        // The five customers and Z1 make six; a list kept from before would still show five.
        QCOMPARE(third->rows()->rowCount(), 6);
    }

    // One recursive statement creates all the rows, and the clock starts after it, so the limit of
    // 5000 ms covers opening, filling and reading the last row.
    void manyCustomersOpenQuickly()
    {
        QVERIFY(executeSql(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO MASTERPELANGGAN (Kode, Nama, Alamat) "
            "SELECT 'P' || i, 'Pelanggan ' || i, 'Jl. ' || i FROM n")));
        QElapsedTimer clock;
        clock.start();
        CcSewaPelanggan *d = openList<CcSewaPelanggan>();
        QVERIFY(d);
        QCOMPARE(d->rows()->rowCount(), 100000);
        // Rows count from 0 and the running number from 1, so row 99999 shows "100000".
        QCOMPARE(d->rows()->cells(99999).value(0), QString("100000"));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }

    void listWithoutSearchRefilledAtActivation()
    {
        QVERIFY(addItemOut("P1", "G1"));
        QVERIFY(addItemOut("P1", "G2"));
        QVERIFY(addItemOut("P2", "G3"));
        QString code = QStringLiteral(" P1 ");
        ItemsOutList *d = Windows::instance<ItemsOutList>();
        // The function is asked again at each refill and captures the variable by reference, so
        // the variable has to outlive the dialog.
        d->setFillBy([&code] { return code; });
        d->setChosen([this](const std::optional<QString> &chosen) {
            m_desk.journal << QStringLiteral("chosen ") + chosen.value_or(QStringLiteral("(none)"));
        });
        // These callbacks write "chosen" and "closed" but not "main on", which reaches the journal
        // by another way.
        d->setClosed([this] { m_desk.journal << QStringLiteral("closed"); });
        d->open();
        QVERIFY(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }));
        QVERIFY(!d->findChild<QLineEdit *>());
        QCOMPARE(d->keeper()->interval(), 500);
        QCOMPARE(column(d, 1), (QStringList{"G1", "G2"}));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->list()));
        // Back from another of the program's windows, it reads the table again.
        QVERIFY(addItemOut("P1", "G4"));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitFor([&other] { return QApplication::activeWindow() == &other; }));
        // The new row is in the table, but the list still shows two: it is reading on activation
        // that brings the third, not the insert.
        QCOMPARE(d->rows()->rowCount(), 2);
        // The keeper brings it back.
        QVERIFY(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 2000));
        QCOMPARE(column(d, 1), (QStringList{"G1", "G2", "G4"}));
        m_desk.journal.clear();
        QTest::keyClick(d->list(), Qt::Key_Return);
        QVERIFY(m_desk.journal.isEmpty());
        doubleClickRow(d, 2);
        QCOMPARE(m_desk.journal, (QStringList{"main on", "chosen G4", "main on", "closed"}));
        // The first dialog must be gone before the next instance is asked for, so that the second
        // part starts with a new one.
        flushDeletes();

        code = QStringLiteral("P9");
        QPointer<ItemsOutList> empty = Windows::instance<ItemsOutList>();
        empty->setFillBy([&code] { return code; });
        empty->setChosen([this](const std::optional<QString> &) { m_desk.journal << "chosen"; });
        empty->setClosed([this] { m_desk.journal << QStringLiteral("closed"); });
        empty->open();
        QCOMPARE(empty->rows()->rowCount(), 0);
        m_desk.journal.clear();
        // There is no row to aim at, so the click goes to a point inside the empty list. It closes
        // the dialog without "chosen", yet the main window is enabled twice, as with a real
        // choice.
        QTest::mouseDClick(empty->list()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(m_desk.journal, (QStringList{"main on", "main on", "closed"}));
        flushDeletes();
        QVERIFY(!empty);
    }

    // The rows fix one rule: look up at once unless some candidate is longer than the typed code
    // and begins with it, after trimming and ignoring letter case. "12" waits because "123" may
    // still be meant, while "123" does not, since "12" is shorter and "123" is equal.
    void lookUpAtKeystroke_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("candidates");
        QTest::addColumn<bool>("lookUp");
        QTest::newRow("12 while 123 exists") << "12" << QStringList{"12", "123"} << false;
        QTest::newRow("123 complete") << "123" << QStringList{"12", "123"} << true;
        QTest::newRow("G1 while G100 exists") << "G1" << QStringList{"G1", "G100"} << false;
        QTest::newRow("G10 half-way") << "G10" << QStringList{"G100"} << false;
        QTest::newRow("exact, nothing longer") << "G100" << QStringList{"G100"} << true;
        QTest::newRow("no candidates") << "K01" << QStringList{} << true;
        QTest::newRow("other start") << "K0" << QStringList{"L01"} << true;
        QTest::newRow("blanks around") << " 12 " << QStringList{"123"} << false;
        QTest::newRow("blanks, nothing longer") << " 123  " << QStringList{"123"} << true;
        QTest::newRow("letter case") << "g1" << QStringList{"G100"} << false;
        QTest::newRow("letter case beyond ascii") << "é1" << QStringList{"É10"} << false;
        QTest::newRow("shorter candidate") << "123" << QStringList{"12"} << true;
    }

    void lookUpAtKeystroke()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, candidates);
        QFETCH(bool, lookUp);
        // The leading :: is needed because this slot has the same name as the free function and
        // would hide it.
        QCOMPARE(::lookUpAtKeystroke(typed, candidates), lookUp);
    }

    // The typed code itself is left out: "G1" finds "G1%X" and "G100" but not "G1". The expected
    // lists are sorted, and "%" sorts before the digits.
    void longerCodesStartingWith_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("longer ones only") << "G1" << QStringList{"G1%X", "G100"};
        QTest::newRow("letter case") << "g1" << QStringList{"G1%X", "G100"};
        QTest::newRow("trimmed") << "  G1 " << QStringList{"G1%X", "G100"};
        QTest::newRow("percent stands for itself") << "G1%" << QStringList{"G1%X"};
        QTest::newRow("underscore stands for itself") << "5_" << QStringList{"5_0"};
        QTest::newRow("quote") << "o'b" << QStringList{"O'BRIEN"};
        QTest::newRow("bar") << "A|" << QStringList{"A|B"};
        QTest::newRow("nothing longer") << "G100" << QStringList{};
        QTest::newRow("no such start") << "Z" << QStringList{};
    }

    void longerCodesStartingWith()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        // "5A0" stands next to "5_0" as a trap: if "_" acted as a wildcard, "5_" would find both.
        for (const char *code : {"G1", "G100", "G1%X", "5A0", "5_0", "O'B", "O'BRIEN", "A|B"})
            QVERIFY(addCustomer(QLatin1String(code), QStringLiteral("Nama")));
        QStringList codes = ::longerCodesStartingWith(*mainConnection(),
                                                      QStringLiteral("MASTERPELANGGAN"), typed,
                                                      10);
        // Sorted so that the comparison does not depend on the order in which the database returns
        // the codes.
        codes.sort();
        QCOMPARE(codes, found);
        // Without the limit argument at most one code comes back, which is enough to tell that a
        // longer one exists.
        const QStringList one = ::longerCodesStartingWith(
            *mainConnection(), QStringLiteral("MASTERPELANGGAN"), typed);
        QCOMPARE(one.size(), qMin(1, int(found.size())));
    }

    // A typed code finds the one stored under it, trimmed and letter case aside; quotes,
    // "%" and "_" are no patterns.
    void findCustomerByTypedCode_data()
    {
        // An empty expected code means that nothing is found. "%" alone finds nothing although
        // "G1%" ends with it, so it is compared as a plain character.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        QTest::newRow("as stored") << "G1" << "G1";
        QTest::newRow("blanks and case") << "  g1 " << "G1";
        QTest::newRow("percent") << "G1%" << "G1%";
        QTest::newRow("percent alone") << "%" << "";
        QTest::newRow("underscore") << "5_0" << "5_0";
        QTest::newRow("underscore matches no other") << "5_1" << "";
        QTest::newRow("quote") << "o'b" << "O'B";
        QTest::newRow("empty") << "" << "";
    }

    void findCustomerByTypedCode()
    {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        for (const char *code : {"G1", "G1%", "5A0", "5_0", "O'B"})
            QVERIFY(addCustomer(QLatin1String(code), QStringLiteral("Nama ") + code));
        const Lookup<RentalCustomer> lookup = findRentalCustomer(*mainConnection(), typed);
        // Not finding a code and failing to read are separate results. A typed code without a
        // customer must still come back as not failed.
        QVERIFY(!lookup.failed());
        const std::optional<RentalCustomer> &customer = lookup.found;
        QCOMPARE(customer ? customer->kode : QString(), found);
        if (customer)
            QCOMPARE(customer->nama, QStringLiteral("Nama ") + found);
        // The same code is looked up among the items, where none were added, so a hit would mean
        // that the wrong table was read.
        QVERIFY(!findRentalItem(*mainConnection(), typed).found);
        QVERIFY(!findRentalItem(*mainConnection(), typed).failed());
    }

    // The codes run from B1 to B100000. "B9999" has ten longer ones, B99990 to B99999, of which
    // the default limit returns one; "B99999" has none, since a further digit would exceed 100000.
    void longerCodesOfItemsThroughTheKey()
    {
        QVERIFY(executeSql(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO MASTERBARANG (Kode, Nama) SELECT 'B' || i, 'Tabung' FROM n")));
        QElapsedTimer clock;
        clock.start();
        // A thousand repetitions within 2000 ms allow about 2 ms for each look-up, which makes the
        // time measurable and leaves no room for reading all the rows each time.
        for (int i = 0; i < 1000; ++i)
            QCOMPARE(::longerCodesStartingWith(*mainConnection(),
                                               QStringLiteral("MASTERBARANG"),
                                               QStringLiteral("B9999"))
                         .size(),
                     1);
        QVERIFY(::longerCodesStartingWith(*mainConnection(), QStringLiteral("MASTERBARANG"),
                                          QStringLiteral("B99999"))
                    .isEmpty());
        // One keystroke's look-up reads through the key, not every row.
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_MAIN(TestRentalDialogs)
#include "tst_rentaldialogs.moc"
