/*
 * Runs the main window from loading to exit. load() builds the ribbon from the brand's layout and
 * the operator's rights and opens the home screen; a ribbon click then hands its key to
 * dispatch(), which goes through openChild() and reuses a child that is already open. Both windows
 * work on the shared ProgramState: its close guard makes closeEvent() show the exit question
 * instead of closing, and the answer either releases the connections and ends the program or gives
 * the main window its input back. The constructor adds no tabs or buttons, so load() has to follow
 * it.
 */
#include "FrmUtama.h"

#include "data/SettingsStore.h"
#include "admin/RegionalSettings.h"
#include "app/AaAbout.h"
#include "app/FrmMuka.h"
#include "frames/ConnectionLost.h"
#include "frames/ProgramState.h"
#include "base/Seams.h"
#include "frames/SharedText.h"
#include "base/TextValues.h"
#include "frames/Windows.h"
#include "app/frmLogin.h"
#include "data/Database.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/EscapeKey.h"
#include "ui/ImageList.h"
#include "ui/RibbonBar.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// In twips, 15 to a pixel, so the ribbon comes out 1740 / 15 = 116 pixels high.
constexpr int kRibbonHeightTwips = 1740;

// The backup programs are looked for beside the program only, never on the path.
QString besideProgram(const QString &name)
{
    for (const QString &candidate : {name, name + QStringLiteral(".exe")}) {
        const QFileInfo file(programFolder() + QLatin1Char('/') + candidate);
        if (file.isFile() && file.isExecutable())
            return file.absoluteFilePath();
    }
    // An empty result tells the callers to start nothing.
    return {};
}

} // namespace

FrmUtama::FrmUtama(QWidget *parent)
    : QMainWindow(parent)
    , m_ribbon(new RibbonBar)
    , m_mdi(new QMdiArea)
    , m_images(std::make_unique<ImageList>(mainButtonImages()))
{
    setObjectName(QStringLiteral("FrmUtama"));
    installEscapeCloses();
    setShownTitle(this, QStringLiteral("-"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twips(0, 0, 14730, 9345).size());
    auto *frame = new QWidget(this);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_ribbon->setObjectName(QStringLiteral("RibbonBar1"));
    m_ribbon->setFixedHeight(kRibbonHeightTwips / 15);
    layout->addWidget(m_ribbon);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    layout->addWidget(m_mdi, 1);
    setCentralWidget(frame);
    connect(m_ribbon, &RibbonBar::ButtonClick, this,
            [this](const QString &id, const QString &) { dispatch(id); });
    setShell(this);
}

FrmUtama::~FrmUtama()
{
    // Another main window may have registered itself since; its registration must survive this
    // one's end.
    if (shell() == this)
        setShell(nullptr);
}

// The built-in title goes up first because MenampilkanTitleBar() leaves the title alone when no
// text is stored.
void FrmUtama::load()
{
    const ProgramState &s = programState();
    setShownTitle(this, s.BuiltInTitle);
    if (layoutForBrand(s.BrandWord) == MenuLayout::Full)
        AturTAB2();
    else
        AturTAB();
    MenampilkanTitleBar();
    ForceEnglishRegionalSettings();
}

void FrmUtama::showFilled()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
}

void FrmUtama::AturTAB()
{
    buildRibbon(MenuLayout::Rental);
}

void FrmUtama::AturTAB2()
{
    buildRibbon(MenuLayout::Full);
}

// Fills the ribbon, hides the login window and opens the home screen. The connection is opened
// first because the rights are read over it further down.
void FrmUtama::buildRibbon(MenuLayout layout)
{
    ProgramState &s = programState();
    // Any value but 0 makes closeEvent() refuse the close and ask first.
    s.MainWindowCloseGuard = 1;
    OpenDatabaseConnection();
    s.ThemeNumber = aaaaTheme().RibbonBar1()->Theme();
    m_ribbon->setTheme(s.ThemeNumber);
    QPalette palette = m_mdi->palette();
    m_mdi->setBackground(m_ribbon->BackColor());
    palette.setColor(QPalette::Window, m_ribbon->BackColor());
    setPalette(palette);
    m_ribbon->setImageList(m_images.get());
    m_ribbon->setButtonCenter(false);
    for (const MenuTab &tab : menuTabs(layout)) {
        // The tab's id serves as its category's id too, so a button with category "2" lands on the
        // tab with id "2".
        m_ribbon->AddTab(tab.id, tab.caption);
        m_ribbon->AddCat(tab.id, tab.id, QString(), false);
    }
    // An operator without a row (or no operator at all) is granted no button.
    const Lookup<QHash<QString, QVariant>> rights = readRights(s.CurrentOperatorName);
    for (const MenuButton &button : menuButtons(layout, s.EditionWord, rights.found))
        m_ribbon->AddButton(button.key, button.category, button.caption, button.picture);
    m_ribbon->Refresh();
    // Hidden here and unloaded in activated(), once the main window has become the active one.
    if (auto *login = Windows::find<frmLogin>())
        login->hide();
    FocusHomeScreen();
    LoadCodeDetectionMode();
    // Rights that could not be read grant nothing, and the operator is told why.
    if (rights.failed())
        sayReadFailed(rights.failure, rights.connectionLost, this);
}

// Runs at load and again at each counted activation, so a title changed in the settings shows up
// without a restart.
void FrmUtama::MenampilkanTitleBar()
{
    OpenDatabaseConnection();
    const auto connection = mainConnection();
    const std::optional<QString> stored =
        connection ? settingText(*connection, QStringLiteral("TitleBar")) : std::nullopt;
    if (!stored)
        return;
    const QString title = *stored;
    // The length is taken after trimming, but the text is shown as stored. "Toko" has 4 characters
    // and gives way to the built-in title; "Toko A" has 6 and is shown.
    setShownTitle(this, TrimBlanks(title).size() >= 5 ? title : programState().BuiltInTitle);
}

// The about box and the calculator are handled here; other keys are looked up among the registered
// windows. A calculator that is not beside the program is passed over without a message.
void FrmUtama::dispatch(const QString &key)
{
    if (key == QLatin1String("about")) {
        showAboutBox();
        return;
    }
    if (key == QLatin1String("kalkulator")) {
        const QString calculator = besideProgram(QStringLiteral("calc"));
        if (!calculator.isEmpty())
            Seams::processes().startDetached(calculator, {});
        return;
    }
    const WindowRegistration *found = registeredWindow(key); // exact, letter case included
    if (!found)
        return;
    openChild(found->className, found->factory);
}

// Compares the class name in the meta-object of the widget inside each subwindow. A window class
// needs Q_OBJECT for this, or it reports the name of its base class.
QWidget *FrmUtama::findChildWindow(const QString &className) const
{
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        // A closed child may linger until its deferred delete; it no longer counts.
        if (sub->isHidden())
            continue;
        if (sub->widget() && sub->widget()->metaObject()->className() == className)
            return sub->widget();
    }
    return nullptr;
}

// The factory runs only when no visible child of the class exists; if it returns null, so does
// this method. The child deletes itself when closed, so a caller must not keep the plain pointer
// beyond that.
QWidget *FrmUtama::openChild(const QString &className, const WindowFactory &factory)
{
    QWidget *window = findChildWindow(className);
    if (!window) {
        window = factory();
        if (!window)
            return nullptr;
        window->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow *sub = m_mdi->addSubWindow(window, Qt::FramelessWindowHint);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
    }
    // addSubWindow() made the subwindow the widget's parent, so a new child and a reused one are
    // brought to the front in the same way.
    QMdiSubWindow *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    if (sub) {
        sub->showMaximized();
        sub->raise();
        m_mdi->setActiveSubWindow(sub);
    }
    return window;
}

void FrmUtama::FocusHomeScreen()
{
    // Asked before openChild(), which would make the answer true in any case. It keeps load() to a
    // home screen that was just created.
    const bool existed = findChildWindow(QLatin1String(FrmMuka::staticMetaObject.className()));
    QWidget *home = openChild(QLatin1String(FrmMuka::staticMetaObject.className()),
                              [] { return new FrmMuka; });
    if (!existed)
        if (auto *muka = qobject_cast<FrmMuka *>(home))
            muka->load();
}

// Loads the picture again only when the ribbon's theme differs from the cached one: after theme 3
// was cached, a change to 5 loads once and later calls return the copy. The cache starts at -1,
// which stands for nothing loaded.
QPixmap FrmUtama::workingBackground() const
{
    if (m_backgroundTheme != m_ribbon->Theme()) {
        RibbonError error;
        m_background = m_ribbon->LoadBackground(&error);
        // A picture that did not load is asked for again next time.
        m_backgroundTheme = error.failed() ? -1 : m_ribbon->Theme();
    }
    return m_background;
}

QColor FrmUtama::workingBackColor() const
{
    return m_ribbon->BackColor();
}

// The receiver is the connection's context, so Qt drops the handler when the receiver is
// destroyed. Handlers run when a close is accepted, not when the exit question appears.
void FrmUtama::whenClosing(QObject *receiver, std::function<void()> handler)
{
    connect(this, &FrmUtama::closing, receiver, std::move(handler));
}

// With the guard at 0 the close goes through and closing() is emitted. Otherwise the event is
// ignored, and the window stays until the exit question is answered.
void FrmUtama::closeEvent(QCloseEvent *event)
{
    // The working windows and the home screen close first, each in its own way.
    m_mdi->closeAllSubWindows();
    if (programState().MainWindowCloseGuard == 0) {
        Windows::remember(QLatin1String(staticMetaObject.className()), nullptr);
        event->accept();
        emit closing();
        return;
    }
    event->ignore();
    // A question that is still open is brought forward again, so repeated closing does not stack
    // up several.
    auto *question = Windows::find<FrmUKeluar>();
    if (!question) {
        // Owned by the main window, so it stays in front of it and out of the taskbar.
        question = new FrmUKeluar(this);
        Windows::remember(QLatin1String(FrmUKeluar::staticMetaObject.className()), question);
    }
    question->show();
    question->raise();
    question->activateWindow();
    // Read by others through isEnabledForInput(); answering No sets it back to true.
    m_enabled = false;
}

void FrmUtama::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Qt sends ActivationChange on losing activation as well, hence the test for being active now.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()
        && Windows::activationCounts(this))
        activated();
}

void FrmUtama::activated()
{
    Windows::unload<frmLogin>();
    MenampilkanTitleBar();
}

FrmUKeluar::FrmUKeluar(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmUKeluar"));
    setWindowTitle(QString());
    setAttribute(Qt::WA_DeleteOnClose);
    // While the question is open the main window takes no click and no key, yet the
    // close handling that showed it goes on without waiting for the answer.
    setWindowModality(Qt::WindowModal);
    setFixedSize(twips(0, 0, 5655, 1455).size());
    fillBackground(this, aaaaTheme().PictureKonfirmasi());

    auto *label = new QLabel(QStringLiteral("Keluar dari program ini ?"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setFont(QFont(QStringLiteral("MS Sans Serif"), 18));
    QPalette red = label->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(red);
    label->setGeometry(twips(480, 120, 6255, 495));

    auto *yes = new BubbleButton(this);
    yes->setObjectName(QStringLiteral("CmdYa"));
    yes->setStyle(5);
    yes->setCaption(QStringLiteral("Ya"));
    yes->setFont(QFont(QStringLiteral("Tahoma"), 9));
    yes->setGeometry(twips(480, 840, 1815, 495));
    auto *no = new BubbleButton(this);
    no->setObjectName(QStringLiteral("CmDTidak"));
    no->setStyle(5);
    no->setCaption(QStringLiteral("Tidak"));
    no->setFont(QFont(QStringLiteral("Tahoma"), 9));
    no->setGeometry(twips(3360, 840, 1815, 495));
    connect(yes, &BubbleButton::Click, this, &FrmUKeluar::Ya);
    connect(no, &BubbleButton::Click, this, &FrmUKeluar::Tidak);
    // move() places the top left corner, so the offset of the window's own middle is taken off the
    // screen's centre.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The order matters: connections are released, then the backup programs start, then this program
// ends. A backup program that is not found is skipped and does not stop the exit.
void FrmUKeluar::Ya()
{
    // Set first, so that if ending the program closes this window, closeEvent() does not reopen
    // the home screen.
    m_ending = true;
    // Nothing may hold the database open while the backups run.
    ProgramState &s = programState();
    // reset() gives up this reference only; a shared_ptr copy held elsewhere would keep the
    // connection alive.
    s.MainConnection.reset();
    s.ServerConnection.reset();
    for (const QString &name : {QStringLiteral("DuzoVoziroZ"), QStringLiteral("VuduDeveziZ")}) {
        const QString program = besideProgram(name);
        if (!program.isEmpty())
            Seams::processes().startDetached(program, {});
    }
    Seams::processes().endProgram(0);
}

void FrmUKeluar::Tidak()
{
    close();
}

// Every way of closing the question other than Yes counts as No, the title bar's close button
// included.
void FrmUKeluar::closeEvent(QCloseEvent *event)
{
    event->accept();
    // The window deletes itself after closing, so its entry is cleared and the next exit attempt
    // creates a new question.
    Windows::remember(QLatin1String(staticMetaObject.className()), nullptr);
    if (m_ending)
        return;
    if (FrmUtama *main = Windows::find<FrmUtama>()) {
        main->setEnabledForInput(true);
        main->FocusHomeScreen();
    }
}

#include "moc_FrmUtama.cpp"
