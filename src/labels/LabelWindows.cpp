#include "labels/LabelWindows.h"

#include "app/Shell.h"
#include "labels/CatalogueCards.h"
#include "labels/FrmBarcode.h"
#include "labels/FrmKatalog.h"
#include "labels/FrmKatalogBarcode.h"

void registerLabelWindows()
{
    registerWorkingWindow(QStringLiteral("katalog"), QStringLiteral("FrmKatalog"),
                          [] { return new FrmKatalog; });
    // Opened by the back office, under its class name as no ribbon button has it.
    registerWorkingWindow(QStringLiteral("FrmBarcode"), QStringLiteral("FrmBarcode"),
                          [] { return new FrmBarcode; });
    CatalogueHooks hooks = catalogueHooks();
    hooks.labelSheet = [](const std::optional<QString> &code) {
        FrmKatalogBarcode::showFor(code);
    };
    hooks.titleCard = [](const std::optional<QString> &code) { openTitleCard(code); };
    hooks.authorCard = [](const std::optional<QString> &code) { openAuthorCard(code); };
    hooks.spineLabels = [](const std::optional<QString> &code) { openSpineLabels(code); };
    setCatalogueHooks(hooks);
}
