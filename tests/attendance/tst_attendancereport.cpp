/*
 * Checks the attendance report window and its printout: which check-ins a period takes in, how
 * cells, headings and printed lines are formed, when the list refills and how rows spread over
 * pages. A test stores its check-ins straight into PRESENSI and then opens the window, which fills
 * its list at opening, at a change of period and on return from another window. What it shows is
 * read back with column(), headings() and box(), what it prints through a PrintRecorder made
 * before printing starts. The clock stands at 10:00 on 13 December 2026, and the default period,
 * the print stamp and many expected texts depend on it.
 */
#include "DatabaseKinds.h"
#include "Driving.h"
#include "Fixtures.h"
#include "PrintRecorder.h"
#include "ReportDesk.h"

#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Shell.h"
#include "attendance/AttendancePrintout.h"
#include "attendance/EeLaporanAbsensi.h"
#include "attendance/EeLaporanGrafikAbsensi.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "ui/BubbleButton.h"
#include "ui/DateMirror.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

// Positions in the report's list, in the order of its headings. CEdition is the one whose heading
// and content change with the edition word.
enum Cell { CNo, CKode, CNama, CEdition, CTanggal, CJam, CStatus };

// A null of string type, which is not the same as "": the header cases below use both.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));
// The trailing blanks are part of the text, since it is compared exactly with the message shown.
const QString kQuestion = QStringLiteral("Cetak laporan ke printer ?          ");

QString moment(const QDate &day, const QTime &time)
{
    return QDateTime(day, time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// One check-in as the check-in window writes it: the day at 00:00:00, the moment apart.
bool storeCheckIn(const QString &code, const QDate &day, const QTime &time,
                  const QVariantMap &fields = {})
{
    // Entries in fields replace the defaults column by column: {Nama: "Sari"} changes the name and
    // keeps the rest. Alamat, Kelas and Fakultas hold three different values, so a report that
    // takes the wrong one for its edition is caught.
    return insertRow(Tbl::PRESENSI,
                     QVariantMap{{Col::Kode, code},
                                 {Col::Nama, "Budi"},
                                 {Col::Alamat, "Jl. Mawar 1"},
                                 {Col::Kelas, "XII IPA"},
                                 {Col::Fakultas, "Teknik"},
                                 {Col::Tanggal, moment(day, QTime(0, 0))},
                                 {Col::Waktu, moment(day, time)},
                                 {Col::Status, "Masuk"},
                                 {Col::Keterangan, kNull}},
                     fields);
}

QStringList layout(const PrintRecorder &recorder, int page)
{
    return recorder.columnLayout(page, 119);
}

} // namespace

// The attendance report opened alone in the main window: its period, its cells by edition,
// its refills and its pages; where a case has a kind column, on a MariaDB server too, whose
// days are DATETIME.
class TestAttendanceReport : public QObject
{
    Q_OBJECT

private:
    KindDatabase m_kind{QStringLiteral("laporan_presensi"), MariaDbServer::Shared};
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;
    // The edition word found at the start of a test. The word belongs to the whole program, so
    // cleanup() puts it back for the tests that follow.
    QString m_edition;

    EeLaporanAbsensi *window() const
    {
        return qobject_cast<EeLaporanAbsensi *>(
            m_main->findChildWindow(QStringLiteral("EeLaporanAbsensi")));
    }
    EeLaporanAbsensi *open()
    {
        // The lambda is for a window that is not open yet. One already open comes forward instead
        // and stays the same object, as refillsAtActivation() checks.
        shell()->openChild(QStringLiteral("EeLaporanAbsensi"),
                           [] { return new EeLaporanAbsensi; });
        return window();
    }
    QString box(const char *name) const
    {
        return window()->findChild<QLineEdit *>(QLatin1String(name))->text();
    }
    QStringList column(int k) const { return reportColumn(window(), k); }
    QStringList headings() const
    {
        QStringList texts;
        for (int k = 0; k < window()->rows()->columnCount(); ++k)
            texts << window()->rows()->headerData(k, Qt::Horizontal, Qt::DisplayRole)
                         .toString();
        return texts;
    }
    void setPeriod(const QDate &from, const QDate &to) { setReportPeriod(window(), from, to); }
    void storeHeader(const QVariant &first, const QVariant &second, const QVariant &third)
    {
        // Without this row a printout has no header lines, and that is the state in which most
        // tests here print.
        QVERIFY(insertRow(Tbl::Pengaturan, {{Col::Jenis, "Header"},
                                            {Col::Nilai01, first},
                                            {Col::Nilai02, second},
                                            {Col::Nilai03, third}}));
    }
    // n check-ins of today, a minute apart, coded C-001 onwards.
    void storeToday(int n)
    {
        Transaction transaction;
        // Code and time rise together, so row i of the list is also code i: C-001 is at 07:01:00,
        // C-070 at 08:10:00 and C-140 at 09:20:00. The page test relies on this to work out the
        // last time on a page.
        for (int i = 1; i <= n; ++i)
            QVERIFY(storeCheckIn(QStringLiteral("C-%1").arg(i, 3, 10, QLatin1Char('0')),
                                 QDate(2026, 12, 13), QTime(7, 0).addSecs(60 * i)));
        QVERIFY(transaction.commit());
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m_seams = TestSeams::install();
        // Set before any window opens, because the report takes its default period from this day.
        m_seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0));
        OPEN_KIND_OR_SKIP(m_kind);
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("laporan")}));
        // The name given here ends up in the print stamp, as "Oleh: admin".
        m_main = openMainWindowAs(QStringLiteral("admin"));
        m_main->resize(1366, 768);
        m_edition = programState().EditionWord;
        // Address edition unless a test says otherwise; editions() sets its own word before it
        // opens the report.
        programState().EditionWord = QStringLiteral("umum");
    }

    void cleanup()
    {
        // The windows close before the database does, and the edition word is restored after they
        // are gone.
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        programState().EditionWord = m_edition;
        m_kind.close();
    }

    void opensOnTheLastThirtyDays()
    {
        // The four rows sit on the edges of the default period, which runs from 13 November, 30
        // days back, to today. OLD is one second too early, FIRST is on the first second that
        // counts, and TOMORROW is on the first second after the last day.
        QVERIFY(storeCheckIn("OLD", QDate(2026, 11, 12), QTime(23, 59, 59)));
        QVERIFY(storeCheckIn("FIRST", QDate(2026, 11, 13), QTime(0, 0, 0)));
        QVERIFY(storeCheckIn("TODAY", QDate(2026, 12, 13), QTime(9, 59, 0)));
        QVERIFY(storeCheckIn("TOMORROW", QDate(2026, 12, 14), QTime(0, 0, 0)));
        QVERIFY(open());
        QCOMPARE(window()->findChild<QDateEdit *>(QStringLiteral("TxtTanggal1"))->date(),
                 QDate(2026, 11, 13));
        QCOMPARE(window()->findChild<QDateEdit *>(QStringLiteral("TxtTanggal2"))->date(),
                 QDate(2026, 12, 13));
        QCOMPARE(box("TxtTgl1"), QStringLiteral("13 November 2026"));
        QCOMPARE(box("TxtTgl2"), QStringLiteral("13 December 2026"));
        // The timer runs from the start, every 300 ms, and keeps the text boxes in step with the
        // date fields; mirrorsTheDates() shows the effect.
        QCOMPARE(window()->findChild<QTimer *>(QStringLiteral("Timer1"))->interval(), 300);
        QVERIFY(window()->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
        QCOMPARE(column(CKode), (QStringList{"FIRST", "TODAY"}));
        QCOMPARE(headings(),
                 (QStringList{"NO", "KODE", "Nama", "ALAMAT", "TANGGAL", "JAM", "STATUS"}));
        QCOMPARE(window()->findChild<QLabel *>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("MULAI TANGGAL"));
        QCOMPARE(window()->findChild<QLabel *>(QStringLiteral("Label2"))->text(),
                 QStringLiteral("S/D TANGGAL"));
        QCOMPARE(window()->findChild<BubbleButton *>(QStringLiteral("CmdCetak"))->Caption(),
                 QStringLiteral("Cetak"));
        QCOMPARE(unreachableControls(window(), {"TxtTanggal1", "TxtTanggal2", "TxtTgl1",
                                                "TxtTgl2", "CmdCetak", "CmdKeluar", "LV1"}),
                 QStringList());
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void layoutFollowsTheWindow()
    {
        QVERIFY(open());
        // The expected places are worked out from the actual size of the window, in twips, so the
        // test does not depend on the size the main window gives its child.
        const int w = window()->width() * kTwipsPerPixel;
        const int h = window()->height() * kTwipsPerPixel;
        auto *list = window()->findChild<QTableView *>(QStringLiteral("LV1"));
        // The list starts at 1320 and is h - 2500 high, so it ends at h - 1180. The buttons start
        // at h - 1000, which leaves 180 twips between them, and 380 remain free to the right of
        // the list.
        QCOMPARE(list->geometry(), QRect(twips(120), twips(1320), twips(w - 500),
                                         twips(h - 2500)));
        QCOMPARE(window()->findChild<QWidget *>(QStringLiteral("CmdKeluar"))->pos(),
                 QPoint(twips(w - 1600), twips(h - 1000)));
        QCOMPARE(window()->findChild<QWidget *>(QStringLiteral("CmdCetak"))->pos(),
                 QPoint(twips(3360), twips(h - 1000)));
        QCOMPARE(window()->findChild<QFrame *>(QStringLiteral("Frame1"))->geometry(),
                 twips(120, 120, 4575, 1095));
        QCOMPARE(list->columnWidth(CEdition), twips(3000));
    }

    void period_data()
    {
        addKindColumn();
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("listed");
        const QDate first(2026, 12, 1), last(2026, 12, 7);
        // Each case is repeated for every database kind, as day columns may be stored and compared
        // differently there.
        for (DatabaseKind kind : databaseKinds()) {
            newKindRow(kind, "start and end day whole, the day after not")
                << first << last << QStringList{"START", "MIDDLE", "END", "END-LATE"};
            // A reversed period lists nothing; the two dates are not swapped.
            newKindRow(kind, "start after end") << last << first << QStringList{};
            newKindRow(kind, "one day") << last << last << QStringList{"END", "END-LATE"};
            newKindRow(kind, "the day before the start is out")
                << QDate(2026, 12, 2) << QDate(2026, 12, 8)
                << QStringList{"MIDDLE", "END", "END-LATE", "AFTER"};
            newKindRow(kind, "a day without check-ins") << QDate(2026, 12, 3) << QDate(2026, 12, 3)
                                                        << QStringList{};
        }
    }

    void period()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, listed);
        // Stored from the latest to the earliest, so the expected order can only come from the
        // report's own sorting. END-LATE at 23:59:59 and AFTER one second later mark the edge of
        // the end day.
        QVERIFY(storeCheckIn("AFTER", QDate(2026, 12, 8), QTime(0, 0, 0)));
        QVERIFY(storeCheckIn("END-LATE", QDate(2026, 12, 7), QTime(23, 59, 59)));
        QVERIFY(storeCheckIn("END", QDate(2026, 12, 7), QTime(8, 0, 0)));
        QVERIFY(storeCheckIn("MIDDLE", QDate(2026, 12, 4), QTime(12, 0, 0)));
        QVERIFY(storeCheckIn("START", QDate(2026, 12, 1), QTime(6, 30, 0)));
        QVERIFY(storeCheckIn("BEFORE", QDate(2026, 11, 30), QTime(23, 0, 0)));
        QVERIFY(open());
        // The window has already filled itself for the default period, so this also checks that a
        // change of dates refills the list.
        setPeriod(from, to);
        QCOMPARE(column(CKode), listed);
        QCOMPARE(column(CNo).size(), listed.size());
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void cellsAsStored()
    {
        QVERIFY(storeCheckIn("C2", QDate(2026, 12, 5), QTime(14, 5, 9),
                             {{Col::Nama, " Sari "}, {Col::Status, kNull}}));
        QVERIFY(storeCheckIn("C1", QDate(2026, 12, 5), QTime(7, 0, 0)));
        QVERIFY(storeCheckIn("C1", QDate(2026, 12, 5), QTime(9, 30, 0)));
        QVERIFY(storeCheckIn("C1", QDate(2026, 12, 6), QTime(0, 0, 1),
                             {{Col::Alamat, kNull}}));
        // This row has a moment inside the period but no day, and it does not appear below: the
        // period is tested against Tanggal, not Waktu.
        QVERIFY(storeCheckIn("C3", QDate(2026, 12, 6), QTime(1, 0, 0),
                             {{Col::Tanggal, kNull}, {Col::Waktu, "2026-12-06 01:00:00"}}));
        // Stored last but third in the list, between 09:30:00 and 14:05:09.
        QVERIFY(storeCheckIn("C1", QDate(2026, 12, 5), QTime(12, 0, 0)));
        QVERIFY(open());
        setPeriod(QDate(2026, 12, 5), QDate(2026, 12, 6));
        QCOMPARE(column(CNo), (QStringList{"1", "2", "3", "4", "5"}));
        // Six rows are stored and five listed. They follow the moment and not the code, so C2 at
        // 14:05:09 comes before the C1 of the next day. Blanks around a name stay, and a null
        // becomes an empty cell.
        QCOMPARE(column(CKode), (QStringList{"C1", "C1", "C1", "C2", "C1"}));
        QCOMPARE(column(CNama), (QStringList{"Budi", "Budi", "Budi", " Sari ", "Budi"}));
        QCOMPARE(column(CEdition), (QStringList{"Jl. Mawar 1", "Jl. Mawar 1", "Jl. Mawar 1",
                                                "Jl. Mawar 1", ""}));
        QCOMPARE(column(CTanggal), (QStringList{"05-Dec-2026", "05-Dec-2026", "05-Dec-2026",
                                                "05-Dec-2026", "06-Dec-2026"}));
        QCOMPARE(column(CJam),
                 (QStringList{"07:00:00", "09:30:00", "12:00:00", "14:05:09", "00:00:01"}));
        QCOMPARE(column(CStatus), (QStringList{"Masuk", "Masuk", "Masuk", "", "Masuk"}));
    }

    void editions_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("head");
        QTest::newRow("sekolah") << "sekolah" << "KELAS" << "XII IPA" << "Kelas";
        QTest::newRow("universitas") << "universitas" << "FAKULTAS" << "Teknik" << "Fakultas";
        QTest::newRow("umum") << "umum" << "ALAMAT" << "Jl. Mawar 1" << "Alamat";
        // Case does not matter for the edition word; editionWords_data() has more such spellings.
        QTest::newRow("letter case aside") << "Universitas" << "FAKULTAS" << "Teknik"
                                           << "Fakultas";
    }

    void editionWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("column");
        QTest::newRow("SEKOLAH") << "SEKOLAH" << "KELAS" << "Kelas";
        QTest::newRow("uNiVeRsItAs") << "uNiVeRsItAs" << "FAKULTAS" << "Fakultas";
        QTest::newRow("Umum") << "Umum" << "ALAMAT" << "Alamat";
        // The word is not trimmed. One that is unknown, or empty, yields neither a heading nor a
        // field.
        QTest::newRow("a blank after is another word") << "umum " << "" << "";
        QTest::newRow("empty") << "" << "" << "";
    }

    void editionWords()
    {
        QFETCH(QString, word);
        QFETCH(QString, heading);
        QFETCH(QString, column);
        // Looked up directly, without a window or a stored row.
        const MemberEdition edition = attendanceEdition(word);
        QCOMPARE(edition.heading, heading);
        QCOMPARE(edition.field, column);
    }

    // The fourth column and its printed head follow the edition.
    void editions()
    {
        QFETCH(QString, edition);
        QFETCH(QString, heading);
        QFETCH(QString, cell);
        QFETCH(QString, head);
        // Has to come before open(), since the heading is checked on the freshly opened window.
        programState().EditionWord = edition;
        QVERIFY(storeCheckIn("C1", QDate(2026, 12, 13), QTime(7, 5, 0)));
        QVERIFY(open());
        QCOMPARE(headings().value(CEdition), heading);
        QCOMPARE(column(CEdition), QStringList{cell});
        PrintRecorder recorder;
        // The answer is queued before the click, because the question comes up while the click is
        // being handled.
        answerNext(m_seams, {MsgAnswer::Yes});
        clickAtCentre(window(), "CmdCetak");
        const QStringList lines = layout(recorder, 0);
        QVERIFY2(lines.contains(QStringLiteral("10:No.|20:Kode|50:Nama|90:%1|120:Tanggal"
                                               "|140:Waktu").arg(head)),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY(lines.contains(QStringLiteral("10: 1 |20:C1|50:Budi|90:%1|120:13-Dec-2026"
                                              "|140:07:05:00").arg(cell)));
    }

    // Away at another window, a check-in made meanwhile shows on the way back.
    void refillsAtActivation()
    {
        QVERIFY(storeCheckIn("C1", QDate(2026, 12, 13), QTime(7, 0, 0)));
        EeLaporanAbsensi *report = open();
        QCOMPARE(column(CKode), QStringList{"C1"});
        // Opening the chart takes the activation away from the report, so that the later open()
        // really is a return to it.
        shell()->openChild(QStringLiteral("EeLaporanGrafikAbsensi"),
                           [] { return new EeLaporanGrafikAbsensi; });
        QVERIFY(storeCheckIn("C2", QDate(2026, 12, 13), QTime(9, 0, 0)));
        // Storing a row alone changes nothing in the list; the refill comes with the activation.
        QCOMPARE(column(CKode), QStringList{"C1"});
        QCOMPARE(open(), report);
        QCOMPARE(column(CKode), (QStringList{"C1", "C2"}));
    }

    void mirrorsTheDates()
    {
        QVERIFY(open());
        QTimer *timer = window()->findChild<QTimer *>(QStringLiteral("Timer1"));
        // With the timer stopped, the new texts can only come from the change of date itself and
        // not from a tick.
        timer->stop();
        setPeriod(QDate(2024, 3, 5), QDate(2024, 3, 9));
        // Shown at once, so the printout names the period of the rows listed.
        QCOMPARE(box("TxtTgl1"), QStringLiteral("05 March 2024"));
        QCOMPARE(box("TxtTgl2"), QStringLiteral("09 March 2024"));
        // The mirror works one way: text typed into the box leaves the date alone.
        typeInto(window(), "TxtTgl1", QStringLiteral("1 Januari 2020"));
        QCOMPARE(window()->findChild<QDateEdit *>(QStringLiteral("TxtTanggal1"))->date(),
                 QDate(2024, 3, 5));
        // The next tick writes the date over the typed text. The comparison polls, as that tick is
        // up to 300 ms away.
        timer->start();
        QTRY_COMPARE(box("TxtTgl1"), QStringLiteral("05 March 2024"));
    }

    void failedListIsEmptyAndQuiet()
    {
        QVERIFY(storeCheckIn("C1", QDate(2026, 12, 13), QTime(7, 0, 0)));
        QVERIFY(open());
        QCOMPARE(window()->rows()->rowCount(), 1);
        // Makes the next fill fail. The change of period below starts that fill, and the row
        // listed so far must go rather than stay as if it belonged to the new period.
        QVERIFY(executeSql(QStringLiteral("DROP TABLE PRESENSI")));
        setPeriod(QDate(2026, 12, 1), QDate(2026, 12, 13));
        QCOMPARE(window()->rows()->rowCount(), 0);
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdCetak");
        QVERIFY(recorder.pages.isEmpty());
        // The single message is the print question, so the failed fill reported nothing. The
        // default answer is Yes, and still no page comes out, as there are no rows.
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.at(0).text, kQuestion);
    }

    void askBeforePrinting_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("pages");
        QTest::newRow("Yes prints") << int(MsgAnswer::Yes) << 1;
        QTest::newRow("No prints nothing") << int(MsgAnswer::No) << 0;
    }

    void askBeforePrinting()
    {
        QFETCH(int, answer);
        QFETCH(int, pages);
        QVERIFY(storeCheckIn("C1", QDate(2026, 12, 13), QTime(7, 0, 0)));
        QVERIFY(open());
        // A check-in after the fill is not printed: the rows shown are.
        QVERIFY(storeCheckIn("C2", QDate(2026, 12, 13), QTime(8, 0, 0)));
        PrintRecorder recorder;
        answerNext(m_seams, {MsgAnswer(answer)});
        clickAtCentre(window(), "CmdCetak");
        QCOMPARE(m_seams.messages->shown.size(), 1);
        const MessageRequest asked = m_seams.messages->shown.at(0);
        QCOMPARE(asked.text, kQuestion);
        QCOMPARE(asked.title, QStringLiteral("Konfirmasi"));
        QCOMPARE(asked.icon, MsgIcon::Question);
        QCOMPARE(asked.buttons, MsgButtons::YesNo);
        QCOMPARE(asked.defaultAnswer, MsgAnswer::Yes);
        QCOMPARE(recorder.pages.size(), pages);
        // "|20:C" matches the check-in rows but not the heads, where "|20:Kode" stands. Exactly
        // one match means that C2, stored after the fill, was left out. With the answer No there
        // is no page to look at.
        if (pages > 0)
            QCOMPARE(layout(recorder, 0).filter(QStringLiteral("|20:C")).size(), 1);
    }

    void printsThePageAsListed()
    {
        storeHeader(" Toko Gas Makmur ", "Jl. Merdeka 5", "Bandung ");
        QVERIFY(storeCheckIn("C1", QDate(2026, 12, 12), QTime(7, 5, 0)));
        // The null address drops its "90:" entry from the printed line instead of leaving an empty
        // one. "Keluar" appears nowhere on the page, because the status is not printed.
        QVERIFY(storeCheckIn("C2", QDate(2026, 12, 13), QTime(8, 15, 30),
                             {{Col::Nama, "Sari"}, {Col::Alamat, kNull},
                              {Col::Status, "Keluar"}}));
        QVERIFY(open());
        setPeriod(QDate(2026, 12, 12), QDate(2026, 12, 13));
        PrintRecorder recorder;
        clickAtCentre(window(), "CmdCetak"); // Yes, the default
        QCOMPARE(recorder.pages.size(), 1);
        // Each entry is one printed line, its pieces written as column, colon and text and joined
        // by "|". Header values keep their outer blanks, as in "10: Toko Gas Makmur ", and the
        // number of a row has a blank on either side.
        QCOMPARE(layout(recorder, 0),
                 (QStringList{"", "", "",
                              "10: Toko Gas Makmur ", "10:Jl. Merdeka 5", "10:Bandung ", "",
                              "10:LAPORAN PRESENSI",
                              "10:RULE",
                              "10:No.|20:Kode|50:Nama|90:Alamat|120:Tanggal|140:Waktu",
                              "10:RULE",
                              "10: 1 |20:C1|50:Budi|90:Jl. Mawar 1|120:12-Dec-2026"
                              "|140:07:05:00",
                              "10: 2 |20:C2|50:Sari|120:13-Dec-2026|140:08:15:30",
                              "10:RULE",
                              "10:MULAI TANGGAL|30:12 December 2026",
                              "10:S/D TANGGAL|30:13 December 2026",
                              "10:RULE",
                              "10:Cetak: 13-12-2026 10:00  Oleh: admin"}));
        for (const PrintedText &text : recorder.pages.at(0).texts) {
            QCOMPARE(text.faceAsked, QStringLiteral("Verdana"));
            QCOMPARE(text.size, 7.0);
            QVERIFY(!text.bold);
        }
        QCOMPARE(recorder.finished, 1);
    }

    void headerLines_data()
    {
        QTest::addColumn<bool>("hasHeader");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("top");
        // Three empty lines open the page and one more stands before the title. Without a Header
        // row the title is therefore at index 4; with one, the three values come in between, empty
        // or not, and it moves to index 7.
        QTest::newRow("no Header row: no header lines")
            << false << QVariantList{} << QStringList{"", "", "", "", "10:LAPORAN PRESENSI"};
        QTest::newRow("an empty value keeps its line")
            << true << QVariantList{"", "Jl. Merdeka 5", "Bandung"}
            << QStringList{"", "", "", "", "10:Jl. Merdeka 5", "10:Bandung", "",
                           "10:LAPORAN PRESENSI"};
        QTest::newRow("a header value without value keeps its line")
            << true << QVariantList{"Toko", kNull, "Bandung"}
            << QStringList{"", "", "", "10:Toko", "", "10:Bandung", "",
                           "10:LAPORAN PRESENSI"};
        QTest::newRow("all empty: three empty lines")
            << true << QVariantList{"", "", ""}
            << QStringList{"", "", "", "", "", "", "", "10:LAPORAN PRESENSI"};
    }

    void headerLines()
    {
        QFETCH(bool, hasHeader);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, top);
        // The values list is empty in the case without a header, so it may be read only here.
        if (hasHeader)
            storeHeader(values.at(0), values.at(1), values.at(2));
        QVERIFY(storeCheckIn("C1", QDate(2026, 12, 13), QTime(7, 0, 0)));
        QVERIFY(open());
        PrintRecorder recorder;
        window()->CetakStrukNota();
        QCOMPARE(recorder.pages.size(), 1);
        QCOMPARE(layout(recorder, 0).mid(0, top.size()), top);
        // The rule must follow the title directly, which shows that no further line slipped in
        // after the part compared above.
        QCOMPARE(layout(recorder, 0).value(top.size()), QStringLiteral("10:RULE"));
    }

    void pagesHoldSeventyRows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("rowsPerPage");
        // The counts lie on both sides of each edge. A page takes up to 70 rows, so the 71st opens
        // a second page, while exactly 50, 70 or 140 rows must not leave an empty page behind
        // them.
        QTest::newRow("no rows, no page") << 0 << QList<int>{};
        QTest::newRow("49 rows, one page") << 49 << QList<int>{49};
        QTest::newRow("50 rows break, no empty page") << 50 << QList<int>{50};
        QTest::newRow("70 rows, one page") << 70 << QList<int>{70};
        QTest::newRow("71 rows, 70 and 1") << 71 << QList<int>{70, 1};
        QTest::newRow("140 rows, 70 and 70") << 140 << QList<int>{70, 70};
    }

    void pagesHoldSeventyRows()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, rowsPerPage);
        storeToday(count);
        QVERIFY(open());
        QCOMPARE(window()->rows()->rowCount(), count);
        PrintRecorder recorder;
        window()->CetakStrukNota();
        QCOMPARE(recorder.pages.size(), rowsPerPage.size());
        // Rows printed on the pages before this one. Numbering runs on across pages: with 71 rows
        // the second page starts with " 71 " and C-071.
        int number = 0;
        for (int page = 0; page < rowsPerPage.size(); ++page) {
            const QStringList lines = layout(recorder, page);
            // Without a header row: four empty lines, the title, the heads between rules.
            QCOMPARE(lines.value(4), QStringLiteral("10:LAPORAN PRESENSI"));
            QCOMPARE(lines.value(6),
                     QStringLiteral("10:No.|20:Kode|50:Nama|90:Alamat|120:Tanggal|140:Waktu"));
            const int rows = rowsPerPage.at(page);
            // Eight lines stand above the rows: four empty ones, the title, a rule, the heads and
            // a rule. Five follow: a rule, two for the period, a rule and the stamp. A full page
            // has 8 + 70 + 5 = 83 lines.
            QCOMPARE(lines.size(), 8 + rows + 5);
            QVERIFY2(lines.value(8).startsWith(QStringLiteral("10: %1 |20:C-%2|")
                                                   .arg(number + 1)
                                                   .arg(number + 1, 3, 10, QLatin1Char('0'))),
                     qPrintable(lines.value(8)));
            number += rows;
            // No status column: the time ends the row.
            QVERIFY(lines.value(7 + rows).endsWith(QStringLiteral("|140:")
                                                   + QTime(7, 0).addSecs(60 * number)
                                                         .toString(QStringLiteral("HH:mm:ss"))));
            // The foot with period and stamp is on every page, not just the last.
            QCOMPARE(lines.mid(8 + rows),
                     (QStringList{"10:RULE", "10:MULAI TANGGAL|30:13 November 2026",
                                  "10:S/D TANGGAL|30:13 December 2026", "10:RULE",
                                  "10:Cetak: 13-12-2026 10:00  Oleh: admin"}));
        }
        // All pages belong to one print job, and without rows none is finished.
        QCOMPARE(recorder.finished, count > 0 ? 1 : 0);
    }

    void noOperatorLeavesTheStampOpen()
    {
        QVERIFY(storeCheckIn("C1", QDate(2026, 12, 13), QTime(7, 0, 0)));
        QVERIFY(open());
        // Cleared after the window has opened, so the stamp must take the name at the time of
        // printing. The words before it stay, with their blank at the end.
        programState().CurrentOperatorName.clear();
        PrintRecorder recorder;
        window()->CetakStrukNota();
        QCOMPARE(layout(recorder, 0).constLast(),
                 QStringLiteral("10:Cetak: 13-12-2026 10:00  Oleh: "));
    }

    void aLongCellSendsTheNextToTheNextLine()
    {
        // At one column a letter, 45 letters from column 50 reach 95, past column 90 where the
        // address should start.
        QVERIFY(storeCheckIn("C1", QDate(2026, 12, 13), QTime(7, 0, 0),
                             {{Col::Nama, QString(45, QLatin1Char('N'))}}));
        QVERIFY(open());
        PrintRecorder recorder;
        window()->CetakStrukNota();
        const QStringList lines = layout(recorder, 0);
        // The name is printed whole, not cut to fit its column.
        const int at = lines.indexOf(QStringLiteral("10: 1 |20:C1|50:") + QString(45, 'N'));
        QVERIFY2(at > 0, qPrintable(lines.join(QLatin1Char('\n'))));
        // The rest of the row moves down one line but keeps its columns, so the address still
        // starts at 90.
        QCOMPARE(lines.value(at + 1),
                 QStringLiteral("90:Jl. Mawar 1|120:13-Dec-2026|140:07:00:00"));
    }

    void exitClosesToTheHomeScreen()
    {
        // The pointer turns null when the window is deleted, so the wait below tells a real end
        // from mere hiding.
        QPointer<EeLaporanAbsensi> report = open();
        setPeriod(QDate(2026, 1, 1), QDate(2026, 1, 2));
        clickAtCentre(report, "CmdKeluar");
        // Carries out deletions that Qt has put off, which a plain test would not reach by itself.
        flushDeletes();
        QTRY_VERIFY(!report);
        QMdiSubWindow *active = m_main->mdiArea()->activeSubWindow();
        QVERIFY(active);
        QCOMPARE(QLatin1String(active->widget()->metaObject()->className()),
                 QLatin1String("FrmMuka"));
        // Opened again, it starts afresh on the default period.
        QVERIFY(open());
        // The January period set above is not carried over to the new window.
        QCOMPARE(box("TxtTgl1"), QStringLiteral("13 November 2026"));
    }
};

QTEST_MAIN(TestAttendanceReport)
#include "tst_attendancereport.moc"
