/*
 * Prints rental receipts through PrintDocument and compares what a PrintRecorder caught: texts,
 * columns, fonts and positions. Each case starts from cashRental(), changes what it is about and
 * prints the wide layout with print(), or calls the narrow one directly. layout() turns a recorded
 * page into short strings, and bodyLines() builds the strings expected for the part below the
 * header. The header lines come from a database row, so a case that wants them must call
 * storeHeader() before print(). init() makes a new database and recorder each time, which is why
 * page 0 is the first page of the running case.
 */
#include "Fixtures.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"

#include "frames/SharedText.h"
#include "circulation/RentalReceipt.h"
#include "data/Names.h"
#include "print/PrintDocument.h"
#include "ui/Fonts.h"

#include <QtTest>

#include <cmath>

namespace {

// The rule a sheet prints: the first text of dashes alone.
QString ruleOf(const PrintRecorder &recorder, int page = 0)
{
    // Anchored at both ends, so the title, which has words between its dashes, and the signature
    // lines do not match.
    static const QRegularExpression dashes(QStringLiteral("^-+$"));
    for (const PrintedText &text : recorder.pages.value(page).texts)
        if (dashes.match(text.text).hasMatch())
            return text.text;
    // A text that no sheet prints, so a missing rule fails the comparison with a readable message.
    return QStringLiteral("(no rule)");
}
const QString kSignature = QStringLiteral("(_____________)");

// Each line of a sheet as "column:text" pieces joined by "|"; italic text starts with "/".
QStringList layout(const PrintRecorder &recorder, int page = 0)
{
    QStringList result;
    for (const auto &line : recorder.pieces(page)) {
        // A total line becomes "3:Total|17::|20:35.000"; the piece at column 17 is itself a colon,
        // hence the two in a row. A line without pieces becomes an empty string, which is how
        // blank lines appear in the expected lists.
        QStringList pieces;
        // The column is filled in first, and then the italic mark and the text go in together by
        // one arg() call, so a percent sign with a digit in the printed text is not taken for a
        // placeholder.
        for (const PrintRecorder::Piece &piece : line)
            pieces << QStringLiteral("%1:%2%3")
                          .arg(piece.column)
                          .arg(piece.italic ? QStringLiteral("/") : QString(), piece.text);
        result << pieces.join(QLatin1Char('|'));
    }
    return result;
}

// The base receipt: one item at 35000, paid with 50000, so 15000 comes back. Prices and payments
// are plain texts without grouping; the dots on the sheet are added by the printing.
RentalReceipt cashRental()
{
    RentalReceipt r;
    r.typedCustomerCode = QStringLiteral("P001");
    r.nama = QStringLiteral("Budi Santoso");
    r.alamat = QStringLiteral("Jl. Mawar 1");
    r.telpon = QStringLiteral("0812345");
    r.faktur = QStringLiteral("ADM-20261213-0001");
    // The order is code, name, contents, price and rental date, the same as the printed columns
    // Kode, Nama, Isi, Harga and Tgl. Sewa.
    r.rows = {{"G001", "Tabung Gas 12 kg", "12 kg", "35000", "13-12-2026"}};
    r.total = QStringLiteral("35000");
    r.mode = QStringLiteral("TUNAI");
    r.tunai = QStringLiteral("50000");
    r.piutang = QString();
    r.kembali = QStringLiteral("15000");
    r.fontSize = QStringLiteral("8");
    r.operatorName = QStringLiteral("Admin");
    // A fixed moment, so the printed line with the operator and the time can be compared as text.
    r.printedAt = QDateTime(QDate(2026, 12, 13), QTime(23, 55, 5));
    return r;
}

// The lines of a receipt from its customer block on, the header lines aside.
QStringList bodyLines(const QString &rule, const QStringList &customer,
                      const QStringList &items, const QStringList &payment)
{
    // The rule is passed in rather than written out because its length is not fixed:
    // theRulesCoverTheLastColumn asks for at least 110 dashes and for cover of the widest text in
    // the last column.
    QStringList lines{QStringLiteral("40:--TANDA BUKTI PENYEWAAN--")};
    lines << customer;
    lines << QStringLiteral("3:") + rule
          << QStringLiteral("3:No.|9:Kode|25:Nama|55:Isi|70:Harga|85:Tgl. Sewa")
          << QStringLiteral("3:") + rule;
    // This is the third rule; the other two enclose the column headings. The payment lines follow
    // it directly.
    lines << items << QStringLiteral("3:") + rule << payment;
    // Two blank lines lead to the signature headings, and four leave the room to sign above the
    // closing line.
    lines << QString() << QString()
          << QStringLiteral("4:Hormat kami,|33:Ttd Penyewa|63:Ttd Penerima") << QString()
          << QString() << QString() << QString()
          << QStringLiteral("3:%1|30:%1|60:%1").arg(kSignature);
    return lines;
}

} // namespace

class TestRentalReceipt : public QObject
{
    Q_OBJECT

private:
    // Both members are replaced by init() and released by cleanup() around each data row, so
    // neither stored settings nor recorded pages pass from one row to the next.
    std::unique_ptr<TempDatabase> m_temp;
    std::unique_ptr<PrintRecorder> m_recorder;

    // Prints the wide layout. The header is fetched at the time of the call, after the case has
    // had its chance to store one, and the result of end() tells whether the document was
    // finished.
    bool print(const RentalReceipt &receipt)
    {
        PrintDocument doc(QStringLiteral("Nota Sewa"), currentPrintContext().header);
        printRentalReceipt(doc, receipt);
        return doc.end();
    }

    // Stores the header row. The blanks around the second value are deliberate: the sheet has to
    // show them unchanged. The third value is null, and the expected header is two text lines
    // followed by an empty one.
    bool storeHeader()
    {
        return insertRow(Tbl::Pengaturan, {{Col::Jenis, "Header"},
                                           {Col::Nilai01, "PANGKALAN GAS SEJAHTERA"},
                                           {Col::Nilai02, " Jl. Raya Bogor 12 "},
                                           {Col::Nilai03, QVariant()}});
    }

private slots:
    void initTestCase()
    {
        // This locale would group 35000 as "35,000". The expected "35.000" therefore shows that
        // the amounts do not follow the default locale of the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        installFontSubstitutions();
    }

    void init()
    {
        TestSeams::install();
        m_temp = std::make_unique<TempDatabase>();
        // A failed check in init() makes Qt Test skip the case, so no receipt is printed without a
        // schema to read the header from.
        QVERIFY(m_temp->openWithSchema());
        m_recorder = std::make_unique<PrintRecorder>();
    }

    void cleanup()
    {
        m_recorder.reset();
        m_temp.reset();
    }

    void cashReceiptLineByLine()
    {
        QVERIFY(storeHeader());
        QVERIFY(print(cashRental()));
        QCOMPARE(m_recorder->documents, QStringList{"Nota Sewa"});
        QCOMPARE(m_recorder->pages.size(), 1);
        // These four lines are the header part. The first, a blank at column 0, is there without a
        // header row as well.
        QStringList expected{QStringLiteral("0: "), QStringLiteral("3:PANGKALAN GAS SEJAHTERA"),
                             QStringLiteral("3: Jl. Raya Bogor 12 "), QString()};
        // The empty piutang text prints as 0, and the total is repeated in words. The "/" before
        // "#" is the mark layout() puts on italic text and is not printed.
        expected << bodyLines(
            ruleOf(*m_recorder), {"3:Kode|13::|15:P001", "3:Nama|13::|15:Budi Santoso",
             "3:Alamat|13::|15:Jl. Mawar 1", "3:Telpon|13::|15:0812345",
             "3:ADM-20261213-0001", "3:Admin  # 13-Dec-2026 / 23:55:05"},
            {"3:1.|9:G001|25:Tabung Gas 12 kg|55:12 kg|70:35.000|85:13-12-2026"},
            {"3:Total|17::|20:35.000|35:/#Tiga Puluh Lima Ribu", "3:Pembayaran|17::|20:TUNAI",
             "3:Tunai|17::|20:50.000", "3:(Piu/Hu)tang|17::|20:0", "3:Kembali|17::|20:15.000"});
        QCOMPARE(layout(*m_recorder), expected);

        for (const PrintedText &text : m_recorder->pages.at(0).texts) {
            QCOMPARE(text.faceAsked, QStringLiteral("Verdana"));
            QCOMPARE(text.size, 8.0);
            QVERIFY(!text.bold);
            // Works in both directions: the words of the total, which start with "#", must be
            // italic, and no other text may be.
            QCOMPARE(text.italic, text.text.startsWith(QLatin1Char('#')));
        }
    }

    void paymentFieldsPrintAsAmounts_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("fields"); // total, cash, credit, change
        QTest::addColumn<QStringList>("payment");
        // Payment fields that are hidden in the window arrive here as empty texts, and each one
        // prints as 0 instead of leaving a gap.
        QTest::newRow("credit")
            << "KREDIT" << QStringList{"35000", "", "35000", ""}
            << QStringList{"3:Total|17::|20:35.000|35:/#Tiga Puluh Lima Ribu",
                           "3:Pembayaran|17::|20:KREDIT", "3:Tunai|17::|20:0",
                           "3:(Piu/Hu)tang|17::|20:35.000", "3:Kembali|17::|20:0"};
        QTest::newRow("cash and credit, a million")
            << "TUNAI+KREDIT" << QStringList{"1000000", "250000", "750000", ""}
            << QStringList{"3:Total|17::|20:1.000.000|35:/#Satu Juta",
                           "3:Pembayaran|17::|20:TUNAI+KREDIT", "3:Tunai|17::|20:250.000",
                           "3:(Piu/Hu)tang|17::|20:750.000", "3:Kembali|17::|20:0"};
        // Halves go to the even neighbour, so 2.5 prints as 2 and 3.5 as 4, and the words follow
        // the rounded number: "Dua". The mode is copied as typed, with its case and its blank.
        QTest::newRow("halves to even, mode as typed")
            << "tunai " << QStringList{"2.5", "3.5", "", "1.0"}
            << QStringList{"3:Total|17::|20:2|35:/#Dua", "3:Pembayaran|17::|20:tunai ",
                           "3:Tunai|17::|20:4", "3:(Piu/Hu)tang|17::|20:0",
                           "3:Kembali|17::|20:1"};
        // The grouped total has 21 characters from column 20 on and so runs over column 35, where
        // the words belong. They move to a line of their own, which makes this list six lines long
        // instead of five.
        QTest::newRow("total reaching past the words' column")
            << "KREDIT" << QStringList{"1000000000000000", "", "", ""}
            << QStringList{"3:Total|17::|20:1.000.000.000.000.000", "35:/#Satu Juta  Milyar",
                           "3:Pembayaran|17::|20:KREDIT", "3:Tunai|17::|20:0",
                           "3:(Piu/Hu)tang|17::|20:0", "3:Kembali|17::|20:0"};
    }

    void paymentFieldsPrintAsAmounts()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, payment);
        // Only the payment fields change, while the item stays at 35000. That the sheet still
        // shows a total of 1.000.000 means the receipt prints the total it is given and does not
        // sum the rows.
        RentalReceipt receipt = cashRental();
        receipt.mode = mode;
        receipt.total = fields.at(0);
        receipt.tunai = fields.at(1);
        receipt.piutang = fields.at(2);
        receipt.kembali = fields.at(3);
        QVERIFY(print(receipt));
        const QStringList lines = layout(*m_recorder);
        // A regular expression passed to a string list must match a whole entry, hence the ".*" at
        // the end.
        const int total = int(lines.indexOf(QRegularExpression(QStringLiteral("3:Total\\|.*"))));
        // Not found would be -1, and 0 would leave no line before the total for the next check.
        QVERIFY(total > 0);
        QCOMPARE(lines.at(total - 1), QStringLiteral("3:") + ruleOf(*m_recorder));
        QCOMPARE(lines.mid(total, payment.size()), payment);
    }

    void withoutHeaderRowTheTitleFollowsTheFirstLine()
    {
        RentalReceipt receipt = cashRental();
        receipt.typedCustomerCode = QStringLiteral(" p001");
        // An empty price and the text "abc" both print as 0. Empty contents and an empty date
        // leave no piece at all, so the third line ends with the price.
        receipt.rows = {{"G001", "Tabung A", "3 kg", "15000", "12-12-2026"},
                        {"G002", "Tabung B", "12 kg", "", "13-12-2026"},
                        {"9", "Tabung C", "", "abc", ""}};
        // Without a name the label and its colon remain with nothing after them, and without an
        // operator the line starts with the two blanks before "#".
        receipt.nama.clear();
        receipt.operatorName.clear();
        QVERIFY(print(receipt));
        const QStringList expected{QStringLiteral("0: ")};
        QCOMPARE(layout(*m_recorder),
                 expected
                     + bodyLines(ruleOf(*m_recorder), {"3:Kode|13::|15: p001", "3:Nama|13::",
                                  "3:Alamat|13::|15:Jl. Mawar 1", "3:Telpon|13::|15:0812345",
                                  "3:ADM-20261213-0001", "3:  # 13-Dec-2026 / 23:55:05"},
                                 {"3:1.|9:G001|25:Tabung A|55:3 kg|70:15.000|85:12-12-2026",
                                  "3:2.|9:G002|25:Tabung B|55:12 kg|70:0|85:13-12-2026",
                                  "3:3.|9:9|25:Tabung C|70:0"},
                                 {"3:Total|17::|20:35.000|35:/#Tiga Puluh Lima Ribu",
                                  "3:Pembayaran|17::|20:TUNAI", "3:Tunai|17::|20:50.000",
                                  "3:(Piu/Hu)tang|17::|20:0", "3:Kembali|17::|20:15.000"}));
    }

    // No text of the last column, heading or date, reaches past the end of the rules that
    // frame the item lines, and no rule is shorter than its 110 dashes.
    void theRulesCoverTheLastColumn_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("date");
        QTest::newRow("8 point") << "8" << "13-Dec-2026";
        QTest::newRow("8 point, digits") << "8" << "13-12-2026";
        QTest::newRow("5 point") << "5" << "13-Dec-2026";
        // W is a very wide letter, so this text reaches further than a real date would, and the
        // rule has to follow it.
        QTest::newRow("8 point, wide date") << "8" << "WWW-WWW-WWWW";
    }

    void theRulesCoverTheLastColumn()
    {
        QFETCH(QString, size);
        QFETCH(QString, date);
        RentalReceipt receipt = cashRental();
        receipt.fontSize = size;
        // The first date is the longer one. A rule measured from the last row alone could end too
        // early.
        receipt.rows = {{"G001", "Tabung A", "3 kg", "15000", date},
                        {"G002", "Tabung B", "12 kg", "20000", "1-1-2027"}};
        QVERIFY(print(receipt));
        QList<PrintedText> rules;
        QList<PrintedText> lastColumn;
        // Three dashes pick out the rules, as the title starts with only two. Column 85 holds the
        // heading and the two dates, which gives the three texts counted below.
        for (const PrintedText &text : m_recorder->pages.at(0).texts) {
            if (text.text.startsWith(QLatin1String("---")))
                rules << text;
            else if (text.column == 85)
                lastColumn << text;
        }
        QCOMPARE(rules.size(), 3);
        QCOMPARE(lastColumn.size(), 3);
        for (const PrintedText &rule : rules) {
            // The rules must be identical, otherwise ruleOf(), which returns the first one, could
            // not stand for all of them in the other cases.
            QCOMPARE(rule.text, rules.first().text);
            QVERIFY(rule.text.size() >= 110);
            for (const PrintedText &text : lastColumn)
                QVERIFY2(text.position.x() + text.width <= rule.position.x() + rule.width,
                         qPrintable(QStringLiteral("%1 ends at %2, the rule at %3")
                                        .arg(text.text)
                                        .arg(text.position.x() + text.width)
                                        .arg(rule.position.x() + rule.width)));
        }
    }

    void typedSizeScalesTheColumns_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("size");
        QTest::newRow("12") << "12" << 12.0;
        // Text that is no number, zero and a size as large as 999 all fall back to 8 point.
        QTest::newRow("abc keeps 8") << "abc" << 8.0;
        QTest::newRow("0 keeps 8") << "0" << 8.0;
        QTest::newRow("999 keeps 8") << "999" << 8.0;
    }

    void typedSizeScalesTheColumns()
    {
        QFETCH(QString, typed);
        QFETCH(double, size);
        RentalReceipt receipt = cashRental();
        receipt.fontSize = typed;
        QVERIFY(print(receipt));
        // The expected column width and line height are measured with the same face and size, so
        // the positions do not depend on how the fonts of a machine come out.
        PrintDocument measure(QStringLiteral("Maß"));
        measure.setFont(QStringLiteral("Verdana"));
        measure.setFontSize(size);
        const double columnWidth = measure.columnWidth();
        const double lineHeight = measure.lineHeight();
        // No size is set here: a new document is expected to start at 8 point, and the ratio below
        // relies on it.
        PrintDocument eight(QStringLiteral("Maß"));
        eight.setFont(QStringLiteral("Verdana"));
        // At 12 point the columns should be 12 / 8 = 1.5 times as wide. The tolerance is there
        // because font widths do not scale exactly.
        QVERIFY(std::fabs(columnWidth / eight.columnWidth() - size / 8.0) < 0.05);

        const PrintedPage &page = m_recorder->pages.at(0);
        for (const PrintedText &text : page.texts) {
            QCOMPARE(text.size, size);
            QCOMPARE(text.faceAsked, QStringLiteral("Verdana"));
            QCOMPARE(text.position.y(), text.line * lineHeight);
            // Columns count from 1, so column 3 starts two widths from the left, while lines count
            // from 0. The text at column 0 does not fit this formula and is left out.
            if (text.column > 0)
                QCOMPARE(text.position.x(), (text.column - 1) * columnWidth);
        }
        // The same lines at every size; only the rule and the far columns may be cut.
        const QStringList lines = layout(*m_recorder);
        // The sum is one leading line, the title, six customer lines, two rules around the
        // headings, one item and its closing rule, five payment lines and eight lines for the
        // signatures.
        QCOMPARE(lines.size(), 26);
        QCOMPARE(lines.at(1), QStringLiteral("40:--TANDA BUKTI PENYEWAAN--"));
        QCOMPARE(lines.at(7), QStringLiteral("3:Admin  # 13-Dec-2026 / 23:55:05"));
        QVERIFY(lines.at(8).startsWith(QStringLiteral("3:----------")));
        QCOMPARE(lines.at(25).left(4), QStringLiteral("3:(_"));
    }

    void everyPressPrintsOneMoreCopy()
    {
        QVERIFY(storeHeader());
        RentalReceipt receipt = cashRental();
        QVERIFY(print(receipt));
        // Thirty seconds turn 23:55:05 into 23:55:35, the only difference allowed between the two
        // copies.
        receipt.printedAt = receipt.printedAt.addSecs(30);
        QVERIFY(print(receipt));
        QCOMPARE(m_recorder->documents, (QStringList{"Nota Sewa", "Nota Sewa"}));
        QCOMPARE(m_recorder->pages.size(), 2);
        QStringList first = m_recorder->lines(0);
        QStringList second = m_recorder->lines(1);
        // Four header lines, the title, four customer lines and the invoice number come first,
        // which puts the line with the time at index 10. It is removed from both copies before the
        // rest is compared.
        QCOMPARE(first.at(10), QStringLiteral("Admin  # 13-Dec-2026 / 23:55:05"));
        QCOMPARE(second.at(10), QStringLiteral("Admin  # 13-Dec-2026 / 23:55:35"));
        first.removeAt(10);
        second.removeAt(10);
        QCOMPARE(first, second);
    }

    // The narrow layout without a header row: the header lines are left out; the items
    // are counted, not summed, and no amount is printed.
    void narrowReceiptWithoutHeaderRow()
    {
        RentalReceipt r = cashRental();
        r.rows << RentalReceiptRow{"G002", "Tabung Oksigen", "6 m3", "90000", "13-12-2026"}
               << RentalReceiptRow{"G003", "Regulator", "-", "5000", "13-12-2026"};
        // The narrow layout takes no notice of the typed size: 24 is asked for, and each text must
        // come out at 7 point.
        r.fontSize = QStringLiteral("24");
        PrintDocument doc(QStringLiteral("Struk Sewa"));
        printNarrowRentalReceipt(doc, r);
        QVERIFY(doc.end());
        QCOMPARE(m_recorder->pages.size(), 1);
        // Three items give "Jumlah barang" 3. Contents, prices, address and phone do not appear,
        // although the receipt carries them.
        QCOMPARE(m_recorder->columnLayout(0, 40),
                 (QStringList{"0: ", "3:--TANDA BUKTI PENYEWAAN--", "3:RULE",
                              "3:Kode|10::|12:P001", "3:Nama|10::|12:Budi Santoso", "3:RULE",
                              "3:1.|7:G001|20:Tabung Gas 12 kg", "3:2.|7:G002|20:Tabung Oksigen",
                              "3:3.|7:G003|20:Regulator", "3:RULE", "3:Jumlah barang|20::|22:3",
                              "3:RULE", "3:Admin|20:ADM-20261213-0001",
                              "3:13-Dec-2026 / 23:55:05"}));
        for (const PrintedText &text : m_recorder->pages.at(0).texts)
            QCOMPARE(text.size, 7.0);
    }
};

// Measuring and printing text needs a GUI application, so the variant without one would not do
// here.
QTEST_MAIN(TestRentalReceipt)
#include "tst_rentalreceipt.moc"
