/*
 * Lets the user point the program at an existing SQLite file, and tests that file before the
 * choice is stored. The constructor only lays out the dialog; load() then closes what still works
 * on the old database and fills the box from the shared ProgramState. Browsing changes the box
 * alone, while Ok() copies it into ProgramState, tests it through TesKon() and writes database.ini
 * last. A second, hidden window carries the last browsed file name.
 */
#include "FrmLokasiDatabase.h"

#include "frames/Shell.h"
#include "frames/ProgramState.h"
#include "base/Seams.h"
#include "app/Startup.h"
#include "base/TextValues.h"
#include "frames/Windows.h"
#include "app/frmLogin.h"
#include "data/Database.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/CaptionFrame.h"
#include "ui/PropertyStore.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"

#include <QFrame>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The parent owns the button and deletes it, so callers keep the pointer only to connect Click.
// The geometry counts from the parent's top left corner.
BubbleButton *makeButton(QWidget *parent, const QString &name, const QString &caption,
                         const QRect &geometry)
{
    auto *button = new BubbleButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    button->setGeometry(geometry);
    return button;
}

} // namespace

FrmLokasiDatabase2::FrmLokasiDatabase2(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("FrmLokasiDatabase2"));
}

FrmLokasiDatabase::FrmLokasiDatabase(QWidget *parent)
    : QWidget(parent, fixedDialogFlags(TitleBoxes::None))
    , m_location(new QLineEdit(this))
{
    setObjectName(QStringLiteral("FrmLokasiDatabase"));
    setShownTitle(this, QStringLiteral("Select Database Location"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The size is the outer one, in twips: at 15 twips to the pixel, 11205 by 3510 makes 747 by
    // 234 pixels.
    new FixedOuterSize(this, twips(0, 0, 11205, 3510).size(), FixedOuterSize::Centred);

    auto *frame = new CaptionFrame(this);
    frame->setObjectName(QStringLiteral("CaptionFrame1"));
    // The frame comes as stored, so it shows the colours of its theme: its two gradient
    // colours only count with theme 5, and setting them would paint the header with them.
    PropertyStore stored;
    stored.write(QStringLiteral("Caption"), QString());
    stored.write(QStringLiteral("TextBoxHeight"), 100);
    stored.write(QStringLiteral("ColorFrom"), 0u);
    stored.write(QStringLiteral("ColorTo"), 0u);
    frame->readProperties(stored);
    // Without margins the layout stretches the frame over the whole dialog. The controls below are
    // children of the frame, so their positions count from its corner and they are drawn over it.
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(frame);

    auto *label = new QLabel(QStringLiteral("Database location"), frame);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(twips(240, 240, 2400, 300));
    // The box was created as a child of the dialog; it has to move into the frame before it is
    // placed, or the frame would cover it.
    m_location->setParent(frame);
    m_location->setObjectName(QStringLiteral("TxtLokasi"));
    m_location->setGeometry(twips(240, 540, 7500, 360));

    // The three buttons step by 1080 twips and are 1020 wide, which leaves gaps of 60. The last
    // one ends at 10020 + 1020 = 11040, the right edge shared by the line and both notes (240 +
    // 10800).
    auto *browse = makeButton(frame, QStringLiteral("CmdCari"), QStringLiteral("Browse"),
                              twips(7860, 480, 1020, 480));
    auto *ok = makeButton(frame, QStringLiteral("CmdOK"), QStringLiteral("Ok"),
                          twips(8940, 480, 1020, 480));
    auto *cancel = makeButton(frame, QStringLiteral("CmdKeluar"), QStringLiteral("Cancel"),
                              twips(10020, 480, 1020, 480));

    auto *line = new QFrame(frame);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(twips(240, 1140, 10800, 30));

    auto *indonesian = new QLabel(
        QStringLiteral("Software ini menyimpan datanya di sebuah file database SQLite "
                       "(biasanya berekstensi *.db). Lokasi database bisa anda tentukan di "
                       "dalam komputer ini sendiri atau di folder yang bisa dibaca dan diubah "
                       "dari komputer ini. File database tidak dibuat oleh software ini: "
                       "pilihlah file yang sudah ada."),
        frame);
    indonesian->setObjectName(QStringLiteral("Label2"));
    indonesian->setWordWrap(true);
    indonesian->setGeometry(twips(240, 1230, 10800, 750));
    auto *english = new QLabel(
        QStringLiteral("This software keeps its data in a SQLite database file (usually with "
                       "the extension *.db). You can place the database on this computer or in "
                       "a folder that this computer can read and modify. The software does not "
                       "create the database file: choose a file that exists."),
        frame);
    english->setObjectName(QStringLiteral("Label3"));
    english->setWordWrap(true);
    // The Indonesian note ends at 1230 + 750 = 1980, 30 twips above this one. These heights are
    // fixed, so a longer text needs new numbers here.
    english->setGeometry(twips(240, 2010, 10800, 750));

    connect(browse, &BubbleButton::Click, this, &FrmLokasiDatabase::Cari);
    connect(ok, &BubbleButton::Click, this, &FrmLokasiDatabase::Ok);
    connect(cancel, &BubbleButton::Click, this, &FrmLokasiDatabase::Keluar);
}

void FrmLokasiDatabase::load()
{
    fillBackground(this, aaaaTheme().PictureTransaksi());
    ProgramState &s = programState();
    // Cleared before the main window is told to close, so that its closing already finds the guard
    // at 0.
    s.MainWindowCloseGuard = 0;
    // No window may go on working on the old database.
    if (Shell *main = shell())
        main->closeForNewLocation();
    Windows::unload<frmLogin>();
    // Has to come before the box is filled, since the box takes its text from ProgramState.
    ReadDatabaseIni();
    m_location->setText(s.DatabasePath);
}

// Takes no path: the connection is opened with what ProgramState holds, so the caller must store
// the new path there first. After false the caller must do nothing more, least of all save the
// path.
bool FrmLokasiDatabase::TesKon()
{
    if (OpenDatabaseConnection())
        return true;
    ConnectionFailedRestart();
    return false;
}

void FrmLokasiDatabase::Cari()
{
    // The name is kept in a window of its own, so it does not depend on this dialog's lifetime.
    // The first Browse starts in the program folder, a later one at the file chosen last; a path
    // typed into the box does not change the starting point.
    FrmLokasiDatabase2 *holder = Windows::instance<FrmLokasiDatabase2>();
    FileDialogRequest request;
    request.caption = QStringLiteral("Lokasi File Database");
    request.folder = holder->CD1FileName.isEmpty() ? programFolder() : holder->CD1FileName;
    request.filter = QStringLiteral("File Database SQLite  (*.db *.sqlite *.sqlite3);;"
                                    "All Files (*)");
    const QString chosen = Seams::messages().openFileName(this, request);
    // Cancelled: the box keeps what it held.
    if (chosen.isEmpty())
        return;
    holder->CD1FileName = chosen;
    m_location->setText(chosen);
}

void FrmLokasiDatabase::Ok()
{
    if (m_location->text().isEmpty()) {
        showMessage(QStringLiteral("Please select the database location"), QString(),
                    MsgIcon::None, this);
        m_location->setFocus();
        return;
    }
    ProgramState &s = programState();
    // Stored before the test, because TesKon() reads the path from ProgramState and not from the
    // box.
    s.DatabasePath = TrimBlanks(m_location->text());
    if (!TesKon())
        return; // the process has ended; database.ini keeps its old content
    OpenDatabaseConnection();
    // The old login window goes first, so that showLogin() does not bring back one made before the
    // change of database.
    Windows::unload<frmLogin>();
    startupScreens().showLogin();
    Windows::unload<FrmLokasiDatabase>();
    // Reached only after the test succeeded, so a path that failed is not written here. The dialog
    // has been unloaded by now, and this call uses none of its members.
    WriteDatabaseIni();
}

// Leaves ProgramState and database.ini as they are: text typed or browsed but not confirmed with
// Ok is dropped.
void FrmLokasiDatabase::Keluar()
{
    Windows::unload<FrmLokasiDatabase>();
    Seams::processes().endProgram(0);
}

void FrmLokasiDatabase::closeEvent(QCloseEvent *event)
{
    // Closing it from the title bar is its Cancel: the program cannot go on without it.
    event->ignore();
    Seams::processes().endProgram(0);
}

#include "moc_FrmLokasiDatabase.cpp"
