/*
 * Prints cash vouchers to a recording printer and compares the recorded page with the expected
 * lines. Most tests take the sample voucher, change the field under test and send it through
 * print(), which returns the page as a list of strings. One string is one printed line, its
 * entries joined by bars and written as column, colon, text, so "14::" is a colon at column 14.
 * The desk is opened before each test and closed after it, so a header row or a printer failure
 * has to be set inside the test, ahead of the document.
 */
#include "Fixtures.h"
#include "MoneySheets.h"
#include "PrintRecorder.h"

#include "frames/SharedText.h"
#include "money/CashVoucher.h"
#include "print/PrintDocument.h"

#include <QtTest>

namespace {

const QString kRule = QStringLiteral("1:") + QString(70, QLatin1Char('-'));


// The lines from the Keterangan label line up to the rule after it, that rule left out.
QStringList noteBlock(const QStringList &lines)
{
    // This search wants the whole line to match, so the trailing .* is needed to find a label that
    // is followed by text.
    const int from = int(lines.indexOf(QRegularExpression(QStringLiteral("^1:Keterangan.*"))));
    const int to = int(lines.indexOf(kRule, from));
    // Without the label, from is -1, and a negative start makes the second search count from the
    // end of the list, where it can still hit a rule. Both results are therefore tested before
    // mid() is used.
    return from < 0 || to < 0 ? QStringList{QStringLiteral("(missing)")}
                              : lines.mid(from, to - from);
}

QString slice(const QString &note, int from, int length)
{
    return QStringLiteral("16:") + note.mid(from, length);
}

} // namespace

class TestCashVoucher : public QObject
{
    Q_OBJECT

private:
    PrintDesk m_desk;

    QStringList print(const CashVoucher &voucher)
    {
        // The header is fetched at this point, so a test that expects one stores its row before
        // calling print().
        PrintDocument doc(QStringLiteral("Bukti Kas"), currentPrintContext().header);
        printCashVoucher(doc, voucher);
        doc.end();
        // A wrong page count comes back as one odd line, so the caller's comparison fails and
        // shows the count.
        if (m_desk.recorder->pages.size() != 1)
            return {QStringLiteral("pages: %1").arg(m_desk.recorder->pages.size())};
        return m_desk.recorder->boldLayout();
    }

private slots:
    void init() { QVERIFY(m_desk.open()); }
    void cleanup() { m_desk.close(); }

    void wholeVoucher()
    {
        QVERIFY(storeHeaderRow({"TOKO GAS", "Jl. Mawar 1", "0812"}));
        const QStringList expected{
            "1:*TOKO GAS",
            "1:*Jl. Mawar 1",
            "1:*0812",
            kRule,
            "1:*BUKTI TRANSAKSI KAS",
            kRule,
            "1:Tanggal|14::|16:13-Dec-2026",
            "1:Faktur Kas|14::|16:KAS-13122026-070500",
            "1:Jenis|14::|16:PEMASUKAN",
            "1:Kategori|14::|16:Sewa",
            "1:Keterangan|14::|16:Isi ulang",
            "",
            kRule,
            "1:*Total|13:*Rp.|18:*1.250.000,-",
            kRule,
            "1:Cetak pada|14::|16:13-Dec-2026  07:05:09",
            "1:Cetak oleh|14::|16:Admin",
            kRule};
        QCOMPARE(print(cashVoucherSample()), expected);
        QCOMPARE(m_desk.recorder->finished, 1);
    }

    void note_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QStringList>("lines");
        QString n45;
        // The letters repeat every 26 while a line takes 30, so neighbouring slices start
        // differently: index 30 gives 30 % 26 = 4, an "e". A slice cut at the wrong place is thus
        // noticed.
        for (int i = 0; i < 45; ++i)
            n45 += QChar('a' + i % 26);
        QString n331;
        for (int i = 0; i < 331; ++i)
            n331 += QChar('A' + i % 26);
        const QString label = QStringLiteral("1:Keterangan|14::|");
        // An empty note leaves the label line alone: no entry at column 16, and no blank line
        // after it as the 30 and 45 character notes have.
        QTest::newRow("empty") << QString() << QStringList{"1:Keterangan|14::"};
        QTest::newRow("45") << n45
                            << QStringList{label + slice(n45, 0, 30), slice(n45, 30, 15), ""};
        QTest::newRow("30") << n45.left(30) << QStringList{label + slice(n45, 0, 30), ""};
        QStringList lines331{label + slice(n331, 0, 30)};
        for (int i = 1; i < 11; ++i)
            lines331 << slice(n331, i * 30, 30);
        // Eleven lines of 30 hold 330 characters, so the 331st is dropped and no blank line
        // follows. With 300 characters ten lines are full and the blank one comes eleventh.
        QTest::newRow("331, the last one left out") << n331 << lines331;
        QStringList lines300 = lines331.mid(0, 10);
        lines300 << QString();
        QTest::newRow("300") << n331.left(300) << lines300;
    }

    void note()
    {
        QFETCH(QString, note);
        QFETCH(QStringList, lines);
        CashVoucher v = cashVoucherSample();
        v.keterangan = note;
        QCOMPARE(noteBlock(print(v)), lines);
    }

    void totals_data()
    {
        QTest::addColumn<QString>("income");
        QTest::addColumn<QString>("expense");
        QTest::addColumn<QStringList>("lines");
        const QString total = QStringLiteral("1:*Total|13:*Rp.|18:*");
        // Only an amount above zero gets a line: empty, "0", negative and non-numeric values print
        // none. 2.5 lies halfway and goes to the even 2.
        QTest::newRow("income only") << "1250000" << "" << QStringList{total + "1.250.000,-"};
        QTest::newRow("expense only") << "0" << "75000" << QStringList{total + "75.000,-"};
        QTest::newRow("both, income first")
            << "5000" << "2500" << QStringList{total + "5.000,-", total + "2.500,-"};
        QTest::newRow("half to even") << "2.5" << "" << QStringList{total + "2,-"};
        QTest::newRow("neither") << "" << "-100" << QStringList();
        QTest::newRow("letters") << "abc" << "" << QStringList();
    }

    void totals()
    {
        QFETCH(QString, income);
        QFETCH(QString, expense);
        QFETCH(QStringList, lines);
        CashVoucher v = ::cashVoucherSample();
        v.pemasukan = income;
        v.pengeluaran = expense;
        const QStringList printed = print(v);
        // The rules after the note and before "Cetak pada" frame the total lines.
        const int before = int(printed.indexOf(kRule, printed.indexOf(QString()) + 1));
        // In the list of wholeVoucher() the blank line is at 11 and the rules at 12 and 14, so
        // mid(13, 1) is the total line. With no totals the two rules are neighbours and the length
        // is 0.
        const int after = int(printed.indexOf(kRule, before + 1));
        QCOMPARE(printed.mid(before + 1, after - before - 1), lines);
    }

    void fontSize_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("size");
        QTest::newRow("12") << "12" << 12.0;
        QTest::newRow("24") << "24" << 24.0;
        // Input that gives no usable size falls back to 8. The rows set no exact upper limit: 24
        // is accepted, 5000 is not.
        QTest::newRow("empty") << "" << 8.0;
        QTest::newRow("letters") << "abc" << 8.0;
        QTest::newRow("zero") << "0" << 8.0;
        QTest::newRow("negative") << "-4" << 8.0;
        QTest::newRow("beyond the printer") << "5000" << 8.0;
        QTest::newRow("not finite") << "1e999" << 8.0;
    }

    void fontSize()
    {
        QFETCH(QString, typed);
        QFETCH(double, size);
        QVERIFY(storeHeaderRow({"A", "B", "C"}));
        CashVoucher v = cashVoucherSample();
        v.fontSize = typed;
        print(v);
        QCOMPARE(m_desk.recorder->pages.size(), 1);
        for (const PrintedText &t : m_desk.recorder->pages.at(0).texts) {
            QCOMPARE(t.size, size);
            QCOMPARE(t.faceAsked, QStringLiteral("Arial"));
        }
    }

    void emptyOperatorEndsAfterTheColon()
    {
        CashVoucher v = cashVoucherSample();
        v.operatorName.clear();
        const QStringList printed = print(v);
        // The closing rule is last, so the operator is the line before it.
        QCOMPARE(printed.value(printed.size() - 2), QStringLiteral("1:Cetak oleh|14::"));
    }

    void printerThatCannotOpenPrintsNothing()
    {
        // The failure is set before the document is made. printCashVoucher() is still called, and
        // must cope with a document that has no printer.
        m_desk.recorder->failAtOpen = QStringLiteral("tidak ada printer");
        PrintDocument doc(QStringLiteral("Bukti Kas"));
        printCashVoucher(doc, cashVoucherSample());
        QVERIFY(!doc.end());
        QCOMPARE(m_desk.recorder->finished, 0);
        QCOMPARE(m_desk.seams.messages->shown.size(), 1);
    }
};

QTEST_MAIN(TestCashVoucher)
#include "tst_cashvoucher.moc"
