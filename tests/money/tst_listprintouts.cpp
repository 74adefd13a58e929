/*
 * Runs the same checks on the cash book and receivables printouts, each described by a
 * ListPrintout record holding its expected lines, row limit, face and size. A data function names
 * the printouts. The test then calls prepare, which looks up the record and opens the desk,
 * listRows, which fills the model, and print, which sends that model through the printout under
 * test. What the desk's recorder and message box caught is compared with the record. prepare must
 * come first, since the other helpers read m_printout, and cleanup closes the desk and clears that
 * pointer.
 */
#include "Fixtures.h"
#include "MoneySheets.h"

#include "data/RecordSet.h"
#include "money/CashBookPrintouts.h"
#include "money/ReceivablesPrintout.h"
#include "ui/Fonts.h"

#include <QtTest>

// What the printouts of the money lists do as columnar reports of the rows listed,
// written once and checked on each; what one printout alone prints is tested in its
// own file.

namespace {

struct ListPrintout
{
    QStringList headings;
    // Gives the cells of row n as the list model holds them, with n counted from 1; printed gives
    // the same row as its line on the sheet. Both are plain function pointers, so a lambda put
    // here cannot capture anything.
    QStringList (*listed)(int n);
    // Prints the rows as the list window would, with its own view of them.
    void (*print)(const QAbstractItemModel &rows);
    QString document;
    // The sheet's lines above and below the rows, and the line of listed row n.
    QStringList top;
    QStringList bottom;
    QString (*printed)(int n);
    QStringList (*layout)(const PrintRecorder &recorder, int page);
    // Without a header row: the blank lines that stand in its place, and the lines of
    // the top that follow them.
    int blanksWithoutHeader;
    int topAfterHeader;
    // The most rows one sheet takes: with the cash book's 50, 50 rows give one page and 51 give
    // two.
    int rowCap;
    // Row counts that must fill exactly one page; the last of them is rowCap itself.
    QList<int> oneSheetCounts;
    QString face;
    double points;
    bool a4;
    // The printout printed after a failed one.
    const char *next;
};

void printCash(CashBookPrintout which, const QAbstractItemModel &rows)
{
    printCashBook(which, cashBookView(&rows));
}

void printReceivablesOf(const QAbstractItemModel &rows)
{
    printReceivables(receivablesView(&rows));
}

// The records are function statics, built on the first call and kept until the program ends, so
// prepare can hold a pointer to the one returned.
const ListPrintout &printout(const QString &name)
{
    static const ListPrintout cashBook{
        cashListHeadings(),
        [](int n) { return cashListedRow(n); },
        [](const QAbstractItemModel &rows) { printCash(CashBookPrintout::Full, rows); },
        QStringLiteral("Laporan Kas"),
        cashSheetTop(),
        cashSheetBottom(),
        cashSheetRow,
        cashSheetLayout,
        2,
        4,
        50,
        {38, 39, 50},
        QStringLiteral("Arial"),
        8.0,
        true,
        "cash income"};
    static const ListPrintout cashIncome = [] {
        // Copies the cash book and changes only the call and the document name, so cap, lines,
        // font and next stay shared. cashBook must be declared above, since the statics are
        // initialised in order.
        ListPrintout p = cashBook;
        p.print = [](const QAbstractItemModel &rows) {
            printCash(CashBookPrintout::Income, rows);
        };
        p.document = QStringLiteral("Laporan Kas Masuk");
        return p;
    }();
    static const ListPrintout cashExpense = [] {
        ListPrintout p = cashBook;
        p.print = [](const QAbstractItemModel &rows) {
            printCash(CashBookPrintout::Expense, rows);
        };
        p.document = QStringLiteral("Laporan Kas Keluar");
        return p;
    }();
    static const ListPrintout receivables{
        receivableListHeadings(),
        [](int n) { return receivableListedRow(n); },
        printReceivablesOf,
        QStringLiteral("Laporan Piutang"),
        receivablesSheetTop(),
        receivablesSheetBottom(),
        receivablesSheetRow,
        receivablesSheetLayout,
        3,
        5,
        60,
        {49, 50, 55, 60},
        QStringLiteral("Verdana"),
        7.0,
        false,
        "receivables"};
    if (name == QLatin1String("cash income"))
        return cashIncome;
    if (name == QLatin1String("cash expense"))
        return cashExpense;
    // A name that matches none of the others falls back to the cash book, so a misspelt one does
    // not fail by itself.
    return name == QLatin1String("receivables") ? receivables : cashBook;
}

// The printouts whose whole sheets the tests know.
const QStringList kPrintouts{"cash book", "receivables"};

// A row of a case on one printout, named "<printout>: <case>", the printout its first
// column.
QTestData &row(const QString &printout, const QString &caseName)
{
    // Fills only the printout column; a test with more columns must stream their values onto the
    // returned row, in the order the columns were added.
    return QTest::newRow(qPrintable(printout + QStringLiteral(": ") + caseName)) << printout;
}

} // namespace

class TestListPrintouts : public QObject
{
    Q_OBJECT

private:
    MoneySheetDesk m_desk;
    const ListPrintout *m_printout = nullptr;

    static void printoutColumn() { QTest::addColumn<QString>("printout"); }

    void prepare()
    {
        QFETCH(QString, printout);
        // QFETCH has just declared a local variable called printout, so the function of that name
        // is reached through the global scope.
        m_printout = &::printout(printout);
        QVERIFY(m_desk.open(m_printout->headings));
    }

    void listRows(int count)
    {
        QVector<QStringList> rows;
        // Counts from 1 to match listed and printed; a count of 0 leaves the model empty.
        for (int n = 1; n <= count; ++n)
            rows.append(m_printout->listed(n));
        m_desk.rows.setRows(rows);
    }

    void print() { m_printout->print(m_desk.rows); }

    QStringList layout(int page) const { return m_printout->layout(*m_desk.recorder, page); }

private slots:
    // Runs once before the first case, so the substitutions are in place before a printout asks
    // for its face.
    void initTestCase() { installFontSubstitutions(); }

    void cleanup()
    {
        m_desk.close();
        m_printout = nullptr;
    }

    void emptyListPrintsNothing_data()
    {
        printoutColumn();
        // Income and expense are named here as well, because this check needs no knowledge of
        // their sheet lines.
        for (const char *p : {"cash book", "cash income", "cash expense", "receivables"})
            row(QLatin1String(p), "empty");
    }

    void emptyListPrintsNothing()
    {
        prepare();
        listRows(0);
        print();
        QVERIFY(m_desk.recorder->pages.isEmpty());
        QVERIFY(m_desk.recorder->documents.isEmpty());
        QVERIFY(m_desk.seams.messages->shown.isEmpty());
    }

    // One row more than a sheet holds: the second sheet repeats the heads and the totals.
    void oneRowOverTheCapOnTwoPages_data()
    {
        printoutColumn();
        for (const QString &p : kPrintouts)
            row(p, "cap and one");
    }

    void oneRowOverTheCapOnTwoPages()
    {
        prepare();
        const int cap = m_printout->rowCap;
        // The cash book gets 51 rows: 1 to 50 belong on the first page and 51 stands alone on the
        // second, between the same top and bottom.
        listRows(cap + 1);
        print();
        QCOMPARE(m_desk.recorder->pages.size(), 2);
        QStringList first = m_printout->top;
        for (int n = 1; n <= cap; ++n)
            first << m_printout->printed(n);
        QCOMPARE(layout(0), first + m_printout->bottom);
        QCOMPARE(layout(1),
                 m_printout->top + QStringList{m_printout->printed(cap + 1)} + m_printout->bottom);
        // Two pages, yet one document name and one finish: both sheets belong to a single print
        // job.
        QCOMPARE(m_desk.recorder->documents, QStringList{m_printout->document});
        QCOMPARE(m_desk.recorder->finished, 1);
        QCOMPARE(m_desk.recorder->pages.at(0).a4, m_printout->a4);
        for (const PrintedText &text : m_desk.recorder->pages.at(0).texts) {
            QCOMPARE(text.faceAsked, m_printout->face);
            QCOMPARE(text.size, m_printout->points);
        }
    }

    void oneSheetWithoutABlankOne_data()
    {
        printoutColumn();
        QTest::addColumn<int>("rowCount");
        // Each count becomes its own case, such as "cash book: 38 rows", so a failure tells which
        // length broke.
        for (const QString &p : kPrintouts)
            for (int count : printout(p).oneSheetCounts)
                row(p, QStringLiteral("%1 rows").arg(count)) << count;
    }

    void oneSheetWithoutABlankOne()
    {
        QFETCH(int, rowCount);
        prepare();
        listRows(rowCount);
        print();
        QCOMPARE(m_desk.recorder->pages.size(), 1);
        // The line total leaves no room for an extra blank or repeated line: top, one line per
        // row, bottom.
        QCOMPARE(layout(0).size(),
                 m_printout->top.size() + rowCount + m_printout->bottom.size());
        QCOMPARE(layout(0).last(), m_printout->bottom.last());
        QCOMPARE(m_desk.recorder->finished, 1);
    }

    void withoutHeaderRowBlankLinesThenTheTitle_data()
    {
        printoutColumn();
        for (const QString &p : kPrintouts)
            row(p, "no header row");
    }

    void withoutHeaderRowBlankLinesThenTheTitle()
    {
        prepare();
        // Must follow prepare, which opens the desk, and come before print, so that the printout
        // finds no header setting.
        QVERIFY(executeSql(QStringLiteral("DELETE FROM Pengaturan WHERE Jenis = ?"), {"Header"}));
        listRows(1);
        print();
        QCOMPARE(layout(0), (QStringList(m_printout->blanksWithoutHeader, QString())
                             + m_printout->top.mid(m_printout->topAfterHeader)
                             + QStringList{m_printout->printed(1)} + m_printout->bottom));
    }

    void aFailingPrinterSaysSoAndTheNextPrintoutWorks_data()
    {
        printoutColumn();
        for (const QString &p : kPrintouts)
            row(p, "printer off");
    }

    void aFailingPrinterSaysSoAndTheNextPrintoutWorks()
    {
        prepare();
        // One row over the cap, so that the printout after the failure has to produce two pages
        // and not just one.
        const int count = m_printout->rowCap + 1;
        listRows(count);
        m_desk.recorder->failAtOpen = QStringLiteral("printer mati");
        print();
        QVERIFY(m_desk.recorder->pages.isEmpty());
        QCOMPARE(m_desk.seams.messages->shown.size(), 1);
        QCOMPARE(m_desk.seams.messages->shown.at(0).title, QStringLiteral("Gagal"));
        QVERIFY(m_desk.seams.messages->shown.at(0).text.endsWith(QStringLiteral("printer mati")));
        QCOMPARE(m_desk.rows.rowCount(), count);

        m_desk.recorder->failAtOpen.clear();
        // Prints the same rows through the record's next printout. The page count starts from the
        // empty failed run, and the message count stays at 1 because no second box may appear.
        printout(QLatin1String(m_printout->next)).print(m_desk.rows);
        QCOMPARE(m_desk.recorder->pages.size(), 2);
        QCOMPARE(m_desk.seams.messages->shown.size(), 1);
    }
};

// The test class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the class.
QTEST_MAIN(TestListPrintouts)
#include "tst_listprintouts.moc"
