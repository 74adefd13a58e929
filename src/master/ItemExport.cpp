#include "master/ItemExport.h"

#include "base/FileNames.h"
#include "data/Names.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SqlValues.h"

#include <vector>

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
    // Each field's column, and what its cells hold, is looked up once: by name, every
    // value would look it up anew.
    enum class Holds : char { Text, Amount, Moment };
    std::vector<int> columns;
    std::vector<Holds> holds;
    return [&items, columns, holds](QVariantList &row) mutable {
        if (!items.next())
            return false;
        if (columns.empty()) {
            const ColumnList record = items.columns();
            for (const char *field : kFields) {
                columns.push_back(record.indexOf(QLatin1String(field)));
                holds.push_back(qstrcmp(field, Col::TanggalSewa) == 0 ? Holds::Moment
                                : holdsAmount(QLatin1String(Tbl::MASTERBARANG),
                                              QLatin1String(field))
                                    ? Holds::Amount
                                    : Holds::Text);
            }
        }
        for (size_t k = 0; k < columns.size(); ++k) {
            const QVariant value = columns[k] < 0 ? QVariant() : items.value(columns[k]);
            if (value.isNull()) {
                row.append(QVariant());
                continue;
            }
            const QDateTime moment =
                holds[k] == Holds::Moment ? readDateTime(value) : QDateTime();
            const QVariant text(value.toString());
            if (moment.isValid())
                row.append(moment);
            else if (holds[k] == Holds::Amount)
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
