#pragma once

#include "labels/CatalogueView.h"

#include <functional>
#include <optional>

// What the catalogue's buttons hand on for the selected entry: its code, or none when the
// list is empty. The label sheet and the card windows plug in here, once, before the
// catalogue is used; a hook left empty makes its button do nothing.
struct CatalogueHooks
{
    using Opener = std::function<void(const std::optional<QString> &code)>;
    Opener labelSheet;  // "Label Barcode"
    Opener titleCard;   // "Katalog Judul"
    Opener authorCard;  // "Katalog Pengarang"
    Opener spineLabels; // "Label Buku"
};
void setCatalogueHooks(CatalogueHooks hooks);
const CatalogueHooks &catalogueHooks();

// The catalogue search window, a maximised child of the main window: search, list, the
// detail popup, the full-screen catalogue and the buttons for labels and cards.
class FrmKatalog : public CatalogueView
{
    Q_OBJECT
public:
    explicit FrmKatalog(QWidget *parent = nullptr);

    // "Label Barcode", "Katalog Judul", "Katalog Pengarang", "Label Buku": each hands the
    // selected entry's code to its hook.
    virtual void openLabelSheet();
    virtual void openTitleCard();
    virtual void openAuthorCard();
    virtual void openSpineLabels();

    // "FULL SCREEN": shows the full-screen catalogue; this window stays as it is behind it.
    void TampilkanLayarPenuh();

protected:
    void linkClicked() override;
    // Exit: closes the window back to the home screen.
    void Keluar() override;
    void applyLayout(int w, int h) override;

private:
    QList<QWidget *> m_cardButtons;
};
