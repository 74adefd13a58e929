/*
 * Checks the two texts made from a stored rental date: the days out, as a number followed by
 * "hari", and the date as day-month-year. The stored value comes as text with or without a time,
 * as a date or date-time value, or as nothing readable. Each data row is one plain call, with the
 * current day passed in, so neither a clock nor a database takes part.
 */
#include "circulation/DaysOut.h"

#include <QDateTime>
#include <QtTest>

// How long an item has been out, and its rental date, as the lists show them.
class TestDaysOut : public QObject
{
    Q_OBJECT

private slots:
    void daysOut_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("expected");
        const QDate march4(2026, 3, 4);
        QTest::newRow("same day") << QVariant("2026-03-04 00:00:00") << march4 << "0 hari";
        QTest::newRow("same day, a date-time")
            << QVariant(QDateTime(march4, QTime(0, 0))) << march4 << "0 hari";
        QTest::newRow("1 to 4 March") << QVariant("2026-03-01 00:00:00") << march4 << "3 hari";
        QTest::newRow("1 to 4 March, a date-time")
            << QVariant(QDateTime(QDate(2026, 3, 1), QTime(0, 0))) << march4 << "3 hari";
        // 2028 has a 29 February, so 28 February to 1 March is 2 days; the same dates in 2026 give
        // 1.
        QTest::newRow("leap year") << QVariant("2028-02-28 00:00:00") << QDate(2028, 3, 1)
                                   << "2 hari";
        QTest::newRow("no leap year") << QVariant("2026-02-28 00:00:00") << QDate(2026, 3, 1)
                                      << "1 hari";
        QTest::newRow("date only, yesterday") << QVariant("2026-03-03") << march4 << "1 hari";
        QTest::newRow("a date value, yesterday")
            << QVariant(QDate(2026, 3, 3)) << march4 << "1 hari";
        // The count runs to the midnight that begins today: from 18:00 to 24:00 is 6 hours, and 6
        // / 24 = 0.25. The fraction is kept, not rounded to whole days.
        QTest::newRow("18:00 yesterday") << QVariant("2026-03-03 18:00:00") << march4
                                         << "0.25 hari";
        QTest::newRow("18:00 yesterday, a date-time")
            << QVariant(QDateTime(QDate(2026, 3, 3), QTime(18, 0))) << march4 << "0.25 hari";
        // A date ahead of today counts below zero; it is not held at 0.
        QTest::newRow("tomorrow") << QVariant("2026-03-05 00:00:00") << march4 << "-1 hari";
        QTest::newRow("a year back") << QVariant("2025-03-04 00:00:00") << march4
                                     << "365 hari";
        QTest::newRow("across new year") << QVariant("2025-12-30 00:00:00")
                                         << QDate(2026, 1, 2) << "3 hari";
        // Without a readable date the text is empty, not "0 hari", which would look like an item
        // rented today.
        QTest::newRow("null") << QVariant() << march4 << "";
        QTest::newRow("empty text") << QVariant("") << march4 << "";
        QTest::newRow("unreadable") << QVariant("kemarin") << march4 << "";
        QTest::newRow("invalid date-time") << QVariant(QDateTime()) << march4 << "";
    }

    void daysOut()
    {
        QFETCH(QVariant, stored);
        QFETCH(QDate, today);
        QFETCH(QString, expected);
        QCOMPARE(daysOutText(stored, today), expected);
    }

    void rentalDate_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << QVariant("2026-03-01 00:00:00") << "01-03-2026";
        // Day 9 and month 11 show the order and the leading zero: 09-11-2026. The time of day is
        // dropped.
        QTest::newRow("text with a time") << QVariant("2026-11-09 18:30:00") << "09-11-2026";
        QTest::newRow("date-time")
            << QVariant(QDateTime(QDate(2026, 3, 1), QTime(18, 0))) << "01-03-2026";
        QTest::newRow("date only") << QVariant("2026-03-01") << "01-03-2026";
        QTest::newRow("null") << QVariant() << "";
        QTest::newRow("empty text") << QVariant("") << "";
        QTest::newRow("unreadable") << QVariant("kemarin") << "";
    }

    void rentalDate()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);
        QCOMPARE(rentalDateText(stored), expected);
    }
};

QTEST_MAIN(TestDaysOut)
#include "tst_daysout.moc"
