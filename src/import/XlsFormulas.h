#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// The cells of one sheet of an .xls workbook read straight from the records of its BIFF5 or
// BIFF8 stream inside its compound (OLE2) file: the cached results of the formula cells,
// which FreeXL leaves empty, or every cell of a workbook that FreeXL cannot read at all.
struct XlsFormulaCell
{
    enum Kind : quint8 { Nothing, Number, Date, DateTime, Time, Text, Boolean };

    quint32 row = 0;    // from 0
    quint16 column = 0; // from 0
    Kind kind = Nothing;
    double number = 0;  // Number, the date kinds, Boolean (0 or 1)
    int text = -1;      // Text: its place in XlsFormulaSheet::texts
};

struct XlsFormulaSheet
{
    QList<XlsFormulaCell> cells; // by row, then column
    QStringList texts;
    bool date1904 = false;

    // The cell's text as the readers give it: a number in its General form, a number in a
    // date, date-and-time or time format as the xls reader gives such an ordinary cell, a
    // text as it is, a Boolean TRUE or FALSE, an error or an empty result nothing.
    QString text(const XlsFormulaCell &cell) const;
};

// The formula cells of the sheet at sheetIndex, counted as the workbook lists its sheets
// (as FreeXL counts them), in the compound file held in file. On a file whose structure
// is broken (sectors, chains, streams or records that do not add up) error is the reader's
// "file workbook rusak atau tidak lengkap" and the result empty; it never reads outside
// file nor follows a chain for ever.
XlsFormulaSheet readXlsFormulas(QByteArrayView file, int sheetIndex, QString &error);

// The sheet names of the workbook in file, in the order readXlsFormulas counts them; its
// table of texts is read too, so that a broken one is found here. On a broken file error is
// as above, on an encrypted one "workbook dilindungi password (terenkripsi)".
QStringList readXlsSheetNames(QByteArrayView file, QString &error);

// Every cell of the sheet at sheetIndex that holds a value (texts, numbers, dates, Booleans,
// formula results) as the xls reader gives FreeXL's cells, by row, then column, a cell
// written twice more than once in the order written. A text cell that points past the
// workbook's table of texts makes the file broken.
XlsFormulaSheet readXlsCells(QByteArrayView file, int sheetIndex, QString &error);
