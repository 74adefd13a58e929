/*
 * Drives the receivables list as an operator does: opened from the main window, filtered by period
 * and customer, searched, printed and paid from. Tests store rows in a fresh database, open the
 * list and compare its cells, colours, totals, printout, messages and payment dialog. The helpers
 * look the list window up on every call, so open() has to come first. The clock set in init()
 * decides the default period, what is overdue and the payment number; a test that needs another
 * day sets it before opening the list.
 */
#include "DamagedFile.h"
#include "Driving.h"
#include "Fixtures.h"
#include "ListDriving.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "base/TextValues.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/SqlFailure.h"
#include "master/MasterWindows.h"
#include "money/DdPiutang.h"
#include "money/DdPiutangBayar.h"
#include "money/MoneyWindows.h"
#include "ui/BubbleButton.h"
#include "ui/ListRows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

namespace {

// Positions of the cells in a list row, in the order of the headings checked in
// opensWithTheLast360DaysAndEveryCustomer. A column moved in the window must move here too.
enum Cell { CNo, CFaktur, CTanggal, CTempo, CJatuhTempo, CKode, CNama, CAwal, CDibayar, CSisa,
            CKeterangan, COperator, CStatus };

// A null that still has the text type, for fields that are to be stored without a value.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));
// The trailing blanks are part of the message and are compared with it.
const QString kEmptyList = QStringLiteral("Daftar Piutang Kosong !     ");

// A credit rental's receivable as the rental leaves it; fields may be overridden or nulled.
bool storeReceivable(const QString &faktur, const QString &tanggal, QVariantMap fields = {})
{
    // The defaults describe an open receivable of 900 with nothing paid yet. Due on 12 January
    // 2027, it is not overdue on the test day, 13 December 2026, so a test changes only the fields
    // it is about. Amounts and days are given as text, which lets tests store values that are no
    // number or no day.
    return insertRow(Tbl::Piutang, QVariantMap{{"Faktur", faktur},
                                               {"Tanggal", tanggal},
                                               {"Waktu", tanggal},
                                               {"Tempo", "Tempo"},
                                               {"JatuhTempo", "2027-01-12 00:00:00"},
                                               {"PelangganKode", "P001"},
                                               {"PelangganNama", "Bengkel Maju"},
                                               {"PiutangAwal", "900"},
                                               {"PiutangDibayar", kNull},
                                               {"Piutang", "900"},
                                               {"Keterangan", "catatan"},
                                               {"Operator", "admin"},
                                               {"Status", "Belum lunas"}},
                     fields);
}

// The phone is a QVariant, unlike the other fields, so that a customer without one can be stored
// as null.
bool storeCustomer(const QString &kode, const QString &nama, const QString &alamat,
                   const QVariant &telpon)
{
    return insertRow(Tbl::MASTERPELANGGAN,
                     {{"Kode", kode}, {"Nama", nama}, {"Alamat", alamat}, {"Telpon", telpon}});
}

} // namespace

// The receivables list opened from the ribbon, filtered, searched and paid from as an
// operator does.
class TestReceivableList : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    // The main window of the current test, opened in init() and closed by name in cleanup(), which
    // then clears this pointer.
    FrmUtama *m_main = nullptr;

    // Null until open() has run. It is looked up anew each time, so no pointer goes stale when the
    // window is closed and opened again.
    DdPiutang *window() const
    {
        return qobject_cast<DdPiutang *>(m_main->findChildWindow(QStringLiteral("DdPiutang")));
    }
    // Finds a control by type and object name, and gives null when either does not match. The list
    // window must be open.
    template<class T>
    T *control(const char *name) const
    {
        return window()->findChild<T *>(QLatin1String(name));
    }
    QString label(const char *name) const { return control<QLabel>(name)->text(); }
    QStringList column(int k) const { return listColumn(window(), k); }
    QStringList shownTotals() const
    {
        return {label("TxtTotalPiutangAwal"), label("TxtTotalPiutangDibayar"),
                label("TxtTotalPiutang")};
    }
    // Prints the list as it stands now into a recorder of its own, so each call sees just one
    // print job and two calls can be compared.
    QStringList printedPage() const
    {
        PrintRecorder recorder;
        window()->CetakLAPORAN();
        return recorder.columnLayout(0, 125);
    }
    // The cells of the printed total line after its lead.
    QStringList printedTotals() const
    {
        // Splitting at the bar and dropping the first part leaves cells such as 110:3,000, a
        // position and the total printed there. Without a total line the result is empty, which
        // fails the comparison in the calling test.
        for (const QString &line : printedPage())
            if (line.startsWith(QLatin1String("2:TOTAL  >>")))
                return line.split(QLatin1Char('|')).mid(1);
        return {};
    }
    QStringList customerBlock() const
    {
        return {label("TxtPelangganNama"), label("TxtPelangganAlamat"),
                label("TxtPelangganTelpon")};
    }

    // A failed QVERIFY returns from this helper only, so the test that called it still runs on.
    void open()
    {
        m_main->dispatch(QStringLiteral("piutang"));
        QVERIFY(window());
    }
    // Away to the item list and back: a new activation.
    void activateAgain()
    {
        // The check between the two calls makes sure that the item list really took over;
        // otherwise the second call might not count as a new activation.
        m_main->dispatch(QStringLiteral("barang"));
        QVERIFY(m_main->findChildWindow(QStringLiteral("AaBarang")));
        m_main->dispatch(QStringLiteral("piutang"));
    }
    // No button is pressed after the dates are set: the tests rely on the change of a date alone
    // to refill the list.
    void setPeriod(const QDate &from, const QDate &to)
    {
        control<QDateEdit>("TxtTanggal1")->setDate(from);
        control<QDateEdit>("TxtTanggal2")->setDate(to);
    }
    void search(const QString &typed)
    {
        // The box is emptied with real keys first, so that neither the hint nor an earlier search
        // is left in front of the new text. Return starts the search, also when nothing was typed.
        QLineEdit *box = control<QLineEdit>("TxtCari");
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // The text colour of every cell of a list row, one name per distinct colour.
    QStringList rowColours(int row) const
    {
        // A cell without a colour of its own counts as none. A result with a single name therefore
        // proves that every cell of the row has that same colour.
        QStringList colours;
        const ListRowsModel *rows = window()->rows();
        for (int k = 0; k < rows->columnCount(); ++k) {
            const QVariant v = rows->data(rows->index(row, k), Qt::ForegroundRole);
            const QString name = v.isValid() ? v.value<QColor>().name() : QStringLiteral("none");
            if (!colours.contains(name))
                colours << name;
        }
        return colours;
    }
    // Looks among the visible top-level windows, so a dialog that exists but is hidden counts as
    // not shown.
    DdPiutangBayar *shownPaymentDialog() const
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<DdPiutangBayar *>(top); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }
    // Only to be called once shownPaymentDialog() has been checked, as the dialog found is used
    // without a further test.
    QString dialogText(const char *name) const
    {
        return shownPaymentDialog()->findChild<QLineEdit *>(QLatin1String(name))->text();
    }

private slots:
    void initTestCase()
    {
        registerMoneyWindows();
        registerMasterWindows();
    }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        // Set before any window opens. The list counts its 360 days back from this day, and rows
        // due on or before it are red.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0));
        QVERIFY(m_temp->openWithSchema());
        // The receivables rights change nothing: every button is shown, none hides.
        QVERIFY(grantRights(QStringLiteral("admin"),
                            {QStringLiteral("Piutang"), QStringLiteral("Barang")}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
    }

    // The payment dialog is closed before the main window, and both before the database goes.
    void cleanup()
    {
        closeWindows({QStringLiteral("DdPiutangBayar"), QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_temp.reset();
    }

    // A click on a filter or a button reaches it: no label lies over it.
    void everyControlIsReachableByTheMouse()
    {
        open();
        // The helper names the controls that a click would not reach, so an empty list means all
        // eight can be clicked.
        QCOMPARE(unreachableControls(window(), {"TxtTanggal1", "TxtTanggal2", "TxtPelangganKode",
                                                "CmdCetak", "CmdBayar", "CmdDaftarBayar",
                                                "TxtCari", "CmdKeluar"}),
                 QStringList());
    }

    void opensWithTheLast360DaysAndEveryCustomer()
    {
        QVERIFY(storeCustomer("P001", "Bengkel Maju", "Jl. Raya 1", "0812"));
        QVERIFY(storeCustomer("P002", "Toko Las", "Jl. Besi 2", kNull));
        open();
        // 360 days back from 13 December 2026: 365 days would give 13 December 2025, and five
        // fewer give the 18th.
        QCOMPARE(control<QDateEdit>("TxtTanggal1")->date(), QDate(2025, 12, 18));
        QCOMPARE(control<QDateEdit>("TxtTanggal2")->date(), QDate(2026, 12, 13));
        QCOMPARE(control<QLineEdit>("TxtTgl1")->text(), QStringLiteral("18 December 2025"));
        QCOMPARE(control<QLineEdit>("TxtTgl2")->text(), QStringLiteral("13 December 2026"));
        auto *combo = control<QComboBox>("TxtPelangganKode");
        QCOMPARE(combo->currentText(), QStringLiteral("SEMUA"));
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        // Sorted because the order of the entries is not under test, only that each customer is
        // there along with SEMUA.
        entries.sort();
        QCOMPARE(entries, (QStringList{"P001", "P002", "SEMUA"}));
        // With SEMUA there is no single customer to describe, so the three labels stay empty.
        QCOMPARE(customerBlock(), (QStringList{"", "", ""}));
        // Without rows the totals read 0. Empty labels are kept for a fill that failed.
        QCOMPARE(shownTotals(), (QStringList{"0", "0", "0"}));
        QStringList headings;
        for (int k = 0; k < window()->rows()->columnCount(); ++k)
            headings << window()->rows()->headerData(k, Qt::Horizontal, Qt::DisplayRole)
                            .toString();
        QCOMPARE(headings,
                 (QStringList{"No", "Faktur", "Tanggal", "Tempo", "JatuhTempo", "Kode Pelanggan",
                              "Nama Pelanggan", "Piutang Awal", "Telah Dibayar", "Sisa Piutang",
                              "keterangan", "Operator", "Status"}));
    }

    void buttonsForEveryOperatorAndNoEntryKeys_data()
    {
        QTest::addColumn<QVariant>("rights");
        QTest::newRow("receivable rights granted") << QVariant(QStringLiteral("True"));
        QTest::newRow("receivable rights refused") << QVariant(QStringLiteral("False"));
    }

    void buttonsForEveryOperatorAndNoEntryKeys()
    {
        QFETCH(QVariant, rights);
        // init() has already opened the main window for admin; it is closed so that Budi's rights
        // are in force when the new one opens.
        closeWindows({QStringLiteral("FrmUtama")});
        QVERIFY(grantRights(QStringLiteral("Budi"),
                            {{"Piutang", "True"}, {"PiutangA", rights}, {"PiutangB", rights},
                             {"PiutangC", rights}}));
        m_main = openMainWindowAs(QStringLiteral("Budi"));
        QVERIFY(storeReceivable("R1", "2026-12-01 00:00:00"));
        open();
        // isVisibleTo asks whether the button would show along with its window, so the answer does
        // not depend on the window itself being on screen.
        for (const char *name : {"CmdCetak", "CmdBayar", "CmdDaftarBayar", "CmdKeluar"})
            QVERIFY2(control<BubbleButton>(name)->isVisibleTo(window()), name);
        for (const char *name : {"CmdTambah", "CmdRubah", "CmdHapus"})
            QVERIFY2(!control<BubbleButton>(name)->isVisibleTo(window()), name);
        // The entry keys of other lists do nothing here: no box, no dialog, no delete.
        for (const Qt::Key key : {Qt::Key_T, Qt::Key_E, Qt::Key_H}) {
            // Each key is sent to the table with Ctrl and with Alt. The receivable stored above
            // makes the last check meaningful: it would be gone if one of them deleted.
            QTest::keyClick(window()->findChild<QTableView *>("LV1"), key, Qt::ControlModifier);
            QTest::keyClick(window()->findChild<QTableView *>("LV1"), key, Qt::AltModifier);
        }
        QCOMPARE(m_seams.messages->shown.size(), 0);
        QVERIFY(!shownPaymentDialog());
        QCOMPARE(tableRowCount(Tbl::Piutang), 1);
    }

    void period_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("listed");
        // The end day counts in full: R-LAST23, dated 10 December 23:59:59, is listed with 10
        // December as the end, and R-NEXT one second later is not.
        const QDate first(2026, 12, 1), last(2026, 12, 10);
        QTest::newRow("first to last day") << first << last
                                           << QStringList{"R-FIRST", "R-LAST0", "R-LAST23"};
        QTest::newRow("last day alone") << last << last << QStringList{"R-LAST0", "R-LAST23"};
        // A start after the end is accepted and simply lists nothing.
        QTest::newRow("start after end") << last << first << QStringList{};
        QTest::newRow("to the next day")
            << first << last.addDays(1)
            << QStringList{"R-FIRST", "R-LAST0", "R-LAST23", "R-NEXT"};
    }

    void period()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, listed);
        // One second before the first day, so it catches a start that is taken too early.
        QVERIFY(storeReceivable("R-BEFORE", "2026-11-30 23:59:59"));
        QVERIFY(storeReceivable("R-FIRST", "2026-12-01 00:00:00"));
        QVERIFY(storeReceivable("R-LAST0", "2026-12-10 00:00:00"));
        QVERIFY(storeReceivable("R-LAST23", "2026-12-10 23:59:59"));
        QVERIFY(storeReceivable("R-NEXT", "2026-12-11 00:00:00"));
        open();
        setPeriod(from, to);
        QCOMPARE(column(CFaktur), listed);
        // The pickers' time of day does not narrow the last day.
        auto *last = control<QDateEdit>("TxtTanggal2");
        // At 08:30 a plain comparison of moments would lose R-LAST23; only the day of the picker
        // may count.
        last->setDateTime(QDateTime(to, QTime(8, 30)));
        QCOMPARE(column(CFaktur), listed);
    }

    void statusAndCustomer_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("block");
        const QStringList none{"", "", ""};
        const QStringList maju{"Bengkel Maju", "Jl. Raya 1", ""};
        const QStringList all{"R-OPEN1", "R-OPEN2", "R-ODD"};
        QTest::newRow("SEMUA") << "SEMUA" << all << none;
        QTest::newRow("semua in mixed case between blanks") << "  sEmUa " << all << none;
        // The customer's phone is stored as null and shows as an empty label. R-PAID and
        // R-NOSTATUS also carry P001 but are not open, so R-OPEN1 stands alone.
        QTest::newRow("a customer") << "P001" << QStringList{"R-OPEN1"} << maju;
        // Both the lookup of the customer and the filter of the list ignore case.
        QTest::newRow("a code in lower case") << "p001" << QStringList{"R-OPEN1"} << maju;
        // The block is looked up trimmed; the list compares the code as typed.
        QTest::newRow("a code with a blank after it") << "P001 " << QStringList{} << maju;
        // The list does not depend on a customer record: R-ODD is found by its code although
        // nobody is stored under X9. R-PAID2 has the same code but is paid.
        QTest::newRow("a code no customer has") << "X9" << QStringList{"R-ODD"} << none;
        QTest::newRow("an unknown code with no rows") << "P999" << QStringList{} << none;
    }

    void statusAndCustomer()
    {
        QFETCH(QString, customer);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, block);
        QVERIFY(storeCustomer("P001", "Bengkel Maju", "Jl. Raya 1", kNull));
        QVERIFY(storeCustomer("P002", "Toko Las", "Jl. Besi 2", "022"));
        const QString day = QStringLiteral("2026-12-01 09:00:00");
        QVERIFY(storeReceivable("R-OPEN1", day));
        QVERIFY(storeReceivable("R-OPEN2", day, {{"PelangganKode", "P002"}}));
        QVERIFY(storeReceivable("R-ODD", day, {{"PelangganKode", "X9"}}));
        // Neither spelling of the paid status is listed, and R-NOSTATUS shows that a missing
        // status does not count as open either.
        QVERIFY(storeReceivable("R-PAID", day, {{"Status", "Lunas"}}));
        QVERIFY(storeReceivable("R-PAID2", day, {{"Status", "LUNAS"}, {"PelangganKode", "X9"}}));
        QVERIFY(storeReceivable("R-NOSTATUS", day, {{"Status", kNull}}));
        QVERIFY(storeReceivable("R-NOCODE", day, {{"PelangganKode", kNull}}));
        open();
        typeInto(window(), "TxtPelangganKode", customer);
        // SEMUA is recognised after trimming and in either case. It then also lists R-NOCODE,
        // which has no customer code and so cannot appear under any single customer; the rows come
        // in the order of their numbers.
        QStringList expected = listed;
        if (TrimBlanks(customer).compare("SEMUA", Qt::CaseInsensitive) == 0)
            expected = QStringList{"R-NOCODE", "R-ODD", "R-OPEN1", "R-OPEN2"};
        QCOMPARE(column(CFaktur), expected);
        QCOMPARE(customerBlock(), block);
    }

    void choosingACustomerFromTheListRefills()
    {
        QVERIFY(storeCustomer("P001", "Bengkel Maju", "Jl. Raya 1", "0812"));
        QVERIFY(storeCustomer("P002", "Toko Las", "Jl. Besi 2", "022"));
        QVERIFY(storeReceivable("R1", "2026-12-01 00:00:00"));
        QVERIFY(storeReceivable("R2", "2026-12-01 00:00:00", {{"PelangganKode", "P002"}}));
        open();
        auto *combo = control<QComboBox>("TxtPelangganKode");
        combo->setCurrentIndex(combo->findText("P002"));
        // Setting the index from code does not emit activated, which Qt keeps for a choice made by
        // the user, so the test emits it itself.
        emit combo->activated(combo->currentIndex());
        QCOMPARE(column(CFaktur), QStringList{"R2"});
        QCOMPARE(customerBlock(), (QStringList{"Toko Las", "Jl. Besi 2", "022"}));
        // Every keystroke refills: "P00" is no customer yet, "P001" is.
        typeInto(window(), "TxtPelangganKode", "P00");
        QCOMPARE(column(CFaktur), QStringList{});
        QCOMPARE(customerBlock(), (QStringList{"", "", ""}));
        // The one key that completes P001 is enough; no Return and no change of focus is needed.
        QTest::keyClick(combo, Qt::Key_1);
        QCOMPARE(column(CFaktur), QStringList{"R1"});
        QCOMPARE(customerBlock(), (QStringList{"Bengkel Maju", "Jl. Raya 1", "0812"}));
    }

    // A double-click in the customer box shows the customer as stored now and refills,
    // as typing or choosing does, and leaves the typed code as it is.
    void doubleClickOnTheCustomerBoxRefills()
    {
        QVERIFY(storeCustomer("P001", "Bengkel Maju", "Jl. Raya 1", "0812"));
        QVERIFY(storeReceivable("R1", "2026-12-01 00:00:00"));
        open();
        typeInto(window(), "TxtPelangganKode", "P001");
        QCOMPARE(column(CFaktur), QStringList{"R1"});
        // Empties the list by a search, so that the double-click has something to undo: afterwards
        // both rows of P001 must be back without the search.
        search(QStringLiteral("tidak ada"));
        QCOMPARE(column(CFaktur), QStringList{});
        // Changed directly in the table, so the window can only know the new name and the missing
        // phone by reading the customer again.
        QVERIFY(executeSql(QStringLiteral("UPDATE MASTERPELANGGAN SET Nama = 'Bengkel Jaya', "
                                          "Telpon = NULL WHERE Kode = 'P001'")));
        // Only the open amount differs from the defaults: the totals become 900 + 900 = 1,800 and
        // 900 + 100 = 1,000. R9 belongs to P002 and must stay out.
        QVERIFY(storeReceivable("R2", "2026-12-02 00:00:00", {{"Piutang", "100"}}));
        QVERIFY(storeReceivable("R9", "2026-12-02 00:00:00", {{"PelangganKode", "P002"}}));

        auto *combo = control<QComboBox>("TxtPelangganKode");
        QLineEdit *edit = combo->lineEdit();
        // A double-click in a line edit also selects the text, so the check after it makes sure
        // that the code itself is unchanged.
        QTest::mouseDClick(edit, Qt::LeftButton, {}, edit->rect().center());
        QCOMPARE(combo->currentText(), QStringLiteral("P001"));
        QCOMPARE(customerBlock(), (QStringList{"Bengkel Jaya", "Jl. Raya 1", ""}));
        QCOMPARE(column(CFaktur), (QStringList{"R1", "R2"}));
        QCOMPARE(shownTotals(), (QStringList{"1,800", "0", "1,000"}));
    }

    // The customers' page damaged: the details shown are not blanked as if no customer had
    // the code; the list, which could be read, fills, and then the window says once that
    // the details could not be read.
    void customerDetailsOnADamagedPageStayAndAreSaid()
    {
        QVERIFY(storeCustomer("P001", "Bengkel Maju", "Jl. Raya 1", "0812"));
        QVERIFY(storeCustomer("P002", "Toko Las", "Jl. Besi 2", "022"));
        QVERIFY(storeReceivable("R1", "2026-12-01 00:00:00"));
        QVERIFY(storeReceivable("R2", "2026-12-01 00:00:00", {{"PelangganKode", "P002"}}));
        open();
        typeInto(window(), "TxtPelangganKode", "P001");
        const QStringList maju{"Bengkel Maju", "Jl. Raya 1", "0812"};
        QCOMPARE(customerBlock(), maju);
        // No message so far, so the one counted after the damage comes from the damaged page.
        QVERIFY(m_seams.messages->shown.isEmpty());
        // damagePage returns a text only when it could not do the damage, so an empty result means
        // it worked.
        const QString damaged = damagePage(m_temp->databaseFile(), Tbl::MASTERPELANGGAN);
        QVERIFY2(damaged.isEmpty(), qPrintable(damaged));
        // Set in one step on purpose. Typed by keys, the code would refill the list at each one,
        // and the single message expected below could not be told from repeated ones.
        control<QComboBox>("TxtPelangganKode")->setEditText(QStringLiteral("P002"));
        QCOMPARE(column(CFaktur), QStringList{"R2"});
        QCOMPARE(customerBlock(), maju);
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.first().text,
                 damagedDatabaseText(mainConnection()->sqliteFile(), Did::Read));
    }

    void cellsOfARow()
    {
        // Amounts are rounded and grouped for display: 1234567.5 shows as 1,234,568 and 1000.4 as
        // 1,000. Days lose their time and turn round to day-month-year, and the missing note is an
        // empty cell.
        QVERIFY(storeReceivable("R1", "2026-03-05 14:30:00",
                                {{"JatuhTempo", "2027-04-06 00:00:00"},
                                 {"PiutangAwal", "1234567.5"},
                                 {"PiutangDibayar", "1000.4"},
                                 {"Piutang", "1233567.1"},
                                 {"Keterangan", kNull}}));
        QVERIFY(storeReceivable("R2", "2026-03-05 00:00:00", {{"Piutang", "abc"}}));
        open();
        // The comparison covers the 13 cells under the headings and leaves out whatever a row may
        // hold after them.
        QCOMPARE(window()->rows()->cells(0).mid(0, 13),
                 (QStringList{"1", "R1", "05-03-2026", "Tempo", "06-04-2027", "P001",
                              "Bengkel Maju", "1,234,568", "1,000", "1,233,567", "", "admin",
                              "Belum lunas"}));
        // Never paid: an empty cell; an amount without a leading number reads 0.
        QCOMPARE(window()->rows()->cells(1).mid(0, 13),
                 (QStringList{"2", "R2", "05-03-2026", "Tempo", "12-01-2027", "P001",
                              "Bengkel Maju", "900", "", "0", "catatan", "admin",
                              "Belum lunas"}));
    }

    void overdueRowsAreRedInEveryCell_data()
    {
        QTest::addColumn<QVariant>("due");
        QTest::addColumn<QString>("colour");
        QTest::newRow("due yesterday") << QVariant("2026-12-12 00:00:00") << "#ff0000";
        // The day of the due date counts, not the time: on 13 December at 10:00 a receivable due
        // at 18:00 or at 23:59:59 that day is already red.
        QTest::newRow("due today") << QVariant("2026-12-13 00:00:00") << "#ff0000";
        QTest::newRow("due today, later in the day") << QVariant("2026-12-13 18:00:00")
                                                     << "#ff0000";
        QTest::newRow("due tomorrow") << QVariant("2026-12-14 00:00:00") << "#000000";
        // Without a due date nothing can be overdue, so the row stays black.
        QTest::newRow("no due date") << kNull << "#000000";
        QTest::newRow("due today, its last second") << QVariant("2026-12-13 23:59:59")
                                                    << "#ff0000";
        // Together with the next row this fails a comparison that starts with the day or the
        // month: 14 December 2025 is past although the 14th comes after the 13th, and 12 January
        // 2027 is ahead although the 12th comes before it.
        QTest::newRow("due a year ago, a day later")
            << QVariant("2025-12-14 00:00:00") << "#ff0000";
        QTest::newRow("due next month, a day earlier")
            << QVariant("2027-01-12 00:00:00") << "#000000";
        QTest::newRow("due in the year 999") << QVariant("0999-12-31 00:00:00") << "#ff0000";
        QTest::newRow("due on the last day there is")
            << QVariant("9999-12-31 00:00:00") << "#000000";
        // Compared as plain text, 30 February would come before today and be red. A due date that
        // is no real day counts as none.
        QTest::newRow("a day that does not exist") << QVariant("2026-02-30 00:00:00")
                                                   << "#000000";
        QTest::newRow("a day without its time") << QVariant("2026-12-12") << "#ff0000";
        QTest::newRow("no day at all") << QVariant("besok") << "#000000";
    }

    void overdueRowsAreRedInEveryCell()
    {
        QFETCH(QVariant, due);
        QFETCH(QString, colour);
        // R0 is not due until January and serves as the control: it must stay black beside a red
        // R1, so the colour belongs to the row and not to the whole list.
        QVERIFY(storeReceivable("R0", "2026-12-01 00:00:00", {{"JatuhTempo", "2027-01-01"}}));
        QVERIFY(storeReceivable("R1", "2026-12-01 00:00:00", {{"JatuhTempo", due}}));
        open();
        QCOMPARE(column(CFaktur), (QStringList{"R0", "R1"}));
        QCOMPARE(rowColours(0), QStringList{"#000000"});
        QCOMPARE(rowColours(1), QStringList{colour});
        // A search colours its rows alike.
        search(QStringLiteral("R1"));
        QCOMPARE(column(CFaktur), QStringList{"R1"});
        QCOMPARE(rowColours(0), QStringList{colour});
    }

    void totals_data()
    {
        // Each row lists the original, paid and open amounts of its receivables in stored order,
        // then the three totals expected. The original and paid sums keep their fractions and are
        // rounded to even when shown; the open sum is rounded after every receivable, so it can
        // differ from the others for the same amounts.
        QTest::addColumn<QStringList>("awal");
        QTest::addColumn<QVariantList>("dibayar");
        QTest::addColumn<QStringList>("sisa");
        QTest::addColumn<QStringList>("expected");
        // The original sum is 0.5 + 0.5 = 1. The open sum goes 0 + 0.5, rounded to 0, and then the
        // same again, so it ends at 0.
        QTest::newRow("halves: the open sum rounds after each row, to even")
            << QStringList{"0.5", "0.5"} << QVariantList{"0.5", "0.5"}
            << QStringList{"0.5", "0.5"} << QStringList{"1", "1", "0"};
        // The open sum goes 1.5, rounded to 2, then 3.5, rounded to 4, while the original amounts
        // add up to exactly 3. The single 1.5 paid shows as 2.
        QTest::newRow("one and a half twice")
            << QStringList{"1.5", "1.5"} << QVariantList{kNull, "1.5"}
            << QStringList{"1.5", "1.5"} << QStringList{"3", "2", "4"};
        // 2.5 + 0.4 = 2.9 shows as 3. The open sum has already fallen to 2 after the first row,
        // and 2.4 rounds to 2 again.
        QTest::newRow("fractions kept until shown")
            << QStringList{"2.5", "0.4"} << QVariantList{"0.3", "0.3"}
            << QStringList{"2.5", "0.4"} << QStringList{"3", "1", "2"};
        QTest::newRow("never paid adds nothing")
            << QStringList{"1000", "2500"} << QVariantList{kNull, kNull}
            << QStringList{"1000", "2500"} << QStringList{"3,500", "0", "3,500"};
        QTest::newRow("beyond 32 bits")
            << QStringList{"3000000000", "2000000000"} << QVariantList{"1500000000", "1500000000"}
            << QStringList{"3000000000", "2000000000"}
            << QStringList{"5,000,000,000", "3,000,000,000", "5,000,000,000"};
        // An amount counts as far as it reads as a number: 1,500 gives 1 because the comma ends
        // it, and abc, a lone minus and an empty text give 0.
        QTest::newRow("text without a number counts 0")
            << QStringList{"abc", "1,500"} << QVariantList{"", "7"}
            << QStringList{"-", "10"} << QStringList{"1", "7", "10"};
        QTest::newRow("a carry into the next nine digits")
            << QStringList{"999999999", "1"} << QVariantList{"999999999", "999999999"}
            << QStringList{"5", "999999999"}
            << QStringList{"1,000,000,000", "1,999,999,998", "1,000,000,004"};
        // The open sum is 1, then 1.5, rounded to 2. Rounding the second amount by itself would
        // give 0 and a total of 1.
        QTest::newRow("whole rows, then a half: the rounding is of all before it")
            << QStringList{"1", "0.5"} << QVariantList{kNull, kNull}
            << QStringList{"1", "0.5"} << QStringList{"2", "0", "2"};
        // The original sum is 3.5, shown as 4. The open sum loses its half at once: 0, then 1,
        // then 3.
        QTest::newRow("a half, then whole rows")
            << QStringList{"0.5", "1", "2"} << QVariantList{kNull, "3", kNull}
            << QStringList{"0.5", "1", "2"} << QStringList{"4", "3", "3"};
        QTest::newRow("negative and zero amounts")
            << QStringList{"-5", "0", "3"} << QVariantList{"-0", "0", "-7"}
            << QStringList{"-5", "-0", "3"} << QStringList{"-2", "-7", "-2"};
        // The large amounts cancel out, so an error in the last digit would show: 1000000000000000
        // - 999999999999999 + 5 = 6.
        QTest::newRow("fifteen digits, sixteen and leading zeros")
            << QStringList{"999999999999999", "-999999999999999", "7"}
            << QVariantList{"1000000000000000", "-1000000000000000", "007"}
            << QStringList{"1000000000000000", "-999999999999999", "5"}
            << QStringList{"7", "7", "6"};
    }

    void totals()
    {
        QFETCH(QStringList, awal);
        QFETCH(QVariantList, dibayar);
        QFETCH(QStringList, sisa);
        QFETCH(QStringList, expected);
        // The numbers R0, R1 and so on keep the receivables in the order of the data row, on which
        // the open sum depends.
        for (int i = 0; i < awal.size(); ++i)
            QVERIFY(storeReceivable(QStringLiteral("R%1").arg(i), "2026-12-01 00:00:00",
                                    {{"PiutangAwal", awal.at(i)},
                                     {"PiutangDibayar", dibayar.at(i)},
                                     {"Piutang", sisa.at(i)}}));
        open();
        QCOMPARE(shownTotals(), expected);
        // The printout prints the totals the window shows.
        QCOMPARE(printedTotals(), QStringList({"110:" + expected.at(0), "125:" + expected.at(1),
                                               "140:" + expected.at(2)}));
        // The same rows read through the driver, as on a server, add up alike.
        const auto restore = qScopeGuard([] { setDriverRunsOurSqliteForTests(true); });
        // The guard is made before the switch, so the setting returns to true even when a
        // comparison below fails and leaves the test early.
        setDriverRunsOurSqliteForTests(false);
        // Coming back to the list refills it, so the totals compared next were added up by the
        // other way of reading.
        activateAgain();
        QCOMPARE(shownTotals(), expected);
    }

    // A fill that fails part way keeps the rows and totals shown, and so what they print,
    // not the sums of the rows read before the break.
    void fillThatFailsKeepsThePrintout()
    {
        for (const char *faktur : {"R1", "R2", "R3"})
            QVERIFY(storeReceivable(QLatin1String(faktur), "2026-12-01 00:00:00",
                                    {{"PiutangAwal", "1000"}, {"Piutang", "1000"},
                                     {"Keterangan", QLatin1String(faktur)}}));
        open();
        const QStringList totals{"3,000", "0", "3,000"};
        QCOMPARE(shownTotals(), totals);
        // Taken while all three rows can still be read, as the measure for the page printed after
        // the failure.
        const QStringList before = printedPage();
        // The rows come in invoice order off its index, so R2's note fails after R1 is read;
        // a broken invoice would fail in the sort, before any row.
        QVERIFY(failReadingRow(Tbl::Piutang, QStringLiteral("Keterangan"), QStringLiteral("R2")));
        // Called directly, so exactly one fill is tried and exactly one message is due.
        window()->IsiLV1();
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(shownTotals(), totals);
        QCOMPARE(printedPage(), before);
    }

    // A window whose first fill fails shows no totals, not sums of 0 for rows never read;
    // the next fill that succeeds shows them.
    void aFirstFillThatFailsShowsNoTotals()
    {
        for (const char *faktur : {"R1", "R2"})
            QVERIFY(storeReceivable(QLatin1String(faktur), "2026-12-01 00:00:00",
                                    {{"PiutangAwal", "1000"}, {"Piutang", "1000"},
                                     {"Keterangan", QLatin1String(faktur)}}));
        // Arranged before the window opens, so that its very first fill breaks off at R2.
        QVERIFY(failReadingRow(Tbl::Piutang, QStringLiteral("Keterangan"), QStringLiteral("R2")));
        open();
        QCOMPARE(m_seams.messages->shown.size(), 1);
        // Empty, not 0: a 0 would claim that nothing is owed.
        QCOMPARE(shownTotals(), QStringList({"", "", ""}));
        // Takes the arranged failure away, so the next fill can read both rows.
        QVERIFY(executeSql(QStringLiteral("DELETE FROM RusakDi")));
        window()->IsiLV1();
        QCOMPARE(shownTotals(), QStringList({"2,000", "0", "2,000"}));
    }

    void searchKeepsThePeriodAndTheTotals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        const QStringList all{"R01", "R02", "RX1"};
        // A search looks through all customers, so R02 appears although P001 is chosen in the
        // customer box.
        QTest::newRow("empty box: every customer of the period") << "" << all;
        QTest::newRow("by number") << "R0" << QStringList{"R01", "R02"};
        QTest::newRow("by name, case ignored") << "toko las" << QStringList{"R02"};
        QTest::newRow("by note") << "kredit" << QStringList{"RX1"};
        // The fields are searched as one text with nothing between them: the number R01 is
        // followed directly by the code P001.
        QTest::newRow("across joined fields") << "R01P001" << QStringList{"R01"};
        QTest::newRow("percent is a wildcard") << "%" << all;
        // The underscore stands for exactly one character, so both R01 and RX1 fit.
        QTest::newRow("underscore is a wildcard") << "R_1" << QStringList{"R01", "RX1"};
        // With the blank cut off, this would find R01 and RX1, whose customer is Bengkel Maju; the
        // empty result shows that the text is used as typed.
        QTest::newRow("blanks kept") << "Maju " << QStringList{};
        QTest::newRow("nothing found") << "zzz" << QStringList{};
    }

    void searchKeepsThePeriodAndTheTotals()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        QVERIFY(storeReceivable("R01", "2026-12-01 00:00:00"));
        QVERIFY(storeReceivable("R02", "2026-12-02 00:00:00",
                                {{"PelangganKode", "P002"}, {"PelangganNama", "Toko Las"}}));
        QVERIFY(storeReceivable("RX1", "2026-12-03 00:00:00", {{"Keterangan", "Kredit"}}));
        // R00 lies before the period and R03 is paid. No search may bring them up, not even the
        // empty one or the percent sign.
        QVERIFY(storeReceivable("R00", "2026-10-01 00:00:00", {{"Piutang", "1"}}));
        QVERIFY(storeReceivable("R03", "2026-12-04 00:00:00", {{"Status", "Lunas"}}));
        open();
        setPeriod(QDate(2026, 11, 1), QDate(2026, 12, 31));
        // The customer filter is set before the search, so the totals belong to P001: 900 + 900 =
        // 1,800. They stay so even when the search lists R02 or nothing.
        typeInto(window(), "TxtPelangganKode", "P001");
        QCOMPARE(column(CFaktur), (QStringList{"R01", "RX1"}));
        const QStringList before = shownTotals();
        QCOMPARE(before, (QStringList{"1,800", "0", "1,800"}));
        search(typed);
        // Sorted because the order of the rows found is not under test.
        QStringList shown = column(CFaktur);
        shown.sort();
        QCOMPARE(shown, listed);
        QCOMPARE(shownTotals(), before);
        // The running numbers start again at 1 for the rows found and are not carried over from
        // the full list.
        QCOMPARE(column(CNo).size(), listed.size());
        if (!listed.isEmpty())
            QCOMPARE(column(CNo).first(), QStringLiteral("1"));
    }

    void activationRefillsTheList()
    {
        QVERIFY(storeReceivable("R1", "2026-12-01 00:00:00"));
        QVERIFY(storeReceivable("R2", "2026-12-01 00:00:00"));
        open();
        search(QStringLiteral("R2"));
        QCOMPARE(column(CFaktur), QStringList{"R2"});
        // Stored while the list shows a search result; it can only appear if the activation reads
        // the table again. Three receivables of 900 make 2,700.
        QVERIFY(storeReceivable("R3", "2026-12-01 00:00:00"));
        activateAgain();
        QCOMPARE(column(CFaktur), (QStringList{"R1", "R2", "R3"}));
        QCOMPARE(shownTotals(), (QStringList{"2,700", "0", "2,700"}));
        // The search text stays; the list is the normal one again.
        QCOMPARE(control<QLineEdit>("TxtCari")->text(), QStringLiteral("R2"));
    }

    void bayarOnAnEmptyList()
    {
        // The only receivable is paid, so the table has a row while the list has none: the message
        // has to go by the list.
        QVERIFY(storeReceivable("R1", "2026-12-01 00:00:00", {{"Status", "Lunas"}}));
        open();
        QCOMPARE(window()->rows()->rowCount(), 0);
        QCOMPARE(shownTotals(), (QStringList{"0", "0", "0"}));
        clickAtCentre(window(), "CmdBayar");
        QCOMPARE(m_seams.messages->shown.size(), 1);
        const MessageRequest said = m_seams.messages->shown.at(0);
        QCOMPARE(said.text, kEmptyList);
        QCOMPARE(said.title, QString());
        QCOMPARE(said.icon, MsgIcon::None);
        QCOMPARE(said.buttons, MsgButtons::Ok);
        QVERIFY(!shownPaymentDialog());
    }

    void bayarOpensThePaymentOfTheSelectedRow_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("Bayar") << false;
        QTest::newRow("double-click") << true;
    }

    void bayarOpensThePaymentOfTheSelectedRow()
    {
        QFETCH(bool, doubleClick);
        // June 2014 at second 45: 614 x 645 mod 15848 is 15678.
        m_seams.clock->moment = QDateTime(QDate(2014, 6, 21), QTime(14, 5, 45));
        // Both days are in June 2014, inside the 360 days before the clock set above. That clock
        // must be set before open(), or the list would cover 2026 and be empty.
        QVERIFY(storeReceivable("R1", "2014-06-01 08:00:00"));
        QVERIFY(storeReceivable("R2", "2014-06-02 08:00:00",
                                {{"PiutangAwal", "1500.5"}, {"PiutangDibayar", "250"},
                                 {"Piutang", "1250.5"}}));
        open();
        auto *list = control<QTableView>("LV1");
        if (doubleClick) {
            doubleClickListRow(list, 1);
        } else {
            // The second row is selected on purpose: a window that simply took the first row would
            // open R1.
            list->setCurrentIndex(window()->rows()->index(1, 0));
            clickAtCentre(window(), "CmdBayar");
        }
        QCOMPARE(m_seams.messages->shown.size(), 0);
        QVERIFY(shownPaymentDialog());
        // The number comes from the receivable and the clock: 15678 cut to four digits gives 1567.
        QCOMPARE(dialogText("TxtFakturCicilan"), QStringLiteral("BP-R2-1567"));
        QCOMPARE(dialogText("TxtFaktur"), QStringLiteral("R2"));
        QCOMPARE(dialogText("TxtPelangganKode"), QStringLiteral("P001"));
        // The dialog shows the stored fraction, while the list shows amounts rounded to whole
        // numbers.
        QCOMPARE(dialogText("TxtPiutangAwal"), QStringLiteral("1500.5"));
        QCOMPARE(dialogText("TxtPiutangDibayar"), QStringLiteral("250"));
        QCOMPARE(dialogText("TxtPiutang"), QStringLiteral("1250.5"));
        QCOMPARE(shownPaymentDialog()->findChild<QDateEdit *>("TxtTanggal")->date(),
                 QDate(2014, 6, 21));
    }

    // The row is found again by what was stored, in every form its amounts and days take.
    void bayarFindsTheRowAsStored_data()
    {
        // Each row names only the fields that differ from the defaults of storeReceivable.
        QTest::addColumn<QVariantMap>("fields");
        QTest::newRow("days at midnight, whole amounts")
            << QVariantMap{{"Tanggal", "2026-12-01 00:00:00"}, {"PiutangAwal", "1500000"},
                           {"PiutangDibayar", "500000"}, {"Piutang", "1000000"}};
        QTest::newRow("days later in the day")
            << QVariantMap{{"Tanggal", "2026-12-01 08:30:00"},
                           {"JatuhTempo", "2027-01-12 23:59:59"}};
        QTest::newRow("a due day without its time")
            << QVariantMap{{"JatuhTempo", "2027-01-12"}};
        QTest::newRow("a due day in the year 999")
            << QVariantMap{{"JatuhTempo", "0999-01-12 00:00:00"}};
        QTest::newRow("negative and fractional amounts")
            << QVariantMap{{"PiutangAwal", "-1500"}, {"PiutangDibayar", "-2500.25"},
                           {"Piutang", "1000.5"}};
        // Forms that change when read as a number and written again. A search for the row by
        // rewritten amounts would miss it.
        QTest::newRow("amounts not in their plain form")
            << QVariantMap{{"PiutangAwal", "007"}, {"PiutangDibayar", " 100"},
                           {"Piutang", "1,000"}};
        QTest::newRow("sixteen digits") << QVariantMap{{"Piutang", "1000000000000000"}};
        // The seconds just after midnight, which a day's cell does not show.
        for (const char *time : {"00:00:01", "00:00:05", "00:00:09", "00:00:10", "00:01:00"})
            QTest::addRow("days at %s", time)
                << QVariantMap{{"Tanggal", QStringLiteral("2026-12-01 %1").arg(time)},
                               {"JatuhTempo", QStringLiteral("2027-01-12 %1").arg(time)}};
        QTest::newRow("a signed zero paid, grouped amounts")
            << QVariantMap{{"PiutangAwal", "1000"}, {"PiutangDibayar", "-0"},
                           {"Piutang", "999999"}};
    }

    void bayarFindsTheRowAsStored()
    {
        QFETCH(QVariantMap, fields);
        // The day is passed separately, so it falls back to 1 December when the data row gives
        // none; all of these days lie inside the default period.
        QVERIFY(storeReceivable("R1", fields.value("Tanggal", "2026-12-01 00:00:00").toString(),
                                fields));
        open();
        QCOMPARE(window()->rows()->rowCount(), 1);
        // No row is selected first: Bayar has to work on the row that the freshly filled list
        // offers.
        clickAtCentre(window(), "CmdBayar");
        QCOMPARE(m_seams.messages->shown.size(), 0);
        QVERIFY(shownPaymentDialog());
        QCOMPARE(dialogText("TxtFaktur"), QStringLiteral("R1"));
        // The dialog shows a plain amount as it is stored.
        if (QTest::currentDataTag() == QLatin1String("amounts not in their plain form"))
            return;
        // Minus zero comes out as a plain 0, so it cannot be compared with the stored text as the
        // other amounts are.
        if (QTest::currentDataTag() == QLatin1String("a signed zero paid, grouped amounts")) {
            QCOMPARE(dialogText("TxtPiutangDibayar"), QStringLiteral("0"));
            return;
        }
        QCOMPARE(dialogText("TxtPiutangAwal"), fields.value("PiutangAwal", "900").toString());
        // No default here: a row that sets no paid amount leaves it null, and the dialog must then
        // show an empty field.
        QCOMPARE(dialogText("TxtPiutangDibayar"), fields.value("PiutangDibayar").toString());
        QCOMPARE(dialogText("TxtPiutang"), fields.value("Piutang", "900").toString());
    }

    void aNeverPaidReceivableOpensWithAnEmptyPaidField()
    {
        // January 2014 at second 40: the suffix has three digits.
        m_seams.clock->moment = QDateTime(QDate(2014, 1, 20), QTime(9, 59, 40));
        QVERIFY(storeReceivable("R1", "2014-01-02 08:00:00"));
        open();
        // Empty rather than 0, so a receivable that was never paid can be told from one with 0
        // paid.
        QCOMPARE(listColumn(window(), CDibayar), QStringList{""});
        clickAtCentre(window(), "CmdBayar");
        QVERIFY(shownPaymentDialog());
        // 114 x 140 = 15960, and 15960 - 15848 = 112.
        QCOMPARE(dialogText("TxtFakturCicilan"), QStringLiteral("BP-R1-112"));
        QCOMPARE(dialogText("TxtPiutangDibayar"), QString());
    }

    void aRowGoneSinceTheFillOpensNothing_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("deleted") << "DELETE FROM Piutang";
        // The row still exists in this case, but its amount and status have changed, so it is no
        // longer the open receivable that the list shows.
        QTest::newRow("paid up elsewhere") << "UPDATE Piutang SET Piutang = '0', Status = 'Lunas'";
    }

    // Said so, the list refilled without it, and no dialog opened.
    void aRowGoneSinceTheFillOpensNothing()
    {
        QFETCH(QString, meanwhile);
        QVERIFY(storeReceivable("R1", "2026-12-01 00:00:00"));
        open();
        QCOMPARE(window()->rows()->rowCount(), 1);
        // Changed behind the window, which still shows R1 when Bayar is clicked.
        QVERIFY(executeSql(meanwhile));
        clickAtCentre(window(), "CmdBayar");
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.at(0).text, receivableGoneText());
        QVERIFY(!shownPaymentDialog());
        QCOMPARE(window()->rows()->rowCount(), 0);
    }

    void cetakPrintsAtOnce()
    {
        PrintRecorder recorder;
        QVERIFY(storeReceivable("R1", "2026-12-01 00:00:00"));
        open();
        clickAtCentre(window(), "CmdCetak");
        // No question is asked before printing; the one click alone gives one document.
        QCOMPARE(m_seams.messages->shown.size(), 0);
        QCOMPARE(recorder.documents.size(), 1);
        QVERIFY(recorder.texts(0).contains(QStringLiteral("PIUTANG PELANGGAN YANG BELUM LUNAS")));
    }

    void theSearchBoxHint()
    {
        open();
        auto *box = control<QLineEdit>("TxtCari");
        // The hint is real text in the box and not a placeholder, so the window itself has to
        // remove it on focus and put it back.
        QCOMPARE(box->text(), QStringLiteral("Cari..."));
        box->setFocus();
        // Focus may arrive only after some events, so the test waits for it before reading the
        // text.
        QTRY_VERIFY(box->hasFocus());
        QCOMPARE(box->text(), QString());
        // Blanks alone count as empty, so the hint returns when the focus moves on to the customer
        // box.
        box->setText(QStringLiteral("   "));
        control<QComboBox>("TxtPelangganKode")->setFocus();
        QTRY_COMPARE(box->text(), QStringLiteral("Cari..."));
        // Only the exact hint is emptied on focus.
        box->setText(QStringLiteral("Cari... "));
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QCOMPARE(box->text(), QStringLiteral("Cari... "));
    }
};

QTEST_MAIN(TestReceivableList)
#include "tst_receivablelist.moc"
