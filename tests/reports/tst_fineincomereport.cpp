/*
 * Runs the fine-income report against a temporary database and a fixed clock, and checks its list,
 * total, layout and printout. Dates and amounts are stored as text, so many cases are about which
 * texts count as a day or a number. The parts of the window move at different times: Proses and
 * activation refill the list at once, a picked date does so only when its mirror box takes the new
 * text, and the total follows on a timer of its own. Cases must therefore wait for the right tick
 * before they compare.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "PrintRecorder.h"
#include "TempDatabase.h"
#include "ReportDesk.h"

#include "app/FrmUtama.h"
#include "frames/SharedText.h"
#include "frames/Shell.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "reports/EeLaporanPendapatanDenda.h"
#include "reports/ReportStore.h"
#include "ui/BubbleButton.h"
#include "ui/DateMirror.h"
#include "ui/Fonts.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

// Column indexes of the list in the order layoutAsDesigned() checks by the headings; column() and
// the width check take them.
enum Cell { CNo, CTanggal, CKodeTransaksi, CKodeAnggota, CTotal, COperator };

// A null of string type, for a field with no value at all; the empty text is tried separately.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));
// The day set on the clock in init(), written as the mirror boxes and the printout show it. The
// two have to be changed together.
const QString kToday = QStringLiteral("13 December 2026");

// One fine of today by admin; fields may be overridden or nulled.
bool storeFine(const QString &kode, QVariantMap fields = {})
{
    // Date and total are given as text so that cases can put in their place words, blanks or other
    // spellings. The default date has no time part.
    return insertRow(Tbl::PENDAPATANDENDA, QVariantMap{{"Tanggal", "2026-12-13"},
                                                       {"KodeTransaksi", kode},
                                                       {"KodePELANGGAN", "P-01"},
                                                       {"Item", "Tabung 12 kg"},
                                                       {"Total", "1000"},
                                                       {"Operator", "admin"}},
                     fields);
}

QStringList layout(const PrintRecorder &recorder, int page)
{
    // Returns a page as lines of position:text pieces joined by bars; a ruled line reads "RULE"
    // and an empty line is an empty text.
    return recorder.columnLayout(page, 119);
}

// Digits grouped by three with commas, as the total shows them.
QString grouped(const QString &digits)
{
    // Takes plain digits without a sign. Commas go in from the right, so the places still to come
    // do not shift: "1004000" gets one at 4, then one at 1, and becomes "1,004,000". The test for
    // at > 0 keeps a comma from landing in front of "100".
    QString out = digits;
    for (int at = out.size() - 3; at > 0; at -= 3)
        out.insert(at, QLatin1Char(','));
    return out;
}

} // namespace

// The fine-income report opened in the main window: its period read from text dates, its
// total on its own timer, its clock, its mirrors and its printout.
class TestFineIncomeReport : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    // Holds the replaced clock and message box, through which cases set the time and read which
    // messages were shown.
    TestSeams m_seams;
    // Valid only between init() and cleanup(), which closes the window and then clears the
    // pointer.
    FrmUtama *m_main = nullptr;

    EeLaporanPendapatanDenda *window() const
    {
        // Looks the window up afresh on each call, so it gives null once the window is closed and
        // deleted. The case on activation relies on that.
        return qobject_cast<EeLaporanPendapatanDenda *>(
            m_main->findChildWindow(QStringLiteral("EeLaporanPendapatanDenda")));
    }
    EeLaporanPendapatanDenda *open()
    {
        // The class name is the key by which an open window is found again; the factory serves
        // when there is none. A second call while the window is open thus activates it and keeps
        // its dates.
        shell()->openChild(
            QLatin1String(EeLaporanPendapatanDenda::staticMetaObject.className()),
            [] { return new EeLaporanPendapatanDenda; });
        return window();
    }
    template<class T>
    T *child(const char *name) const
    {
        // Needs an open window. The result is null if no child has both this name and this type,
        // which layoutAsDesigned() uses to show that a frame is absent.
        return window()->findChild<T *>(QLatin1String(name));
    }
    QStringList column(int k) const { return reportColumn(window(), k); }
    QString total() const { return child<QLabel>("TxtTotal")->text(); }
    // The total once Timer2 has run over the list as it stands.
    QString totalAfterTick() const
    {
        // The spy counts from here on, so a tick from before the last change is not taken for the
        // new one. Two seconds leave room for several periods of the 500 ms timer. If none comes,
        // the text returned matches no expected total and the comparison fails with a clear
        // reason.
        QSignalSpy ticks(child<QTimer>("Timer2"), &QTimer::timeout);
        if (!ticks.wait(2000))
            return QStringLiteral("no tick");
        return total();
    }
    // Picks the days in the calendars; the list follows at the mirror's next tick.
    void pickPeriod(const QDate &from, const QDate &to)
    {
        child<QDateEdit>("TxtTanggal1")->setDate(from);
        child<QDateEdit>("TxtTanggal2")->setDate(to);
        // Waiting for both boxes matters because the list refills when their texts change. Once
        // both show the new days, the list stands at the new period and callers may compare it
        // without waiting.
        QTRY_COMPARE(child<QLineEdit>("TxtTgl1")->text(), mirroredDate(from));
        QTRY_COMPARE(child<QLineEdit>("TxtTgl2")->text(), mirroredDate(to));
    }
    void storeHeader()
    {
        QVERIFY(storeShopHeader());
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        // Set before the main window and the report exist, so that the date pickers start on this
        // day and the printout carries this time.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0));
        QVERIFY(m_temp->openWithSchema());
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("laporan")}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
        m_main->resize(1366, 768);
    }

    void cleanup()
    {
        // Windows go first, since their timers and refills use the database that is removed below.
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_temp.reset();
    }

    // D-0 lies one second before the day and D-2 on the day after, so both must be missing. D-3,
    // in the last second, must be there. The total is 1,500 + 250 = 1,750, and the numbers run
    // over the listed rows only.
    void opensOnTodaysRows()
    {
        QVERIFY(storeFine("D-0", {{"Tanggal", "2026-12-12 23:59:59"}}));
        QVERIFY(storeFine("D-1", {{"Total", "1500"}}));
        QVERIFY(storeFine("D-2", {{"Tanggal", "2026-12-14"}}));
        QVERIFY(storeFine("D-3", {{"Tanggal", "2026-12-13 23:59:59"}, {"Total", "250"}}));
        QVERIFY(open());
        for (const char *name : {"TxtTanggal1", "TxtTanggal2"})
            QCOMPARE(child<QDateEdit>(name)->date(), QDate(2026, 12, 13));
        QCOMPARE(child<QLineEdit>("TxtTgl1")->text(), kToday);
        QCOMPARE(child<QLineEdit>("TxtTgl2")->text(), kToday);
        QCOMPARE(column(CKodeTransaksi), (QStringList{"D-1", "D-3"}));
        QCOMPARE(column(CNo), (QStringList{"1", "2"}));
        QCOMPARE(totalAfterTick(), QStringLiteral("1,750"));
        QCOMPARE(child<QLabel>("Label7")->text(), QStringLiteral("Pendapatan Denda"));
        QCOMPARE(child<QLabel>("Label1")->text(), QStringLiteral("MULAI TANGGAL"));
        QCOMPARE(child<QLabel>("Label2")->text(), QStringLiteral("S/D TANGGAL"));
        QCOMPARE(child<QLabel>("Label4")->text(), QStringLiteral("TOTAL"));
        QCOMPARE(child<BubbleButton>("CmdProses")->Caption(), QStringLiteral("Proses"));
        QCOMPARE(child<BubbleButton>("CmdCetak")->Caption(), QStringLiteral("Cetak"));
        QCOMPARE(child<BubbleButton>("CmdKeluar")->Caption(), QStringLiteral("Keluar"));
        QCOMPARE(child<QTimer>("Timer1")->interval(), 200);
        QCOMPARE(child<QTimer>("Timer2")->interval(), 500);
        QCOMPARE(child<QTimer>("TimerJam")->interval(), 500);
    }

    void layoutAsDesigned()
    {
        QVERIFY(open());
        // The lookup gives null, so there is no such frame, and the pickers sit directly on the
        // window. Their places below are therefore measured from the window's own corner.
        QVERIFY(!child<QFrame>("Frame1"));
        QCOMPARE(child<QDateEdit>("TxtTanggal1")->parentWidget(), window());
        QCOMPARE(child<QDateEdit>("TxtTanggal1")->geometry(), QRect(112, 56, 169, 25));
        QCOMPARE(child<QDateEdit>("TxtTanggal2")->geometry(), QRect(112, 88, 169, 25));
        // The mirror box starts at the same corner as its picker but is 169 - 145 = 24 pixels
        // narrower, which leaves the picker's right end uncovered.
        QCOMPARE(child<QLineEdit>("TxtTgl2")->geometry(), QRect(112, 88, 145, 25));
        QCOMPARE(child<QLabel>("TxtTotal")->geometry(), QRect(520, 88, 377, 49));
        QCOMPARE(child<QLabel>("Label1")->pos(), QPoint(16, 64));
        QCOMPARE(child<QLabel>("Label2")->pos(), QPoint(16, 96));
        QCOMPARE(child<QLabel>("Label4")->pos(), QPoint(520, 72));
        QCOMPARE(child<QLabel>("TxtTotal")->font().pointSizeF(), 24.0);
        QVERIFY(child<QLabel>("TxtTotal")->font().bold());
        // Compared with the family sizedFont() gives, not with the bare name, as font
        // substitutions are installed for the run.
        QCOMPARE(child<QLabel>("TxtTotal")->font().family(),
                 sizedFont(QStringLiteral("Verdana"), 24, true).family());
        QCOMPARE(child<BubbleButton>("CmdProses")->geometry(), QRect(296, 88, 67, 25));
        // Only the list and Keluar follow the window's size.
        const int w = window()->width() * 15, h = window()->height() * 15;
        QCOMPARE(child<QTableView>("LV1")->geometry(),
                 QRect(8, 144, (w - 500) / 15, (h - 3400) / 15));
        QCOMPARE(child<BubbleButton>("CmdKeluar")->pos(), QPoint((w - 1600) / 15,
                                                                 (h - 1000) / 15));
        QCOMPARE(child<BubbleButton>("CmdCetak")->pos(), QPoint(376, 88));

        QStringList headings;
        QList<int> alignments;
        for (int k = 0; k < window()->rows()->columnCount(); ++k) {
            headings << window()->rows()->headerData(k, Qt::Horizontal, Qt::DisplayRole)
                            .toString();
            // Without the mask the vertical flags in the same number would make the comparison
            // fail.
            alignments << int(window()->rows()->headerData(k, Qt::Horizontal,
                                                           Qt::TextAlignmentRole).toInt()
                              & Qt::AlignHorizontal_Mask);
        }
        QCOMPARE(headings, (QStringList{"No.", "Tanggal", "Kode Transaksi", "Kode Anggota",
                                        "Total", "Operator"}));
        QCOMPARE(alignments, (QList<int>{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignLeft,
                                         Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter}));
        QCOMPARE(child<QTableView>("LV1")->columnWidth(CTanggal), 1440 / 15);
        QCOMPARE(unreachableControls(window(), {"TxtTanggal1", "TxtTanggal2", "CmdProses",
                                                "CmdCetak", "CmdKeluar"}),
                 QStringList());
    }

    // Lists which texts are read as 13 December 2026. The separator decides the order: with
    // slashes the month comes first, with dashes the day does, unless the year leads. A time after
    // the date and blanks around it do no harm.
    void dateForms_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("listed");
        QTest::newRow("yyyy-MM-dd") << QVariant("2026-12-13") << true;
        QTest::newRow("with a time") << QVariant("2026-12-13 14:30:00") << true;
        QTest::newRow("with a short time") << QVariant("2026-12-13 8:05") << true;
        QTest::newRow("M/d/yyyy") << QVariant("12/13/2026") << true;
        QTest::newRow("dd-MM-yyyy") << QVariant("13-12-2026") << true;
        QTest::newRow("blanks around") << QVariant(" 2026-12-13 ") << true;
        QTest::newRow("a word") << QVariant("kemarin") << false;
        QTest::newRow("month 13") << QVariant("2015-13-01") << false;
        // With slashes the first number is the month, and there is no month 13. The row is left
        // out; the text is not tried again with the day first.
        QTest::newRow("d/M/yyyy") << QVariant("13/12/2026") << false;
        QTest::newRow("31 February") << QVariant("2026-02-31") << false;
        // A valid date, 12 December in either order, so this row is missing because of the period
        // and not because of its form.
        QTest::newRow("another day") << QVariant("12/12/2026") << false;
        QTest::newRow("empty") << QVariant("") << false;
        QTest::newRow("no value") << kNull << false;
    }

    void dateForms()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, listed);
        QVERIFY(storeFine("D-1", {{"Tanggal", stored}}));
        // A plain row that is listed in all cases. It shows that an unreadable date drops only its
        // own row, and that numbering closes up: D-2 is then number 1.
        QVERIFY(storeFine("D-2"));
        QVERIFY(open());
        const QStringList codes = listed ? QStringList{"D-1", "D-2"} : QStringList{"D-2"};
        const QStringList numbers = listed ? QStringList{"1", "2"} : QStringList{"1"};
        QCOMPARE(column(CKodeTransaksi), codes);
        QCOMPARE(column(CNo), numbers);
        // The date is read for the filter only; the cell keeps the stored spelling, with its time
        // or its blanks.
        if (listed)
            QCOMPARE(column(CTanggal).first(), stored.toString());
    }

    void period_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("shownTotal");
        QTest::newRow("both ends, the last day's afternoon")
            << QDate(2026, 12, 2) << QDate(2026, 12, 4) << QStringList{"D-2", "D-3", "D-4"}
            << "6";
        QTest::newRow("one day in d-M form") << QDate(2026, 12, 3) << QDate(2026, 12, 3)
                                             << QStringList{"D-3"} << "2";
        // The two days are not swapped; a period that runs backwards lists nothing. An empty list
        // has a blank total, not "0".
        QTest::newRow("start after end") << QDate(2026, 12, 4) << QDate(2026, 12, 2)
                                         << QStringList{} << "";
        QTest::newRow("no row left") << QDate(2026, 11, 1) << QDate(2026, 11, 30)
                                     << QStringList{} << "";
    }

    void period()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, listed);
        QFETCH(QString, shownTotal);
        // This row and D-5 lie just outside the widest period and weigh 100 each, so a limit that
        // lets one in turns the total of 6 into 106.
        QVERIFY(storeFine("D-1", {{"Tanggal", "2026-12-01 23:59:59"}, {"Total", "100"}}));
        // Month first: 2 December, written with a one-digit day. The row below has dashes and so
        // means 3 December, not 12 March.
        QVERIFY(storeFine("D-2", {{"Tanggal", "12/2/2026"}, {"Total", "1"}}));
        QVERIFY(storeFine("D-3", {{"Tanggal", "03-12-2026"}, {"Total", "2"}}));
        QVERIFY(storeFine("D-4", {{"Tanggal", "2026-12-04 14:30:00"}, {"Total", "3"}}));
        QVERIFY(storeFine("D-5", {{"Tanggal", "2026-12-05"}, {"Total", "100"}}));
        QVERIFY(storeFine("D-6", {{"Total", "7"}}));
        QVERIFY(open());
        // Today's only row is D-6. Seeing its 7 first makes sure that the total checked at the end
        // was written anew for the chosen period.
        QCOMPARE(totalAfterTick(), QStringLiteral("7"));
        pickPeriod(from, to);
        QCOMPARE(column(CKodeTransaksi), listed);
        QCOMPARE(totalAfterTick(), shownTotal);
    }

    void totalOfTheAmounts_data()
    {
        QTest::addColumn<QVariantList>("amounts");
        QTest::addColumn<QString>("shownTotal");
        QTest::newRow("grouped") << QVariantList{"1500", "2500", "1000000"} << "1,004,000";
        // Reading stops at the comma, so "1,500" counts 1, and 1 + 10 = 11.
        QTest::newRow("a comma after a digit counts that digit")
            << QVariantList{"1,500", "10"} << "11";
        QTest::newRow("no number counts 0") << QVariantList{"abc", "5"} << "5";
        // A listed row whose amount is no number still gives "0"; the blank total is kept for a
        // list without rows.
        QTest::newRow("only no numbers") << QVariantList{"abc"} << "0";
        // Blanks inside the number are skipped as well, so " 1 2 " counts 12, and with 3 it makes
        // 15.
        QTest::newRow("blanks skipped") << QVariantList{" 1 2 ", "3"} << "15";
        QTest::newRow("no value counts 0") << QVariantList{kNull, "4"} << "4";
        // The sum 1.5 is rounded to 2. Rounding each half to even before adding would give 0.
        QTest::newRow("fractions summed first") << QVariantList{"0.5", "0.5", "0.5"} << "2";
        QTest::newRow("a half to even, down") << QVariantList{"2.5"} << "2";
        QTest::newRow("a half to even, up") << QVariantList{"3.5"} << "4";
        QTest::newRow("negative") << QVariantList{"-700", "200"} << "-500";
        QTest::newRow("beyond 32 bits") << QVariantList{"2147483647", "2147483647"}
                                        << "4,294,967,294";
        // The first amount is 2 to the power of 53 plus 1, which a double cannot hold, so the
        // exact last digit shows that the sum does not pass through one.
        QTest::newRow("beyond a double's digits")
            << QVariantList{"9007199254740993", "1"} << "9,007,199,254,740,994";
        // 9e99 has a hundred digits; adding 1 changes only the last, hence a 9, 98 zeros and a 1.
        QTest::newRow("9e99") << QVariantList{"9e99", "1"}
                              << grouped(QStringLiteral("9") + QString(98, QLatin1Char('0'))
                                         + QStringLiteral("1"));
        // An amount too large for a double counts 0 and leaves the rest of the sum intact.
        QTest::newRow("1e999 beyond a double") << QVariantList{"1e999", "5"} << "5";
    }

    void totalOfTheAmounts()
    {
        QFETCH(QVariantList, amounts);
        QFETCH(QString, shownTotal);
        for (int i = 0; i < amounts.size(); ++i)
            QVERIFY(storeFine(QStringLiteral("D-%1").arg(i + 1), {{"Total", amounts.at(i)}}));
        QVERIFY(open());
        // Opening fills the list but not the total, which stays blank until the first tick of
        // Timer2.
        QCOMPARE(total(), QString());
        QCOMPARE(totalAfterTick(), shownTotal);
        // The cell shows the amount as stored.
        QCOMPARE(column(CTotal).first(), amounts.first().toString());
    }

    void cellsAsStoredAndQuotesHarmless()
    {
        // Names with quotes and wildcard characters must reach cell and paper unchanged. The
        // amount "1.250,00" is read up to the comma as 1.25 and rounded to 1, which is the whole
        // total, since the second row has no amount.
        QVERIFY(storeFine("O'Brien", {{"KodePELANGGAN", "x' OR '1'='1"}, {"Operator", "%_"},
                                      {"Total", "1.250,00"}}));
        QVERIFY(storeFine("D-2", {{"KodePELANGGAN", kNull}, {"Operator", kNull},
                                  {"Total", kNull}}));
        QVERIFY(open());
        QCOMPARE(window()->rows()->cells(0),
                 (QStringList{"1", "2026-12-13", "O'Brien", "x' OR '1'='1", "1.250,00", "%_"}));
        // Fields with no value show as empty cells, and the row itself is still listed and
        // numbered.
        QCOMPARE(window()->rows()->cells(1), (QStringList{"2", "2026-12-13", "D-2", "", "", ""}));
        QCOMPARE(totalAfterTick(), QStringLiteral("1"));
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdCetak");
        QCOMPARE(recorder.pages.size(), 1);
        QVERIFY(layout(recorder, 0).contains(
            QStringLiteral("10: 1 |20:2026-12-13|40:O'Brien|60:x' OR '1'='1|80:1.250,00"
                           "|120:%_|0: ")));
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void pickingADateRefillsAtTheNextTick()
    {
        QVERIFY(storeFine("D-1", {{"Tanggal", "12/12/2026"}}));
        QVERIFY(storeFine("D-2"));
        QVERIFY(open());
        QCOMPARE(column(CKodeTransaksi), QStringList{"D-2"});
        child<QDateEdit>("TxtTanggal1")->setDate(QDate(2026, 12, 12));
        // The picker itself refills nothing; its mirror's new text does.
        QCOMPARE(column(CKodeTransaksi), QStringList{"D-2"});
        QTRY_COMPARE_WITH_TIMEOUT(column(CKodeTransaksi), (QStringList{"D-1", "D-2"}), 1000);
        QCOMPARE(child<QLineEdit>("TxtTgl1")->text(), QStringLiteral("12 December 2026"));
    }

    void textTypedIntoAMirrorIsOverwritten()
    {
        // Dated on the very day that is typed below, so it would join the list if the typed text
        // set the period. It stays out, which shows that the picker decides.
        QVERIFY(storeFine("D-1", {{"Tanggal", "2026-01-01"}}));
        QVERIFY(storeFine("D-2"));
        QVERIFY(open());
        typeInto(window(), "TxtTgl1", QStringLiteral("01 January 2026"));
        QCOMPARE(column(CKodeTransaksi), QStringList{"D-2"});
        QTRY_COMPARE_WITH_TIMEOUT(child<QLineEdit>("TxtTgl1")->text(), kToday, 1000);
        QCOMPARE(column(CKodeTransaksi), QStringList{"D-2"});
        QCOMPARE(child<QDateEdit>("TxtTanggal1")->date(), QDate(2026, 12, 13));
    }

    void prosesRefills()
    {
        QVERIFY(storeFine("D-1"));
        QVERIFY(open());
        QVERIFY(storeFine("D-2", {{"Total", "500"}}));
        // The new row is not there yet: storing alone does not touch the list, so its later
        // appearance is due to the click.
        QCOMPARE(column(CKodeTransaksi), QStringList{"D-1"});
        clickAtCentre(window(), "CmdProses");
        QCOMPARE(column(CKodeTransaksi), (QStringList{"D-1", "D-2"}));
        QCOMPARE(totalAfterTick(), QStringLiteral("1,500"));
    }

    void activationRefillsKeepingThePeriod()
    {
        QVERIFY(open());
        pickPeriod(QDate(2026, 12, 1), QDate(2026, 12, 31));
        // Lies inside the chosen month but not on today. It is listed after the activation only if
        // the period was kept, and it is missing in the new window, which starts on today again.
        QVERIFY(storeFine("D-1", {{"Tanggal", "12/20/2026"}}));
        m_main->FocusHomeScreen();
        QVERIFY(open());
        QCOMPARE(column(CKodeTransaksi), QStringList{"D-1"});
        QCOMPARE(child<QDateEdit>("TxtTanggal1")->date(), QDate(2026, 12, 1));
        clickAtCentre(window(), "CmdKeluar");
        // Runs the pending deletions, so that the closed window can no longer be found and the
        // next open() creates a new one.
        flushDeletes();
        QVERIFY(!window());
        QVERIFY(open());
        QCOMPARE(child<QDateEdit>("TxtTanggal1")->date(), QDate(2026, 12, 13));
        QCOMPARE(column(CKodeTransaksi), QStringList{});
    }

    void clockAtTheTopRight()
    {
        QVERIFY(open());
        QLabel *clock = child<QLabel>("LblLihatSekarang");
        // The first place is a fixed one, 3615 / 15 = 241 pixels from the right edge and 16 from
        // the top. After an activation the label ends exactly at the right edge and is wide enough
        // for its text.
        QCOMPARE(clock->pos(), QPoint(window()->width() - 3615 / 15, 240 / 15));
        QTRY_VERIFY_WITH_TIMEOUT(clock->isVisible(), 1000);
        QCOMPARE(clock->text(), FormatDayDateText(m_seams.clock->moment));
        // Only the replaced clock is moved. The label has to notice this on its own tick, as
        // nothing tells the window that the time has changed.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 14), QTime(7, 5, 0));
        QTRY_COMPARE_WITH_TIMEOUT(clock->text(), FormatDayDateText(m_seams.clock->moment),
                                  1000);
        // Each activation places it by its width.
        m_main->FocusHomeScreen();
        QVERIFY(open());
        QCOMPARE(clock->y(), 240 / 15);
        QCOMPARE(clock->x() + clock->width(), window()->width());
        QVERIFY(clock->width() >= clock->fontMetrics().horizontalAdvance(clock->text()));
    }

    void failedStatementIsEmptyAndQuiet()
    {
        QVERIFY(storeFine("D-1"));
        QVERIFY(open());
        QCOMPARE(totalAfterTick(), QStringLiteral("1,000"));
        // Makes the next query fail. The outcome must look like an empty list, with no rows, a
        // blank total and no message, and the old rows must not stay on view.
        QVERIFY(executeSql(QStringLiteral("DROP TABLE PENDAPATANDENDA")));
        clickAtCentre(window(), "CmdProses");
        QCOMPARE(window()->rows()->rowCount(), 0);
        QCOMPARE(totalAfterTick(), QString());
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void printsThePageAsListed()
    {
        storeHeader();
        QVERIFY(storeFine("D-1", {{"Total", "1500"}}));
        QVERIFY(storeFine("D-2", {{"Tanggal", "12/13/2026"}, {"KodePELANGGAN", "P-02"},
                                  {"Total", "2,000"}, {"Operator", "kasir"}}));
        QVERIFY(open());
        // The printout takes over the total as shown, so printing has to wait for the tick. It
        // reads 1,500 + 2 = 1,502, because "2,000" counts only up to its comma.
        QTRY_COMPARE_WITH_TIMEOUT(total(), QStringLiteral("1,502"), 1000);
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdCetak");
        // At once, with no question.
        QVERIFY(m_seams.messages->shown.isEmpty());
        QCOMPARE(recorder.pages.size(), 1);
        // The header values as stored; each row ends with a blank.
        QCOMPARE(layout(recorder, 0),
                 (QStringList{"", "", "",
                              "10: Toko Gas Makmur ", "10:Jl. Merdeka 5", "10:Bandung ", "",
                              "10:LAPORAN PENDAPATAN DENDA",
                              "10:RULE",
                              "10:No.|20:Tanggal|40:Faktur|60:Kode PELANGGAN|80:Total"
                              "|120:Operator",
                              "10:RULE",
                              "10: 1 |20:2026-12-13|40:D-1|60:P-01|80:1500|120:admin|0: ",
                              "10: 2 |20:12/13/2026|40:D-2|60:P-02|80:2,000|120:kasir|0: ",
                              "10:RULE",
                              "10:MULAI TANGGAL|40:13 December 2026",
                              "10:S/D TANGGAL|40:13 December 2026",
                              "10:TOTAL|40:1,502",
                              "10:RULE",
                              "10:Cetak: 13-12-26 10:00 Oleh: admin"}));
        for (const PrintedText &text : recorder.pages.at(0).texts) {
            // This is the face the report asked for, so the check does not depend on which fonts
            // the machine has.
            QCOMPARE(text.faceAsked, QStringLiteral("Verdana"));
            QCOMPARE(text.size, 7.0);
            QVERIFY(!text.bold);
        }
    }

    // Sixty rows fill a page. 60 must not start an empty second one, 61 leaves a single row for
    // it, and 109 splits into 60 and 49. Without rows there is no page at all, and no message
    // either.
    void pagesHoldSixtyRows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("rowsPerPage");
        QTest::newRow("60 rows, one page") << 60 << QList<int>{60};
        QTest::newRow("61 rows, two pages") << 61 << QList<int>{60, 1};
        QTest::newRow("109 rows, two pages") << 109 << QList<int>{60, 49};
        QTest::newRow("empty list prints nothing") << 0 << QList<int>{};
    }

    void pagesHoldSixtyRows()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, rowsPerPage);
        for (int n = 1; n <= count; ++n)
            QVERIFY(storeFine(QStringLiteral("D-%1").arg(n, 3, 10, QLatin1Char('0')),
                              {{"Total", "10"}}));
        QVERIFY(open());
        // 109 rows of 10 give "1,090"; without rows the total is blank, as on the window.
        const QString shown = count == 0 ? QString() : grouped(QString::number(count * 10));
        QCOMPARE(totalAfterTick(), shown);
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdCetak");
        QCOMPARE(recorder.pages.size(), rowsPerPage.size());
        QVERIFY(m_seams.messages->shown.isEmpty());
        int number = 0;
        for (int page = 0; page < rowsPerPage.size(); ++page) {
            const QStringList lines = layout(recorder, page);
            // Without a header row: three empty lines, one more, the title, the heads.
            QCOMPARE(lines.value(4), QStringLiteral("10:LAPORAN PENDAPATAN DENDA"));
            const int rows = rowsPerPage.at(page);
            // Eight lines stand above the rows and six below, on each page. The last row is thus
            // at index 7 + rows, the period starts at 9 + rows and the print line is at 13 + rows.
            // For the single row on page two of 61 that makes 15 lines in all.
            QCOMPARE(lines.size(), 8 + rows + 6);
            QVERIFY2(lines.value(8).startsWith(
                         QStringLiteral("10: %1 |20:2026-12-13|40:D-%2|")
                             .arg(number + 1).arg(number + 1, 3, 10, QLatin1Char('0'))),
                     qPrintable(lines.value(8)));
            // Row numbers run on across pages, so the second page starts at 61, while the total on
            // each page is that of the whole list.
            number += rows;
            QVERIFY2(lines.value(7 + rows).startsWith(
                         QStringLiteral("10: %1 |").arg(number)),
                     qPrintable(lines.value(7 + rows)));
            QCOMPARE(lines.mid(9 + rows, 3),
                     (QStringList{"10:MULAI TANGGAL|40:" + kToday, "10:S/D TANGGAL|40:" + kToday,
                                  "10:TOTAL|40:" + shown}));
            QCOMPARE(lines.value(13 + rows),
                     QStringLiteral("10:Cetak: 13-12-26 10:00 Oleh: admin"));
        }
    }

    void aPrinterThatCannotPrintSaysSo()
    {
        QVERIFY(storeFine("D-1"));
        QVERIFY(open());
        PrintRecorder recorder;
        // Makes the recorder refuse when the print job opens. No page may come out, and the one
        // message shown must end with this reason.
        recorder.failAtOpen = QStringLiteral("printer mati");
        clickAtCentre(window(), "CmdCetak");
        QVERIFY(recorder.pages.isEmpty());
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QVERIFY(m_seams.messages->shown.at(0).text.endsWith(QStringLiteral("printer mati")));
    }

    // Tries the period check by itself for December 2026: both end days count, the days next to
    // them do not, and a text that is no date is outside any period.
    void periodOfAStoredText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("inPeriod");
        QTest::newRow("first day") << "2026-12-01" << true;
        QTest::newRow("last day, late") << "12/31/2026" << true;
        QTest::newRow("the day before") << "30-11-2026" << false;
        QTest::newRow("the day after") << "2027-01-01 00:00:00" << false;
        QTest::newRow("no day") << "besok" << false;
    }

    void periodOfAStoredText()
    {
        QFETCH(QString, stored);
        QFETCH(bool, inPeriod);
        QCOMPARE(fineDateInPeriod(stored, QDate(2026, 12, 1), QDate(2026, 12, 31)), inPeriod);
    }
};

// As the class is defined here and not in a header, its moc output is included below it.
QTEST_MAIN(TestFineIncomeReport)
#include "tst_fineincomereport.moc"
