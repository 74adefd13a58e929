#include "Fixtures.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "frames/ProgramState.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "money/CashBookPrintouts.h"
#include "money/DdPiutang.h"
#include "money/ReceivablesPrintout.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"

#include <QtTest>

// What the printouts of the money lists do as columnar reports of the rows listed,
// written once and checked on each; what one printout alone prints is tested in its
// own file.

namespace {

struct ListPrintout
{
    QStringList headings;
    QStringList (*listed)(int n);
    // Prints the rows as the list window would, with its own view of them.
    void (*print)(const QAbstractItemModel &rows);
    QString document;
    // The sheet's lines above and below the rows, and the line of listed row n.
    QStringList top;
    QStringList bottom;
    QString (*printed)(int n);
    // Without a header row: the blank lines that stand in its place, and the lines of
    // the top that follow them.
    int blanksWithoutHeader;
    int topAfterHeader;
    int rowCap;
    QList<int> oneSheetCounts;
    QString face;
    double points;
    bool a4;
    // The printout printed after a failed one.
    const char *next;
};

QStringList cashRow(int n)
{
    return {QString::number(n),
            QStringLiteral("KAS-%1").arg(n, 4, 10, QLatin1Char('0')),
            QStringLiteral("01-12-2026"),
            QStringLiteral("PEMASUKAN"),
            QStringLiteral("Sewa"),
            QStringLiteral("1,000"),
            QStringLiteral("0"),
            QStringLiteral("Bayar tabung %1").arg(n),
            QStringLiteral("Budi")};
}

QStringList receivableRow(int n)
{
    return {QString::number(n),
            QStringLiteral("PJL-%1").arg(n, 4, 10, QLatin1Char('0')),
            QStringLiteral("01-12-2026"),
            QStringLiteral("Tempo"),
            QStringLiteral("31-12-2026"),
            QStringLiteral("P001"),
            QStringLiteral("Bengkel Maju"),
            QStringLiteral("1,000"),
            QString(),
            QStringLiteral("1,000"),
            QStringLiteral("catatan"),
            QStringLiteral("admin"),
            QStringLiteral("Belum lunas")};
}

void printCash(CashBookPrintout which, const QAbstractItemModel &rows)
{
    CashBookView v;
    v.rows = &rows;
    v.heading = QStringLiteral("Cash Flow");
    v.periodStart = QStringLiteral("01 December 2026");
    v.periodEnd = QStringLiteral("31 December 2026");
    v.operatorFilter = QStringLiteral("SEMUA");
    v.income = QStringLiteral("51,000");
    v.expense = QStringLiteral("0");
    v.balance = QStringLiteral("51,000");
    printCashBook(which, v);
}

void printReceivablesOf(const QAbstractItemModel &rows)
{
    ReceivablesView v;
    v.rows = &rows;
    v.columns = printedColumns(receivableListColumns());
    v.periodStart = QStringLiteral("18 December 2025");
    v.periodEnd = QStringLiteral("13 December 2026");
    v.customer = QStringLiteral("P001");
    v.customerName = QStringLiteral("Bengkel Maju");
    v.customerAddress = QStringLiteral("Jl. Raya 1");
    v.customerPhone = QStringLiteral("0812");
    v.totalInitial = QStringLiteral("61,000");
    v.totalPaid = QStringLiteral("0");
    v.totalOpen = QStringLiteral("61,000");
    printReceivables(v);
}

const ListPrintout &printout(const QString &name)
{
    static const ListPrintout cashBook{
        {"NO", "FAKTUR", "TANGGAL", "JENIS", "KATEGORI", "PEMASUKAN", "PENGELUARAN",
         "KETERANGAN", "OPERATOR"},
        cashRow,
        [](const QAbstractItemModel &rows) { printCash(CashBookPrintout::Full, rows); },
        QStringLiteral("Laporan Kas"),
        {"",
         "3:Toko Gas Makmur",
         "3:Jl. Merdeka 5",
         "3:Bandung",
         "3:CASH FLOW",
         "3:Periode|24::|26:01 December 2026 - 31 December 2026",
         "3:Operator|24::|26:SEMUA",
         "3:RULE",
         "3:No.|10:Faktur|55:Tanggal|70:Pemasukan|85:Pengeluaran|100:Keterangan|148:Operator",
         "3:RULE"},
        {"3:RULE",
         "3:Pemasukan|23::|25:51,000",
         "3:Pengeluaran|23::|25:0",
         "3:Saldo|23::|25:51,000",
         "3:RULE",
         "3:Cetak: 13-12-2026 07:05  Oleh: Budi"},
        [](int n) {
            return QStringLiteral("3: %1 |10:KAS-%2|55:01-12-2026|70:1,000|85:0"
                                  "|100:Bayar tabung %1|148:Budi")
                .arg(n)
                .arg(n, 4, 10, QLatin1Char('0'));
        },
        2,
        4,
        50,
        {38, 39, 50},
        QStringLiteral("Arial"),
        8.0,
        true,
        "cash income"};
    static const ListPrintout cashIncome = [] {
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
        {"No", "Faktur", "Tanggal", "Tempo", "JatuhTempo", "Kode Pelanggan", "Nama Pelanggan",
         "Piutang Awal", "Telah Dibayar", "Sisa Piutang", "keterangan", "Operator", "Status"},
        receivableRow,
        printReceivablesOf,
        QStringLiteral("Laporan Piutang"),
        {"",
         "2:Toko Gas Makmur",
         "2:Jl. Merdeka 5",
         "2:Bandung",
         "",
         "2:PIUTANG PELANGGAN YANG BELUM LUNAS",
         "",
         "2:MULAI TANGGAL|25:18 December 2025",
         "2:S/D TANGGAL|25:13 December 2026",
         "2:Pelanggan|25:P001 - Bengkel Maju - Jl. Raya 1 - 0812",
         "2:RULE",
         "2:No.|6:Faktur|35:Tanggal|50:Jth.Tempo|65:Plg.Kode|80:Plg.Nama"
         "|110:PiutangAwal|125:TelahDibayar|140:SisaPiutang",
         "2:RULE"},
        {"2:RULE",
         "2:TOTAL  >>" + QString(90, QLatin1Char('-')) + ">>>>>|110:61,000|125:0|140:61,000",
         "2:RULE",
         "2:Cetak: 13-12-2026 07:05  Oleh: Budi"},
        // The empty paid cell of a never-paid row prints nothing.
        [](int n) {
            return QStringLiteral("2: %1 |6:PJL-%2|35:01-12-2026|50:31-12-2026|65:P001"
                                  "|80:Bengkel Maju|110:1,000|140:1,000")
                .arg(n)
                .arg(n, 4, 10, QLatin1Char('0'));
        },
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
    return name == QLatin1String("receivables") ? receivables : cashBook;
}

// The printouts whose whole sheets the tests know.
const QStringList kPrintouts{"cash book", "receivables"};

// A row of a case on one printout, named "<printout>: <case>", the printout its first
// column.
QTestData &row(const QString &printout, const QString &caseName)
{
    return QTest::newRow(qPrintable(printout + QStringLiteral(": ") + caseName)) << printout;
}

} // namespace

class TestListPrintouts : public QObject
{
    Q_OBJECT

private:
    TestSeams m_seams;
    std::unique_ptr<TempDatabase> m_temp;
    std::unique_ptr<PrintRecorder> m_recorder;
    ListRowsModel m_rows;
    const ListPrintout *m_printout = nullptr;

    static void printoutColumn() { QTest::addColumn<QString>("printout"); }

    void prepare()
    {
        QFETCH(QString, printout);
        m_printout = &::printout(printout);
        m_rows.setHeadings(m_printout->headings);
    }

    void listRows(int count)
    {
        QVector<QStringList> rows;
        for (int n = 1; n <= count; ++n)
            rows.append(m_printout->listed(n));
        m_rows.setRows(rows);
    }

    void print() { m_printout->print(m_rows); }

    // Each line of a sheet as "column:text" pieces; a rule reads "RULE".
    QStringList layout(int page) const
    {
        QStringList out;
        for (const QList<PrintRecorder::Piece> &line : m_recorder->pieces(page)) {
            QStringList parts;
            for (const PrintRecorder::Piece &piece : line) {
                const QChar first = piece.text.isEmpty() ? QChar() : piece.text.at(0);
                const bool rule = piece.text.size() > 100
                                  && (first == QLatin1Char('-') || first == QLatin1Char('_'))
                                  && piece.text.count(first) == piece.text.size();
                parts << QStringLiteral("%1:%2").arg(piece.column).arg(rule ? "RULE" : piece.text);
            }
            out << parts.join(QLatin1Char('|'));
        }
        return out;
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_seams = TestSeams::install();
        m_temp = std::make_unique<TempDatabase>();
        QVERIFY(m_temp->openWithSchema());
        QVERIFY(insertRow(Tbl::Pengaturan, {{Col::Jenis, "Header"},
                                            {Col::Nilai01, " Toko Gas Makmur "},
                                            {Col::Nilai02, "Jl. Merdeka 5"},
                                            {Col::Nilai03, "Bandung "}}));
        programState().CurrentOperatorName = QStringLiteral("Budi");
        m_recorder = std::make_unique<PrintRecorder>();
    }

    void cleanup()
    {
        m_recorder.reset();
        m_temp.reset();
        m_printout = nullptr;
    }

    void emptyListPrintsNothing_data()
    {
        printoutColumn();
        for (const char *p : {"cash book", "cash income", "cash expense", "receivables"})
            row(QLatin1String(p), "empty");
    }

    void emptyListPrintsNothing()
    {
        prepare();
        listRows(0);
        print();
        QVERIFY(m_recorder->pages.isEmpty());
        QVERIFY(m_recorder->documents.isEmpty());
        QVERIFY(m_seams.messages->shown.isEmpty());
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
        listRows(cap + 1);
        print();
        QCOMPARE(m_recorder->pages.size(), 2);
        QStringList first = m_printout->top;
        for (int n = 1; n <= cap; ++n)
            first << m_printout->printed(n);
        QCOMPARE(layout(0), first + m_printout->bottom);
        QCOMPARE(layout(1),
                 m_printout->top + QStringList{m_printout->printed(cap + 1)} + m_printout->bottom);
        QCOMPARE(m_recorder->documents, QStringList{m_printout->document});
        QCOMPARE(m_recorder->finished, 1);
        QCOMPARE(m_recorder->pages.at(0).a4, m_printout->a4);
        for (const PrintedText &text : m_recorder->pages.at(0).texts) {
            QCOMPARE(text.faceAsked, m_printout->face);
            QCOMPARE(text.size, m_printout->points);
        }
    }

    void oneSheetWithoutABlankOne_data()
    {
        printoutColumn();
        QTest::addColumn<int>("rowCount");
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
        QCOMPARE(m_recorder->pages.size(), 1);
        QCOMPARE(layout(0).size(),
                 m_printout->top.size() + rowCount + m_printout->bottom.size());
        QCOMPARE(layout(0).last(), m_printout->bottom.last());
        QCOMPARE(m_recorder->finished, 1);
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
        const int count = m_printout->rowCap + 1;
        listRows(count);
        m_recorder->failAtOpen = QStringLiteral("printer mati");
        print();
        QVERIFY(m_recorder->pages.isEmpty());
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.at(0).title, QStringLiteral("Gagal"));
        QVERIFY(m_seams.messages->shown.at(0).text.endsWith(QStringLiteral("printer mati")));
        QCOMPARE(m_rows.rowCount(), count);

        m_recorder->failAtOpen.clear();
        printout(QLatin1String(m_printout->next)).print(m_rows);
        QCOMPARE(m_recorder->pages.size(), 2);
        QCOMPARE(m_seams.messages->shown.size(), 1);
    }
};

QTEST_MAIN(TestListPrintouts)
#include "tst_listprintouts.moc"
