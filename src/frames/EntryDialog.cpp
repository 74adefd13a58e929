/*
 * Holds what entry dialogs share: the window, its buttons, the shortcut keys and the closing. A
 * subclass adds its fields and buttons first, then calls setFieldOrder, which needs the buttons,
 * and finishSetup, which watches the children made by then. openFor picks the save button,
 * remembers the list and disables the main window, which closeEvent enables again. Clicks and
 * shortcuts end in the same saveNew, saveChange and close.
 */
#include "frames/EntryDialog.h"

#include "frames/Shell.h"
#include "base/Seams.h"
#include "frames/Windows.h"
#include "data/Database.h"
#include "frames/ListWindow.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace {

QWidget *mainWindow()
{
    Shell *main = shell();
    return main ? main->shellWindow() : nullptr;
}

} // namespace

EntryDialog::EntryDialog(const QString &name, int outerWidthTwips, int outerHeightTwips,
                         QWidget *parent)
    : QWidget(parent ? parent : mainWindow(),
              fixedDialogFlags(TitleBoxes::Close))
{
    setObjectName(name);
    setWindowTitle(QString());
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window and the list behind take no input until this closes, so a change
    // rewrites the record it was opened for; the opener's code still goes on after show().
    setWindowModality(Qt::WindowModal);
    new FixedOuterSize(this, twips(0, 0, outerWidthTwips, outerHeightTwips).size(),
                       FixedOuterSize::Centred);
}

BubbleButton *EntryDialog::button(const QString &name, const QString &caption, int left,
                                  int top)
{
    auto *b = new BubbleButton(this);
    b->setObjectName(name);
    b->setCaption(caption);
    b->setFont(sizedFont(QStringLiteral("Tahoma"), 9));
    b->setGeometry(twips(left), twips(top), twips(1215), twips(375));
    return b;
}

void EntryDialog::addButtons(int saveLeft, int exitLeft, int top)
{
    // Both save buttons take the same place, so setMode has to hide one of them before the dialog
    // is used.
    m_simpanEdit = button(QStringLiteral("CmdSimpanEdit"), QStringLiteral("&Simpan"), saveLeft,
                          top);
    m_simpan = button(QStringLiteral("CmdSimpan"), QStringLiteral("&Simpan"), saveLeft, top);
    m_keluar = button(QStringLiteral("CmdKeluar"), QStringLiteral("&Keluar"), exitLeft, top);
    connect(m_simpan, &BubbleButton::Click, this, &EntryDialog::saveNew);
    connect(m_simpanEdit, &BubbleButton::Click, this, &EntryDialog::saveChange);
    connect(m_keluar, &BubbleButton::Click, this, &QWidget::close);
}

void EntryDialog::setFieldOrder(std::initializer_list<QWidget *> fields)
{
    QList<QWidget *> chain(fields);
    // Both save buttons join the chain because the mode is chosen later; Qt passes over the hidden
    // one when Tab moves the focus.
    chain << m_simpanEdit << m_simpan << m_keluar;
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

void EntryDialog::finishSetup()
{
    // The search goes down through nested children too, but a widget made after this call is not
    // watched.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    OpenDatabaseConnection();
    fillBackground(this, aaaaTheme().PictureInput());
}

void EntryDialog::setMode(bool newRecord)
{
    m_simpan->setVisible(newRecord);
    m_simpanEdit->setVisible(!newRecord);
}

void EntryDialog::openFor(ListWindow *list, bool newRecord)
{
    setMode(newRecord);
    m_list = list;
    show();
    if (Shell *main = shell())
        main->setEnabledForInput(false);
}

bool EntryDialog::handleKey(QKeyEvent *event)
{
    // The keypad bit is dropped before the comparison, which asks for exactly one modifier: Ctrl+S
    // passes, while Ctrl+Shift+S and Ctrl+Alt+S go on as ordinary keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (m_closing || !m_shortcutKeys
        || (mods != Qt::ControlModifier && mods != Qt::AltModifier))
        return false;
    if (event->key() == Qt::Key_K) {
        close();
        return true;
    }
    if (event->key() == Qt::Key_S) {
        // The visible button decides between a new record and a change, so the key does what a
        // click would. S is consumed even when neither button shows.
        if (m_simpan->isVisibleTo(this))
            saveNew();
        else if (m_simpanEdit->isVisibleTo(this))
            saveChange();
        return true;
    }
    return false;
}

bool EntryDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the key before the focused child does, so a text field cannot use up the
    // shortcut. Keys sent to the dialog itself arrive in keyPressEvent.
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void EntryDialog::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        QWidget::keyPressEvent(event);
}

void EntryDialog::closeEvent(QCloseEvent *event)
{
    // Set first, so that handleKey ignores the shortcuts from here on.
    m_closing = true;
    // The window's own class name is its key among the single instances.
    Windows::remember(QLatin1String(metaObject()->className()), nullptr);
    if (Shell *main = shell())
        main->setEnabledForInput(true);
    event->accept();
}

bool EntryDialog::refuse(const QString &text, QWidget *field)
{
    showMessage(text, QString(), MsgIcon::None, this);
    field->setFocus();
    // The constant false lets a field check end with "return refuse(...)".
    return false;
}

#include "moc_EntryDialog.cpp"
