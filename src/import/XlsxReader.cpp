/*
 * Reads the rows of one sheet out of an .xlsx workbook, which is a zip of XML parts, by inflating
 * each part in pieces through an event parser. Opening follows the package relationships to the
 * workbook part and lists its worksheets; the shared texts and styles are loaded once, when the
 * first existing sheet is read. A sheet's cells are then gathered in memory and handed on in row
 * order only after its part has parsed to the end. The one zip handle has a single current entry,
 * so parts are read one after another, never nested. The reading functions return an error text,
 * and an empty one means success.
 */
#include "import/XlsxReader.h"

#include "import/SheetRowSink.h"
#include "import/XmlPartReader.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>

#include <minizip/unzip.h>

#include <algorithm>
#include <deque>
#include <numeric>
#include <vector>

namespace {

// The size of the first read of a part, and the size asked of the XML reader for each later piece.
constexpr qint64 ChunkBytes = 64 * 1024;

QString damaged()
{
    return QStringLiteral("file workbook rusak atau tidak lengkap");
}

QString partName(const QByteArray &part)
{
    return QString::fromUtf8(part);
}

// The element a part starts with, in the format's namespace.
struct PartRoot
{
    // The first start element must match both the namespace and the local name.
    XmlSpace space;
    QByteArrayView local;
};

// Inflates the part and hands its XML to libexpat as it comes, each event to handler, which
// returns false to stop. An absent part gives missing (when asked for) or an error. Sizes
// are checked against both the zip's own record and our caps, so that a hostile file is
// stopped after at most the cap, not after it is wholly inflated. A part that does not
// start with its root is damaged: without the format's namespace it would read as one that
// holds nothing.
QString parsePart(unzFile zip, const QByteArray &part, const XmlEventHandler &handler,
                  bool *missing, PartRoot root)
{
    if (missing)
        *missing = false;
    // The 2 makes minizip compare names without regard to case, so "xl/SharedStrings.xml" is found
    // under "xl/sharedStrings.xml".
    if (unzLocateFile(zip, part.constData(), 2) != UNZ_OK) {
        if (missing) {
            *missing = true;
            // An absent part looks like success here, so a caller that passes missing has to look
            // at it as well as at the returned text.
            return QString();
        }
        return QStringLiteral("bagian %1 tidak ada di dalam file").arg(partName(part));
    }
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return damaged();
    // Bit 0 of a zip entry's flags marks it as encrypted. Testing it before the entry is opened
    // gives the user the real reason instead of a general damage message.
    if (info.flag & 1)
        return QStringLiteral("workbook dilindungi password (terenkripsi)");
    // The zip's size is unsigned 64-bit; one past the signed range turns negative here, which is
    // why the check below also refuses values under zero.
    const qint64 declared = qint64(info.uncompressed_size);
    if (declared > XlsxReader::MaxPartBytes || declared < 0)
        return QStringLiteral("bagian %1 terlalu besar untuk dibaca").arg(partName(part));
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return damaged();

    // The first piece tells the reader the part's encoding.
    QByteArray first(int(ChunkBytes), Qt::Uninitialized);
    int n = unzReadCurrentFile(zip, first.data(), unsigned(ChunkBytes));
    QString error;
    XmlPartReader::Status status = XmlPartReader::Status::Damaged;
    if (n < 0) {
        error = damaged();
    } else {
        first.truncate(n);
        // Only the first start element is held against root; later ones go straight to the
        // handler.
        bool rootSeen = false;
        XmlPartReader xml([&](const XmlEvent &event) {
            if (!rootSeen && event.kind() == XmlEvent::Kind::Start) {
                rootSeen = true;
                if (!event.isStart(root.space, root.local)) {
                    // Returning false makes the parser stop, and the text set here is what
                    // parsePart then returns.
                    error = damaged();
                    return false;
                }
            }
            return handler(event);
        }, first);
        // The first piece counts too. If it alone exceeds the declared size, the check in the loop
        // still catches it, since that runs after the next read even when the read gives 0 bytes.
        qint64 total = n;
        // A read of 0 bytes means the entry has ended, so an empty part is fed as its own last
        // piece and the loop below does not run.
        status = xml.feed(first, n == 0);
        first = QByteArray();
        while (status == XmlPartReader::Status::Reading && n > 0) {
            // The reader chooses the size of the next piece. A size past MaxTokenBytes is refused
            // before a buffer for it is requested.
            const qint64 wanted = xml.nextPieceBytes(ChunkBytes);
            if (wanted > XlsxReader::MaxTokenBytes) {
                error = QStringLiteral("isi %1 memuat data yang terlalu panjang")
                            .arg(partName(part));
                break;
            }
            // The bytes are inflated straight into the parser's own buffer, so buffer(), the read
            // and parse() must follow each other in this order.
            char *buffer = xml.buffer(int(wanted));
            if (!buffer) {
                error = QStringLiteral("memori tidak cukup untuk membaca file");
                break;
            }
            n = unzReadCurrentFile(zip, buffer, unsigned(wanted));
            if (n < 0) {
                error = damaged();
                break;
            }
            total += n;
            if (total > declared) {
                // More bytes than the zip says it holds: a forged entry.
                error = damaged();
                break;
            }
            // The end is told to the parser by a last piece of 0 bytes. With pieces of 64 KiB, a
            // part of 100000 bytes is read as 65536, 34464 and 0.
            status = xml.parse(n, n == 0);
        }
        // An error set in the loop or by the root check is more exact than the parser's status, so
        // the status is turned into words only when there is none.
        if (error.isEmpty()) {
            if (status == XmlPartReader::Status::Damaged)
                error = QStringLiteral("isi %1 rusak").arg(partName(part));
            else if (status == XmlPartReader::Status::UnknownEncoding)
                error = QStringLiteral("isi %1 memakai pengodean %2 yang tidak dikenal")
                            .arg(partName(part), QString::fromLatin1(xml.unknownEncoding()));
        }
    }
    // Closing also compares the checksum once the entry is read to its end, so its result matters.
    // It is called on success and failure alike, because the handle is used again for the next
    // part.
    const int closed = unzCloseCurrentFile(zip);
    // A handler that stopped the parse gives an empty text here unless the root check failed. Such
    // a handler keeps its own error, and its caller must look at that one too. The close result is
    // passed over, as a part left half read has no full checksum.
    if (!error.isEmpty() || status == XmlPartReader::Status::Stopped)
        return error;
    if (status != XmlPartReader::Status::Done || closed != UNZ_OK)
        return damaged();
    return QString();
}

QString attributeText(const XmlEvent &event, QByteArrayView name,
                      XmlSpace space = XmlSpace::None)
{
    return QString::fromUtf8(event.attribute(name, space));
}

// The folder of a part: "xl" for "xl/workbook.xml".
QString folderOf(const QString &part)
{
    // A name with no slash lies at the top of the package and gives an empty folder.
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

// Turns a relationship's target into a zip entry name. A target with a leading slash counts from
// the package root, any other from the folder of the part that names it: "worksheets/sheet1.xml"
// in "xl" gives "xl/worksheets/sheet1.xml", and "/xl/styles.xml" gives "xl/styles.xml". cleanPath
// resolves "." and ".." steps, which entry names do not hold.
QByteArray resolveTarget(const QString &folder, const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1)).toUtf8();
    const QString joined = folder.isEmpty() ? target : folder + QLatin1Char('/') + target;
    return QDir::cleanPath(joined).toUtf8();
}

// One link from a part to another, held under its Id. The target stays as written until
// resolveTarget joins it to a folder.
struct Relationship
{
    QString type;
    QString target;
};

// Relationships of a part lie in a _rels folder beside it: "xl/workbook.xml" has
// "xl/_rels/workbook.xml.rels", and the empty name, which stands for the package, has
// "_rels/.rels". Passing a null missing makes their absence an error.
QString readRelationships(unzFile zip, const QString &part, QHash<QString, Relationship> &out,
                          bool *missing)
{
    const QString folder = folderOf(part);
    const QString name = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    const QString rels = (folder.isEmpty() ? QString() : folder + QLatin1Char('/'))
        + QStringLiteral("_rels/") + name + QStringLiteral(".rels");
    return parsePart(zip, rels.toUtf8(), [&](const XmlEvent &event) {
        if (event.isStart(XmlSpace::Package, "Relationship")) {
            // An Id given twice keeps its last entry.
            out.insert(attributeText(event, "Id"),
                       {attributeText(event, "Type"), attributeText(event, "Target")});
        }
        return true;
    }, missing, {XmlSpace::Package, "Relationships"});
}

// Finds a part by the end of its relationship type, because the part of the URI before it differs
// between the strict and transitional forms of the format. Gives an empty text when nothing
// matches. The hash has no fixed order, so the result is certain only when a single entry has that
// type.
QString relatedPart(const QHash<QString, Relationship> &rels, const QString &folder,
                    QLatin1String typeEnd)
{
    for (const Relationship &r : rels) {
        if (r.type.endsWith(typeEnd))
            return QString::fromUtf8(resolveTarget(folder, r.target));
    }
    return QString();
}

// Built-in formats are known by their id alone and need no format code in the styles part, so
// isDateFormatCode cannot judge them. Id 14 is a date, while 2, a plain two-decimal number, is
// not.
bool isBuiltInDateFormat(int id)
{
    // 27 to 36 and 50 to 58 are the date formats of East Asian locales.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47)
           || (id >= 50 && id <= 58);
}

// A cell stored as an ISO date ("2026-12-14T13:05:00") gives the text of its day number.
QString isoDateCellText(const QString &value)
{
    // Text that reads neither as a moment nor as a plain date is returned unchanged, so the user
    // still sees what the cell holds.
    QDateTime moment = QDateTime::fromString(value.trimmed(), Qt::ISODate);
    if (!moment.isValid()) {
        const QDate day = QDate::fromString(value.trimmed(), Qt::ISODate);
        if (!day.isValid())
            return value;
        moment = QDateTime(day, QTime(0, 0));
    }
    // Days are counted from 1899-12-30, so 2026-12-14 is day 46370. The time adds its share of
    // 86400000 ms: 13:05 is 47100000 ms, or about 0.545. The false goes with this fixed start,
    // whatever date system the workbook itself uses.
    const qint64 days = QDate(1899, 12, 30).daysTo(moment.date());
    return cellDateText(double(days) + moment.time().msecsSinceStartOfDay() / 86400000.0,
                        false);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The UTF-16 unit of an escape "_xHHHH_" at text[at], or -1 when there is none.
int escapeAt(QByteArrayView text, qsizetype at)
{
    // An escape is seven characters long, so the character at at + 6 must exist. This also covers
    // an at that lies at the end of the text, as when appendDecoded looks for a second half after
    // the last escape.
    if (at + 6 >= text.size() || text.at(at) != '_' || text.at(at + 1) != 'x'
        || text.at(at + 6) != '_')
        return -1;
    // Four hex digits give 0 to 0xFFFF, so a found unit can never be mistaken for the -1 of no
    // escape.
    int unit = 0;
    for (qsizetype d = at + 2; d < at + 6; ++d) {
        const int digit = hexDigit(text.at(d));
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// Writes one code point as one to four bytes, the lead byte first and then six bits in each
// following byte: 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC. Surrogate halves are not
// checked here; appendDecoded keeps them out.
void appendUtf8(QByteArray &out, char32_t c)
{
    if (c < 0x80) {
        out.append(char(c));
    } else if (c < 0x800) {
        out.append(char(0xC0 | (c >> 6)));
        out.append(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.append(char(0xE0 | (c >> 12)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    } else {
        out.append(char(0xF0 | (c >> 18)));
        out.append(char(0x80 | ((c >> 12) & 0x3F)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    }
}

// A text as the workbook's XML stores it, its _xHHHH_ escapes decoded: the character of
// that UTF-16 code, by which the formats carry what XML cannot ("a_x0001_b" reads
// "a\x01b"), and "_x005F_" the "_" of a text that only looks like one ("_x005F_x0001_"
// reads "_x0001_"). Two escapes of a surrogate pair make one character; half a pair, as a
// writer that cut the text leaves it, is dropped.
void appendDecoded(QByteArray &out, QByteArrayView text)
{
    qsizetype from = 0;
    for (;;) {
        // Bytes from from onwards are not yet written; everything before it is done.
        const qsizetype at = text.indexOf("_x", from);
        if (at < 0) {
            out.append(text.sliced(from));
            return;
        }
        const int unit = escapeAt(text, at);
        if (unit < 0) {
            // Only the "_" is passed on and the search resumes at the "x", so an escape that
            // begins inside the failed match is still found: "_x_x0041_" reads "_xA".
            out.append(text.sliced(from, at + 1 - from));
            from = at + 1;
            continue;
        }
        out.append(text.sliced(from, at - from));
        // Moving past all seven characters keeps a decoded "_" from being read again as the start
        // of another escape.
        from = at + 7;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const int low = escapeAt(text, from);
            // Units D83D and DE00 make 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. If the next
            // escape is no low half, from stays where it is and that escape is decoded on its own
            // in the next round.
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10)
                                    + (char32_t(low) - 0xDC00));
                from += 7;
            }
        } else if (unit < 0xDC00 || unit > 0xDFFF) {
            appendUtf8(out, char32_t(unit));
        }
    }
}

QByteArray decoded(QByteArrayView text)
{
    if (!text.contains("_x"))
        return text.toByteArray();
    QByteArray out;
    // Decoding never lengthens a text: seven bytes become at most three, and a pair of fourteen
    // becomes four, so this one allocation is enough.
    out.reserve(text.size());
    appendDecoded(out, text);
    return out;
}

// The workbook names a table of texts that its cells point into: without it they would all
// read as empty.
QString sharedStringsMissing(const QByteArray &part)
{
    return QStringLiteral("file workbook rusak: bagian %1 tidak ada di dalam file")
        .arg(partName(part));
}

// The cells of one sheet as its part gives them, kept until the part is read to its end:
// rows may come in any order, and are handed on by their numbers, as the spreadsheet
// programs place them.
class SheetCells
{
public:
    // Texts that are no shared ones are kept here, flagged in Cell::text.
    static constexpr quint32 OwnText = 0x80000000u;

    // Three numbers for each cell keep large sheets small. A shared text is held by index and not
    // copied, so deliver must be given the same table that the indexes were checked against.
    struct Cell
    {
        // Rows and columns count from 1 here; deliver lowers the column to count from 0.
        quint32 row;
        quint32 column;
        quint32 text; // a shared text's index, or OwnText | the index of an own text
    };

    void addShared(quint32 row, quint32 column, quint32 index)
    {
        add({row, column, index});
    }
    void addOwn(quint32 row, quint32 column, QByteArrayView text)
    {
        m_bytes += text.size();
        m_texts.addUtf8Cell(text);
        // The index is that of the text just added, so addUtf8Cell has to run first.
        add({row, column, OwnText | quint32(m_texts.rowCount() - 1)});
    }
    // What the kept cells take.
    qint64 bytes() const { return m_bytes + qint64(m_cells.size()) * qint64(sizeof(Cell)); }

    // Hands the rows on by their numbers; a cell given twice reads as its last.
    bool deliver(SheetRowSink &sink, const CompactRows &shared) const
    {
        // Filled only when cells came out of order. It sorts positions and leaves the cells where
        // they are. The sort is stable, so cells with the same row and column stay in the order
        // they came, which is what lets the last one win.
        std::vector<quint32> order;
        if (!m_inOrder) {
            order.resize(m_cells.size());
            std::iota(order.begin(), order.end(), 0u);
            std::stable_sort(order.begin(), order.end(), [this](quint32 a, quint32 b) {
                const Cell &x = m_cells[a];
                const Cell &y = m_cells[b];
                return x.row != y.row ? x.row < y.row : x.column < y.column;
            });
        }
        const auto cellAt = [&](size_t i) -> const Cell & {
            return m_inOrder ? m_cells[i] : m_cells[order[i]];
        };
        SheetRow cells;
        for (size_t i = 0; i < m_cells.size();) {
            const quint32 row = cellAt(i).row;
            // Each round gathers the cells of one row. A row number with no kept cell does not
            // reach the sink from here, so after rows 1 and 5 the sink gets just those two
            // numbers.
            cells.clear();
            for (; i < m_cells.size() && cellAt(i).row == row; ++i) {
                const Cell &cell = cellAt(i);
                // Cells of the same place now stand next to each other. Each is skipped while
                // another follows, so B2 given as "x" and then "y" hands on "y".
                if (i + 1 < m_cells.size() && cellAt(i + 1).row == row
                    && cellAt(i + 1).column == cell.column)
                    continue;
                // The top bit tells which table the text is in and must be taken off before the
                // index is used.
                const QByteArrayView text = cell.text & OwnText
                    ? m_texts.cellUtf8(int(cell.text & ~OwnText), 0)
                    : shared.cellUtf8(int(cell.text), 0);
                cells.append({int(cell.column) - 1, QString::fromUtf8(text)});
            }
            if (!sink.add(row, cells))
                return false;
        }
        return true;
    }

private:
    // Notes whether the cells still ascend strictly by row and then column. One cell out of place,
    // or a repeated one, clears the flag for good, and deliver then sorts.
    void add(const Cell &cell)
    {
        if (!m_cells.empty()) {
            const Cell &last = m_cells.back();
            if (last.row > cell.row || (last.row == cell.row && last.column >= cell.column))
                m_inOrder = false;
        }
        m_cells.push_back(cell);
    }

    // A deque grows by blocks, so adding a cell does not move those already kept.
    std::deque<Cell> m_cells;
    CompactRows m_texts;
    // Counts only the bytes of own texts; bytes() adds the cells themselves.
    qint64 m_bytes = 0;
    bool m_inOrder = true;
};

} // namespace

// Looks for a date or time letter outside the literal parts of a format code. "yyyy-mm-dd" is a
// date at its first letter; "[Red]0.00" is not, since the bracket is skipped whole. A quote or
// bracket that never closes makes the code no date.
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
            // These three signs take the next character as a literal, a width or a filler, so it
            // must not count as a date letter: "\d0" is a number format.
            ++i;
        } else if (QStringLiteral("dmyhsDMYHS").contains(c)) {
            return true;
        }
    }
    return false;
}

// Splits a reference such as "$AB$12" into column 28 (1 * 26 + 2) and row 12, both counted from 1.
// Letters are required, but digits are not: "AB" succeeds with row 0, which readSheet takes as no
// row given. The limits are not enforced here, so the caller must compare both results with them.
bool parseCellReference(QByteArrayView reference, int &column, qint64 &row)
{
    column = 0;
    row = 0;
    qsizetype at = 0;
    if (at < reference.size() && reference.at(at) == '$')
        ++at;
    const qsizetype letters = at;
    for (; at < reference.size(); ++at) {
        const char c = reference.at(at);
        const char u = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        if (u < 'A' || u > 'Z')
            break;
        // Saturate: any column past the limit is refused alike.
        if (column <= XlsxReader::MaxColumns)
            column = column * 26 + (u - 'A' + 1);
    }
    if (at == letters)
        return false;
    if (at < reference.size() && reference.at(at) == '$')
        ++at;
    for (; at < reference.size(); ++at) {
        const char c = reference.at(at);
        if (c < '0' || c > '9')
            return false;
        // The row stops growing once it is past the limit, so a long run of digits cannot overflow
        // it and is still seen as too large.
        if (row <= XlsxReader::MaxRows)
            row = row * 10 + (c - '0');
    }
    return true;
}

XlsxReader::~XlsxReader()
{
    // The handle is null when the file could not be opened.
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
    // On failure the reader is destroyed on return, which closes the zip. On success error is left
    // empty.
    error = reader->readWorkbook();
    if (!error.isEmpty())
        return nullptr;
    return reader;
}

// Goes from the package relationships to the workbook part, then to the workbook's own
// relationships, and joins the two lists into m_sheets. No sheet is parsed here.
QString XlsxReader::readWorkbook()
{
    const auto zip = static_cast<unzFile>(m_zip);
    QHash<QString, Relationship> packageRels;
    bool missing = false;
    // The package's own relationships, those of the part with no name: _rels/.rels.
    QString error = readRelationships(zip, QString(), packageRels, &missing);
    if (!error.isEmpty())
        return error;
    // A package without its relationships, or with none of this type, is still tried under the
    // usual name of the workbook part.
    QString workbook = relatedPart(packageRels, QString(), QLatin1String("/officeDocument"));
    if (workbook.isEmpty())
        workbook = QStringLiteral("xl/workbook.xml");

    struct Named
    {
        QString name;
        QString id;
    };
    // The sheets are only noted here and resolved later, because the relationships lie in another
    // entry and a second parsePart inside this handler would move the zip away from the one being
    // read.
    QList<Named> named;
    error = parsePart(zip, workbook.toUtf8(), [&](const XmlEvent &event) {
        if (event.isStart(XmlSpace::Sheet, "workbookPr")) {
            // An absent attribute matches neither spelling of true and leaves the 1900 date system
            // in force.
            const QByteArrayView flag = event.attribute("date1904");
            m_date1904 = flag == "1" || flag == "true";
        } else if (event.isStart(XmlSpace::Sheet, "sheet")) {
            named.append({attributeText(event, "name"),
                          attributeText(event, "id", XmlSpace::Relationships)});
        }
        return true;
    }, &missing, {XmlSpace::Sheet, "workbook"});
    if (!error.isEmpty())
        return error;
    if (missing)
        return QStringLiteral("file zip ini bukan workbook Excel (tidak ada workbook.xml)");

    QHash<QString, Relationship> rels;
    // No missing flag is passed: without these relationships no sheet could be found, so their
    // absence is an error.
    error = readRelationships(zip, workbook, rels, nullptr);
    if (!error.isEmpty())
        return error;
    const QString folder = folderOf(workbook);
    // Going through the list and not the hash keeps the sheets in the workbook's order.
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

// Loads both tables once for the life of the reader. Later calls give the same result, a failure
// included, so no sheet is read after the tables have failed.
QString XlsxReader::loadTextsAndStyles()
{
    if (m_loaded)
        return m_loadFailure;
    // Set before the work, so that a failed load is not tried again.
    m_loaded = true;
    if (!m_sharedStringsPart.isEmpty())
        m_loadFailure = readSharedStrings(m_sharedStringsPart);
    if (m_loadFailure.isEmpty() && !m_stylesPart.isEmpty())
        m_loadFailure = readStyles(m_stylesPart);
    if (!m_loadFailure.isEmpty()) {
        // Drops whatever was read before the failure, so no half-filled table stays in memory.
        m_sharedStrings = CompactRows(1);
        m_dateStyles.clear();
    }
    return m_loadFailure;
}

// Fills m_sharedStrings with one text per si element, in order, since cells refer to them by
// position; an empty item must be added too or later indexes would shift. The runs of a rich text
// are joined, so "ab" and "cd" in two t elements read "abcd". Text inside rPh is a reading aid and
// is left out.
QString XlsxReader::readSharedStrings(const QByteArray &part)
{
    QByteArray current;
    bool inItem = false;
    bool inText = false;
    // A depth and not a flag, so collecting resumes only when the outermost rPh has ended.
    int phonetic = 0;
    qint64 bytes = 0;
    QString error;
    bool missing = false;
    const QString parsed = parsePart(static_cast<unzFile>(m_zip), part,
                                     [&](const XmlEvent &event) {
        switch (event.kind()) {
        case XmlEvent::Kind::Text:
            if (inText && phonetic == 0) {
                current.append(event.text());
                // Each text costs its bytes and its end.
                if (bytes + current.size() > MaxTextBytes) {
                    error = tooBigForImport();
                    return false;
                }
            }
            break;
        case XmlEvent::Kind::Start:
            if (event.space() != XmlSpace::Sheet)
                break;
            if (event.localName() == "si") {
                inItem = true;
                // Keeps the buffer's memory for the next text.
                current.truncate(0);
            } else if (event.localName() == "t") {
                // A t outside an item is ignored.
                inText = inItem;
            } else if (event.localName() == "rPh") {
                ++phonetic;
            }
            break;
        case XmlEvent::Kind::End:
            if (event.space() != XmlSpace::Sheet)
                break;
            if (event.localName() == "si") {
                // Most texts hold no escape: they go in as they are, without a copy.
                const bool escaped = current.contains("_x");
                if (escaped)
                    current = decoded(current);
                bytes += current.size() + qint64(sizeof(quint32));
                // The count limit keeps each index below SheetCells::OwnText, whose bit would
                // otherwise be taken for a flag.
                if (bytes > MaxTextBytes || m_sharedStrings.rowCount() >= 0x7FFFFFFF) {
                    error = tooBigForImport();
                    return false;
                }
                m_sharedStrings.addUtf8Cell(current);
                inItem = false;
            } else if (event.localName() == "t") {
                inText = false;
            } else if (event.localName() == "rPh") {
                // Never goes below zero, or the next rPh would bring the depth back to 0 and its
                // text would be collected.
                phonetic = qMax(0, phonetic - 1);
            }
            break;
        }
        return true;
    }, &missing, {XmlSpace::Sheet, "sst"});
    if (missing)
        return sharedStringsMissing(part);
    // The handler's own error comes first, because parsePart returns an empty text when a handler
    // stops it.
    return error.isEmpty() ? parsed : error;
}

// Builds m_dateStyles, one entry per xf in cellXfs, so that a cell's s attribute is a direct index
// into it. A cell with s="3" is a date when the fourth xf names a date format. An absent part is
// no error and leaves the list empty.
QString XlsxReader::readStyles(const QByteArray &part)
{
    QHash<int, bool> customDate;
    QList<int> cellFormats;
    // Other lists of the part, such as cellStyleXfs, hold xf elements too; counting those would
    // shift the indexes.
    bool inCellXfs = false;
    bool missing = false;
    const QString error = parsePart(static_cast<unzFile>(m_zip), part,
                                    [&](const XmlEvent &event) {
        if (event.isStart(XmlSpace::Sheet, "numFmt")) {
            customDate.insert(event.attribute("numFmtId").toInt(),
                              isDateFormatCode(attributeText(event, "formatCode")));
        } else if (event.isStart(XmlSpace::Sheet, "cellXfs")) {
            inCellXfs = true;
        } else if (event.isEnd(XmlSpace::Sheet, "cellXfs")) {
            inCellXfs = false;
        } else if (inCellXfs && event.isStart(XmlSpace::Sheet, "xf")) {
            cellFormats.append(event.attribute("numFmtId").toInt());
        }
        return true;
    }, &missing, {XmlSpace::Sheet, "styleSheet"});
    // Done after the parse, so it does not matter whether the number formats or the cell formats
    // come first. An id that is neither built in nor defined counts as no date.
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

// Parses the sheet into kept and calls row only once the whole part has proved sound, so a damaged
// sheet hands on no rows at all. The handler below tracks its place in row, c, v, is and t with
// flags, and endCell turns the gathered text into a kept cell.
QString XlsxReader::readSheet(const QString &sheet, const SheetRowHandler &row)
{
    const Sheet *found = nullptr;
    for (const Sheet &s : m_sheets) {
        // The search runs on after a match, so of two sheets with the same name the last is read.
        if (s.name == sheet)
            found = &s;
    }
    if (!found)
        return QStringLiteral("sheet %1 tidak ada di dalam workbook").arg(sheet);
    const QString failure = loadTextsAndStyles();
    if (!failure.isEmpty())
        return failure;

    // Where text events go at the moment: nowhere, to value for a v, or to inlineText for a t
    // inside is.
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
    SheetCells kept;
    // The number of the last finished row, from which a row without a number counts on.
    qint64 lastRow = 0;
    qint64 rowNumber = 0;
    // A row without its number takes it from its first cell that gives one.
    bool rowNumbered = false;
    bool inRow = false;
    bool inCell = false;
    bool inInline = false;
    int phonetic = 0;
    Collect collect = Collect::Nothing;
    int lastColumn = 0;
    int column = 0;
    qint64 cellRow = 0;
    QByteArrayView reference;
    Type type = Type::Number;
    int style = 0;
    // The cell's text as the sheet holds it, in UTF-8.
    QByteArray value;
    QByteArray inlineText;
    QByteArray text;
    QString error;

    const auto rowLimit = [&](qint64 number) {
        return QStringLiteral("baris %1 melewati batas %2 baris").arg(number).arg(MaxRows);
    };
    // The cell's text, or false when it shows nothing.
    const auto cellText = [&]() -> bool {
        text.truncate(0);
        switch (type) {
        case Type::InlineText:
            appendDecoded(text, inlineText);
            return !text.isEmpty();
        case Type::Text:
            appendDecoded(text, value);
            return !text.isEmpty();
        case Type::Date:
            text = isoDateCellText(QString::fromUtf8(value)).toUtf8();
            return !text.isEmpty();
        case Type::Error:
            // An error cell, such as one showing #N/A, is left out like an empty one.
            return false;
        case Type::Boolean:
            if (value.isEmpty())
                return false;
            text = QByteArrayView(value).trimmed() == "1" ? QByteArrayLiteral("TRUE")
                                                          : QByteArrayLiteral("FALSE");
            return true;
        case Type::Number:
        case Type::Shared:
            break;
        }
        if (value.isEmpty())
            return false;
        bool ok = false;
        const double number = QByteArrayView(value).trimmed().toDouble(&ok);
        if (!ok) {
            // Something that is no number is kept as written, not lost.
            text = value;
            return true;
        }
        // A missing s attribute reads as style 0, and an index outside the list falls back to a
        // plain number. With a date style 46370.5 goes out as a date, otherwise as the number.
        if (style >= 0 && style < m_dateStyles.size() && m_dateStyles.at(style))
            text = cellDateText(number, m_date1904).toUtf8();
        else
            text = generalNumberText(number).toUtf8();
        return !text.isEmpty();
    };
    const auto endCell = [&]() -> bool {
        if (type == Type::Shared) {
            const QByteArrayView trimmed = QByteArrayView(value).trimmed();
            if (trimmed.isEmpty())
                return true;
            bool ok = false;
            const qint64 index = trimmed.toLongLong(&ok);
            if (!ok || index < 0 || index >= m_sharedStrings.rowCount()) {
                // A text the workbook does not hold: reading it as empty would pass a
                // damaged file off as a whole one.
                error = QStringLiteral("file workbook rusak: sel di baris %1 menunjuk teks "
                                       "nomor %2, yang tidak ada di dalam file")
                            .arg(cellRow).arg(QString::fromUtf8(trimmed));
                return false;
            }
            // The index is checked even for texts that are then dropped: an empty shared text
            // shows nothing and is not kept.
            if (!m_sharedStrings.cellUtf8(int(index), 0).isEmpty())
                kept.addShared(quint32(cellRow), quint32(column), quint32(index));
        } else if (cellText()) {
            kept.addOwn(quint32(cellRow), quint32(column), text);
        }
        // Looked at after each cell, since even shared ones, which bring no text of their own,
        // take memory.
        if (kept.bytes() > MaxTextBytes) {
            error = tooBigForImport();
            return false;
        }
        return true;
    };

    const QString parsed = parsePart(static_cast<unzFile>(m_zip), found->part,
                                     [&](const XmlEvent &event) {
        if (event.isText()) {
            const bool inValue = collect == Collect::Value;
            if (inValue || (collect == Collect::InlineText && phonetic == 0)) {
                QByteArray &into = inValue ? value : inlineText;
                // The parser may give one text in several events, so each piece is added to what
                // is there.
                into.append(event.text());
                // A cell may be as long as the texts of a sheet may be, as a shared text
                // may: held to that as it grows, so that no cell grows without bound.
                if (kept.bytes() + into.size() > MaxTextBytes) {
                    error = tooBigForImport();
                    return false;
                }
            }
            return true;
        }
        // Elements of other namespaces are passed over even if their local name is the same.
        if (event.space() != XmlSpace::Sheet)
            return true;
        const QByteArrayView name = event.localName();
        if (event.kind() == XmlEvent::Kind::Start) {
            if (name == "c" && inRow) {
                reference = event.attribute("r");
                qint64 given = 0;
                if (reference.isEmpty()) {
                    // A cell without a reference stands right after the previous one: after C3 it
                    // is in column 4. The row then comes from rowNumber.
                    column = lastColumn + 1;
                } else if (!parseCellReference(reference, column, given)) {
                    error = damaged();
                    return false;
                }
                if (column > MaxColumns) {
                    error = QStringLiteral("sel %1 melewati kolom terakhir XFD")
                                .arg(QString::fromUtf8(reference));
                    return false;
                }
                // In a row without a number, a first cell "B7" makes it row 7, and later cells
                // without a reference go there too.
                if (given > 0 && !rowNumbered) {
                    rowNumber = given;
                    rowNumbered = true;
                }
                // A cell's own reference outweighs the number of the row around it.
                cellRow = given > 0 ? given : rowNumber;
                if (cellRow > MaxRows) {
                    error = rowLimit(cellRow);
                    return false;
                }
                type = typeOf(event.attribute("t"));
                style = event.attribute("s").toInt();
                // Emptied, not released: the next cell's text goes into the same buffers.
                value.truncate(0);
                inlineText.truncate(0);
                inCell = true;
            } else if (name == "row") {
                const QByteArrayView r = event.attribute("r").trimmed();
                rowNumbered = !r.isEmpty();
                if (rowNumbered) {
                    bool ok = false;
                    rowNumber = r.toLongLong(&ok);
                    if (!ok || rowNumber < 1) {
                        error = damaged();
                        return false;
                    }
                    if (rowNumber > MaxRows) {
                        error = rowLimit(rowNumber);
                        return false;
                    }
                } else {
                    // After row 4 this gives 5, until a cell with a reference says otherwise. The
                    // limit is checked when a cell arrives.
                    rowNumber = lastRow + 1;
                }
                inRow = true;
                lastColumn = 0;
            } else if (name == "v" && inCell) {
                collect = Collect::Value;
            } else if (name == "is" && inCell) {
                inInline = true;
            } else if (inInline && name == "t") {
                collect = Collect::InlineText;
            } else if (name == "rPh") {
                ++phonetic;
            }
            return true;
        }
        if (name == "v" || name == "t") {
            // Stops collecting at once, so that white space between elements does not end up in
            // the cell.
            collect = Collect::Nothing;
        } else if (name == "c" && inCell) {
            inCell = false;
            inInline = false;
            lastColumn = column;
            // Only at the end of the cell are its type, style and whole text known together. A
            // false from endCell stops the parse with error set.
            return endCell();
        } else if (name == "is") {
            inInline = false;
        } else if (name == "rPh") {
            phonetic = qMax(0, phonetic - 1);
        } else if (name == "row" && inRow) {
            inRow = false;
            // Takes over a number that came from a cell, so the next unnumbered row follows it.
            lastRow = rowNumber;
        }
        return true;
    }, nullptr, {XmlSpace::Sheet, "worksheet"});
    // Looked at before parsed, which is empty when the handler itself stopped the parse.
    if (!error.isEmpty())
        return error;
    if (!parsed.isEmpty())
        return parsed;
    SheetRowSink sink(row);
    // If the sink takes no more rows, delivery ends early and the sheet still counts as read
    // without error.
    kept.deliver(sink, m_sharedStrings);
    return QString();
}
