#pragma once

#include "import/SpreadsheetReader.h"

#include <QStringList>

// A row's texts from column A on up to its last cell, an empty text for a column that holds
// nothing, as a test of a small sheet compares them; the readers hand rows on without them.
inline QStringList sheetRowTexts(const SheetRow &cells)
{
    QStringList texts;
    for (const SheetCell &cell : cells) {
        while (texts.size() < cell.column)
            texts.append(QString());
        texts.append(cell.text);
    }
    return texts;
}
