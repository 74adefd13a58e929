/*
 * Drives the return window with clicks and keystrokes against a throwaway database, then compares
 * its lists, captions, messages, table rows and printed page with exact expected values. init()
 * builds that database, freezes the clock, opens the main window and dispatches "kembali";
 * cleanup() takes it all down, so no test inherits state from another. The helpers carry the usual
 * path: confirmCustomer() fills LV1, an item is picked by typing, double-click or dialog,
 * answerItem() agrees to it, and save() stores the return. Entry states are brought up to date by
 * tick(), which therefore comes before a look at entryStates(). Some tests go round the window
 * with a second connection, raw SQL or an SQLite authorizer to change or refuse data while the
 * return is on screen.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "ListDriving.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "circulation/CirculationWindows.h"
#include "circulation/DdKembali.h"
#include "circulation/DdKembaliDialogs.h"
#include "circulation/ReturnStore.h"
#include "data/Connection.h"
#include "data/DriverTypes.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"

#include <QComboBox>
#include <QSqlDriver>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <sqlite3.h>

namespace {

// The blanks around these texts belong to them. The tests compare whole strings, so trimming one
// here makes buttonChecks() fail although the words agree.
const QString kNoCustomer = QStringLiteral("  Isikan data siswa yang mengembalikan   ");
const QString kNothingOut =
    QStringLiteral("  Data Pinjam kosong, siswa tidak mempunyai tanggungan   ");
const QString kNothingChosen = QStringLiteral(
    "  Daftar Pengembalian masih kosong, silakan diisi sebelum disimpan   ");
const QString kNotSaved = QStringLiteral("  Simpan dulu transaksinya sebelum di cetak     ");
const QString kSaved = QStringLiteral("Transaksi berhasil disimpan           ");
// 120 dashes. The receipt carries this line three times: above the column headings, below them,
// and after the last item.
const QString kRule = QString(120, QLatin1Char('-'));
// Refuses every read of the return's work table, as a database may refuse one at any time.
int refuseWorkTable(void *, int action, const char *table, const char *, const char *,
                    const char *)
{
    // SQLite asks the authorizer while it prepares a statement. For SQLITE_READ the first string
    // is the table and the second the column; for other actions they mean something else, so the
    // action is tested first. SQLITE_DENY makes the prepare fail with an error, where
    // SQLITE_IGNORE would let the read go on with nulls. Writes and other tables get SQLITE_OK, so
    // the connection stays usable.
    return action == SQLITE_READ && table
                   && qstricmp(table, Tbl::TEMPORER_KEMBALI1) == 0
               ? SQLITE_DENY
               : SQLITE_OK;
}

// At 37 characters this name is too long for the receipt's item line: the printed row ends after
// it and the remaining values go to the next line, which savedReturnIsLockedAndPrints() checks.
const QString kLongName = QStringLiteral("Tabung Oksigen Medis Besar Kuning Tua");

// These names serve twice: cleanup() closes any such dialog a failed test left open, and
// aSavedReturnTakesNoChange() checks that none is visible. A dialog missing from the list would
// escape both.
const QStringList kDialogs = {QStringLiteral("DdKembaliInput"),
                              QStringLiteral("DdKembaliKonfirmasiPelanggan"),
                              QStringLiteral("DdKembaliPelanggan"),
                              QStringLiteral("DdKembaliDVD")};

bool storeCustomer(const QString &code, const QString &name)
{
    // RatingTanggal2 is left out on purpose of the comparison: it reads as null until a return is
    // saved, and several tests tell a saved customer from an untouched one by that.
    return insertRow(Tbl::MASTERPELANGGAN, {{"Kode", code},
                                            {"Nama", name},
                                            {"Alamat", QStringLiteral("Jl. Mawar 3")},
                                            {"Telpon", QStringLiteral("0812")}});
}

// An item out with the customer since the day given, as a rental left it: the item
// "Out" under its renter and one open rental row.
bool rentOut(const QString &customer, const QString &item, const QString &name,
             const QString &price, const QDate &day, bool storeItem = true)
{
    // Dates are stored as text with a midnight time, for example "2026-12-10 00:00:00". The later
    // comparisons of TanggalSewa expect this very form back.
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    // With storeItem false only the rental row is written. That gives one item two open rentals,
    // as for G3 in init(), without a second MASTERBARANG row of the same code.
    if (storeItem
        && !insertRow(Tbl::MASTERBARANG, {{"Kode", item},
                                          {"Nama", name},
                                          {"Isi", QStringLiteral("12 kg")},
                                          {"HargaJual", price},
                                          {"Status", QStringLiteral("Out")},
                                          {"PelangganKode", customer},
                                          {"PelangganNama", QStringLiteral("Penyewa")},
                                          {"PelangganAlamat", QStringLiteral("Jl. Mawar 3")},
                                          {"PelangganTelpon", QStringLiteral("0812")},
                                          {"TanggalSewa", date}}))
        return false;
    // KodeKhusus is customer and item joined with no separator, so P001 and G1 give "P001G1". It
    // does not identify a row: both rentals of G3 carry "P001G3", and P1 with 23 gives the same
    // text as P12 with 3.
    return insertRow(Tbl::DATASEWA, {{"Faktur", QStringLiteral("PJL-") + item},
                                     {"PelangganKode", customer},
                                     {"PelangganNama", QStringLiteral("Penyewa")},
                                     {"BarangKode", item},
                                     {"BarangNama", name},
                                     {"BarangIsi", QStringLiteral("12 kg")},
                                     {"HargaSewa", price},
                                     {"TanggalSewa", date},
                                     {"KodeKhusus", customer + item}});
}

} // namespace

// The return window driven as an operator drives it: customer, items handed back, save,
// receipt.
class TestReturnWindow : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that init() can build a fresh database for each test and data row, and
    // cleanup() can drop it at a chosen moment, after the windows are closed.
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    std::unique_ptr<PrintRecorder> m_printer;
    // Not owned here. closeWindows() in cleanup() closes it, after which the pointer is set to
    // null.
    FrmUtama *m_main = nullptr;

    // Looked up anew at each call instead of being kept, because tests close the window and
    // dispatch it again. It gives null while no return window is open, which
    // exitClosesWithoutAsking() uses as its check.
    DdKembali *window() const
    {
        return qobject_cast<DdKembali *>(m_main->findChildWindow(QStringLiteral("DdKembali")));
    }
    // Needs the return window open and a child with exactly this object name and type. The callers
    // below use the result without a test, so a renamed control shows up as a crash, not as a
    // failed comparison.
    template<class T>
    T *control(const char *name) const
    {
        return window()->findChild<T *>(QLatin1String(name));
    }
    QLineEdit *box(const char *name) const { return control<QLineEdit>(name); }
    QString caption(const char *name) const { return control<QLabel>(name)->text(); }
    BubbleButton *button(const char *name) const { return control<BubbleButton>(name); }
    QTableView *list(const char *name) const { return control<QTableView>(name); }
    QWidget *focused() const { return focusedIn(window()); }
    // A reference to the recorder's own list, so it shows messages added after the call. Tests
    // that want to see just the next message clear m_seams.messages->shown first.
    const QList<MessageRequest> &shown() const { return m_seams.messages->shown; }
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const MessageRequest &request : shown())
            texts << request.text;
        return texts;
    }
    QStringList outColumn(int column) const
    {
        return modelColumn(window()->itemsOut(), column);
    }
    QStringList returnColumn(int column) const
    {
        return modelColumn(window()->returnList(), column);
    }
    // Calls AturKondisi() directly, so a test sees the refreshed entry states at once and does not
    // have to wait out the window's 200 ms timer.
    void tick() { window()->AturKondisi(); }
    // Which of the four entry controls and LV1 take input now.
    QList<bool> entryStates() const
    {
        // The order is customer box, customer button, item box, items-out button, LV1. Three
        // patterns occur in the tests: true, true, false, false, false before a customer is
        // confirmed; the reverse of that while items are chosen; and all false once the return is
        // saved.
        return {box("TxtPelangganKode")->isEnabled(), button("CmdAngt")->Enabled(),
                box("TxtBarangKode")->isEnabled(), button("CmdDVD")->Enabled(),
                list("LV1")->isEnabled()};
    }

    // Types the code and, in "MANUAL", presses Enter; the confirmation is answered.
    void confirmCustomer(const QString &typed, bool agree = true)
    {
        typeInto(window(), "TxtPelangganKode", typed);
        // In "AUTO" typing may already have opened the confirmation. Enter is sent only when it
        // has not, which lets one helper serve both modes.
        if (!Windows::find<DdKembaliKonfirmasiPelanggan>())
            QTest::keyClick(box("TxtPelangganKode"), Qt::Key_Return);
        auto *confirm = Windows::find<DdKembaliKonfirmasiPelanggan>();
        // A failed QVERIFY2 here returns from this helper, not from the test that called it. A
        // test for which going on would be pointless asks QTest::currentTestFailed() afterwards.
        QVERIFY2(confirm, qPrintable(typed));
        clickAtCentre(confirm, agree ? "CmdSetuju" : "CmdBatal");
        // The answered dialog may still await its deferred deletion. Flushing that first makes the
        // next lookup tell whether it is really gone.
        flushDeletes();
        QVERIFY(!Windows::find<DdKembaliKonfirmasiPelanggan>());
        tick();
    }

    // Answers the open item confirmation.
    void answerItem(const QString &expected, const char *buttonName = "CmdSewa")
    {
        auto *confirm = Windows::find<DdKembaliInput>();
        QVERIFY2(confirm, qPrintable(expected));
        QCOMPARE(confirm->kode(), expected);
        // Guards against one choice opening two confirmations, which could happen if both the
        // typing and the Enter or double-click asked for one.
        QCOMPARE(visibleWindowsOf(DdKembaliInput::staticMetaObject), 1);
        clickAtCentre(confirm, buttonName);
        flushDeletes();
        QVERIFY(!Windows::find<DdKembaliInput>());
    }

    // Types an item code (Enter unless typing found it) and agrees.
    void typeItem(const QString &code)
    {
        // Keys are added to what the box holds, so it must be empty beforehand. The check at the
        // end shows that agreeing clears it, ready for the next code.
        QTest::keyClicks(box("TxtBarangKode"), code);
        if (!Windows::find<DdKembaliInput>())
            QTest::keyClick(box("TxtBarangKode"), Qt::Key_Return);
        answerItem(code);
        QCOMPARE(box("TxtBarangKode")->text(), QString());
    }

    // The item of a row of LV1, double-clicked and agreed.
    void doubleClickItem(int row, const QString &code)
    {
        // Rows count from zero in LV1 as it stands now. The list shrinks with each item handed
        // back, so the same row number can mean another item later.
        doubleClickListRow(list("LV1"), row);
        answerItem(code);
    }

    // The item of a row of the items-out dialog, double-clicked and agreed.
    void chooseInItemsOut(int row, const QString &code)
    {
        clickAtCentre(window(), "CmdDVD");
        auto *items = Windows::find<DdKembaliDVD>();
        QVERIFY(items);
        // The double-click closes the items-out dialog itself, and the confirmation for the item
        // then comes from the same path as for the other two ways. Rows here too are those still
        // out.
        doubleClickListRow(items->list(), row);
        flushDeletes();
        QVERIFY(!Windows::find<DdKembaliDVD>());
        answerItem(code);
    }

    // P001 brings back G1 (typed), G3 (double-click) and G2 (items-out dialog).
    void returnThree()
    {
        // The row numbers follow the shrinking list. After G1 the list is G2, G3, G3, so row 2 is
        // the second G3; after that G2, G3 remain and row 0 is G2. The return list therefore reads
        // G1, G3, G2, in order of choice.
        confirmCustomer("P001");
        typeItem("G1");
        doubleClickItem(2, "G3");
        chooseInItemsOut(0, "G2");
    }

    // Fits only a save that goes through whole. When items are left out the message is longer, and
    // when it fails it differs, so tests of those cases click CmdSimpan themselves.
    void save()
    {
        clickAtCentre(window(), "CmdSimpan");
        QCOMPARE(shownTexts().last(), kSaved);
    }

    // Another workstation, on a connection of its own, returns P001's items of codes.
    void returnAtAnotherDesk(const QStringList &codes)
    {
        QString error;
        // Opened on the same file, so the return is committed where the window's connection will
        // find it, while the window itself is told nothing and keeps its old lists.
        const auto other = Connection::openSqliteFile(m_temp->databaseFile(), &error);
        QVERIFY2(other->isOpen(), qPrintable(error));
        ReturnInput elsewhere;
        elsewhere.customerCode = QStringLiteral("P001");
        elsewhere.customerName = QStringLiteral("Bengkel Maju");
        // Each item needs the same joined match code that rentOut() stored, for example "P001" +
        // "G2". Repeating a code in the list would ask for two rentals of it.
        for (const QString &code : codes)
            elsewhere.items << ReturnedItem{code, QStringLiteral("P001") + code};
        elsewhere.operatorName = QStringLiteral("kasir");
        elsewhere.now = m_seams.clock->moment;
        QVERIFY(saveReturn(*other, elsewhere).saved);
    }

private slots:
    void initTestCase()
    {
        // Fonts and window registration do not depend on a test's database, so they are done once,
        // before init() first dispatches "kembali".
        installFontSubstitutions();
        registerCirculationWindows();
    }

    // Runs before each test and each data row. The order matters: the seams must be in place
    // before the clock is set, the schema before any row, and rights and rows before the main
    // window opens as admin.
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        // The clock stands still until a test moves it, so durations and stored times are exact.
        // With this day a rental of 10 December gives "3 hari".
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0));
        m_printer = std::make_unique<PrintRecorder>();
        QVERIFY(m_temp->openWithSchema());
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("Kembali")}));
        QVERIFY(storeCustomer("P001", "Bengkel Maju"));
        QVERIFY(storeCustomer("P002", "Toko Tanpa Sewa"));
        const QDate today(2026, 12, 13);
        // The three days give durations of 3, 0 and 1 days, a different one for each item, so a
        // mixed-up row shows. The fourth call adds a second rental of G3 without storing the item
        // again.
        QVERIFY(rentOut("P001", "G1", "Tabung Biru", "15000", today.addDays(-3)));
        QVERIFY(rentOut("P001", "G2", "Tabung Hijau", "20000", today));
        QVERIFY(rentOut("P001", "G3", kLongName, "10000", today.addDays(-1)));
        QVERIFY(rentOut("P001", "G3", kLongName, "10000", today.addDays(-1), false));
        // Nilai01 to Nilai03 come out as the receipt's first three printed lines after the blank
        // one.
        QVERIFY(insertRow(Tbl::Pengaturan, {{"Jenis", "Header"},
                                            {"Nilai01", "GAS SEJAHTERA"},
                                            {"Nilai02", "Jl. Merdeka 1"},
                                            {"Nilai03", "Telp 0274"}}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
        m_main->dispatch(QStringLiteral("kembali"));
        QVERIFY(window());
    }

    void cleanup()
    {
        // The windows go first, while their database and printer recorder still exist; resetting
        // m_temp earlier would leave a live window on a deleted database. The dialogs are closed
        // before FrmUtama, as one may be open above it after a failure.
        closeWindows(kDialogs + QStringList{QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_printer.reset();
        m_temp.reset();
    }

    // Both lists keep their designed heights, and their rows and headings are as low as a
    // Windows list made them: a row is the font's line and one pixel, a heading the line
    // and four. The items-out list shows the two whole rows its 795 twips hold, not one
    // row behind a scroll bar.
    void listsShowTheRowsTheirHeightHolds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("designedHeight"); // twips
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("wholeRows"); // shown whole
        // 795 twips are 53 pixels. With a font line of 13, say, and frames left aside, the heading
        // takes 17 and two rows 28, together 45; a third row would need 59. The other list has 93
        // pixels, and its heading and three rows need 59.
        QTest::newRow("items out") << "LV1" << 795 << 4 << 2;
        QTest::newRow("items handed back") << "LV2" << 1395 << 3 << 3;
    }

    void listsShowTheRowsTheirHeightHolds()
    {
        QFETCH(QString, name);
        QFETCH(int, designedHeight);
        QFETCH(int, rows);
        QFETCH(int, wholeRows);
        // A shop's screen: the lists are as wide as their columns.
        m_main->resize(1366, 768);
        // LV1 is full as soon as the customer is confirmed, with P001's four open rentals. LV2 is
        // empty until items are handed back, so it needs the longer path.
        if (name == QLatin1String("LV1"))
            confirmCustomer("P001");
        else
            returnThree();
        QTableView *view = list(qPrintable(name));
        QCOMPARE(view->model()->rowCount(), rows);
        // Sizes are designed in twips and 15 of them make a pixel.
        QCOMPARE(view->height(), designedHeight / 15);
        // The resize may reach the layout later, so the check polls the event loop. A horizontal
        // scroll bar still visible would take height from the rows and spoil the count below.
        QTRY_VERIFY(!view->horizontalScrollBar()->isVisible());

        const int line = QFontMetrics(view->font()).height();
        QCOMPARE(view->horizontalHeader()->height(), line + 4);
        const QRect shown = view->viewport()->rect();
        int whole = 0;
        for (int r = 0; r < rows; ++r) {
            QCOMPARE(view->rowHeight(r), line + 1);
            // contains() asks for the whole cell, so a row cut off at the lower edge does not
            // count. Column 1, the code, stands for the row.
            whole += shown.contains(view->visualRect(view->model()->index(r, 1))) ? 1 : 0;
        }
        QCOMPARE(whole, wholeRows);
    }

    void opensWithNoCustomer()
    {
        tick();
        // Just the customer's controls are open at first, which forces the order customer, then
        // items.
        QCOMPARE(entryStates(), (QList<bool>{true, true, false, false, false}));
        QCOMPARE(focused(), box("TxtPelangganKode"));
        for (const char *name : {"TxtPelangganKode", "TxtBarangKode"})
            QVERIFY2(box(name)->text().isEmpty(), name);
        for (const char *name : {"TxtPelangganKode2", "TxtPelangganNama", "TxtPelangganAlamat",
                                 "TxtPelangganTelpon"})
            QVERIFY2(caption(name).isEmpty(), name);
        QCOMPARE(window()->itemsOut()->rowCount(), 0);
        QCOMPARE(window()->returnList()->rowCount(), 0);
        // The number waits in the hidden label.
        QCOMPARE(caption("TxtKodeTransaksi"), QStringLiteral("TRK1"));
        QVERIFY(control<QLabel>("TxtKodeTransaksi")->isHidden());
        // The number is shown but not taken: TRK gets its row only with the save, so a window
        // opened and closed leaves no gap in the numbers.
        QCOMPARE(tableRowCount(Tbl::TRK), 0);
        // Both buttons are enabled with nothing entered. They answer a click with a message
        // instead, which buttonChecks() goes through.
        QVERIFY(button("CmdSimpan")->Enabled());
        QVERIFY(button("CmdCetak")->Enabled());

        auto *timer = control<QTimer>("Timer1");
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 200);
        QCOMPARE(control<QComboBox>("TxtUkuranFont")->currentText(), QStringLiteral("8"));
        QCOMPARE(control<QComboBox>("TxtUkuranFont")->count(), 12);
        QCOMPARE(caption("Label7"), QStringLiteral("PENGEMBALIAN"));
        QCOMPARE(caption("Label10"), QStringLiteral("Kode Vidava"));
        QCOMPARE(caption("LblMaksimum"), QStringLiteral("Telpon    :"));
        // Only the first three columns of the items-out list are seen.
        QHeaderView *outHeader = list("LV1")->horizontalHeader();
        QCOMPARE(outHeader->count(), 8);
        QCOMPARE(outHeader->sectionSize(0), 30);
        // Integer division as in the window's own sizes: 10000 / 15 gives 666 pixels.
        QCOMPARE(outHeader->sectionSize(2), 10000 / 15);
        // A width of zero hides a column while the model keeps it. That is why outColumn() and
        // returnColumn() read the model and can reach values the operator does not see.
        QCOMPARE(outHeader->sectionSize(3), 0);
        QAbstractItemModel *returned = list("LV2")->model();
        QStringList headings;
        for (int c = 0; c < returned->columnCount(); ++c)
            headings << returned->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headings, (QStringList{"NO", "KODE", "NAMA", "ISI", "HARGA SEWA", "TGL. SEWA",
                                        "DURASI", "KODE KHUSUS"}));
        // The match code is in the list's model for the save but is not shown to the operator.
        QCOMPARE(list("LV2")->horizontalHeader()->sectionSize(7), 0);
        // Both lists head their columns at the left, as a report list does by default.
        QCOMPARE(headingAlignments(list("LV1")), QList<Qt::Alignment>(8, Qt::AlignLeft));
        QCOMPARE(headingAlignments(list("LV2")), QList<Qt::Alignment>(8, Qt::AlignLeft));
    }

    // After the save the return list is what the database holds and the receipt prints:
    // no input path adds to it until "3. Baru".
    void aSavedReturnTakesNoChange_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *path : {"a double-click on LV1", "a code typed and Enter",
                                 "a code typed in AUTO", "the items-out list",
                                 "Enter in the customer box"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }

    void aSavedReturnTakesNoChange()
    {
        QFETCH(QString, path);
        confirmCustomer("P001");
        typeItem("G1");
        // A row is selected before the save, so that LV1 still has a current item afterwards. The
        // check below it makes sure that this item is G2, which the paths then try to add.
        list("LV1")->selectRow(0);
        QCOMPARE(outColumn(1).value(0), QStringLiteral("G2"));
        save();
        tick();

        if (path == QLatin1String("a double-click on LV1")) {
            doubleClickListRow(list("LV1"), 0);
        } else if (path == QLatin1String("a code typed and Enter")) {
            // After the save the box is disabled and would ignore typed keys. setText() still
            // fills it and sends the change signal, so the window's handlers are put to the test
            // and not merely the disabled state.
            box("TxtBarangKode")->setText(QStringLiteral("G2"));
            QTest::keyClick(box("TxtBarangKode"), Qt::Key_Return);
        } else if (path == QLatin1String("a code typed in AUTO")) {
            // No Enter follows: the change of text alone is what looks a code up in "AUTO".
            box("TxtBarangKode")->setText(QStringLiteral("G2"));
        } else if (path == QLatin1String("the items-out list")) {
            clickAtCentre(window(), "CmdDVD");
        } else {
            box("TxtPelangganKode")->setText(QStringLiteral("P001"));
            QTest::keyClick(box("TxtPelangganKode"), Qt::Key_Return);
        }
        // Were a confirmation shown, "Setuju Kembalikan" would add the item.
        if (auto *confirm = Windows::find<DdKembaliInput>(); confirm && confirm->isVisible())
            clickAtCentre(confirm, "CmdSewa");
        // A dialog that exists but is hidden is accepted; what must not happen is that one is put
        // before the operator.
        for (const QString &dialog : kDialogs)
            QVERIFY2(!Windows::find(dialog) || !Windows::find(dialog)->isVisible(),
                     qPrintable(dialog));
        tick();
        QCOMPARE(returnColumn(1), QStringList{"G1"});
        QCOMPARE(outColumn(1).value(0), QStringLiteral("G2"));

        // Printing must still work on the locked return, and the page must agree with what was
        // saved: G1 on it, G2 not, and G2 still "Out" in the database.
        clickAtCentre(window(), "CmdCetak");
        QCOMPARE(m_printer->pages.size(), 1);
        const QString receipt = m_printer->lines(0).join(QLatin1Char('\n'));
        QVERIFY(receipt.contains(QLatin1String("G1")));
        QVERIFY2(!receipt.contains(QLatin1String("G2")), qPrintable(receipt));
        QCOMPARE(storedRows(Tbl::MASTERBARANG, {"Kode", "Status"}).value(1),
                 (QVariantMap{{"Kode", "G2"}, {"Status", "Out"}}));
    }

    // Typed in "AUTO", or with Enter in "MANUAL", the customer lists the same items.
    void returnsItemsChosenThreeWays_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("auto") << "AUTO";
        QTest::newRow("manual") << "MANUAL";
    }

    void returnsItemsChosenThreeWays()
    {
        QFETCH(QString, mode);
        // The mode is changed with the window already open, so this also shows that it is read
        // when a code is typed and not just when the window is built.
        programState().CodeDetectionMode = mode;
        confirmCustomer("P001");
        QCOMPARE(caption("TxtPelangganKode2"), QStringLiteral("P001"));
        QCOMPARE(caption("TxtPelangganNama"), QStringLiteral("Bengkel Maju"));
        QCOMPARE(entryStates(), (QList<bool>{false, false, true, true, true}));
        QCOMPARE(focused(), box("TxtBarangKode"));
        QCOMPARE(outColumn(0), (QStringList{"1.", "2.", "3.", "4."}));
        QCOMPARE(outColumn(1), (QStringList{"G1", "G2", "G3", "G3"}));
        QCOMPARE(outColumn(2).value(1), QStringLiteral("Tabung Hijau"));

        typeItem("G1");
        // The rows are numbered anew after one leaves, so four rentals less G1 read 1 to 3 without
        // a gap.
        QCOMPARE(outColumn(1), (QStringList{"G2", "G3", "G3"}));
        QCOMPARE(outColumn(0), (QStringList{"1.", "2.", "3."}));
        // The list is G2, G3, G3 now, so row 2 is the second of the two G3 rentals.
        doubleClickItem(2, "G3");
        chooseInItemsOut(0, "G2");
        QCOMPARE(outColumn(1), QStringList{"G3"});
        QCOMPARE(returnColumn(0), (QStringList{"1.", "2.", "3."}));
        QCOMPARE(returnColumn(1), (QStringList{"G1", "G3", "G2"}));
        QCOMPARE(returnColumn(3), (QStringList{"12 kg", "12 kg", "12 kg"}));
        QCOMPARE(returnColumn(4), (QStringList{"15000", "10000", "20000"}));
        QCOMPARE(returnColumn(5), (QStringList{"10-12-2026", "12-12-2026", "13-12-2026"}));
        // Whole days from TanggalSewa to the frozen 13 December: the 10th gives 3, the 12th gives
        // 1 and the same day gives 0.
        QCOMPARE(returnColumn(6), (QStringList{"3 hari", "1 hari", "0 hari"}));
        QCOMPARE(returnColumn(7), (QStringList{"P001G1", "P001G3", "P001G2"}));

        // Moved on by 90 seconds, so that WAKTU and RatingTanggal2 below prove to hold the moment
        // of the save and not that of opening the window. TANGGAL and the date in TRK stay at
        // midnight.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 1, 30));
        save();
        QCOMPARE(shown().last().title, QStringLiteral("PENGEMBALIAN"));
        QCOMPARE(shown().last().icon, MsgIcon::Information);
        QCOMPARE(caption("TxtKodeTransaksi"), QStringLiteral("TRK1"));

        // The returned items are ready again, with the day they went out kept.
        const QStringList columns = {"Kode", "Status", "PelangganKode", "PelangganNama",
                                     "PelangganAlamat", "PelangganTelpon", "TanggalSewa"};
        QCOMPARE(storedRows(Tbl::MASTERBARANG, columns),
                 (QList<QVariantMap>{{{"Kode", "G1"}, {"Status", "Ready"},
                                      {"PelangganKode", ""}, {"PelangganNama", ""},
                                      {"PelangganAlamat", ""}, {"PelangganTelpon", ""},
                                      {"TanggalSewa", "2026-12-10 00:00:00"}},
                                     {{"Kode", "G2"}, {"Status", "Ready"},
                                      {"PelangganKode", ""}, {"PelangganNama", ""},
                                      {"PelangganAlamat", ""}, {"PelangganTelpon", ""},
                                      {"TanggalSewa", "2026-12-13 00:00:00"}},
                                     {{"Kode", "G3"}, {"Status", "Ready"},
                                      {"PelangganKode", ""}, {"PelangganNama", ""},
                                      {"PelangganAlamat", ""}, {"PelangganTelpon", ""},
                                      {"TanggalSewa", "2026-12-12 00:00:00"}}}));
        // One of the two rentals of G3 stays out.
        QCOMPARE(storedColumn(Tbl::DATASEWA, "KodeKhusus"), QStringList{"P001G3"});
        QCOMPARE(storedRows(Tbl::TRK, {"Kode", "Tanggal"}),
                 (QList<QVariantMap>{{{"Kode", "TRK1"}, {"Tanggal", "2026-12-13 00:00:00"}}}));
        QCOMPARE(storedRows(Tbl::LaporanSirkulasi,
                            {"TANGGAL", "WAKTU", "KodeTransaksi", "KodePELANGGAN",
                             "NamaPELANGGAN", "JenisSirkulasi", "JumlahItem", "Operator"}),
                 (QList<QVariantMap>{{{"TANGGAL", "2026-12-13 00:00:00"},
                                      {"WAKTU", "2026-12-13 10:01:30"},
                                      {"KodeTransaksi", "TRK1"},
                                      {"KodePELANGGAN", "P001"},
                                      {"NamaPELANGGAN", "Bengkel Maju"},
                                      {"JenisSirkulasi", "Pengembalian"},
                                      {"JumlahItem", "3"},
                                      {"Operator", "admin"}}}));
        QCOMPARE(storedRows(Tbl::MASTERPELANGGAN, {"Kode", "RatingTanggal2"}).value(0),
                 (QVariantMap{{"Kode", "P001"}, {"RatingTanggal2", "2026-12-13 10:01:30"}}));
        // P002 had no part in the return, so its RatingTanggal2 must still be null; an update
        // without a condition on the customer would be seen here.
        QVERIFY(storedRows(Tbl::MASTERPELANGGAN, {"Kode", "RatingTanggal2"})
                    .value(1)
                    .value("RatingTanggal2")
                    .isNull());
    }

    // After the save only the receipt, a new return and the exit are left, at every tick.
    void savedReturnIsLockedAndPrints()
    {
        returnThree();
        save();
        QCOMPARE(focused(), button("CmdCetak"));
        // Repeated because each tick sets the states afresh: a lock made just once by the save
        // could be undone by the next tick.
        for (int i = 0; i < 3; ++i) {
            tick();
            QCOMPARE(entryStates(), (QList<bool>{false, false, false, false, false}));
            QVERIFY(!list("LV2")->isEnabled());
            QVERIFY(!button("CmdSimpan")->Enabled());
            QVERIFY(button("CmdCetak")->Enabled());
        }
        QCOMPARE(window()->returnList()->rowCount(), 3);

        // A minute after the save's clock time, so the 10:02:30 expected on the receipt shows that
        // it prints the moment of printing.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 2, 30));
        clickAtCentre(window(), "CmdCetak");
        QCOMPARE(m_printer->pages.size(), 1);
        // The recorder joins the pieces of a line without the gaps between columns, hence
        // "1.G1Tabung Biru12 kg". Prices get a thousands dot on paper: 15000 in the list becomes
        // 15.000.
        QCOMPARE(m_printer->lines(0),
                 (QStringList{" ",
                              "GAS SEJAHTERA",
                              "Jl. Merdeka 1",
                              "Telp 0274",
                              "--TANDA BUKTI PENGEMBALIAN--",
                              "Kode:P001",
                              "Nama:Bengkel Maju",
                              "Alamat:Jl. Mawar 3",
                              "Telpon:0812",
                              "TRK1",
                              "admin  # 13-Dec-2026 / 10:02:30",
                              kRule,
                              "No.KodeNamaIsiHargaTgl. SewaDurasi",
                              kRule,
                              "1.G1Tabung Biru12 kg15.00010-12-20263 hari",
                              "2.G3" + kLongName,
                              "12 kg10.00012-12-20261 hari",
                              "3.G2Tabung Hijau12 kg20.00013-12-20260 hari",
                              kRule}));
        // The pushed values keep their columns on the next line.
        const QList<PrintRecorder::Piece> pushed = m_printer->pieces(0).value(16);
        QVERIFY(!pushed.isEmpty());
        QCOMPARE(pushed.first().column, 55);
        QCOMPARE(pushed.first().text, QStringLiteral("12 kg"));
        // The save's message is still the only one, so printing said nothing.
        QCOMPARE(shownTexts(), QStringList{kSaved});
    }

    void receiptFontSize_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("points");
        QTest::newRow("twelve") << "12" << 12.0;
        // Text that is no number stays in the box as typed, but the receipt falls back to 7
        // points.
        QTest::newRow("not a number") << "abc" << 7.0;
    }

    void receiptFontSize()
    {
        QFETCH(QString, typed);
        QFETCH(double, points);
        confirmCustomer("P001");
        typeItem("G2");
        save();
        typeInto(window(), "TxtUkuranFont", typed);
        clickAtCentre(window(), "CmdCetak");
        QCOMPARE(control<QComboBox>("TxtUkuranFont")->currentText(), typed);
        QCOMPARE(m_printer->pages.size(), 1);
        // Goes through all texts of the page, so a heading or rule left at another size or face is
        // caught too.
        for (const PrintedText &text : m_printer->pages.at(0).texts) {
            QCOMPARE(text.faceAsked, QStringLiteral("Verdana"));
            QCOMPARE(text.size, points);
        }
    }

    // Each button's checks, in order: the message, the focus, and nothing written or printed.
    void buttonChecks_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Both buttons share the first three checks and stop at the first that fails: no customer,
        // then a customer with nothing out, then nothing chosen. P002 has no rentals, P001 has
        // four.
        for (const char *name : {"CmdSimpan", "CmdCetak"}) {
            const QString b = QLatin1String(name);
            QTest::addRow("%s, no customer", name)
                << b << "" << "" << kNoCustomer << "TxtPelangganKode";
            QTest::addRow("%s, nothing out", name)
                << b << "P002" << "" << kNothingOut << "TxtBarangKode";
            QTest::addRow("%s, nothing chosen", name)
                << b << "P001" << "" << kNothingChosen << "TxtBarangKode";
        }
        // Just the print button has this fourth check. It sends the focus to CmdSimpan, the step
        // still to be done.
        QTest::newRow("CmdCetak, not saved")
            << "CmdCetak" << "P001" << "G1" << kNotSaved << "CmdSimpan";
    }

    void buttonChecks()
    {
        QFETCH(QString, buttonName);
        QFETCH(QString, customer);
        QFETCH(QString, item);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        if (!customer.isEmpty())
            confirmCustomer(customer);
        if (!item.isEmpty())
            typeItem(item);
        // The focus starts elsewhere, so that the check is seen to move it.
        control<QComboBox>("TxtUkuranFont")->setFocus();
        clickAtCentre(window(), qPrintable(buttonName));
        // The whole list is compared, so a second message from a later check would fail as well.
        QCOMPARE(shownTexts(), QStringList{message});
        QCOMPARE(shown().last().title, QString());
        QCOMPARE(shown().last().icon, MsgIcon::None);
        QCOMPARE(shown().last().buttons, MsgButtons::Ok);
        QCOMPARE(focused()->objectName(), focus);
        QVERIFY(m_printer->pages.isEmpty());
        QVERIFY(button("CmdSimpan")->Enabled());
        for (const char *table : {Tbl::TRK, Tbl::LaporanSirkulasi})
            QCOMPARE(tableRowCount(table), 0);
        QCOMPARE(tableRowCount(Tbl::DATASEWA), 4);
        QCOMPARE(storedColumn(Tbl::MASTERBARANG, "Status"), (QStringList{"Out", "Out", "Out"}));
    }

    // A log row the database refuses takes the whole return back; it can be saved again.
    void refusedLogRowLeavesNothing()
    {
        // The trigger aborts the insert into the log. Whatever the save had written by then must
        // be rolled back with it, so the checks below cover the items, rentals, number and
        // customer as well as the log.
        QVERIFY(executeSql(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON "
                                          "LaporanSirkulasi BEGIN SELECT RAISE(ABORT, "
                                          "'log penuh'); END")));
        confirmCustomer("P001");
        typeItem("G1");
        // Clicked directly, because save() expects the message of success.
        clickAtCentre(window(), "CmdSimpan");
        QCOMPARE(shown().size(), 1);
        QVERIFY2(shown().first().text.startsWith("Transaksi gagal disimpan: "),
                 qPrintable(shown().first().text));
        QCOMPARE(shown().first().title, QStringLiteral("Gagal"));
        QCOMPARE(shown().first().icon, MsgIcon::Warning);
        QCOMPARE(storedColumn(Tbl::MASTERBARANG, "Status"), (QStringList{"Out", "Out", "Out"}));
        QCOMPARE(storedColumn(Tbl::MASTERBARANG, "PelangganKode"),
                 (QStringList{"P001", "P001", "P001"}));
        QCOMPARE(tableRowCount(Tbl::DATASEWA), 4);
        QCOMPARE(tableRowCount(Tbl::TRK), 0);
        QCOMPARE(tableRowCount(Tbl::LaporanSirkulasi), 0);
        QVERIFY(storedRows(Tbl::MASTERPELANGGAN, {"Kode", "RatingTanggal2"})
                    .value(0)
                    .value("RatingTanggal2")
                    .isNull());
        // Unsaved: the lists stay and the entry stays open.
        QVERIFY(button("CmdSimpan")->Enabled());
        QCOMPARE(returnColumn(1), QStringList{"G1"});
        tick();
        QCOMPARE(entryStates(), (QList<bool>{false, false, true, true, true}));

        QVERIFY(executeSql(QStringLiteral("DROP TRIGGER refuse")));
        save();
        // The failed attempt used up no number, so the second one still stores TRK1. Of the four
        // rentals three are left, G1's being gone.
        QCOMPARE(caption("TxtKodeTransaksi"), QStringLiteral("TRK1"));
        QCOMPARE(storedColumn(Tbl::TRK, "Kode"), QStringList{"TRK1"});
        QCOMPARE(tableRowCount(Tbl::DATASEWA), 3);
    }

    // The work table's read refused while the connection stays open: Enter in the item box
    // says that the read failed, opens no confirmation and keeps the code typed; once the
    // read is let through again, Enter finds the item.
    void anItemReadRefusedIsSaid()
    {
        confirmCustomer("P001");
        if (QTest::currentTestFailed())
            return;
        // handle() gives a QVariant that holds the sqlite3 pointer, so constData() points to that
        // pointer and is read through once more. This needs the connection to run on Qt's SQLite
        // driver, and the driver to share the SQLite library linked here.
        sqlite3 *handle = *static_cast<sqlite3 *const *>(
            driverDatabase(*mainConnection()).driver()->handle().constData());
        QVERIFY(handle);
        QCOMPARE(sqlite3_set_authorizer(handle, &refuseWorkTable, nullptr), SQLITE_OK);
        // A failed check returns from the test at once. The guard then lifts the refusal, so that
        // cleanup() does not work on a connection that still denies reads.
        auto let = qScopeGuard([handle] { sqlite3_set_authorizer(handle, nullptr, nullptr); });
        m_seams.messages->shown.clear();
        QTest::keyClicks(box("TxtBarangKode"), QStringLiteral("G1"));
        QVERIFY(shown().isEmpty()); // typing says nothing
        QTest::keyClick(box("TxtBarangKode"), Qt::Key_Return);
        QVERIFY(!Windows::find<DdKembaliInput>());
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().first().icon, MsgIcon::Warning);
        // The message must name the table, so it tells a failed read from a code that was not
        // found.
        QVERIFY2(shown().first().text.contains(QLatin1String("TEMPORER_KEMBALI1")),
                 qPrintable(shown().first().text));
        QCOMPARE(box("TxtBarangKode")->text(), QStringLiteral("G1"));
        QVERIFY(mainConnection()->isOpen());

        // From here the refusal is lifted by hand, because the rest of the test needs the read to
        // work; the guard must not do it a second time.
        let.dismiss();
        sqlite3_set_authorizer(handle, nullptr, nullptr);
        // Enter alone is enough, since the refused attempt left "G1" in the box.
        QTest::keyClick(box("TxtBarangKode"), Qt::Key_Return);
        answerItem(QStringLiteral("G1"));
        QCOMPARE(returnColumn(1), QStringList{"G1"});
    }

    // P1 with item 23 and P12 with item 3 share the match code "P123".
    void sharedMatchCodeDeletesTheRightRental()
    {
        QVERIFY(storeCustomer("P1", "Satu"));
        QVERIFY(storeCustomer("P12", "Dua Belas"));
        QVERIFY(rentOut("P1", "23", "Tabung Dua Tiga", "5000", QDate(2026, 12, 12)));
        QVERIFY(rentOut("P12", "3", "Tabung Tiga", "5000", QDate(2026, 12, 12)));
        programState().CodeDetectionMode = QStringLiteral("MANUAL");
        confirmCustomer("P12");
        QCOMPARE(outColumn(1), QStringList{"3"});
        typeItem("3");
        QCOMPARE(returnColumn(7), QStringList{"P123"});
        save();
        // Item 23 of P1 must survive. A delete that went by "P123" alone could take its row in
        // place of P12's item 3.
        QCOMPARE(storedColumn(Tbl::DATASEWA, "BarangKode"),
                 (QStringList{"23", "G1", "G2", "G3", "G3"}));
        // The rows come in order of code, not of insertion: 23 was stored after G1 to G3 and is
        // still at index 0.
        QCOMPARE(storedRows(Tbl::MASTERBARANG, {"Kode", "Status"}).value(0),
                 (QVariantMap{{"Kode", "23"}, {"Status", "Out"}}));
    }

    // The rentals are found, listed and logged by the stored code, however it was typed.
    void codeTypedAnotherWay_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("leading blank") << " p001";
        QTest::newRow("lower case") << "p001";
        QTest::newRow("trailing blank") << "P001 ";
    }

    void codeTypedAnotherWay()
    {
        QFETCH(QString, typed);
        confirmCustomer(typed);
        // The confirmed code is the one from the database, not the text typed. The match codes are
        // built on it: a "p001G2" would not equal the stored "P001G2".
        QCOMPARE(window()->confirmedCustomerCode(), QStringLiteral("P001"));
        QCOMPARE(outColumn(1), (QStringList{"G1", "G2", "G3", "G3"}));
        chooseInItemsOut(1, "G2");
        save();
        QCOMPARE(storedColumn(Tbl::LaporanSirkulasi, "KodePELANGGAN"), QStringList{"P001"});
        QCOMPARE(storedColumn(Tbl::DATASEWA, "BarangKode"), (QStringList{"G1", "G3", "G3"}));
        // The update of the customer's row must use the stored code too; with " p001" it could
        // match no row and RatingTanggal2 would stay null.
        QVERIFY(!storedRows(Tbl::MASTERPELANGGAN, {"Kode", "RatingTanggal2"})
                     .value(0)
                     .value("RatingTanggal2")
                     .isNull());
        // The receipt shows the code as it was typed.
        clickAtCentre(window(), "CmdCetak");
        QVERIFY(m_printer->lines(0).contains("Kode:" + typed));
    }

    // A one-character code, or a customer stored without a name, can return once confirmed.
    void shortOrNamelessCustomerReturns_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("one character") << "7" << "Tujuh";
        QTest::newRow("no name") << "Q9" << "";
    }

    void shortOrNamelessCustomerReturns()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QVERIFY(storeCustomer(code, name));
        QVERIFY(rentOut(code, "K1", "Tabung Kecil", "3000", QDate(2026, 12, 11)));
        programState().CodeDetectionMode = QStringLiteral("MANUAL");
        confirmCustomer(code);
        // What opens the item controls is the confirmation itself, not the length of the code or a
        // name that is filled in. A test on the name's text would shut Q9 out.
        QCOMPARE(entryStates(), (QList<bool>{false, false, true, true, true}));
        typeItem("K1");
        save();
        QCOMPARE(storedColumn(Tbl::LaporanSirkulasi, "KodePELANGGAN"), QStringList{code});
        tick();
        // The lock after the save must hold for these customers as well, and the receipt must
        // print without a message about a missing customer.
        QCOMPARE(entryStates(), (QList<bool>{false, false, false, false, false}));
        clickAtCentre(window(), "CmdCetak");
        QCOMPARE(m_printer->pages.size(), 1);
        QCOMPARE(shownTexts(), QStringList{kSaved});
    }

    // A code that a longer one continues waits: C12 is not taken for C1, nor A12 for A1.
    void autoWaitsForTheLongerCode()
    {
        QVERIFY(storeCustomer("C1", "Satu"));
        QVERIFY(storeCustomer("C12", "Dua Belas"));
        QVERIFY(rentOut("C12", "A1", "Tabung A Satu", "1000", QDate(2026, 12, 12)));
        QVERIFY(rentOut("C12", "A12", "Tabung A Dua Belas", "1000", QDate(2026, 12, 12)));
        // Typed in two parts, which confirmCustomer() cannot do: it would press Enter after "C1"
        // and open the confirmation that must not appear yet. No mode is set, so the test relies
        // on the starting mode looking codes up while they are typed.
        QTest::keyClicks(box("TxtPelangganKode"), "C1");
        QVERIFY(!Windows::find<DdKembaliKonfirmasiPelanggan>());
        QTest::keyClicks(box("TxtPelangganKode"), "2");
        auto *confirm = Windows::find<DdKembaliKonfirmasiPelanggan>();
        QVERIFY(confirm);
        QCOMPARE(confirm->kode(), QStringLiteral("C12"));
        clickAtCentre(confirm, "CmdSetuju");
        flushDeletes();
        tick();
        QCOMPARE(outColumn(1), (QStringList{"A1", "A12"}));
        QTest::keyClicks(box("TxtBarangKode"), "A1");
        QVERIFY(!Windows::find<DdKembaliInput>());
        QTest::keyClicks(box("TxtBarangKode"), "2");
        answerItem("A12");
        QCOMPARE(returnColumn(1), QStringList{"A12"});
        // Only items still out count as longer codes. With A12 handed back, nothing continues "A1"
        // any more.
        QCOMPARE(outColumn(1), QStringList{"A1"});
        // With A12 gone, A1 alone is looked up at once.
        QTest::keyClicks(box("TxtBarangKode"), "A1");
        answerItem("A1");
        QCOMPARE(returnColumn(1), (QStringList{"A12", "A1"}));
    }

    // "Batal" drops the typed code; the close box keeps it. Neither moves the item.
    void itemConfirmationRefusedOrClosed()
    {
        // In "MANUAL" typing opens nothing, so the confirmations below come from Enter, and from
        // the double-click at the end.
        programState().CodeDetectionMode = QStringLiteral("MANUAL");
        confirmCustomer("P001");
        QTest::keyClicks(box("TxtBarangKode"), "G2");
        QTest::keyClick(box("TxtBarangKode"), Qt::Key_Return);
        answerItem("G2", "CmdKeluar");
        QCOMPARE(box("TxtBarangKode")->text(), QString());
        QTest::keyClicks(box("TxtBarangKode"), "G2");
        QTest::keyClick(box("TxtBarangKode"), Qt::Key_Return);
        auto *confirm = Windows::find<DdKembaliInput>();
        QVERIFY(confirm);
        // close() is what the close box does. Unlike "Batal" it gives no answer, so the code stays
        // for another Enter.
        confirm->close();
        flushDeletes();
        // The main window takes no input while a confirmation is open, so closing the dialog
        // without an answer must give it back.
        QVERIFY(m_main->isEnabledForInput());
        QCOMPARE(box("TxtBarangKode")->text(), QStringLiteral("G2"));
        QCOMPARE(window()->returnList()->rowCount(), 0);
        QCOMPARE(outColumn(1), (QStringList{"G1", "G2", "G3", "G3"}));
        // A double-click in "MANUAL" still confirms, once.
        doubleClickItem(0, "G1");
        QCOMPARE(returnColumn(1), QStringList{"G1"});
    }

    // Resets without a save give one number; a save moves it on.
    void newReturnNumbers()
    {
        // Two resets in a row show that asking for a number does not use it up: it stays TRK1
        // until a save stores it, and the next reset then gives TRK2.
        clickAtCentre(window(), "CmdBaru");
        clickAtCentre(window(), "CmdBaru");
        QCOMPARE(caption("TxtKodeTransaksi"), QStringLiteral("TRK1"));
        confirmCustomer("P001");
        typeItem("G1");
        save();
        clickAtCentre(window(), "CmdBaru");
        QCOMPARE(caption("TxtKodeTransaksi"), QStringLiteral("TRK2"));
        tick();
        QCOMPARE(entryStates(), (QList<bool>{true, true, false, false, false}));
        QVERIFY(button("CmdSimpan")->Enabled());
        QCOMPARE(window()->returnList()->rowCount(), 0);
        QCOMPARE(window()->itemsOut()->rowCount(), 0);
        for (const char *name : {"TxtPelangganKode2", "TxtPelangganNama", "TxtPelangganAlamat",
                                 "TxtPelangganTelpon"})
            QVERIFY2(caption(name).isEmpty(), name);
        QCOMPARE(focused(), box("TxtPelangganKode"));
        // The customer's other items are there for the next return.
        confirmCustomer("P001");
        // Read anew from the rentals: G1 was saved as returned, so three of the four are left.
        QCOMPARE(outColumn(1), (QStringList{"G2", "G3", "G3"}));
        typeItem("G2");
        save();
        QCOMPARE(storedColumn(Tbl::TRK, "Kode"), (QStringList{"TRK1", "TRK2"}));
    }

    // "Batal" in the customer confirmation resets the window.
    void customerRefused()
    {
        confirmCustomer("P001", false);
        // confirmCustomer() has already run a tick, so the states below are those that last and
        // not a passing moment after the click.
        QCOMPARE(box("TxtPelangganKode")->text(), QString());
        QCOMPARE(entryStates(), (QList<bool>{true, true, false, false, false}));
        QCOMPARE(window()->itemsOut()->rowCount(), 0);
        QVERIFY(m_main->isEnabledForInput());
    }

    // Another connection has none of the work rows: the return starts anew on it.
    void reopenedConnectionStartsAnew()
    {
        confirmCustomer("P001");
        typeItem("G1");
        QString error;
        // Puts another connection in place under the open window, which still shows P001 and G1
        // from the first one.
        programState().MainConnection = Connection::openSqliteFile(m_temp->databaseFile(), &error);
        QVERIFY2(programState().MainConnection, qPrintable(error));
        QTest::keyClicks(box("TxtBarangKode"), "G2");
        QTest::keyClick(box("TxtBarangKode"), Qt::Key_Return);
        // Enter finds nothing on the new connection, where no customer was confirmed, so it opens
        // no confirmation. The tick after it brings the window back to its start.
        QVERIFY(!Windows::find<DdKembaliInput>());
        tick();
        QCOMPARE(entryStates(), (QList<bool>{true, true, false, false, false}));
        QCOMPARE(window()->confirmedCustomerCode(), QString());
        QCOMPARE(window()->returnList()->rowCount(), 0);
        QCOMPARE(box("TxtPelangganKode")->text(), QString());
        // The new connection takes a whole return.
        confirmCustomer("P001");
        // G1 is listed again: it had been chosen but never saved, so its rental was still in the
        // database.
        QCOMPARE(outColumn(1), (QStringList{"G1", "G2", "G3", "G3"}));
        typeItem("G2");
        save();
        QCOMPARE(storedColumn(Tbl::DATASEWA, "BarangKode"), (QStringList{"G1", "G3", "G3"}));
    }

    // The customer lookup hands its choice to one confirmation, in either mode.
    void customerChosenInTheLookup_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("auto") << "AUTO";
        QTest::newRow("manual") << "MANUAL";
    }

    void customerChosenInTheLookup()
    {
        QFETCH(QString, mode);
        programState().CodeDetectionMode = mode;
        clickAtCentre(window(), "CmdAngt");
        auto *customers = Windows::find<DdKembaliPelanggan>();
        QVERIFY(customers);
        // The main window is closed to input while the lookup is open, and open again only after
        // the confirmation that follows is answered.
        QVERIFY(!m_main->isEnabledForInput());
        doubleClickListRow(customers->list(), 0);
        flushDeletes();
        QVERIFY(!Windows::find<DdKembaliPelanggan>());
        QCOMPARE(box("TxtPelangganKode")->text(), QStringLiteral("P001"));
        auto *confirm = Windows::find<DdKembaliKonfirmasiPelanggan>();
        QVERIFY(confirm);
        QCOMPARE(confirm->kode(), QStringLiteral("P001"));
        QCOMPARE(confirm->nama(), QStringLiteral("Bengkel Maju"));
        // In "AUTO" the chosen code lands in the box, where its change could open a confirmation
        // besides the one for the choice itself. There must be one in both modes.
        QCOMPARE(visibleWindowsOf(DdKembaliKonfirmasiPelanggan::staticMetaObject), 1);
        clickAtCentre(confirm, "CmdSetuju");
        flushDeletes();
        QVERIFY(m_main->isEnabledForInput());
        QCOMPARE(outColumn(1), (QStringList{"G1", "G2", "G3", "G3"}));
        QCOMPARE(focused(), box("TxtBarangKode"));
    }

    // A customer deleted while the confirmation is open still has the items listed, but
    // no item can be chosen.
    void customerDeletedWhileConfirming()
    {
        programState().CodeDetectionMode = QStringLiteral("MANUAL");
        typeInto(window(), "TxtPelangganKode", "P001");
        QTest::keyClick(box("TxtPelangganKode"), Qt::Key_Return);
        auto *confirm = Windows::find<DdKembaliKonfirmasiPelanggan>();
        QVERIFY(confirm);
        // The list stays empty until the operator agrees; opening the confirmation does not fill
        // it.
        QCOMPARE(window()->itemsOut()->rowCount(), 0);
        QVERIFY(executeSql(QStringLiteral("DELETE FROM MASTERPELANGGAN WHERE Kode = ?"),
                           {QStringLiteral("P001")}));
        clickAtCentre(confirm, "CmdSetuju");
        flushDeletes();
        QCOMPARE(caption("TxtPelangganNama"), QString());
        // The rentals are read by the customer's code and do not need the customer's row, so all
        // four appear while the name is blank.
        QCOMPARE(outColumn(1), (QStringList{"G1", "G2", "G3", "G3"}));
        tick();
        // The tick sends the window back to choosing a customer, and the save then gives the same
        // message as with none chosen.
        QCOMPARE(entryStates(), (QList<bool>{true, true, false, false, false}));
        clickAtCentre(window(), "CmdSimpan");
        QCOMPARE(shownTexts(), QStringList{kNoCustomer});
    }

    void editionHidesTheAddress_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("umum") << "umum" << false;
        // The capital letter is deliberate in effect: "Sekolah" must hide the address, so the word
        // is not compared with lower case as it stands.
        QTest::newRow("sekolah") << "Sekolah" << true;
        QTest::newRow("universitas") << "universitas" << true;
    }

    void editionHidesTheAddress()
    {
        QFETCH(QString, edition);
        QFETCH(bool, hidden);
        // The window opened by init() was built with the earlier edition word, so it is closed and
        // dispatched again for the new one to show.
        clickAtCentre(window(), "CmdKeluar");
        flushDeletes();
        programState().EditionWord = edition;
        m_main->dispatch(QStringLiteral("kembali"));
        QVERIFY(window());
        QCOMPARE(control<QLabel>("TxtPelangganAlamat")->isHidden(), hidden);
        QCOMPARE(caption("Label3"), QStringLiteral("Alamat"));
    }

    void resizeRule()
    {
        // A maximized window would keep its parent's size, so the frame is brought back to normal
        // before the resize.
        window()->parentWidget()->showNormal();
        window()->resize(12000 / 15, 9000 / 15);
        // The numbers are twips turned into pixels. For 12000 by 9000 the exit button stands 1600
        // from the right and 1000 from the bottom, the lists are 1000 narrower than the window and
        // the frame 500.
        QCOMPARE(button("CmdKeluar")->pos(), QPoint(10400 / 15, 8000 / 15));
        for (const char *name : {"LV1", "LV2"})
            QCOMPARE(list(name)->width(), 11000 / 15);
        QCOMPARE(control<QWidget>("Frame1")->width(), 11500 / 15);
        QCOMPARE(button("CmdSimpan")->pos(), QPoint(4920 / 15, 6000 / 15));
    }

    // Another workstation returns one of the items while this return is on screen: the
    // save names it, and neither the log's count nor the receipt includes it.
    void itemReturnedAtAnotherDeskMeanwhile()
    {
        confirmCustomer("P001");
        typeItem("G1");
        typeItem("G2");
        QCOMPARE(returnColumn(1), (QStringList{"G1", "G2"}));
        QString error;
        const auto other = Connection::openSqliteFile(m_temp->databaseFile(), &error);
        QVERIFY2(other->isOpen(), qPrintable(error));
        ReturnInput elsewhere;
        elsewhere.customerCode = QStringLiteral("P001");
        elsewhere.customerName = QStringLiteral("Bengkel Maju");
        // The other desk commits G1 while it still stands in this window's return list, so the
        // save here meets a rental that no longer exists.
        elsewhere.items << ReturnedItem{QStringLiteral("G1"), QStringLiteral("P001G1")};
        elsewhere.operatorName = QStringLiteral("kasir");
        elsewhere.now = m_seams.clock->moment;
        QVERIFY(saveReturn(*other, elsewhere).saved);

        clickAtCentre(window(), "CmdSimpan");
        QCOMPARE(shownTexts().last(),
                 kSaved + QStringLiteral("\r\n\r\nTidak ikut disimpan: barang G1 sudah "
                                         "dikembalikan di komputer lain."));
        // G2 was number 2 before the save. The list drops G1 and numbers anew, so the screen, the
        // log and the receipt agree.
        QCOMPARE(returnColumn(0), QStringList{"1."});
        QCOMPARE(returnColumn(1), QStringList{"G2"});
        // One row from each desk, both counting one item: G1 there and G2 here. A count taken
        // before G1 was dropped would store 2.
        QCOMPARE(storedColumn(Tbl::LaporanSirkulasi, "JumlahItem"), (QStringList{"1", "1"}));
        QCOMPARE(storedColumn(Tbl::DATASEWA, "KodeKhusus"), (QStringList{"P001G3", "P001G3"}));
        clickAtCentre(window(), "CmdCetak");
        QCOMPARE(m_printer->pages.size(), 1);
        const QString receipt = m_printer->lines(0).join(QLatin1Char('\n'));
        QVERIFY2(receipt.contains(QLatin1String("G2")) && !receipt.contains(QLatin1String("G1")),
                 qPrintable(receipt));
    }

    // Another workstation returns the only item chosen here: the save names it, saves
    // nothing, and the lists show again what the customer still has out.
    void returnLostToAnotherDeskRefillsTheLists()
    {
        confirmCustomer("P001");
        typeItem("G1");
        QCOMPARE(outColumn(1), (QStringList{"G2", "G3", "G3"}));
        // G2 is returned as well, though it was not chosen here, so the test can see whether LV1
        // is read again after the failed save.
        returnAtAnotherDesk({QStringLiteral("G1"), QStringLiteral("G2")});
        if (QTest::currentTestFailed())
            return;

        clickAtCentre(window(), "CmdSimpan");
        QCOMPARE(shownTexts(), QStringList{"Transaksi gagal disimpan: barang G1 sudah "
                                           "dikembalikan di komputer lain."});
        QCOMPARE(returnColumn(1), QStringList());
        // G1 does not go back to this list although it left the return list, and G2 is gone too:
        // what is shown is what the database still has out.
        QCOMPARE(outColumn(1), (QStringList{"G3", "G3"}));
        QVERIFY(button("CmdSimpan")->Enabled());
        // The return goes on with what is still out.
        typeItem("G3");
        // The failure message is dropped first, so the messages from here on belong to the second
        // save.
        m_seams.messages->shown.clear();
        save();
        QCOMPARE(storedColumn(Tbl::DATASEWA, "KodeKhusus"), QStringList{"P001G3"});
    }

    // A new session of the connection makes the return's rows again; the lists then show
    // them as made, without an item another desk returned meanwhile.
    void newSessionShowsTheReturnAsMadeAgain()
    {
        confirmCustomer("P001");
        typeItem("G1");
        QCOMPARE(outColumn(1), (QStringList{"G2", "G3", "G3"}));
        returnAtAnotherDesk({QStringLiteral("G2")});
        if (QTest::currentTestFailed())
            return;

        QVERIFY(mainConnection()->reopen());
        // The rows are made again some time after reopen(), so the check polls until the list
        // changes and does not compare at once.
        QTRY_COMPARE(outColumn(1), (QStringList{"G3", "G3"}));
        // The choice made before the new session is kept, and no message interrupts the operator.
        QCOMPARE(returnColumn(1), QStringList{"G1"});
        QVERIFY(shownTexts().isEmpty());
    }

    void exitClosesWithoutAsking()
    {
        // A customer is confirmed and items are listed, so there is an unfinished return to lose.
        // The exit still shows no message, and the window opened next starts with an empty list.
        confirmCustomer("P001");
        clickAtCentre(window(), "CmdKeluar");
        flushDeletes();
        QVERIFY(!window());
        QVERIFY(shown().isEmpty());
        m_main->dispatch(QStringLiteral("kembali"));
        QVERIFY(window());
        QCOMPARE(window()->itemsOut()->rowCount(), 0);
    }
};

// Supplies main() with an application object for widgets and runs the slots. The class with
// Q_OBJECT is defined in this source file, so the generated .moc has to be included after it.
QTEST_MAIN(TestReturnWindow)
#include "tst_returnwindow.moc"
