#pragma once

#include <QWidget>

class RibbonBar;

// A hidden window whose ribbon hands the theme's picture and colour to the login
// window. Never shown.
class FrmLogin2 : public QWidget
{
    Q_OBJECT
public:
    explicit FrmLogin2(QWidget *parent = nullptr);

    QPixmap picture() const { return m_picture; }
    QColor backgroundColor() const { return m_background; }

private:
    RibbonBar *m_ribbon;
    QPixmap m_picture;
    QColor m_background;
};
