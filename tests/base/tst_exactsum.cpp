/*
 * Checks that ExactSum adds decimal amounts without rounding error and prints the result in three
 * ways: with its exact digits, rounded to a whole number with halves going to the even neighbour,
 * and rounded with a group separator. Two table-driven tests feed a fresh sum with texts or
 * doubles in row order. The others work on very long numbers, the operators and fractions of
 * different lengths. The last test holds groupedAmountText to the same answer as a sum of that one
 * text, so the two have to change together.
 */
#include "base/ExactSum.h"

#include <QtTest>

class TestExactSum : public QObject
{
    Q_OBJECT

private slots:
    // Texts added in order ("-" in front subtracts nothing: it is the text's own sign).
    void sumOfTexts_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("rounded");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("empty sum") << QStringList{} << "0" << "0" << "0";
        QTest::newRow("totals") << QStringList{"1000000", "250000"} << "1250000" << "1250000"
                                << "1,250,000";
        // The exact total is 2.5, a tie between 2 and 3, and the even 2 wins.
        QTest::newRow("1.5 + 1") << QStringList{"1.5", "1"} << "2.5" << "2" << "2";
        QTest::newRow("0.5 to even") << QStringList{"0.5"} << "0.5" << "0" << "0";
        QTest::newRow("1.5 to even") << QStringList{"1.5"} << "1.5" << "2" << "2";
        QTest::newRow("2.5 to even") << QStringList{"2.5"} << "2.5" << "2" << "2";
        QTest::newRow("-2.5 to even") << QStringList{"-2.5"} << "-2.5" << "-2" << "-2";
        // A negative amount that rounds to zero loses its sign: plain keeps -0.4, while the
        // rounded forms say 0 and not -0.
        QTest::newRow("-0.4 is 0") << QStringList{"-0.4"} << "-0.4" << "0" << "0";
        // A double would hold this text as 2.5 and round it to 2. The digit in the nineteenth
        // decimal place has to survive to tip the result to 3.
        QTest::newRow("just above a half") << QStringList{"2.5000000000000000001"}
                                           << "2.5000000000000000001" << "3" << "3";
        QTest::newRow("0.1 + 0.2") << QStringList{"0.1", "0.2"} << "0.3" << "0" << "0";
        // The carry from the last decimal runs through eighteen nines and makes a tenth whole
        // digit. The fraction is then empty, so plain shows neither a point nor zeros after it.
        QTest::newRow("carry through limbs") << QStringList{"999999999.999999999", "0.000000001"}
                                             << "1000000000" << "1000000000"
                                             << "1,000,000,000";
        QTest::newRow("whole amounts carry into a new limb")
            << QStringList{"999999999", "1", "999999999"} << "1999999999" << "1999999999"
            << "1,999,999,999";
        QTest::newRow("negative whole amounts carry alike")
            << QStringList{"-999999999", "-1", "-0"} << "-1000000000" << "-1000000000"
            << "-1,000,000,000";
        // The steps are 0.5, 999999999.5, 999999996.5 and 999999998.5; the tie then goes down,
        // because 999999998 is even.
        QTest::newRow("whole amounts after a fraction")
            << QStringList{"0.5", "999999999", "-3", "2"} << "999999998.5" << "999999998"
            << "999,999,998";
        QTest::newRow("sign change") << QStringList{"100", "-250.75"} << "-150.75" << "-151"
                                     << "-151";
        QTest::newRow("back to zero") << QStringList{"12.5", "-12.5"} << "0" << "0" << "0";
        QTest::newRow("12abc reads 12") << QStringList{"12abc"} << "12" << "12" << "12";
        // The comma ends the number, so this adds 1 and not 1500. Grouped output therefore cannot
        // be fed back into a sum.
        QTest::newRow("1,500 reads 1") << QStringList{"1,500"} << "1" << "1" << "1";
        QTest::newRow("no number") << QStringList{"abc", ""} << "0" << "0" << "0";
        // Blanks are skipped inside the number as well as before it: 1500 plus 2000.
        QTest::newRow("blanks and exponent") << QStringList{" 1 500", "2e3"} << "3500" << "3500"
                                             << "3,500";
        QTest::newRow("leading zeros") << QStringList{"007", "0.50"} << "7.5" << "8" << "8";
        // Here the even neighbour lies away from zero, unlike -2.5, which goes to -2.
        QTest::newRow("negative millions") << QStringList{"-1234567.5"} << "-1234567.5"
                                           << "-1234568" << "-1,234,568";
    }

    void sumOfTexts()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, plain);
        QFETCH(QString, rounded);
        QFETCH(QString, grouped);
        ExactSum sum;
        for (const QString &text : texts)
            sum.add(text);
        QCOMPARE(sum.plain(), plain);
        QCOMPARE(sum.rounded(), rounded);
        QCOMPARE(sum.grouped(QLatin1Char(',')), grouped);
    }

    void sumOfNumbers_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("rounded");
        // Added as doubles these give 0.30000000000000004. The exact 0.3 shows that each number
        // enters the sum by its short decimal form, not by its binary value.
        QTest::newRow("0.1 + 0.2 by plain forms") << QList<double>{0.1, 0.2} << "0.3" << "0";
        QTest::newRow("0.5") << QList<double>{0.5} << "0.5" << "0";
        QTest::newRow("2.5") << QList<double>{2.5} << "2.5" << "2";
        QTest::newRow("1e21") << QList<double>{1e21} << "1000000000000000000000"
                              << "1000000000000000000000";
        // Infinity has no digits to add, so it is passed over and the 5 before it stands.
        QTest::newRow("infinite adds nothing")
            << QList<double>{5, std::numeric_limits<double>::infinity()} << "5" << "5";
    }

    void sumOfNumbers()
    {
        QFETCH(QList<double>, values);
        QFETCH(QString, plain);
        QFETCH(QString, rounded);
        ExactSum sum;
        for (const double value : values)
            sum.add(value);
        QCOMPARE(sum.plain(), plain);
        QCOMPARE(sum.rounded(), rounded);
    }

    void hugeSumsDoNotOverflow()
    {
        // Three hundred nines are 10^300 - 1, so adding 1 carries through each digit and leaves a
        // 1 with 300 zeros.
        const QString nines(300, QLatin1Char('9'));
        ExactSum sum;
        sum.add(nines);
        sum.add(QStringLiteral("1"));
        QCOMPARE(sum.plain(), QLatin1Char('1') + QString(300, QLatin1Char('0')));
        sum.add(nines + QStringLiteral(".5"));
        // 10^300 plus 10^300 - 1 plus 0.5 is a 1, then 300 nines, then .5.
        const QString expected = QStringLiteral("1") + QString(299, QLatin1Char('9'))
                                 + QStringLiteral("9.5");
        QCOMPARE(sum.plain(), expected);
        // Halves to even: ...99.5 goes up to 2 followed by zeros.
        QCOMPARE(sum.rounded(), QLatin1Char('2') + QString(300, QLatin1Char('0')));
        // The rounded number has 301 digits, which makes 100 full groups of three behind the
        // leading 2, and so 100 separators.
        QCOMPARE(sum.grouped(QLatin1Char('.')).count(QLatin1Char('.')), 100);
        // Taking the nines away twice leaves 2 - 0.5. A sum that had dropped low digits on the way
        // up could not come back to 1.5.
        sum.add(QLatin1Char('-') + nines);
        sum.add(QLatin1Char('-') + nines);
        QCOMPARE(sum.plain(), QStringLiteral("1.5"));
    }

    void incomeMinusExpense()
    {
        ExactSum income;
        ExactSum expense;
        income.add(QStringLiteral("1000"));
        income.add(QStringLiteral("500"));
        expense.add(QStringLiteral("2000"));
        const ExactSum balance = income - expense;
        QCOMPARE(balance.rounded(), QStringLiteral("-500"));
        QVERIFY(balance.isNegative());
        QCOMPARE(balance.toDouble(), -500.0);
        QCOMPARE((expense - income).grouped(QLatin1Char(',')), QStringLiteral("500"));
        QCOMPARE((income + expense).grouped(QLatin1Char(',')), QStringLiteral("3,500"));
        QVERIFY((income - income).isZero());
        // A zero reached by subtraction must not keep a sign.
        QVERIFY(!(income - income).isNegative());
        // Both sides are the same object here, so the operators must not read the right side after
        // they have begun to change it.
        ExactSum same = income;
        same += same;
        QCOMPARE(same.plain(), QStringLiteral("3000"));
        same -= same;
        QVERIFY(same.isZero());
    }

    void fractionsOfMixedScales()
    {
        ExactSum fine;
        fine.add(QStringLiteral("0.0000000001")); // ten places: two fractional limbs
        ExactSum coarse;
        coarse.add(QStringLiteral("3"));
        coarse += fine;
        // The copy is taken before coarse changes: (3 + fine) - (3 - fine) leaves 2 * fine. The 3
        // has to vanish wholly for the tenth decimal to stand alone.
        coarse -= ExactSum(coarse) - fine - fine; // leaves 2 * fine
        QCOMPARE(coarse.plain(), QStringLiteral("0.0000000002"));
    }

    // One amount shown grouped: whole texts grouped as they stand, any other read and
    // rounded; both ways agree with the sum of that one text.
    void oneAmountGrouped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("whole") << "1250000" << "1,250,000";
        QTest::newRow("three digits") << "999" << "999";
        QTest::newRow("four digits") << "1000" << "1,000";
        QTest::newRow("negative") << "-1000" << "-1,000";
        QTest::newRow("leading zeros") << "007" << "7";
        QTest::newRow("zeros") << "00" << "0";
        QTest::newRow("minus zero") << "-0" << "0";
        // Twenty-one digits do not fit a 64-bit integer, so the grouping has to work on the digits
        // themselves.
        QTest::newRow("beyond 64 bits") << "123456789012345678901" << "123,456,789,012,345,678,901";
        QTest::newRow("half to even") << "2.5" << "2";
        QTest::newRow("fraction up") << "1500.75" << "1,501";
        QTest::newRow("comma reads its first digit") << "1,500" << "1";
        QTest::newRow("blanks skipped") << " 1 2" << "12";
        QTest::newRow("no number") << "abc" << "0";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("minus alone") << "-" << "0";
    }
    void oneAmountGrouped()
    {
        QFETCH(QString, text);
        QFETCH(QString, grouped);
        QCOMPARE(groupedAmountText(text, QLatin1Char(',')), grouped);
        ExactSum sum;
        sum.add(text);
        QCOMPARE(sum.grouped(QLatin1Char(',')), grouped);
    }
};

QTEST_MAIN(TestExactSum)
#include "tst_exactsum.moc"
