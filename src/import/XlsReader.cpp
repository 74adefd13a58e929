#include "import/XlsReader.h"

#include "import/SheetRowSink.h"
#include "import/XlsFormulas.h"

#include <QDate>
#include <QFile>
#include <QTime>

#include <functional>

#include <freexl.h>

namespace {

QString freexlError(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("file tidak ada atau tidak boleh dibaca");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("memori tidak cukup untuk membaca file");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
    case FREEXL_BIFF_INVALID_BOF:
        return QStringLiteral("file ini bukan workbook Excel");
    default:
        return QStringLiteral("file workbook rusak atau tidak lengkap");
    }
}

// FreeXL gives dates as ISO texts; turned back into a day number of the 1900 system they
// come out in the same form as the other reader's.
double serialOf(const QDate &date, int secondsOfDay)
{
    const qint64 days = date < QDate(1900, 3, 1) ? QDate(1899, 12, 31).daysTo(date)
                                                : QDate(1899, 12, 30).daysTo(date);
    return double(days) + secondsOfDay / 86400.0;
}

QString dateCellText(const FreeXL_CellValue &cell)
{
    const QString text = QString::fromUtf8(cell.value.text_value);
    if (cell.type == FREEXL_CELL_TIME) {
        const QTime time = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
        return time.isValid() ? cellDateText(time.msecsSinceStartOfDay() / 86400000.0, false)
                              : text;
    }
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return text;
    int seconds = 0;
    if (cell.type == FREEXL_CELL_DATETIME) {
        const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
        seconds = time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0;
    }
    return cellDateText(serialOf(date, seconds), false);
}

QString cellText(const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return generalNumberText(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return generalNumberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return dateCellText(cell);
    default:
        return QString();
    }
}

// Runs read over the bytes of the file at path, mapped where it can be; error set when the
// file cannot be opened.
void withFileBytes(const QString &path, QString &error,
                   const std::function<void(QByteArrayView)> &read)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = freexlError(FREEXL_FILE_NOT_FOUND);
        return;
    }
    const qint64 size = file.size();
    uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
    QByteArray whole;
    if (!mapped)
        whole = file.readAll();
    read(mapped ? QByteArrayView(reinterpret_cast<const char *>(mapped), size)
                : QByteArrayView(whole));
    if (mapped)
        file.unmap(mapped);
}

} // namespace

XlsReader::~XlsReader()
{
    if (m_handle)
        freexl_close(m_handle);
}

std::unique_ptr<XlsReader> XlsReader::open(const QString &path, QString &error,
                                           Engine engine)
{
    std::unique_ptr<XlsReader> reader(new XlsReader);
    reader->m_path = path;
    QString freexlFailure;
    if (engine == Engine::FreeXlFirst) {
        const int opened = freexl_open(QFile::encodeName(path).constData(), &reader->m_handle);
        unsigned int info = 0;
        unsigned int count = 0;
        if (opened != FREEXL_OK) {
            freexlFailure = freexlError(opened);
        } else if (freexl_get_info(reader->m_handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK
                   && info == FREEXL_BIFF_OBFUSCATED) {
            error = QStringLiteral("workbook dilindungi password (terenkripsi)");
            return nullptr;
        } else if (freexl_get_info(reader->m_handle, FREEXL_BIFF_SHEET_COUNT, &count)
                   != FREEXL_OK) {
            // FreeXL may say the file opened and keep no workbook.
            freexlFailure = freexlError(FREEXL_BIFF_WORKBOOK_NOT_FOUND);
        } else {
            for (unsigned int i = 0; i < count && i <= 0xffff; ++i) {
                const char *name = nullptr;
                if (freexl_get_worksheet_name(reader->m_handle, static_cast<unsigned short>(i),
                                              &name) != FREEXL_OK) {
                    freexlFailure = freexlError(FREEXL_BIFF_ILLEGAL_SHEET_INDEX);
                    break;
                }
                reader->m_sheets.append(QString::fromUtf8(name));
            }
            if (freexlFailure.isEmpty())
                return reader;
        }
        if (reader->m_handle)
            freexl_close(reader->m_handle);
        reader->m_handle = nullptr;
        reader->m_sheets.clear();
    }

    QString ownFailure;
    withFileBytes(path, ownFailure, [&](QByteArrayView bytes) {
        reader->m_sheets = readXlsSheetNames(bytes, ownFailure);
    });
    if (ownFailure.isEmpty())
        return reader;
    // What FreeXL found wrong says more than our own reading, unless the file is encrypted.
    error = freexlFailure.isEmpty() || ownFailure.contains(QLatin1String("terenkripsi"))
        ? ownFailure : freexlFailure;
    return nullptr;
}

QStringList XlsReader::sheetNames() const
{
    return m_sheets;
}

XlsFormulaSheet XlsReader::readRecords(int sheetIndex, bool allCells, QString &error) const
{
    XlsFormulaSheet sheet;
    withFileBytes(m_path, error, [&](QByteArrayView bytes) {
        sheet = allCells ? readXlsCells(bytes, sheetIndex, error)
                         : readXlsFormulas(bytes, sheetIndex, error);
    });
    return sheet;
}

QString XlsReader::readFromRecords(int sheetIndex, const SheetRowHandler &row) const
{
    QString error;
    const XlsFormulaSheet sheet = readRecords(sheetIndex, true, error);
    if (!error.isEmpty())
        return error;
    SheetRowSink sink(row);
    QStringList cells;
    for (qsizetype at = 0; at < sheet.cells.size();) {
        const quint32 r = sheet.cells.at(at).row;
        cells.clear();
        for (; at < sheet.cells.size() && sheet.cells.at(at).row == r; ++at) {
            const XlsFormulaCell &cell = sheet.cells.at(at);
            while (cells.size() <= cell.column)
                cells.append(QString());
            cells[cell.column] = sheet.text(cell);
        }
        if (!sink.add(qint64(r) + 1, cells))
            break;
    }
    return QString();
}

QString XlsReader::readSheet(const QString &sheet, const SheetRowHandler &row)
{
    const int index = m_sheets.indexOf(sheet);
    if (index < 0)
        return QStringLiteral("sheet %1 tidak ada di dalam workbook").arg(sheet);
    if (!m_handle)
        return readFromRecords(index, row);
    if (freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index))
        != FREEXL_OK)
        return freexlError(FREEXL_BIFF_ILLEGAL_SHEET_INDEX);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK)
        return freexlError(FREEXL_BIFF_UNSELECTED_SHEET);

    // FreeXL leaves formula cells empty; their cached results come from the records.
    QString error;
    const XlsFormulaSheet formulas = readRecords(index, false, error);
    if (!error.isEmpty())
        return error;
    qsizetype next = 0;

    SheetRowSink sink(row);
    QStringList cells;
    for (unsigned int r = 0; r < rows; ++r) {
        cells.clear();
        while (next < formulas.cells.size() && formulas.cells.at(next).row < r)
            ++next;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell{};
            const int got = freexl_get_cell_value(m_handle, r, c, &cell);
            if (got != FREEXL_OK)
                return freexlError(got);
            while (next < formulas.cells.size() && formulas.cells.at(next).row == r
                   && formulas.cells.at(next).column < c)
                ++next;
            if (cell.type == FREEXL_CELL_NULL && next < formulas.cells.size()
                && formulas.cells.at(next).row == r && formulas.cells.at(next).column == c)
                cells.append(formulas.text(formulas.cells.at(next)));
            else
                cells.append(cellText(cell));
        }
        if (!sink.add(qint64(r) + 1, cells))
            break;
    }
    return QString();
}
