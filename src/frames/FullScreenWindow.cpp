/*
 * Prepares and shows frameless windows that cover the screen, and fills their header lines from
 * the settings. makeFullScreenWindow belongs before showOverTheScreen, because Qt hides a visible
 * window when its flags change. makeHeaderLabels creates the blank labels, and showHeaderLines
 * later fills them in the same order.
 */
#include "frames/FullScreenWindow.h"

#include "data/SettingsStore.h"
#include "frames/Shell.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Names.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QScreen>

void bringToFront(QWidget *window)
{
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}

void makeFullScreenWindow(QWidget *window)
{
    // A tool window stays out of the taskbar; without a frame it has no title bar.
    window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QString());
    if (Shell *main = shell())
        main->whenClosing(window, [window] { window->close(); });
}

void showOverTheScreen(QWidget *window)
{
    // The geometry puts the window on its own screen before it is maximized; without a screen it
    // is maximized where it stands.
    if (QScreen *screen = window->screen())
        window->setGeometry(screen->geometry());
    window->showMaximized();
    bringToFront(window);
}

QList<QLabel *> makeHeaderLabels(QWidget *window, int leftTwips)
{
    QList<QLabel *> labels;
    const QFont font = sizedFont(QStringLiteral("Arial"), 14.25, true);
    const int tops[] = {600, 960, 1320};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(QStringLiteral("     "), window);
        // The number is i + 1: the first pass makes TxtHeader01 at top 600, the last TxtHeader03
        // at 1320.
        label->setObjectName(QStringLiteral("TxtHeader0%1").arg(i + 1));
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
        label->setPalette(palette);
        label->move(twips(leftTwips), twips(tops[i]));
        label->adjustSize();
        labels << label;
    }
    return labels;
}

void showHeaderLines(const QList<QLabel *> &labels)
{
    const auto connection = mainConnection();
    if (!connection)
        return;
    const std::optional<QVariantList> values = settingValues(
        *connection, QStringLiteral("Header"),
        {QLatin1String(Col::Nilai01), QLatin1String(Col::Nilai02), QLatin1String(Col::Nilai03)});
    // No values read leaves the labels with their blanks.
    if (!values)
        return;
    // The shorter of the two lists sets the end, so fewer labels than values is no error.
    for (int i = 0; i < labels.size() && i < values->size(); ++i) {
        const QVariant &value = values->at(i);
        // A NULL keeps the label's present text, whereas a stored empty text is not NULL and
        // clears it.
        if (value.isNull())
            continue;
        labels.at(i)->setText(value.toString());
        // No layout manages these labels, so each is resized here or a longer line would be cut
        // off.
        labels.at(i)->adjustSize();
    }
}
