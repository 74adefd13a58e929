/*
 * Drives the second half of the shop's day through the real windows: a receivable paid in two
 * parts, an expense under a new category, the lists and reports, then an item import and export.
 * The helpers at the top work on three views of the same data, namely what a window shows, what
 * the page recorder caught and what the database stores, and the steps hold these against each
 * other. Amounts are expected as plain digit strings worked out from the shop's constants, and are
 * grouped just before being compared with a screen or a sheet. The steps share the invoices,
 * payments and credit kept as members, so they depend on the rental steps and on their own order.
 * The clock is set by hand before the actions whose numbers or file names come from it.
 */
#include "ShopDay.h"

#include "Driving.h"
#include "Fixtures.h"
#include "HomeFolder.h"
#include "ListDriving.h"
#include "ShopDriving.h"
#include "WorkbookXml.h"
#include "import/ImportWindowFixture.h"

#include "app/FrmUtama.h"
#include "base/ExactSum.h"
#include "base/WorkbookWriter.h"
#include "data/Names.h"
#include "ui/BubbleButton.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace shopday;

namespace {

// The first instalment, and the expense with its new category and note.
constexpr char kFirstPayment[] = "60000";
// Less than the credit of 210000, so the first payment leaves 150000 owing and the receivable is
// still open between the two.
constexpr char kExpense[] = "35000";
const QString kExpenseCategory = QStringLiteral("Selang dan Regulator");
const QString kExpenseNote = QStringLiteral("Beli selang regulator untuk TB04");
// The trailing blanks belong to the message: the box's text is compared whole, so trimming them
// here would fail the step.
const QString kCashSaved = QStringLiteral("Data KAS berhasil disimpan      ");

// Adds amounts given as plain digits, with an optional minus sign, and gives back plain digits.
// Staying with text lets the result be compared directly with what the database and the windows
// hold.
QString sumOf(const QStringList &amounts)
{
    ExactSum sum;
    for (const QString &amount : amounts)
        sum.add(amount);
    return sum.plain();
}

// Subtracts by putting a minus sign before b and adding, so b must be a plain amount without a
// sign of its own. For example 210000 and 60000 become the sum of "210000" and "-60000", which is
// 150000.
QString difference(const QString &a, const QString &b)
{
    return sumOf({a, QStringLiteral("-") + b});
}

// Adds the rental prices of count items from the zero-based index first. kItems is indexed
// directly, so first + count must not exceed its ten entries. Items 0 to 5 give 25000 + 25000 +
// 80000 + 45000 + 60000 + 75000 = 310000.
QString priceOfItems(int first, int count)
{
    QStringList prices;
    for (int i = first; i < first + count; ++i)
        prices << QLatin1String(kItems[i].hargaJual);
    return sumOf(prices);
}

// The first rental's total and the second's. The cash book keeps the part cash of the
// first and the whole of the second, whose change went back to the customer.
QString firstRentalTotal() { return priceOfItems(0, kFirstRentalItems); }
// Items 6 and 7, right after the first customer's six: 40000 + 55000 = 95000.
QString secondRentalTotal() { return priceOfItems(kFirstRentalItems, 2); }
// 100000 + 95000 = 195000. The second rental counts with its price and not with the note of 100000
// handed over, since 5000 of that was change.
QString rentalsCash() { return sumOf({QLatin1String(kPartCash), secondRentalTotal()}); }
// 310000 less the part cash of 100000 leaves 210000, the credit that the two instalments pay off.
QString owed() { return difference(firstRentalTotal(), QLatin1String(kPartCash)); }

// An amount as the screens group it: "1,250,000".
QString grouped(const QString &plain)
{
    // The locale is fixed so that the separator is a comma on whatever machine runs the test.
    // Takes whole plain amounts: text that toLongLong cannot read, such as one already grouped,
    // would come out as "0".
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(plain.toLongLong());
}

// The expense's time, and the number its entry's Auto button draws from it.
QDateTime expenseMoment() { return QDateTime(secondDay().date(), QTime(10, 15, 20)); }
// The moment 15 December 2026, 10:15:20 gives "KAS-15122026-101520". A later step calls this again
// to find the same entry, so the number must depend on the fixed moment and not on the running
// clock.
QString expenseNumber()
{
    return QStringLiteral("KAS-") + expenseMoment().toString(QStringLiteral("ddMMyyyy-hhmmss"));
}

// Finds a descendant by object name and type. A null window, an unknown name or a widget of
// another type gives nullptr, so callers check the result where a missing widget should fail with
// a clear message.
template<class T>
T *on(QWidget *window, const char *name)
{
    return window ? window->findChild<T *>(QLatin1String(name)) : nullptr;
}

// Keeps the order of the names, so that several fields can be compared as one list and a failure
// shows the first that differs.
QStringList shownAll(QWidget *window, const QStringList &names)
{
    QStringList texts;
    for (const QString &name : names)
        texts << shown(window, qPrintable(name));
    return texts;
}

// Clicks the middle of the row's cell in column 1, on the viewport because that is the widget of
// an item view that takes the mouse. A failed check returns from this helper alone, so the caller
// wraps the call in OR_STOP to end its step as well.
void clickRow(QWidget *window, int row)
{
    auto *view = on<QTableView>(window, "LV1");
    QVERIFY(view);
    const QRect cell = view->visualRect(view->model()->index(row, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(view->currentIndex().row(), row);
}

// Picks a day in a period picker through its calendar: the drop-down button, the arrow
// keys to the day, Enter.
void pickDay(QWidget *window, const char *name, const QDate &day)
{
    auto *picker = on<QDateEdit>(window, name);
    QVERIFY2(picker && picker->calendarPopup(), name);
    // With the day already set there is nothing to pick, and the popup stays closed.
    if (picker->date() == day)
        return;
    // Five pixels in from the right edge, at half height, lies on the drop-down arrow and not on
    // the text.
    QTest::mouseClick(picker, Qt::LeftButton, {},
                      QPoint(picker->width() - 5, picker->height() / 2));
    QCalendarWidget *calendar = picker->calendarWidget();
    QVERIFY(calendar);
    QTRY_VERIFY(calendar->isVisible());
    // The day grid is an inner view of Qt's calendar widget and is found by the object name Qt
    // gives it. The keys must go to this view, not to the picker.
    auto *days = calendar->findChild<QAbstractItemView *>(
        QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(days);
    // One arrow key moves one day and the step count runs towards zero from either side. From the
    // 15th to the 14th daysTo gives -1, so Left is pressed once; three days forward would be three
    // presses of Right.
    for (qint64 step = picker->date().daysTo(day); step != 0; step += step < 0 ? 1 : -1)
        QTest::keyClick(days, step < 0 ? Qt::Key_Left : Qt::Key_Right);
    // The arrows just move the mark in the calendar; Return takes the day over into the picker,
    // which is then waited for.
    QTest::keyClick(days, Qt::Key_Return);
    QTRY_COMPARE(picker->date(), day);
}

// The links of the report hub are labels, so they are found as QLabel and clicked in the middle. A
// null hub or a hidden link fails here, and as in clickRow the caller needs OR_STOP to end its
// step.
void clickLink(QWidget *hub, const char *name)
{
    QVERIFY(hub);
    auto *link = on<QLabel>(hub, name);
    QVERIFY2(link && link->isVisible(), name);
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
}

// The trimmed texts of each printed line of a sheet, joined by "|".
QStringList printedLines(const PrintRecorder &printer, int page)
{
    // Blank pieces are dropped, but a line made of nothing else stays in the list as an empty
    // string. The entries therefore keep the sheet's own line order, which rowsMissing relies on
    // when it joins a line with the next.
    QStringList lines;
    for (const QList<PrintRecorder::Piece> &line : printer.pieces(page)) {
        QStringList texts;
        for (const PrintRecorder::Piece &piece : line)
            if (!piece.text.trimmed().isEmpty())
                texts << piece.text.trimmed();
        lines << texts.join(QLatin1Char('|'));
    }
    return lines;
}

// Puts the sheets end to end, so the last line of one is followed directly by the first line of
// the next.
QStringList printedLines(const PrintRecorder &printer, const QList<int> &pages)
{
    QStringList lines;
    for (int page : pages)
        lines += printedLines(printer, page);
    return lines;
}

// The lines of a printout that hold every one of the texts.
QStringList linesWithAll(const QStringList &lines, const QStringList &texts)
{
    // A text must equal a whole piece, not just occur in it: "0" does not match "150,000". The
    // order of the pieces does not matter, and an empty list of texts matches every line.
    QStringList found;
    for (const QString &line : lines) {
        const QStringList pieces = line.split(QLatin1Char('|'));
        bool all = true;
        for (const QString &text : texts)
            all = all && pieces.contains(text.trimmed());
        if (all)
            found << line;
    }
    return found;
}

// Where a listed row's cells are missing from the printout: each row must print on one
// line of its own, or run on to the next when a long text pushes its last cells past
// their tab. Empty when every row printed.
QString rowsMissing(const QStringList &lines, const QList<QStringList> &rows,
                    const QList<int> &columns)
{
    // Looks up each row by its non-blank cells, since blank ones leave no piece on the sheet.
    for (const QStringList &row : rows) {
        QStringList texts;
        for (int k : columns)
            if (!row.value(k).trimmed().isEmpty())
                texts << row.value(k);
        // The first text has to stand on line i itself, while the others may be on line i or the
        // next. Without the first condition a row would be counted twice: once at its own line,
        // and once at the line before it, whose pair also holds the whole row. Past the last line,
        // value() adds an empty text.
        int found = 0;
        for (int i = 0; i < lines.size(); ++i) {
            const QStringList one{lines.at(i)};
            const QStringList two{lines.at(i) + QLatin1Char('|') + lines.value(i + 1)};
            if (!linesWithAll(one, texts.mid(0, 1)).isEmpty()
                && !linesWithAll(two, texts).isEmpty())
                ++found;
        }
        // Exactly one hit is asked for, so a row printed twice is reported as well as one left
        // out. The first such row ends the search, and the whole printout goes into the message.
        if (found != 1)
            return texts.join(QLatin1Char(' ')) + QStringLiteral(" printed %1 times in\n")
                       .arg(found) + lines.join(QLatin1Char('\n'));
    }
    return {};
}

// The named columns of a table's rows as texts joined by "|", sorted by the first.
QStringList storedLines(const QString &table, const QStringList &columns)
{
    // The cells follow the order of the columns asked for, not that of the map, which sorts by
    // key. A null value becomes an empty cell, so the number of separators stays the same for each
    // row.
    QStringList lines;
    for (const QVariantMap &row : storedRows(table, columns)) {
        QStringList cells;
        for (const QString &column : columns)
            cells << row.value(column).toString();
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

// The cells of some columns of each row of the window's list LV1.
QList<QStringList> listedCells(QWidget *window, const QList<int> &columns)
{
    // A column that the row does not have gives an empty cell instead of a fault, so a wrong
    // column number shows up as a failed comparison.
    QList<QStringList> rows;
    for (const QStringList &row : viewRows(window)) {
        QStringList cells;
        for (int k : columns)
            cells << row.value(k);
        rows << cells;
    }
    return rows;
}

// Ends the step when a driving helper failed.
#define OR_STOP(call) \
    do { \
        call; \
        if (QTest::currentTestFailed()) \
            return; \
    } while (false)

} // namespace

// Adds the stored entries themselves and leaves the windows out of it. The expected amounts are
// plain digits, such as "405000", as the sum is compared as text.
void ShopDayTest::checkCashTotals(const QString &in, const QString &out)
{
    QCOMPARE(sumOf(storedColumn(Tbl::Kas, Col::Pemasukan)), in);
    QCOMPARE(sumOf(storedColumn(Tbl::Kas, Col::Pengeluaran)), out);
}

// Takes plain amounts and groups them itself; the balance is worked out from the two, so 405000
// and 35000 expect "370,000" in the third field. The comparison is retried for a while, which
// gives the window time to fill.
void ShopDayTest::checkCashBookShows(const QString &in, const QString &out)
{
    QVERIFY(m_main);
    QWidget *cashBook = openByRibbon(m_main, QStringLiteral("kas"), "FrmKas");
    QVERIFY(cashBook);
    QTRY_COMPARE(shownAll(cashBook, {"TxtPemasukan", "TxtPengeluaran", "TxtSaldo"}),
                 (QStringList{grouped(in), grouped(out), grouped(difference(in, out))}));
}

// Pays the first customer's debt of 210000 with 60000 and then 150000, following it through the
// list, the payment window, the receipts and the tables. Needs m_receivable and m_credit from the
// rental step, and leaves m_payments for the reports. The owner signed in here stays the operator
// for the steps after it.
void ShopDayTest::receivablePaidInTwo()
{
    QVERIFY(!m_receivable.isEmpty());
    QCOMPARE(m_credit, owed());
    switchOperator(QLatin1String(kOwner), QLatin1String(kOwnerPassword));
    QVERIFY(m_main);
    // Opened after the change of operator, because that replaces the main window and m_main with
    // it.
    QWidget *list = openByRibbon(m_main, QStringLiteral("piutang"), "DdPiutang");
    QVERIFY(list);
    QVERIFY(QTest::qWaitForWindowActive(list));
    QVERIFY(on<QTableView>(list, "LV1"));
    // Looked up anew at each call, as every instalment opens a payment window of its own and the
    // earlier one is gone by then.
    auto payment = [this] {
        return m_main->findChild<QWidget *>(QStringLiteral("DdPiutangBayar"));
    };
    // Reads the list afresh each time it is called, so that the same expression can be retried
    // until the list has caught up with a payment.
    auto listed = [list] { return listedCells(list, {1, 5, 7, 8, 9, 12}); };
    const QString part = QLatin1String(kFirstPayment);
    const QString rest = difference(m_credit, part);
    QCOMPARE(listed(), (QList<QStringList>{{m_receivable, kCustomers[0].kode,
                                            grouped(m_credit), "", grouped(m_credit),
                                            "Belum lunas"}}));
    QCOMPARE(shownAll(list, {"TxtTotalPiutangAwal", "TxtTotalPiutangDibayar",
                             "TxtTotalPiutang"}),
             (QStringList{grouped(m_credit), "0", grouped(m_credit)}));

    // Each instalment: Bayar on the row, the cash typed, saved, its receipt printed.
    struct Instalment
    {
        QString cash;
        QTime at;
        // Empty for the first instalment, because the window shows a blank there and not "0".
        QString paidBefore;
        QString number; // the receivable's, with digits of the month, year and second
    };
    // The invoice is pinned to its full text first. The payment numbers below are built on it, so
    // a different invoice number fails here and not as a puzzling mismatch in the payment window.
    const QString invoice = QStringLiteral("PJL20261214-0001-KAS-083000");
    QCOMPARE(m_receivable, invoice);
    const QList<Instalment> instalments{
        {part, QTime(9, 10, 0), QString(), QStringLiteral("BP-") + invoice + "-1318"},
        {rest, QTime(9, 25, 37), part, QStringLiteral("BP-") + invoice + "-1100"}};
    m_payments.clear();
    for (const Instalment &instalment : instalments) {
        // The clock has to move before Bayar is pressed: the payment window shows its number as
        // soon as it opens, and that number draws on the time.
        m_seams.clock->moment = QDateTime(secondDay().date(), instalment.at);
        OR_STOP(clickRow(list, 0));
        clickAtCentre(list, "CmdBayar");
        QWidget *d = payment();
        QVERIFY(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        const QString number = instalment.number;
        // What is owed before this payment: 210000, then 150000. The inner sum turns the empty
        // text of the first round into a number; difference would otherwise make a bare minus sign
        // of it.
        const QString before = difference(m_credit, sumOf({instalment.paidBefore}));
        QCOMPARE(shownAll(d, {"TxtFakturCicilan", "TxtFaktur", "TxtPelangganKode",
                              "TxtPiutangAwal", "TxtPiutangDibayar", "TxtPiutang"}),
                 (QStringList{number, m_receivable, kCustomers[0].kode, m_credit,
                              instalment.paidBefore, before}));
        typeInto(d, "TxtTunai", instalment.cash);
        // Cleared right before saving, so that a box found afterwards can come from nothing but
        // this save. A payment is saved without a message.
        m_seams.messages->shown.clear();
        clickAtCentre(d, "CmdSimpan");
        QVERIFY(m_seams.messages->shown.isEmpty());
        QVERIFY(on<BubbleButton>(d, "CmdCetak")->Enabled());
        // 210000 - 60000 = 150000 after the first payment, and 150000 - 150000 = 0 after the
        // second. The same figure is expected in the window and on the receipt.
        const QString after = difference(before, instalment.cash);
        QCOMPARE(shown(d, "TxtPiutangBaru"), after);

        // The page count is taken before the click, so that earlier printouts are left out when
        // the receipt's pages are looked up.
        const int pages = int(m_printer->pages.size());
        clickAtCentre(d, "CmdCetak");
        const QList<int> receipt = newPages(pages, QStringLiteral("Nota Bayar Piutang"));
        QCOMPARE(receipt.size(), 1);
        const QStringList lines = printedLines(*m_printer, receipt);
        QVERIFY2(lines.contains(number), qPrintable(lines.join('\n')));
        QVERIFY2(linesWithAll(lines, {"Tunai", grouped(instalment.cash)}).size() == 1,
                 qPrintable(lines.join('\n')));
        QVERIFY2(linesWithAll(lines, {"Sisa Piutang", grouped(after)}).size() == 1,
                 qPrintable(lines.join('\n')));
        clickAtCentre(d, "CmdKeluar");
        // The closed window must really be gone before the next round, or payment() could find it
        // again in place of the new one.
        flushDeletes();
        QVERIFY(!payment());
        m_payments << number;
        // The checks below belong between the two payments; after the second one nothing is owed
        // and the row they look for has left the list.
        if (m_payments.size() > 1)
            continue;

        // Between the instalments, the list of what is owed on screen and on paper.
        const QStringList owing{grouped(m_credit), grouped(part), grouped(after)};
        QTRY_COMPARE(listed(), (QList<QStringList>{{m_receivable, kCustomers[0].kode,
                                                    owing.at(0), owing.at(1), owing.at(2),
                                                    "Belum lunas"}}));
        QCOMPARE(shownAll(list, {"TxtTotalPiutangAwal", "TxtTotalPiutangDibayar",
                                 "TxtTotalPiutang"}),
                 owing);
        // The rows are read before printing, so the sheet is held against what the list showed at
        // that moment.
        const QList<QStringList> rows = viewRows(list);
        const int listPages = int(m_printer->pages.size());
        clickAtCentre(list, "CmdCetak");
        const QList<int> sheet = newPages(listPages, QStringLiteral("Laporan Piutang"));
        QCOMPARE(sheet.size(), 1);
        const QStringList listLines = printedLines(*m_printer, sheet);
        QVERIFY2(rowsMissing(listLines, rows, {1, 2, 4, 5, 6, 7, 8, 9}).isEmpty(),
                 qPrintable(rowsMissing(listLines, rows, {1, 2, 4, 5, 6, 7, 8, 9})));
        // Two lines carry 210,000, 60,000 and 150,000 together: the single row and the totals,
        // which are equal to it as long as one receivable is listed.
        QVERIFY2(linesWithAll(listLines, owing).size() == 2, qPrintable(listLines.join('\n')));
    }
    QVERIFY(m_payments.at(0) != m_payments.at(1));

    // Paid up, the receivable leaves the list of what is owed.
    QTRY_COMPARE(listed(), QList<QStringList>());
    // A paid receivable stays in the table: 210000 at first, 210000 paid, 0 left and the status
    // Lunas. It is just the list on screen that drops it.
    QCOMPARE(storedLines(Tbl::Piutang, {Col::Faktur, Col::PiutangAwal, Col::PiutangDibayar,
                                        Col::Piutang, Col::Status}),
             QStringList{m_receivable + "|" + m_credit + "|" + m_credit + "|0|Lunas"});
    // Sorted by their numbers, the second payment's comes first.
    const QString paidBy = QLatin1Char('|') + m_receivable + QLatin1Char('|')
                           + QLatin1String(kCustomers[0].kode) + QLatin1Char('|');
    QCOMPARE(storedLines(Tbl::BayarPiutang, {Col::Faktur, Col::FakturPiutang, Col::PelangganKode,
                                             Col::Tunai, Col::Operator}),
             (QStringList{m_payments.at(1) + paidBy + rest + "|" + kOwner,
                          m_payments.at(0) + paidBy + part + "|" + kOwner}));
    // The filter on the category leaves out the cash entries of the rentals. Here too the number
    // ending in -1100 sorts before the one ending in -1318, so the payment of 150000 comes first.
    QCOMPARE(storedLines(Tbl::Kas, {Col::Faktur, Col::Kategori, Col::Pemasukan,
                                    Col::Pengeluaran, Col::Operator})
                 .filter(QStringLiteral("|Bayar Piutang|")),
             (QStringList{m_payments.at(1) + "|Bayar Piutang|" + rest + "|0|" + kOwner,
                          m_payments.at(0) + "|Bayar Piutang|" + part + "|0|" + kOwner}));
    // 195000 from the rentals and 210000 from the two payments make 405000, with no expense booked
    // yet.
    checkCashTotals(sumOf({rentalsCash(), m_credit}), QStringLiteral("0"));
    checkShopRules();
}

// Books 35000 under a category that does not exist at the start, adding it from within the open
// entry window. This leaves the fifth entry in the cash book, which the report step counts on.
void ShopDayTest::expenseWithNewCategory()
{
    QVERIFY(m_main);
    // Set before the entry is opened, since its Auto button makes the number from this time.
    m_seams.clock->moment = expenseMoment();
    QWidget *cashBook = openByRibbon(m_main, QStringLiteral("kas"), "FrmKas");
    QVERIFY(cashBook);
    QVERIFY(QTest::qWaitForWindowActive(cashBook));
    const int rowsBefore = int(on<QTableView>(cashBook, "LV1")->model()->rowCount());

    clickAtCentre(cashBook, "CmdTambah");
    QWidget *entry = m_main->findChild<QWidget *>(QStringLiteral("FrmKasInput"));
    QVERIFY(entry);
    QVERIFY(QTest::qWaitForWindowActive(entry));
    clickAtCentre(entry, "CmdKodeAuto");
    const QString number = expenseNumber();
    QCOMPARE(shown(entry, "TxtFaktur"), number);
    typeInto(entry, "TxtPemasukanPengeluaran", QStringLiteral("PENGELUARAN"));
    auto *kategori = on<QComboBox>(entry, "TxtKategori");
    QVERIFY(kategori);
    // Proves that the category is new, so that finding it later can only be due to the dialog.
    QCOMPARE(kategori->findText(kExpenseCategory), -1);

    // The new category, added in the expense list of the categories dialog.
    clickAtCentre(entry, "CmdKategori");
    QWidget *categories = entry->findChild<QWidget *>(QStringLiteral("FrmKasInputKategori"));
    QVERIFY(categories);
    QVERIFY(QTest::qWaitForWindowActive(categories));
    // The fields ending in 2 belong to the dialog's expense list, which is stored in a table of
    // its own. The new name is looked for in both the list and that table before the dialog is
    // closed.
    typeInto(categories, "TxtKategori2", kExpenseCategory);
    clickAtCentre(categories, "CmdTambah2");
    auto *expenses = on<QTableView>(categories, "LV2");
    QVERIFY(expenses);
    QStringList listedCategories;
    for (int r = 0; r < expenses->model()->rowCount(); ++r)
        listedCategories << expenses->model()->index(r, 1).data().toString();
    QVERIFY2(listedCategories.contains(kExpenseCategory),
             qPrintable(listedCategories.join(',')));
    QVERIFY(storedColumn(Tbl::KasKategori2, Col::Nilai).contains(kExpenseCategory));
    categories->close();
    flushDeletes();
    QVERIFY(QTest::qWaitForWindowActive(entry));
    // The entry window was open all along, so its choices must take in the new category without
    // being opened again; the check allows it some time for that.
    QTRY_VERIFY(kategori->findText(kExpenseCategory) >= 0);
    chooseEntry(kategori, kExpenseCategory);
    QCOMPARE(kategori->currentText(), kExpenseCategory);

    typeInto(entry, "TxtKeterangan", kExpenseNote);
    // With PENGELUARAN chosen the income field is switched off, which fits the 0 that the stored
    // entry must have as its income.
    QVERIFY(!on<QLineEdit>(entry, "TxtPemasukan")->isEnabled());
    typeInto(entry, "TxtPengeluaran", QLatin1String(kExpense));
    m_seams.messages->shown.clear();
    clickAtCentre(entry, "CmdSimpan");
    QCOMPARE(m_seams.messages->shown.size(), 1);
    QCOMPARE(m_seams.messages->shown.at(0).text, kCashSaved);

    const int pages = int(m_printer->pages.size());
    clickAtCentre(entry, "CmdCetak");
    const QList<int> voucher = newPages(pages, QStringLiteral("Bukti Kas"));
    QCOMPARE(voucher.size(), 1);
    const QStringList lines = printedLines(*m_printer, voucher);
    // The voucher groups by dots and closes the amount with ",-".
    const QString voucherTotal = grouped(QLatin1String(kExpense)).replace(',', '.') + ",-";
    // Each heading must stand with its value on exactly one line. The amount of 35000 is expected
    // as "35.000,-".
    for (const QStringList &line : QList<QStringList>{{"Faktur Kas", ":", number},
                                                      {"Jenis", ":", "PENGELUARAN"},
                                                      {"Kategori", ":", kExpenseCategory},
                                                      {"Total", "Rp.", voucherTotal}})
        QVERIFY2(linesWithAll(lines, line).size() == 1,
                 qPrintable(line.join(' ') + "\n" + lines.join('\n')));
    // Asks for the first 30 of the note's 32 characters, as a part of a line and not as a whole
    // piece, so the note may lose its end to the next line.
    QVERIFY2(!lines.filter(kExpenseNote.left(30)).isEmpty(), qPrintable(lines.join('\n')));
    clickAtCentre(entry, "CmdKeluar");
    flushDeletes();
    QVERIFY(!m_main->findChild<QWidget *>(QStringLiteral("FrmKasInput")));

    // The entry's number occurs in no other row, so filtering by it leaves one line to compare in
    // full, from the number to the kind of entry.
    QCOMPARE(storedLines(Tbl::Kas, {Col::Faktur, Col::Kategori, Col::Pemasukan,
                                    Col::Pengeluaran, Col::Keterangan, Col::Operator,
                                    Col::PemasukanPengeluaran})
                 .filter(number),
             QStringList(number + "|" + kExpenseCategory + "|0|" + kExpense + "|" + kExpenseNote
                         + "|" + kOwner + "|PENGELUARAN"));
    // The cash book opened before the entry must take up the new row by itself.
    QTRY_COMPARE(on<QTableView>(cashBook, "LV1")->model()->rowCount(), rowsBefore + 1);
    const QString income = sumOf({rentalsCash(), m_credit});
    checkCashTotals(income, QLatin1String(kExpense));
    checkCashBookShows(income, QLatin1String(kExpense));
    checkShopRules();
}

// Goes through the cash book, the receivables, the open rentals and the hub's reports, comparing
// what they list with what they print. The step books nothing: the stored totals checked at its
// start are checked again at its end.
void ShopDayTest::listsAndReportsPrinted()
{
    QVERIFY(m_main);
    QCOMPARE(m_payments.size(), 2);
    m_seams.clock->moment = QDateTime(secondDay().date(), QTime(17, 45, 0));
    const QString income = sumOf({rentalsCash(), m_credit});
    const QString expense = QLatin1String(kExpense);
    const QString balance = difference(income, expense);
    // Income, expense and balance as shown: "405,000", "35,000" and "370,000". The cash book and
    // the cash flow report must agree on these.
    const QStringList dayTotals{grouped(income), grouped(expense), grouped(balance)};
    checkCashTotals(income, expense);

    // The cash book of the last month, on screen and on paper.
    QWidget *cashBook = openByRibbon(m_main, QStringLiteral("kas"), "FrmKas");
    QVERIFY(cashBook);
    QVERIFY(QTest::qWaitForWindowActive(cashBook));
    auto *cashRows = on<QTableView>(cashBook, "LV1");
    // Two rentals, two payments and one expense.
    QTRY_COMPARE(cashRows->model()->rowCount(), 5);
    QCOMPARE(shownAll(cashBook, {"TxtPemasukan", "TxtPengeluaran", "TxtSaldo"}), dayTotals);
    const QList<QStringList> cashListed = viewRows(cashBook);
    QStringList fakturs;
    for (const QStringList &row : cashListed)
        fakturs << row.value(1);
    // The list follows the order in which the entries were made, so the payments come as
    // m_payments holds them and not sorted by number. The invoices are copied first, so appending
    // does not change m_invoices.
    QCOMPARE(fakturs, QStringList(m_invoices) << m_payments << expenseNumber());
    int pages = int(m_printer->pages.size());
    const int cashBoxes = m_seams.messages->shown.size();
    // The answer is queued before the click, because the question comes up and is answered while
    // the click is still being handled.
    answerNext(m_seams, {MsgAnswer::Yes});
    clickAtCentre(cashBook, "CmdCetak");
    QCOMPARE(boxesSince(cashBoxes), QStringList{"Cetak Laporan ke printer ?         "});
    QCOMPARE(m_seams.messages->shown.last().title, QStringLiteral("Konfirmasi"));
    QList<int> printed = newPages(pages, QStringLiteral("Laporan Kas"));
    QCOMPARE(printed.size(), 1);
    QStringList lines = printedLines(*m_printer, printed);
    QVERIFY2(rowsMissing(lines, cashListed, {1, 2, 5, 6, 8}).isEmpty(),
             qPrintable(rowsMissing(lines, cashListed, {1, 2, 5, 6, 8})));
    for (const QStringList &line : QList<QStringList>{{"Pemasukan", ":", dayTotals.at(0)},
                                                      {"Pengeluaran", ":", dayTotals.at(1)},
                                                      {"Saldo", ":", dayTotals.at(2)}})
        QVERIFY2(linesWithAll(lines, line).size() == 1, qPrintable(lines.join('\n')));

    // The receivables: nothing is owed any more, and an empty list prints no sheet.
    QWidget *receivables = openByRibbon(m_main, QStringLiteral("piutang"), "DdPiutang");
    QVERIFY(receivables);
    QVERIFY(QTest::qWaitForWindowActive(receivables));
    QTRY_COMPARE(on<QTableView>(receivables, "LV1")->model()->rowCount(), 0);
    QCOMPARE(shownAll(receivables, {"TxtTotalPiutangAwal", "TxtTotalPiutangDibayar",
                                    "TxtTotalPiutang"}),
             (QStringList{"0", "0", "0"}));
    pages = int(m_printer->pages.size());
    clickAtCentre(receivables, "CmdCetak");
    QCOMPARE(int(m_printer->pages.size()), pages);

    // The open rentals: the first customer's came back, the second's two are out.
    QWidget *openRentals = openByRibbon(m_main, QStringLiteral("datasewa"), "FrmDataSewa");
    QVERIFY(openRentals);
    auto *openView = on<QTableView>(openRentals, "LV1");
    QTRY_COMPARE(openView->model()->rowCount(), 2);
    // The second customer's items follow the first six, so the rows hold kItems[6] and kItems[7],
    // TB07 and TB08, both under the second invoice.
    for (int r = 0; r < 2; ++r) {
        QCOMPARE(openView->model()->index(r, 1).data().toString(), m_invoices.value(1));
        QVERIFY(openView->model()->index(r, 3).data().toString().contains(
            QLatin1String(kItems[kFirstRentalItems + r].kode)));
    }
    QCOMPARE(storedLines(Tbl::DATASEWA, {Col::BarangKode, Col::PelangganKode}),
             (QStringList{QStringLiteral("%1|%2").arg(kItems[kFirstRentalItems].kode,
                                                     kCustomers[1].kode),
                          QStringLiteral("%1|%2").arg(kItems[kFirstRentalItems + 1].kode,
                                                     kCustomers[1].kode)}));

    // The report hub, as the full layout's ribbon opens it.
    m_main->dispatch(QStringLiteral("laporan"));
    QWidget *hub = m_main->findChildWindow(QStringLiteral("EeLaporan"));
    QVERIFY(hub);
    QVERIFY(QTest::qWaitForWindowExposed(hub));
    // Gives nullptr when the link opened no such window, so each use is followed by a check.
    auto report = [this](const char *name) {
        return m_main->findChildWindow(QLatin1String(name));
    };
    // Takes hub by reference, so the links clicked afterwards go to the window just found. Should
    // none be found, clickLink fails on the null pointer.
    auto reopenHub = [this, &hub] {
        m_main->dispatch(QStringLiteral("laporan"));
        hub = m_main->findChildWindow(QStringLiteral("EeLaporan"));
    };

    // The overdue report reads every open rental; none carries a due date yet.
    OR_STOP(clickLink(hub, "A9"));
    QWidget *overdue = report("EeLaporanDendaCDBelum");
    QVERIFY(overdue);
    QCOMPARE(viewRows(overdue).size(), 0);
    m_seams.messages->shown.clear();
    pages = int(m_printer->pages.size());
    answerNext(m_seams, {MsgAnswer::Yes});
    clickAtCentre(overdue, "CmdCetak");
    QCOMPARE(m_seams.messages->shown.size(), 1);
    QCOMPARE(boxesSince(0),
             QStringList{"Cetak laporan denda Buku yg belum kembali ?          "});
    QCOMPARE(m_seams.messages->shown.last().title, QStringLiteral("Konfirmasi"));
    // The question is asked and answered with Yes even though nothing is listed, but no page may
    // come of it.
    QCOMPARE(int(m_printer->pages.size()), pages);

    // The cash flow of both days.
    reopenHub();
    OR_STOP(clickLink(hub, "A6"));
    QWidget *flow = report("EeLaporanKas");
    QVERIFY(flow);
    // The period has to begin on the day of the rentals, or their two entries would be missing
    // from the five.
    OR_STOP(pickDay(flow, "TxtTanggal1", firstDay().date()));
    QTRY_COMPARE(viewRows(flow).size(), 5);
    QCOMPARE(shownAll(flow, {"TxtPemasukan", "TxtPengeluaran", "TxtSaldo"}), dayTotals);
    const QList<QStringList> flowRows = viewRows(flow);
    pages = int(m_printer->pages.size());
    clickAtCentre(flow, "CmdCetak");
    QCOMPARE(int(m_printer->pages.size()), pages + 1);
    // Pages are counted from zero, so the count taken before the click is also the index of the
    // sheet just printed. The check before it makes sure that there is exactly one.
    lines = printedLines(*m_printer, pages);
    QVERIFY2(rowsMissing(lines, flowRows, {1, 2, 4, 5, 6}).isEmpty(),
             qPrintable(rowsMissing(lines, flowRows, {1, 2, 4, 5, 6})));
    for (const QStringList &line : QList<QStringList>{{"Total Pemasukan", dayTotals.at(0)},
                                                      {"Total Pengeluaran", dayTotals.at(1)},
                                                      {"Saldo Temporer", dayTotals.at(2)}})
        QVERIFY2(linesWithAll(lines, line).size() == 1, qPrintable(lines.join('\n')));

    // The daily cash of each operator on each day adds up to the cash book.
    reopenHub();
    OR_STOP(clickLink(hub, "A3"));
    QWidget *daily = report("EeLaporanKasHarian");
    QVERIFY(daily);
    struct Day
    {
        QString operatorName;
        QDate day;
        QString in;
        QString out;
    };
    // The rentals were the cashier's, on the first day: 195000. The payments and the expense were
    // the owner's, on the second: 210000 in and 35000 out. The other two pairs must come out as
    // zero, which shows that the report separates both operators and days.
    const QList<Day> days{{QLatin1String(kCashier), firstDay().date(), rentalsCash(), "0"},
                          {QLatin1String(kCashier), secondDay().date(), "0", "0"},
                          {QLatin1String(kOwner), firstDay().date(), "0", "0"},
                          {QLatin1String(kOwner), secondDay().date(), m_credit, expense}};
    QStringList ins, outs;
    for (const Day &d : days) {
        typeInto(daily, "TxtNama", d.operatorName);
        OR_STOP(pickDay(daily, "TxtTanggal1", d.day));
        clickAtCentre(daily, "CmdProses");
        const QStringList summary{grouped(d.in), grouped(d.out),
                                  grouped(difference(d.in, d.out))};
        QCOMPARE(shownAll(daily, {"LblPemasukan", "LblPengeluaran", "LblTotal"}), summary);
        QCOMPARE(shown(daily, "LblNama"), d.operatorName);
        ins << d.in;
        outs << d.out;
        // A day without cash is checked on screen alone; nothing is printed for it.
        if (d.in == QLatin1String("0") && d.out == QLatin1String("0"))
            continue;
        const QList<QStringList> dailyRows = viewRows(daily);
        pages = int(m_printer->pages.size());
        clickAtCentre(daily, "CmdCetak");
        QCOMPARE(int(m_printer->pages.size()), pages + 1);
        lines = printedLines(*m_printer, pages);
        QVERIFY2(rowsMissing(lines, dailyRows, {1, 2, 3, 5}).isEmpty(),
                 qPrintable(rowsMissing(lines, dailyRows, {1, 2, 3, 5})));
        for (const QStringList &line : QList<QStringList>{{"Operator", d.operatorName},
                                                          {"Pemasukan", summary.at(0)},
                                                          {"Pengeluaran", summary.at(1)},
                                                          {"Total", summary.at(2)}})
            QVERIFY2(linesWithAll(lines, line).size() == 1, qPrintable(lines.join('\n')));
    }
    // 195000 + 0 + 0 + 210000 = 405000, and the one expense is 35000. An entry counted under two
    // operators or days, or under none, would break this sum.
    QCOMPARE(sumOf(ins), income);
    QCOMPARE(sumOf(outs), expense);

    // The circulation log of both days: two rentals and two returns.
    reopenHub();
    OR_STOP(clickLink(hub, "A7"));
    QWidget *circulation = report("EeLaporanSirkulasi");
    QVERIFY(circulation);
    OR_STOP(pickDay(circulation, "TxtTanggal1", firstDay().date()));
    QTRY_COMPARE(viewRows(circulation).size(), 4);
    const QList<QStringList> logRows = viewRows(circulation);
    QStringList logged;
    // Document number, kind of movement and number of items, put together so that the order of the
    // log is checked along with its contents.
    for (const QStringList &row : logRows)
        logged << row.value(1) + " " + row.value(6) + " " + row.value(7);
    // Four of the first customer's items came back first, then the other two.
    const int firstBack = 4;
    // Both rentals went out and the first came back whole.
    const QString itemsMoved = QString::number(2 * kFirstRentalItems + 2);
    // Six and two items go out, four and two come back: 14 in all, the same as 2 * 6 + 2 in
    // itemsMoved.
    QCOMPARE(logged, (QStringList{m_invoices.value(0) + " Peminjaman "
                                      + QString::number(kFirstRentalItems),
                                  m_invoices.value(1) + " Peminjaman 2",
                                  m_returns.value(0) + " Pengembalian "
                                      + QString::number(firstBack),
                                  m_returns.value(1) + " Pengembalian "
                                      + QString::number(kFirstRentalItems - firstBack)}));
    QCOMPARE(shown(circulation, "TxtTotalGrandTotal"), itemsMoved);
    pages = int(m_printer->pages.size());
    clickAtCentre(circulation, "CmdCetak");
    QCOMPARE(int(m_printer->pages.size()), pages + 1);
    lines = printedLines(*m_printer, pages);
    QVERIFY2(rowsMissing(lines, logRows, {1, 2, 4, 6, 7}).isEmpty(),
             qPrintable(rowsMissing(lines, logRows, {1, 2, 4, 6, 7})));
    QVERIFY2(linesWithAll(lines, {"Total Item", itemsMoved}).size() == 1,
             qPrintable(lines.join('\n')));

    // The rankings of the period: each customer rented once, six items and two; each
    // printed as it lists. The items carry no rental count of their own, so their
    // ranking lists nothing and prints no sheet.
    const Customer &first = kCustomers[0], &second = kCustomers[1];
    const QStringList firstCells{first.kode, first.nama, first.alamat};
    const QStringList secondCells{second.kode, second.nama, second.alamat};
    const QString firstDayText = firstDay().toString(QStringLiteral("dd-MMM-yyyy"));
    const QString secondDayText = secondDay().toString(QStringLiteral("dd-MMM-yyyy"));
    struct Ranking
    {
        const char *link;
        const char *window;
        // The column before the second is left out. A cell may go on after the text given here,
        // but the number of cells must match.
        QList<QStringList> rows; // each cell's start as shown, from the second cell on
    };
    const QList<Ranking> rankings{
        {"A12", "EeLaporanAnggotaRatingPinjam",
         {firstCells + QStringList{"1 kali pinjam"},
          secondCells + QStringList{"1 kali pinjam"}}},
        {"A13", "EeLaporanAnggotaRatingItem",
         {firstCells + QStringList{"6 item buku"}, secondCells + QStringList{"2 item buku"}}},
        {"A14", "EeLaporanAnggotaRating",
         {firstCells + QStringList{"1 kali pinjam", "6 item buku"},
          secondCells + QStringList{"1 kali pinjam", "2 item buku"}}},
        {"A15", "EeLaporanAnggotaRatingTanggal",
         {firstCells + QStringList{firstDayText, secondDayText},
          secondCells + QStringList{firstDayText, "Never"}}},
        {"A19", "EeLaporanBarangRatingPinjam", {}}};
    for (const Ranking &r : rankings) {
        const int rankingBoxes = m_seams.messages->shown.size();
        reopenHub();
        OR_STOP(clickLink(hub, r.link));
        QWidget *ranking = report(r.window);
        QVERIFY2(ranking, r.window);
        const QList<QStringList> ranked = viewRows(ranking);
        QList<QStringList> starts;
        // Cuts each shown cell to the length of the expected text, so "6 item buku" is compared
        // with the cell's first 11 characters. A row or cell that is not expected is cut to
        // nothing but still added, and the comparison then fails on the length of the lists.
        for (int i = 0; i < ranked.size(); ++i) {
            QStringList cells;
            const QStringList &expected = r.rows.value(i);
            for (int k = 1; k < ranked.at(i).size(); ++k)
                cells << ranked.at(i).at(k).left(expected.value(k - 1).size()).trimmed();
            starts << cells;
        }
        QCOMPARE(starts, r.rows);
        pages = int(m_printer->pages.size());
        clickAtCentre(ranking, "CmdLihat");
        // One sheet for a ranking with rows and none for an empty one.
        QVERIFY2(m_printer->pages.size() == pages + (r.rows.isEmpty() ? 0 : 1), r.window);
        // A ranking that lists nothing is no error either.
        QCOMPARE(boxesSince(rankingBoxes), QStringList());
        if (r.rows.isEmpty())
            continue;
        lines = printedLines(*m_printer, pages);
        // The columns are taken from the ranking itself, since the windows differ in how many they
        // show; the first is left out, as in the comparison above.
        QList<int> columns;
        for (int k = 1; k < ranked.value(0).size(); ++k)
            columns << k;
        QVERIFY2(rowsMissing(lines, ranked, columns).isEmpty(),
                 qPrintable(rowsMissing(lines, ranked, columns)));
    }
    checkCashTotals(income, expense);
    checkShopRules();
}

// Adds three items from a workbook to the ten of the shop, then exports the item list and compares
// the file with the table. The clock set first decides the name of the exported file.
void ShopDayTest::importAndExport()
{
    QVERIFY(m_main);
    m_seams.clock->moment = QDateTime(secondDay().date(), QTime(18, 5, 0));
    // The workbook, the home folder and the export all lie in this folder, which is removed with
    // its contents when the step ends, even if it ends early.
    QTemporaryDir files;
    QVERIFY(files.isValid());
    const QString documents = useHomeFolder(files.path() + QStringLiteral("/home"));

    // Three new items from a workbook, through the back office's item import.
    const QString workbook = files.path() + QStringLiteral("/tabung.xlsx");
    // The first row holds the headings, so three items are expected from four rows.
    const QList<QStringList> sheet{{"Kode", "Judul", "Pengarang", "Penerbit"},
                                   {"TB11", "Tabung Elpiji 3 kg", "", "Pertamina"},
                                   {"TB12", "Tabung Oksigen 2 m3", "", "Samator"},
                                   {"TB13", "Tabung Argon 2 m3", "", "Samator"}};
    QVERIFY(writeTestWorkbook(workbook, {{QStringLiteral("Tabung"), sheet}}));
    m_main->dispatch(QStringLiteral("backoffice"));
    QWidget *backOffice = m_main->findChildWindow(QStringLiteral("FrmBackOffice"));
    QVERIFY(backOffice);
    QVERIFY(QTest::qWaitForWindowExposed(backOffice));
    auto *importLink = backOffice->findChild<QWidget *>(QStringLiteral("A1"));
    QVERIFY(importLink && importLink->isVisible());
    QTest::mouseClick(importLink, Qt::LeftButton, {}, QPoint(5, 5));
    QWidget *import = m_main->findChildWindow(QStringLiteral("FfImport1"));
    QVERIFY(import);
    // The file name is queued before the click, as the answer to the dialog that CmdCari opens.
    m_seams.messages->openAnswers.enqueue(workbook);
    clickAtCentre(import, "CmdCari");
    auto *sheets = on<QComboBox>(import, "cmbSheets");
    QVERIFY(sheets);
    chooseEntry(sheets, QStringLiteral("Tabung"));
    QCOMPARE(viewColumn(import, 1), (QStringList{"TB11", "TB12", "TB13"}));
    m_seams.messages->shown.clear();
    answerNext(m_seams, {MsgAnswer::Yes});
    clickAtCentre(import, "CmdProses");
    // The question answered with Yes comes first and the result second, which is why the result is
    // read at index 1.
    QCOMPARE(m_seams.messages->shown.size(), 2);
    QCOMPARE(m_seams.messages->shown.at(1).text, QStringLiteral("Imported\n3 baris disimpan."));
    QCOMPARE(m_seams.messages->shown.at(1).title, QStringLiteral("Status"));
    // Sorted by code, the ten items of the first day come first; mid(10) leaves TB11 to TB13.
    QCOMPARE(storedLines(Tbl::MASTERBARANG, {Col::Kode, QStringLiteral("Judul"), Col::PENERBIT})
                 .mid(10),
             (QStringList{"TB11|Tabung Elpiji 3 kg|Pertamina",
                          "TB12|Tabung Oksigen 2 m3|Samator", "TB13|Tabung Argon 2 m3|Samator"}));
    checkShopRules();

    // The items exported from the item list, every one as stored.
    QWidget *items = openByRibbon(m_main, QStringLiteral("barang"), "AaBarang");
    QVERIFY(items);
    auto *itemRows = on<QTableView>(items, "LV1");
    QVERIFY(itemRows);
    // Set up before the wait for the window, so that the fills which happen meanwhile are counted
    // too.
    QSignalSpy refilled(itemRows->model(), &QAbstractItemModel::modelReset);
    QVERIFY(QTest::qWaitForWindowActive(items));
    // Past the list's delayed first fill, which sets its filters back: the list fills as
    // it is shown and activated, then once more from that fill.
    QTRY_VERIFY(refilled.count() >= 3);
    QCOMPARE(viewRows(items).size(), 13);
    // Chosen after the delayed fill, which would have set both filters back. With them the export
    // must hold all 13 items, those rented out included.
    typeInto(items, "TxtStatus", QStringLiteral("SEMUA"));
    typeInto(items, "TxtIsi", QStringLiteral("SEMUA"));
    m_seams.messages->shown.clear();
    m_seams.processes->started.clear();
    // Saved in the documents folder, as where no program opens it untitled.
    setKnownSpreadsheetPrograms(QList<SpreadsheetProgram>{});
    clickAtCentre(items, "CmdEksportFilter");
    // Undone straight after the export and before the next check, because a failed check returns
    // at once and would leave the empty list in force for whatever runs later.
    setKnownSpreadsheetPrograms(std::nullopt);
    QCOMPARE(m_seams.messages->shown.size(), 1);
    // Date and time come from the clock set at the start of the step, 18:05:00 on 15 December
    // 2026.
    const QString file = documents + QStringLiteral("/Data Barang 2026-12-15 18.05.00.xlsx");
    QCOMPARE(m_seams.messages->shown.at(0).text,
             QStringLiteral("Data barang telah diekspor ke:\r\n") + file);
    const WorkbookXml book = readWorkbookXml(file);
    QVERIFY(book.valid);
    const QStringList stored = storedLines(
        Tbl::MASTERBARANG, {Col::Kode, Col::Nama, Col::Isi, Col::HargaPokok, Col::HargaJual,
                            Col::Status, Col::PelangganKode, Col::PelangganNama,
                            Col::PelangganAlamat, Col::PelangganTelpon});
    // Ten items and three imported ones. The count also keeps the comparison below from passing on
    // two empty lists.
    QCOMPARE(stored.size(), 13);
    QStringList exported;
    // Row 1 holds the headings, so the items start in row 2. Columns A to J are read in the order
    // in which the stored columns were asked for, which lets both sides be compared line by line.
    for (int row = 2; row <= book.lastRow(); ++row) {
        QStringList cells;
        for (const char letter : {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'})
            cells << book.text(QStringLiteral("%1%2").arg(QLatin1Char(letter)).arg(row));
        exported << cells.join(QLatin1Char('|'));
    }
    // The file's own row order is not tested. Sorting the joined lines orders them by code, the
    // first cell, as storedLines does.
    exported.sort();
    QCOMPARE(exported, stored);
    // The second customer's two items are still out, named with their renter.
    QCOMPARE(exported.filter(QStringLiteral("|Out|") + QLatin1String(kCustomers[1].kode)
                             + QLatin1Char('|')).size(),
             2);
    checkShopRules();
}
