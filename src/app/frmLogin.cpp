/*
 * Logs an operator in and hands over to the main window. load() prepares everything in order:
 * skin, regional settings, connection, schema and then the list of names. CekNamaDanPassword,
 * reached from the button or the Enter key, checks the typed name and password against the
 * database, records the operator in the program state and replaces this window by the main one.
 * When the database has no operators, the window hides itself and the first-operator window takes
 * over.
 */
#include "frmLogin.h"

#include "data/OperatorStore.h"
#include "admin/RegionalSettings.h"
#include "frames/ConnectionLost.h"
#include "app/FrmLogin2.h"
#include "app/FrmOperatorPertama.h"
#include "app/FrmUtama.h"
#include "frames/ProgramState.h"
#include "base/Seams.h"
#include "base/TextValues.h"
#include "frames/Windows.h"
#include "data/Database.h"
#include "data/Names.h"
#include "data/Passwords.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "ui/BubbleButton.h"
#include "ui/MaskedEdit.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

namespace {

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(palette);
    label->setFont(QFont(QStringLiteral("Tahoma"), 9, QFont::Bold));
    return label;
}

} // namespace

// Each container is the parent of widgets built after it, so the class must go on declaring
// m_frame, m_picture1 and m_picture2 before the members that they hold.
frmLogin::frmLogin(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
    , m_frame(new QWidget(this))
    , m_picture1(new QWidget(m_frame))
    , m_picture2(new QWidget(m_picture1))
    , m_name(new QComboBox(m_picture2))
    , m_password(new QLineEdit(m_picture2))
    , m_login(new BubbleButton(m_picture1))
    , m_cancel(new BubbleButton(m_picture1))
{
    setObjectName(QStringLiteral("frmLogin"));
    setShownTitle(this, QStringLiteral("Login User"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(0, 0, 6870, 2685).size());
    fillBackground(this, QColor(192, 255, 192));

    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setGeometry(rect());
    fillBackground(m_frame, QColor(255, 128, 0));
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setGeometry(rect().adjusted(4, 4, -4, -4));
    fillBackground(m_picture1, QColor(0, 192, 0));
    m_picture2->setObjectName(QStringLiteral("Picture2"));
    m_picture2->setGeometry(twips(60, 60, 6630, 1620));
    fillBackground(m_picture2, QColor(192, 255, 192));

    makeLabel(m_picture2, QStringLiteral("Label2"), QStringLiteral("User Name"))
        ->setGeometry(twips(240, 300, 1560, 300));
    m_name->setObjectName(QStringLiteral("TxtNama"));
    m_name->setEditable(true);
    m_name->setInsertPolicy(QComboBox::NoInsert);
    // The name is checked as typed: no completion may turn it into another operator's.
    m_name->setCompleter(nullptr);
    m_name->setGeometry(twips(1920, 240, 4320, 360));
    makeLabel(m_picture2, QStringLiteral("Label3"), QStringLiteral("Password"))
        ->setGeometry(twips(240, 900, 1560, 300));
    m_password->setObjectName(QStringLiteral("TxtPassword"));
    setMaskCharacter(m_password, QLatin1Char('*'));
    m_password->setGeometry(twips(1920, 840, 4320, 360));
    // Lets eventFilter see the Enter key in the password box.
    m_password->installEventFilter(this);

    m_login->setObjectName(QStringLiteral("CmdLogin"));
    m_login->setCaption(QStringLiteral("Login"));
    m_login->setGeometry(twips(3540, 1800, 1440, 600));
    m_cancel->setObjectName(QStringLiteral("CmdBatal"));
    m_cancel->setCaption(QStringLiteral("Batal"));
    m_cancel->setGeometry(twips(5100, 1800, 1440, 600));

    connect(m_login, &BubbleButton::Click, this, &frmLogin::CekNamaDanPassword);
    // Cancelling the login ends the whole program, not just this window.
    connect(m_cancel, &BubbleButton::Click, this, [] { Seams::processes().endProgram(0); });
    // activated fires for the user's own choice, not for setCurrentIndex, so filling the list does
    // not move the focus.
    connect(m_name, qOverload<int>(&QComboBox::activated), this,
            [this] { m_password->setFocus(); });

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The steps depend on each other: the schema calls and the list of names need the connection that
// OpenDatabaseConnection sets up, and the names are read once the schema has been dealt with.
void frmLogin::load()
{
    AturSKIN();
    TestRegionalSettings();
    OpenDatabaseConnection();
    // The schema comes first, so that a new database is complete before the
    // first operator is stored in it; a lock that outwaits it is waited for once.
    if (!CreateSchemaTables().locked)
        AddSchemaColumns();
    TampilkanUserName();
}

void frmLogin::AturSKIN()
{
    // This window is built just to read its colour and picture; it is not shown and goes away when
    // the method returns.
    FrmLogin2 skin;
    const QColor color = skin.backgroundColor();
    // Without a valid skin colour, the colours set by the constructor stay.
    if (!color.isValid())
        return;
    fillBackground(this, color);
    m_background = skin.picture();
    fillBackground(m_picture1, color);
    fillBackground(m_picture2, color);
    if (!m_background.isNull()) {
        // The picture lies over the colour, under the labels and boxes.
        QPalette palette = m_picture2->palette();
        palette.setBrush(QPalette::Window, QBrush(color, m_background));
        m_picture2->setPalette(palette);
    }
    // The buttons paint on the colour of the window that holds them.
    update();
}

void frmLogin::TampilkanUserName()
{
    ProgramState &s = programState();
    const auto connection = mainConnection();
    // A missing connection and a failed read both give nullopt, kept apart from an empty list. If
    // a failure counted as empty, a database that has operators would be asked for its first one.
    const std::optional<QStringList> stored =
        connection ? operatorNames(*connection) : std::nullopt;
    if (!stored)
        return; // unreadable: the login stays, with an empty list
    const QStringList names = *stored;
    if (names.isEmpty()) {
        // A new database: ask for its first operator instead of opening without one.
        s.CurrentOperatorName.clear();
        // Tells the caller of load(), through asksForFirstOperator(), not to show the login again
        // over the first-operator window.
        m_firstOperator = true;
        hide();
        FrmOperatorPertama *first = Windows::instance<FrmOperatorPertama>();
        first->show();
        first->raise();
        return;
    }
    m_name->addItems(names);
    // The last name in the list is preselected; with three names that is index 2.
    m_name->setCurrentIndex(names.size() - 1);
    m_name->setEditText(names.last());
}

// Runs from the cheapest check to the final step: a blank name, a missing connection, a failed
// read, then the password. Each failure tells the user and returns with the window still open; the
// program state changes after all of them have passed.
void frmLogin::CekNamaDanPassword()
{
    const QString typedName = m_name->currentText();
    // Trimming serves this test alone; the lookup gets the name as typed.
    if (TrimBlanks(typedName).isEmpty()) {
        showMessage(QStringLiteral("        Isikan Username Anda         "), QString(),
                    MsgIcon::None, this);
        return;
    }
    const auto connection = mainConnection();
    if (!connection) {
        sayConnectionLost(QStringLiteral("koneksi ke database tidak terbuka."), this);
        return;
    }
    const LoginLookup lookup = storedLogin(*connection, typedName);
    if (lookup.failed()) {
        // Not a wrong password: the name and password stay for the next try.
        sayReadFailed(lookup.failure, lookup.connectionLost, this);
        m_password->setFocus();
        return;
    }
    PasswordCheck check;
    QString storedName;
    if (lookup.found) {
        storedName = lookup.found->name;
        check = VerifyPassword(m_password->text(), lookup.found->password);
    }
    // An unknown name skips VerifyPassword and meets the same message as a wrong password, so the
    // user is not told which of the two was wrong.
    if (!check.matches) {
        showMessage(QStringLiteral("         Kombinasi Nama dan Password Salah        "),
                    QString(), MsgIcon::None, this);
        m_password->setFocus();
        return;
    }
    // The name as the database holds it is kept, not the typed one, and it is set before the main
    // window loads.
    programState().CurrentOperatorName = storedName;
    // A password stored in the old form can be encoded anew here because the typed text is at hand
    // and has just matched. An encoding error is shown, but the login still goes on and the stored
    // password stays as it was.
    if (check.oldForm) {
        const EncodedPassword encoded = EncodePassword(m_password->text());
        if (!encoded.ok())
            showMessage(encoded.error, QLatin1String(kPasswordErrorTitle), MsgIcon::Critical);
        const QString hash = encoded.hash;
        if (!hash.isEmpty())
            replacePassword(*connection, storedName, hash);
    }
    FrmUtama *main = Windows::instance<FrmUtama>();
    main->load();
    main->showFilled();
    main->activateWindow();
    // Comes last, with the main window already up. The deletion is deferred to the event loop, so
    // this method and the button or event filter that called it can still finish on living
    // objects.
    Windows::unload<frmLogin>();
}

void frmLogin::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // activationCounts remembers each window it is asked about, so it stands last, behind the test
    // for a real activation. It answers false when the focus returns from another program or from
    // this window's own message box, and the focus then stays where it was.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()
        && Windows::activationCounts(this))
        m_password->setFocus();
}

void frmLogin::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_background.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

bool frmLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_password && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return is the main key and Enter the one on the keypad. Returning true keeps the key
        // from the password box.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CekNamaDanPassword();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_frmLogin.cpp"
