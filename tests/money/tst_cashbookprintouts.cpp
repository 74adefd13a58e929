#include "Fixtures.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "frames/ProgramState.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "money/CashBookPrintouts.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"

#include <QtTest>

Q_DECLARE_METATYPE(CashBookPrintout)

namespace {

const QStringList kHeadings{"NO",        "FAKTUR",      "TANGGAL",    "JENIS",   "KATEGORI",
                            "PEMASUKAN", "PENGELUARAN", "KETERANGAN", "OPERATOR"};

QStringList cashRow(int n, const QString &note = {})
{
    return {QString::number(n),
            QStringLiteral("KAS-%1").arg(n, 4, 10, QLatin1Char('0')),
            QStringLiteral("01-12-2026"),
            QStringLiteral("PEMASUKAN"),
            QStringLiteral("Sewa"),
            QStringLiteral("1,000"),
            QStringLiteral("0"),
            note.isNull() ? QStringLiteral("Bayar tabung %1").arg(n) : note,
            QStringLiteral("Budi")};
}

// The full printout's line for listed row n.
QString fullRow(int n)
{
    return QStringLiteral("3: %1 |10:KAS-%2|55:01-12-2026|70:1,000|85:0|100:Bayar tabung %1"
                          "|148:Budi")
        .arg(n)
        .arg(n, 4, 10, QLatin1Char('0'));
}

} // namespace

class TestCashBookPrintouts : public QObject
{
    Q_OBJECT

private:
    TestSeams m_seams;
    std::unique_ptr<TempDatabase> m_temp;
    std::unique_ptr<PrintRecorder> m_recorder;
    ListRowsModel m_rows;

    CashBookView view(const QString &heading = QStringLiteral("Cash Flow")) const
    {
        CashBookView v;
        v.rows = &m_rows;
        v.heading = heading;
        v.periodStart = QStringLiteral("01 December 2026");
        v.periodEnd = QStringLiteral("31 December 2026");
        v.operatorFilter = QStringLiteral("SEMUA");
        v.income = QStringLiteral("51,000");
        v.expense = QStringLiteral("0");
        v.balance = QStringLiteral("51,000");
        return v;
    }

    void listRows(int count)
    {
        QVector<QStringList> rows;
        for (int n = 1; n <= count; ++n)
            rows.append(cashRow(n));
        m_rows.setRows(rows);
    }

    // Each line of a sheet as "column:text" pieces; a rule reads "RULE".
    QStringList layout(int page) const
    {
        QStringList out;
        for (const QList<PrintRecorder::Piece> &line : m_recorder->pieces(page)) {
            QStringList parts;
            for (const PrintRecorder::Piece &piece : line) {
                const bool rule = piece.text.size() > 100
                                  && piece.text.count(QLatin1Char('-')) == piece.text.size();
                parts << QStringLiteral("%1:%2").arg(piece.column).arg(rule ? "RULE" : piece.text);
            }
            out << parts.join(QLatin1Char('|'));
        }
        return out;
    }

    static QStringList pageTop()
    {
        return {"",
                "3:Toko Gas Makmur",
                "3:Jl. Merdeka 5",
                "3:Bandung",
                "3:CASH FLOW",
                "3:Periode|24::|26:01 December 2026 - 31 December 2026",
                "3:Operator|24::|26:SEMUA",
                "3:RULE",
                "3:No.|10:Faktur|55:Tanggal|70:Pemasukan|85:Pengeluaran|100:Keterangan"
                "|148:Operator",
                "3:RULE"};
    }

    static QStringList pageBottom(const QString &time)
    {
        return {"3:RULE",
                "3:Pemasukan|23::|25:51,000",
                "3:Pengeluaran|23::|25:0",
                "3:Saldo|23::|25:51,000",
                "3:RULE",
                "3:Cetak: 13-12-2026 " + time + "  Oleh: Budi"};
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

    void emptyHeadingLeavesThePeriodOnTheTitlesLine()
    {
        listRows(1);
        printCashBook(CashBookPrintout::Full, view(QString()));
        QStringList expected = pageTop();
        expected.removeAt(4);
        QCOMPARE(layout(0), expected + QStringList{fullRow(1)} + pageBottom("07:05"));
    }

    // Heads and a row of each printout, with a note of 60 characters and one of 12.
    void columnsAndCutNotes_data()
    {
        QTest::addColumn<CashBookPrintout>("which");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("heads");
        QTest::addColumn<QString>("longRow");
        QTest::addColumn<QString>("shortRow");
        const QString note = QStringLiteral("abcdefghij").repeated(6);
        QTest::newRow("full")
            << CashBookPrintout::Full << "Laporan Kas"
            << "3:No.|10:Faktur|55:Tanggal|70:Pemasukan|85:Pengeluaran|100:Keterangan"
               "|148:Operator"
            << "3: 1 |10:KAS-0001|55:01-12-2026|70:1,000|85:0|100:" + note.left(40) + "|148:Budi"
            << "3: 2 |10:KAS-0002|55:01-12-2026|70:1,000|85:0|100:catatan ini|148:Budi";
        QTest::newRow("income")
            << CashBookPrintout::Income << "Laporan Kas Masuk"
            << "3:No.|10:Faktur|55:Tanggal|70:Pemasukan|85:Keterangan|148:Operator"
            << "3: 1 |10:KAS-0001|55:01-12-2026|70:1,000|85:" + note.left(40) + "|148:Budi"
            << "3: 2 |10:KAS-0002|55:01-12-2026|70:1,000|85:catatan ini|148:Budi";
        QTest::newRow("expense")
            << CashBookPrintout::Expense << "Laporan Kas Keluar"
            << "3:No.|10:Faktur|55:Tanggal|70:Pengeluaran|85:Keterangan|148:Operator"
            << "3: 1 |10:KAS-0001|55:01-12-2026|70:0|85:" + note.left(55) + "|148:Budi"
            << "3: 2 |10:KAS-0002|55:01-12-2026|70:0|85:catatan ini|148:Budi";
    }

    void columnsAndCutNotes()
    {
        QFETCH(CashBookPrintout, which);
        QFETCH(QString, name);
        QFETCH(QString, heads);
        QFETCH(QString, longRow);
        QFETCH(QString, shortRow);
        m_rows.setRows({cashRow(1, QStringLiteral("abcdefghij").repeated(6)),
                        cashRow(2, QStringLiteral("catatan ini"))});
        printCashBook(which, view());
        const QStringList lines = layout(0);
        QCOMPARE(lines.value(8), heads);
        QCOMPARE(lines.value(10), longRow);
        QCOMPARE(lines.value(11), shortRow);
        // Every printout has all three totals.
        QCOMPARE(lines.mid(12), pageBottom("07:05"));
        QCOMPARE(m_recorder->documents, QStringList{name});
    }

};

QTEST_MAIN(TestCashBookPrintouts)
#include "tst_cashbookprintouts.moc"
