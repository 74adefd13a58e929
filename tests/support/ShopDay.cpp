/*
 * Plays a rental shop's first two days through the program's own windows and checks screen,
 * message boxes, receipts and stored rows after the actions. beginDay() sets up seams, printer and
 * program state; then the steps run in order, from the empty database to items and customers,
 * rentals and returns, each building on the rows, the clock and the m_main that the one before
 * left. A failed check only returns from the function it stands in, so callers ask
 * QTest::currentTestFailed() after helpers before they go on.
 */
#include "ShopDay.h"

#include "Driving.h"
#include "Fixtures.h"
#include "ListDriving.h"
#include "ShopDriving.h"
#include "ShopInvariants.h"

#include "admin/FrmOperator.h"
#include "data/OperatorStore.h"
#include "admin/RegionalSettings.h"
#include "app/AllWindows.h"
#include "app/BuildConstants.h"
#include "app/FrmOperatorPertama.h"
#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/Passwords.h"
#include "data/Rights.h"
#include "ui/Fonts.h"
#include "ui/RibbonBar.h"

#include <QComboBox>
#include <QTableView>
#include <QtTest>

namespace {

// These texts are compared whole with what the boxes show, so the spaces at either end count.
const QString kHeaderSaved =
    QStringLiteral("Pengaturan Header, Footer struk nota berhasil disimpan ke database pusat    ");
const QString kOperatorSaved =
    QStringLiteral("     Data operator baru berhasil disimpan        ");
const QString kItemSaved = QStringLiteral(" Data berhasil disimpan    ");
const QString kCustomerSaved = QStringLiteral("  Data berhasil disimpan       ");
const QString kTransactionSaved = QStringLiteral("Transaksi berhasil disimpan           ");

// The windows and dialogs the first four steps may leave open.
const QStringList kDayWindows = {
    QStringLiteral("CcSewaInput"),       QStringLiteral("CcSewaKonfirmasiPelanggan"),
    QStringLiteral("DdKembaliInput"),    QStringLiteral("DdKembaliKonfirmasiPelanggan"),
    QStringLiteral("DdKembaliDVD"),      QStringLiteral("AaBarangInput"),
    QStringLiteral("BbPelangganInput"),  QStringLiteral("FrmOperator"),
    QStringLiteral("FrmOperatorPertama"), QStringLiteral("frmLogin"),
    QStringLiteral("FrmUtama")};

// The rights the second operator is given: the rental, the return and the cash book with
// its income and expense entries.
const QStringList kCashierRights = {QStringLiteral("Sewa"), QStringLiteral("Kembali"),
                                    QStringLiteral("Kas"), QStringLiteral("KasA"),
                                    QStringLiteral("KasB")};

// A whole amount as the receipts print it: thousands grouped with ".".
QString onPaper(const QString &screen)
{
    QString digits = screen.trimmed();
    // The sign comes off before grouping, or it would count as a digit: "-310000" would end as
    // "-.310.000".
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    // An empty field on the screen stands as 0 on paper.
    if (digits.isEmpty())
        digits = QStringLiteral("0");
    // Works from the right, so the places still to come do not shift. "1234567" first gets its dot
    // at 4, "1234.567", then at 1, "1.234.567". "310000" gets one at 3 and stops at 0, so no dot
    // leads the number.
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

// What a receipt line "Label:value" holds after its colon; "<none>" when no line is so.
QString printedValue(const QStringList &lines, const QString &label)
{
    // The colon belongs to the match, so the label Kode does not also match a longer label that
    // begins with it. The first matching line wins.
    const QString start = label + QLatin1Char(':');
    for (const QString &line : lines)
        if (line.startsWith(start))
            return line.mid(start.size());
    return QStringLiteral("<none>");
}

// The ribbon draws its buttons itself; they have no names of their own to find.
QStringList ribbonKeys(FrmUtama *main)
{
    QStringList keys;
    for (const auto &button : main->ribbon()->buttons())
        keys << button.id;
    return keys;
}

// The stored rights of an operator that are granted, by their column names.
QStringList grantedRights(Connection &connection, const QString &name)
{
    const auto row = operatorRow(connection, name).found;
    // A missing operator gives a text that matches no list of rights, so the failed comparison
    // names the cause instead of showing an empty list.
    if (!row)
        return {QStringLiteral("<no row for %1>").arg(name)};
    QStringList granted;
    // The order is that of operatorRights(), not that in which rights were ticked. The row is
    // looked up by lower-case names, while the result keeps the spelling of right.column.
    for (const OperatorRight &right : operatorRights())
        if (isGranted(row->value(QString::fromLatin1(right.column).toLower())))
            granted << QLatin1String(right.column);
    return granted;
}

QString storedPassword(Connection &connection, const QString &name)
{
    const auto row = operatorRow(connection, name).found;
    // An operator that is not stored gives an empty text, the same as one with an empty password
    // column.
    return row ? row->value(QStringLiteral("password")).toString() : QString();
}

// The rows of a table whose column equals value, in the order storedRows() gives them. The filter
// looks the column up in the rows read, so callers list it among columns as well. Values are
// compared as text, so a NULL matches an empty value.
QList<QVariantMap> rowsWhere(const QString &table, const QStringList &columns,
                             const QString &column, const QString &value)
{
    QList<QVariantMap> rows;
    for (const QVariantMap &row : storedRows(table, columns))
        if (row.value(column).toString() == value)
            rows << row;
    return rows;
}

} // namespace

// Puts the program into a known state before the first step. Seams and printer come first, so they
// are in place before any window opens, and the clock is set to the first day last.
void ShopDayTest::beginDay()
{
    m_seams = TestSeams::install();
    m_printer = std::make_unique<PrintRecorder>();
    installFontSubstitutions();
    registerAllWindows();
    // Texts are compared to the letter later on, so the locale is fixed here and not left to the
    // machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RegionalSettings::setLocaleName(QStringLiteral("en_US"));
    // The shipped build's constants, on the kind and the place the test has chosen.
    ProgramState &s = programState();
    // Kept aside and put back, so whatever SetBuildConstants() stores as the kind does not replace
    // the test's choice.
    const QString kind = s.DatabaseKind;
    SetBuildConstants();
    s.DatabaseKind = kind;
    s.BrandWord = QStringLiteral("kelvamorisan");
    s.EditionWord = QStringLiteral("umum");
    // Derived from EditionWord, so it has to follow that assignment.
    s.BuiltInTitle = builtInTitleFor(s.EditionWord);
    m_seams.clock->moment = shopday::firstDay();
}

void ShopDayTest::endDay()
{
    // The main window is among these, so m_main must not be used after this and is cleared. The
    // printer goes only once the windows are closed.
    closeWindows(kDayWindows);
    m_main = nullptr;
    m_printer.reset();
}

Connection &ShopDayTest::connection()
{
    // The caller must have a main connection open: Q_ASSERT checks this only in builds with
    // assertions on. checkShopRules() reports the same case as a test failure instead.
    const auto open = mainConnection();
    Q_ASSERT(open);
    return *open;
}

void ShopDayTest::checkShopRules()
{
    const auto open = mainConnection();
    QVERIFY2(open && open->isOpen(), "no open database");
    // All faults go into one message, one to a line, so a failure shows the whole state and not
    // just the first broken rule.
    const QStringList faults = shopFaults(*open);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void ShopDayTest::switchOperator(const QString &name, const QString &password)
{
    // The former operator's windows, the main window included, close before the login, so nothing
    // opened under the old rights stays for the new operator. m_main is stale until the next line
    // replaces it.
    closeWindows(kDayWindows);
    m_main = logIn(name, password);
    QVERIFY2(m_main, qPrintable(name));
    QCOMPARE(programState().CurrentOperatorName, name);
    m_main->resize(1366, 768);
    // Callers click in the window next, so it has to be on the screen first.
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
}

QList<int> ShopDayTest::newPages(int fromPage, const QString &document) const
{
    QList<int> pages;
    // Numbers the printouts from 0, to match the index in documents. Pages numbered 1, 2, 1 belong
    // to printouts 0, 0 and 1.
    int printout = -1;
    // Starts at page 0 and not at fromPage, because the printouts before it must be counted to
    // know which document a later page belongs to.
    for (int p = 0; p < m_printer->pages.size(); ++p) {
        // A printout's sheets are numbered from 1 on.
        if (m_printer->pages.at(p).number == 1)
            ++printout;
        if (p >= fromPage && m_printer->documents.value(printout) == document)
            pages << p;
    }
    return pages;
}

QStringList ShopDayTest::boxesSince(int fromBox) const
{
    QStringList texts;
    // fromBox is the count of boxes noted before an action, so what follows is what that action
    // raised. With 0 it gives every box recorded so far.
    for (int i = fromBox; i < m_seams.messages->shown.size(); ++i)
        texts << m_seams.messages->shown.at(i).text;
    return texts;
}

QWidget *ShopDayTest::child(const char *className) const
{
    return m_main ? m_main->findChildWindow(QLatin1String(className)) : nullptr;
}

// First step: the empty database asks for an operator, the owner is entered and gets every right,
// then the settings window takes the receipt header and a second operator with only
// kCashierRights. Leaves m_main as the owner's window, which tenItemsAndTwoCustomers() goes on
// with.
void ShopDayTest::newDatabaseWithTwoOperators()
{
    using namespace shopday;
    startOnEmptyDatabase();
    // startOnEmptyDatabase() reports through failed checks, not through a result.
    if (QTest::currentTestFailed())
        return;

    // The empty database asks for its first operator.
    auto *first = Windows::find<FrmOperatorPertama>();
    QVERIFY(first && first->isVisible());
    QCOMPARE(boxesSince(0), QStringList());
    typeInto(first, "TxtNama", QLatin1String(kOwner));
    typeInto(first, "TxtPassword", QLatin1String(kOwnerPassword));
    typeInto(first, "TxtPassword2", QLatin1String(kOwnerPassword));
    clickAtCentre(first, "CmdSimpan");
    // Lets pending deletions happen, so that the search below does not still find the window just
    // closed.
    flushDeletes();
    QVERIFY(!Windows::find<FrmOperatorPertama>());
    // No login is asked for: saving the first operator leads straight to the main window under
    // that name.
    m_main = Windows::find<FrmUtama>();
    QVERIFY(m_main && m_main->isVisible());
    QCOMPARE(programState().CurrentOperatorName, QLatin1String(kOwner));
    m_main->resize(1366, 768);
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    // The password is tested with VerifyPassword() and not by comparing it with the stored text.
    QVERIFY(VerifyPassword(QLatin1String(kOwnerPassword),
                           storedPassword(connection(), QLatin1String(kOwner)))
                .matches);
    // Both lists follow operatorRights(), so they can be compared without sorting, unlike the
    // cashier's further down.
    QStringList everyRight;
    for (const OperatorRight &right : operatorRights())
        everyRight << QLatin1String(right.column);
    QCOMPARE(grantedRights(connection(), QLatin1String(kOwner)), everyRight);

    // The receipts' header, in the settings.
    QWidget *settings = openByRibbon(m_main, QStringLiteral("pengaturan"), "FrmPengaturan");
    QVERIFY(settings);
    // Noted once for both saves in this window: after the second, the boxes since here must be the
    // header's and the operator's, in that order, with none between.
    const int boxes = m_seams.messages->shown.size();
    // i from 0 to 2 fills TxtHeader1 to TxtHeader3.
    for (int i = 0; i < 3; ++i)
        typeInto(settings, QByteArray("TxtHeader" + QByteArray::number(i + 1)),
                 QLatin1String(kHeader[i]));
    clickAtCentre(settings, "CmdHeader");
    QCOMPARE(boxesSince(boxes), QStringList{kHeaderSaved});
    // The three lines lie in Nilai01 to Nilai03 of the row whose Jenis is Header. The comparison
    // also demands that there is just one such row.
    QCOMPARE(rowsWhere(Tbl::Pengaturan, {Col::Jenis, Col::Nilai01, Col::Nilai02, Col::Nilai03},
                       Col::Jenis, QStringLiteral("Header")),
             (QList<QVariantMap>{{{Col::Jenis, "Header"},
                                  {Col::Nilai01, kHeader[0]},
                                  {Col::Nilai02, kHeader[1]},
                                  {Col::Nilai03, kHeader[2]}}}));

    // The second operator, through the operator list of the same window.
    QWidget *operators = settings->findChild<QWidget *>(QStringLiteral("Frame2"));
    QVERIFY(operators);
    clickAtCentre(operators, "CmdBaru");
    FrmOperator *editor = Windows::find<FrmOperator>();
    QVERIFY(editor && editor->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(editor));
    typeInto(editor, "TxtNama", QLatin1String(kCashier));
    typeInto(editor, "TxtPassword1", QLatin1String(kCashierPassword));
    typeInto(editor, "TxtPassword2", QLatin1String(kCashierPassword));
    // The names in kCashierRights serve both as names of the tick boxes and as the column names
    // compared below, so their spelling must fit both. The temporary byte array lives until the
    // call ends, which keeps the pointer valid.
    for (const QString &right : kCashierRights)
        tickBox(editor, right.toLatin1().constData());
    if (QTest::currentTestFailed())
        return;
    clickAtCentre(editor, "CmdSimpan");
    flushDeletes();
    QCOMPARE(boxesSince(boxes), (QStringList{kHeaderSaved, kOperatorSaved}));
    QVERIFY(!Windows::find<FrmOperator>());
    // Ticked in one order and read back in that of operatorRights(), so both are sorted before
    // they are compared.
    QStringList cashierRights = kCashierRights;
    cashierRights.sort();
    QStringList granted = grantedRights(connection(), QLatin1String(kCashier));
    granted.sort();
    QCOMPARE(granted, cashierRights);
    QVERIFY(VerifyPassword(QLatin1String(kCashierPassword),
                           storedPassword(connection(), QLatin1String(kCashier)))
                .matches);
    QCOMPARE(storedColumn(Tbl::MASTERUSER, Col::Nama),
             (QStringList{QLatin1String(kOwner), QLatin1String(kCashier)}));
    // The list in the still open settings window must show the new operator beside the owner
    // without being opened again.
    auto *list = operators->findChild<QTableView *>();
    QVERIFY(list);
    QCOMPARE(list->model()->rowCount(), 2);
    clickAtCentre(settings, "CmdKeluar");
    flushDeletes();
    checkShopRules();
}

// Second step, still as the owner: enters the ten items and two customers of the shopday tables.
// Each record typed in is also added to an expected list, and the stored rows must equal that list
// in number, order and value.
void ShopDayTest::tenItemsAndTwoCustomers()
{
    using namespace shopday;
    QVERIFY(m_main);
    QWidget *items = openByRibbon(m_main, QStringLiteral("barang"), "AaBarang");
    QVERIFY(items);
    const int boxes = m_seams.messages->shown.size();
    QList<QVariantMap> expected;
    for (const Item &item : kItems) {
        saveNewItem(items, {QLatin1String(item.kode), QLatin1String(item.nama),
                            QLatin1String(item.isi), QLatin1String(item.hargaPokok),
                            QLatin1String(item.hargaJual), QStringLiteral("Ready")});
        if (QTest::currentTestFailed())
            return;
        expected.append({{Col::Kode, item.kode},
                         {Col::Nama, item.nama},
                         {Col::Isi, item.isi},
                         {Col::HargaPokok, item.hargaPokok},
                         {Col::HargaJual, item.hargaJual},
                         {Col::Status, "Ready"},
                         {Col::PelangganKode, ""}});
    }
    // One box for each of the ten items and nothing else, so a warning in between would fail here.
    QCOMPARE(boxesSince(boxes), QStringList(10, kItemSaved));
    QList<QVariantMap> stored = storedRows(
        Tbl::MASTERBARANG, {Col::Kode, Col::Nama, Col::Isi, Col::HargaPokok, Col::HargaJual,
                            Col::Status, Col::PelangganKode});
    for (QVariantMap &row : stored) // no renter, whether stored as NULL or empty
        row[Col::PelangganKode] = row.value(Col::PelangganKode).toString();
    QCOMPARE(stored, expected);
    QStringList codes;
    for (const Item &item : kItems)
        codes << QLatin1String(item.kode);
    // The order on the screen is left open: the shown codes are sorted and then compared. The
    // codes from kItems are not sorted, so that table has to stay in ascending order of its codes.
    QStringList listed = viewColumn(items, 1);
    listed.sort();
    QCOMPARE(listed, codes);

    QWidget *customers = openByRibbon(m_main, QStringLiteral("pelanggan"), "BbPelanggan");
    QVERIFY(customers);
    QList<QVariantMap> people;
    for (const Customer &customer : kCustomers) {
        saveNewCustomer(customers, QLatin1String(customer.kode), QLatin1String(customer.nama),
                        QLatin1String(customer.alamat), QLatin1String(customer.telpon));
        if (QTest::currentTestFailed())
            return;
        people.append({{Col::Kode, customer.kode},
                       {Col::Nama, customer.nama},
                       {Col::Alamat, customer.alamat},
                       {Col::Telpon, customer.telpon},
                       {QStringLiteral("Rating"), "0"}});
    }
    // Skips the ten boxes of the items, which leaves one for each customer.
    QCOMPARE(boxesSince(boxes + 10), (QStringList{kCustomerSaved, kCustomerSaved}));
    QCOMPARE(storedRows(Tbl::MASTERPELANGGAN, {Col::Kode, Col::Nama, Col::Alamat, Col::Telpon,
                                               QStringLiteral("Rating")}),
             people);
    QStringList listedPeople = viewColumn(customers, 1);
    listedPeople.sort();
    // As with the items, kCustomers has to be in ascending order of its codes.
    QCOMPARE(listedPeople, (QStringList{kCustomers[0].kode, kCustomers[1].kode}));
    checkShopRules();
}

// Third step, as the cashier: two rentals in the same window, the first paid in part and the
// second in full. For each, the screen is checked, then the message, the invoice number and the
// receipt, and after both the stored rows. Fills m_invoices, which itemsComeBackNextDay() reads.
void ShopDayTest::secondOperatorRents()
{
    using namespace shopday;
    switchOperator(QLatin1String(kCashier), QLatin1String(kCashierPassword));
    if (QTest::currentTestFailed())
        return;
    // The ribbon offers the second operator its own windows only.
    QStringList keys = ribbonKeys(m_main);
    keys.sort();
    QCOMPARE(keys, (QStringList{"kas", "kembali", "sewa"}));

    QWidget *rental = openByRibbon(m_main, QStringLiteral("sewa"), "CcSewa");
    QVERIFY(rental);
    // One rental to act out and what must come of it. The items are a run in kItems, itemCount
    // long from firstItem. An owed of "0" means paid in full, and only then is change compared
    // with the screen.
    struct Rental
    {
        const Customer &customer;
        int firstItem;
        int itemCount;
        QString mode;
        QString cash;
        QString total, owed, change; // as the screen must show them
        QDateTime savedAt;
        QString invoice; // the day, the day's count, the operator's start, the time
    };
    // The first total of 310000 less the part cash leaves 210000 owed. The second, 95000, is paid
    // with 5000 too much, which comes back as change. The second run of items begins where the
    // first ends, so no item is rented twice. Its save 25 minutes and 17 seconds after 08:30:00
    // gives 085517 at the end of the invoice number.
    const Rental rentals[2] = {
        {kCustomers[0], 0, kFirstRentalItems, QStringLiteral("TUNAI+KREDIT"),
         QLatin1String(kPartCash), QStringLiteral("310000"), QStringLiteral("210000"),
         QStringLiteral("0"), firstDay(), QStringLiteral("PJL20261214-0001-KAS-083000")},
        {kCustomers[1], kFirstRentalItems, 2, QStringLiteral("TUNAI"),
         QLatin1String(kSecondCash), QStringLiteral("95000"), QStringLiteral("0"),
         QStringLiteral("5000"), firstDay().addSecs(25 * 60 + 17),
         QStringLiteral("PJL20261214-0002-KAS-085517")},
    };
    m_invoices.clear();
    for (int n = 0; n < 2; ++n) {
        const Rental &r = rentals[n];
        // The second rental reuses the window: CmdBaru must empty the list and the invoice number
        // without raising a box, though the first rental is still shown.
        if (n == 1) {
            const int boxes = m_seams.messages->shown.size();
            clickAtCentre(rental, "CmdBaru");
            QCOMPARE(boxesSince(boxes), QStringList());
            QCOMPARE(viewRows(rental).size(), 0);
            QCOMPARE(shown(rental, "txtFaktur"), QString());
        }
        confirmRentalCustomer(rental, QLatin1String(r.customer.kode));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(shown(rental, "TxtPelangganNama"), QLatin1String(r.customer.nama));
        QStringList codes, prices;
        for (int i = r.firstItem; i < r.firstItem + r.itemCount; ++i) {
            scanRentalItem(rental, QLatin1String(kItems[i].kode));
            if (QTest::currentTestFailed())
                return;
            codes << QLatin1String(kItems[i].kode);
            prices << QLatin1String(kItems[i].hargaJual);
        }
        // Compared unsorted: the list must keep the order in which the items were scanned.
        QCOMPARE(viewColumn(rental, 1), codes);
        QCOMPARE(viewColumn(rental, 4), prices);
        // QTRY_COMPARE waits for the value up to a time limit, so the total need not be there at
        // the moment of the last scan.
        QTRY_COMPARE(shown(rental, "TxtTotal"), r.total);
        auto *mode = rental->findChild<QComboBox *>(QStringLiteral("TxtTunaiKredit"));
        QVERIFY(mode);
        // Chosen only when the box does not show the wanted mode already.
        if (mode->currentText() != r.mode)
            chooseEntry(mode, r.mode);
        QCOMPARE(mode->currentText(), r.mode);
        typeInto(rental, "TxtTunai", r.cash);
        // Short cash shows up as a debt in TxtPiutang, otherwise the surplus shows in TxtKembali.
        // Only the field that matters for this rental is awaited.
        if (r.owed != QLatin1String("0"))
            QTRY_COMPARE(shown(rental, "TxtPiutang"), r.owed);
        else
            QTRY_COMPARE(shown(rental, "TxtKembali"), r.change);

        // Set just before the save, because the time of saving becomes part of the invoice number.
        m_seams.clock->moment = r.savedAt;
        const int boxes = m_seams.messages->shown.size();
        clickAtCentre(rental, "CmdSimpan");
        QCOMPARE(boxesSince(boxes), QStringList{kTransactionSaved});
        QCOMPARE(m_seams.messages->shown.last().title, QStringLiteral("PEMINJAMAN"));
        const QString invoice = r.invoice;
        QCOMPARE(shown(rental, "txtFaktur"), invoice);
        m_invoices << invoice;

        // The receipt holds the figures of the screen.
        const int from = m_printer->pages.size();
        // Printing happens 40 seconds after the save. The receipt must still carry the saved
        // number, and one made afresh from the clock would differ in its last part.
        m_seams.clock->moment = r.savedAt.addSecs(40);
        clickAtCentre(rental, "CmdCetak");
        const QList<int> pages = newPages(from, QStringLiteral("Nota Sewa"));
        QCOMPARE(pages.size(), 1);
        const QStringList lines = m_printer->lines(pages.first());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(lines.value(1 + i), QLatin1String(kHeader[i]));
        QVERIFY(lines.contains(invoice));
        QCOMPARE(printedValue(lines, QStringLiteral("Kode")), QLatin1String(r.customer.kode));
        QCOMPARE(printedValue(lines, QStringLiteral("Nama")), QLatin1String(r.customer.nama));
        for (const QStringList &row : viewRows(rental)) {
            // A receipt row is the first six cells run together with no separator. The price in
            // cell 4 is grouped on paper but not on the screen, so it is converted before the
            // cells are joined.
            QStringList cells = row.mid(0, 6);
            cells[4] = onPaper(cells[4]);
            QVERIFY2(lines.contains(cells.join(QString())), qPrintable(cells.join('|')));
        }
        // Only the part before the first '#' is the amount; what follows it on the line is not
        // compared.
        QCOMPARE(printedValue(lines, QStringLiteral("Total")).section(QLatin1Char('#'), 0, 0),
                 onPaper(shown(rental, "TxtTotal")));
        QCOMPARE(printedValue(lines, QStringLiteral("Pembayaran")), r.mode);
        QCOMPARE(printedValue(lines, QStringLiteral("Tunai")), onPaper(shown(rental, "TxtTunai")));
        QCOMPARE(printedValue(lines, QStringLiteral("(Piu/Hu)tang")),
                 onPaper(shown(rental, "TxtPiutang")));
        QCOMPARE(printedValue(lines, QStringLiteral("Kembali")),
                 onPaper(shown(rental, "TxtKembali")));
        // The checks above tie the paper to the screen. This one ties the screen, after saving and
        // printing, to the expected total.
        QCOMPARE(onPaper(shown(rental, "TxtTotal")), onPaper(r.total));
    }

    // What the two rentals stored.
    QCOMPARE(storedRows(Tbl::Kas, {Col::Faktur, Col::Kategori, Col::Pemasukan, Col::Operator}),
             (QList<QVariantMap>{{{Col::Faktur, m_invoices[0]},
                                  {Col::Kategori, "Penyewaan"},
                                  {Col::Pemasukan, kPartCash},
                                  {Col::Operator, kCashier}},
                                 {{Col::Faktur, m_invoices[1]},
                                  {Col::Kategori, "Penyewaan"},
                                  {Col::Pemasukan, "95000"},
                                  {Col::Operator, kCashier}}}));
    // Only the first rental leaves a debt, so the table must hold a single row.
    const QList<QVariantMap> owed = storedRows(
        Tbl::Piutang, {Col::Faktur, Col::PelangganKode, Col::PiutangAwal, Col::Piutang,
                       Col::Status});
    QCOMPARE(owed, (QList<QVariantMap>{{{Col::Faktur, m_invoices[0]},
                                        {Col::PelangganKode, kCustomers[0].kode},
                                        {Col::PiutangAwal, "210000"},
                                        {Col::Piutang, "210000"},
                                        {Col::Status, "Belum lunas"}}}));
    // Taken from the stored row, so the members hold the invoice and the debt as the database has
    // them.
    m_receivable = owed.value(0).value(Col::Faktur).toString();
    m_credit = owed.value(0).value(Col::Piutang).toString();
    QCOMPARE(storedRows(Tbl::LaporanSirkulasi, {"KodeTransaksi", "JenisSirkulasi", "JumlahItem"}),
             (QList<QVariantMap>{
                 {{"KodeTransaksi", m_invoices[0]}, {"JenisSirkulasi", "Peminjaman"},
                  {"JumlahItem", QString::number(kFirstRentalItems)}},
                 {{"KodeTransaksi", m_invoices[1]}, {"JenisSirkulasi", "Peminjaman"},
                  {"JumlahItem", "2"}}}));
    // A single row holding 2 after two rentals, in step with the 0002 in the second invoice
    // number.
    QCOMPARE(storedColumn(Tbl::TRS, Col::Nilai), QStringList{"2"});
    // Each item is out with its renter, or still ready.
    QList<QVariantMap> expected;
    for (int i = 0; i < 10; ++i) {
        // The same runs as in rentals: the first kFirstRentalItems items are with the first
        // customer, the next two with the second, and the rest have no renter.
        const QString renter = i < kFirstRentalItems ? QLatin1String(kCustomers[0].kode)
                               : i < kFirstRentalItems + 2 ? QLatin1String(kCustomers[1].kode)
                                                           : QString();
        expected.append({{Col::Kode, kItems[i].kode},
                         {Col::Status, renter.isEmpty() ? "Ready" : "Out"},
                         {Col::PelangganKode, renter}});
    }
    QList<QVariantMap> items =
        storedRows(Tbl::MASTERBARANG, {Col::Kode, Col::Status, Col::PelangganKode});
    // An item without a renter may hold NULL or an empty text; both become an empty text before
    // the comparison.
    for (QVariantMap &row : items)
        row[Col::PelangganKode] = row.value(Col::PelangganKode).toString();
    QCOMPARE(items, expected);
    // The cash book holds the part cash of the first and the whole of the second.
    checkCashTotals(QStringLiteral("195000"), QStringLiteral("0"));
    checkCashBookShows(QStringLiteral("195000"), QStringLiteral("0"));
    checkShopRules();
}

// Fourth step, on the second day: the first customer brings the rented items back in two batches,
// each with its own return number and receipt, while the second customer's two stay out. Needs the
// cashier's m_main and the invoices that secondOperatorRents() left.
void ShopDayTest::itemsComeBackNextDay()
{
    using namespace shopday;
    QVERIFY(m_main);
    m_seams.clock->moment = secondDay();
    QWidget *returns = openByRibbon(m_main, QStringLiteral("kembali"), "DdKembali");
    QVERIFY(returns);
    const QString customer = QLatin1String(kCustomers[0].kode);

    // Each batch: the items, and how each is picked: typed, double-clicked in the list
    // of items out, or chosen in the dialog of items out.
    enum class Pick { Typed, InList, InDialog };
    // item is an index into kItems.
    struct Handed
    {
        int item;
        Pick pick;
    };
    // The items are deliberately out of code order, which lets the check on LV2 tell the order of
    // handing in from a sorted one. Together the batches cover items 0 to 5, which have to be all
    // that the first customer rented for the last checks to hold.
    const QList<QList<Handed>> batches = {
        {{0, Pick::Typed}, {2, Pick::InList}, {4, Pick::InDialog}, {1, Pick::Typed}},
        {{3, Pick::InList}, {5, Pick::Typed}}};
    // One moment for each batch, read by the batch's index: a further batch needs a further moment
    // here.
    const QDateTime savedAt[2] = {secondDay().addSecs(5 * 60), secondDay().addSecs(20 * 60 + 9)};
    // The codes the first customer still has out. It shrinks with each item handed in and stays in
    // ascending order, so it can be compared with the sorted list on the screen.
    QStringList left;
    for (int i = 0; i < kFirstRentalItems; ++i)
        left << QLatin1String(kItems[i].kode);
    m_returns.clear();
    for (int n = 0; n < batches.size(); ++n) {
        if (n == 1) {
            clickAtCentre(returns, "CmdBaru");
            QCOMPARE(viewRows(returns, "LV2").size(), 0);
        }
        // The number stands in the window before anything is saved: TRK1 for the first batch, TRK2
        // once CmdBaru has begun the second.
        const QString number = QStringLiteral("TRK") + QString::number(n + 1);
        QCOMPARE(shown(returns, "TxtKodeTransaksi"), number);
        // The customer is confirmed anew for each batch, so in the second round the list must come
        // up without the four items already returned.
        confirmReturnCustomer(returns, customer);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(shown(returns, "TxtPelangganNama"), QLatin1String(kCustomers[0].nama));
        QStringList out = viewColumn(returns, 1);
        out.sort();
        QCOMPARE(out, left);
        QStringList handed;
        for (const Handed &h : batches.at(n)) {
            const QString kode = QLatin1String(kItems[h.item].kode);
            switch (h.pick) {
            case Pick::Typed: typeReturnItem(returns, kode); break;
            case Pick::InList: doubleClickReturnItem(returns, kode); break;
            case Pick::InDialog: chooseReturnItemFromList(returns, kode); break;
            }
            if (QTest::currentTestFailed())
                return;
            handed << kode;
            left.removeOne(kode);
        }
        // Items move from the list of items out to LV2 as soon as they are picked, before the
        // save. LV2 must keep the order of picking, while the other list is compared sorted.
        QCOMPARE(viewColumn(returns, 1, "LV2"), handed);
        out = viewColumn(returns, 1);
        out.sort();
        QCOMPARE(out, left);
        // Rented yesterday, each was out for a day.
        QCOMPARE(viewColumn(returns, 6, "LV2"), QStringList(handed.size(), "1 hari"));

        m_seams.clock->moment = savedAt[n];
        const int boxes = m_seams.messages->shown.size();
        clickAtCentre(returns, "CmdSimpan");
        QCOMPARE(boxesSince(boxes), QStringList{kTransactionSaved});
        QCOMPARE(m_seams.messages->shown.last().title, QStringLiteral("PENGEMBALIAN"));
        // Saving leaves the number in place, so the receipt printed next carries it.
        QCOMPARE(shown(returns, "TxtKodeTransaksi"), number);
        m_returns << number;

        const int from = m_printer->pages.size();
        clickAtCentre(returns, "CmdCetak");
        const QList<int> pages = newPages(from, QStringLiteral("Nota Kembali"));
        QCOMPARE(pages.size(), 1);
        const QStringList lines = m_printer->lines(pages.first());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(lines.value(1 + i), QLatin1String(kHeader[i]));
        QVERIFY(lines.contains(number));
        QCOMPARE(printedValue(lines, QStringLiteral("Kode")), customer);
        // Seven cells here, one more than on the rental's receipt: the last holds the days out,
        // such as "1 hari".
        for (const QStringList &row : viewRows(returns, "LV2")) {
            QStringList cells = row.mid(0, 7);
            cells[4] = onPaper(cells[4]);
            QVERIFY2(lines.contains(cells.join(QString())), qPrintable(cells.join('|')));
        }
        // The items handed back are ready again, with no renter.
        for (const QString &kode : handed) {
            const QList<QVariantMap> item = rowsWhere(
                Tbl::MASTERBARANG, {Col::Kode, Col::Status, Col::PelangganKode}, Col::Kode, kode);
            QCOMPARE(item.size(), 1);
            QCOMPARE(item.first().value(Col::Status).toString(), QStringLiteral("Ready"));
            QCOMPARE(item.first().value(Col::PelangganKode).toString(), QString());
        }
        // Asked after each batch, so the rules must also hold while only part of the rental is
        // back.
        checkShopRules();
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(storedColumn(Tbl::TRK, Col::Kode), m_returns);
    // Filtered by kind, because the two rentals have rows in the same table. The counts 4 and 2
    // are the sizes of the batches.
    QCOMPARE(rowsWhere(Tbl::LaporanSirkulasi, {"KodeTransaksi", "JenisSirkulasi", "JumlahItem"},
                       "JenisSirkulasi", QStringLiteral("Pengembalian")),
             (QList<QVariantMap>{
                 {{"KodeTransaksi", "TRK1"}, {"JenisSirkulasi", "Pengembalian"},
                  {"JumlahItem", "4"}},
                 {{"KodeTransaksi", "TRK2"}, {"JenisSirkulasi", "Pengembalian"},
                  {"JumlahItem", "2"}}}));

    // Only the second customer's two items are still out, on the screen and stored.
    clickAtCentre(returns, "CmdBaru");
    confirmReturnCustomer(returns, QLatin1String(kCustomers[1].kode));
    if (QTest::currentTestFailed())
        return;
    const QStringList stillOut = {QLatin1String(kItems[kFirstRentalItems].kode),
                                  QLatin1String(kItems[kFirstRentalItems + 1].kode)};
    // Sorted like the lists before, and stillOut is in ascending order because it is taken from
    // kItems in sequence.
    QStringList outNow = viewColumn(returns, 1);
    outNow.sort();
    QCOMPARE(outNow, stillOut);
    // Begins anew without a save, so looking up the second customer must leave the stored rows
    // checked below as they were.
    clickAtCentre(returns, "CmdBaru");
    // The first customer's rows must be gone from DATASEWA. The two that remain carry the second
    // customer's code and the second invoice.
    QCOMPARE(storedColumn(Tbl::DATASEWA, Col::BarangKode), stillOut);
    QCOMPARE(storedColumn(Tbl::DATASEWA, Col::PelangganKode),
             QStringList(2, QLatin1String(kCustomers[1].kode)));
    QCOMPARE(storedColumn(Tbl::DATASEWA, Col::Faktur), QStringList(2, m_invoices.value(1)));
    // The same totals as after the rentals: these returns bring in no money and pay none out.
    checkCashTotals(QStringLiteral("195000"), QStringLiteral("0"));
    checkShopRules();
}
