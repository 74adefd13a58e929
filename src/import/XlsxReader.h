#pragma once

#include "import/SpreadsheetReader.h"

#include "base/CompactRows.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <memory>

// An .xlsx workbook read straight from its zip: each part is inflated and handed to
// libexpat a piece at a time. Opening lists the sheets from the workbook part alone; the
// texts and styles are read at the first sheet read and kept as one block of UTF-8.
class XlsxReader : public SpreadsheetReader
{
public:
    ~XlsxReader() override;

    // Null with error set when path is no readable .xlsx workbook.
    static std::unique_ptr<XlsxReader> open(const QString &path, QString &error);

    QStringList sheetNames() const override;
    QString readSheet(const QString &sheet, const SheetRowHandler &row) override;

    // Limits that keep a hostile file from taking the machine: the inflated size of one
    // part, the memory that its texts take (the shared ones, or those of one sheet), and
    // the bytes that one XML token may span. Rows and columns are the spreadsheet's own.
    static constexpr qint64 MaxPartBytes = qint64(2) << 30;
    static constexpr qint64 MaxTextBytes = qint64(1) << 30;
    static constexpr qint64 MaxTokenBytes = qint64(64) << 20;
    static constexpr qint64 MaxRows = 1048576;
    static constexpr int MaxColumns = 16384;

private:
    XlsxReader() = default;

    struct Sheet
    {
        QString name;
        QByteArray part;
    };

    QString readWorkbook();
    QString readSharedStrings(const QByteArray &part);
    QString readStyles(const QByteArray &part);
    QString loadTextsAndStyles();

    void *m_zip = nullptr;
    QList<Sheet> m_sheets;
    // The shared texts, one a row, as UTF-8 with their escapes decoded.
    CompactRows m_sharedStrings;
    QList<bool> m_dateStyles; // by cell style index
    bool m_date1904 = false;
    QByteArray m_sharedStringsPart;
    QByteArray m_stylesPart;
    bool m_loaded = false;
    QString m_loadFailure;
};

// Whether a number format code shows a date or a time (d, m, y, h or s outside quoted
// text, brackets and escaped characters).
bool isDateFormatCode(const QString &code);

// A cell reference such as "C5", "c5" or "$C$5": its column (1 for "A") and its row (0 when
// it gives none). False when it is no reference.
bool parseCellReference(QByteArrayView reference, int &column, qint64 &row);
