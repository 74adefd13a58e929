#pragma once

#include "import/SpreadsheetReader.h"

#include <memory>

struct XlsFormulaSheet;

// An .xls (BIFF) workbook read through FreeXL, which loads the file's cells when it opens it,
// all but the results of formulas: those readSheet takes from the file's records itself. A
// workbook that FreeXL gives up on (it refuses a text of length 0, which LibreOffice and
// Gnumeric write) is read wholly from its records.
class XlsReader : public SpreadsheetReader
{
public:
    ~XlsReader() override;

    enum class Engine { FreeXlFirst, RecordsOnly };

    // Null with error set when path cannot be read as a workbook, FreeXL's reason first.
    static std::unique_ptr<XlsReader> open(const QString &path, QString &error,
                                           Engine engine = Engine::FreeXlFirst);

    QStringList sheetNames() const override;
    QString readSheet(const QString &sheet, const SheetRowHandler &row) override;

private:
    XlsReader() = default;
    XlsFormulaSheet readRecords(int sheetIndex, bool allCells, QString &error) const;
    QString readFromRecords(int sheetIndex, const SheetRowHandler &row) const;

    const void *m_handle = nullptr;
    QString m_path;
    QStringList m_sheets;
};
