#pragma once

#include "labels/CatalogueView.h"

class QLabel;

// The catalogue for a reader's desk: a top-level window filling the screen, with the
// business's three header lines and the hints, without the buttons for labels and
// cards. It leads back to the catalogue window through its own link, or to the home
// screen through Keluar, and closes with the main window.
class FrmKatalogFS : public CatalogueView
{
    Q_OBJECT
public:
    explicit FrmKatalogFS(QWidget *parent = nullptr);

    // Shows the one full-screen catalogue: made, loaded and shown filling the screen when
    // none is open; the open one is brought to the front.
    static FrmKatalogFS *showWindow();

    // "FULL SCREEN": the catalogue window to the front (made again when it was closed)
    // listing every entry, then this window closes.
    void KembaliKeKatalog();

protected:
    void linkClicked() override;
    // Exit: the main window's home screen to the front, then this window closes.
    void Keluar() override;

private:
    // The three header lines as stored; a line without a value keeps the design blanks.

    QList<QLabel *> m_headers; // TxtHeader01 to TxtHeader03
};
