/*
 * Asks for the address and login of a MariaDB or MySQL server, connects with them and then saves
 * them. The constructor builds the input rows, the buttons and a note panel as tall as its text;
 * load() must follow, to close the windows of the old connection and fill the boxes. Values go
 * from ProgramState to the boxes in TampilkanServer() and back in Ok(), except that the stored
 * password is not shown and is replaced only on input. A close by the user ends the program, one
 * through closeByProgram() does not.
 */
#include "FrmLokasiServer.h"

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
#include "ui/EscapeKey.h"
#include "ui/MaskedEdit.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

FrmLokasiServer::FrmLokasiServer(QWidget *parent)
    : QWidget(parent, fixedDialogFlags(TitleBoxes::Close))
    , m_server(new QLineEdit(this))
    , m_port(new QLineEdit(this))
    , m_user(new QLineEdit(this))
    , m_password(new QLineEdit(this))
    , m_note(new QWidget(this))
{
    // Its close box is its Cancel, which ends the program.
    keepOpenOnEscape(this);
    setObjectName(QStringLiteral("FrmLokasiServer"));
    setShownTitle(this, QStringLiteral("Lokasi Server"));
    // Qt deletes the dialog once a close is accepted, which closeEvent() does only after
    // closeByProgram().
    setAttribute(Qt::WA_DeleteOnClose);
    // The pointer is kept because the least inner height can be set only at the end, when the
    // height of the notes is known.
    auto *size = new FixedOuterSize(this, twips(0, 0, 7230, 4080).size(),
                                    FixedOuterSize::Centred);

    // The four lists run in parallel: entry i of each belongs to row i. A further row needs an
    // entry in every list and a higher loop bound.
    const QStringList captions = {QStringLiteral("Server"), QStringLiteral("Port"),
                                  QStringLiteral("User"), QStringLiteral("Password")};
    const QStringList examples = {QStringLiteral("Contoh: localhost"),
                                  QStringLiteral("Contoh: 3306"), QStringLiteral("Contoh: root"),
                                  QStringLiteral("Contoh: ")};
    const QList<QLineEdit *> boxes = {m_server, m_port, m_user, m_password};
    const QStringList boxNames = {QStringLiteral("TxtDatabaseServer"),
                                  QStringLiteral("TxtDatabasePort"),
                                  QStringLiteral("TxtDatabaseUser"),
                                  QStringLiteral("TxtDatabasePassword")};
    for (int i = 0; i < 4; ++i) {
        // The rows start at 240, 660, 1080 and 1500 twips. Each box begins 30 higher than its
        // label and is 330 tall, so the last one ends at 1470 + 330 = 1800, above the buttons at
        // 1920.
        const int y = 240 + i * 420;
        auto *label = new QLabel(captions.at(i), this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setFont(QFont(QStringLiteral("Tahoma"), 9, QFont::Bold));
        QPalette blue = label->palette();
        blue.setColor(QPalette::WindowText, QColor(0, 0, 192));
        label->setPalette(blue);
        label->setGeometry(twips(240, y, 1200, 300));
        boxes.at(i)->setObjectName(boxNames.at(i));
        boxes.at(i)->setGeometry(twips(1500, y - 30, 3000, 330));
        auto *example = new QLabel(examples.at(i), this);
        // The examples become Label15 to Label18 and the captions Label1 to Label4, which keeps
        // both clear of the notes' Label5 and Label6.
        example->setObjectName(QStringLiteral("Label%1").arg(15 + i));
        QPalette pale = example->palette();
        pale.setColor(QPalette::WindowText, QColor(96, 96, 128));
        example->setPalette(pale);
        example->setGeometry(twips(4620, y, 2400, 300));
    }
    setMaskCharacter(m_password, QLatin1Char('#'));
    // textEdited comes from the user's typing and not from setText() or clear(), so filling the
    // box from code does not count as touching the password.
    connect(m_password, &QLineEdit::textEdited, this, [this] { m_passwordTouched = true; });

    auto *ok = new BubbleButton(this);
    ok->setObjectName(QStringLiteral("CmdOk"));
    ok->setCaption(QStringLiteral("Ok"));
    ok->setGeometry(twips(4620, 1920, 1140, 420));
    auto *cancel = new BubbleButton(this);
    cancel->setObjectName(QStringLiteral("CmdCancel"));
    cancel->setCaption(QStringLiteral("Cancel"));
    cancel->setGeometry(twips(5820, 1920, 1140, 420));
    connect(ok, &BubbleButton::Click, this, &FrmLokasiServer::Ok);
    connect(cancel, &BubbleButton::Click, this, &FrmLokasiServer::Cancel);

    m_note->setObjectName(QStringLiteral("Picture1"));
    auto *about = new QLabel(QStringLiteral("Software ini memerlukan server database MariaDB "
                                            "atau MySQL yang bisa diinstal di komputer ini "
                                            "sendiri atau dalam komputer jaringan yang "
                                            "dijadikan server"),
                             m_note);
    about->setObjectName(QStringLiteral("Label5"));
    // From here on this local hides QObject::connect() in the constructor, so further signal
    // connections belong above it.
    auto *connect = new QLabel(QStringLiteral("Software ini terhubung langsung ke server "
                                              "tersebut lewat jaringan, tanpa connector "
                                              "tambahan. User di atas harus boleh membuat "
                                              "database di server itu."),
                               m_note);
    connect->setObjectName(QStringLiteral("Label6"));
    // Each note takes the lines its font wraps it into, the second under the first, and
    // the panel holds both: a wider font than the design's makes a note longer, never
    // cut or run into the other.
    const int noteWidth = twips(6750);
    int top = twips(30);
    for (QLabel *note : {about, connect}) {
        // Wrapping has to be on before the height is asked for, as the height for a given width
        // depends on it.
        note->setWordWrap(true);
        const int height = std::max(note->heightForWidth(noteWidth), twips(510));
        note->setGeometry(twips(120), top, noteWidth, height);
        top += height + twips(30);
    }
    // With both notes at their least height, top ends at 30 + 510 + 30 + 510 + 30 = 1110 twips,
    // exactly the panel's least height; the panel grows as soon as a note needs more. Below, 1 is
    // added because QRect::bottom() is the last row inside the rectangle.
    m_note->setGeometry(twips(120), twips(2460), twips(6990), std::max(top, twips(1110)));
    // The inside grows rather than cut the panel off; the design's height holds it with
    // the program's fonts.
    size->setLeastInner(QSize(0, m_note->geometry().bottom() + 1 + twips(60)));
}

// Unlike the load() of FrmLokasiDatabase, this reads no settings file: the boxes show what
// ProgramState already holds.
void FrmLokasiServer::load()
{
    fillBackground(this, QColor(140, 170, 220));
    programState().MainWindowCloseGuard = 0;
    if (Shell *main = shell())
        main->closeForNewLocation();
    Windows::unload<frmLogin>();
    fillBackground(m_note, aaaaTheme().PictureInput());
    TampilkanServer();
}

void FrmLokasiServer::TampilkanServer()
{
    const ProgramState &s = programState();
    m_server->setText(s.MySqlServer);
    m_port->setText(s.MySqlPort);
    m_user->setText(s.MySqlUser);
    // A stored password is never shown.
    m_password->clear();
    // Reset with each fresh filling, so that typing from before no longer counts and an empty box
    // again means that the stored password is kept.
    m_passwordTouched = false;
}

void FrmLokasiServer::SimpanServer()
{
    // By now the dialog may have given way to the login window; the warning stands alone.
    const QString failure = WriteMySqlSettings();
    if (!failure.isEmpty())
        showMessage(failure, QStringLiteral("Gagal"), MsgIcon::Warning);
}

// The password has three cases: an untouched box keeps the stored one, typed text replaces it, and
// text typed and then erased stores an empty one. The second half of the condition also accepts
// text that code put into the box, which does not set the flag.
void FrmLokasiServer::Ok()
{
    ProgramState &s = programState();
    // Server and port lose surrounding blanks; user and password are taken exactly as typed, since
    // blanks may belong to them.
    s.MySqlServer = TrimBlanks(m_server->text());
    s.MySqlPort = TrimBlanks(m_port->text());
    s.MySqlUser = m_user->text();
    // An untouched empty box keeps the stored password instead of wiping it.
    if (m_passwordTouched || !m_password->text().isEmpty())
        s.MySqlPassword = m_password->text();
    // Takes its values from ProgramState, so the assignments above must come first.
    ConnectMySqlAndPrepare();
    SimpanServer();
}

void FrmLokasiServer::Cancel()
{
    Seams::processes().endProgram(0);
}

void FrmLokasiServer::closeByProgram()
{
    // Must be set before the unload: closeEvent() would otherwise treat the close as Cancel and
    // end the program.
    m_closingByProgram = true;
    Windows::unload<FrmLokasiServer>();
}

void FrmLokasiServer::closeEvent(QCloseEvent *event)
{
    if (m_closingByProgram) {
        event->accept();
        return;
    }
    // The close button is the dialog's Cancel.
    event->ignore();
    Cancel();
}

#include "moc_FrmLokasiServer.cpp"
