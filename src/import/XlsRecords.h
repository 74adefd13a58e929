#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The cells of an .xls workbook read straight from the records of its BIFF5 or BIFF8 stream
// inside its compound (OLE2) file, or of an Excel 2.x file's one sheet of bare records.

// Texts held as one block of characters with the end of each, so that a table of a million
// short texts costs a few bytes a text, not an object each. A text is stored as the
// spreadsheet programs show it: half of a character pair (a surrogate without its partner,
// as a writer that cuts a text after so many units leaves one) is dropped.
class XlsTexts
{
public:
    qsizetype size() const { return m_ends.size(); }
    QStringView at(qsizetype index) const;
    void reserve(qsizetype texts, qsizetype characters);

    // A text is added in pieces, between begin and end.
    void begin() { m_start = m_chars.size(); }
    void appendLatin1(QByteArrayView bytes);
    void appendUtf16(QByteArrayView littleEndian);
    void append(QStringView text) { m_chars.append(text); }
    void end();
    // The characters of the text being added so far.
    qsizetype pending() const { return m_chars.size() - m_start; }

private:
    QString m_chars;
    QList<quint32> m_ends;
    qsizetype m_start = 0;
};

struct XlsCell
{
    enum Kind : quint8 { Nothing, Number, Date, DateTime, Time, SharedText, OwnText, Boolean };

    // The number (Number, the date kinds, Boolean 0 or 1), or the place of the text.
    double value = 0;
    quint16 row = 0;    // from 0
    quint16 column = 0; // from 0
    Kind kind = Nothing;
};

struct XlsSheet
{
    QList<XlsCell> cells; // by row, then column; a cell written twice in the order written
    XlsTexts sharedTexts; // the workbook's table of texts
    XlsTexts ownTexts;    // texts written in the sheet's own records
    bool date1904 = false;

    // The cell's text as the reader gives it: a number in its General form, a number in a
    // date format as its date alone, in a date-and-time format as both, in a time format as
    // the time alone; a text as it is, a Boolean TRUE or FALSE, an error or an empty result
    // nothing.
    QString text(const XlsCell &cell) const;
};

// The sheet names of the workbook in file, in workbook order; its table of texts is read
// too, so that a broken one is found here. error, when the names cannot be given, is one of
// "file ini bukan workbook Excel" (no compound file, or one without a workbook stream),
// "workbook dilindungi password (terenkripsi)", or "file workbook rusak: " and what is
// damaged. Nothing outside file is read and no chain is followed for ever.
// An Excel 2.x file has one sheet, named after fileName as LibreOffice names it ("Sheet1"
// without one); its cells are read here, so that a damaged one is refused at once. An Excel
// 3.0 or 4.0 file of bare records is refused by its version.
QStringList readXlsSheetNames(QByteArrayView file, QString &error,
                              const QString &fileName = QString());

// Whether head, the first 8 bytes of a file, opens a file of bare BIFF records as Excel 2.x,
// 3.0 and 4.0 write them, without a compound file.
bool isBareBiffStream(QByteArrayView head);

// Every cell of the sheet named sheet that holds a value (texts, numbers, dates, Booleans,
// formula results) in the format's 256 columns (a cell said to lie further right is
// dropped), or error as above; a cell that points past the table of texts makes the file
// damaged. The one sheet of an Excel 2.x file is read under whichever name it was listed.
XlsSheet readXlsCells(QByteArrayView file, const QString &sheet, QString &error);
// The same for the sheet at sheetIndex, counted in workbook order.
XlsSheet readXlsCells(QByteArrayView file, int sheetIndex, QString &error);
