/*
 * Drives the database location dialog and the server dialog with simulated input and checks the
 * windows, messages and files that result. A typical test writes the file at databaseIniPath(),
 * opens the dialog through RealStartupScreens, fills the box, clicks a button found by its object
 * name and then looks at what happened. Messages, file dialogs, process starts and program endings
 * are recorded in m_seams, so a test can check a restart or an exit and still go on running. Tests
 * that expect a window to have closed call flushDeletes() before they look it up.
 */
#include "Driving.h"
#include "Fixtures.h"
#include "TempDatabase.h"
#include "TestSeams.h"
#include "TextFit.h"

#include "admin/RegionalSettings.h"
#include "app/FrmLokasiDatabase.h"
#include "app/FrmLokasiServer.h"
#include "app/FrmOperatorPertama.h"
#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "app/StartupScreensImpl.h"
#include "frames/Windows.h"
#include "app/frmLogin.h"
#include "data/Database.h"
#include "data/Names.h"
#include "data/Passwords.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "ui/BubbleButton.h"
#include "ui/CaptionFrame.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// The blanks at the end belong to the text: QCOMPARE compares it character for character.
const QString kFailed = QStringLiteral(
    "Lokasi database yang anda pilih tidak bisa diakses, koneksi gagal !         ");

// A missing button fails the test here, but QVERIFY2 returns from this helper alone, so the
// calling test still runs its next line.
void clickButton(QWidget *window, const QString &name)
{
    auto *button = window->findChild<BubbleButton *>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Relative luminance and contrast ratio as readability guidelines define them.
double luminance(const QColor &c)
{
    // Turns a gamma-encoded channel from 0 to 1 into linear light. Small values take the straight
    // part of the curve, the others the power part; 1.0 stays 1.0.
    auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The three weights add up to 1, so white gives 1 and black gives 0.
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// The order of the arguments does not matter. The result runs from 1 for equal colours to 21 for
// black on white: (1 + 0.05) / (0 + 0.05).
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Reads raw bytes, so "\r\n" stays visible to the comparison. A file that cannot be opened gives
// "<missing>", which keeps it apart from an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each one and around
// each row of a _data slot. The functions in the plain private section are helpers and are not run
// by themselves.
class TestLocationDialogs : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_temp;
    TestSeams m_seams;

    // Opens the dialog the way the program does and then looks it up, so the pointer can be
    // compared with a later Windows::find to show that the same window is still there.
    FrmLokasiDatabase *openDialog()
    {
        RealStartupScreens().showDatabaseLocation();
        return Windows::find<FrmLokasiDatabase>();
    }

    QLineEdit *locationBox(FrmLokasiDatabase *dialog)
    {
        return dialog->findChild<QLineEdit *>(QStringLiteral("TxtLokasi"));
    }

    // WriteOnly replaces the earlier content, and the file closes when the helper returns, so the
    // bytes are written before a dialog reads them.
    void writeIni(const QByteArray &content)
    {
        QFile file(databaseIniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private slots:
    // A fixed default locale keeps formatted text independent of the machine that runs the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void init()
    {
        m_temp = std::make_unique<TempDatabase>();
        m_seams = TestSeams::install();
        // With en_US the login shows no message about regional settings, so the message counts
        // below hold only what the test itself causes.
        RegionalSettings::setLocaleName(QStringLiteral("en_US"));
        // The program state outlives a single test; a path left by the previous one would
        // otherwise carry over.
        programState().DatabasePath.clear();
    }

    // Runs after a failed test too, so it names every window a test may have left open. They close
    // before the temporary database goes.
    void cleanup()
    {
        closeWindows({QStringLiteral("frmLogin"), QStringLiteral("FrmUtama"),
                      QStringLiteral("FrmOperatorPertama"), QStringLiteral("FrmLokasiDatabase")});
        m_temp.reset();
    }

    // The line end in the file is not part of the path, so the box shows the text without "\r\n".
    // The test creates no database at that path.
    void dialogShowsTheStoredPath()
    {
        writeIni("/data/lama.db\r\n");
        FrmLokasiDatabase *dialog = openDialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Select Database Location"));
        QCOMPARE(locationBox(dialog)->text(), QStringLiteral("/data/lama.db"));
    }

    // The header band behind "Database location" and the first line of the note keeps the
    // colours of the frame's theme, so that the dark text on it can be read.
    void headerBandIsReadable()
    {
        FrmLokasiDatabase *dialog = openDialog();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto *frame = dialog->findChild<CaptionFrame *>(QStringLiteral("CaptionFrame1"));
        QVERIFY(frame);
        QCOMPARE(frame->lowerColor(), rgbColor(129, 169, 226));
        QCOMPARE(frame->upperColor(), rgbColor(221, 236, 254));
        const QImage shot = dialog->grab().toImage();
        auto *label = dialog->findChild<QLabel *>(QStringLiteral("Label1"));
        auto *note = dialog->findChild<QLabel *>(QStringLiteral("Label2"));
        for (QLabel *text : {label, note}) {
            // The picture is indexed in dialog coordinates, so the label's corner is mapped to the
            // dialog first.
            const QRect box(text->mapTo(dialog, QPoint()), text->size());
            // The band is taken to start 3 pixels down and to be TextBoxHeight() high. A label
            // outside it would make the colour samples below meaningless.
            QVERIFY(box.bottom() > 3 && box.top() < 3 + frame->TextBoxHeight());
            // The band just right of the text, and the text's darkest pixel.
            const int y = box.top() + 6;
            const QColor band = shot.pixelColor(box.left() + text->sizeHint().width() + 8, y);
            // Starts from the band's own colour, so a label that draws nothing ends with a
            // contrast of 1 and fails. Only the first text line is scanned, because just that line
            // of the note has to lie on the band.
            QColor ink = band;
            for (int x = box.left(); x < box.left() + text->sizeHint().width(); ++x)
                for (int row = box.top(); row < box.top() + text->fontMetrics().height(); ++row)
                    if (luminance(shot.pixelColor(x, row)) < luminance(ink))
                        ink = shot.pixelColor(x, row);
            // At a luminance of 0.25 black text would reach (0.25 + 0.05) / 0.05 = 6, so a band
            // above this limit leaves room for the 4.5 asked of the real ink.
            QVERIFY2(luminance(band) > 0.25, qPrintable(band.name()));
            QVERIFY2(contrast(band, ink) >= 4.5,
                     qPrintable(band.name() + QLatin1Char(' ') + ink.name()));
        }
    }

    // The server dialog's two notes show whole, one under the other, in the program's
    // fonts and in the wider ones a desktop may give: each wraps into the lines it needs,
    // the panel holds both, and the dialog keeps its designed size where they fit in it.
    void serverNotesShowWhole_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<bool>("designedSize");
        QTest::newRow("Windows dialog font") << QFont(QStringLiteral("Liberation Sans Narrow"), 8)
                                             << true;
        QTest::newRow("a desktop's wide face") << QFont(QStringLiteral("DejaVu Sans"), 9)
                                               << true;
        QTest::newRow("a large face") << QFont(QStringLiteral("DejaVu Sans"), 12) << false;
    }

    void serverNotesShowWhole()
    {
        QFETCH(QFont, font);
        QFETCH(bool, designedSize);
        // The font applies to the whole application, so it is set only while the dialog is built
        // and shown.
        const QFont before = QApplication::font();
        QApplication::setFont(font);
        auto *dialog = new FrmLokasiServer;
        dialog->show();
        // The result is kept and checked later: a QVERIFY here could leave the function before the
        // old font is back.
        const bool exposed = QTest::qWaitForWindowExposed(dialog);
        QApplication::setFont(before);
        QVERIFY(exposed);
        auto *panel = dialog->findChild<QWidget *>(QStringLiteral("Picture1"));
        auto *about = dialog->findChild<QLabel *>(QStringLiteral("Label5"));
        auto *connect = dialog->findChild<QLabel *>(QStringLiteral("Label6"));
        QVERIFY(panel && about && connect);
        // The application font has been restored by now, so the label must have kept the font it
        // was built with.
        QCOMPARE(about->font(), font);
        QVERIFY(!about->geometry().intersects(connect->geometry()));
        for (QLabel *note : {about, connect}) {
            QVERIFY2(note->wordWrap(), qPrintable(note->objectName()));
            // heightForWidth() is the height the wrapped text needs at the label's present width;
            // a larger value than the label's height would mean cut-off lines.
            QVERIFY2(note->heightForWidth(note->width()) <= note->height(),
                     qPrintable(note->objectName()));
            QVERIFY2(panel->rect().contains(note->geometry()), qPrintable(note->objectName()));
        }
        QVERIFY(dialog->rect().contains(panel->geometry()));
        QCOMPARE(textMisfits(panel), QStringList());
        // The designed frame is 7230 / 15 = 482 by 4080 / 15 = 272 pixels. QTRY_COMPARE repeats
        // the check for a while, since the frame size may settle only after the window is shown.
        // With the large face the dialog must be higher than 272.
        if (designedSize)
            QTRY_COMPARE(dialog->frameGeometry().size(), QSize(7230, 4080) / 15);
        else
            QVERIFY(dialog->frameGeometry().height() > 4080 / 15);
        // This dialog was made with new and is not among the windows cleanup() closes, so the test
        // deletes it itself.
        delete dialog;
    }

    // Qt Test builds the rows before init() has made the temporary folder, so "@DIR@" marks the
    // place where the test puts the folder in.
    void failingLocationRestartsAndKeepsDatabaseIni_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("missing file") << "@DIR@/hilang.db";
        QTest::newRow("text file") << "@DIR@/catatan.txt";
        // Blanks count as a location that fails. A box with nothing in it gets a request for a
        // location instead, as emptyBoxAsksForALocation shows.
        QTest::newRow("blanks only") << "   ";
    }

    // A location that fails gives one message, starts the program's own executable again and ends
    // this run with code 0. The stored location must survive, so the new run finds the old
    // database.
    void failingLocationRestartsAndKeepsDatabaseIni()
    {
        QFETCH(QString, typed);
        typed.replace(QStringLiteral("@DIR@"), m_temp->folder());
        // Written for every row, though only the "text file" row names it: it exists and can be
        // read, but holds no database.
        QFile text(m_temp->folder() + QStringLiteral("/catatan.txt"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("bukan database\n");
        text.close();
        const QByteArray ini = m_temp->databaseFile().toUtf8() + "\r\n";
        writeIni(ini);
        FrmLokasiDatabase *dialog = openDialog();
        locationBox(dialog)->setText(typed);
        clickButton(dialog, QStringLiteral("CmdOK"));
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.first().text, kFailed);
        QCOMPARE(m_seams.messages->shown.first().title, QStringLiteral("Koneksi Gagal"));
        QCOMPARE(m_seams.processes->started.size(), 1);
        QCOMPARE(m_seams.processes->started.first().program,
                 QCoreApplication::applicationFilePath());
        QCOMPARE(m_seams.processes->endings, QList<int>{0});
        // Compared byte for byte with what was written before the click, line end included.
        QCOMPARE(readFile(databaseIniPath()), ini);
        QVERIFY(!Windows::find<frmLogin>());
        // SQLite can create a missing file when it opens it; the failed attempt must not leave an
        // empty database behind.
        QVERIFY(!QFile::exists(m_temp->folder() + QStringLiteral("/hilang.db")));
    }

    void emptyBoxAsksForALocation()
    {
        FrmLokasiDatabase *dialog = openDialog();
        locationBox(dialog)->clear();
        clickButton(dialog, QStringLiteral("CmdOK"));
        QCOMPARE(m_seams.messages->shown.size(), 1);
        QCOMPARE(m_seams.messages->shown.first().text,
                 QStringLiteral("Please select the database location"));
        QVERIFY(m_seams.processes->endings.isEmpty());
        // The same pointer shows that the dialog stayed open and was not replaced by a new one.
        QCOMPARE(Windows::find<FrmLokasiDatabase>(), dialog);
    }

    // The typed path has blanks on both sides. The stored line holds the bare path and "\r\n", in
    // place of the old entry.
    void goodFileIsStoredAndLeadsToTheLogin()
    {
        writeIni("/data/lama.db\r\n");
        FrmLokasiDatabase *dialog = openDialog();
        const QString typed = QStringLiteral("  ") + m_temp->databaseFile() + QStringLiteral(" ");
        locationBox(dialog)->setText(typed);
        clickButton(dialog, QStringLiteral("CmdOK"));
        flushDeletes();
        QVERIFY(m_seams.messages->shown.isEmpty());
        QCOMPARE(readFile(databaseIniPath()), m_temp->databaseFile().toUtf8() + "\r\n");
        QVERIFY(!Windows::find<FrmLokasiDatabase>());
        // A new database: the login asks for its first operator, on a complete schema.
        QVERIFY(Windows::find<FrmOperatorPertama>());
        // The count itself is not read: the query can open only if the table exists, which shows
        // that the schema was created.
        RecordSet rows;
        QVERIFY(rows.open(QStringLiteral("SELECT count(*) FROM MASTERUSER")));
    }

    void fileWithOperatorsLeadsToTheLoginWindow()
    {
        programState().DatabasePath = m_temp->databaseFile();
        QVERIFY(m_temp->open());
        CreateSchemaTables();
        AddSchemaColumns();
        // One operator is enough to get the login window; an empty table leads to
        // FrmOperatorPertama, as in the test above.
        QVERIFY(insertRow(Tbl::MASTERUSER, {{Col::Nama, "Ani"}, {Col::Password, QString()}}));
        // Drops the test's own connection, so the click on CmdOK has to open the file anew.
        programState().MainConnection.reset();
        FrmLokasiDatabase *dialog = openDialog();
        locationBox(dialog)->setText(m_temp->databaseFile());
        clickButton(dialog, QStringLiteral("CmdOK"));
        flushDeletes();
        frmLogin *login = Windows::find<frmLogin>();
        QVERIFY(login && login->isVisible());
        QVERIFY(!Windows::find<FrmOperatorPertama>());
    }

    void openedFromTheRunningProgramClosesTheMainWindowWithoutAsking()
    {
        programState().DatabasePath = m_temp->databaseFile();
        QVERIFY(m_temp->open());
        FrmUtama *main = Windows::instance<FrmUtama>();
        main->load();
        main->show();
        // The guard is 1 while the main window is up and must be back at 0 once the dialog has
        // taken its place.
        QCOMPARE(programState().MainWindowCloseGuard, qint16(1));
        FrmLokasiDatabase *dialog = openDialog();
        flushDeletes();
        QVERIFY(m_seams.messages->shown.isEmpty());
        QVERIFY(!Windows::find<FrmUtama>());
        QCOMPARE(programState().MainWindowCloseGuard, qint16(0));
        QVERIFY(dialog->isVisible());
    }

    // The first and third clicks find no queued answer and act as a cancelled file dialog; only
    // the second has one.
    void browse()
    {
        FrmLokasiDatabase *dialog = openDialog();
        locationBox(dialog)->setText(QStringLiteral("/typed/before.db"));
        clickButton(dialog, QStringLiteral("CmdCari"));
        QCOMPARE(locationBox(dialog)->text(), QStringLiteral("/typed/before.db")); // cancelled
        QCOMPARE(m_seams.messages->fileDialogs.size(), 1);
        const FileDialogRequest &request = m_seams.messages->fileDialogs.first();
        QCOMPARE(request.caption, QStringLiteral("Lokasi File Database"));
        // The file dialog starts in the database's folder, not at the path typed into the box.
        QCOMPARE(request.folder, m_temp->folder());
        QVERIFY(request.filter.contains(QStringLiteral("*.db")));
        QVERIFY(request.filter.contains(QStringLiteral("All Files (*)")));

        m_seams.messages->openAnswers.enqueue(QStringLiteral("/chosen/toko.db"));
        clickButton(dialog, QStringLiteral("CmdCari"));
        QCOMPARE(locationBox(dialog)->text(), QStringLiteral("/chosen/toko.db"));
        clickButton(dialog, QStringLiteral("CmdCari"));
        // After a choice, the next file dialog starts at the chosen file.
        QCOMPARE(m_seams.messages->fileDialogs.last().folder, QStringLiteral("/chosen/toko.db"));
    }

    void cancelEndsTheProgram()
    {
        FrmLokasiDatabase *dialog = openDialog();
        clickButton(dialog, QStringLiteral("CmdKeluar"));
        QCOMPARE(m_seams.processes->endings, QList<int>{0});
    }
};

QTEST_MAIN(TestLocationDialogs)
#include "tst_locationdialogs.moc"
