/*
 * Checks typedAmountRefusal, which returns the message that refuses a typed amount, or an empty
 * text where the amount is accepted. The rows cover its two reasons, a thousands separator and a
 * size above 10^15, the latter in decimal, exponent, hexadecimal and octal spelling.
 */
#include "base/TypedAmount.h"

#include <QtTest>

namespace {

// Both messages are compared word for word, so a new wording has to be entered here as well.
const QString kSeparator =
    QStringLiteral("Ketik angka tanpa pemisah ribuan (titik atau koma), misalnya 35000.");
const QString kTooLarge = QStringLiteral(
    "Angka terlalu besar: ketik paling banyak 1000000000000000, misalnya 35000.");

} // namespace

// Which typed amounts a money box refuses before anything reads them.
class TestTypedAmount : public QObject
{
    Q_OBJECT

private slots:
    void refusal_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("dot grouping") << "35.000" << kSeparator;
        QTest::newRow("comma grouping") << "35,000" << kSeparator;
        QTest::newRow("two dot groups") << "1.250.000" << kSeparator;
        QTest::newRow("two comma groups") << "1,250,000" << kSeparator;
        // A comma is refused even where it can only be a decimal sign.
        QTest::newRow("decimal comma") << "1000,5" << kSeparator;
        QTest::newRow("lone comma") << "," << kSeparator;
        QTest::newRow("group then blank") << "12.500 " << kSeparator;
        // The blank does not hide the group: three digits still follow the dot.
        QTest::newRow("blank inside the group") << "35. 000" << kSeparator;
        QTest::newRow("group before letters") << "35.000rb" << kSeparator;
        QTest::newRow("group before exponent") << "1.000e3" << kSeparator;
        // A dot followed by one, two or four digits passes as a decimal point; exactly three
        // digits, as in 35.000 above, read as a thousands group.
        QTest::newRow("decimal") << "1000.5" << "";
        QTest::newRow("two decimals") << "12.50" << "";
        QTest::newRow("four decimals") << "1.2345" << "";
        QTest::newRow("second dot") << "2.5.1" << "";
        QTest::newRow("blanks around") << "  35000 " << "";
        QTest::newRow("inner blank") << "35 000" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("letters") << "abc" << "";
        QTest::newRow("negative") << "-5000" << "";
        QTest::newRow("exponent") << "2E3" << "";
        // The limit itself is allowed, on both sides of zero.
        QTest::newRow("largest") << "1e15" << "";
        QTest::newRow("largest written out") << "1000000000000000" << "";
        QTest::newRow("largest negative") << "-1e15" << "";
        QTest::newRow("one above the largest") << "1000000000000001" << kTooLarge;
        QTest::newRow("far above") << "1e19" << kTooLarge;
        QTest::newRow("far below") << "-1e16" << kTooLarge;
        QTest::newRow("beyond a double") << "1e400" << kTooLarge;
        // D marks an exponent just as E does, so this is 10^19.
        QTest::newRow("D exponent") << "1D19" << kTooLarge;
        // Hexadecimal 38D7EA4C68000 is 10^15, so this is one above the limit, and the next row is
        // the limit itself.
        QTest::newRow("hexadecimal") << "&H38D7EA4C68001" << kTooLarge;
        QTest::newRow("largest hexadecimal") << "&H38D7EA4C68000" << "";
        QTest::newRow("hexadecimal past 64 bits") << "&HFFFFFFFFFFFFFFFFFF" << kTooLarge;
        // Sixteen F digits fill 64 bits. Read as a signed integer they would be -1 and slip under
        // the limit.
        QTest::newRow("hexadecimal of 16 digits") << "&HFFFFFFFFFFFFFFFF" << kTooLarge;
        QTest::newRow("hexadecimal beyond a double")
            << QStringLiteral("&H") + QString(300, QLatin1Char('F')) << kTooLarge;
        QTest::newRow("octal past 64 bits") << "&O7777777777777777777777" << kTooLarge;
        // Both reasons apply to this text, and the separator is the one reported.
        QTest::newRow("grouping wins over size") << "1e19,5" << kSeparator;
    }

    void refusal()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QCOMPARE(typedAmountRefusal(typed), refusal);
    }
};

QTEST_GUILESS_MAIN(TestTypedAmount)
#include "tst_typedamount.moc"
