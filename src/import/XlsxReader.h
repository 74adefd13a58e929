#pragma once

#include "import/SpreadsheetReader.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <memory>

// An .xlsx workbook read straight from its zip: the sheet parts are inflated and parsed
// a chunk at a time, so that only the shared strings table is held in memory. Opening
// lists the sheets from the workbook part alone; the texts and styles are read at the
// first sheet read.
class XlsxReader : public SpreadsheetReader
{
public:
    ~XlsxReader() override;

    // Null with error set when path is no readable .xlsx workbook.
    static std::unique_ptr<XlsxReader> open(const QString &path, QString &error);

    QStringList sheetNames() const override;
    QString readSheet(const QString &sheet, const SheetRowHandler &row) override;

    // Limits that keep a hostile file from taking the machine: the inflated size of one
    // part, the number and characters of the shared strings, and the input that one XML
    // token may span.
    static constexpr qint64 MaxPartBytes = qint64(1) << 30;
    static constexpr qint64 MaxSharedStrings = qint64(1) << 23;
    static constexpr qint64 MaxSharedStringChars = qint64(1) << 26;
    static constexpr qint64 MaxTokenBytes = qint64(8) << 20;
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
    QStringList m_sharedStrings;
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

// The column number (1 for "A") of a cell reference such as "C5"; 0 when it has no letters.
int cellReferenceColumn(QByteArrayView reference);
