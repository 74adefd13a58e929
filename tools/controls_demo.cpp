// Shows every style and state of the push button and of the captioned frame in one
// window. With TIRVALO_DEMO_SHOT=file.png it saves a picture of the window and ends.

#include "ui/BubbleButton.h"
#include "ui/CaptionFrame.h"
#include "ui/Fonts.h"
#include "ui/PropertyStore.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {

// Indexed by the state numbers of showState, so both must keep the same order. The sixth column,
// disabled, has no entry because it is set while the grid is built.
const char *const StateNames[] = {"normal", "pressed", "focused", "hot", "checked"};

QPixmap samplePicture()
{
    QPixmap picture(16, 16);
    // A new pixmap has undefined content; the fill keeps the corners outside the circle
    // see-through.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(40, 130, 60));
    p.setPen(QColor(20, 80, 30));
    p.drawEllipse(1, 1, 14, 14);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(4, 8, 7, 11);
    p.drawLine(7, 11, 12, 4);
    return picture;
}

// Puts a button into a state the way a user would get it there.
void showState(BubbleButton *button, int state)
{
    // Any point within the 96 x 27 buttons would do.
    const QPointF inside(10, 10);
    switch (state) {
    // No release follows, so the button stays down. sendEvent returns only after delivery, which
    // is why the events can live on the stack.
    case 1: {
        QMouseEvent press(QEvent::MouseButtonPress, inside, button->mapToGlobal(inside),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &press);
        break;
    }
    // The event goes straight to the button and the real keyboard focus does not move, so one
    // button in each of the eight rows can look focused at once.
    case 2: {
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(button, &in);
        break;
    }
    // As with the press, no leave event follows and the hover look remains.
    case 3: {
        QEnterEvent enter(inside, inside, button->mapToGlobal(inside));
        QApplication::sendEvent(button, &enter);
        break;
    }
    case 4:
        button->setChecked(true);
        break;
    default:
        break;
    }
}

QLabel *label(QWidget *parent, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->move(x, y);
    return l;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installFontSubstitutions();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tirvalo controls"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0xDC, 0xE6, 0xF4));
    window.setPalette(palette);
    window.setFont(QFont(QStringLiteral("Tahoma"), 9));

    const int colX = 150;
    const int colW = 110;
    const int rowH = 38;
    for (int s = 0; s < 5; ++s)
        label(&window, QString::fromLatin1(StateNames[s]), colX + s * colW, 8);
    label(&window, QStringLiteral("disabled"), colX + 5 * colW, 8);
    // Two lists in step: pendingStates[i] belongs to pending[i]. The states are applied only after
    // window.show(), so showing the window comes before the faked events.
    QList<BubbleButton *> pending;
    QList<int> pendingStates;
    for (int style = 0; style <= 7; ++style) {
        const int y = 30 + style * rowH;
        label(&window, QStringLiteral("Style %1").arg(style), 10, y + 5);
        for (int state = 0; state <= 5; ++state) {
            auto *b = new BubbleButton(&window);
            b->setGeometry(colX + state * colW, y, 96, 27);
            b->setStyle(style);
            b->setCaption(state == 5 ? QStringLiteral("&Batal") : QStringLiteral("&Simpan"));
            if (style >= 2)
                b->setForeColor(0xFFFFFF);
            if (style == 3 || style == 6)
                b->setColorScheme(style == 3 ? 5 : 1);
            if (style == 7)
                b->setPicture(samplePicture());
            b->setPictureAlignment(style == 7 ? 2 : 0);
            if (state == 5)
                b->setEnabled(false);
            else {
                pending << b;
                pendingStates << state;
            }
        }
    }

    // Below the eight button rows: 30 + 8 * 38 + 20 = 354.
    const int frameY = 30 + 8 * rowH + 20;
    const QString captions[] = {QStringLiteral("VERSI"), QStringLiteral("RUBAH PASSWORD"),
                                QStringLiteral("Lokasi"), QStringLiteral("BAYAR PIUTANG"),
                                QStringLiteral("Gripped")};
    for (int style = 0; style <= 4; ++style) {
        // The store carries only the caption. The style is set after readProperties, so the value
        // of this loop stands whatever reading the store does to it.
        PropertyStore store;
        store.write(QStringLiteral("Caption"), captions[style]);
        auto *f = new CaptionFrame(&window);
        f->setGeometry(10 + style * 162, frameY, 155, 130);
        f->readProperties(store);
        f->setStyle(style);
        if (style == 1 || style == 4)
            f->setPicture(samplePicture());
        // A child of the frame, so its position counts from the frame's corner; it also shows how
        // a control sits on each style.
        auto *inner = new BubbleButton(f);
        inner->setGeometry(28, 85, 100, 27);
        inner->setCaption(QStringLiteral("OK"));
    }
    // The second row starts 145 below the first, whose frames are 130 high, leaving a gap of 15.
    for (int theme = 0; theme <= 5; ++theme) {
        PropertyStore store;
        store.write(QStringLiteral("Caption"), QStringLiteral("Tema %1").arg(theme));
        store.write(QStringLiteral("ThemeColor"), theme);
        auto *f = new CaptionFrame(&window);
        f->setGeometry(10 + theme * 125, frameY + 145, 115, 70);
        f->readProperties(store);
    }
    // 150 + 6 * 110 + 10 = 820 wide and 354 + 145 + 80 = 579 high, which leaves 10 pixels under
    // the theme frames ending at 569.
    window.resize(colX + 6 * colW + 10, frameY + 145 + 80);
    window.show();
    for (int i = 0; i < pending.size(); ++i)
        showState(pending[i], pendingStates[i]);

    const QString shot = qEnvironmentVariable("TIRVALO_DEMO_SHOT");
    if (!shot.isEmpty()) {
        // The delay gives the event loop time to show and paint the window first. shot is copied
        // because the lambda runs later; window may be captured by reference since main stays in
        // exec() until the end.
        QTimer::singleShot(300, &window, [&window, shot]() {
            window.grab().save(shot);
            QApplication::quit();
        });
    }
    return app.exec();
}
