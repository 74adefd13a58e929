/*
 * Prints the cash book onto a recording device and compares the recorded page, text by text, with
 * the expected layout. Each test opens a fresh desk, fills its rows, calls printCashBook and reads
 * page 0 through layout(). The desk is opened before each test and closed after it, so rows and
 * recorded documents are not shared between tests.
 */
#include "MoneySheets.h"

#include "money/CashBookPrintouts.h"
#include "ui/Fonts.h"

#include <QtTest>

Q_DECLARE_METATYPE(CashBookPrintout)

class TestCashBookPrintouts : public QObject
{
    Q_OBJECT

private:
    MoneySheetDesk m_desk;

    QStringList layout(int page) const { return cashSheetLayout(*m_desk.recorder, page); }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void init() { QVERIFY(m_desk.open(cashListHeadings())); }
    void cleanup() { m_desk.close(); }

    void emptyHeadingLeavesThePeriodOnTheTitlesLine()
    {
        m_desk.rows.setRows({cashListedRow(1)});
        printCashBook(CashBookPrintout::Full, cashBookView(&m_desk.rows, QString()));
        QStringList expected = cashSheetTop();
        // Only entry 4 of the usual top may go; the entries before and after it must match
        // unchanged.
        expected.removeAt(4);
        QCOMPARE(layout(0), expected + QStringList{cashSheetRow(1)} + cashSheetBottom("07:05"));
    }

    // Heads and a row of each printout, with a note of 60 characters and one of 12.
    void columnsAndCutNotes_data()
    {
        QTest::addColumn<CashBookPrintout>("which");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("heads");
        QTest::addColumn<QString>("longRow");
        QTest::addColumn<QString>("shortRow");
        // 60 characters exceed both cuts: the full and income printouts keep 40, the expense one
        // 55.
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
        // The listed rows hold income 1,000 and expense 0, so the 0 at position 70 shows that the
        // expense amount was taken.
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
        m_desk.rows.setRows({cashListedRow(1, QStringLiteral("abcdefghij").repeated(6)),
                        cashListedRow(2, QStringLiteral("catatan ini"))});
        printCashBook(which, cashBookView(&m_desk.rows));
        // value() gives an empty text past the end, so a short page fails the comparison instead
        // of stopping the program.
        const QStringList lines = layout(0);
        QCOMPARE(lines.value(8), heads);
        QCOMPARE(lines.value(10), longRow);
        QCOMPARE(lines.value(11), shortRow);
        // Every printout has all three totals.
        QCOMPARE(lines.mid(12), cashSheetBottom("07:05"));
        QCOMPARE(m_desk.recorder->documents, QStringList{name});
    }
};

// The class is declared in this .cpp, so moc's output has to be included after it for Q_OBJECT to
// link.
QTEST_MAIN(TestCashBookPrintouts)
#include "tst_cashbookprintouts.moc"
