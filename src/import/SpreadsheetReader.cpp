#include "import/SpreadsheetReader.h"

#include "base/TextValues.h"
#include "data/Connection.h"
#include "import/XlsReader.h"
#include "import/XlsRecords.h"
#include "import/XlsxReader.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const QByteArray ZipSignature("PK\x03\x04", 4);
const QByteArray OleSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
// The last day the spreadsheet programs can show: 12/31/9999.
constexpr qint64 LastSerialDay = 2958465;
// 2^53: up to here a double holds every whole number.
constexpr double kExactWhole = 9007199254740992.0;

QString notAWorkbook()
{
    return QStringLiteral("file ini bukan workbook Excel");
}

// An encrypted .xlsx is an OLE file whose stream "EncryptedPackage" holds the zip; its name
// sits in the file's directory in UTF-16.
bool holdsEncryptedPackage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString name = QStringLiteral("EncryptedPackage");
    QByteArray needle;
    for (const QChar c : name) {
        needle.append(char(c.unicode()));
        needle.append('\0');
    }
    QByteArray tail;
    while (!file.atEnd()) {
        const QByteArray chunk = tail + file.read(1 << 20);
        if (chunk.contains(needle))
            return true;
        tail = chunk.right(needle.size() - 1);
    }
    return false;
}

} // namespace

std::unique_ptr<SpreadsheetReader> openSpreadsheet(const QString &path, QString &error)
{
    error.clear();
    if (Connection::isOpenDatabaseFile(path)) {
        error = QStringLiteral("file ini adalah database yang sedang dipakai");
        return nullptr;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("file tidak ada atau tidak boleh dibaca");
        return nullptr;
    }
    const QByteArray head = file.read(OleSignature.size());
    file.close();
    if (head.startsWith(ZipSignature)) {
        std::unique_ptr<XlsxReader> reader = XlsxReader::open(path, error);
        return reader;
    }
    // Excel 2.x to 4.0 wrote their records bare, without a compound file.
    if (head.startsWith(OleSignature) || isBareBiffStream(head)) {
        std::unique_ptr<XlsReader> reader = XlsReader::open(path, error);
        if (!reader && head.startsWith(OleSignature) && holdsEncryptedPackage(path))
            error = QStringLiteral("workbook dilindungi password (terenkripsi)");
        return reader;
    }
    error = notAWorkbook();
    return nullptr;
}

QString tooBigForImport()
{
    return QStringLiteral("workbook ini terlalu besar untuk diimpor; bagilah datanya menjadi "
                          "beberapa file yang lebih kecil, lalu impor satu per satu");
}

QString generalNumberText(double value)
{
    if (!std::isfinite(value))
        return QString();
    if (value == 0)
        return QStringLiteral("0");
    // Every whole number up to 2^53 is held exactly, so all its digits are true ones: a
    // sixteen-digit NIK keeps its last digit.
    if (std::fabs(value) <= kExactWhole && value == std::trunc(value))
        return QString::number(qint64(value));
    char text[64];
    const std::to_chars_result scientific =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    char *e = std::find(text, scientific.ptr, 'e');
    // The digits end at scientific.ptr: nothing after them is terminated or cleared.
    const char *digits = e + 1 < scientific.ptr && e[1] == '+' ? e + 2 : e + 1;
    int exponent = 0;
    std::from_chars(digits, scientific.ptr, exponent);
    // The General layout: an exponent from 1E+15 up and below 1E-04, else plain digits.
    if (exponent < -4 || exponent >= 15) {
        *e = 'E';
        return QString::fromLatin1(text, scientific.ptr - text);
    }
    const std::to_chars_result fixed =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return QString::fromLatin1(text, fixed.ptr - text);
}

QString cellDateText(double serial, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0)
        return generalNumberText(serial);
    const qint64 seconds = std::llround(serial * 86400.0);
    const qint64 days = seconds / 86400;
    const int secondOfDay = int(seconds % 86400);
    if (days > LastSerialDay)
        return generalNumberText(serial);

    QString date;
    if (date1904) {
        const QDate d = QDate(1904, 1, 1).addDays(days);
        date = QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
    } else if (days == 0) {
        date = QStringLiteral("1/0/1900");
    } else if (days == 60) {
        // The 1900 system counts a 29 February 1900 that never was.
        date = QStringLiteral("2/29/1900");
    } else {
        const QDate d = days < 60 ? QDate(1899, 12, 31).addDays(days)
                                  : QDate(1899, 12, 30).addDays(days);
        date = QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
    }
    if (secondOfDay == 0)
        return date;
    const QTime time = QTime(0, 0).addSecs(secondOfDay);
    return date + QLatin1Char(' ') + QLocale::c().toString(time, QStringLiteral("h:mm:ss AP"));
}

QString readSheetColumns(SpreadsheetReader &reader, const QString &sheet,
                         const QStringList &wanted, const SheetRecordHandler &record)
{
    // Each wanted place and the column it reads, by column: a row is then read by walking
    // its cells and these side by side, in the cells it holds and not up to its last column.
    struct Place
    {
        int column;
        int wanted;
    };
    std::vector<Place> places;
    bool heading = true;
    // The readers give every row from row 1 on, an empty one as no cells.
    qint64 sheetRow = 0;
    QStringList picked;
    return reader.readSheet(sheet, [&](const SheetRow &cells) {
        ++sheetRow;
        if (heading) {
            if (cells.isEmpty())
                return true;
            heading = false;
            for (int w = 0; w < wanted.size(); ++w) {
                const QString name = TrimBlanks(wanted.at(w));
                for (const SheetCell &cell : cells) {
                    if (TrimBlanks(cell.text).compare(name, Qt::CaseInsensitive) == 0) {
                        places.push_back({cell.column, w});
                        break;
                    }
                }
            }
            std::stable_sort(places.begin(), places.end(),
                             [](const Place &a, const Place &b) { return a.column < b.column; });
            return true;
        }
        picked.fill(QString(), wanted.size());
        auto place = places.cbegin();
        for (const SheetCell &cell : cells) {
            while (place != places.cend() && place->column < cell.column)
                ++place;
            for (auto at = place; at != places.cend() && at->column == cell.column; ++at)
                picked[at->wanted] = cell.text;
            if (place == places.cend())
                break;
        }
        return record(sheetRow, picked);
    });
}
