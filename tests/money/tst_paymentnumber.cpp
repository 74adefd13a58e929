/*
 * Checks paymentNumber, which builds a payment's number from the receivable's number and a moment.
 * Each data row gives both with the expected text, and number() compares them; a second test
 * shifts the moment by a minute and by a second. The suffix multiplies month-and-year by
 * month-and-second, takes the remainder by 15848 and keeps at most four digits.
 */
#include "money/PaymentNumber.h"

#include <QtTest>

class TestPaymentNumber : public QObject
{
    Q_OBJECT

private slots:
    void number_data()
    {
        QTest::addColumn<QString>("receivable");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("expected");
        const auto at = [](int y, int mo, int d, int h, int mi, int s) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
        };
        // 614 x 645 = 396030, leaving 15678: cut to its first four digits.
        QTest::newRow("June 2014, second 45")
            << "R1" << at(2014, 6, 21, 10, 30, 45) << "BP-R1-1567";
        // 114 x 140 = 15960, leaving 112: a short remainder is not padded to four digits.
        QTest::newRow("January 2014, second 40")
            << "R1" << at(2014, 1, 2, 8, 0, 40) << "BP-R1-112";
        // The minute, the hour and the day do not enter it.
        QTest::newRow("June 2014, other day, hour and minute, second 45")
            << "R1" << at(2014, 6, 3, 23, 59, 45) << "BP-R1-1567";
        // 615 x 645 = 396675, leaving 475.
        QTest::newRow("another year gives another number")
            << "R1" << at(2015, 6, 21, 10, 30, 45) << "BP-R1-475";
        // The year's last two digits only: 2114 is 2014 again.
        QTest::newRow("next century") << "R1" << at(2114, 6, 21, 10, 30, 45) << "BP-R1-1567";
        // 849 x 840 is a whole multiple of 15848.
        QTest::newRow("remainder 0") << "R1" << at(2049, 8, 1, 0, 0, 40) << "BP-R1-0";
        // 1299 x 1259 = 1635441, leaving 3097.
        QTest::newRow("December 2099, second 59")
            << "R1" << at(2099, 12, 31, 23, 59, 59) << "BP-R1-3097";
        // Year 2000 reads "MMyy" 0500 as 500; 500 x 500 = 250000, leaving 12280.
        QTest::newRow("May 2000, second 0") << "R1" << at(2000, 5, 1, 0, 0, 0) << "BP-R1-1228";
        QTest::newRow("number as given, blanks and case kept")
            << " pj-01 " << at(2014, 1, 2, 8, 0, 40) << "BP- pj-01 -112";
        // An empty receivable is not refused; both dashes stay.
        QTest::newRow("empty receivable") << "" << at(2014, 1, 2, 8, 0, 40) << "BP--112";
    }

    void number()
    {
        QFETCH(QString, receivable);
        QFETCH(QDateTime, now);
        QFETCH(QString, expected);
        QCOMPARE(paymentNumber(receivable, now), expected);
    }

    void sameSecondSameNumber()
    {
        const QDateTime first(QDate(2014, 6, 21), QTime(10, 30, 45));
        QCOMPARE(paymentNumber("R1", first), paymentNumber("R1", first));
        // Of the time only the second counts: a minute later is second 45 again, while a second
        // later gives 614 x 646, leaving 444.
        QCOMPARE(paymentNumber("R1", first.addSecs(60)), paymentNumber("R1", first));
        QVERIFY(paymentNumber("R1", first.addSecs(1)) != paymentNumber("R1", first));
    }
};

// No widget is used, so no GUI application is made.
QTEST_GUILESS_MAIN(TestPaymentNumber)
#include "tst_paymentnumber.moc"
