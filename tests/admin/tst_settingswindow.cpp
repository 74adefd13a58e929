/*
 * Drives the settings window through its controls and compares the message boxes, the rows in the
 * settings table and the program state with fixed expectations. Before a test, init() builds a
 * fresh database, installs the recording seams, opens the main window as admin and opens the
 * settings window from it; cleanup() closes the windows before it drops the database. The helpers
 * look the window up again at each call, so a test can close and reopen it to see what is loaded
 * from the table. Rows are read with settingRows() directly from the table, not through the
 * window, so a save is checked apart from what the boxes show.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "TempDatabase.h"

#include "admin/AdminWindows.h"
#include "admin/FrmPengaturan.h"
#include "admin/FrmPengaturanDBHapus.h"
#include "data/SettingsStore.h"
#include "app/AaAbout.h"
#include "app/AllWindows.h"
#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "data/Connection.h"
#include "data/Names.h"
#include "data/RecordSet.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QtTest>

namespace {

// The texts are compared whole, so the trailing blanks here and the spelling in the texts below
// are part of what is expected.
const QString kHeaderSaved =
    QStringLiteral("Pengaturan Header, Footer struk nota berhasil disimpan ke database pusat    ");
const QString kTitleSaved =
    QStringLiteral("Pengaturan Title bar berhasil disimpan ke database pusat    ");
const QString kShortTitle = QStringLiteral(
    "Jika kurang dari 5 karakter maka yg ditampilkann adalah title bar default");
const QString kCrLf = QStringLiteral("\r\n");

// The stored rows of one setting, each as its Nilai01 to Nilai03.
QList<QStringList> settingRows(const QString &kind)
{
    QList<QStringList> rows;
    // Jenis is fetched only to pick the rows and is left out of the result.
    const QStringList columns = {QLatin1String(Col::Jenis), QLatin1String(Col::Nilai01),
                                 QLatin1String(Col::Nilai02), QLatin1String(Col::Nilai03)};
    for (const QVariantMap &row : storedRows(QLatin1String(Tbl::Pengaturan), columns)) {
        // toString() turns a null column into an empty string, so null and "" look alike in the
        // result. A row inserted with only Nilai01 = "lama" comes back as {"lama", "", ""}.
        if (row.value(QLatin1String(Col::Jenis)).toString() == kind)
            rows << QStringList{row.value(QLatin1String(Col::Nilai01)).toString(),
                                row.value(QLatin1String(Col::Nilai02)).toString(),
                                row.value(QLatin1String(Col::Nilai03)).toString()};
    }
    return rows;
}

// Keeps the order of the boxes, so comparing the list with an expected one checks their number and
// sequence as well as their wording.
QStringList shownTexts(const QList<MessageRequest> &shown)
{
    QStringList texts;
    for (const MessageRequest &request : shown)
        texts << request.text;
    return texts;
}

} // namespace

// The settings window opened from the ribbon: what its saves store and tell, and its
// two ways out into other dialogs.
class TestSettingsWindow : public QObject
{
    Q_OBJECT

private:
    // Made anew in init() and reset in cleanup(), so no stored setting passes from one test to the
    // next.
    std::unique_ptr<TempDatabase> m_temp;
    // messages->shown collects the boxes a test caused. It is installed anew for each test, which
    // is why tests can count from zero.
    TestSeams m_seams;
    // Set by init() and cleared in cleanup(). The helpers below dereference it without a check, so
    // they may not be used once the main window is gone.
    FrmUtama *m_main = nullptr;

    // Looked up at each call instead of being kept, because reopen() replaces the window. Null
    // means that it is closed, and several tests rely on that.
    FrmPengaturan *window() const
    {
        return qobject_cast<FrmPengaturan *>(
            m_main->findChildWindow(QStringLiteral("FrmPengaturan")));
    }
    // Finds a control by object name and type. The window must be open, and the name must exist
    // with that type, since callers use the result unchecked. Asking for QWidget finds a control
    // of whatever widget class.
    template<class T>
    T *control(const char *name) const
    {
        return window()->findChild<T *>(QLatin1String(name));
    }
    QString text(const char *name) const { return control<QLineEdit>(name)->text(); }

    // Goes through the main window's dispatch, as init() does for the first opening. A failed
    // QVERIFY returns from this helper only, so the caller still runs on.
    void open()
    {
        m_main->dispatch(QStringLiteral("pengaturan"));
        QVERIFY(window());
    }
    // Closed and opened again, so that the boxes show what is stored.
    void reopen()
    {
        // If the window can still be found after the unload, the widget around it is closed. The
        // deletes must be flushed before the check, otherwise the old window with its typed text
        // could be taken for the new one.
        Windows::unload(QStringLiteral("FrmPengaturan"));
        if (QWidget *old = window())
            old->parentWidget()->close();
        flushDeletes();
        QVERIFY(!window());
        open();
    }
    // Makes later writes to the settings table fail in one of three ways. Rows a test wants to
    // have stored must be inserted before this call, because their insert would be refused too.
    void refuseWrites(const QString &how)
    {
        // With query_only on, SQLite rejects writes on this connection with an error, while reads
        // go on working, so settingRows() can still be used.
        if (how == QLatin1String("read-only")) {
            QVERIFY(executeSql(QStringLiteral("PRAGMA query_only = ON")));
            return;
        }
        // ABORT makes the statement fail with an error. IGNORE skips the row and lets the
        // statement succeed, so a save can notice it only by looking at the rows changed or
        // stored. Any other value of how also ends up here as IGNORE.
        const QString action = how == QLatin1String("trigger aborts")
                                   ? QStringLiteral("RAISE(ABORT, 'ditolak')")
                                   : QStringLiteral("RAISE(IGNORE)");
        // A SQLite trigger answers to one kind of statement, so there are two: INSERT for a
        // setting without a row and UPDATE for one that has it. %1 is filled in twice, giving for
        // example refuse_INSERT BEFORE INSERT.
        for (const char *event : {"INSERT", "UPDATE"})
            QVERIFY(executeSql(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON %2 "
                                              "BEGIN SELECT %3; END")
                                   .arg(QLatin1String(event), QLatin1String(Tbl::Pengaturan),
                                        action)));
    }

private slots:
    // Runs once, before the first init(), which already needs the registered windows.
    void initTestCase()
    {
        registerAdminWindows();
        registerStartupDialogs();
    }

    // The order matters: the schema must exist before the right to Pengaturan is granted, the
    // right before admin opens the main window, and the main window before open() can dispatch to
    // it.
    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        QVERIFY(m_temp->openWithSchema());
        QVERIFY(grantRights(QStringLiteral("admin"), {QStringLiteral("Pengaturan")}));
        m_main = openMainWindowAs(QStringLiteral("admin"));
        open();
    }

    void cleanup()
    {
        // This dialog is found by its class among the top-level widgets, not by name. Only one
        // test opens it, so usually the loop finds nothing.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (qobject_cast<FrmPengaturanDBHapus *>(top))
                top->deleteLater();
        }
        // The windows are closed while the database still exists; m_temp is reset last.
        closeWindows({QStringLiteral("AaAbout"), QStringLiteral("FrmUtama"),
                      QStringLiteral("FrmLokasiDatabase")});
        m_main = nullptr;
        m_temp.reset();
    }

    void opensWithTheVersionAndTheLocation()
    {
        const ProgramState &s = programState();
        // These three are labels in spite of their Txt names, so text(), which looks for a
        // QLineEdit, would not find them.
        QCOMPARE(control<QLabel>("TxtJudulSoftware")->text(), s.BuiltInTitle.trimmed());
        QCOMPARE(control<QLabel>("TxtVersiSoftware")->text(), s.VersionText.trimmed());
        QCOMPARE(control<QLabel>("TxtLokasiDatabase")->text(), s.DatabasePath);
        // isVisibleTo() tells whether the frame itself is hidden within the window, whether or not
        // the window is on screen.
        QVERIFY(!control<QWidget>("Frame6")->isVisibleTo(window()));
        QVERIFY(!control<QRadioButton>("OAuto1")->isChecked());
        QVERIFY(!control<QRadioButton>("OAuto2")->isChecked());
    }

    // Sizes are worked out in twips, 15 to the pixel, and divided back with the fraction cut off.
    // At 900 by 600 the frame is (13500 - 600) / 15 = 860 wide and the button stands at 11900 / 15
    // = 793 and 8000 / 15 = 533.
    void resizeFollowsTheWidthAndKeepsWhatWouldTurnNegative()
    {
        FrmPengaturan *w = window();
        QWidget *frame2 = control<QWidget>("Frame2");
        QWidget *keluar = control<QWidget>("CmdKeluar");
        w->resize(900, 600);
        QCOMPARE(frame2->width(), (900 * 15 - 600) / 15);
        QCOMPARE(keluar->pos(), QPoint((900 * 15 - 1600) / 15, (600 * 15 - 1000) / 15));
        // 450 twips wide: the frame keeps its width, the button still moves.
        w->resize(30, 600);
        // 450 - 600 is negative, so the frame stays at 860. The button has no such limit and goes
        // to -1150 / 15 = -76, left of the window's edge.
        QCOMPARE(frame2->width(), (900 * 15 - 600) / 15);
        QCOMPARE(keluar->pos().x(), (30 * 15 - 1600) / 15);
    }

    void keluarClosesTheWindow()
    {
        clickAtCentre(window(), "CmdKeluar");
        flushDeletes();
        QVERIFY(!window());
        QVERIFY(m_seams.messages->shown.isEmpty());
    }

    void headerSavedAsTypedOnceThenOverwritten()
    {
        QVERIFY(settingRows(QStringLiteral("Header")).isEmpty());
        // Outer blanks must be stored as typed and the apostrophe must survive the way into the
        // database. The third box is left alone and is stored as an empty string.
        const QStringList first = {"  Toko Gas Makmur  ", "Jl. O'Hara 3 ", ""};
        typeInto(window(), "TxtHeader1", first[0]);
        typeInto(window(), "TxtHeader2", first[1]);
        clickAtCentre(window(), "CmdHeader");
        QCOMPARE(shownTexts(m_seams.messages->shown), QStringList{kHeaderSaved});
        QCOMPARE(m_seams.messages->shown.first().icon, MsgIcon::Information);
        QCOMPARE(settingRows(QStringLiteral("Header")), QList<QStringList>{first});

        // The second save covers a line of blanks only, a percent sign, and a third line that was
        // empty before. The comparison with a list of one row shows that the first row was
        // overwritten and none added.
        const QStringList second = {"CV Baru", "  ", "Telp. 100%"};
        for (int i = 0; i < 3; ++i)
            typeInto(window(), QByteArray("TxtHeader" + QByteArray::number(i + 1)), second[i]);
        clickAtCentre(window(), "CmdHeader");
        QCOMPARE(settingRows(QStringLiteral("Header")), QList<QStringList>{second});
        // The receipts print what was saved.
        QCOMPARE(headerLines(*mainConnection()), std::optional<QStringList>(second));

        reopen();
        QCOMPARE(text("TxtHeader1"), second[0]);
        QCOMPARE(text("TxtHeader2"), second[1]);
        QCOMPARE(text("TxtHeader3"), second[2]);
    }

    // The number is read from the left until something does not belong to it. A point counts as
    // decimal sign but a comma does not, blanks are skipped even between digits, so " 1 4 " gives
    // 14, and text without a number gives 0.
    void fontSizeStoredAsItsLeadingNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("trailing letters") << "12abc" << "12";
        QTest::newRow("fraction") << "12.5" << "12.5";
        QTest::newRow("comma ends it") << "12,5" << "12";
        QTest::newRow("no number") << "abc" << "0";
        QTest::newRow("blanks inside") << " 1 4 " << "14";
    }
    void fontSizeStoredAsItsLeadingNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // The text is set and the save called directly, without keys or a click.
        control<QLineEdit>("TxtFontSize")->setText(typed);
        window()->CmdFontSize();
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.first().text,
                 QStringLiteral("Pengaturan FontSize berhasil"));
        QCOMPARE(m_seams.messages->shown.first().title, QStringLiteral(" "));
        QCOMPARE(settingRows(QStringLiteral("FontSize")),
                 (QList<QStringList>{{stored, "", ""}}));
        // After the reopening the box shows the number that was stored, not the text that was
        // typed.
        reopen();
        QCOMPARE(text("TxtFontSize"), stored);
    }

    // The stored mode is compared without its outer blanks but with its case: " AUTO " chooses the
    // first option, "auto" chooses none. A null leaves both options off as well.
    void storedModeChoosesAnOption_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("autoChosen");
        QTest::addColumn<bool>("manualChosen");
        QTest::newRow("AUTO") << QVariant("AUTO") << true << false;
        QTest::newRow("blanks around AUTO") << QVariant(" AUTO ") << true << false;
        QTest::newRow("lower case") << QVariant("auto") << false << false;
        QTest::newRow("MANUAL") << QVariant("MANUAL") << false << true;
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << false << false;
    }
    void storedModeChoosesAnOption()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, autoChosen);
        QFETCH(bool, manualChosen);
        // The row is written behind the open window, which is why it has to be reopened before the
        // options are looked at.
        QVERIFY(insertRow(QLatin1String(Tbl::Pengaturan),
                          {{QLatin1String(Col::Jenis), "AutoKode"},
                           {QLatin1String(Col::Nilai01), stored}}));
        reopen();
        QCOMPARE(control<QRadioButton>("OAuto1")->isChecked(), autoChosen);
        QCOMPARE(control<QRadioButton>("OAuto2")->isChecked(), manualChosen);
    }

    void modeSavedWithItsExplanationAndTakenAtOnce_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("confirmation");
        QTest::newRow("auto") << "OAuto1" << "AUTO"
                              << "Deteksi Pengetikan kode berhasil ditetapkan menjadi AUTO";
        QTest::newRow("manual") << "OAuto2" << "MANUAL"
                                << "Deteksi Pengetikan kode berhasil ditetapkan menjadi MANUAL "
                                   "(Tekan tombol ENTER dulu)";
    }
    void modeSavedWithItsExplanationAndTakenAtOnce()
    {
        QFETCH(QString, option);
        QFETCH(QString, mode);
        QFETCH(QString, confirmation);
        // A value that neither option stands for, so that the checks can tell whether and when the
        // save changes it. The program state is shared by the whole process.
        programState().CodeDetectionMode = QStringLiteral("other");
        QTest::mouseClick(control<QRadioButton>(option.toLatin1()), Qt::LeftButton);
        // The row is written and its statements done when the box shows.
        m_seams.messages->beforeAnswer = [&] {
            // Fixes the order of a save: first the row, then the box, and the running program's
            // mode only after the box is answered. A QCOMPARE that fails in here leaves just the
            // lambda, but still fails the test.
            QCOMPARE(settingRows(QStringLiteral("AutoKode")).size(), 1);
            QCOMPARE(programState().CodeDetectionMode, QStringLiteral("other"));
        };
        clickAtCentre(window(), "CmdSimpanAutomasi");
        QCOMPARE(m_seams.messages->shown.size(), 1);
        const MessageRequest shown = m_seams.messages->shown.first();
        // Only the beginning is compared: the confirmation, an empty line, the heading and the
        // first words of the explanation. The rest of the text may change without breaking the
        // test.
        QVERIFY2(shown.text.startsWith(confirmation + kCrLf + kCrLf + "PENJELASAN :" + kCrLf
                                       + "Ketika Anda mengetikkan kode PELANGGAN"),
                 qPrintable(shown.text));
        QCOMPARE(shown.icon, MsgIcon::Information);
        QCOMPARE(shown.title, QString());
        QCOMPARE(settingRows(QStringLiteral("AutoKode")), (QList<QStringList>{{mode, "", ""}}));
        QCOMPARE(programState().CodeDetectionMode, mode);
    }

    // With no option chosen the box still appears, but with an empty text, and no row is made.
    void modeWithNeitherOptionStoresNothing()
    {
        clickAtCentre(window(), "CmdSimpanAutomasi");
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.first().text, QString());
        QCOMPARE(m_seams.messages->shown.first().icon, MsgIcon::Information);
        QVERIFY(settingRows(QStringLiteral("AutoKode")).isEmpty());
    }

    // Each way of refusing is run with and without a stored row, so both the insert and the update
    // of a save are covered.
    void refusedWritesTellSoAndKeepTheText_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("rowFirst");
        QTest::newRow("read-only, new row") << "read-only" << false;
        QTest::newRow("read-only, stored row") << "read-only" << true;
        QTest::newRow("trigger aborts, new row") << "trigger aborts" << false;
        QTest::newRow("trigger aborts, stored row") << "trigger aborts" << true;
        QTest::newRow("trigger ignores, new row") << "trigger ignores" << false;
        QTest::newRow("trigger ignores, stored row") << "trigger ignores" << true;
    }
    void refusedWritesTellSoAndKeepTheText()
    {
        QFETCH(QString, how);
        QFETCH(bool, rowFirst);
        const QStringList kinds = {"Header", "TitleBar", "FontSize", "AutoKode"};
        if (rowFirst) {
            // "lama" is the old value that must outlive the refused saves. It has to be in place
            // before refuseWrites().
            for (const QString &kind : kinds)
                QVERIFY(insertRow(QLatin1String(Tbl::Pengaturan),
                                  {{QLatin1String(Col::Jenis), kind},
                                   {QLatin1String(Col::Nilai01), "lama"}}));
        }
        refuseWrites(how);
        typeInto(window(), "TxtHeader1", "Toko Baru");
        // Ten characters, long enough that the warning about short titles does not add a fifth box
        // to the four counted below.
        typeInto(window(), "TxtTitleBar", "Judul Baru");
        control<QLineEdit>("TxtFontSize")->setText("14");
        QTest::mouseClick(control<QRadioButton>("OAuto2"), Qt::LeftButton);
        // Kept to show that a title which could not be stored is not put on the main window
        // either.
        const QString caption = m_main->windowTitle();

        clickAtCentre(window(), "CmdHeader");
        clickAtCentre(window(), "CmdTitleBar");
        window()->CmdFontSize();
        clickAtCentre(window(), "CmdSimpanAutomasi");

        // One box for each of the four saves: a refusal does not stop the next save, and even the
        // silently ignored write must be reported as failed.
        QCOMPARE(m_seams.messages->shown.size(), 4);
        for (const MessageRequest &shown : m_seams.messages->shown) {
            QVERIFY2(shown.text.contains(QStringLiteral("gagal disimpan")),
                     qPrintable(shown.text));
            QCOMPARE(shown.title, QStringLiteral("Gagal"));
        }
        // Nothing may be half written: a stored row keeps its old value, and a setting without a
        // row still has none.
        for (const QString &kind : kinds) {
            const QList<QStringList> rows = settingRows(kind);
            if (rowFirst)
                QCOMPARE(rows, (QList<QStringList>{{"lama", "", ""}}));
            else
                QVERIFY2(rows.isEmpty(), qPrintable(kind));
        }
        // The window keeps what was entered, so the user can try again without typing it anew.
        QCOMPARE(text("TxtHeader1"), QStringLiteral("Toko Baru"));
        QCOMPARE(text("TxtTitleBar"), QStringLiteral("Judul Baru"));
        QCOMPARE(text("TxtFontSize"), QStringLiteral("14"));
        QVERIFY(control<QRadioButton>("OAuto2")->isChecked());
        QCOMPARE(m_main->windowTitle(), caption);
    }

    // The length is counted without the outer blanks, but the text is stored with them. "  abcd  "
    // has eight characters and counts as four, so it brings the warning and the built-in title; "
    // abcde  " counts as five and is shown blanks and all.
    void titleSavedWithBlanksAndShownWhenLongEnough_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("warned");
        QTest::addColumn<bool>("builtIn");
        QTest::newRow("five letters") << "Abcde" << false << false;
        QTest::newRow("four letters in blanks") << "  abcd  " << true << true;
        QTest::newRow("five letters in blanks") << "  abcde  " << false << false;
        QTest::newRow("empty") << "" << true << true;
    }
    void titleSavedWithBlanksAndShownWhenLongEnough()
    {
        QFETCH(QString, typed);
        QFETCH(bool, warned);
        QFETCH(bool, builtIn);
        // A caption no case expects, so that a save which leaves the caption untouched cannot
        // pass.
        m_main->setWindowTitle(QStringLiteral("before"));
        typeInto(window(), "TxtTitleBar", typed);
        clickAtCentre(window(), "CmdTitleBar");
        QStringList expected{kTitleSaved};
        // The warning comes before the confirmation and does not prevent the save.
        if (warned)
            expected.prepend(kShortTitle);
        QCOMPARE(shownTexts(m_seams.messages->shown), expected);
        QCOMPARE(settingRows(QStringLiteral("TitleBar")), (QList<QStringList>{{typed, "", ""}}));
        QCOMPARE(m_main->windowTitle(), builtIn ? programState().BuiltInTitle : typed);

        // A second save overwrites the one row.
        typeInto(window(), "TxtTitleBar", QStringLiteral("Toko Gas Makmur"));
        clickAtCentre(window(), "CmdTitleBar");
        QCOMPARE(settingRows(QStringLiteral("TitleBar")),
                 (QList<QStringList>{{"Toko Gas Makmur", "", ""}}));
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Toko Gas Makmur"));
    }

    // Both questions must be answered with Yes. A No to the first ends the matter at once, so the
    // second is not asked.
    void manageDatabaseAsksTwice_data()
    {
        QTest::addColumn<QList<MsgAnswer>>("answers");
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("opened");
        QTest::newRow("No first") << QList<MsgAnswer>{MsgAnswer::No} << 1 << false;
        QTest::newRow("Yes then No") << QList<MsgAnswer>{MsgAnswer::Yes, MsgAnswer::No} << 2
                                     << false;
        QTest::newRow("Yes twice") << QList<MsgAnswer>{MsgAnswer::Yes, MsgAnswer::Yes} << 2
                                   << true;
    }
    void manageDatabaseAsksTwice()
    {
        QFETCH(QList<MsgAnswer>, answers);
        QFETCH(int, asked);
        QFETCH(bool, opened);
        // The answers are queued before the click, as the boxes are answered while the click is
        // being handled.
        answerNext(m_seams, answers);
        clickAtCentre(window(), "CmdDatabaseHapus");
        const QList<MessageRequest> &shown = m_seams.messages->shown;
        // Must come before the indexing below: if the number is wrong the test ends here instead
        // of reading past the list.
        QCOMPARE(shown.size(), asked);
        QCOMPARE(shown[0].text,
                 QStringLiteral("Masuk ke manage database ? Untuk melanjutkan klik Yes !   "));
        QCOMPARE(shown[0].title, QStringLiteral("Peringatan"));
        QCOMPARE(shown[0].icon, MsgIcon::Warning);
        // No is the preset answer in both boxes, so going on takes a deliberate choice.
        QCOMPARE(shown[0].defaultAnswer, MsgAnswer::No);
        if (asked > 1) {
            QCOMPARE(shown[1].text, QStringLiteral("Klik YES untuk melanjutkan masuk ke manage "
                                                   "database, klik NO untuk membatalkan "));
            QCOMPARE(shown[1].title, QString());
            QCOMPARE(shown[1].icon, MsgIcon::None);
            QCOMPARE(shown[1].buttons, MsgButtons::YesNo);
            QCOMPARE(shown[1].defaultAnswer, MsgAnswer::No);
        }
        FrmPengaturanDBHapus *dialog = nullptr;
        // The dialog has the main window as parent but is a window of its own, so it is listed
        // among the top-level widgets.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<FrmPengaturanDBHapus *>(top))
                dialog = d;
        }
        QCOMPARE(dialog != nullptr, opened);
        // While the dialog is open the main window takes no input. The click has already returned
        // by then, so the dialog does not hold up its caller.
        QCOMPARE(m_main->isEnabledForInput(), !opened);
        if (dialog) {
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->parentWidget(), static_cast<QWidget *>(m_main));
        }
    }

    // After a No everything stays as it was: both windows are open, the location dialog does not
    // exist and admin is still the current operator.
    void locationQuestionAnsweredNoChangesNothing()
    {
        answerNext(m_seams, {MsgAnswer::No});
        clickAtCentre(window(), "CmdLokasiDatabase");
        QCOMPARE(shownTexts(m_seams.messages->shown),
                 QStringList{"    Apakah Anda yakin akan menentukan lokasi database ?        "});
        QCOMPARE(m_seams.messages->shown.first().title, QStringLiteral("Konfirmasi"));
        QVERIFY(!Windows::find(QStringLiteral("FrmLokasiDatabase")));
        QVERIFY(m_main->isVisible());
        QVERIFY(window());
        QCOMPARE(programState().CurrentOperatorName, QStringLiteral("admin"));
    }

    void locationQuestionAnsweredYesLogsOut()
    {
        answerNext(m_seams, {MsgAnswer::Yes});
        // The main window closes for the new location, and may be gone once it has.
        const QPointer<FrmUtama> main(m_main);
        clickAtCentre(window(), "CmdLokasiDatabase");
        flushDeletes();
        auto *dialog = Windows::find(QStringLiteral("FrmLokasiDatabase"));
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        // Either outcome will do, closed but still existing or already deleted. The QPointer turns
        // null by itself on deletion, which m_main, a plain pointer, does not.
        QVERIFY(!main || !main->isVisible());
        // Cleared so that no dangling pointer is left in the member. If the window was merely
        // closed, the pointer stays valid and cleanup() deals with it.
        if (!main)
            m_main = nullptr;
    }

    // The routine that no control runs: the about box beside the main window, which stays
    // enabled and usable; the settings window goes on at once.
    void aboutBoxWithoutBlocking()
    {
        // Called as a method, since there is no button to click.
        window()->TampilkanAbout();
        auto *about = Windows::find<AaAbout>();
        QVERIFY(about);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QCOMPARE(about->parentWidget(), static_cast<QWidget *>(m_main));
        QVERIFY(!about->isModal());
        QVERIFY(m_main->isEnabledForInput());
        QCOMPARE(about->findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->toPlainText(),
                 AaAbout::aboutText());
        // Once more: the same box comes to the front.
        window()->TampilkanAbout();
        QCOMPARE(Windows::find<AaAbout>(), about);
        // Watches the box itself: OK must delete it, not just hide it. The deletion may come later
        // from the event loop, so QTRY_VERIFY keeps events running while it waits.
        QPointer<AaAbout> open(about);
        clickAtCentre(about, "CmdOK");
        QTRY_VERIFY(!open);
        QVERIFY(m_main->isEnabledForInput());
        QVERIFY(m_seams.messages->shown.isEmpty());
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
