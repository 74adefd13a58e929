/*
 * Prints two different slips under the same stored header values and checks that both carry the
 * same lines on top. For each table row the test stores the header values if there are any, looks
 * the slip up by name, prints it into the recorder of the desk that init() opened, and cuts the
 * recorded sheet at the slip's rule. What stands above the rule is the header, and the line after
 * it must be the title.
 */
#include "Fixtures.h"
#include "MoneySheets.h"
#include "PrintRecorder.h"

#include "frames/SharedText.h"
#include "print/PrintDocument.h"

#include <QtTest>

// The shop's header over the slips of the money windows, written once and checked on each:
// the first three lines bold, the fourth and fifth as stored, blank ones left out, and
// the rule and the slip's title after them.

namespace {

struct Slip
{
    // Prints the slip of a sample transaction; false when it was not printed.
    bool (*print)();
    // It also marks where the header ends, so it must match the printed line exactly, dash count
    // included. In the title below, the star marks bold.
    QString rule;
    QString title;
};

bool printCashVoucherSample()
{
    // The header values are taken here, so they must be stored before this call.
    PrintDocument doc(QStringLiteral("Bukti Kas"), currentPrintContext().header);
    printCashVoucher(doc, cashVoucherSample());
    doc.end();
    return true;
}

bool printReceivableReceiptSample()
{
    return printReceivableReceipt(receivableReceiptSample());
}

// A name other than "cash voucher" gives the receipt, so a third slip needs a branch of its own.
const Slip &slip(const QString &name)
{
    static const Slip voucher{printCashVoucherSample,
                              QStringLiteral("1:") + QString(70, QLatin1Char('-')),
                              QStringLiteral("1:*BUKTI TRANSAKSI KAS")};
    static const Slip receipt{printReceivableReceiptSample,
                              QStringLiteral("1:") + QString(75, QLatin1Char('-')),
                              QStringLiteral("1:*NOTA BAYAR PIUTANG")};
    return name == QLatin1String("cash voucher") ? voucher : receipt;
}

} // namespace

class TestSlipHeaders : public QObject
{
    Q_OBJECT

private:
    PrintDesk m_desk;

private slots:
    void init() { QVERIFY(m_desk.open()); }
    void cleanup() { m_desk.close(); }

    void headerLines_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("lines");
        for (const char *name : {"cash voucher", "receivable receipt"}) {
            // Streams the slip name as the first column, so a row adds the remaining three in
            // order. The return type is spelled out because QTestData cannot be copied.
            const auto row = [name](const char *caseName) -> QTestData & {
                return QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(
                           QLatin1String(name), QLatin1String(caseName))))
                       << QString::fromLatin1(name);
            };
            row("A, empty, C") << true << QVariantList{"A", "", "C"}
                               << QStringList{"1:*A", "1:*C"};
            row("NULL in the middle") << true << QVariantList{"A", QVariant(), "C"}
                                      << QStringList{"1:*A", "1:*C"};
            row("fourth and fifth as stored, not bold")
                << true << QVariantList{"A", "B", "C", " Jl. Mawar ", "0812"}
                << QStringList{"1:*A", "1:*B", "1:*C", "1: Jl. Mawar ", "1:0812"};
            row("blank fourth and NULL fifth left out")
                << true << QVariantList{"A", "B", "C", "   ", QVariant()}
                << QStringList{"1:*A", "1:*B", "1:*C"};
            row("no Header row") << false << QVariantList() << QStringList();
        }
    }

    void headerLines()
    {
        QFETCH(QString, slip);
        QFETCH(bool, hasRow);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, lines);
        if (hasRow)
            QVERIFY(storeHeaderRow(values));
        // The fetched string hides the function of the same name, hence the leading colons.
        const Slip &printed = ::slip(slip);
        QVERIFY(printed.print());
        QCOMPARE(m_desk.recorder->pages.size(), 1);
        const QStringList sheet = m_desk.recorder->boldLayout();
        // With A and C printed the rule is at index 2 and the title at 3. If the rule is missing,
        // -1 makes mid() return the whole sheet, so the comparison shows what was printed instead.
        const int rule = int(sheet.indexOf(printed.rule));
        QCOMPARE(sheet.mid(0, rule), lines);
        QCOMPARE(sheet.value(rule + 1), printed.title);
    }
};

QTEST_MAIN(TestSlipHeaders)
#include "tst_slipheaders.moc"
