#include "labels/LabelWindows.h"

#include "app/Shell.h"
#include "labels/CatalogueCards.h"
#include "labels/FrmKatalog.h"
#include "labels/FrmKatalogBarcode.h"

void registerLabelWindows()
{
    registerWorkingWindow(QStringLiteral("katalog"), QStringLiteral("FrmKatalog"),
                          [] { return new FrmKatalog; });
    CatalogueHooks hooks = catalogueHooks();
    hooks.labelSheet = [](const std::optional<QString> &code) {
        FrmKatalogBarcode::showFor(code.value_or(QString()));
    };
    hooks.titleCard = [](const std::optional<QString> &code) { openTitleCard(code); };
    hooks.authorCard = [](const std::optional<QString> &code) { openAuthorCard(code); };
    hooks.spineLabels = [](const std::optional<QString> &code) { openSpineLabels(code); };
    setCatalogueHooks(hooks);
}
