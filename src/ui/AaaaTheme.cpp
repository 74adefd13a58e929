#include "AaaaTheme.h"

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

void AaaaTheme::load(qint16 themeNumber)
{
    setGeometry(-2, -2, 0, 0); // top and left -30 twips, no size
    hide();
    m_ribbon->setTheme(themeNumber); // a picture it cannot load is skipped
    // The palette follows ThemeNumber itself, not the number the ribbon kept.
    m_palette = themePaletteFor(themeNumber);
}

namespace {

constexpr qint16 kBuiltInTheme = 1;

AaaaTheme *&themeWindow()
{
    static AaaaTheme *window = nullptr;
    return window;
}

AaaaTheme &loadedTheme(qint16 themeNumber)
{
    // Lives as long as the process, as the hidden window does.
    AaaaTheme *&window = themeWindow();
    if (!window) {
        window = new AaaaTheme;
        window->load(themeNumber);
    }
    return *window;
}

} // namespace

AaaaTheme &aaaaTheme()
{
    return loadedTheme(kBuiltInTheme);
}

void loadAaaaTheme(qint16 themeNumber)
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        loadedTheme(themeNumber);
}

#include "moc_AaaaTheme.cpp"
