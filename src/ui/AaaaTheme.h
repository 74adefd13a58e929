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
    void load(qint16 themeNumber);

    RibbonBar *RibbonBar1() const { return m_ribbon; }
    // The background colour of entry dialogs and lookup lists.
    QColor PictureInput() const { return m_palette.PictureInput; }
    // The background colour of working (transaction) windows.
    QColor PictureTransaksi() const { return m_palette.PictureTransaksi; }
    // The background colour of report panels.
    QColor PictureLaporan() const { return m_palette.PictureLaporan; }
    // The background colour of confirmations.
    QColor PictureKonfirmasi() const { return m_palette.PictureKonfirmasi; }

private:
    RibbonBar *m_ribbon = nullptr;
    ThemePalette m_palette;
};

// The program's one theme window, as loadAaaaTheme() loaded it; on a use before that,
// it is loaded with the program's built-in theme.
AaaaTheme &aaaaTheme();
// Loads the theme window once with this theme; skipped where no widgets can exist.
void loadAaaaTheme(qint16 themeNumber);
