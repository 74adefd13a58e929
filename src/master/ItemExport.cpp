#include "master/ItemExport.h"

#include "base/FileNames.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlValues.h"

namespace {

constexpr const auto &kFields = kItemExportFields;

// The heading format spans A1:Z1, beyond the eleven headings.
constexpr int kHeadingFormatColumns = 26;

const QString kBaseName = QStringLiteral("Data Barang");

// The rows of items as stored: texts stay texts (codes and telephone numbers with their
// leading zeros), prices numbers where they read as one, the rental date a date where it
// reads as one.
WorkbookRows itemRows(RecordSet &items)
{
    return [&items](QVariantList &row) {
        if (!items.next())
            return false;
        for (const char *field : kFields) {
            const QVariant value = items.value(QLatin1String(field));
            if (value.isNull()) {
                row.append(QVariant());
                continue;
            }
            const QDateTime moment = qstrcmp(field, Col::TanggalSewa) == 0
                                         ? readDateTime(value)
                                         : QDateTime();
            const QVariant text(value.toString());
            if (moment.isValid())
                row.append(moment);
            else if (holdsAmount(QLatin1String(Tbl::MASTERBARANG), QLatin1String(field)))
                row.append(amountCell(text));
            else
                row.append(text);
        }
        return true;
    };
}

} // namespace

QString itemExportFileName(const QString &folder, const QDateTime &moment)
{
    return freeFileName(folder, kBaseName, moment, QStringLiteral(".xlsx"));
}

WorkbookSheet itemExportSheet()
{
    WorkbookSheet sheet;
    for (const char *field : kFields)
        sheet.headings << QLatin1String(field);
    sheet.headingFormatColumns = kHeadingFormatColumns;
    return sheet;
}

QString writeItemWorkbook(RecordSet &items, const QString &path)
{
    return writeWorkbook(path, itemExportSheet(), itemRows(items));
}

void exportItems(const QString &statusFilter, QWidget *parent,
                 const QList<SpreadsheetProgram> &programs)
{
    RecordSet items;
    const bool opened = openExportedItems(items, statusFilter);
    WorkbookExport what{kBaseName, QStringLiteral("Data barang"), itemExportSheet(), {}};
    what.readError = [&items] {
        return items.lastError().isValid() ? items.errorText() : QString();
    };
    exportWorkbook(what, itemRows(items), !opened, opened ? QString() : items.errorText(), parent,
                   programs);
    items.close();
}
