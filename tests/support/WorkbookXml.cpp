/*
 * Looks into an .xlsx as the zip of XML parts it is, and copies such a zip with changes.
 * readWorkbookXml takes each part through zipEntry and fills one WorkbookXml in turn: sheet names,
 * shared strings, cells and widths, then styles. The shared strings must come before the sheet,
 * whose cells point into them by position. Cells keep a style number that the struct's look-ups
 * later follow to formats and fonts. A missing part reads as empty bytes and leaves its share of
 * the result empty.
 */
#include "WorkbookXml.h"

#include <QDateTime>
#include <QFile>
#include <QXmlStreamReader>

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>

QByteArray zipEntry(const QString &file, const char *entry)
{
    QByteArray data;
    unzFile zip = unzOpen64(QFile::encodeName(file).constData());
    if (!zip)
        return data;
    // The 1 makes minizip match the name case-sensitively.
    if (unzLocateFile(zip, entry, 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[4096];
        int n = 0;
        while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            data.append(buffer, n);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return data;
}

bool rewriteZip(const QString &from, const QString &to, const ZipEntryEdit &edit)
{
    unzFile in = unzOpen64(QFile::encodeName(from).constData());
    if (!in)
        return false;
    QFile::remove(to);
    zipFile out = zipOpen64(QFile::encodeName(to).constData(), APPEND_STATUS_CREATE);
    bool ok = out != nullptr;
    for (int at = unzGoToFirstFile(in); ok && at == UNZ_OK; at = unzGoToNextFile(in)) {
        char name[512];
        unz_file_info64 info{};
        ok = unzGetCurrentFileInfo64(in, &info, name, sizeof name, nullptr, 0, nullptr, 0)
                == UNZ_OK
            && unzOpenCurrentFile(in) == UNZ_OK;
        if (!ok)
            break;
        QByteArray content;
        char buffer[4096];
        int n = 0;
        while ((n = unzReadCurrentFile(in, buffer, sizeof buffer)) > 0)
            content.append(buffer, n);
        // The last count is 0 at the end of the entry and negative on a read error. Closing the
        // entry also reports a checksum that does not match the content, so it counts towards ok.
        ok = n == 0 && unzCloseCurrentFile(in) == UNZ_OK;
        // Serves two cases: after a failure the loop condition sees ok false and stops; when edit
        // leaves the entry out, ok is still true and the next entry follows.
        if (!ok || !edit(QByteArray(name), content))
            continue;
        // Zeroed, so the copy carries none of the source entry's time or attributes.
        zip_fileinfo written{};
        ok = zipOpenNewFileInZip(out, name, &written, nullptr, 0, nullptr, 0, nullptr,
                                 Z_DEFLATED, 6) == ZIP_OK
            && zipWriteInFileInZip(out, content.constData(), unsigned(content.size()))
                == ZIP_OK
            && zipCloseFileInZip(out) == ZIP_OK;
    }
    // zipClose stands first in the condition, so that an earlier failure cannot short-circuit it
    // away and leave the file open.
    if (out)
        ok = zipClose(out, nullptr) == ZIP_OK && ok;
    unzClose(in);
    return ok;
}

int WorkbookXml::lastRow() const
{
    // The keys sort as text, "A10" before "A2", so the last key need not be in the last row and
    // each one is looked at. From "AB12" the two letters are skipped and 12 is left.
    int last = 0;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        qsizetype digits = 0;
        while (digits < it.key().size() && it.key().at(digits).isLetter())
            ++digits;
        last = std::max(last, it.key().mid(digits).toInt());
    }
    return last;
}

// A row without this cell gives an empty text, so positions hold: with first 2, entry 0 is row 2
// and entry 3 is row 5.
QStringList WorkbookXml::column(QChar letter, int first) const
{
    QStringList texts;
    for (int row = first; row <= lastRow(); ++row)
        texts << text(letter + QString::number(row));
    return texts;
}

WorkbookXml readWorkbookXml(const QString &file)
{
    WorkbookXml book;
    QXmlStreamReader names(zipEntry(file, "xl/workbook.xml"));
    while (!names.atEnd()) {
        names.readNext();
        if (names.isStartElement() && names.name() == QLatin1String("sheet"))
            book.sheetNames << names.attributes().value("name").toString();
    }

    // Each si opens an entry even if it has no text, which keeps the positions right. A string
    // split into several t runs is joined into that one entry.
    QStringList shared;
    QXmlStreamReader strings(zipEntry(file, "xl/sharedStrings.xml"));
    while (!strings.atEnd()) {
        strings.readNext();
        if (strings.isStartElement() && strings.name() == QLatin1String("si"))
            shared << QString();
        else if (strings.isStartElement() && strings.name() == QLatin1String("t"))
            shared.last() += strings.readElementText();
    }

    const QByteArray sheetXml = zipEntry(file, "xl/worksheets/sheet1.xml");
    QXmlStreamReader sheet(sheetXml);
    QString ref;
    QString type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        const auto a = sheet.attributes();
        if (sheet.name() == QLatin1String("col")) {
            // One col element covers a span: min 2 and max 4 set the same width for columns 2, 3
            // and 4.
            for (int c = a.value("min").toInt(); c <= a.value("max").toInt(); ++c)
                book.widths[c] = a.value("width").toDouble();
        } else if (sheet.name() == QLatin1String("c")) {
            // Kept beyond this pass of the loop, because the f, v and t elements that follow
            // belong to this cell but do not name it.
            ref = a.value("r").toString();
            type = a.value("t").toString();
            book.cells[ref].style = a.value("s").toInt();
            book.cells[ref].type = type;
        } else if (sheet.name() == QLatin1String("f")) {
            book.cells[ref].isFormula = true;
        } else if (sheet.name() == QLatin1String("v")) {
            const QString v = sheet.readElementText();
            WorkbookCell &cell = book.cells[ref];
            cell.isString = type == QLatin1String("s");
            // For a shared string v is a position from 0, so 3 means the fourth; one past the end
            // gives an empty text.
            cell.text = cell.isString ? shared.value(v.toInt()) : v;
        } else if (sheet.name() == QLatin1String("t") && type == QLatin1String("inlineStr")) {
            book.cells[ref].isString = true;
            book.cells[ref].text += sheet.readElementText();
        }
    }
    book.valid = !sheetXml.isEmpty() && !sheet.hasError();

    QXmlStreamReader styles(zipEntry(file, "xl/styles.xml"));
    // cellStyleXfs holds xf elements too. The section keeps them out of formats, whose positions
    // must match the style numbers of the cells.
    QString section;
    while (!styles.atEnd()) {
        styles.readNext();
        if (!styles.isStartElement())
            continue;
        const QStringView name = styles.name();
        if (name == QLatin1String("fonts") || name == QLatin1String("cellXfs")
            || name == QLatin1String("cellStyleXfs") || name == QLatin1String("cellStyles"))
            section = name.toString();
        else if (section == QLatin1String("fonts") && name == QLatin1String("font"))
            book.fonts << WorkbookXml::Font();
        else if (section == QLatin1String("fonts") && name == QLatin1String("b"))
            book.fonts.last().bold = true;
        else if (section == QLatin1String("fonts") && name == QLatin1String("color"))
            book.fonts.last().colour = styles.attributes().value("rgb").toString();
        else if (section == QLatin1String("cellXfs") && name == QLatin1String("xf"))
            book.formats << WorkbookXml::Format{styles.attributes().value("fontId").toInt(),
                                                styles.attributes().value("numFmtId").toInt()};
    }
    return book;
}

double excelSerial(const QDateTime &moment)
{
    // With this start 1 March 1900 is day 61, as in a system that counts a 29 February 1900, so
    // the numbers agree from that day on. Noon adds 43200000 / 86400000 = 0.5.
    return QDate(1899, 12, 30).daysTo(moment.date())
           + moment.time().msecsSinceStartOfDay() / 86400000.0;
}
