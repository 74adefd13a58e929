#include "labels/FrmKatalogFS.h"

#include "admin/SettingsStore.h"
#include "app/Shell.h"
#include "app/Windows.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Names.h"
#include "labels/FrmKatalog.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QScreen>

namespace {

const QString kDesignCaption = QStringLiteral("     ");

void bringToFront(QWidget *window)
{
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}

} // namespace

FrmKatalogFS::FrmKatalogFS(QWidget *parent) : CatalogueView(Kind::FullScreen, parent)
{
    // A tool window keeps it out of the taskbar; without a frame it has no title bar and
    // no window buttons.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());

    const QFont font = sizedFont(QStringLiteral("Arial"), 14.25, true);
    const int tops[] = {600, 960, 1320};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(kDesignCaption, this);
        label->setObjectName(QStringLiteral("TxtHeader0%1").arg(i + 1));
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
        label->setPalette(palette);
        label->move(twips(11280), twips(tops[i]));
        label->adjustSize();
        m_headers << label;
    }
    watchControls();
    // Without an owner it would outlive the main window, and with it a logout.
    if (Shell *main = shell())
        main->whenClosing(this, [this] { close(); });

    // The header lines are read on the connection of this moment, before the window's own.
    showHeaderLines();
    applyBackground();
    OpenDatabaseConnection();
}

FrmKatalogFS *FrmKatalogFS::showWindow()
{
    auto *window = Windows::find<FrmKatalogFS>();
    // One that has closed waits only for its deletion.
    if (window && window->isVisible()) {
        bringToFront(window);
        return window;
    }
    window = new FrmKatalogFS;
    Windows::remember(QLatin1String(staticMetaObject.className()), window);
    if (QScreen *screen = window->screen())
        window->setGeometry(screen->geometry());
    window->showMaximized();
    bringToFront(window);
    return window;
}

void FrmKatalogFS::showHeaderLines()
{
    const auto connection = mainConnection();
    if (!connection)
        return;
    const std::optional<QVariantList> values = settingValues(
        *connection, QStringLiteral("Header"),
        {QLatin1String(Col::Nilai01), QLatin1String(Col::Nilai02), QLatin1String(Col::Nilai03)});
    if (!values)
        return;
    for (int i = 0; i < m_headers.size() && i < values->size(); ++i) {
        const QVariant &value = values->at(i);
        if (value.isNull())
            continue;
        m_headers.at(i)->setText(value.toString());
        m_headers.at(i)->adjustSize();
    }
}

void FrmKatalogFS::KembaliKeKatalog()
{
    if (Shell *main = shell()) {
        QWidget *window = main->openChild(
            QLatin1String(FrmKatalog::staticMetaObject.className()),
            [] { return new FrmKatalog; });
        bringToFront(main->shellWindow());
        if (auto *katalog = qobject_cast<FrmKatalog *>(window))
            katalog->IsiLV1();
    }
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
