#pragma once

#include "import/SpreadsheetReader.h"

#include <memory>

struct XlsFormulaSheet;

// An .xls (BIFF) workbook read through FreeXL, which loads the file's cells when it opens it,
// all but the results of formulas: those readSheet takes from the file's records itself.
class XlsReader : public SpreadsheetReader
{
public:
    ~XlsReader() override;

    // Null with error set when FreeXL cannot read path as a workbook.
    static std::unique_ptr<XlsReader> open(const QString &path, QString &error);

    QStringList sheetNames() const override;
    QString readSheet(const QString &sheet, const SheetRowHandler &row) override;

private:
    XlsReader() = default;
    XlsFormulaSheet readFormulas(int sheetIndex, QString &error) const;

    const void *m_handle = nullptr;
    QString m_path;
    QStringList m_sheets;
};
