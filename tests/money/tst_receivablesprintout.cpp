#include "Fixtures.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "frames/ProgramState.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "money/DdPiutang.h"
#include "money/ReceivablesPrintout.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"

#include <QtTest>

namespace {

const QStringList kHeadings{"No",           "Faktur",        "Tanggal",      "Tempo",
                            "JatuhTempo",   "Kode Pelanggan", "Nama Pelanggan",
                            "Piutang Awal", "Telah Dibayar", "Sisa Piutang", "keterangan",
                            "Operator",     "Status"};

QStringList receivableRow(int n, const QString &name = QStringLiteral("Bengkel Maju"))
{
    return {QString::number(n),
            QStringLiteral("PJL-%1").arg(n, 4, 10, QLatin1Char('0')),
            QStringLiteral("01-12-2026"),
            QStringLiteral("Tempo"),
            QStringLiteral("31-12-2026"),
            QStringLiteral("P001"),
            name,
            QStringLiteral("1,000"),
            QString(),
            QStringLiteral("1,000"),
            QStringLiteral("catatan"),
            QStringLiteral("admin"),
            QStringLiteral("Belum lunas")};
}

// The printed line of listed row n; the empty paid cell of a never-paid row prints nothing.
QString printedRow(int n)
{
    return QStringLiteral("2: %1 |6:PJL-%2|35:01-12-2026|50:31-12-2026|65:P001|80:Bengkel Maju"
                          "|110:1,000|140:1,000")
        .arg(n)
        .arg(n, 4, 10, QLatin1Char('0'));
}

} // namespace

class TestReceivablesPrintout : public QObject
{
    Q_OBJECT

private:
    TestSeams m_seams;
    std::unique_ptr<TempDatabase> m_temp;
    std::unique_ptr<PrintRecorder> m_recorder;
    ListRowsModel m_rows;

    ReceivablesView view(const QString &customer = QStringLiteral("P001")) const
    {
        ReceivablesView v;
        v.rows = &m_rows;
        v.columns = printedColumns(receivableListColumns());
        v.periodStart = QStringLiteral("18 December 2025");
        v.periodEnd = QStringLiteral("13 December 2026");
        v.customer = customer;
        if (customer == QStringLiteral("P001")) {
            v.customerName = QStringLiteral("Bengkel Maju");
            v.customerAddress = QStringLiteral("Jl. Raya 1");
            v.customerPhone = QStringLiteral("0812");
        }
        v.totals.initial.add(QStringLiteral("61000"));
        v.totals.open.add(QStringLiteral("61000"));
        return v;
    }

    void listRows(int count)
    {
        QVector<QStringList> rows;
        for (int n = 1; n <= count; ++n)
            rows.append(receivableRow(n));
        m_rows.setRows(rows);
    }

    // Each line of a sheet as "column:text" pieces; a rule reads "RULE".
    QStringList layout(int page) const
    {
        QStringList out;
        for (const QList<PrintRecorder::Piece> &line : m_recorder->pieces(page)) {
            QStringList parts;
            for (const PrintRecorder::Piece &piece : line) {
                const bool rule = piece.text == QString(125, QLatin1Char('_'));
                parts << QStringLiteral("%1:%2").arg(piece.column).arg(rule ? "RULE" : piece.text);
            }
            out << parts.join(QLatin1Char('|'));
        }
        return out;
    }

    static QStringList pageTop(const QString &customerLine =
                                   "2:Pelanggan|25:P001 - Bengkel Maju - Jl. Raya 1 - 0812")
    {
        return {"",
                "2:Toko Gas Makmur",
                "2:Jl. Merdeka 5",
                "2:Bandung",
                "",
                "2:PIUTANG PELANGGAN YANG BELUM LUNAS",
                "",
                "2:MULAI TANGGAL|25:18 December 2025",
                "2:S/D TANGGAL|25:13 December 2026",
                customerLine,
                "2:RULE",
                "2:No.|6:Faktur|35:Tanggal|50:Jth.Tempo|65:Plg.Kode|80:Plg.Nama"
                "|110:PiutangAwal|125:TelahDibayar|140:SisaPiutang",
                "2:RULE"};
    }

    static QStringList pageBottom()
    {
        return {"2:RULE",
                "2:TOTAL  >>" + QString(90, QLatin1Char('-')) + ">>>>>|110:61,000|125:0"
                "|140:61,000",
                "2:RULE",
                "2:Cetak: 13-12-2026 07:05  Oleh: Budi"};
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
        m_rows.setHeadings(kHeadings);
    }

    void cleanup()
    {
        m_recorder.reset();
        m_temp.reset();
    }

    void emptyListPrintsNothing()
    {
        listRows(0);
        printReceivables(view());
        QVERIFY(m_recorder->pages.isEmpty());
        QVERIFY(m_recorder->documents.isEmpty());
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void sixtyOneRowsOnTwoPages()
    {
        listRows(61);
        printReceivables(view());
        QCOMPARE(m_recorder->pages.size(), 2);
        QStringList first = pageTop();
        for (int n = 1; n <= 60; ++n)
            first << printedRow(n);
        QCOMPARE(layout(0), first + pageBottom());
        // The second page repeats the heads and the overall totals.
        QCOMPARE(layout(1), pageTop() + QStringList{printedRow(61)} + pageBottom());
        QCOMPARE(m_recorder->finished, 1);
        QVERIFY(!m_recorder->pages.at(0).a4);
        for (const PrintedText &text : m_recorder->pages.at(0).texts) {
            QCOMPARE(text.faceAsked, QStringLiteral("Verdana"));
            QCOMPARE(text.size, 7.0);
        }
    }

    void oneSheetWithoutABlankOne_data()
    {
        QTest::addColumn<int>("rowCount");
        QTest::newRow("below the threshold") << 49;
        QTest::newRow("threshold") << 50;
        QTest::newRow("between") << 55;
        QTest::newRow("cap") << 60;
    }

    void oneSheetWithoutABlankOne()
    {
        QFETCH(int, rowCount);
        listRows(rowCount);
        printReceivables(view());
        QCOMPARE(m_recorder->pages.size(), 1);
        QCOMPARE(layout(0).size(), pageTop().size() + rowCount + pageBottom().size());
        QCOMPARE(layout(0).last(), pageBottom().last());
        QCOMPARE(m_recorder->finished, 1);
    }

    void everyCustomerLeavesTheSeparators()
    {
        listRows(1);
        printReceivables(view(QStringLiteral("SEMUA")));
        QCOMPARE(layout(0).value(9), QStringLiteral("2:Pelanggan|25:SEMUA -  -  - "));
    }

    void aLongNamePushesTheAmountsToTheNextLine()
    {
        // From column 80, 30 characters reach column 110.
        const QString name = QStringLiteral("Perusahaan Gas Industri Jaya Abadi");
        m_rows.setRows({receivableRow(1, name), receivableRow(2)});
        printReceivables(view());
        const QStringList lines = layout(0);
        QCOMPARE(lines.value(13), QStringLiteral("2: 1 |6:PJL-0001|35:01-12-2026|50:31-12-2026"
                                                 "|65:P001|80:")
                                      + name);
        QCOMPARE(lines.value(14), QStringLiteral("110:1,000|140:1,000"));
        QCOMPARE(lines.value(15), printedRow(2));
    }

    void withoutHeaderRowThreeBlankLinesThenTheTitle()
    {
        QVERIFY(executeSql(QStringLiteral("DELETE FROM Pengaturan WHERE Jenis = ?"), {"Header"}));
        listRows(1);
        printReceivables(view());
        QCOMPARE(layout(0), (QStringList{"", "", ""} + pageTop().mid(5)
                             + QStringList{printedRow(1)} + pageBottom()));
    }
};

QTEST_MAIN(TestReceivablesPrintout)
#include "tst_receivablesprintout.moc"
