/*
 * Builds and shows the about box, a fixed-size window laid out in twips. showAboutBox gets the
 * instance from Windows and brings it to the front; the constructor fills it from programState and
 * the static texts. The first show centres it, and closing it enables the main window for input
 * and destroys the box.
 */
#include "AaAbout.h"

#include "frames/Shell.h"
#include "frames/ProgramState.h"
#include "frames/Windows.h"
#include "base/TextValues.h"
#include "ui/AaaaTheme.h"
#include "ui/BubbleButton.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>

namespace {

// A free function, because the owner is needed for the base class before the box itself exists.
// Gives null when there is no main window yet.
QWidget *ownerOrMainWindow(QWidget *parent)
{
    if (parent)
        return parent;
    Shell *main = shell();
    return main ? main->shellWindow() : nullptr;
}

} // namespace

AaAbout::AaAbout(QWidget *parent)
    : QWidget(ownerOrMainWindow(parent), fixedDialogFlags(TitleBoxes::Close, true))
{
    setObjectName(QStringLiteral("AaAbout"));
    setShownTitle(this, QStringLiteral("About"));
    // Closing deletes the box, so a pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // The whole design height is client area, so that the OK button is not cut off.
    setFixedSize(twips(0, 0, 4335, 2220).size());

    fillBackground(this, aaaaTheme().PictureTransaksi());

    auto *title = new QLabel(programState().BuiltInTitle, this);
    title->setObjectName(QStringLiteral("TxtJudul"));
    QFont titleFont(QStringLiteral("Verdana"));
    titleFont.setPointSizeF(9.75);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: blue; background: transparent;"));
    title->move(twips(120, 0, 0, 0).topLeft());
    // Comes after the font is set, since the size is taken from the text in that font.
    title->adjustSize();

    // Between the title and the text: which program of which build, and whom it serves.
    const auto line = [this](const char *name, const QString &text, int top) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setFont(sizedFont(QStringLiteral("MS Sans Serif"), 8.25));
        label->setStyleSheet(QStringLiteral("background: transparent;"));
        label->setGeometry(twips(120, top, 4095, 240));
    };
    // The two lines are 240 high and start at 240 and 480, so they end at 720, where the text box
    // begins.
    line("Label1", programNameAndVersion(), 240);
    line("Label2", purposeText(), 480);

    auto *text = new QPlainTextEdit(aboutText(), this);
    text->setObjectName(QStringLiteral("Text1"));
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setGeometry(twips(120, 720, 4095, 975));

    auto *ok = new BubbleButton(this);
    ok->setObjectName(QStringLiteral("CmdOK"));
    ok->setCaption(QStringLiteral("OK"));
    ok->setFont(QFont(QStringLiteral("Tahoma"), 9));
    ok->setGeometry(twips(1560, 1800, 1335, 375));
    // The button closes the window as the title bar does, so both ways pass through closeEvent.
    connect(ok, &BubbleButton::Click, this, &QWidget::close);
}

QString AaAbout::programNameAndVersion()
{
    return QStringLiteral("Tirvalo ") + TrimBlanks(programState().VersionText);
}

QString AaAbout::purposeText()
{
    return QStringLiteral("Untuk toko persewaan tabung gas");
}

QString AaAbout::aboutText()
{
    return QStringLiteral("Program ini mencatat persewaan tabung gas di toko: barang, "
                          "pelanggan, penyewaan, pengembalian dan kas.");
}

// A window can be shown more than once; m_placed limits the centring to the first time, so a place
// the user has moved it to is kept.
void AaAbout::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    // Centre minus half the box gives its top left corner: a free area of 1920 by 1040 has its
    // centre at (959, 519), and a box of 300 by 150 goes to (810, 445).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void AaAbout::closeEvent(QCloseEvent *event)
{
    // There may be no main window, for instance when the box is opened during the start.
    if (Shell *main = shell())
        main->setEnabledForInput(true);
    event->accept();
}

void showAboutBox()
{
    AaAbout *about = Windows::instance<AaAbout>();
    about->show();
    // An already open box may lie behind other windows, where show() alone would leave it.
    about->raise();
    about->activateWindow();
}

#include "moc_AaAbout.cpp"
