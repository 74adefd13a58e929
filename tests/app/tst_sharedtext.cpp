/*
 * Checks the text helpers for amounts in words, day and date texts, number reading and writing,
 * and stored moments against literal expected texts and values. Qt Test fills a table from the
 * slot ending in _data, then runs the slot of the same name once per row, where QFETCH picks up
 * that row's columns. These checks pass values in and compare results, so their rows do not depend
 * on each other. The code detection check is different: it works through a temporary database and
 * the shared program state, and each of its steps builds on the one before.
 */
#include "TempDatabase.h"

#include "frames/ProgramState.h"
#include "frames/SharedText.h"
#include "base/TextValues.h"
#include "data/RecordSet.h"
#include "data/Schema.h"

#include <QtTest>

#include <limits>

// Qt Test finds the private slots through the meta-object and pairs them by name, so renaming a
// test means renaming its _data slot too. The column names and types in QFETCH must also match
// those given to addColumn.
class TestSharedText : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots, so a helper that formats through the default QLocale sees
    // US English and not the setting of the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The blanks are part of the expected result. Every text starts with one, and one also follows
    // when the words end in a tens, hundreds or scale word, as in " Dua Puluh ", but not after a
    // unit or a teen, as in " Dua Puluh Satu". Zero has no word and gives a single blank.
    void amountInWords_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("0") << qint64(0) << " ";
        QTest::newRow("1") << qint64(1) << " Satu";
        QTest::newRow("10") << qint64(10) << " Sepuluh";
        QTest::newRow("11") << qint64(11) << " Sebelas";
        QTest::newRow("15") << qint64(15) << " Lima Belas";
        QTest::newRow("20") << qint64(20) << " Dua Puluh ";
        QTest::newRow("21") << qint64(21) << " Dua Puluh Satu";
        QTest::newRow("100") << qint64(100) << " Seratus ";
        QTest::newRow("111") << qint64(111) << " Seratus Sebelas";
        QTest::newRow("250") << qint64(250) << " Dua Ratus Lima Puluh ";
        // One thousand is the single word Seribu, while one million and one milyar below keep a
        // separate Satu.
        QTest::newRow("1000") << qint64(1000) << " Seribu ";
        QTest::newRow("1100") << qint64(1100) << " Seribu Seratus ";
        QTest::newRow("12500") << qint64(12500) << " Dua Belas Ribu Lima Ratus ";
        // The two blanks are expected: the hundreds word brings its trailing blank and the scale
        // word its leading one. In 12500 the thousands end in a teen, which has no trailing blank,
        // so only one appears before Ribu.
        QTest::newRow("100000") << qint64(100000) << " Seratus  Ribu ";
        QTest::newRow("2500000") << qint64(2500000) << " Dua Juta Lima Ratus  Ribu ";
        QTest::newRow("1000000") << qint64(1000000) << " Satu Juta ";
        QTest::newRow("1000000000") << qint64(1000000000) << " Satu Milyar ";
        // Lies above 2147483647, so the amount must stay 64 bits wide all the way through.
        QTest::newRow("3000000000") << qint64(3000000000) << " Tiga Milyar ";
        QTest::newRow("999999") << qint64(999999)
                                << " Sembilan Ratus Sembilan Puluh Sembilan Ribu Sembilan Ratus "
                                   "Sembilan Puluh Sembilan";
    }

    void amountInWords()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, words);
        QCOMPARE(AmountInWords(amount), words);
    }

    // Only the outer blanks go. The double blank before Ribu stays, so a helper that collapses
    // inner blanks, such as QString::simplified, would not do here.
    void trimmedWordsKeepInnerBlanks()
    {
        QCOMPARE(TrimBlanks(AmountInWords(2500000)), QStringLiteral("Dua Juta Lima Ratus  Ribu"));
    }

    // One row for each day of the week, so a shifted day index shows up. The times also pin
    // two-digit hours and minutes on a 24-hour clock, with midnight as 00:00.
    void formatDayDateText_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("text");
        QTest::newRow("Sunday") << QDateTime(QDate(2026, 12, 13), QTime(7, 5))
                                << "Minggu  13-12-2026  07:05";
        QTest::newRow("Monday") << QDateTime(QDate(2026, 12, 14), QTime(23, 59))
                                << "Senin  14-12-2026  23:59";
        QTest::newRow("Tuesday") << QDateTime(QDate(2026, 12, 15), QTime(0, 0))
                                 << "Selasa  15-12-2026  00:00";
        QTest::newRow("Wednesday") << QDateTime(QDate(2026, 1, 7), QTime(12, 30))
                                   << "Rabu  07-01-2026  12:30";
        QTest::newRow("Thursday") << QDateTime(QDate(2026, 1, 8), QTime(9, 1))
                                  << "Kamis  08-01-2026  09:01";
        QTest::newRow("Friday") << QDateTime(QDate(2026, 1, 9), QTime(13, 45))
                                << "Jumat  09-01-2026  13:45";
        QTest::newRow("Saturday") << QDateTime(QDate(2026, 1, 10), QTime(18, 0))
                                  << "Sabtu  10-01-2026  18:00";
    }

    void formatDayDateText()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, text);
        QCOMPARE(FormatDayDateText(moment), text);
    }

    void codeDetectionMode()
    {
        TempDatabase temp;
        QVERIFY(temp.open());
        CreateSchemaTables();
        AddSchemaColumns();
        // Held by reference, so what LoadCodeDetectionMode writes is seen here without fetching
        // the state again.
        ProgramState &s = programState();
        LoadCodeDetectionMode();
        QCOMPARE(s.CodeDetectionMode, QString());

        // The blanks around the value show that the mode is trimmed when it is loaded.
        QVERIFY(executeSql(QStringLiteral("INSERT INTO Pengaturan (Jenis, Nilai01) VALUES (?, ?)"),
                           {QStringLiteral("AutoKode"), QStringLiteral("  MANUAL  ")}));
        LoadCodeDetectionMode();
        QCOMPARE(s.CodeDetectionMode, QStringLiteral("MANUAL"));

        // A NULL value keeps what was read before; an empty one clears it.
        QVERIFY(executeSql(QStringLiteral("UPDATE Pengaturan SET Nilai01 = NULL")));
        LoadCodeDetectionMode();
        QCOMPARE(s.CodeDetectionMode, QStringLiteral("MANUAL"));
        QVERIFY(executeSql(QStringLiteral("UPDATE Pengaturan SET Nilai01 = ''")));
        LoadCodeDetectionMode();
        // QString() compares equal to any empty text, so this holds for a null and for an empty
        // string alike.
        QCOMPARE(s.CodeDetectionMode, QString());

        // Without a connection nothing changes.
        s.CodeDetectionMode = QStringLiteral("AUTO");
        // Comes last because the earlier loads need the connection. The mode is set to AUTO first,
        // since the last load left it empty and a cleared value could not be told from a kept one.
        s.MainConnection.reset();
        LoadCodeDetectionMode();
        QCOMPARE(s.CodeDetectionMode, QStringLiteral("AUTO"));
    }

    // Only the space character counts as a blank. QString::trimmed would fail the tab and line
    // break rows, as it strips all white space.
    void trimBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("blanks") << "  a b  " << "a b";
        QTest::newRow("tab kept") << "\ta\t" << "\ta\t";
        QTest::newRow("line break kept") << " a\r\n" << "a\r\n";
        QTest::newRow("only blanks") << "   " << "";
    }

    void trimBlanks()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(TrimBlanks(text), trimmed);
    }

    // Val reads as much of the start of the text as forms a number and ignores the rest, giving 0
    // when nothing does. The point is the decimal sign whatever the locale, and a comma ends the
    // number, so "100,000" reads as 100.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "35000" << 35000.0;
        QTest::newRow("comma stops") << "1,500" << 1.0;
        QTest::newRow("100,000") << "100,000" << 100.0;
        QTest::newRow("point is decimal") << "1.500" << 1.5;
        // Blanks, tabs and line feeds are skipped even between digits, so they join digits instead
        // of ending the number.
        QTest::newRow("blank inside") << "1 500" << 1500.0;
        QTest::newRow("tab and line feed") << "\t1\n2" << 12.0;
        QTest::newRow("sign") << " -25" << -25.0;
        QTest::newRow("plus") << "+7" << 7.0;
        QTest::newRow("letters after") << "12abc" << 12.0;
        QTest::newRow("letters first") << "Rp 100" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("exponent") << "1.5E3" << 1500.0;
        // D works as an exponent letter like E: 2 times 10 squared is 200.
        QTest::newRow("D exponent") << "2D2" << 200.0;
        QTest::newRow("exponent without digits") << "3E" << 3.0;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("hex") << "&HFF" << 255.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("fraction only") << ".5" << 0.5;
        QTest::newRow("negative fraction only") << "-.25" << -0.25;
        QTest::newRow("point without a fraction") << "5." << 5.0;
        QTest::newRow("tenth, correctly rounded") << "0.1" << 0.1;
        // 2^53 + 1 has no double of its own; it lies halfway between two neighbours and goes to
        // the even one, 2^53.
        QTest::newRow("past 2^53") << "9007199254740993" << 9007199254740992.0;
        QTest::newRow("lower-case exponent") << "2e-3" << 0.002;
        QTest::newRow("exponent beyond range") << "1e400"
                                               << std::numeric_limits<double>::infinity();
        QTest::newRow("lower-case hex") << "&hff" << 255.0;
        QTest::newRow("hex of 15 digits") << "&HFFFFFFFFFFFFFFF" << 1152921504606846975.0;
        // Sixteen F digits stay positive, about 2^64, and do not wrap to -1 as a signed 64-bit
        // integer would.
        QTest::newRow("hex of 16 digits") << "&HFFFFFFFFFFFFFFFF" << 18446744073709551615.0;
        QTest::newRow("hex of 18 digits") << "&HFFFFFFFFFFFFFFFFFF" << 4722366482869645213695.0;
        QTest::newRow("hex past 2^63") << "&H8000000000000000" << 9223372036854775808.0;
        QTest::newRow("octal of 22 digits") << "&O1777777777777777777777"
                                            << 18446744073709551615.0;
        // 300 hex digits make 1200 bits, past the 1024 that a double's range allows, so the result
        // is infinity.
        QTest::newRow("hex beyond a double")
            << QStringLiteral("&H") + QString(300, QLatin1Char('F'))
            << std::numeric_limits<double>::infinity();
        // The last character is an Arabic-Indic digit. QChar::isDigit accepts it, so the reader
        // has to test for 0 to 9 itself.
        QTest::newRow("digits beyond ASCII stop") << "12٣" << 12.0;
    }

    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(Val(text), value);
    }

    // The text has no exponent and carries just enough digits to identify the double, at most 17,
    // with zeros filling the remaining places.
    void plainNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 50000.0 << "50000";
        QTest::newRow("fraction") << 1.5 << "1.5";
        QTest::newRow("negative") << -12.25 << "-12.25";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("big") << 3000000000.0 << "3000000000";
        // The sign of a negative zero is dropped.
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("one") << 1.0 << "1";
        QTest::newRow("tenth") << 0.1 << "0.1";
        QTest::newRow("third") << 1.0 / 3 << "0.3333333333333333";
        QTest::newRow("15 threes") << 0.333333333333333 << "0.333333333333333";
        QTest::newRow("tiny") << 1e-11 << "0.00000000001";
        QTest::newRow("tiny negative") << -1.5e-7 << "-0.00000015";
        QTest::newRow("1e21 in digits") << 1e21 << "1000000000000000000000";
        // Seventeen digits, 12345678901234568, already identify this double, so the eighteenth
        // place is filled with 0 and not with the 8 of the literal.
        QTest::newRow("past 2^53") << 123456789012345678.0 << "123456789012345680";
        QTest::newRow("2^53 + 1") << 9007199254740993.0 << "9007199254740992";
        QTest::newRow("2^53 - 1") << 9007199254740991.0 << "9007199254740991";
        QTest::newRow("-(2^53 - 1)") << -9007199254740991.0 << "-9007199254740991";
        QTest::newRow("negative whole") << -3500.0 << "-3500";
        QTest::newRow("whole of 16 digits") << 1234567890123456.0 << "1234567890123456";
        // Half below 2^52, where neighbouring doubles are 0.5 apart, so the fraction can still be
        // held.
        QTest::newRow("just above whole") << 4503599627370495.5 << "4503599627370495.5";
        QTest::newRow("many digits") << 12345.678901234567 << "12345.678901234567";
        // 17 significant digits and 292 zeros make the 309 digits of the largest double.
        QTest::newRow("largest") << std::numeric_limits<double>::max()
                                 << QStringLiteral("17976931348623157") + QString(292, '0');
        QTest::newRow("smallest") << std::numeric_limits<double>::denorm_min()
                                  << QStringLiteral("0.") + QString(323, '0') + '5';
        // Infinities and NaN have no plain form and give an empty text. The read-back in
        // plainNumber skips them, since Val of an empty text is 0.
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "";
        QTest::newRow("minus infinite") << -std::numeric_limits<double>::infinity() << "";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "";
    }

    void plainNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(PlainNumber(value), text);
        // What is written reads back as the same value.
        if (!text.isEmpty())
            QCOMPARE(Val(text), value);
    }

    // The limit is 250 characters of the plain form, not digits. 1e249 is a 1 and 249 zeros, which
    // just fits; 1e-248 is "0.", 247 zeros and a 1, also 250. A minus sign takes one character, so
    // -1e249 needs 251 and fails.
    void fitsPlainNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("fits");
        QTest::newRow("price") << 75000.0 << true;
        QTest::newRow("tiny") << 1e-11 << true;
        QTest::newRow("250 digits") << 1e249 << true;
        QTest::newRow("251 digits") << 1e250 << false;
        QTest::newRow("250 characters of fraction") << 1e-248 << true;
        QTest::newRow("251 characters of fraction") << 1e-249 << false;
        QTest::newRow("sign is a character") << -1e249 << false;
        QTest::newRow("infinite") << Val(QStringLiteral("1e400")) << false;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false;
    }

    void fitsPlainNumber()
    {
        QFETCH(double, value);
        QFETCH(bool, fits);
        QCOMPARE(FitsPlainNumber(value), fits);
    }

    // The shortcut for texts already in plain form gives what the long way gives.
    void plainNumberOfText_data()
    {
        QTest::addColumn<QString>("text");
        // Rows mix texts that are already plain with near misses that must change: "12.50" loses
        // its last zero, "007" becomes "7" and "-0" becomes "0". The long ones matter because a
        // double cannot keep every digit, so "123456789012345678" has to come out ending in 680
        // and cannot simply be copied.
        for (const char *text :
             {"0", "7", "75000", "12.5", "12.50", "0.5", "-0.5", "-0", "-", ".5", "5.", "007",
              "0.0", "1e3", "1 500", " 75000", "75000 ", "15,000", "abc", "", "+5", "-12.25",
              "123456789012345", "1234567890123456", "0.1234567890", "0.12345678901",
              "12345.1234567891", "99999.1234567891", "123456.5", "99999999999999.9",
              "1.0000000001", "3000000000", "0.00000000001", "0.333333333333333",
              "0.3333333333333333", "123456789012345678", "123456789012345.6",
              "1234567890123456.7", "100000000000000000000000", "0.100000000000001",
              "1.00000000000001", "1e400", "-1e400", "1e-400", "0.05", "-0.000", "00.5",
              "10.10", "9007199254740993"})
            QTest::newRow(text) << QString::fromLatin1(text);
    }

    void plainNumberOfText()
    {
        QFETCH(QString, text);
        // The expected text is computed by the long way, not listed, so a change to Val or
        // PlainNumber must be matched in the shortcut.
        QCOMPARE(PlainNumberOf(text), PlainNumber(Val(text)));
    }

    // A tie goes to the even neighbour, so 2.5 gives 2 where std::round would give 3. 2.6 is no
    // tie and rounds as usual.
    void roundsHalvesToEven()
    {
        QCOMPARE(RoundHalfEven(2.5), qint64(2));
        QCOMPARE(RoundHalfEven(3.5), qint64(4));
        QCOMPARE(RoundHalfEven(-2.5), qint64(-2));
        QCOMPARE(RoundHalfEven(2.6), qint64(3));
    }

    // The form moments are stored and bound in, written by hand, as Qt's format writes it.
    void storedMomentText_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("text");
        QTest::newRow("afternoon") << QDateTime(QDate(2026, 12, 13), QTime(14, 7, 5))
                                   << "2026-12-13 14:07:05";
        QTest::newRow("midnight") << QDateTime(QDate(2026, 1, 1), QTime(0, 0))
                                  << "2026-01-01 00:00:00";
        QTest::newRow("last second") << QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59))
                                     << "9999-12-31 23:59:59";
        QTest::newRow("first years") << QDateTime(QDate(7, 3, 9), QTime(1, 2, 3))
                                     << "0007-03-09 01:02:03";
        QTest::newRow("year 999") << QDateTime(QDate(999, 10, 10), QTime(10, 10, 10))
                                  << "0999-10-10 10:10:10";
        // The year takes five digits here, making the text 20 characters long instead of 19.
        QTest::newRow("beyond 9999") << QDateTime(QDate(10000, 1, 2), QTime(3, 4, 5))
                                     << "10000-01-02 03:04:05";
        QTest::newRow("no moment") << QDateTime() << "";
        // QDateTime turns a missing time into midnight when the date is valid.
        QTest::newRow("no time") << QDateTime(QDate(2026, 5, 6), QTime()) << "2026-05-06 00:00:00";
        // The clock fields are written as they stand, with no shift to local time and no zone
        // suffix.
        QTest::newRow("in UTC") << QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9), Qt::UTC)
                                << "2026-05-06 07:08:09";
    }

    void storedMomentText()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, text);
        QCOMPARE(formatYyyyMmDdHhMmSs(moment), text);
        // Holds the handwritten formatter to Qt's own output on every row, including the empty and
        // five-digit-year ones.
        QCOMPARE(formatYyyyMmDdHhMmSs(moment), moment.toString("yyyy-MM-dd HH:mm:ss"));
    }

    // The stored form's digits give it back; a day's digits alone give its midnight, and a
    // text of another shape gives none.
    void storedMomentDigitsGiveTheTextBack_data() { storedMomentText_data(); }

    void storedMomentDigitsGiveTheTextBack()
    {
        QFETCH(QString, text);
        char digits[kStoredMomentDigits];
        // Past the year 9999, or no moment at all: not of the stored form's size.
        if (text.size() != 19) {
            // The 20-character text and the empty one must be refused, not cut or padded.
            QVERIFY(!storedMomentDigits(text.toLatin1(), digits));
            return;
        }
        QVERIFY(storedMomentDigits(text.toLatin1(), digits));
        // The digits are the text without its separators, such as 20261213140705. The length is
        // passed because the buffer is not relied on to end in a zero byte.
        QCOMPARE(storedMomentOfDigits(QString::fromLatin1(digits, kStoredMomentDigits)), text);
        // The first eight digits are the date, so 20261213 alone gives "2026-12-13 00:00:00".
        QCOMPARE(storedMomentOfDigits(QString::fromLatin1(digits, 8)),
                 text.left(10) + QStringLiteral(" 00:00:00"));
        // Each variant breaks the shape in one way: a character short, a character long, T for the
        // blank, a letter as the last digit, and a slash for the first dash. Lengths and
        // separators must therefore both be checked.
        for (const QByteArray &other :
             {text.toLatin1().chopped(1), text.toLatin1() + "0", text.toLatin1().replace(' ', 'T'),
              text.toLatin1().replace(18, 1, "x"), text.toLatin1().replace(4, 1, "/")})
            QVERIFY2(!storedMomentDigits(other, digits), other.constData());
    }

    void dateTexts()
    {
        // The month is the English short name, unlike the Indonesian weekday names of
        // FormatDayDateText.
        QCOMPARE(formatDdMmmYyyy(QDate(2026, 12, 13)), QStringLiteral("13-Dec-2026"));
        QCOMPARE(formatDdMmYyyy(QDate(2026, 1, 5)), QStringLiteral("05-01-2026"));
    }
};

// Supplies main. The moc include below is needed because a Q_OBJECT class is defined in a source
// file; without it the meta-object code would be missing at link time.
QTEST_MAIN(TestSharedText)
#include "tst_sharedtext.moc"
