// Shows the main ribbon in the blue theme over a working window's background.
// TIRVALO_SHOT=<file.png> saves a picture of the window and ends; TIRVALO_HOVER=<n>
// first moves the pointer over button n, TIRVALO_TAB=<n> clicks tab n.

#include "ui/Fonts.h"
#include "ui/ImageList.h"
#include "ui/RibbonBar.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Builds the button fields as a real mouse would: a move names no button, a press names the left
// one and holds it, a release names the left one but holds none. Delivery is finished when this
// returns.
void send(QWidget *widget, QEvent::Type type, const QPoint &pos)
{
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installFontSubstitutions();

    QWidget window;
    window.setWindowTitle(QStringLiteral("TIRVALO VIDAVA [VEDARUZ]"));
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The ribbon gets the address of this list, so it has to stay in main's scope while exec()
    // runs.
    const ImageList images = mainButtonImages();
    auto *ribbon = new RibbonBar(&window);
    ribbon->setTheme(1);
    ribbon->setImageList(&images);
    ribbon->setButtonCenter(false);
    ribbon->AddTab(QStringLiteral("1"), QStringLiteral("   MENU   "));
    ribbon->AddTab(QStringLiteral("2"), QStringLiteral("    >   "));
    ribbon->AddCat(QStringLiteral("1"), QStringLiteral("1"), QString(), false);
    ribbon->AddCat(QStringLiteral("2"), QStringLiteral("2"), QString(), false);
    // cat names one of the two categories added above, so those come first. The picture numbers
    // line up with the files makeskins numbers from one: 7 is the cylinders, 19 the key.
    const struct
    {
        const char *id, *cat, *caption;
        qint16 picture;
    } buttons[] = {
        {"barang", "1", "   VIDAVA   ", 7},     {"pelanggan", "1", " PELANGGAN ", 29},
        {"sewa", "1", "  PENYEWAAN  ", 23},     {"kembali", "1", " PENGEMBALIAN ", 24},
        {"datasewa", "1", "   DATA SEWA   ", 25}, {"kas", "1", "     KAS     ", 15},
        {"piutang", "1", "   PIUTANG   ", 13},   {"password", "2", " PASSWORD ", 19},
        {"pengaturan", "2", "PENGATURAN", 20},
    };
    for (const auto &b : buttons)
        ribbon->AddButton(QString::fromLatin1(b.id), QString::fromLatin1(b.cat),
                          QString::fromLatin1(b.caption), b.picture);
    // Called once, after the last tab, category and button are in.
    ribbon->Refresh();
    layout->addWidget(ribbon);

    auto *work = new QLabel(&window);
    work->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Needed for the Window colour set below to be painted where the picture does not reach.
    work->setAutoFillBackground(true);
    work->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored); // cut, not grown
    QPalette palette = work->palette();
    palette.setColor(QPalette::Window, ribbon->BackColor());
    work->setPalette(palette);
    work->setPixmap(ribbon->LoadBackground());
    // The stretch of 1 hands the label all height the ribbon does not take.
    layout->addWidget(work, 1);

    // Shows a click without a real program behind it: the first button sets the tooltip "barang:
    // VIDAVA", its padding trimmed off.
    QObject::connect(ribbon, &RibbonBar::ButtonClick, work,
                     [work](const QString &id, const QString &caption) {
                         work->setToolTip(id + QStringLiteral(": ") + caption.trimmed());
                     });

    window.resize(1100, 560);
    window.show();

    const QString shot = qEnvironmentVariable("TIRVALO_SHOT");
    if (!shot.isEmpty()) {
        // Capturing by reference works because main's locals live until exec() returns, and the
        // lambda runs inside it.
        QTimer::singleShot(300, &window, [&] {
            bool ok = false;
            // ok is false when the variable is unset or no number; without it an unset variable
            // would read as 0 and click the first tab.
            const int tab = qEnvironmentVariableIntValue("TIRVALO_TAB", &ok);
            if (ok && tab >= 0 && tab < ribbon->tabGeometry().size()) {
                const QPoint at = RibbonBar::toPixels(ribbon->tabGeometry()[tab].hit).center();
                send(ribbon, QEvent::MouseButtonPress, at);
                send(ribbon, QEvent::MouseButtonRelease, at);
            }
            // Read after the tab click, so n counts the buttons as they are placed then. A
            // negative n points at the last tab instead, and a number past the end moves nothing.
            const int hover = qEnvironmentVariableIntValue("TIRVALO_HOVER", &ok);
            const auto &placed = ribbon->categoryGeometry().buttons;
            if (ok && hover >= 0 && hover < placed.size())
                send(ribbon, QEvent::MouseMove, RibbonBar::toPixels(placed[hover].hit).center());
            if (ok && hover < 0 && !ribbon->tabGeometry().isEmpty()) // hover the last tab
                send(ribbon, QEvent::MouseMove,
                     RibbonBar::toPixels(ribbon->tabGeometry().constLast().hit).center());
            // The events above were delivered at once, so their effect is already in the widgets
            // when the picture is taken.
            window.grab().save(shot);
            app.quit();
        });
    }
    return app.exec();
}
