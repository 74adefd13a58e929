/*
 * Builds the catalogue window's four card and label buttons and passes the selected entry's code
 * to whichever opener is registered for the button clicked. The openers sit in one process-wide
 * set, read at the moment of the click, so a window that is already open uses a set registered
 * later. The link leads to the full-screen catalogue, and leaving returns to the home screen.
 */
#include "labels/FrmKatalog.h"

#include "data/Database.h"
#include "labels/FrmKatalogFS.h"
#include "ui/BubbleButton.h"
#include "ui/PixelCanvas.h"
#include "ui/Twips.h"

namespace {

CatalogueHooks &hooks()
{
    // Built on the first call, so registering works however early it happens.
    static CatalogueHooks registered;
    return registered;
}

void callHook(const CatalogueHooks::Opener &hook, const std::optional<QString> &code)
{
    // Calling an empty std::function throws, so an unset hook is skipped here.
    if (hook)
        hook(code);
}

} // namespace

void setCatalogueHooks(CatalogueHooks given)
{
    // The whole set is replaced: an opener left empty in the new one is lost, not kept from
    // before.
    hooks() = std::move(given);
}

const CatalogueHooks &catalogueHooks()
{
    return hooks();
}

FrmKatalog::FrmKatalog(QWidget *parent) : CatalogueView(Kind::InMainWindow, parent)
{
    setObjectName(QStringLiteral("FrmKatalog"));
    struct Card
    {
        const char *name;
        const char *caption;
        int left;
        int width;
        void (FrmKatalog::*open)();
    };
    const Card cards[] = {
        {"CmdKatalogJudul", "Katalog Judul", 240, 1575, &FrmKatalog::openTitleCard},
        {"CmdKatalogPengarang", "Katalog Pengarang", 1920, 1695, &FrmKatalog::openAuthorCard},
        {"CmdLabelBuku", "Label Buku", 3720, 1695, &FrmKatalog::openSpineLabels},
        {"CmdLabelBarcode", "Label Barcode", 5520, 1695, &FrmKatalog::openLabelSheet},
    };
    for (const Card &card : cards) {
        BubbleButton *button = addButton(card.name, QLatin1String(card.caption),
                                         twips(card.left, 6840, card.width, 255));
        button->setForeColor(rgbColor(0, 0, 128));
        // The click comes after the constructor has returned and its table is gone, so the lambda
        // holds its own copy of the pointer. The call through it is still virtual, so a subclass's
        // override runs.
        const auto open = card.open;
        connect(button, &BubbleButton::Click, this, [this, open] { (this->*open)(); });
        m_cardButtons << button;
    }
    watchControls();
    // The palette's colour, then the ribbon's picture and the ribbon's colour, which stays.
    applyBackground();
    OpenDatabaseConnection();
}

void FrmKatalog::openLabelSheet()
{
    callHook(hooks().labelSheet, selectedCode());
}

void FrmKatalog::openTitleCard()
{
    callHook(hooks().titleCard, selectedCode());
}

void FrmKatalog::openAuthorCard()
{
    callHook(hooks().authorCard, selectedCode());
}

void FrmKatalog::openSpineLabels()
{
    callHook(hooks().spineLabels, selectedCode());
}

void FrmKatalog::TampilkanLayarPenuh()
{
    FrmKatalogFS::showWindow();
}

void FrmKatalog::linkClicked()
{
    TampilkanLayarPenuh();
}

void FrmKatalog::Keluar()
{
    closeToHomeScreen();
}

void FrmKatalog::applyLayout(int w, int h)
{
    CatalogueView::applyLayout(w, h);
    // Only the top follows the height; x stays as built. A height of 7840 twips gives 7840 - 1000
    // = 6840, the top set in the constructor.
    for (QWidget *button : m_cardButtons)
        button->move(button->x(), twips(h - 1000));
}

#include "moc_FrmKatalog.cpp"
