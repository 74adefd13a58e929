/*
 * Prints return receipts into a recorder instead of a printer and compares the sheets piece by
 * piece. A test takes the sample receipt, changes a field or two, prints it as a complete
 * document, and compares the recorded page, turned into "column:text" lines, with lines built from
 * the same sample. The optional header lines come from a row in a temporary database, so that row
 * has to be stored before printing starts. Fonts and positions are checked on the recorded pieces
 * themselves.
 */
#include "Fixtures.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "frames/SharedText.h"
#include "circulation/ReturnReceipt.h"
#include "data/Names.h"
#include "print/PrintDocument.h"
#include "ui/Fonts.h"

#include <QtTest>

namespace {

// Printed above and below the headings and once more after the last item.
const QString kRule(120, QLatin1Char('-'));
// The number before a colon is the column where the piece starts, counted from 1: column 70 lies
// 69 column widths from the left. Item cells use the same columns as their headings.
const QString kHeadings =
    QStringLiteral("3:No.|9:Kode|25:Nama|55:Isi|70:Harga|85:Tgl. Sewa|100:Durasi");

// Each line of a sheet as "column:text" pieces joined by "|".
QStringList layout(const PrintRecorder &recorder, int page = 0)
{
    // A line without pieces becomes an empty text. That differs from "0: ", which is a line
    // holding one piece, a single blank at column 0.
    QStringList result;
    for (const auto &line : recorder.pieces(page)) {
        QStringList pieces;
        for (const PrintRecorder::Piece &piece : line)
            pieces << QStringLiteral("%1:%2").arg(piece.column).arg(piece.text);
        result << pieces.join(QLatin1Char('|'));
    }
    return result;
}

// The sample carries awkward values on purpose: the customer code has a leading blank that must be
// printed as typed, and the second price is no number and must come out as 0.
ReturnReceipt twoItems()
{
    ReturnReceipt r;
    r.typedCustomerCode = QStringLiteral(" p001");
    r.nama = QStringLiteral("Budi Santoso");
    r.alamat = QStringLiteral("Jl. Mawar 1");
    r.telpon = QStringLiteral("0812345");
    r.number = QStringLiteral("TRK12");
    r.rows = {{"G001", "Tabung Biru", "12 kg", "35000", "10-Dec-2026", "3 hari"},
              {"G002", "Tabung Hijau", "3 kg", "abc", "13-Dec-2026", "0 hari"}};
    r.fontSize = QStringLiteral("8");
    r.operatorName = QStringLiteral("Admin");
    r.printedAt = QDateTime(QDate(2026, 12, 13), QTime(23, 55, 5));
    return r;
}

// The lines after the header lines, for the receipt's customer and rows.
QStringList bodyOf(const QString &stamp, const QStringList &items)
{
    // Customer and number are fixed to those of twoItems; only the stamp and the items vary.
    // Behind the single "0: " line of a sheet without header, the stamp has index 7 and the first
    // item index 11, which several tests rely on.
    return QStringList{"40:--TANDA BUKTI PENGEMBALIAN--", "3:Kode|13::|15: p001",
                       "3:Nama|13::|15:Budi Santoso", "3:Alamat|13::|15:Jl. Mawar 1",
                       "3:Telpon|13::|15:0812345", "3:TRK12", "3:" + stamp, "3:" + kRule,
                       kHeadings, "3:" + kRule}
           + items + QStringList{"3:" + kRule};
}

const QStringList kTwoItemLines{
    "3:1.|9:G001|25:Tabung Biru|55:12 kg|70:35.000|85:10-Dec-2026|100:3 hari",
    "3:2.|9:G002|25:Tabung Hijau|55:3 kg|70:0|85:13-Dec-2026|100:0 hari"};

} // namespace

// The return receipt as it comes off the printer layer, line by line.
class TestReturnReceipt : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    // print() never mentions the recorder, so it must exist before a document is started for the
    // sheets to end up in it.
    std::unique_ptr<PrintRecorder> m_recorder;

    // The header is fetched at the moment of the call, so storeHeader has to run earlier. Each
    // call is a document of its own, and the result is that of ending it.
    bool print(const ReturnReceipt &receipt)
    {
        PrintDocument doc(QStringLiteral("Nota Kembali"), currentPrintContext().header);
        printReturnReceipt(doc, receipt);
        return doc.end();
    }

    // Takes variants so that a test can store NULL as well as an empty text.
    static bool storeHeader(const QVariant &first, const QVariant &second, const QVariant &third)
    {
        return insertRow(Tbl::Pengaturan, {{Col::Jenis, "Header"},
                                           {Col::Nilai01, first},
                                           {Col::Nilai02, second},
                                           {Col::Nilai03, third}});
    }

private slots:
    void initTestCase()
    {
        // Makes the run independent of the machine's locale. Under this one thousands are grouped
        // by commas, so the expected 35.000 also shows that the price does not follow the default
        // locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        installFontSubstitutions();
    }

    void init()
    {
        TestSeams::install();
        // A new database for each test, so a header stored by one is not printed by the next.
        m_temp = std::make_unique<TempDatabase>();
        QVERIFY(m_temp->openWithSchema());
        m_recorder = std::make_unique<PrintRecorder>();
    }

    void cleanup()
    {
        m_recorder.reset();
        m_temp.reset();
        // The stamp test switches to Indonesian; putting the locale back here works even when that
        // test stops at a failed check.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void receiptLineByLine()
    {
        QVERIFY(storeHeader("PANGKALAN GAS SEJAHTERA", " Jl. Raya Bogor 12 ", "Telp. 0251"));
        QVERIFY(print(twoItems()));
        QCOMPARE(m_recorder->documents, QStringList{"Nota Kembali"});
        QCOMPARE(m_recorder->pages.size(), 1);
        QCOMPARE(m_recorder->finished, 1);
        // The blanks around the second header line must survive, and the three header lines come
        // after the "0: " line, before the title.
        const QStringList expected =
            QStringList{"0: ", "3:PANGKALAN GAS SEJAHTERA", "3: Jl. Raya Bogor 12 ",
                        "3:Telp. 0251"}
            + bodyOf("Admin  # 13-Dec-2026 / 23:55:05", kTwoItemLines);
        QCOMPARE(layout(*m_recorder), expected);
        // No totals, words or signatures follow the closing rule.
        QCOMPARE(m_recorder->texts().last(), kRule);
        for (const PrintedText &text : m_recorder->pages.at(0).texts) {
            QCOMPARE(text.faceAsked, QStringLiteral("Verdana"));
            QCOMPARE(text.size, 8.0);
            QVERIFY(!text.bold);
            QVERIFY(!text.italic);
        }
    }

    void headerRow_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("lines");
        // Without a stored row the title follows the "0: " line at once. With a row there are
        // always three lines more, and an empty or null value takes up its line without printing a
        // piece.
        QTest::newRow("no Header row") << false << QVariantList{} << QStringList{"0: "};
        QTest::newRow("empty second line")
            << true << QVariantList{"TOKO GAS", "", "Bogor"}
            << QStringList{"0: ", "3:TOKO GAS", "", "3:Bogor"};
        QTest::newRow("null lines")
            << true << QVariantList{QVariant(), "Jl. Pasar", QVariant()}
            << QStringList{"0: ", "", "3:Jl. Pasar", ""};
        QTest::newRow("blanks kept")
            << true << QVariantList{"  A  ", " ", "B "} << QStringList{"0: ", "3:  A  ", "3: ",
                                                                       "3:B "};
    }

    void headerRow()
    {
        QFETCH(bool, stored);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, lines);
        // The case without a row has an empty list, so the values may be read only when one is
        // stored.
        if (stored)
            QVERIFY(storeHeader(values.at(0), values.at(1), values.at(2)));
        QVERIFY(print(twoItems()));
        QCOMPARE(layout(*m_recorder),
                 lines + bodyOf("Admin  # 13-Dec-2026 / 23:55:05", kTwoItemLines));
    }

    void typedFontSize_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("size");
        QTest::newRow("12") << "12" << 12.0;
        QTest::newRow("5") << "5" << 5.0;
        QTest::newRow("blank around") << " 10 " << 10.0;
        // From here on the typed text gives no usable size and 7 stays in force. Blanks around a
        // number do no harm, and 5 shows that sizes below 7 are accepted.
        QTest::newRow("abc keeps 7") << "abc" << 7.0;
        QTest::newRow("0 keeps 7") << "0" << 7.0;
        QTest::newRow("negative keeps 7") << "-9" << 7.0;
        QTest::newRow("empty keeps 7") << "" << 7.0;
        QTest::newRow("beyond the printer keeps 7") << "999" << 7.0;
    }

    void typedFontSize()
    {
        QFETCH(QString, typed);
        QFETCH(double, size);
        ReturnReceipt receipt = twoItems();
        receipt.fontSize = typed;
        QVERIFY(print(receipt));
        // Prints nothing; it supplies the line height and column width that belong to the expected
        // size.
        PrintDocument measure(QStringLiteral("Ukuran"));
        measure.setFont(QStringLiteral("Verdana"));
        measure.setFontSize(size);
        for (const PrintedText &text : m_recorder->pages.at(0).texts) {
            QCOMPARE(text.size, size);
            QCOMPARE(text.faceAsked, QStringLiteral("Verdana"));
            QCOMPARE(text.position.y(), text.line * measure.lineHeight());
            // Columns count from 1, so the piece at column 0 has no place by this formula and is
            // left out.
            if (text.column > 0)
                QCOMPARE(text.position.x(), (text.column - 1) * measure.columnWidth());
        }
        const QStringList lines = layout(*m_recorder);
        // The indices are the same for every size: a larger font moves the pieces but does not
        // change the order of the lines.
        QCOMPARE(lines.at(1), QStringLiteral("40:--TANDA BUKTI PENGEMBALIAN--"));
        QCOMPARE(lines.at(7), QStringLiteral("3:Admin  # 13-Dec-2026 / 23:55:05"));
    }

    void priceAsAmount_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("printed");
        // The price is read from the left up to the first character that cannot belong to a
        // number, with blanks skipped: "15000 rupiah" gives 15000, "1,500" gives 1. It is then
        // rounded to a whole amount, halves going to the even neighbour, and grouped by dots.
        QTest::newRow("thousands") << "25000" << "25.000";
        QTest::newRow("millions") << "1234567" << "1.234.567";
        QTest::newRow("no number") << "abc" << "0";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("leading number") << "15000 rupiah" << "15.000";
        QTest::newRow("comma stops") << "1,500" << "1";
        QTest::newRow("half down to even") << "2.5" << "2";
        QTest::newRow("half up to even") << "3.5" << "4";
        QTest::newRow("blanks inside skipped") << " 25 000" << "25.000";
        QTest::newRow("negative") << "-5000" << "-5.000";
    }

    void priceAsAmount()
    {
        QFETCH(QString, price);
        QFETCH(QString, printed);
        ReturnReceipt receipt = twoItems();
        receipt.rows = {{"G001", "Tabung", "12 kg", price, "10-Dec-2026", "3 hari"}};
        QVERIFY(print(receipt));
        const QStringList lines = layout(*m_recorder);
        // The last line is the closing rule, so the only item stands just before it.
        QCOMPARE(lines.at(lines.size() - 2),
                 QStringLiteral("3:1.|9:G001|25:Tabung|55:12 kg|70:%1|85:10-Dec-2026|100:3 hari")
                     .arg(printed));
    }

    void emptyOperatorAndEmptyCells()
    {
        ReturnReceipt receipt = twoItems();
        receipt.operatorName.clear();
        receipt.nama.clear();
        // Empty cells print no piece, except the price, which becomes 0. The code 9 shows that
        // "1." comes from the position in the list and not from the row's data.
        receipt.rows = {{"9", "", "", "", "", ""}};
        QVERIFY(print(receipt));
        const QStringList lines = layout(*m_recorder);
        QCOMPARE(lines.at(3), QStringLiteral("3:Nama|13::"));
        QCOMPARE(lines.at(7), QStringLiteral("3:  # 13-Dec-2026 / 23:55:05"));
        QCOMPARE(lines.at(11), QStringLiteral("3:1.|9:9|70:0"));
        QCOMPARE(lines.at(12), QStringLiteral("3:") + kRule);
        QCOMPARE(lines.size(), 13);
    }

    // A value running past the next column pushes the rest of the line down, each at its
    // column; the next item starts on a line of its own.
    void wideNamePushesTheRestDown()
    {
        ReturnReceipt receipt = twoItems();
        // The name starts at column 25 and the next cell at 55; these 49 characters do not fit
        // between.
        const QString wide = QStringLiteral("Tabung Gas Elpiji Lima Puluh Kilogram Merah Putih");
        receipt.rows[0].nama = wide;
        QVERIFY(print(receipt));
        const QStringList expected = QStringList{"0: "} + bodyOf(
            "Admin  # 13-Dec-2026 / 23:55:05",
            {"3:1.|9:G001|25:" + wide, "55:12 kg|70:35.000|85:10-Dec-2026|100:3 hari",
             kTwoItemLines.at(1)});
        QCOMPARE(layout(*m_recorder), expected);
        PrintDocument measure(QStringLiteral("Ukuran"));
        measure.setFont(QStringLiteral("Verdana"));
        // Column 55 means 54 column widths from the left, even though the piece now opens its
        // line.
        for (const PrintedText &text : m_recorder->pages.at(0).texts)
            if (text.text == QLatin1String("12 kg"))
                QCOMPARE(text.position.x(), 54 * measure.columnWidth());
    }

    void longListGoesOnToTheNextSheet()
    {
        ReturnReceipt receipt = twoItems();
        receipt.rows.clear();
        // Numbered codes let the test notice an item lost, doubled or out of order where the
        // sheets change.
        for (int i = 1; i <= 150; ++i)
            receipt.rows.append({QStringLiteral("G%1").arg(i), "Tabung", "12 kg", "35000",
                                 "10-Dec-2026", "3 hari"});
        QVERIFY(print(receipt));
        QCOMPARE(m_recorder->documents.size(), 1);
        QCOMPARE(m_recorder->finished, 1);
        QVERIFY(m_recorder->pages.size() >= 2);
        QStringList rows;
        for (int page = 0; page < m_recorder->pages.size(); ++page) {
            const QStringList lines = layout(*m_recorder, page);
            if (page > 0) {
                // No headings repeat; the list goes straight on.
                QVERIFY(lines.first().startsWith(QStringLiteral("3:")));
                QVERIFY(!lines.contains(kHeadings));
            }
            // Picks out the item lines, since the headings have "9:Kode" there, and keeps the
            // second piece, such as "9:G7".
            for (const QString &line : lines)
                if (line.contains(QStringLiteral("|9:G")))
                    rows << line.section(QLatin1Char('|'), 1, 1);
        }
        QCOMPARE(rows.size(), 150);
        for (int i = 0; i < 150; ++i)
            QCOMPARE(rows.at(i), QStringLiteral("9:G%1").arg(i + 1));
        QCOMPARE(layout(*m_recorder, int(m_recorder->pages.size()) - 1).last(),
                 QStringLiteral("3:") + kRule);
    }

    void stamp_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("stamp");
        QTest::newRow("afternoon")
            << QDateTime(QDate(2014, 6, 21), QTime(14, 5, 9)) << "21-Jun-2014 / 14:05:09";
        QTest::newRow("midnight")
            << QDateTime(QDate(2027, 1, 5), QTime(0, 0, 0)) << "05-Jan-2027 / 00:00:00";
        // May and Dec tell the languages apart, being Mei and Des in Indonesian, while Jan and Jun
        // are alike in both. The other rows also cover the leading zeros of day, hour, minute and
        // second.
        QTest::newRow("May") << QDateTime(QDate(2026, 5, 1), QTime(9, 3, 7))
                             << "01-May-2026 / 09:03:07";
        QTest::newRow("last second")
            << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)) << "31-Dec-2026 / 23:59:59";
    }

    void stamp()
    {
        QFETCH(QDateTime, at);
        QFETCH(QString, stamp);
        ReturnReceipt receipt = twoItems();
        receipt.printedAt = at;
        // Month names stay English whatever the program's locale.
        QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        QVERIFY(print(receipt));
        QCOMPARE(layout(*m_recorder).at(7), QStringLiteral("3:Admin  # ") + stamp);
    }

    void everyCopyCarriesItsOwnTime()
    {
        ReturnReceipt receipt = twoItems();
        QVERIFY(print(receipt));
        // Half a minute later is still the same day, so 23:55:05 becomes 23:55:35 and nothing else
        // in the stamp changes.
        receipt.printedAt = receipt.printedAt.addSecs(30);
        QVERIFY(print(receipt));
        QCOMPARE(m_recorder->pages.size(), 2);
        QStringList first = m_recorder->lines(0);
        QStringList second = m_recorder->lines(1);
        QCOMPARE(second.at(7), QStringLiteral("Admin  # 13-Dec-2026 / 23:55:35"));
        // With the stamps taken out, the two copies must agree in every other line.
        first.removeAt(7);
        second.removeAt(7);
        QCOMPARE(first, second);
    }
};

QTEST_MAIN(TestReturnReceipt)
#include "tst_returnreceipt.moc"
