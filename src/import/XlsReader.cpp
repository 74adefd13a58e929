#include "import/XlsReader.h"

#include "import/SheetRowSink.h"
#include "import/XlsRecords.h"

#include <QFile>

#include <functional>

namespace {

// Runs read over the bytes of the file at path, mapped where it can be; error set when the
// file cannot be opened.
void withFileBytes(const QString &path, QString &error,
                   const std::function<void(QByteArrayView)> &read)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("file tidak ada atau tidak boleh dibaca");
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

std::unique_ptr<XlsReader> XlsReader::open(const QString &path, QString &error)
{
    std::unique_ptr<XlsReader> reader(new XlsReader);
    reader->m_path = path;
    error.clear();
    withFileBytes(path, error, [&](QByteArrayView bytes) {
        reader->m_sheets = readXlsSheetNames(bytes, error, path);
    });
    if (!error.isEmpty())
        return nullptr;
    return reader;
}

QStringList XlsReader::sheetNames() const
{
    return m_sheets;
}

QString XlsReader::readSheet(const QString &sheet, const SheetRowHandler &row)
{
    if (!m_sheets.contains(sheet))
        return QStringLiteral("sheet %1 tidak ada di dalam workbook").arg(sheet);
    QString error;
    XlsSheet cells;
    withFileBytes(m_path, error, [&](QByteArrayView bytes) {
        cells = readXlsCells(bytes, sheet, error);
    });
    if (!error.isEmpty())
        return error;
    SheetRowSink sink(row);
    SheetRow texts;
    const QList<XlsCell> &all = cells.cells;
    for (qsizetype at = 0; at < all.size();) {
        const quint16 r = all.at(at).row;
        texts.clear();
        for (; at < all.size() && all.at(at).row == r; ++at) {
            const XlsCell &cell = all.at(at);
            // A cell written twice reads as the last one written.
            if (at + 1 < all.size() && all.at(at + 1).row == r
                && all.at(at + 1).column == cell.column)
                continue;
            texts.append({cell.column, cells.text(cell)});
        }
        if (!sink.add(qint64(r) + 1, texts))
            break;
    }
    return QString();
}
