#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// A written .xlsx read back from its XML parts, with what a reader of values does not
// give: cell types, fonts, number formats and column widths of the first sheet.

// One entry of a zip file; empty when the file or the entry is missing.
QByteArray zipEntry(const QString &file, const char *entry);

// Writes to a copy of the zip from, entry by entry in its order, what edit makes of each:
// edit may change the content and returns false to leave the entry out. False when a zip
// cannot be read or written.
using ZipEntryEdit = std::function<bool(const QByteArray &name, QByteArray &content)>;
bool rewriteZip(const QString &from, const QString &to, const ZipEntryEdit &edit);

struct WorkbookCell
{
    QString text;   // the string, or the number as written
    QString type;   // "s" shared, "inlineStr", "b", "str", or "" for a number
    bool isString = false;
    bool isFormula = false;
    int style = 0;

    // A number cell, its type "n" written out or left to the default.
    bool isNumber() const
    {
        return !isFormula && (type.isEmpty() || type == QLatin1String("n")) && !text.isEmpty();
    }
};

struct WorkbookXml
{
    bool valid = false;
    QStringList sheetNames;
    QMap<QString, WorkbookCell> cells; // by reference, "A1"
    QMap<int, double> widths;          // by column number from 1
    struct Font
    {
        bool bold = false;
        QString colour; // "FF0000FF"
    };
    QList<Font> fonts;
    struct Format
    {
        int font = 0;
        int numberFormat = 0;
    };
    QList<Format> formats;

    QString text(const QString &ref) const { return cells.value(ref).text; }
    Font font(const QString &ref) const
    {
        return fonts.value(formats.value(cells.value(ref).style).font);
    }
    int numberFormat(const QString &ref) const
    {
        return formats.value(cells.value(ref).style).numberFormat;
    }
    // The last row number that holds a cell, 0 for none.
    int lastRow() const;
    // The texts of column letter from row first down to the last row of the sheet.
    QStringList column(QChar letter, int first = 2) const;
};

WorkbookXml readWorkbookXml(const QString &file);

// The spreadsheet's day number of moment, in the 1900 system.
double excelSerial(const QDateTime &moment);
