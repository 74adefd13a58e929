#include "AaaaTheme.h"

#include "app/ProgramState.h"
#include "ui/RibbonBar.h"

#include <QApplication>

AaaaTheme::AaaaTheme(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool)
    , m_ribbon(new RibbonBar(this))
{
    setObjectName(QStringLiteral("AaaaTheme"));
    m_ribbon->setObjectName(QStringLiteral("RibbonBar1"));
    m_ribbon->hide();
}

void AaaaTheme::load()
{
    setGeometry(-2, -2, 0, 0); // top and left -30 twips, no size
    hide();
    const qint16 themeNumber = programState().ThemeNumber;
    m_ribbon->setTheme(themeNumber); // a picture it cannot load is skipped
    // The palette follows ThemeNumber itself, not the number the ribbon kept.
    m_palette = themePaletteFor(themeNumber);
}

AaaaTheme &aaaaTheme()
{
    // Lives as long as the process, as the hidden window does.
    static AaaaTheme *theme = [] {
        auto *window = new AaaaTheme;
        window->load();
        return window;
    }();
    return *theme;
}

void loadAaaaTheme()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        aaaaTheme();
}
