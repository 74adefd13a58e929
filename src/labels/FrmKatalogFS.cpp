/*
 * Shows the catalogue over the whole screen and decides where the user lands on leaving it. The
 * link goes back to the catalogue window with its list refilled, while the exit goes to the home
 * screen. Both ways bring the main window to the front before this one closes.
 */
#include "labels/FrmKatalogFS.h"

#include "frames/FullScreenWindow.h"
#include "frames/Shell.h"
#include "frames/Windows.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Names.h"
#include "labels/FrmKatalog.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QLabel>

FrmKatalogFS::FrmKatalogFS(QWidget *parent) : CatalogueView(Kind::FullScreen, parent)
{
    setObjectName(QStringLiteral("FrmKatalogFS"));
    makeFullScreenWindow(this);
    m_headers = makeHeaderLabels(this, 11280);

    watchControls();

    // The header lines are read on the connection of this moment, before the window's own.
    showHeaderLines(m_headers);
    applyBackground();
    OpenDatabaseConnection();
}

FrmKatalogFS *FrmKatalogFS::showWindow()
{
    // A visible window is reused, so a repeated call does not stack a second one on top.
    auto *window = Windows::find<FrmKatalogFS>();
    // One that has closed waits only for its deletion.
    if (window && window->isVisible()) {
        bringToFront(window);
        return window;
    }
    window = new FrmKatalogFS;
    Windows::remember(QLatin1String(staticMetaObject.className()), window);
    showOverTheScreen(window);
    return window;
}

void FrmKatalogFS::KembaliKeKatalog()
{
    if (Shell *main = shell()) {
        QWidget *window = main->openChild(
            QLatin1String(FrmKatalog::staticMetaObject.className()),
            [] { return new FrmKatalog; });
        bringToFront(main->shellWindow());
        // The cast gives null for a null or different window, and the refill is then skipped.
        if (auto *katalog = qobject_cast<FrmKatalog *>(window))
            katalog->IsiLV1();
    }
    // Outside the shell check, so the window closes even when there is no main window to return
    // to.
    close();
}

void FrmKatalogFS::linkClicked()
{
    KembaliKeKatalog();
}

void FrmKatalogFS::Keluar()
{
    if (Shell *main = shell()) {
        main->FocusHomeScreen();
        bringToFront(main->shellWindow());
    }
    close();
}

#include "moc_FrmKatalogFS.cpp"
