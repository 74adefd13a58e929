#pragma once

#include "ui/ThemePalette.h"

#include <QColor>
#include <QWidget>

class RibbonBar;

// The hidden theme window: it fixes the palette for the whole run and keeps the theme
// number in its hidden ribbon.
class AaaaTheme : public QWidget
{
    Q_OBJECT
public:
    explicit AaaaTheme(QWidget *parent = nullptr);
    void load();

    RibbonBar *RibbonBar1() const { return m_ribbon; }
    QColor PictureInput() const { return m_palette.PictureInput; }
    QColor PictureTransaksi() const { return m_palette.PictureTransaksi; }
    QColor PictureLaporan() const { return m_palette.PictureLaporan; }
    QColor PictureKonfirmasi() const { return m_palette.PictureKonfirmasi; }

private:
    RibbonBar *m_ribbon = nullptr;
    ThemePalette m_palette;
};

// The program's one theme window, loaded on first use with the current ThemeNumber.
AaaaTheme &aaaaTheme();
// Loads the theme window once; skipped where no widgets can exist.
void loadAaaaTheme();
