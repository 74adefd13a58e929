#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// The cached results of the formula cells of one sheet of an .xls workbook, which FreeXL
// leaves empty: read straight from the FORMULA records (and the STRING records after them)
// of the workbook's BIFF5 or BIFF8 stream inside its compound (OLE2) file.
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
