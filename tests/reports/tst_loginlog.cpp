/*
 * Drives the login report through the program's main window on a temporary database and checks the
 * cell texts, the headings and the clock label. Before each test init() builds a fresh schema,
 * fixes the clock and opens the main window as admin. A test then stores its rows, calls open()
 * and reads the window's row model by position. The order matters, because a row stored while the
 * window is in front is not shown until the window is activated again.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "TempDatabase.h"

#include "app/FrmUtama.h"
#include "frames/Shell.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "reports/EeLaporanKas.h"
#include "reports/EeLaporanLogin.h"
#include "ui/Fonts.h"

#include <QLabel>
#include <QTimer>
#include <QtTest>

namespace {

// Column positions in the row model, in the order of the headings that emptyAsTheSchemaCreatesIt
// checks. A column inserted in the window must be inserted here too, or the later names read the
// wrong cells.
enum Cell { CNo, CSeri, CTanggal, CWaktu, CNama, CStatus };

// A typed null, to be stored as no value at all, in contrast to QVariant(""), which is a present
// but empty text.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));

// The parameters run day, name, time, status, while the window shows the time before the name.
// Keep this order in mind when adding rows to the data table below.
bool storeLogin(const QVariant &tanggal, const QVariant &nama, const QVariant &waktu,
                const QVariant &status)
{
    return insertRow(Tbl::LOGLOGIN, {{Col::TANGGAL, tanggal},
                                     {Col::Nama, nama},
                                     {Col::WAKTU, waktu},
                                     {Col::STATUS, status}});
}

} // namespace

// The login log opened alone in the main window: its rows by field name and its clock.
class TestLoginLog : public QObject
{
    Q_OBJECT

private:
    // Made anew by init() for each test and released in cleanup(), after the windows that read
    // from it are closed.
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;

    // Looks the window up on each call instead of keeping a pointer, so a closed window yields
    // null and a test can wait for `!window()`.
    EeLaporanLogin *window() const
    {
        return qobject_cast<EeLaporanLogin *>(
            m_main->findChildWindow(QStringLiteral("EeLaporanLogin")));
    }
    // The class name given here must be the one window() searches for. A second call brings the
    // window back to the front, which comingBackToTheFrontRefills uses.
    EeLaporanLogin *open()
    {
        shell()->openChild(QLatin1String(EeLaporanLogin::staticMetaObject.className()),
                           [] { return new EeLaporanLogin; });
        return window();
    }
    QStringList row(int i) const { return window()->rows()->cells(i); }
    QStringList column(int k) const
    {
        QStringList cells;
        for (int r = 0; r < window()->rows()->rowCount(); ++r)
            cells << window()->rows()->cell(r, k);
        return cells;
    }
    QLabel *clock() const
    {
        return window()->findChild<QLabel *>(QStringLiteral("LblLihatSekarang"));
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        // The seams come before any window, since the clock label takes its text from this moment
        // at activation.
        m_seams = TestSeams::install();
        // A Monday.
        m_seams.clock->moment = QDateTime(QDate(2021, 3, 15), QTime(14, 7, 30));
        QVERIFY(m_temp->openWithSchema());
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("laporan")}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
        m_main->resize(1366, 768);
    }

    void cleanup()
    {
        // The windows go first, while the database they were filled from is still there. Resetting
        // it earlier would leave open windows without their source.
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_temp.reset();
    }

    void emptyAsTheSchemaCreatesIt()
    {
        QVERIFY(open());
        QCOMPARE(window()->rows()->rowCount(), 0);
        QStringList headings;
        for (int k = 0; k < window()->rows()->columnCount(); ++k)
            headings << window()->rows()->headerData(k, Qt::Horizontal, Qt::DisplayRole)
                            .toString();
        QCOMPARE(headings,
                 (QStringList{"No.", "Seri", "Tanggal", "Waktu", "Nama Operator", "Status"}));
        QCOMPARE(window()->findChild<QLabel *>(QStringLiteral("Label7"))->text(),
                 QStringLiteral("LOG : Login Operator"));
    }

    // Each case gives four stored values and the whole expected row of six cells. The second cell,
    // "Seri", is empty in each of them.
    void fieldsByName_data()
    {
        QTest::addColumn<QVariant>("tanggal");
        QTest::addColumn<QVariant>("nama");
        QTest::addColumn<QVariant>("waktu");
        QTest::addColumn<QVariant>("status");
        QTest::addColumn<QStringList>("cells");
        // Only the time part of the stored moment is shown: "2021-03-15 14:07:09" becomes
        // "14:07:09", and the day is turned round to "15-03-2021".
        QTest::newRow("a stored day and time")
            << QVariant("2021-03-15") << QVariant("admin") << QVariant("2021-03-15 14:07:09")
            << QVariant("LOGIN") << QStringList{"1", "", "15-03-2021", "14:07:09", "admin",
                                                 "LOGIN"};
        // A time stored with the day is dropped from "Tanggal", while the trailing blank of "kasir
        // " must survive.
        QTest::newRow("a day with a time")
            << QVariant("2021-03-15 08:00:00") << QVariant("kasir ")
            << QVariant("2021-03-15 08:00:00") << QVariant("LOGOUT")
            << QStringList{"1", "", "15-03-2021", "08:00:00", "kasir ", "LOGOUT"};
        QTest::newRow("a day written dd-mm-yyyy")
            << QVariant("15-03-2021") << QVariant("admin") << QVariant("2021-03-15 23:59:59")
            << QVariant("") << QStringList{"1", "", "15-03-2021", "23:59:59", "admin", ""};
        QTest::newRow("no day: as stored")
            << QVariant("kemarin") << QVariant("admin") << QVariant("2021-03-15 00:00:00")
            << QVariant("LOGIN") << QStringList{"1", "", "kemarin", "00:00:00", "admin",
                                                 "LOGIN"};
        // 30 February has the shape of a date but is no calendar day, so the text stays
        // unformatted instead of rolling over into March.
        QTest::newRow("no such day: as stored")
            << QVariant("2021-02-30") << QVariant("admin") << QVariant("2021-03-15 00:00:00")
            << QVariant("LOGIN") << QStringList{"1", "", "2021-02-30", "00:00:00", "admin",
                                                 "LOGIN"};
        QTest::newRow("no values") << kNull << kNull << kNull << kNull
                                   << QStringList{"1", "", "", "", "", ""};
        QTest::newRow("quotes and percent stay text")
            << QVariant("'%_") << QVariant("o'neil") << kNull << QVariant("100%")
            << QStringList{"1", "", "'%_", "", "o'neil", "100%"};
    }

    // By position the operator's name would stand under "Tanggal"; by name it stands under
    // "Nama Operator", and "Seri" has no column to show.
    void fieldsByName()
    {
        QFETCH(QVariant, tanggal);
        QFETCH(QVariant, nama);
        QFETCH(QVariant, waktu);
        QFETCH(QVariant, status);
        QFETCH(QStringList, cells);
        QVERIFY(storeLogin(tanggal, nama, waktu, status));
        QVERIFY(open());
        QCOMPARE(window()->rows()->rowCount(), 1);
        QCOMPARE(row(0), cells);
    }

    void rowsInTheDatabasesOrderNumberedFromOne()
    {
        // Sorting by day or by name would both give admin, budi, citra, so the expected budi,
        // admin, citra shows that neither is applied.
        QVERIFY(storeLogin("2021-03-15", "budi", "2021-03-15 09:00:00", "LOGIN"));
        QVERIFY(storeLogin("2021-03-14", "admin", "2021-03-14 10:00:00", "LOGIN"));
        QVERIFY(storeLogin("2021-03-16", "citra", "2021-03-16 11:00:00", "LOGIN"));
        QVERIFY(open());
        QCOMPARE(column(CNo), (QStringList{"1", "2", "3"}));
        QCOMPARE(column(CNama), (QStringList{"budi", "admin", "citra"}));
    }

    void aLogWithoutStatusShowsItEmpty()
    {
        // The table is rebuilt without STATUS, so a lookup by field name finds nothing there and
        // the cell has to come out empty.
        QVERIFY(executeSql(QStringLiteral("DROP TABLE LOGLOGIN")));
        QVERIFY(executeSql(
            QStringLiteral("CREATE TABLE LOGLOGIN (TANGGAL TEXT, Nama TEXT, WAKTU TEXT)")));
        QVERIFY(executeSql(QStringLiteral("INSERT INTO LOGLOGIN VALUES (?, ?, ?)"),
                           {"2021-03-15", "admin", "2021-03-15 14:07:00"}));
        QVERIFY(open());
        QCOMPARE(row(0), (QStringList{"1", "", "15-03-2021", "14:07:00", "admin", ""}));
    }

    void anUnreadableLogLeavesTheWindowUsable()
    {
        QVERIFY(executeSql(QStringLiteral("DROP TABLE LOGLOGIN")));
        // The table is gone before the window loads. The load must end with no rows and no
        // message, and the clock and the close button must still work.
        QVERIFY(open());
        QCOMPARE(window()->rows()->rowCount(), 0);
        QCOMPARE(m_seams.messages->shown.size(), 0);
        QCOMPARE(clock()->text(), QStringLiteral("Senin  15-03-2021  14:07"));
        clickAtCentre(window(), "CmdKeluar");
        // Waits with the event loop running, as the window need not be gone the moment the click
        // returns.
        QTRY_VERIFY(!window());
    }

    void comingBackToTheFrontRefills()
    {
        QVERIFY(open());
        QVERIFY(storeLogin("2021-03-15", "admin", "2021-03-15 14:07:00", "LOGIN"));
        // Still 0 rows after the insert: the open window does not follow the table by itself.
        QCOMPARE(window()->rows()->rowCount(), 0);
        // Another report takes the front, so that the next open() activates the login log again
        // and refills it.
        shell()->openChild(QStringLiteral("EeLaporanKas"), [] { return new EeLaporanKas; });
        QVERIFY(open());
        QCOMPARE(column(CNama), QStringList{"admin"});
    }

    void theClockIsSetAtActivation()
    {
        QVERIFY(open());
        // Before the first tick of its timer.
        QVERIFY(clock()->isVisible());
        // 14:07:30 on Monday 15 March 2021 reads "Senin", with two blanks between the parts and
        // the seconds cut off.
        QCOMPARE(clock()->text(), QStringLiteral("Senin  15-03-2021  14:07"));
        QCOMPARE(window()->findChild<QTimer *>(QStringLiteral("TimerJam"))->interval(), 500);
        // The label sits 240 / 15 = 16 pixels from the top and ends flush with the window's right
        // edge.
        QCOMPARE(clock()->y(), 240 / 15);
        QCOMPARE(clock()->x() + clock()->width(), window()->width());
        // Only the clock moves here, so the new text must come from the timer. With a 500 ms
        // interval about three ticks fit into the 1500 ms limit.
        m_seams.clock->moment = QDateTime(QDate(2021, 3, 21), QTime(9, 1, 0));
        QTRY_COMPARE_WITH_TIMEOUT(clock()->text(), QStringLiteral("Minggu  21-03-2021  09:01"),
                                  1500);
        // Called from outside, it sets the text at once.
        m_seams.clock->moment = QDateTime(QDate(2021, 3, 22), QTime(8, 0, 0));
        window()->AturPenampilanJam();
        QCOMPARE(clock()->text(), QStringLiteral("Senin  22-03-2021  08:00"));
    }

    void resizingLeavesTheClockWhereActivationPutIt()
    {
        QVERIFY(open());
        // Activation placed the label against the old right edge. After the window shrinks by 200
        // by 100 pixels the position must be unchanged, so it is not recomputed on resize.
        const QPoint at = clock()->pos();
        const QSize before = window()->size();
        window()->resize(before.width() - 200, before.height() - 100);
        QCOMPARE(window()->size(), before - QSize(200, 100));
        QCOMPARE(clock()->pos(), at);
    }
};

// Supplies main() with an application object and runs the slots. The moc include after it is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestLoginLog)
#include "tst_loginlog.moc"
