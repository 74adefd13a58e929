/*
 * Checks two helpers for showing amounts. isPlainWholeNumber tells whether a stored text may be
 * grouped as it stands, and GroupedAmount rounds a double to a whole number, halves to even, and
 * sets a separator between groups of three digits. The last test passes typed text through Val
 * first, to show what a user's input ends up as.
 */
#include "base/TextValues.h"

#include <QtTest>

#include <limits>

class TestGroupedAmount : public QObject
{
    Q_OBJECT

private slots:
    // The form a stored amount must have to be grouped as it stands.
    void plainWholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("plain");
        // Length alone does not decide: 1234567890123450 and a 1 with twenty zeros pass, while
        // 1234567890123456 below fails with its sixteen significant digits.
        for (const char *yes : {"0", "7", "-7", "10", "90000", "-90000", "999999999999999",
                                "-999999999999999", "1000000000000000", "1234567890123450",
                                "100000000000000000000"})
            QTest::newRow(yes) << QString::fromLatin1(yes) << true;
        // Refused are texts that are no whole number and those not in their shortest form, such as
        // 07 or -0. The long rows with leading zeros keep that rule for texts past fifteen digits.
        for (const char *no : {"", "-", "-0", "00", "07", "-07", "1.5", "1.0", "1,000", " 1",
                               "1 ", "+1", "1e3", "--1", "12a", "a12", "1-2",
                               "1234567890123456", "0000000000000001", "-0000000000000001"})
            QTest::newRow(no) << QString::fromLatin1(no) << false;
        // This letter exists in Latin-1, so toLatin1 keeps it as one byte above the ASCII range,
        // and the check has to refuse that byte.
        QTest::newRow("beyond ASCII") << QStringLiteral("1\u00e9") << false;
    }

    void plainWholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, plain);
        const QByteArray latin1 = text.toLatin1();
        // The view only points into latin1, which therefore has to stay alive during the call.
        QCOMPARE(isPlainWholeNumber(QLatin1StringView(latin1.constData(), latin1.size())), plain);
    }

    void groupedAmount_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0.0 << "." << "0";
        QTest::newRow("999") << 999.0 << "." << "999";
        QTest::newRow("1000") << 1000.0 << "." << "1.000";
        QTest::newRow("35000") << 35000.0 << "." << "35.000";
        QTest::newRow("1000000") << 1000000.0 << "." << "1.000.000";
        QTest::newRow("123456789") << 123456789.0 << "." << "123.456.789";
        QTest::newRow("-5000") << -5000.0 << "." << "-5.000";
        QTest::newRow("-999") << -999.0 << "." << "-999";
        QTest::newRow("-100000") << -100000.0 << "." << "-100.000";
        QTest::newRow("2.5 to even") << 2.5 << "." << "2";
        QTest::newRow("3.5 to even") << 3.5 << "." << "4";
        // Rounding comes before grouping: 999.5 becomes 1000 and only then needs a separator.
        QTest::newRow("999.5 to even") << 999.5 << "." << "1.000";
        QTest::newRow("-2.5 to even") << -2.5 << "." << "-2";
        QTest::newRow("-0.4 is 0") << -0.4 << "." << "0";
        QTest::newRow("1e21") << 1e21 << "." << "1.000.000.000.000.000.000.000";
        QTest::newRow("on screen") << 1234567.0 << "," << "1,234,567";
        QTest::newRow("on screen, negative") << -35000.0 << "," << "-35,000";
        // Values without digits give an empty text, not a word such as inf or nan.
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "." << "";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "," << "";
    }

    void groupedAmount()
    {
        QFETCH(double, value);
        QFETCH(QString, separator);
        QFETCH(QString, text);
        QCOMPARE(GroupedAmount(value, separator.at(0)), text);
    }

    void groupedAmountOfTypedTexts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "" << "0";
        // The value lies beyond the range of a double, and it ends as the empty text that infinity
        // gets above.
        QTest::newRow("9E999") << "9E999" << "";
        // Reading stops at the comma, so a text already grouped for the screen loses its later
        // groups: 50,000 becomes 50.
        QTest::newRow("grouped on screen reads its first group") << "50,000" << "50";
        QTest::newRow("blanks") << " 15 000" << "15.000";
    }

    void groupedAmountOfTypedTexts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QCOMPARE(GroupedAmount(Val(typed), QLatin1Char('.')), text);
    }
};

QTEST_MAIN(TestGroupedAmount)
#include "tst_groupedamount.moc"
