/*
 * Checks the report hub in the main window: its layout, the colours of its links under the
 * pointer, and what a click on a link or on CmdKeluar opens or closes. For each test, init builds
 * a fresh database, opens the main window as admin and brings up the hub through the same dispatch
 * call the tests use to return to it. Windows are looked up by name each time, so a closed one is
 * found as null. The test's own EeLaporanKas counts how often it is built and activated, which
 * tells a reused report from a new one.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "TempDatabase.h"

#include "app/FrmMuka.h"
#include "app/FrmUtama.h"
#include "frames/Shell.h"
#include "frames/WorkingWindow.h"
#include "reports/EeLaporan.h"
#include "reports/ReportWindows.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"

#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QtTest>

namespace {

// Stands for the cash-flow report, which comes later: it counts its activations, where
// the real report refills its list.
class EeLaporanKas : public WorkingWindow
{
    Q_OBJECT
public:
    // The count covers all instances, so a second window built by mistake would show even if the
    // first were still in front.
    EeLaporanKas() { ++made; }
    // Static, so it outlives the windows; init sets it back to 0 before each test.
    static inline int made = 0;
    // Counts for one window only. It is 1 after the first opening and 2 once the same window is
    // raised again.
    int activations = 0;

protected:
    void Activate() override { ++activations; }
};

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// The names are not consecutive: there is no A4 or A8. noOtherLinks checks that the hub has
// exactly these, and redLinks reports in this order.
const QStringList kLinkNames{"A1",  "A2",  "A3",  "A5",  "A6",  "A7",  "A9",  "A10", "A11",
                             "A12", "A13", "A14", "A15", "A16", "A17", "A18", "A19"};

} // namespace

// The report hub as an operator uses it: opened from the ribbon, links lit under the
// pointer, a link opening its report, the hub closed while the report stays.
class TestReportHub : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;
    FrmUtama *m_main = nullptr;

    EeLaporan *hub() const
    {
        // Looked up afresh on each call, so it turns null once the hub is closed. The helpers
        // below use the result directly and need an open hub.
        return qobject_cast<EeLaporan *>(m_main->findChildWindow(QStringLiteral("EeLaporan")));
    }
    EeLaporanKas *cashFlow() const
    {
        return qobject_cast<EeLaporanKas *>(
            m_main->findChildWindow(QStringLiteral("EeLaporanKas")));
    }
    QWidget *activeWindow() const
    {
        // Gives the window inside the MDI frame, not the frame itself, so that it can be compared
        // with hub() or cashFlow().
        QMdiSubWindow *sub = m_main->workingArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    QLabel *link(const QString &name) const
    {
        return hub()->findChild<QLabel *>(name);
    }
    // The links shown red, by name.
    QStringList redLinks() const
    {
        QStringList red;
        for (const QString &name : kLinkNames) {
            // A colour that is neither blue nor red is reported with a note in its name, so a
            // comparison fails and says which link it was.
            const QColor colour = link(name)->palette().color(QPalette::WindowText);
            if (colour == kRed)
                red << name;
            else if (colour != kBlue)
                red << name + QStringLiteral(" (neither blue nor red)");
        }
        return red;
    }
    void moveOver(const QString &name)
    {
        // findChild looks only below the hub, so the name EeLaporan is used for the hub's own
        // surface.
        QWidget *target = name == QLatin1String("EeLaporan")
                              ? hub()
                              : hub()->findChild<QWidget *>(name);
        QVERIFY2(target, qPrintable(name));
        // A point near the corner, well inside even the links, which are 16 pixels high.
        const QPointF at(2, 2);
        QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // The event goes directly to the chosen widget, so the real pointer plays no part.
        QApplication::sendEvent(target, &move);
    }
    void clickLink(const QString &name)
    {
        QLabel *label = link(name);
        QVERIFY2(label, qPrintable(name));
        // QTest would send a click to a hidden label too, so its visibility is checked first.
        QVERIFY2(label->isVisible(), qPrintable(name));
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    }
    void openHub()
    {
        // Works whether or not the hub is open: an open hub comes to the front again as the same
        // window, a closed one is built anew.
        m_main->dispatch(QStringLiteral("laporan"));
        QVERIFY(hub());
        QCOMPARE(activeWindow(), hub());
    }

private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        // Done once for the whole run. init does not repeat it, so the registrations have to last
        // through every test.
        registerReportWindows();
        registerReportWindow(QStringLiteral("EeLaporanKas"), [] { return new EeLaporanKas; });
    }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        // The right is stored in the open database before admin's main window is opened, and the
        // hub is dispatched last.
        QVERIFY(m_temp->openWithSchema());
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("Laporan")}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
        EeLaporanKas::made = 0;
        openHub();
        // The tests check visibility and send clicks, so the hub has to be on screen before they
        // start.
        QVERIFY(QTest::qWaitForWindowExposed(hub()));
    }

    void cleanup()
    {
        // Deletions still waiting are carried out while the main window and the database exist;
        // the windows go next and the database last.
        flushDeletes();
        closeWindows({QStringLiteral("FrmUtama")});
        m_main = nullptr;
        m_temp.reset();
    }

    void links_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("panel");
        // Positions are relative to the panel, not to the hub. Links in one panel stand 24 pixels
        // apart, and those in Frame6 start at 8 instead of 16.
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("caption");
        QTest::newRow("A1") << "A1" << "Frame1" << QPoint(16, 40) << "Laporan Data Buku";
        QTest::newRow("A2") << "A2" << "Frame1" << QPoint(16, 64) << "Laporan Data Anggota";
        QTest::newRow("A3") << "A3" << "Frame2" << QPoint(16, 40)
                            << "Laporan Kas Harian Tiap Operator";
        QTest::newRow("A5") << "A5" << "Frame2" << QPoint(16, 64) << "Laporan Pendapatan Denda";
        QTest::newRow("A9") << "A9" << "Frame2" << QPoint(16, 88)
                            << "Laporan Denda Buku belum kembali";
        QTest::newRow("A12") << "A12" << "Frame5" << QPoint(16, 48)
                             << "Daftar Peringkat N Kali Peminjaman";
        QTest::newRow("A13") << "A13" << "Frame5" << QPoint(16, 72)
                             << "Daftar Peringkat N Buku Telah Dipinjam";
        QTest::newRow("A14") << "A14" << "Frame5" << QPoint(16, 96)
                             << "Laporan Rating Transaksi Pinjam";
        QTest::newRow("A15") << "A15" << "Frame5" << QPoint(16, 120)
                             << "Tanggal Transaksi Terakhir";
        QTest::newRow("A19") << "A19" << "Frame5" << QPoint(16, 144)
                             << "Laporan Rating Buku Telah N kali Dipinjam";
        // The two spaces after the first word are part of the caption, which is compared exactly.
        QTest::newRow("A6") << "A6" << "Frame4" << QPoint(16, 48)
                            << "Laporan  Aliran Kas (Cash Flow)";
        QTest::newRow("A10") << "A10" << "Frame4" << QPoint(16, 72) << "Laporan Kas Masuk";
        QTest::newRow("A11") << "A11" << "Frame4" << QPoint(16, 96) << "Laporan Kas Keluar";
        QTest::newRow("A16") << "A16" << "Frame6" << QPoint(8, 48) << "Grafik Pendapatan Denda";
        QTest::newRow("A17") << "A17" << "Frame6" << QPoint(8, 72) << "Grafik Presensi";
        QTest::newRow("A18") << "A18" << "Frame3" << QPoint(16, 48)
                             << "Laporan Presensi (kunjungan)";
        QTest::newRow("A7") << "A7" << "Frame3" << QPoint(16, 72)
                            << "Laporan Peminjaman dan Pengembalian";
    }

    void links()
    {
        QFETCH(QString, name);
        QFETCH(QString, panel);
        QFETCH(QPoint, place);
        QFETCH(QString, caption);
        QLabel *label = link(name);
        QVERIFY(label);
        // The parent is checked before the position because pos() counts from the parent's corner.
        QCOMPARE(label->parentWidget()->objectName(), panel);
        QCOMPARE(label->pos(), place);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->height(), 16);
        QVERIFY(label->isVisible());
        // family() gives the name that was asked for, not the font found on the machine, so this
        // holds where MS Sans Serif is not installed.
        QCOMPARE(label->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(label->font().pointSizeF(), 9.75);
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(label->palette().color(QPalette::WindowText), kBlue);
    }

    void noOtherLinks()
    {
        QStringList found;
        // The prefix picks out the links, so other labels in the hub must not have names starting
        // with a capital A.
        for (QLabel *label : hub()->findChildren<QLabel *>())
            if (label->objectName().startsWith(QLatin1Char('A')))
                found << label->objectName();
        // Both lists are sorted as text, which puts A10 before A2, so the order in which the hub
        // creates its links does not matter.
        found.sort();
        QStringList expected = kLinkNames;
        expected.sort();
        QCOMPARE(found, expected);
    }

    void panels_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("caption");
        // Both the heading and the strip are searched for inside the panel, so one placed in the
        // wrong panel is not found.
        QTest::addColumn<QString>("strip");
        QTest::newRow("Frame1") << "Frame1" << QRect(16, 56, 281, 113) << "Label1"
                                << "Laporan Data Master" << "Header(2)";
        QTest::newRow("Frame2") << "Frame2" << QRect(312, 56, 289, 113) << "Label6"
                                << "Laporan Pendapatan" << "Header(0)";
        QTest::newRow("Frame5") << "Frame5" << QRect(16, 176, 281, 169) << "Label3"
                                << "Laporan Peringkat Anggota" << "Header(4)";
        QTest::newRow("Frame4") << "Frame4" << QRect(312, 176, 289, 169) << "Label4"
                                << "Laporan Kas (Cash Flow)" << "Header(3)";
        // The caption ends in a space, which the comparison includes.
        QTest::newRow("Frame6") << "Frame6" << QRect(16, 352, 281, 121) << "Label5"
                                << "Laporan Grafik " << "Header(5)";
        QTest::newRow("Frame3") << "Frame3" << QRect(312, 352, 289, 121) << "Label9"
                                << "Laporan Lain-lain" << "Header(1)";
    }

    void panels()
    {
        QFETCH(QString, panel);
        QFETCH(QRect, place);
        QFETCH(QString, heading);
        QFETCH(QString, caption);
        QFETCH(QString, strip);
        auto *frame = hub()->findChild<QFrame *>(panel);
        QVERIFY(frame);
        QCOMPARE(frame->geometry(), place);
        // The expected colour is read from the theme instead of written out, so a change of theme
        // does not break this check.
        QCOMPARE(frame->palette().color(QPalette::Window), aaaaTheme().PictureLaporan());
        auto *label = frame->findChild<QLabel *>(heading);
        QVERIFY(label);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->pos(), QPoint(16, 8));
        QCOMPARE(label->font().family(), QStringLiteral("Verdana"));
        QVERIFY(label->font().bold());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 192));
        auto *header = frame->findChild<QLabel *>(strip);
        QVERIFY(header);
        // The strip is one pixel narrower than its panel: 280 for the 281 of Frame1.
        QCOMPARE(header->geometry(), QRect(0, 0, place.width() - 1, 37));
        QVERIFY(header->hasScaledContents());
        // This is the size of the picture itself; the label stretches it to the strip's 37 pixels
        // of height. The heading must come later among the frame's children, as Qt draws later
        // siblings on top.
        QCOMPARE(header->pixmap().size(), QSize(159, 25));
        // The heading lies over its strip.
        QVERIFY(frame->children().indexOf(label) > frame->children().indexOf(header));
    }

    void titleAndButton()
    {
        auto *title = hub()->findChild<QLabel *>(QStringLiteral("Label7"));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("LAPORAN"));
        QCOMPARE(title->geometry(), QRect(8, 0, 225, 49));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0, 0, 192));
        QCOMPARE(title->font().family(), QStringLiteral("Arial Black"));
        QCOMPARE(title->font().pointSizeF(), 26.25);
        auto *keluar = hub()->findChild<BubbleButton *>(QStringLiteral("CmdKeluar"));
        QVERIFY(keluar);
        QCOMPARE(keluar->Caption(), QStringLiteral("Keluar"));
        QCOMPARE(keluar->size(), QSize(73, 25));
        // The button's place is worked out in fifteenths of a pixel and then divided back, with
        // whole-number division dropping the rest.
        const int w = hub()->width() * 15;
        const int h = hub()->height() * 15;
        QCOMPARE(keluar->pos(), QPoint((w - 1600) / 15, (h - 1000) / 15));
        // The button has to follow the new size, keeping its distance from the right and bottom
        // edges. At 700 by 500 it lies at (10500 - 1600) / 15 = 593 and (7500 - 1000) / 15 = 433.
        hub()->resize(700, 500);
        QCOMPARE(keluar->pos(), QPoint((700 * 15 - 1600) / 15, (500 * 15 - 1000) / 15));
    }

    void headerPicture()
    {
        const QImage strip = EeLaporan::headerPicture();
        QCOMPARE(strip.size(), QSize(159, 25));
        // The picture starts with 83 white columns, 0 to 82, and then fades to a light blue at the
        // right edge.
        for (int x = 0; x < 83; ++x)
            QCOMPARE(strip.pixelColor(x, 12), QColor(Qt::white));
        QVERIFY(strip.pixelColor(85, 0) != QColor(Qt::white));
        // The top and bottom pixels of the last column have the same colour, as the fade runs only
        // from left to right.
        QCOMPARE(strip.pixelColor(158, 0), QColor(208, 218, 247));
        QCOMPARE(strip.pixelColor(158, 24), QColor(208, 218, 247));
        // Each pixel is compared with its left neighbour, starting with 84 against 83. Equal
        // values are allowed, so the fade may go in steps, but neither blue nor red may rise
        // again.
        for (int x = 84; x < 159; ++x)
            QVERIFY(strip.pixelColor(x, 5).blue() <= strip.pixelColor(x - 1, 5).blue()
                    && strip.pixelColor(x, 5).red() <= strip.pixelColor(x - 1, 5).red());
    }

    void hover_data()
    {
        QTest::addColumn<QStringList>("moves");
        // The links expected to be red after the last move; those in between are not checked.
        QTest::addColumn<QStringList>("red");
        QTest::newRow("onto a link") << QStringList{"A6"} << QStringList{"A6"};
        QTest::newRow("link to link") << QStringList{"A1", "A19"} << QStringList{"A19"};
        // Only the hub's own surface turns a lit link blue without lighting another.
        QTest::newRow("link to the window surface")
            << QStringList{"A1", "EeLaporan"} << QStringList{};
        // Panels, headings, strips, the title and the button leave the last link red, even when
        // they lie away from it, as Frame4 does from A17.
        QTest::newRow("link to its panel") << QStringList{"A3", "Frame2"} << QStringList{"A3"};
        QTest::newRow("link to its heading") << QStringList{"A3", "Label6"} << QStringList{"A3"};
        QTest::newRow("link to its strip") << QStringList{"A3", "Header(0)"}
                                           << QStringList{"A3"};
        QTest::newRow("link to another panel") << QStringList{"A17", "Frame4"}
                                               << QStringList{"A17"};
        QTest::newRow("link to the title") << QStringList{"A7", "Label7"} << QStringList{"A7"};
        QTest::newRow("link to the button") << QStringList{"A7", "CmdKeluar"}
                                            << QStringList{"A7"};
        // The surface clears A5 first, and the link lit after it is the only red one.
        QTest::newRow("surface then a link") << QStringList{"A5", "EeLaporan", "A11"}
                                             << QStringList{"A11"};
    }

    void hover()
    {
        QFETCH(QStringList, moves);
        QFETCH(QStringList, red);
        for (const QString &target : moves)
            moveOver(target);
        QCOMPARE(redLinks(), red);
    }

    void BiruSemuaTombolTurnsAllBlue()
    {
        moveOver(QStringLiteral("A9"));
        // Called directly with no further mouse move, so the blue can come only from this method.
        hub()->BiruSemuaTombol();
        QCOMPARE(redLinks(), QStringList());
    }

    void linkOpensItsReportAndRaisesItAgain()
    {
        clickLink(QStringLiteral("A6"));
        EeLaporanKas *report = cashFlow();
        QVERIFY(report);
        // One window built and activated once; the same two counts are read again after the second
        // click.
        QCOMPARE(EeLaporanKas::made, 1);
        QCOMPARE(activeWindow(), report);
        QCOMPARE(report->activations, 1);
        QVERIFY(hub()); // the hub stays open behind it

        openHub();
        clickLink(QStringLiteral("A6"));
        QCOMPARE(cashFlow(), report);
        // Still one window built, while the activations go up to 2: the open report is raised and
        // told to refresh, not created again.
        QCOMPARE(EeLaporanKas::made, 1);
        QCOMPARE(activeWindow(), report);
        QCOMPARE(report->activations, 2);
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void hubComesBackAsLeft()
    {
        EeLaporan *first = hub();
        // A10 is lit but A6 is clicked. The click sends a press and a release without a move, so
        // the lit link and the clicked one stay different.
        moveOver(QStringLiteral("A10"));
        clickLink(QStringLiteral("A6"));
        QCOMPARE(activeWindow(), cashFlow());
        openHub();
        // The same object comes back, and that is why A10 is still red. After CmdKeluar the hub is
        // a new one with all links blue.
        QCOMPARE(hub(), first);
        QCOMPARE(redLinks(), QStringList{"A10"});
    }

    void pressOnOneLinkReleasedOnAnotherOpensNothing()
    {
        QLabel *a6 = link(QStringLiteral("A6"));
        QLabel *a10 = link(QStringLiteral("A10"));
        // The press and the release go to different labels, so neither gets a full click. No
        // cash-flow window rules out A6, and the hub still in front rules out a report opened from
        // A10.
        QTest::mousePress(a6, Qt::LeftButton, {}, a6->rect().center());
        QTest::mouseRelease(a10, Qt::LeftButton, {}, a10->rect().center());
        QVERIFY(!cashFlow());
        QCOMPARE(activeWindow(), hub());
    }

    void linkWithoutWindowDoesNothing_data()
    {
        QTest::addColumn<QString>("name");
        // The attendance windows are not registered in this test.
        QTest::newRow("chart not registered") << "A17";
        QTest::newRow("report not registered") << "A18";
    }

    void linkWithoutWindowDoesNothing()
    {
        QFETCH(QString, name);
        // Compared with the count after the click, so a window opened behind the hub would be
        // noticed too.
        const int before = m_main->workingArea()->subWindowList().size();
        clickLink(name);
        QCOMPARE(m_main->workingArea()->subWindowList().size(), before);
        QCOMPARE(activeWindow(), hub());
        // A link whose window is not registered is passed over silently, with no message to the
        // operator.
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void keluarShowsHomeAndLeavesReports()
    {
        // Lights a link before the hub is closed, so that the check at the end can tell a new hub
        // from the old one.
        moveOver(QStringLiteral("A3"));
        clickLink(QStringLiteral("A6"));
        // A QPointer turns null when its window is destroyed, so the later check is valid even if
        // closing the hub had taken the report with it.
        QPointer<EeLaporanKas> report = cashFlow();
        QVERIFY(report);
        openHub();
        clickAtCentre(hub(), "CmdKeluar");
        // Closing may leave the hub waiting for deletion, so pending deletions are carried out
        // before it is looked up.
        flushDeletes();
        QVERIFY(!hub());
        // With the hub gone, the home window comes to the front, not the report that is still
        // open.
        QVERIFY(qobject_cast<FrmMuka *>(activeWindow()));
        QVERIFY(report);
        QCOMPARE(cashFlow(), report.data());

        // Opened afresh, with every link blue again.
        openHub();
        // A3 was red when the old hub closed, so an empty list shows that the colours belong to
        // the hub window and are not kept elsewhere.
        QCOMPARE(redLinks(), QStringList());
    }
};

// Both EeLaporanKas and the test class use Q_OBJECT in this .cpp, so the moc output is included
// after them.
QTEST_MAIN(TestReportHub)
#include "tst_reporthub.moc"
