#pragma once

#include "import/SpreadsheetReader.h"

#include <memory>

// An .xls (BIFF5 or BIFF8) workbook read from its own records. Opening lists the sheets from
// the workbook's records without reading a cell; each read of a sheet reads the file again,
// so that a file changed in between is read as it now is.
class XlsReader : public SpreadsheetReader
{
public:
    // Null with error set when path cannot be read as a workbook.
    static std::unique_ptr<XlsReader> open(const QString &path, QString &error);

    QStringList sheetNames() const override;
    QString readSheet(const QString &sheet, const SheetRowHandler &row) override;

private:
    XlsReader() = default;

    QString m_path;
    QStringList m_sheets;
};
