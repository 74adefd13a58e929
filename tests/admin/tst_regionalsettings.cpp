/*
 * Checks when the regional values for United States English are written to the user's settings,
 * and which ones. ForceEnglishRegionalSettings() goes by the stored country, or by the locale's
 * where none is stored, and writes nothing if that is exactly "United States". The expected table
 * serves both the test of the order and the test of the decision. Tests count on starting without
 * stored regional values, with a new TempDatabase made before each, and they set the locale name
 * first, since it can decide the outcome.
 */
#include "TempDatabase.h"
#include "TestSeams.h"

#include "admin/RegionalSettings.h"
#include "frames/ProgramState.h"
#include "data/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

namespace {

const QString kSection = QStringLiteral("International");
const QString kGeo = QStringLiteral("International/Geo");

// Built from the product code at each call, so the tests look in the same place as the code they
// check.
UserSettings settings()
{
    return UserSettings(programState().ProductCode);
}

// The 38 values: name and data, "Nation" under the Geo sub-key last.
const QList<QPair<QString, QString>> kExpected = {
    {"iCountry", "1"},          {"iCurrDigits", "2"},
    {"iCurrency", "0"},         {"iDate", "0"},
    {"iDigits", "2"},           {"iLZero", "1"},
    {"iMeasure", "1"},          {"iNegCurr", "0"},
    {"iTime", "0"},             {"iTLZero", "0"},
    {"Locale", "00000409"},     {"s1159", "AM"},
    {"s2359", "PM"},            {"sCountry", "United States"},
    {"sCurrency", "$"},         {"sDate", "/"},
    {"sDecimal", "."},          {"sLanguage", "ENU"},
    {"sList", ","},             {"sLongDate", "dddd, MMMM dd, yyyy"},
    {"sShortDate", "M/d/yyyy"}, {"sThousand", ","},
    {"sTime", ":"},             {"sTimeFormat", "h:mm:ss tt"},
    {"iTimePrefix", "0"},       {"sMonDecimalSep", "."},
    {"sMonThousandSep", ","},   {"iNegNumber", "1"},
    {"sNativeDigits", "0123456789"}, {"NumShape", "1"},
    {"iCalendarType", "1"},     {"iFirstDayOfWeek", "6"},
    {"iFirstWeekOfYear", "0"},  {"sGrouping", "3;0"},
    {"sMonGrouping", "3;0"},    {"sPositiveSign", ""},
    {"sNegativeSign", "-"},     {"Nation", "244"},
};

} // namespace

class TstRegionalSettings : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_temp = std::make_unique<TempDatabase>(); }
    void cleanup() { m_temp.reset(); }

    void valuesInTheirOrder()
    {
        const QVector<RegionalSettings::Value> values =
            RegionalSettings::englishValuesFor(QStringLiteral("Indonesia"));
        // The country handed in is Indonesia, yet sCountry in the table is "United States": the
        // values do not repeat the argument.
        QCOMPARE(values.size(), 38);
        for (int i = 0; i < values.size(); ++i) {
            QCOMPARE(values.at(i).name, kExpected.at(i).first);
            QCOMPARE(values.at(i).data, kExpected.at(i).second);
            // Index 37 is the last of the 38, "Nation", the only one with a sub-key; the others
            // lie directly in the section.
            QCOMPARE(values.at(i).subKey, i == 37 ? QStringLiteral("Geo") : QString());
        }
    }

    void countryDecides_data()
    {
        QTest::addColumn<QString>("storedCountry"); // empty: none stored
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<bool>("written");
        // A stored country outranks the locale: "United States" with id_ID writes nothing, while
        // "Indonesia" with en_US writes everything.
        QTest::newRow("United States stored") << "United States" << "id_ID" << false;
        QTest::newRow("United States locale") << "" << "en_US" << false;
        QTest::newRow("Indonesia stored") << "Indonesia" << "en_US" << true;
        QTest::newRow("Indonesia locale") << "" << "id_ID" << true;
        // The country is compared exactly, so another letter case or a trailing blank counts as a
        // different country, even under an en_US locale.
        QTest::newRow("other letter case") << "united states" << "en_US" << true;
        QTest::newRow("trailing blank") << "United States " << "en_US" << true;
        QTest::newRow("United Kingdom locale") << "" << "en_GB" << true;
    }

    void countryDecides()
    {
        QFETCH(QString, storedCountry);
        QFETCH(QString, localeName);
        QFETCH(bool, written);
        UserSettings store = settings();
        // An empty entry means that nothing is stored at all, which leaves the decision to the
        // locale.
        if (!storedCountry.isEmpty())
            QVERIFY(store.setValue(kSection, QStringLiteral("sCountry"), storedCountry).isEmpty());
        RegionalSettings::setLocaleName(localeName);
        // Two values outside the table, sYearMonth and the Geo name, must survive in either case.
        // sShortDate is in the table, so it shows whether an existing value is replaced or kept.
        QVERIFY(store.setValue(kSection, QStringLiteral("sYearMonth"), QStringLiteral("MMMM yyyy"))
                    .isEmpty());
        QVERIFY(store.setValue(kGeo, QStringLiteral("Name"), QStringLiteral("ID")).isEmpty());
        QVERIFY(store.setValue(kSection, QStringLiteral("sShortDate"), QStringLiteral("dd/MM/yyyy"))
                    .isEmpty());

        ForceEnglishRegionalSettings();

        // Without a write, sShortDate keeps its earlier value and the others must be absent.
        // sCountry is left out of that check because the test may have stored it itself.
        for (const auto &expected : kExpected) {
            const QString where = expected.first == QLatin1String("Nation") ? kGeo : kSection;
            if (written) {
                QVERIFY2(store.contains(where, expected.first), qPrintable(expected.first));
                // The "?" default keeps a missing value apart from an empty one: sPositiveSign is
                // expected to be stored as an empty string.
                QCOMPARE(store.value(where, expected.first, QStringLiteral("?")),
                         expected.second);
            } else if (expected.first == QLatin1String("sShortDate")) {
                QCOMPARE(store.value(where, expected.first), QStringLiteral("dd/MM/yyyy"));
            } else if (expected.first != QLatin1String("sCountry")) {
                QVERIFY2(!store.contains(where, expected.first), qPrintable(expected.first));
            }
        }
        // Other values are left as they were.
        QCOMPARE(store.value(kSection, QStringLiteral("sYearMonth")), QStringLiteral("MMMM yyyy"));
        QCOMPARE(store.value(kGeo, QStringLiteral("Name")), QStringLiteral("ID"));
        // A write also sets the locale name to en_US, though it is not among the 38. Under en_GB
        // the territory thus turns from the United Kingdom to the United States; without a write
        // the locale stays as set.
        QCOMPARE(store.value(kSection, QStringLiteral("LocaleName")),
                 written ? QStringLiteral("en_US") : localeName);
        QCOMPARE(RegionalSettings::currentLocale().territory(),
                 written ? QLocale::UnitedStates : QLocale(localeName).territory());
    }

    void secondRunWritesNothingMore()
    {
        RegionalSettings::setLocaleName(QStringLiteral("id_ID"));
        ForceEnglishRegionalSettings();
        QCOMPARE(RegionalSettings::countryName(), QStringLiteral("United States"));
        UserSettings store = settings();
        // The first run has made the country "United States", so the second must stop before
        // writing. Otherwise this date format would turn back into "M/d/yyyy".
        QVERIFY(store.setValue(kSection, QStringLiteral("sShortDate"), QStringLiteral("d/M/yyyy"))
                    .isEmpty());
        ForceEnglishRegionalSettings();
        QCOMPARE(store.value(kSection, QStringLiteral("sShortDate")), QStringLiteral("d/M/yyyy"));
    }

    // The settings cannot be written: the user is told what was not saved and where.
    void unwrittenValuesAreSaid()
    {
        TestSeams seams = TestSeams::install();
        QVERIFY(RegionalSettings::setLocaleName(QStringLiteral("id_ID")).isEmpty());
        // This QSettings object serves only to find the folder in which the settings file lies.
        const QString folder = QFileInfo(QSettings(QSettings::IniFormat, QSettings::UserScope,
                                                   "Tirvalo", programState().ProductCode)
                                             .fileName())
                                   .absolutePath();
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        // A plain file in the folder's place keeps the folder from being made again. Removing
        // write permission would not do, since a superuser may write all the same.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // setLocaleName() returns an error text, empty when it succeeded, so a text here proves
        // that the block works.
        QVERIFY(!RegionalSettings::setLocaleName(QStringLiteral("en_US")).isEmpty());
        // With nothing readable the desktop's own locale decides whether to write at all.
        if (RegionalSettings::countryName() == QLatin1String("United States"))
            QSKIP("the desktop's locale is United States English: nothing to write");
        ForceEnglishRegionalSettings();
        // One box covers all values that failed, not one box each.
        QCOMPARE(seams.messages->shown.size(), 1);
        const QString said = seams.messages->shown.first().text;
        QVERIFY2(said.startsWith(QStringLiteral("Pengaturan regional belum tersimpan.")),
                 qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("sShortDate tidak bisa disimpan di ") + folder),
                 qPrintable(said));
        QCOMPARE(seams.messages->shown.first().icon, MsgIcon::Warning);
    }

private:
    std::unique_ptr<TempDatabase> m_temp;
};

// No widgets are needed: the message goes to the seam, so a core application is enough.
QTEST_GUILESS_MAIN(TstRegionalSettings)
#include "tst_regionalsettings.moc"
