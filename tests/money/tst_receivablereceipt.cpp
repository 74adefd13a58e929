/*
 * Prints receivable receipts through printReceivableReceipt into a recording printer and compares
 * the recorded lines with the expected ones. The desk is opened before each case and closed after
 * it, so pages, documents and messages are counted per case. A recorded line is a chain of
 * "column:text" pieces joined by "|", with "*" before bold text. Cases start from
 * receivableReceiptSample(), change the fields under test and then print, either through the
 * helper that insists on a single page or by calling the print function directly.
 */
#include "Fixtures.h"
#include "MoneySheets.h"
#include "PrintRecorder.h"

#include "money/ReceivableReceipt.h"
#include "print/PrintDocument.h"

#include <QtTest>

namespace {

// The divider between the sections: 75 dashes from column 1, not bold, so no "*" stands before
// them.
const QString kRule = QStringLiteral("1:") + QString(75, QLatin1Char('-'));


// Builds the expected form of a labelled line: the name at column 1, a colon at column 20 and the
// value at column 22. An empty value adds no third piece at all, so label("Operator", "") gives
// "1:Operator|20::".
QString label(const QString &name, const QString &value)
{
    return QStringLiteral("1:%1|20::").arg(name)
           + (value.isEmpty() ? QString() : QStringLiteral("|22:") + value);
}

} // namespace

class TestReceivableReceipt : public QObject
{
    Q_OBJECT

private:
    // Holds the recorder and the message seam. Cases also set failures on its recorder before
    // printing.
    PrintDesk m_desk;

    // The one sheet printed, or why there was not exactly one.
    QStringList print(const ReceivableReceipt &receipt)
    {
        // A failure is returned as a one-line list instead of being checked here, so the caller's
        // comparison fails and shows the reason.
        if (!printReceivableReceipt(receipt))
            return {QStringLiteral("not printed")};
        if (m_desk.recorder->pages.size() != 1)
            return {QStringLiteral("pages: %1").arg(m_desk.recorder->pages.size())};
        return m_desk.recorder->boldLayout();
    }

    // Finds a line by its start, so a case does not depend on where the line stands on the sheet.
    // The first match wins, and "(missing)" makes the caller's comparison fail with a readable
    // text.
    QString lineStarting(const QStringList &lines, const QString &start)
    {
        for (const QString &line : lines)
            if (line.startsWith(start))
                return line;
        return QStringLiteral("(missing)");
    }

private slots:
    void init() { QVERIFY(m_desk.open()); }
    void cleanup() { m_desk.close(); }

    void wholeReceipt()
    {
        // The header row has to be stored before printing, because the receipt takes its three
        // bold top lines from it.
        QVERIFY(storeHeaderRow({"TOKO GAS", "Jl. Mawar 1", "0812"}));
        const QStringList expected{
            "1:*TOKO GAS",
            "1:*Jl. Mawar 1",
            "1:*0812",
            kRule,
            "1:*NOTA BAYAR PIUTANG",
            kRule,
            "1:Faktur Pembayaran:",
            "1:BP-R1-1567",
            label("Tanggal Bayar", "21-June-2014"),
            label("Faktur Piutang", "R1"),
            label("Kode Pelanggan", "P001"),
            label("Nama Pelanggan", "Budi Santoso"),
            label("Piutang Awal", "900"),
            label("Telah Dibayar", "0"),
            kRule,
            "1:*Tunai|18:*:|20:*300",
            label("Terbilang", " Tiga Ratus "),
            kRule,
            label("Sisa Piutang", "600"),
            label("Operator", "Admin"),
            kRule,
            "1:Terima Kasih Atas Pembayaran Anda !",
            "1: ",
            "1: ",
            "1: ",
            "1: ",
            "1: "};
        // Comparing whole lists checks the order and the count too: 27 lines with a three-line
        // header, the five blank ones at the end included.
        QCOMPARE(print(receivableReceiptSample()), expected);
        QCOMPARE(m_desk.recorder->documents, QStringList{"Nota Bayar Piutang"});
        QCOMPARE(m_desk.recorder->finished, 1);
        QVERIFY(m_desk.seams.messages->shown.isEmpty());
    }

    // The figures and the words show one whole number, halves rounded to even.
    void cash_data()
    {
        QTest::addColumn<QString>("tunai");
        QTest::addColumn<QString>("figures");
        QTest::addColumn<QString>("words");
        QTest::newRow("500") << "500" << "500" << " Lima Ratus ";
        // 1500.75 becomes 1501 before it is written either way, so the words end in "Satu" just as
        // the figures end in 1.
        QTest::newRow("1500.75 rounds up") << "1500.75" << "1,501" << " Seribu Lima Ratus Satu";
        QTest::newRow("1500.25 rounds down") << "1500.25" << "1,500" << " Seribu Lima Ratus ";
        // 2.5 lies midway between 2 and 3 and goes to the even 2, while 3.5 goes to the even 4.
        // Rounding halves up would give 3 here.
        QTest::newRow("2.5 to even below") << "2.5" << "2" << " Dua";
        QTest::newRow("3.5 to even above") << "3.5" << "4" << " Empat";
        // Reading stops at the comma, so "1,500" counts as 1 and not as 1500.
        QTest::newRow("grouped text reads 1") << "1,500" << "1" << " Satu";
        QTest::newRow("leading blank") << " 500" << "500" << " Lima Ratus ";
        QTest::newRow("millions") << "2500000" << "2,500,000" << " Dua Juta Lima Ratus  Ribu ";
        // 1e20 is still a finite number and prints grouped, but it gets no words. 1e999 overflows
        // a double, so both the figures and the words stay empty.
        QTest::newRow("beyond words, figures whole")
            << "1e20" << "100,000,000,000,000,000,000" << "";
        QTest::newRow("not finite") << "1e999" << "" << "";
    }

    void cash()
    {
        QFETCH(QString, tunai);
        QFETCH(QString, figures);
        QFETCH(QString, words);
        ReceivableReceipt r = receivableReceiptSample();
        r.TxtTunai = tunai;
        const QStringList printed = print(r);
        // With no figures the piece at column 20 is left out, as label() leaves out an empty
        // value, but the bold name and colon remain.
        const QString tunaiLine = QStringLiteral("1:*Tunai|18:*:")
                                  + (figures.isEmpty() ? QString() : "|20:*" + figures);
        const int at = int(printed.indexOf(tunaiLine));
        QVERIFY2(at > 0, qPrintable(printed.join('\n')));
        QCOMPARE(printed.value(at + 1), label("Terbilang", words));
    }

    void amounts_data()
    {
        QTest::addColumn<QString>("awal");
        QTest::addColumn<QString>("dibayar");
        QTest::addColumn<QString>("baru");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("never paid")
            << "900" << "" << "600"
            << QStringList{label("Piutang Awal", "900"), label("Telah Dibayar", "0"),
                           label("Sisa Piutang", "600")};
        // Both halves go to the even neighbour: 1234567.5 up to 1,234,568 and 1234266.5 down to
        // 1,234,266.
        QTest::newRow("paid before, grouped, halves to even")
            << "1234567.5" << "300" << "1234266.5"
            << QStringList{label("Piutang Awal", "1,234,568"), label("Telah Dibayar", "300"),
                           label("Sisa Piutang", "1,234,266")};
        // The sample's cash stays 300, and 900 less 300 would be 600. The line shows -50, so the
        // receipt prints the balance it is given and does not work it out.
        QTest::newRow("paid above the balance")
            << "900" << "" << "-50"
            << QStringList{label("Piutang Awal", "900"), label("Telah Dibayar", "0"),
                           label("Sisa Piutang", "-50")};
        // Text that is no number prints as 0 instead of leaving the value blank. -1234.5 goes to
        // the even -1,234.
        QTest::newRow("letters read 0")
            << "abc" << "x1" << "-1234.5"
            << QStringList{label("Piutang Awal", "0"), label("Telah Dibayar", "0"),
                           label("Sisa Piutang", "-1,234")};
    }

    void amounts()
    {
        QFETCH(QString, awal);
        QFETCH(QString, dibayar);
        QFETCH(QString, baru);
        QFETCH(QStringList, lines);
        ReceivableReceipt r = receivableReceiptSample();
        r.TxtPiutangAwal = awal;
        r.TxtPiutangDibayar = dibayar;
        r.TxtPiutangBaru = baru;
        const QStringList printed = print(r);
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of the macro's arguments.
        QCOMPARE((QStringList{lineStarting(printed, "1:Piutang Awal"),
                              lineStarting(printed, "1:Telah Dibayar"),
                              lineStarting(printed, "1:Sisa Piutang")}),
                 lines);
    }

    void dateAndTexts_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QString>("dateLine");
        QTest::addColumn<QString>("operatorLine");
        // The day keeps two digits and the month is written out in English, although the labels
        // are Indonesian.
        QTest::newRow("changed to 5 March 2014, day with its zero")
            << QDate(2014, 3, 5) << "Admin" << label("Tanggal Bayar", "05-March-2014")
            << label("Operator", "Admin");
        QTest::newRow("login skipped: the line ends after the colon")
            << QDate(2026, 12, 13) << "" << label("Tanggal Bayar", "13-December-2026")
            << "1:Operator|20::";
    }

    void dateAndTexts()
    {
        QFETCH(QDate, date);
        QFETCH(QString, operatorName);
        QFETCH(QString, dateLine);
        QFETCH(QString, operatorLine);
        ReceivableReceipt r = receivableReceiptSample();
        r.TxtTanggal = date;
        r.operatorName = operatorName;
        const QStringList printed = print(r);
        QCOMPARE(lineStarting(printed, "1:Tanggal Bayar"), dateLine);
        QCOMPARE(lineStarting(printed, "1:Operator"), operatorLine);
    }

    void fontSize_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("size");
        QTest::newRow("12") << "12" << 12.0;
        QTest::newRow("5") << "5" << 5.0;
        // 7 is the size used when the typed text gives no finite number above zero. It is not a
        // lower limit, since 5 is accepted as typed.
        QTest::newRow("empty") << "" << 7.0;
        QTest::newRow("letters") << "abc" << 7.0;
        QTest::newRow("zero") << "0" << 7.0;
        QTest::newRow("negative") << "-3" << 7.0;
        QTest::newRow("not finite") << "1e999" << 7.0;
    }

    void fontSize()
    {
        QFETCH(QString, typed);
        QFETCH(double, size);
        // Five header values instead of three add two lines, which makes 27 + 2 = 29.
        QVERIFY(storeHeaderRow({"A", "B", "C", "D", "E"}));
        ReceivableReceipt r = receivableReceiptSample();
        r.TxtUkuranFont = typed;
        QCOMPARE(print(r).size(), 29);
        // Page 0 exists here: without exactly one page, print() returns a single line and the size
        // check above has already ended the case.
        for (const PrintedText &t : m_desk.recorder->pages.at(0).texts) {
            QCOMPARE(t.size, size);
            QCOMPARE(t.faceAsked, QStringLiteral("Arial"));
        }
    }

    // Calls the print function directly, because print() accepts only one page on the desk and two
    // gather here.
    void eachPressPrintsOneWholeReceipt()
    {
        QVERIFY(printReceivableReceipt(receivableReceiptSample()));
        QVERIFY(printReceivableReceipt(receivableReceiptSample()));
        QCOMPARE(m_desk.recorder->documents.size(), 2);
        QCOMPARE(m_desk.recorder->pages.size(), 2);
        // Equal sheets show that the first printing leaves nothing behind that changes the second.
        QCOMPARE(m_desk.recorder->boldLayout(1), m_desk.recorder->boldLayout(0));
    }

    void printerThatCannotPrintSaysSoOnce_data()
    {
        QTest::addColumn<bool>("atOpen");
        QTest::newRow("printer cannot be opened") << true;
        QTest::newRow("sheet refused") << false;
    }

    void printerThatCannotPrintSaysSoOnce()
    {
        QFETCH(bool, atOpen);
        // Opening fails with the text set here, while a refused sheet fails with the recorder's
        // own failReason. The last check picks between the two.
        if (atOpen)
            m_desk.recorder->failAtOpen = QStringLiteral("tidak ada printer");
        else
            m_desk.recorder->failAtPage = 1;
        QVERIFY(!printReceivableReceipt(receivableReceiptSample()));
        // A failed printing must not count as a finished document, and it reports through exactly
        // one message.
        QCOMPARE(m_desk.recorder->finished, 0);
        QCOMPARE(m_desk.seams.messages->shown.size(), 1);
        QCOMPARE(m_desk.seams.messages->shown.at(0).title, QStringLiteral("Gagal"));
        // Only the end of the message is compared, so the wording in front of the printer's reason
        // may change freely.
        QVERIFY(m_desk.seams.messages->shown.at(0).text.endsWith(
            atOpen ? QStringLiteral("tidak ada printer") : m_desk.recorder->failReason));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included below for the program to link.
QTEST_MAIN(TestReceivableReceipt)
#include "tst_receivablereceipt.moc"
