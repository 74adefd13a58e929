/*
 * Drives the real main window through loading, ribbon dispatch and closing, then compares the open
 * windows, the captions and what the seams recorded. Before each test init() builds a new
 * temporary database, new seams and a known program state; cleanup() closes the windows and then
 * drops the database. openMain() is the common way in, so brand, operator, rights and stored title
 * have to be set before it to affect what loads. Windows are looked up by class or object name,
 * and flushDeletes() is called where a closed window must really be gone before the next check.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "TempDatabase.h"
#include "TestSeams.h"

#include "admin/RegionalSettings.h"
#include "app/AaAbout.h"
#include "app/FrmMuka.h"
#include "app/FrmUtama.h"
#include "app/ProgramIcon.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "frames/ListWindow.h"
#include "master/MasterWindows.h"
#include "ui/BubbleButton.h"
#include "ui/RibbonBar.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace {

// init() makes this the built-in title, so a caption equal to it means that the stored title was
// missing or refused.
const QString kTitle = QStringLiteral("TIRVALO VIDAVA [VEDARUZ]");

// Stands in for a working window and counts how often it is closed. Q_OBJECT is required: without
// it className() would answer "QLabel" and childClasses() could not tell the windows apart.
class StubWindow : public QLabel
{
    Q_OBJECT
public:
    StubWindow() { setObjectName(QStringLiteral("StubWindow")); }
    // Static so that the count can still be read after the window itself has been deleted; init()
    // sets it back to zero.
    static int closed;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closed;
        QLabel::closeEvent(event);
    }
};
int StubWindow::closed = 0;

// A second kind of working window, so that a test can have something else in front before it asks
// for StubWindow again.
class OtherWindow : public QLabel
{
    Q_OBJECT
};

// Lists the class names of the widgets inside the MDI area. The names are sorted, so expected
// lists are written alphabetically and not in the order of opening. A subwindow without a widget
// is left out, since there is no class to name.
QStringList childClasses(FrmUtama *main)
{
    QStringList names;
    for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
        if (sub->widget())
            names << QLatin1String(sub->widget()->metaObject()->className());
    names.sort();
    return names;
}

// Writes a small script and marks it runnable. A failing QVERIFY here marks the test as failed but
// returns from this helper alone; the caller goes on.
void makeExecutable(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // A newly created file normally has no execute permission on Unix, so it has to be added for
    // the file to count as a program.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Clicks the ribbon button of a key with real mouse events on the main window, which
// go through the windowing layer as the operator's would, modal blocking included.
bool clickRibbonButton(FrmUtama *main, const QString &key)
{
    RibbonBar *bar = main->ribbon();
    for (const RibbonButtonGeometry &button : bar->categoryGeometry().buttons) {
        // The sign is tested first because a negative entry would be an invalid index into
        // buttons().
        if (button.entry < 0 || bar->buttons().at(button.entry).id != key)
            continue;
        // The hit area is converted to pixels of the ribbon and then mapped to the main window,
        // because the event below is sent to the main window's handle and needs its coordinates.
        const QPoint at = bar->mapTo(main, RibbonBar::toPixels(button.hit).center());
        QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {}, at);
        // True says that the button was found and the click sent, not that the window accepted it.
        // disabledMainWindowTakesNoRibbonClick() relies on this difference.
        return true;
    }
    return false;
}

// Shows every question as a real message box and answers it as the operator does with
// Enter: the box closes on the key's press, so the release goes to the window behind.
class EnterAnsweredMessages : public ScriptedMessages
{
public:
    // Blocks in the box's own event loop until the box is answered, so the caller's key handler is
    // still on the stack while Enter is pressed. The request is recorded first, which lets the
    // test count questions in shown.
    MsgAnswer ask(QWidget *parent, const MessageRequest &request) override
    {
        shown.append(request);
        QMessageBox box(parent);
        box.setText(request.text);
        QPushButton *yes = box.addButton(QStringLiteral("Yes"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
        // Enter presses the default button, so the answer given is the default of the request.
        box.setDefaultButton(request.defaultAnswer == MsgAnswer::Yes ? yes : no);
        // The timer has to be set before exec(), which blocks; it fires once the box's loop runs.
        // Passing the box as context drops the call if the box is destroyed first.
        QTimer::singleShot(0, &box, [&box] {
            QTest::keyPress(box.windowHandle(), Qt::Key_Return);
        });
        box.exec();
        // Anything but the Yes button counts as No, a box closed with no button included.
        return box.clickedButton() == yes ? MsgAnswer::Yes : MsgAnswer::No;
    }
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that init() can replace the database and cleanup() can drop it at a
    // chosen moment.
    std::unique_ptr<TempDatabase> m_temp;
    // The tests of the exit question read the started programs and the exit codes from its
    // processes member.
    TestSeams m_seams;

    // Sets the operator before load(), because the ribbon shown afterwards depends on that
    // operator's rights. Showing the window also gives it the native handle that several tests
    // use. The returned pointer is not owned by the test; cleanup() closes the window by name.
    FrmUtama *openMain(const QString &operatorName = QStringLiteral("Admin"))
    {
        programState().CurrentOperatorName = operatorName;
        FrmUtama *main = Windows::instance<FrmUtama>();
        main->load();
        main->show();
        return main;
    }

    // Adds a new title row and does not change an existing one, so a test should call it once at
    // most.
    void setTitle(const QVariant &value)
    {
        QVERIFY(insertRow(Tbl::Pengaturan, {{Col::Jenis, "TitleBar"}, {Col::Nilai01, value}}));
    }

    QStringList ribbonCaptions(FrmUtama *main)
    {
        QStringList list;
        for (const auto &button : main->ribbon()->buttons())
            list << button.caption;
        return list;
    }

private slots:
    // Runs once before all tests, since the window registrations last for the whole run. The two
    // local windows get keys of their own, "testkey" and "other", which the tests pass to
    // dispatch().
    void initTestCase()
    {
        registerMasterWindows();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        registerWorkingWindow(QStringLiteral("testkey"), QStringLiteral("StubWindow"),
                              [] { return new StubWindow; });
        registerWorkingWindow(QStringLiteral("other"), QStringLiteral("OtherWindow"),
                              [] { return new OtherWindow; });
    }

    // Program state is shared by the whole process, so each field a test may depend on is written
    // again here. A test that wants another brand or operator changes it after this and before
    // load().
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        ProgramState &s = programState();
        s.BuiltInTitle = kTitle;
        s.BrandWord = QStringLiteral("kelvamorisan");
        s.EditionWord = QStringLiteral("umum");
        s.ThemeNumber = 1;
        RegionalSettings::setLocaleName(QStringLiteral("en_US"));
        QVERIFY(m_temp->open());
        // The tables have to exist before columns are added to them, and both steps come before
        // any row is written.
        CreateSchemaTables();
        AddSchemaColumns();
        // Sewa is refused explicitly. With these rights the rental ribbon has two buttons, "
        // VIDAVA   " and "     KAS     ".
        QVERIFY(grantRights(QStringLiteral("Admin"),
                            {{Col::Barang, "True"}, {"Kas", "True"}, {"Sewa", "False"}}));
        StubWindow::closed = 0;
    }

    // Qt Test calls this even when a check failed halfway, so windows left open by a broken test
    // do not reach the next one. They are closed while the database still exists.
    void cleanup()
    {
        closeWindows({QStringLiteral("FrmUtama"), QStringLiteral("FrmUKeluar"),
                      QStringLiteral("AaAbout")});
        m_temp.reset();
    }

    // The stored title counts when at least five characters remain without the outer blanks, but
    // it is shown with them. "  Toko  " is eight characters long and four when trimmed, so the
    // built-in title is used; "  Toko Gas " trims to eight and appears unchanged.
    void titleRule_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("caption");
        QTest::newRow("four letters") << QVariant("Toko") << kTitle;
        QTest::newRow("four letters in blanks") << QVariant("  Toko  ") << kTitle;
        QTest::newRow("five letters") << QVariant("Toko1") << "Toko1";
        QTest::newRow("five with blanks kept") << QVariant("  Toko Gas ") << "  Toko Gas ";
        QTest::newRow("only blanks") << QVariant("          ") << kTitle;
        QTest::newRow("null") << QVariant() << kTitle;
        QTest::newRow("no row") << QVariant("<none>") << kTitle;
        // Qt takes [*] in a window title as the place of the modified mark and reads a doubled one
        // as an escape. Both cases expect the stored text to appear letter by letter.
        QTest::newRow("modified mark kept") << QVariant("Toko [*] Gas") << "Toko [*] Gas";
        QTest::newRow("doubled mark kept") << QVariant("[*][*] Gas") << "[*][*] Gas";
    }

    void titleRule()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, caption);
        // A null case is turned into a null of string type, so that the row exists and its value
        // is null.
        if (stored.toString() != QLatin1String("<none>"))
            setTitle(stored.isNull() ? QVariant(QMetaType(QMetaType::QString)) : stored);
        FrmUtama *main = openMain();
        // What the title bar shows, not Qt's own reading of it.
        QCOMPARE(main->windowHandle()->title(), caption);
    }

    // The row is written after the window has loaded, so the caption can change only through the
    // explicit call to MenampilkanTitleBar().
    void newTitleShowsAtOnce()
    {
        FrmUtama *main = openMain();
        setTitle(QStringLiteral("TOKO GAS MAKMUR"));
        main->MenampilkanTitleBar();
        QCOMPARE(main->windowTitle(), QStringLiteral("TOKO GAS MAKMUR"));
    }

    void loadSetsTheGuardAndOpensTheHomeScreen()
    {
        FrmUtama *main = openMain();
        // The guard is 1 once loaded, which makes closing ask first;
        // guardZeroClosesWithoutAsking() shows the other value.
        QCOMPARE(programState().MainWindowCloseGuard, qint16(1));
        QCOMPARE(childClasses(main), QStringList{"FrmMuka"});
    }

    // The picture is several megabytes decoded: the home screen and the working windows
    // hold the one the main window decoded, not a copy each.
    void homeScreenAndWorkingWindowsShareOneBackground()
    {
        FrmUtama *main = openMain();
        main->dispatch(QStringLiteral("barang"));
        auto *home = qobject_cast<FrmMuka *>(main->findChildWindow(QStringLiteral("FrmMuka")));
        QVERIFY(home);
        QVERIFY(main->findChildWindow(QStringLiteral("AaBarang")));
        const QPixmap shared = main->workingBackground();
        QVERIFY(!shared.isNull());
        // Copies of a QPixmap that share their data have the same cache key, while a picture
        // decoded again would have another, even with equal pixels.
        QCOMPARE(home->backgroundPicture().cacheKey(), shared.cacheKey());
        // Still the theme's own picture.
        QCOMPARE(home->backgroundPicture().toImage(), main->ribbon()->LoadBackground().toImage());
    }

    // The operator has the same three rights in the first two cases, so the brand alone changes
    // the captions. "admin" finds the row of "Admin", and the full layout adds the about button,
    // which needs no right.
    void ribbonFollowsTheRights_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("rental layout") << "kelvamorisan" << "admin"
                                       << QStringList{"   VIDAVA   ", "     KAS     "};
        QTest::newRow("full layout") << "Palvessa" << "Admin"
                                     << QStringList{"   BUKU   ", "   KAS   ",
                                                    "PALVESSA\r\nTentang\r\nProgram\r\nIni"};
        QTest::newRow("unknown operator") << "kelvamorisan" << "Budi" << QStringList{};
        QTest::newRow("no operator grants nothing") << "kelvamorisan" << "" << QStringList{};
    }

    void ribbonFollowsTheRights()
    {
        QFETCH(QString, brand);
        QFETCH(QString, operatorName);
        QFETCH(QStringList, captions);
        // Replaces the brand set by init() and has to come before openMain(), which builds the
        // ribbon.
        programState().BrandWord = brand;
        FrmUtama *main = openMain(operatorName);
        QCOMPARE(ribbonCaptions(main), captions);
        QCOMPARE(main->ribbon()->Theme(), qint16(1));
    }

    // A key whose window is already open brings that window to the front; the count stays at
    // three, the home screen included.
    void dispatchOpensOnceAndRaisesAfterwards()
    {
        FrmUtama *main = openMain();
        main->dispatch(QStringLiteral("testkey"));
        main->dispatch(QStringLiteral("other"));
        QCOMPARE(childClasses(main), (QStringList{"FrmMuka", "OtherWindow", "StubWindow"}));
        // OtherWindow was opened last, so StubWindow being active afterwards shows that it was
        // raised.
        main->dispatch(QStringLiteral("testkey"));
        QCOMPARE(childClasses(main).size(), 3);
        QCOMPARE(QLatin1String(main->mdiArea()->activeSubWindow()->widget()->metaObject()
                                   ->className()),
                 QStringLiteral("StubWindow"));
        // Keys are compared with their case: "barang" opens a window in other tests, "Barang" does
        // not. An unknown key is ignored without any new window.
        main->dispatch(QStringLiteral("TESTKEY"));
        main->dispatch(QStringLiteral("Barang"));
        main->dispatch(QStringLiteral("tidak ada"));
        QCOMPARE(childClasses(main).size(), 3);
    }

    // The box is a window of its own, found through Windows and not inside the MDI area. Asking
    // again gives the same object, and the main window still takes input.
    void aboutOpensItsSingleBox()
    {
        FrmUtama *main = openMain();
        main->dispatch(QStringLiteral("about"));
        AaAbout *about = Windows::find<AaAbout>();
        QVERIFY(about && about->isVisible());
        main->dispatch(QStringLiteral("about"));
        QCOMPARE(Windows::find<AaAbout>(), about);
        QVERIFY(main->isEnabledForInput());
    }

    // With the guard at 1, close() empties the MDI area, home screen included, but leaves the main
    // window alive. The exit question is then visible and the main window takes no input until it
    // is answered.
    void closingClosesTheWorkingWindowsThenAsks()
    {
        FrmUtama *main = openMain();
        main->dispatch(QStringLiteral("testkey"));
        main->close();
        flushDeletes();
        QCOMPARE(StubWindow::closed, 1);
        QCOMPARE(Windows::find<FrmUtama>(), main);
        QVERIFY(childClasses(main).isEmpty());
        FrmUKeluar *question = Windows::find<FrmUKeluar>();
        QVERIFY(question && question->isVisible());
        QVERIFY(!main->isEnabledForInput());
        auto *label = question->findChild<QLabel *>(QStringLiteral("Label1"));
        QCOMPARE(label->text(), QStringLiteral("Keluar dari program ini ?"));
    }

    // The program's own gas cylinder, at every size a desktop asks for, in the title bars
    // of the main window and of the exit question, and so in the task list.
    void theIconOnTheMainWindowAndTheExitQuestion()
    {
        // Called before either window exists, so both are created with the icon in place.
        installProgramIcon();
        FrmUtama *main = openMain();
        main->close();
        FrmUKeluar *question = Windows::find<FrmUKeluar>();
        QVERIFY(question && question->isVisible());
        QList<QSize> sizes;
        for (int side : {16, 24, 32, 48, 64, 128, 256})
            sizes << QSize(side, side);
        for (QWidget *window : {static_cast<QWidget *>(main), static_cast<QWidget *>(question)}) {
            QVERIFY(window->windowHandle());
            // The widget's icon and the one on its native window are checked separately, because
            // the second is what the windowing system receives.
            for (const QIcon &icon : {window->windowIcon(), window->windowHandle()->icon()}) {
                QCOMPARE(icon.availableSizes(), sizes);
                for (const QSize &size : sizes) {
                    // QIcon does not enlarge a picture, so an exact size proves that this size is
                    // really present. For side 16 the opaque pixel tested below is (8, 12).
                    const QImage picture = icon.pixmap(size).toImage();
                    QCOMPARE(picture.size(), size);
                    // Drawn, not empty: its middle is the cylinder's body.
                    QVERIFY(qAlpha(picture.pixel(size.width() / 2, size.height() * 3 / 4))
                            == 255);
                    // The corner has to be fully transparent, so a picture that fills its whole
                    // square fails.
                    QVERIFY(qAlpha(picture.pixel(0, 0)) == 0);
                }
            }
        }
    }

    // Two ways of refusing to leave, which must end alike: the Tidak button and closing the
    // question window.
    void tidakAndTheCloseBoxBringBackTheHomeScreenOnly_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Tidak") << false;
        QTest::newRow("close box") << true;
    }

    // Refusing opens the home screen again but not StubWindow, which was closed before the
    // question appeared. The main window takes input again and no program end is recorded.
    void tidakAndTheCloseBoxBringBackTheHomeScreenOnly()
    {
        QFETCH(bool, closeBox);
        FrmUtama *main = openMain();
        main->dispatch(QStringLiteral("testkey"));
        main->close();
        flushDeletes();
        FrmUKeluar *question = Windows::find<FrmUKeluar>();
        if (closeBox) {
            question->close();
        } else {
            auto *no = question->findChild<BubbleButton *>(QStringLiteral("CmDTidak"));
            QTest::mouseClick(no, Qt::LeftButton, {}, no->rect().center());
        }
        flushDeletes();
        QVERIFY(!Windows::find<FrmUKeluar>());
        QCOMPARE(childClasses(main), QStringList{"FrmMuka"});
        QVERIFY(main->isEnabledForInput());
        QVERIFY(m_seams.processes->endings.isEmpty());
    }

    void guardZeroClosesWithoutAsking()
    {
        FrmUtama *main = openMain();
        // QPointer becomes null when the window is deleted; a plain pointer would go on holding
        // the old address.
        QPointer<FrmUtama> alive(main);
        // Must follow openMain(), because loading sets the guard to 1.
        programState().MainWindowCloseGuard = 0;
        main->close();
        flushDeletes();
        QVERIFY(!alive);
        QVERIFY(!Windows::find<FrmUKeluar>());
    }

    // A prefix tells the test how to make a file: "@PATH@" puts it in a folder on the search path,
    // "-" makes it without execute permission, and a bare name makes it runnable in the program's
    // folder.
    void yaStartsOnlyTheBackupsBesideTheProgramAndEnds_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("started");
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("both") << QStringList{"DuzoVoziroZ", "VuduDeveziZ.exe"}
                              << QStringList{"DuzoVoziroZ", "VuduDeveziZ.exe"};
        QTest::newRow("only on the search path") << QStringList{"@PATH@DuzoVoziroZ"}
                                                 << QStringList{};
        QTest::newRow("one, not executable other")
            << QStringList{"VuduDeveziZ", "-DuzoVoziroZ"} << QStringList{"VuduDeveziZ"};
    }

    // Answers Ya and compares the recorded starts as full paths, so a program of the right name
    // from another folder would fail. The order counts too.
    void yaStartsOnlyTheBackupsBesideTheProgramAndEnds()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, started);
        for (const QString &file : files) {
            if (file.startsWith(QLatin1String("@PATH@"))) {
                // A program of that name on the search path is never started.
                const QString dir = m_temp->folder() + QStringLiteral("/bin");
                QDir().mkpath(dir);
                // Skips the six characters of "@PATH@" to get the bare file name.
                makeExecutable(dir + QLatin1Char('/') + file.mid(6));
                // The folder goes in front, so a search by name would find this program first.
                qputenv("PATH", dir.toUtf8() + ':' + qgetenv("PATH"));
            } else if (file.startsWith(QLatin1Char('-'))) {
                // Opening for writing is enough to create the file; it keeps the default
                // permissions, without the execute bit.
                QFile plain(m_temp->folder() + QLatin1Char('/') + file.mid(1));
                QVERIFY(plain.open(QIODevice::WriteOnly));
            } else {
                makeExecutable(m_temp->folder() + QLatin1Char('/') + file);
            }
        }
        FrmUtama *main = openMain();
        main->close();
        FrmUKeluar *question = Windows::find<FrmUKeluar>();
        auto *yes = question->findChild<BubbleButton *>(QStringLiteral("CmdYa"));
        QTest::mouseClick(yes, Qt::LeftButton, {}, yes->rect().center());
        QStringList programs;
        for (const auto &start : m_seams.processes->started)
            programs << start.program;
        QStringList expected;
        for (const QString &name : started)
            expected << m_temp->folder() + QLatin1Char('/') + name;
        QCOMPARE(programs, expected);
        // The end of the program is recorded by the seam with its exit code, which lets the test
        // process go on. One entry of 0 means that it ended once and normally.
        QCOMPARE(m_seams.processes->endings, QList<int>{0});
        QVERIFY(!programState().MainConnection);
    }

    // Every state in which the main window counts as disabled keeps the ribbon from
    // opening a window; ending the state gives the ribbon back.
    void disabledMainWindowTakesNoRibbonClick_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::newRow("exit question") << "exit question";
        QTest::newRow("item entry dialog") << "item entry dialog";
    }

    void disabledMainWindowTakesNoRibbonClick()
    {
        QFETCH(QString, opener);
        // Written before openMain(), which builds the ribbon from the rights; without Pelanggan
        // there would be no such button to click.
        QVERIFY(executeSql(QStringLiteral("UPDATE MASTERUSER SET BarangA = 'True', "
                                          "Pelanggan = 'True'")));
        FrmUtama *main = openMain();
        // The clicks go through the native window, so it has to be on the screen first.
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QWidget *dialog = nullptr;
        const char *closer = nullptr;
        if (opener == QLatin1String("exit question")) {
            main->close();
            flushDeletes();
            dialog = Windows::find<FrmUKeluar>();
            closer = "CmDTidak";
        } else {
            QVERIFY(clickRibbonButton(main, QStringLiteral("barang")));
            QWidget *list = main->findChildWindow(QStringLiteral("AaBarang"));
            QVERIFY(list);
            clickAtCentre(list, "CmdTambah");
            dialog = Windows::find(QStringLiteral("AaBarangInput"));
            closer = "CmdKeluar";
        }
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(!main->isEnabledForInput());

        // The helper must return true here: the button exists and was clicked, so the missing
        // window is due to the disabled state.
        QVERIFY(clickRibbonButton(main, QStringLiteral("pelanggan")));
        QVERIFY(!main->findChildWindow(QStringLiteral("BbPelanggan")));

        clickAtCentre(dialog, closer);
        flushDeletes();
        QVERIFY(main->isEnabledForInput());
        // The same click now opens the window, which also proves that the earlier one was aimed at
        // the right place.
        QVERIFY(clickRibbonButton(main, QStringLiteral("pelanggan")));
        QVERIFY(main->findChildWindow(QStringLiteral("BbPelanggan")));
    }

    // Enter that answers a question closes its box on the press; the release then reaches
    // the focused button behind, which must not take it for a click of its own.
    void enterAnsweringTheDeleteQuestionAsksOnce()
    {
        QVERIFY(executeSql(QStringLiteral("UPDATE MASTERUSER SET BarangC = 'True'")));
        for (const char *code : {"A1", "A2"})
            QVERIFY(insertRow(Tbl::MASTERBARANG, {{Col::Kode, QLatin1String(code)},
                                                  {Col::Nama, "Tabung"}, {Col::Status, "Ready"}}));
        // The seam takes ownership; the plain pointer is kept just to read the questions shown.
        auto *messages = new EnterAnsweredMessages;
        Seams::setMessages(std::unique_ptr<MessageSeam>(messages));
        FrmUtama *main = openMain();
        // Keys sent to the window reach its focused widget, so the window has to be active before
        // the focus is checked.
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        main->dispatch(QStringLiteral("barang"));
        auto *list = qobject_cast<ListWindow *>(main->findChildWindow(QStringLiteral("AaBarang")));
        QVERIFY(list);
        // Waits for the rows, which need not be there at once, before one is selected for
        // deletion.
        QTRY_COMPARE(list->rows()->rowCount(), 2);
        list->findChild<QTableView *>(QStringLiteral("LV1"))
            ->setCurrentIndex(list->rows()->index(0, 0));
        auto *hapus = list->findChild<BubbleButton *>(QStringLiteral("CmdHapus"));
        hapus->setFocus();
        QCOMPARE(main->focusWidget(), hapus);

        QTest::keyPress(main->windowHandle(), Qt::Key_Return);
        QTest::keyRelease(main->windowHandle(), Qt::Key_Return);
        QCOMPARE(messages->shown.size(), 1); // answered "No" by Enter's press
        QCOMPARE(main->focusWidget(), hapus);
        // A further release with no press before it, as arrives when the box closed on the press.
        // It must not ask again.
        QTest::keyRelease(main->windowHandle(), Qt::Key_Return);
        QCOMPARE(messages->shown.size(), 1);
        // The default answer was No, so both rows are still there.
        QCOMPARE(list->rows()->rowCount(), 2);
    }
};

// The .moc include after this line supplies the meta-object code of the Q_OBJECT classes defined
// in this source; without it the test would not link.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
