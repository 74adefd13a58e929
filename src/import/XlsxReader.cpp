#include "import/XlsxReader.h"

#include "import/SheetRowSink.h"
#include "import/XmlScanner.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <minizip/unzip.h>

#include <functional>
#include <optional>

namespace {

constexpr int ChunkBytes = 64 * 1024;
// The most characters a cell can hold in the spreadsheet programs.
constexpr int MaxCellChars = 32767;

using TokenHandler = std::function<bool(XmlScanner &)>;

QString damaged()
{
    return QStringLiteral("file workbook rusak atau tidak lengkap");
}

// The encoding a part's first bytes tell, by a byte order mark or the declaration; empty
// for UTF-8, which is all the writers we know use.
QByteArray partEncoding(QByteArrayView start)
{
    // UTF-8 holds no zero byte; a UTF-16 '<' has one beside it.
    if (start.startsWith("\xFF\xFE") || start.startsWith(QByteArrayView("<\0", 2)))
        return QByteArrayLiteral("UTF-16LE");
    if (start.startsWith("\xFE\xFF") || start.startsWith(QByteArrayView("\0<", 2)))
        return QByteArrayLiteral("UTF-16BE");
    if (!start.startsWith("<?xml"))
        return QByteArray();
    const qsizetype close = start.indexOf("?>");
    const QByteArrayView declaration = close < 0 ? start : start.first(close);
    qsizetype p = declaration.indexOf("encoding");
    if (p < 0)
        return QByteArray();
    p += 8;
    while (p < declaration.size() && (declaration.at(p) == ' ' || declaration.at(p) == '='))
        ++p;
    if (p >= declaration.size() || (declaration.at(p) != '"' && declaration.at(p) != '\''))
        return QByteArray();
    const char quote = declaration.at(p);
    const qsizetype to = declaration.indexOf(quote, p + 1);
    if (to < 0)
        return QByteArray();
    const QByteArrayView name = declaration.sliced(p + 1, to - p - 1);
    // A declaration read in single bytes says no UTF-16: a writer that made its text in
    // UTF-16 and saved it in UTF-8 leaves that word behind.
    const QByteArray upper = name.toByteArray().toUpper();
    if (upper == "UTF-8" || upper == "UTF8" || upper.startsWith("UTF-16")
        || upper.startsWith("UTF16"))
        return QByteArray();
    return name.toByteArray();
}

// Feeds the part's bytes to the XML scanner as they are inflated and hands every token to
// token, which returns false to stop. An absent part gives missing (when asked for) or an
// error. Sizes are checked against both the zip's own record and our caps, so that a
// hostile file is stopped after at most the cap, not after it is wholly inflated.
QString parsePart(unzFile zip, const QByteArray &part, const TokenHandler &token,
                  bool *missing = nullptr)
{
    if (missing)
        *missing = false;
    if (unzLocateFile(zip, part.constData(), 2) != UNZ_OK) {
        if (missing) {
            *missing = true;
            return QString();
        }
        return QStringLiteral("bagian %1 tidak ada di dalam file")
            .arg(QString::fromUtf8(part));
    }
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return damaged();
    if (info.flag & 1)
        return QStringLiteral("workbook dilindungi password (terenkripsi)");
    const qint64 declared = qint64(info.uncompressed_size);
    if (declared > XlsxReader::MaxPartBytes)
        return QStringLiteral("bagian %1 terlalu besar untuk dibaca")
            .arg(QString::fromUtf8(part));
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return damaged();

    XmlScanner xml;
    // A part in another encoding than UTF-8 is read through this, chunk by chunk.
    std::optional<QStringDecoder> decoder;
    QByteArray buffer(ChunkBytes, Qt::Uninitialized);
    qint64 total = 0;
    qint64 sinceToken = 0;
    bool ended = false;
    bool stopped = false;
    QString error;
    while (!ended && !stopped && error.isEmpty()) {
        for (;;) {
            const XmlScanner::Token type = xml.next();
            if (type == XmlScanner::Token::NeedData)
                break;
            if (type == XmlScanner::Token::Error) {
                error = QStringLiteral("isi %1 rusak").arg(QString::fromUtf8(part));
                break;
            }
            sinceToken = 0;
            if (!token(xml)) {
                stopped = true;
                break;
            }
            if (type == XmlScanner::Token::EndDocument) {
                ended = true;
                break;
            }
        }
        if (ended || stopped || !error.isEmpty() || xml.atEndOfData())
            break;
        if (sinceToken > XlsxReader::MaxTokenBytes) {
            error = QStringLiteral("isi %1 memuat data yang terlalu panjang")
                        .arg(QString::fromUtf8(part));
            break;
        }
        const int n = unzReadCurrentFile(zip, buffer.data(), ChunkBytes);
        if (n < 0) {
            error = damaged();
            break;
        }
        if (n == 0) {
            if (decoder && decoder->hasError())
                error = QStringLiteral("isi %1 rusak").arg(QString::fromUtf8(part));
            xml.endOfData();
            continue;
        }
        const QByteArrayView bytes(buffer.constData(), n);
        if (total == 0) {
            const QByteArray encoding = partEncoding(bytes);
            if (!encoding.isEmpty()) {
                decoder.emplace(encoding.constData());
                if (!decoder->isValid()) {
                    error = QStringLiteral("isi %1 memakai pengodean %2 yang tidak dikenal")
                                .arg(QString::fromUtf8(part), QString::fromLatin1(encoding));
                    break;
                }
            }
        }
        total += n;
        if (total > declared) {
            // More bytes than the zip says it holds: a forged entry.
            error = damaged();
            break;
        }
        if (decoder) {
            const QString text = decoder->decode(bytes);
            if (decoder->hasError()) {
                error = QStringLiteral("isi %1 rusak").arg(QString::fromUtf8(part));
                break;
            }
            xml.addData(text.toUtf8());
        } else {
            xml.addData(bytes);
        }
        sinceToken += n;
    }
    const int closed = unzCloseCurrentFile(zip);
    if (!error.isEmpty() || stopped)
        return error;
    if (!ended || closed != UNZ_OK)
        return damaged();
    return QString();
}

QString attribute(const XmlScanner &xml, QByteArrayView name)
{
    return QString::fromUtf8(xml.attribute(name));
}

bool isStart(const XmlScanner &xml, QByteArrayView name)
{
    return xml.isStartElement() && xml.name() == name;
}

bool isEnd(const XmlScanner &xml, QByteArrayView name)
{
    return xml.isEndElement() && xml.name() == name;
}

// The folder of a part: "xl" for "xl/workbook.xml".
QString folderOf(const QString &part)
{
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

QByteArray resolveTarget(const QString &folder, const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1)).toUtf8();
    const QString joined = folder.isEmpty() ? target : folder + QLatin1Char('/') + target;
    return QDir::cleanPath(joined).toUtf8();
}

struct Relationship
{
    QString type;
    QString target;
};

QString readRelationships(unzFile zip, const QString &part, QHash<QString, Relationship> &out,
                          bool *missing)
{
    const QString folder = folderOf(part);
    const QString name = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    const QString rels = (folder.isEmpty() ? QString() : folder + QLatin1Char('/'))
        + QStringLiteral("_rels/") + name + QStringLiteral(".rels");
    return parsePart(zip, rels.toUtf8(), [&](XmlScanner &xml) {
        if (isStart(xml, "Relationship")) {
            out.insert(attribute(xml, "Id"),
                       {attribute(xml, "Type"),
                        attribute(xml, "Target")});
        }
        return true;
    }, missing);
}

QString relatedPart(const QHash<QString, Relationship> &rels, const QString &folder,
                    QLatin1String typeEnd)
{
    for (const Relationship &r : rels) {
        if (r.type.endsWith(typeEnd))
            return QString::fromUtf8(resolveTarget(folder, r.target));
    }
    return QString();
}

bool isBuiltInDateFormat(int id)
{
    // 27 to 36 and 50 to 58 are the date formats of East Asian locales.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47)
           || (id >= 50 && id <= 58);
}

// A cell stored as an ISO date ("2026-12-14T13:05:00") gives the text of its day number.
QString isoDateCellText(const QString &value)
{
    QDateTime moment = QDateTime::fromString(value.trimmed(), Qt::ISODate);
    if (!moment.isValid()) {
        const QDate day = QDate::fromString(value.trimmed(), Qt::ISODate);
        if (!day.isValid())
            return value;
        moment = QDateTime(day, QTime(0, 0));
    }
    const qint64 days = QDate(1899, 12, 30).daysTo(moment.date());
    return cellDateText(double(days) + moment.time().msecsSinceStartOfDay() / 86400000.0,
                        false);
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// A text as the workbook's XML stores it, its _xHHHH_ escapes decoded: the character of
// that UTF-16 code, by which the formats carry what XML cannot ("a_x0001_b" reads
// "a\x01b"), and "_x005F_" the "_" of a text that only looks like one ("_x005F_x0001_"
// reads "_x0001_").
QString decodedCellText(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString decoded;
    decoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'_' && i + 6 < text.size() && text.at(i + 1) == u'x'
            && text.at(i + 6) == u'_') {
            int unit = 0;
            for (qsizetype d = i + 2; d < i + 6 && unit >= 0; ++d) {
                const int digit = hexDigit(text.at(d));
                unit = digit < 0 ? -1 : unit * 16 + digit;
            }
            if (unit >= 0) {
                decoded += QChar(char16_t(unit));
                i += 6;
                continue;
            }
        }
        decoded += text.at(i);
    }
    return decoded;
}

// The workbook names a table of texts that its cells point into: without it they would all
// read as empty.
QString sharedStringsMissing(const QByteArray &part)
{
    return QStringLiteral("file workbook rusak: bagian %1 tidak ada di dalam file")
        .arg(QString::fromUtf8(part));
}

} // namespace

bool isDateFormatCode(const QString &code)
{
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('"')) {
            const int close = code.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0)
                return false;
            i = close;
        } else if (c == QLatin1Char('[')) {
            const int close = code.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0)
                return false;
            i = close;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
        } else if (QStringLiteral("dmyhsDMYHS").contains(c)) {
            return true;
        }
    }
    return false;
}

int cellReferenceColumn(QByteArrayView reference)
{
    int column = 0;
    for (const char c : reference) {
        const char u = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        if (u < 'A' || u > 'Z')
            break;
        // Saturate: any column past the limit is refused alike.
        if (column <= XlsxReader::MaxColumns)
            column = column * 26 + (u - 'A' + 1);
    }
    return column;
}

XlsxReader::~XlsxReader()
{
    if (m_zip)
        unzClose(static_cast<unzFile>(m_zip));
}

std::unique_ptr<XlsxReader> XlsxReader::open(const QString &path, QString &error)
{
    std::unique_ptr<XlsxReader> reader(new XlsxReader);
    reader->m_zip = unzOpen64(QFile::encodeName(path).constData());
    if (!reader->m_zip) {
        error = damaged();
        return nullptr;
    }
    error = reader->readWorkbook();
    if (!error.isEmpty())
        return nullptr;
    return reader;
}

QString XlsxReader::readWorkbook()
{
    const auto zip = static_cast<unzFile>(m_zip);
    QHash<QString, Relationship> packageRels;
    bool missing = false;
    QString error = readRelationships(zip, QStringLiteral("_rels/.rels"), packageRels, &missing);
    if (!error.isEmpty())
        return error;
    QString workbook = relatedPart(packageRels, QString(), QLatin1String("/officeDocument"));
    if (workbook.isEmpty())
        workbook = QStringLiteral("xl/workbook.xml");

    struct Named
    {
        QString name;
        QString id;
    };
    QList<Named> named;
    error = parsePart(zip, workbook.toUtf8(), [&](XmlScanner &xml) {
        if (isStart(xml, "workbookPr")) {
            const QString flag = attribute(xml, "date1904");
            m_date1904 = flag == QLatin1String("1") || flag == QLatin1String("true");
        } else if (isStart(xml, "sheet")) {
            named.append({attribute(xml, "name"),
                          attribute(xml, "id")});
        }
        return true;
    }, &missing);
    if (!error.isEmpty())
        return error;
    if (missing)
        return QStringLiteral("file zip ini bukan workbook Excel (tidak ada workbook.xml)");

    QHash<QString, Relationship> rels;
    error = readRelationships(zip, workbook, rels, nullptr);
    if (!error.isEmpty())
        return error;
    const QString folder = folderOf(workbook);
    for (const Named &n : named) {
        const auto r = rels.constFind(n.id);
        // Chart and macro sheets hold no rows to import.
        if (r == rels.constEnd() || !r->type.endsWith(QLatin1String("/worksheet")))
            continue;
        m_sheets.append({n.name, resolveTarget(folder, r->target)});
    }

    // The texts and styles wait for the first sheet read; a table of texts that the
    // workbook names and the zip lacks is refused here already.
    m_sharedStringsPart = relatedPart(rels, folder, QLatin1String("/sharedStrings")).toUtf8();
    m_stylesPart = relatedPart(rels, folder, QLatin1String("/styles")).toUtf8();
    if (!m_sharedStringsPart.isEmpty()
        && unzLocateFile(zip, m_sharedStringsPart.constData(), 2) != UNZ_OK)
        return sharedStringsMissing(m_sharedStringsPart);
    return QString();
}

QString XlsxReader::loadTextsAndStyles()
{
    if (m_loaded)
        return m_loadFailure;
    m_loaded = true;
    if (!m_sharedStringsPart.isEmpty())
        m_loadFailure = readSharedStrings(m_sharedStringsPart);
    if (m_loadFailure.isEmpty() && !m_stylesPart.isEmpty())
        m_loadFailure = readStyles(m_stylesPart);
    if (!m_loadFailure.isEmpty()) {
        m_sharedStrings.clear();
        m_dateStyles.clear();
    }
    return m_loadFailure;
}

QString XlsxReader::readSharedStrings(const QByteArray &part)
{
    QByteArray current;
    bool inText = false;
    bool inPhonetic = false;
    qint64 chars = 0;
    QString error;
    bool missing = false;
    const QString parsed = parsePart(static_cast<unzFile>(m_zip), part,
                                     [&](XmlScanner &xml) {
        if (xml.isCharacters()) {
            if (inText && !inPhonetic) {
                current.append(xml.text());
                chars += utf16Length(xml.text());
                if (chars > MaxSharedStringChars) {
                    error = QStringLiteral("daftar teks di dalam workbook terlalu besar");
                    return false;
                }
            }
        } else if (xml.isStartElement()) {
            if (xml.name() == "si")
                current.truncate(0);
            else if (xml.name() == "t")
                inText = true;
            else if (xml.name() == "rPh")
                inPhonetic = true;
        } else if (xml.isEndElement()) {
            if (xml.name() == "si") {
                if (m_sharedStrings.size() >= MaxSharedStrings) {
                    error = QStringLiteral("daftar teks di dalam workbook terlalu besar");
                    return false;
                }
                m_sharedStrings.append(decodedCellText(QString::fromUtf8(current)));
            }
            else if (xml.name() == "t")
                inText = false;
            else if (xml.name() == "rPh")
                inPhonetic = false;
        }
        return true;
    }, &missing);
    if (missing)
        return sharedStringsMissing(part);
    return error.isEmpty() ? parsed : error;
}

QString XlsxReader::readStyles(const QByteArray &part)
{
    QHash<int, bool> customDate;
    QList<int> cellFormats;
    bool inCellXfs = false;
    bool missing = false;
    const QString error = parsePart(static_cast<unzFile>(m_zip), part,
                                    [&](XmlScanner &xml) {
        if (isStart(xml, "numFmt")) {
            customDate.insert(attribute(xml, "numFmtId").toInt(),
                              isDateFormatCode(attribute(xml, "formatCode")));
        } else if (isStart(xml, "cellXfs")) {
            inCellXfs = true;
        } else if (isEnd(xml, "cellXfs")) {
            inCellXfs = false;
        } else if (inCellXfs && isStart(xml, "xf")) {
            cellFormats.append(attribute(xml, "numFmtId").toInt());
        }
        return true;
    }, &missing);
    for (const int id : cellFormats)
        m_dateStyles.append(isBuiltInDateFormat(id) || customDate.value(id, false));
    return error;
}

QStringList XlsxReader::sheetNames() const
{
    QStringList names;
    for (const Sheet &s : m_sheets)
        names.append(s.name);
    return names;
}

QString XlsxReader::readSheet(const QString &sheet, const SheetRowHandler &row)
{
    const Sheet *found = nullptr;
    for (const Sheet &s : m_sheets) {
        if (s.name == sheet)
            found = &s;
    }
    if (!found)
        return QStringLiteral("sheet %1 tidak ada di dalam workbook").arg(sheet);
    const QString failure = loadTextsAndStyles();
    if (!failure.isEmpty())
        return failure;

    enum class Collect { Nothing, Value, InlineText };
    // A cell's t attribute; any other reads as a number.
    enum class Type { Number, InlineText, Shared, Text, Date, Error, Boolean };
    const auto typeOf = [](QByteArrayView t) {
        if (t == "s")
            return Type::Shared;
        if (t == "inlineStr")
            return Type::InlineText;
        if (t == "str")
            return Type::Text;
        if (t == "d")
            return Type::Date;
        if (t == "e")
            return Type::Error;
        if (t == "b")
            return Type::Boolean;
        return Type::Number;
    };
    SheetRowSink sink(row);
    qint64 lastRow = 0;
    qint64 rowNumber = 0;
    bool inRow = false;
    bool inInline = false;
    bool inPhonetic = false;
    Collect collect = Collect::Nothing;
    QStringList cells;
    int lastColumn = 0;
    int column = 0;
    Type type = Type::Number;
    int style = 0;
    // The cell's text as the sheet holds it, in UTF-8, and its length in UTF-16 units.
    QByteArray value;
    QByteArray inlineText;
    qsizetype valueUnits = 0;
    qsizetype inlineUnits = 0;
    QString error;

    const auto cellText = [&]() -> QString {
        if (type == Type::InlineText)
            return decodedCellText(QString::fromUtf8(inlineText));
        if (type == Type::Shared) {
            const QByteArrayView trimmed = QByteArrayView(value).trimmed();
            if (trimmed.isEmpty())
                return QString();
            bool ok = false;
            const qint64 index = trimmed.toLongLong(&ok);
            if (ok && index >= 0 && index < m_sharedStrings.size())
                return m_sharedStrings.at(index);
            // A text the workbook does not hold: reading it as empty would pass a damaged
            // file off as a whole one.
            error = QStringLiteral("file workbook rusak: sel di baris %1 menunjuk teks nomor "
                                   "%2, yang tidak ada di dalam file")
                        .arg(rowNumber).arg(QString::fromUtf8(trimmed));
            return QString();
        }
        const QString text = QString::fromUtf8(value);
        if (type == Type::Text)
            return decodedCellText(text);
        if (type == Type::Date)
            return isoDateCellText(text);
        if (type == Type::Error || text.isEmpty())
            return QString();
        if (type == Type::Boolean)
            return QStringView(text).trimmed() == QLatin1String("1") ? QStringLiteral("TRUE")
                                                                       : QStringLiteral("FALSE");
        bool ok = false;
        const double number = QStringView(text).trimmed().toDouble(&ok);
        if (!ok)
            return text;
        if (style >= 0 && style < m_dateStyles.size() && m_dateStyles.at(style))
            return cellDateText(number, m_date1904);
        return generalNumberText(number);
    };

    const QString parsed = parsePart(static_cast<unzFile>(m_zip), found->part,
                                     [&](XmlScanner &xml) {
        if (xml.isCharacters()) {
            const bool inValue = collect == Collect::Value;
            if (inValue || (collect == Collect::InlineText && !inPhonetic)) {
                (inValue ? value : inlineText).append(xml.text());
                qsizetype &units = inValue ? valueUnits : inlineUnits;
                units += utf16Length(xml.text());
                if (units > MaxCellChars) {
                    error = QStringLiteral("sel di baris %1 terlalu panjang").arg(rowNumber);
                    return false;
                }
            }
            return true;
        }
        if (xml.isStartElement()) {
            const QByteArrayView name = xml.name();
            if (name == "row") {
                const QByteArrayView r = xml.attribute("r");
                rowNumber = r.isEmpty() ? lastRow + 1 : r.toLongLong();
                if (rowNumber > MaxRows) {
                    error = QStringLiteral("baris %1 melewati batas %2 baris")
                                .arg(rowNumber).arg(MaxRows);
                    return false;
                }
                if (rowNumber <= lastRow) {
                    error = damaged();
                    return false;
                }
                inRow = true;
                cells.clear();
                lastColumn = 0;
            } else if (inRow && name == "c") {
                const QByteArrayView r = xml.attribute("r");
                column = r.isEmpty() ? lastColumn + 1 : cellReferenceColumn(r);
                if (column > MaxColumns) {
                    error = QStringLiteral("sel %1 melewati kolom terakhir XFD")
                                .arg(QString::fromUtf8(r));
                    return false;
                }
                if (column < 1) {
                    error = damaged();
                    return false;
                }
                type = typeOf(xml.attribute("t"));
                style = xml.attribute("s").toInt();
                // Emptied, not released: the next cell's text goes into the same buffers.
                value.truncate(0);
                inlineText.truncate(0);
                valueUnits = 0;
                inlineUnits = 0;
            } else if (name == "v") {
                collect = Collect::Value;
            } else if (name == "is") {
                inInline = true;
            } else if (inInline && name == "t") {
                collect = Collect::InlineText;
            } else if (name == "rPh") {
                inPhonetic = true;
            }
            return true;
        }
        if (xml.isEndElement()) {
            const QByteArrayView name = xml.name();
            if (name == "v" || name == "t") {
                collect = Collect::Nothing;
            } else if (name == "is") {
                inInline = false;
            } else if (name == "rPh") {
                inPhonetic = false;
            } else if (inRow && name == "c") {
                while (cells.size() < column)
                    cells.append(QString());
                cells[column - 1] = cellText();
                if (!error.isEmpty())
                    return false;
                lastColumn = column;
            } else if (inRow && name == "row") {
                inRow = false;
                lastRow = rowNumber;
                if (!sink.add(rowNumber, cells))
                    return false;
            }
        }
        return true;
    });
    return error.isEmpty() ? parsed : error;
}
