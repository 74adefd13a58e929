/*
 * Gives its own ribbon the shared theme and refreshes it, then copies out the background picture
 * and colour that FrmOperatorPertama paints its window with.
 */
#include "FrmLogin2.h"

#include "ui/AaaaTheme.h"
#include "ui/RibbonBar.h"

FrmLogin2::FrmLogin2(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool)
    , m_ribbon(new RibbonBar(this))
{
    setObjectName(QStringLiteral("FrmLogin2"));
    m_ribbon->setObjectName(QStringLiteral("RibbonBar1"));
    m_ribbon->setTheme(aaaaTheme().RibbonBar1()->Theme());
    m_ribbon->Refresh();
    m_picture = m_ribbon->LoadBackground();
    m_background = m_ribbon->BackColor();
}

#include "moc_FrmLogin2.cpp"
