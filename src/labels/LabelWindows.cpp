#include "labels/LabelWindows.h"

#include "frames/Shell.h"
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
    // The item window asks for the sheet of its selected item, or of none.
    registerWindowOpener(QStringLiteral("FrmKatalogBarcode"), [](const QVariant &code) {
        FrmKatalogBarcode::showFor(code.isNull() ? std::nullopt
                                                 : std::optional<QString>(code.toString()));
    });
    CatalogueHooks hooks = catalogueHooks();
    hooks.labelSheet = [](const std::optional<QString> &code) {
        FrmKatalogBarcode::showFor(code);
    };
    hooks.titleCard = [](const std::optional<QString> &code) { openTitleCard(code); };
    hooks.authorCard = [](const std::optional<QString> &code) { openAuthorCard(code); };
    hooks.spineLabels = [](const std::optional<QString> &code) { openSpineLabels(code); };
    setCatalogueHooks(hooks);
}
