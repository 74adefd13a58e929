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

// What FreeXL found wrong says more than our own reading, unless the file is encrypted.
QString preferredFailure(const QString &freexlFailure, const QString &ownFailure)
{
    return freexlFailure.isEmpty() || ownFailure.contains(QLatin1String("terenkripsi"))
        ? ownFailure : freexlFailure;
}

using FreeXlOpen = int (*)(const char *, const void **);

// Opens path with FreeXL into handle (left for the caller to close) and gives its sheet
// names; returns FreeXL's failure, or sets encrypted for a workbook under a password.
QString sheetNamesByFreeXl(const QString &path, const void *&handle, QStringList &names,
                           QString &encrypted, FreeXlOpen openFile = freexl_open_info)
{
    names.clear();
    const int opened = openFile(QFile::encodeName(path).constData(), &handle);
    if (opened != FREEXL_OK)
        return freexlError(opened);
    unsigned int info = 0;
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK
        && info == FREEXL_BIFF_OBFUSCATED) {
        encrypted = QStringLiteral("workbook dilindungi password (terenkripsi)");
        return encrypted;
    }
    // FreeXL may say the file opened and keep no workbook.
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return freexlError(FREEXL_BIFF_WORKBOOK_NOT_FOUND);
    for (unsigned int i = 0; i < count && i <= 0xffff; ++i) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name)
            != FREEXL_OK)
            return freexlError(FREEXL_BIFF_ILLEGAL_SHEET_INDEX);
        names.append(QString::fromUtf8(name));
    }
    return QString();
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
    reader->m_engine = engine;
    // The sheets come from the workbook's own records, which FreeXL would read to their
    // end before it answered; the cells wait for the first sheet read.
    QString ownFailure;
    withFileBytes(path, ownFailure, [&](QByteArrayView bytes) {
        reader->m_sheets = readXlsSheetNames(bytes, ownFailure);
    });
    if (ownFailure.isEmpty())
        return reader;
    reader->m_sheets.clear();
    if (engine == Engine::RecordsOnly || ownFailure.contains(QLatin1String("terenkripsi"))) {
        error = ownFailure;
        return nullptr;
    }
    // A workbook that FreeXL reads and our records do not is still read by FreeXL.
    const void *info = nullptr;
    QString encrypted;
    const QString freexlFailure = sheetNamesByFreeXl(path, info, reader->m_sheets, encrypted);
    if (info)
        freexl_close(info);
    if (freexlFailure.isEmpty())
        return reader;
    error = encrypted.isEmpty() ? preferredFailure(freexlFailure, ownFailure) : encrypted;
    return nullptr;
}

QString XlsReader::loadCells()
{
    if (m_engine != Engine::FreeXlFirst || m_handle || !m_loadFailure.isEmpty())
        return m_loadFailure;
    QStringList names;
    QString encrypted;
    const QString freexlFailure = sheetNamesByFreeXl(m_path, m_handle, names, encrypted,
                                                     freexl_open);
    if (!encrypted.isEmpty()) {
        m_loadFailure = encrypted;
    } else if (freexlFailure.isEmpty() && names == m_sheets) {
        return QString();
    } else {
        if (m_handle)
            freexl_close(m_handle);
        m_handle = nullptr;
        // FreeXL gives up on the cells of some workbooks: then they come from the records,
        // which must find the same sheets.
        QString ownFailure;
        QStringList own;
        withFileBytes(m_path, ownFailure, [&](QByteArrayView bytes) {
            own = readXlsSheetNames(bytes, ownFailure);
        });
        if (ownFailure.isEmpty() && own != m_sheets)
            ownFailure = freexlError(FREEXL_BIFF_ILLEGAL_SHEET_INDEX);
        if (ownFailure.isEmpty())
            m_engine = Engine::RecordsOnly;
        else
            m_loadFailure = preferredFailure(
                freexlFailure.isEmpty() ? freexlError(FREEXL_BIFF_ILLEGAL_SHEET_INDEX)
                                        : freexlFailure,
                ownFailure);
    }
    return m_loadFailure;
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
    const QString failure = loadCells();
    if (!failure.isEmpty())
        return failure;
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
