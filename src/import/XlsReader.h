#pragma once

#include "import/SpreadsheetReader.h"

#include <memory>

struct XlsFormulaSheet;

// An .xls (BIFF) workbook read through FreeXL, all but the results of formulas: those
// readSheet takes from the file's records itself. Opening lists the sheets from the
// workbook's records without reading a cell; FreeXL loads them all at the first sheet read. A workbook that FreeXL gives up on
// (it refuses a text of length 0, which LibreOffice and Gnumeric write) is read wholly from
// its records.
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
    // FreeXL's cells loaded, or the records chosen in their place; the reason it failed.
    QString loadCells();
    XlsFormulaSheet readRecords(int sheetIndex, bool allCells, QString &error) const;
    QString readFromRecords(int sheetIndex, const SheetRowHandler &row) const;

    const void *m_handle = nullptr;
    QString m_path;
    QStringList m_sheets;
    Engine m_engine = Engine::FreeXlFirst;
    QString m_loadFailure;
};
