#include "import/XlsRecords.h"

#include "import/CompoundFile.h"
#include "import/SpreadsheetReader.h"

#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

namespace {

// Excel 2.x's own numbers for its records.
constexpr quint16 RecordBiff2Integer = 0x0002;
constexpr quint16 RecordBiff2Number = 0x0003;
constexpr quint16 RecordBiff2Label = 0x0004;
constexpr quint16 RecordBiff2BoolErr = 0x0005;
constexpr quint16 RecordBiff2String = 0x0007;
constexpr quint16 RecordBiff2Bof = 0x0009;
constexpr quint16 RecordBiff2Format = 0x001E;

constexpr quint16 RecordFormula = 0x0006;
constexpr quint16 RecordEof = 0x000A;
constexpr quint16 RecordDateMode = 0x0022;
constexpr quint16 RecordFilePass = 0x002F;
constexpr quint16 RecordContinue = 0x003C;
constexpr quint16 RecordCodePage = 0x0042;
constexpr quint16 RecordBoundSheet = 0x0085;
constexpr quint16 RecordMulRk = 0x00BD;
constexpr quint16 RecordRString = 0x00D6;
constexpr quint16 RecordXf = 0x00E0;
constexpr quint16 RecordSst = 0x00FC;
constexpr quint16 RecordLabelSst = 0x00FD;
constexpr quint16 RecordNumber = 0x0203;
constexpr quint16 RecordLabel = 0x0204;
constexpr quint16 RecordBoolErr = 0x0205;
constexpr quint16 RecordString = 0x0207;
constexpr quint16 RecordRk = 0x027E;
constexpr quint16 RecordFormat = 0x041E;
constexpr quint16 RecordBof = 0x0809;

// BIFF5 and BIFF8 hold 256 columns; a cell said to lie further right is dropped, as
// Gnumeric drops it, so that no flipped byte sends a text tens of thousands of columns away.
constexpr quint16 LastColumn = 255;

QString notAWorkbook()
{
    return QStringLiteral("file ini bukan workbook Excel");
}

QString damaged(const QString &what)
{
    return QStringLiteral("file workbook rusak: ") + what;
}

quint16 u16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 u32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

// A cell's name as the spreadsheet programs show it: B2.
QString cellName(quint16 row, quint16 column)
{
    QString letters;
    for (int c = int(column) + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(int(row) + 1);
}

bool isHigh(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLow(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Cells by row, then column, those of one place in the order written.
void sortByPlace(QList<XlsCell> &cells)
{
    std::stable_sort(cells.begin(), cells.end(), [](const XlsCell &a, const XlsCell &b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
}

} // namespace

QStringView XlsTexts::at(qsizetype index) const
{
    const qsizetype from = index == 0 ? 0 : m_ends.at(index - 1);
    return QStringView(m_chars).sliced(from, m_ends.at(index) - from);
}

void XlsTexts::reserve(qsizetype texts, qsizetype characters)
{
    m_ends.reserve(m_ends.size() + texts);
    m_chars.reserve(m_chars.size() + characters);
}

void XlsTexts::appendLatin1(QByteArrayView bytes)
{
    m_chars.append(QLatin1String(bytes.data(), bytes.size()));
}

void XlsTexts::appendUtf16(QByteArrayView littleEndian)
{
    const qsizetype count = littleEndian.size() / 2;
    const qsizetype at = m_chars.size();
    m_chars.resize(at + count);
    qFromLittleEndian<quint16>(littleEndian.data(), count, m_chars.data() + at);
}

void XlsTexts::end()
{
    // Only a text that holds a surrogate is looked at twice.
    char16_t *text = reinterpret_cast<char16_t *>(m_chars.data()) + m_start;
    const qsizetype size = m_chars.size() - m_start;
    qsizetype kept = 0;
    bool any = false;
    for (qsizetype i = 0; i < size && !any; ++i)
        any = (text[i] & 0xF800) == 0xD800;
    if (any) {
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t c = text[i];
            if (isHigh(c) && i + 1 < size && isLow(text[i + 1])) {
                text[kept++] = c;
                text[kept++] = text[++i];
            } else if (!isHigh(c) && !isLow(c)) {
                text[kept++] = c;
            }
        }
        m_chars.truncate(m_start + kept);
    }
    m_ends.append(quint32(m_chars.size()));
}

namespace {

// What a number format makes of a number: the built-in date and time formats by number, any
// other by the letters of its code.
XlsCell::Kind builtInKind(int format)
{
    if (format >= 14 && format <= 17)
        return XlsCell::Date;
    if ((format >= 18 && format <= 21) || (format >= 45 && format <= 47))
        return XlsCell::Time;
    if (format == 22)
        return XlsCell::DateTime;
    return XlsCell::Number;
}

XlsCell::Kind codeKind(const QString &code)
{
    bool y = false, m = false, d = false, h = false, s = false;
    for (const QChar c : code) {
        switch (c.toLower().unicode()) {
        case u'y': y = true; break;
        case u'm': m = true; break;
        case u'd': d = true; break;
        case u'h': h = true; break;
        case u's': s = true; break;
        default: break;
        }
    }
    if (y && m && d && h)
        return XlsCell::DateTime;
    if ((y && m) || (m && d))
        return XlsCell::Date;
    if ((h && m) || (m && s))
        return XlsCell::Time;
    return XlsCell::Number;
}

QByteArray codePageName(quint16 codePage)
{
    switch (codePage) {
    case 367:
        return "US-ASCII";
    case 1200:
        return "UTF-16LE";
    case 10000:
    case 32768:
        return "macintosh";
    case 32769:
        return "windows-1252";
    default:
        if (codePage >= 1250 && codePage <= 1258)
            return "windows-" + QByteArray::number(codePage);
        return "cp" + QByteArray::number(codePage);
    }
}

void appendChars(XlsTexts &out, QByteArrayView bytes, bool wide)
{
    if (wide)
        out.appendUtf16(bytes);
    else
        out.appendLatin1(bytes);
}

void appendChars(QString &out, QByteArrayView bytes, bool wide)
{
    if (wide) {
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
            out.append(QChar(u16(bytes.data() + i)));
    } else {
        out.append(QLatin1String(bytes.data(), bytes.size()));
    }
}

// A BIFF8 text continued in CONTINUE records, each starting with the byte that tells
// whether its characters are one byte or two, as the format has it (LibreOffice).
bool flaggedText(QByteArrayView first, bool wide, const QList<QByteArrayView> &more, int chars,
                 QString &out)
{
    out.clear();
    QByteArrayView segment = first;
    qsizetype next = 0;
    for (;;) {
        const int width = wide ? 2 : 1;
        const qsizetype take = std::min<qsizetype>(segment.size() / width, chars - out.size());
        appendChars(out, segment.first(take * width), wide);
        if (out.size() == chars)
            return next == more.size();
        if (take * width != segment.size() || next == more.size())
            return false;
        segment = more.at(next++);
        if (segment.isEmpty() || (quint8(segment.at(0)) & ~1u) != 0)
            return false;
        wide = segment.at(0) & 1;
        segment = segment.sliced(1);
    }
}

// The same text with the CONTINUE records' bytes simply following on (Gnumeric).
bool plainText(QByteArrayView first, bool wide, const QList<QByteArrayView> &more, int chars,
               QString &out)
{
    QByteArray bytes = first.toByteArray();
    for (const QByteArrayView m : more)
        bytes.append(m);
    const qsizetype wanted = qsizetype(chars) * (wide ? 2 : 1);
    if (bytes.size() < wanted)
        return false;
    out.clear();
    appendChars(out, QByteArrayView(bytes).first(wanted), wide);
    return true;
}

// A record's body and the CONTINUE records after it, read as one run of bytes. Characters
// split across a record's end go on after a byte that tells their width again.
class ContinuedBytes
{
public:
    enum class Failure { None, Ended, Flag, SplitCharacter };

    ContinuedBytes(QByteArrayView first, const QList<QByteArrayView> &more)
        : m_part(first), m_more(more)
    {
    }

    bool atEnd() const { return m_at == m_part.size() && m_next == m_more.size(); }
    Failure failure() const { return m_failure; }

    // count bytes into out, or skipped when out is null.
    bool bytes(qsizetype count, char *out)
    {
        while (count > 0) {
            if (m_at == m_part.size() && !nextPart())
                return fail(Failure::Ended);
            const qsizetype take = std::min(count, m_part.size() - m_at);
            if (out) {
                std::memcpy(out, m_part.data() + m_at, size_t(take));
                out += take;
            }
            m_at += take;
            count -= take;
        }
        return true;
    }

    template <typename T>
    bool number(T &value)
    {
        char b[sizeof(T)];
        if (!bytes(sizeof(T), b))
            return false;
        value = qFromLittleEndian<T>(b);
        return true;
    }

    bool chars(int count, bool wide, XlsTexts &out)
    {
        out.begin();
        while (out.pending() < count) {
            if (m_at == m_part.size()) {
                if (!nextPart())
                    return fail(Failure::Ended);
                if (m_part.isEmpty() || (quint8(m_part.at(0)) & ~1u) != 0)
                    return fail(Failure::Flag);
                wide = m_part.at(0) & 1;
                m_at = 1;
                continue;
            }
            const int width = wide ? 2 : 1;
            const qsizetype take =
                std::min<qsizetype>((m_part.size() - m_at) / width, count - out.pending());
            if (take == 0)
                return fail(Failure::SplitCharacter);
            appendChars(out, m_part.sliced(m_at, take * width), wide);
            m_at += take * width;
        }
        out.end();
        return true;
    }

private:
    bool nextPart()
    {
        if (m_next == m_more.size())
            return false;
        m_part = m_more.at(m_next++);
        m_at = 0;
        return true;
    }

    bool fail(Failure failure)
    {
        m_failure = failure;
        return false;
    }

    QByteArrayView m_part;
    const QList<QByteArrayView> &m_more;
    qsizetype m_next = 0;
    qsizetype m_at = 0;
    Failure m_failure = Failure::None;
};

// The workbook's table of texts (SST): each text its length, its flags, its characters,
// then its formatting runs and phonetic data, which are skipped. Empty, or what is damaged.
QString readSharedTexts(QByteArrayView body, const QList<QByteArrayView> &more, XlsTexts &out)
{
    ContinuedBytes run(body, more);
    quint32 total = 0;
    quint32 unique = 0;
    if (!run.number(total) || !run.number(unique))
        return QStringLiteral("daftar teks (SST) terlalu pendek");
    // Each text takes three bytes and a byte a character at least, whatever count the table
    // claims.
    qsizetype bytes = body.size();
    for (const QByteArrayView m : more)
        bytes += m.size();
    const qsizetype texts = std::min<qsizetype>(unique, bytes / 3);
    out.reserve(texts, bytes - 3 * texts);
    const auto which = [](quint32 i) {
        return QStringLiteral("teks ke-%1 di daftar teks (SST)").arg(i + 1);
    };
    for (quint32 i = 0; i < unique; ++i) {
        // Some writers count more texts than they write; the cells that point past the
        // last are refused when they are read.
        if (run.atEnd())
            return QString();
        quint16 chars = 0;
        quint8 flags = 0;
        if (!run.number(chars) || !run.number(flags))
            return which(i) + QStringLiteral(" terpotong di akhir daftar");
        if ((flags & 0xF2) != 0)
            return which(i) + QStringLiteral(" bertanda yang tidak sah (0x%1)")
                                  .arg(flags, 2, 16, QLatin1Char('0'));
        quint16 runs = 0;
        quint32 phonetic = 0;
        if (((flags & 0x08) && !run.number(runs)) || ((flags & 0x04) && !run.number(phonetic))
            || !run.chars(chars, flags & 1, out) || !run.bytes(qsizetype(runs) * 4, nullptr)
            || !run.bytes(phonetic, nullptr)) {
            switch (run.failure()) {
            case ContinuedBytes::Failure::Flag:
                return which(i) + QStringLiteral(" berlanjut ke catatan yang tidak diawali "
                                                 "penanda lebar hurufnya");
            case ContinuedBytes::Failure::SplitCharacter:
                return QStringLiteral("satu huruf dari %1 terbelah di antara dua catatan")
                    .arg(which(i));
            default:
                return which(i) + QStringLiteral(" melewati akhir daftar");
            }
        }
    }
    return QString();
}

struct Globals
{
    bool biff8 = true;
    bool date1904 = false;
    bool encrypted = false;
    quint16 codePage = 1252;
    QList<quint16> xfFormats;
    QHash<quint16, XlsCell::Kind> customKinds;
    QList<quint32> sheetOffsets;
    QStringList sheetNames;
    XlsTexts sharedTexts;
};

// The number an RK value stands for: a 30-bit whole number or the top of a double,
// either of them perhaps a hundred times the value.
double rkNumber(quint32 rk)
{
    double value = 0;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 0x01 ? value / 100 : value;
}

class BiffReader
{
public:
    BiffReader(const QByteArray &stream, const QString &name) : m_stream(stream), m_name(name) {}

    // The record at at; false, with the damage said, when it is not whole in the stream.
    bool record(qint64 at, quint16 &type, QByteArrayView &body, const QString &part)
    {
        if (at >= 0 && at + 4 <= m_stream.size()) {
            type = u16(m_stream.constData() + at);
            const quint16 size = u16(m_stream.constData() + at + 2);
            if (at + 4 + size <= m_stream.size()) {
                body = QByteArrayView(m_stream.constData() + at + 4, size);
                return true;
            }
            m_damage = QStringLiteral("catatan di byte %1 aliran %2 melewati akhir aliran")
                           .arg(at).arg(m_name);
            return false;
        }
        m_damage = QStringLiteral("%1 tidak berakhir: aliran %2 habis sebelum catatan penutupnya")
                       .arg(part, m_name);
        return false;
    }

    bool readGlobals(Globals &g);
    bool readSheet(const Globals &g, int index, XlsSheet &sheet);
    bool readBiff2(Globals &g, XlsSheet &sheet);
    const QString &damage() const { return m_damage; }

private:
    QString decode(const Globals &g, QByteArrayView bytes);
    bool stringRecord(const Globals &g, QByteArrayView body, qint64 &at, QString &text);
    bool labelText(const Globals &g, QByteArrayView body, const QList<QByteArrayView> &more,
                   QString &text);
    QList<QByteArrayView> continues(qint64 &at) const;
    bool fail(const QString &damage)
    {
        m_damage = damage;
        return false;
    }

    const QByteArray &m_stream;
    QString m_name;
    QString m_damage;
    std::optional<QStringDecoder> m_decoder;
};

QString BiffReader::decode(const Globals &g, QByteArrayView bytes)
{
    if (!m_decoder) {
        m_decoder.emplace(codePageName(g.codePage).constData());
        if (!m_decoder->isValid())
            m_decoder.emplace(QStringConverter::Latin1);
    }
    m_decoder->resetState();
    return m_decoder->decode(bytes);
}

QList<QByteArrayView> BiffReader::continues(qint64 &at) const
{
    QList<QByteArrayView> more;
    while (at + 4 <= m_stream.size() && u16(m_stream.constData() + at) == RecordContinue) {
        const quint16 size = u16(m_stream.constData() + at + 2);
        if (at + 4 + size > m_stream.size())
            break;
        more.append(QByteArrayView(m_stream.constData() + at + 4, size));
        at += 4 + size;
    }
    return more;
}

bool BiffReader::readGlobals(Globals &g)
{
    const QString part = QStringLiteral("bagian umum workbook");
    quint16 type = 0;
    QByteArrayView body;
    if (m_stream.size() < 4 || u16(m_stream.constData()) != RecordBof)
        return fail(QStringLiteral("aliran %1 tidak diawali catatan pembuka (BOF)").arg(m_name));
    if (!record(0, type, body, part))
        return false;
    const quint16 version = body.size() >= 2 ? u16(body.data()) : 0;
    if (version != 0x0600 && version != 0x0500)
        return fail(QStringLiteral("versi catatan BIFF 0x%1 tidak dikenal")
                        .arg(version, 4, 16, QLatin1Char('0')));
    g.biff8 = version == 0x0600;
    for (qint64 at = 4 + body.size();; at += 4 + body.size()) {
        if (!record(at, type, body, part))
            return false;
        const char *p = body.data();
        switch (type) {
        case RecordEof:
            return true;
        case RecordDateMode:
            if (body.size() >= 2)
                g.date1904 = u16(p) == 1;
            break;
        case RecordCodePage:
            if (body.size() >= 2)
                g.codePage = u16(p);
            break;
        case RecordXf:
            if (body.size() >= 4)
                g.xfFormats.append(u16(p + 2));
            break;
        case RecordFilePass:
            // Every record after this one is enciphered.
            g.encrypted = true;
            return true;
        case RecordBoundSheet: {
            const QString which = QStringLiteral("catatan sheet ke-%1 (BOUNDSHEET)")
                                      .arg(g.sheetNames.size() + 1);
            if (body.size() < (g.biff8 ? 8 : 7))
                return fail(which + QStringLiteral(" terlalu pendek"));
            const int chars = quint8(p[6]);
            QString name;
            if (g.biff8) {
                const bool wide = p[7] & 1;
                if (body.size() < 8 + qsizetype(chars) * (wide ? 2 : 1))
                    return fail(which + QStringLiteral(" lebih pendek dari nama sheet-nya"));
                appendChars(name, body.sliced(8, qsizetype(chars) * (wide ? 2 : 1)), wide);
            } else {
                if (body.size() < 7 + chars)
                    return fail(which + QStringLiteral(" lebih pendek dari nama sheet-nya"));
                name = decode(g, body.sliced(7, chars));
            }
            g.sheetOffsets.append(u32(p));
            g.sheetNames.append(name);
            break;
        }
        case RecordSst: {
            if (!g.biff8)
                break;
            qint64 after = at + 4 + body.size();
            const QList<QByteArrayView> more = continues(after);
            const QString damage = readSharedTexts(body, more, g.sharedTexts);
            if (!damage.isEmpty())
                return fail(damage);
            break;
        }
        case RecordFormat: {
            if (body.size() < 3)
                break;
            QString code;
            if (g.biff8) {
                if (body.size() < 5)
                    break;
                const int chars = u16(p + 2);
                const bool wide = p[4] & 1;
                appendChars(code, body.sliced(5).first(std::min<qsizetype>(
                                      body.size() - 5, qsizetype(chars) * (wide ? 2 : 1))),
                            wide);
            } else {
                const int chars = quint8(p[2]);
                code = decode(g, body.sliced(3).first(std::min<qsizetype>(body.size() - 3,
                                                                          chars)));
            }
            const XlsCell::Kind kind = codeKind(code);
            if (kind != XlsCell::Number && !g.customKinds.contains(u16(p)))
                g.customKinds.insert(u16(p), kind);
            break;
        }
        default:
            break;
        }
    }
}

// Reads a STRING record's text and the CONTINUE records after it, at moved past them.
bool BiffReader::stringRecord(const Globals &g, QByteArrayView body, qint64 &at, QString &text)
{
    const QList<QByteArrayView> more = continues(at);
    if (body.size() < 2)
        return false;
    const int chars = u16(body.data());
    if (!g.biff8) {
        QByteArray bytes = body.sliced(2).toByteArray();
        for (const QByteArrayView m : more)
            bytes.append(m);
        if (bytes.size() < chars)
            return false;
        text = decode(g, QByteArrayView(bytes).first(chars));
        return true;
    }
    if (chars == 0) {
        text.clear();
        return true;
    }
    if (body.size() < 3)
        return false;
    const quint8 flags = quint8(body.at(2));
    qsizetype start = 3;
    // Rich-text runs and phonetic data, which a STRING record should not have, are skipped.
    if (flags & 0x08)
        start += 2;
    if (flags & 0x04)
        start += 4;
    if (body.size() < start)
        return false;
    const QByteArrayView first = body.sliced(start);
    return flaggedText(first, flags & 1, more, chars, text)
        || plainText(first, flags & 1, more, chars, text);
}

// The text of a LABEL or RSTRING record, after its row, column and format, and of the
// CONTINUE records after it when it is longer than one record holds: BIFF8 gives its width
// in a flag byte, again at the start of each CONTINUE record as in the table of texts (a
// writer that lets the bytes simply go on is read too); BIFF5 writes it in the workbook's
// code page, its bytes going on in the CONTINUE records.
bool BiffReader::labelText(const Globals &g, QByteArrayView body,
                           const QList<QByteArrayView> &more, QString &text)
{
    if (body.size() < 8)
        return false;
    const int chars = u16(body.data() + 6);
    text.clear();
    if (!g.biff8) {
        const QByteArrayView first = body.sliced(8);
        if (first.size() >= chars) {
            text = decode(g, first.first(chars));
            return true;
        }
        QByteArray bytes = first.toByteArray();
        for (qsizetype i = 0; i < more.size() && bytes.size() < chars; ++i)
            bytes.append(more.at(i));
        if (bytes.size() < chars)
            return false;
        text = decode(g, QByteArrayView(bytes).first(chars));
        return true;
    }
    if (chars == 0)
        return true;
    if (body.size() < 9)
        return false;
    const bool wide = body.at(8) & 1;
    const QByteArrayView first = body.sliced(9);
    const qsizetype bytes = qsizetype(chars) * (wide ? 2 : 1);
    if (first.size() >= bytes) {
        appendChars(text, first.first(bytes), wide);
        return true;
    }
    return flaggedText(first, wide, more, chars, text)
        || plainText(first, wide, more, chars, text);
}

bool BiffReader::readSheet(const Globals &g, int index, XlsSheet &sheet)
{
    const QString name = g.sheetNames.at(index);
    const QString part = QStringLiteral("sheet %1").arg(name);
    QList<XlsCell::Kind> xfKinds;
    xfKinds.reserve(g.xfFormats.size());
    for (const quint16 format : g.xfFormats) {
        const XlsCell::Kind kind = builtInKind(format);
        xfKinds.append(kind != XlsCell::Number ? kind
                                                : g.customKinds.value(format, XlsCell::Number));
    }

    const qint64 offset = g.sheetOffsets.at(index);
    quint16 type = 0;
    QByteArrayView body;
    if (offset + 4 > m_stream.size())
        return fail(QStringLiteral("letak sheet %1 ada di luar aliran %2").arg(name, m_name));
    if (!record(offset, type, body, part))
        return false;
    if (type != RecordBof)
        return fail(QStringLiteral("sheet %1 tidak diawali catatan pembuka (BOF)").arg(name));
    int depth = 0;
    qsizetype awaitingText = -1;
    bool sorted = true;
    qint64 at = offset;
    const auto tooShort = [&](quint16 row, quint16 column) {
        return fail(QStringLiteral("catatan sel %1 di sheet %2 terlalu pendek")
                        .arg(cellName(row, column), name));
    };
    const auto shortRecord = [&] {
        return fail(QStringLiteral("catatan sel di byte %1 aliran %2 terlalu pendek")
                        .arg(at - 4 - body.size()).arg(m_name));
    };
    while (true) {
        if (!record(at, type, body, part))
            return false;
        at += 4 + body.size();
        if (type == RecordBof) {
            // A chart inside the sheet has a substream of its own.
            ++depth;
            continue;
        }
        if (type == RecordEof) {
            if (--depth == 0)
                break;
            continue;
        }
        if (depth != 1)
            continue;
        if (type == RecordString) {
            QString text;
            if (!stringRecord(g, body, at, text)) {
                if (awaitingText < 0)
                    return fail(QStringLiteral("hasil teks sebuah rumus di sheet %1 terpotong")
                                    .arg(name));
                const XlsCell &cell = sheet.cells.at(awaitingText);
                return fail(QStringLiteral("hasil teks rumus di sel %1 sheet %2 terpotong")
                                .arg(cellName(cell.row, cell.column), name));
            }
            if (awaitingText >= 0) {
                XlsCell &cell = sheet.cells[awaitingText];
                cell.kind = XlsCell::OwnText;
                cell.value = double(sheet.ownTexts.size());
                sheet.ownTexts.begin();
                sheet.ownTexts.append(text);
                sheet.ownTexts.end();
            }
            awaitingText = -1;
            continue;
        }
        const auto append = [&](const XlsCell &cell) {
            if (!sheet.cells.isEmpty()) {
                const XlsCell &last = sheet.cells.constLast();
                if (last.row > cell.row || (last.row == cell.row && last.column >= cell.column))
                    sorted = false;
            }
            sheet.cells.append(cell);
        };
        const auto numberKind = [&](quint16 xf) {
            return xf < xfKinds.size() ? xfKinds.at(xf) : XlsCell::Number;
        };
        const char *p = body.data();
        XlsCell cell;
        switch (type) {
        case RecordLabelSst: {
            if (body.size() < 10)
                return shortRecord();
            cell.row = u16(p);
            cell.column = u16(p + 2);
            const quint32 text = u32(p + 6);
            // A text the workbook does not hold: the file is not whole.
            if (text >= quint32(sheet.sharedTexts.size()))
                return fail(QStringLiteral("sel %1 di sheet %2 menunjuk teks nomor %3, padahal "
                                           "daftar teks hanya berisi %4 teks")
                                .arg(cellName(cell.row, cell.column), name)
                                .arg(text).arg(sheet.sharedTexts.size()));
            cell.kind = XlsCell::SharedText;
            cell.value = double(text);
            break;
        }
        case RecordLabel:
        case RecordRString: {
            QString text;
            if (body.size() < 8)
                return shortRecord();
            if (!labelText(g, body, continues(at), text))
                return tooShort(u16(p), u16(p + 2));
            if (u16(p + 2) > LastColumn)
                continue;
            cell.kind = XlsCell::OwnText;
            cell.value = double(sheet.ownTexts.size());
            sheet.ownTexts.begin();
            sheet.ownTexts.append(text);
            sheet.ownTexts.end();
            break;
        }
        case RecordNumber:
            if (body.size() < 14)
                return shortRecord();
            cell.value = qFromLittleEndian<double>(p + 6);
            cell.kind = numberKind(u16(p + 4));
            break;
        case RecordRk:
            if (body.size() < 10)
                return shortRecord();
            cell.value = rkNumber(u32(p + 6));
            cell.kind = numberKind(u16(p + 4));
            break;
        case RecordMulRk: {
            if (body.size() < 6 || (body.size() - 6) % 6 != 0)
                return shortRecord();
            const quint16 first = u16(p + 2);
            const qsizetype count = (body.size() - 6) / 6;
            if (u16(p + body.size() - 2) != first + count - 1)
                return fail(QStringLiteral("catatan beberapa angka (MULRK) mulai sel %1 di sheet "
                                           "%2 tidak cocok dengan kolom terakhirnya")
                                .arg(cellName(u16(p), first), name));
            for (qsizetype i = 0; i < count && first + i <= LastColumn; ++i) {
                XlsCell one;
                one.row = u16(p);
                one.column = quint16(first + i);
                one.value = rkNumber(u32(p + 4 + 6 * i + 2));
                one.kind = numberKind(u16(p + 4 + 6 * i));
                append(one);
            }
            continue;
        }
        case RecordBoolErr:
            if (body.size() < 8)
                return shortRecord();
            // An error value shows nothing, as a formula's error does.
            if (p[7])
                continue;
            cell.kind = XlsCell::Boolean;
            cell.value = p[6] ? 1 : 0;
            break;
        case RecordFormula: {
            awaitingText = -1;
            if (body.size() < 16)
                return shortRecord();
            const quint16 xf = u16(p + 4);
            if (u16(p + 12) == 0xFFFF) {
                switch (quint8(p[6])) {
                case 0: // a text, in the STRING record that follows
                    break;
                case 1:
                    cell.kind = XlsCell::Boolean;
                    cell.value = p[8] ? 1 : 0;
                    break;
                default: // an error, or an empty text
                    continue;
                }
            } else {
                cell.value = qFromLittleEndian<double>(p + 6);
                cell.kind = numberKind(xf);
            }
            break;
        }
        default:
            continue;
        }
        cell.row = u16(p);
        cell.column = u16(p + 2);
        if (cell.column > LastColumn)
            continue;
        if (type == RecordFormula && cell.kind == XlsCell::Nothing)
            awaitingText = sheet.cells.size();
        append(cell);
    }
    if (!sorted)
        sortByPlace(sheet.cells);
    return true;
}

// An Excel 2.x file is one sheet in one run of records, without a compound file around it.
// Its cells give their number format in their own attribute bytes, as the place of a FORMAT
// record in the order written.
bool BiffReader::readBiff2(Globals &g, XlsSheet &sheet)
{
    const QString part = QStringLiteral("sheet");
    QList<XlsCell::Kind> formatKinds;
    quint16 type = 0;
    QByteArrayView body;
    if (!record(0, type, body, part))
        return false;
    if (type != RecordBiff2Bof || body.size() < 4)
        return fail(QStringLiteral("file tidak diawali catatan pembuka (BOF)"));
    if (u16(body.data() + 2) != 0x0010)
        return fail(QStringLiteral("file Excel 2.x ini berisi grafik atau makro, bukan sheet"));
    g.biff8 = false;
    qsizetype awaitingText = -1;
    bool sorted = true;
    qint64 at = 4 + body.size();
    const auto shortRecord = [&] {
        return fail(QStringLiteral("catatan sel di byte %1 aliran %2 terlalu pendek")
                        .arg(at - 4 - body.size()).arg(m_name));
    };
    const auto ownText = [&](const QString &text) {
        sheet.ownTexts.begin();
        sheet.ownTexts.append(text);
        sheet.ownTexts.end();
        return double(sheet.ownTexts.size() - 1);
    };
    while (true) {
        if (!record(at, type, body, part))
            return false;
        at += 4 + body.size();
        const char *p = body.data();
        XlsCell cell;
        switch (type) {
        case RecordEof:
            if (!sorted)
                sortByPlace(sheet.cells);
            return true;
        case RecordFilePass:
            g.encrypted = true;
            return true;
        case RecordDateMode:
            if (body.size() >= 2)
                sheet.date1904 = u16(p) == 1;
            continue;
        case RecordCodePage:
            if (body.size() >= 2)
                g.codePage = u16(p);
            continue;
        case RecordBiff2Format: {
            // Its place counts even when its code is cut short.
            const QByteArrayView code = body.isEmpty()
                ? body : body.sliced(1).first(std::min<qsizetype>(quint8(p[0]), body.size() - 1));
            formatKinds.append(codeKind(decode(g, code)));
            continue;
        }
        case RecordBiff2String: {
            if (body.isEmpty() || body.size() < 1 + quint8(p[0])) {
                if (awaitingText < 0)
                    return fail(QStringLiteral("hasil teks sebuah rumus terpotong"));
                const XlsCell &formula = sheet.cells.at(awaitingText);
                return fail(QStringLiteral("hasil teks rumus di sel %1 terpotong")
                                .arg(cellName(formula.row, formula.column)));
            }
            if (awaitingText >= 0) {
                XlsCell &formula = sheet.cells[awaitingText];
                formula.kind = XlsCell::OwnText;
                formula.value = ownText(decode(g, body.sliced(1, quint8(p[0]))));
            }
            awaitingText = -1;
            continue;
        }
        case RecordBiff2Integer:
            if (body.size() < 9)
                return shortRecord();
            cell.value = u16(p + 7);
            break;
        case RecordBiff2Number:
            if (body.size() < 15)
                return shortRecord();
            cell.value = qFromLittleEndian<double>(p + 7);
            break;
        case RecordBiff2Label: {
            if (body.size() < 8)
                return shortRecord();
            const int chars = quint8(p[7]);
            if (body.size() < 8 + chars)
                return fail(QStringLiteral("catatan sel %1 terlalu pendek")
                                .arg(cellName(u16(p), u16(p + 2))));
            if (u16(p + 2) > LastColumn)
                continue;
            cell.kind = XlsCell::OwnText;
            cell.value = ownText(decode(g, body.sliced(8, chars)));
            break;
        }
        case RecordBiff2BoolErr:
            if (body.size() < 9)
                return shortRecord();
            if (p[8])
                continue;
            cell.kind = XlsCell::Boolean;
            cell.value = p[7] ? 1 : 0;
            break;
        case RecordFormula:
            awaitingText = -1;
            if (body.size() < 17)
                return shortRecord();
            if (u16(p + 13) == 0xFFFF) {
                switch (quint8(p[7])) {
                case 0: // a text, in the STRING record that follows
                    cell.kind = XlsCell::Nothing;
                    break;
                case 1:
                    cell.kind = XlsCell::Boolean;
                    cell.value = p[9] ? 1 : 0;
                    break;
                default:
                    continue;
                }
            } else {
                cell.value = qFromLittleEndian<double>(p + 7);
            }
            break;
        default:
            continue;
        }
        cell.row = u16(p);
        cell.column = u16(p + 2);
        if (cell.column > LastColumn)
            continue;
        if (type == RecordBiff2Integer || type == RecordBiff2Number
            || (type == RecordFormula && u16(p + 13) != 0xFFFF)) {
            const int format = quint8(p[5]) & 0x3F;
            cell.kind = format < formatKinds.size() ? formatKinds.at(format) : XlsCell::Number;
        }
        if (type == RecordFormula && cell.kind == XlsCell::Nothing)
            awaitingText = sheet.cells.size();
        if (!sheet.cells.isEmpty()) {
            const XlsCell &last = sheet.cells.constLast();
            if (last.row > cell.row || (last.row == cell.row && last.column >= cell.column))
                sorted = false;
        }
        sheet.cells.append(cell);
    }
}

} // namespace

QString XlsSheet::text(const XlsCell &cell) const
{
    // A date without its time of day, a time without its day, a day no earlier than the
    // first, seconds rounded off.
    const double day = std::floor(cell.value);
    const qint64 seconds = std::isfinite(cell.value)
        ? std::llround((cell.value - day) * 86400.0) : 0;
    switch (cell.kind) {
    case XlsCell::Number:
        return generalNumberText(cell.value);
    case XlsCell::Date:
        return std::isfinite(day) ? cellDateText(std::max(day, 1.0), date1904)
                                  : generalNumberText(cell.value);
    case XlsCell::DateTime:
        return std::isfinite(day)
            ? cellDateText(std::max(day, 1.0) + (seconds < 86400 ? seconds / 86400.0 : 0),
                           date1904)
            : generalNumberText(cell.value);
    case XlsCell::Time:
        if (!std::isfinite(day))
            return generalNumberText(cell.value);
        return seconds < 86400 ? cellDateText(seconds / 86400.0, false)
                               : QStringLiteral("24:00:00");
    case XlsCell::SharedText:
    case XlsCell::OwnText: {
        const XlsTexts &texts = cell.kind == XlsCell::SharedText ? sharedTexts : ownTexts;
        const qsizetype index = qsizetype(cell.value);
        return index >= 0 && index < texts.size() ? texts.at(index).toString() : QString();
    }
    case XlsCell::Boolean:
        return cell.value != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case XlsCell::Nothing:
        break;
    }
    return QString();
}

namespace {

// The workbook stream of file with its globals read; error set as readXlsSheetNames says.
std::optional<QByteArray> workbookGlobals(QByteArrayView file, Globals &globals, QString &error,
                                          QString &streamName)
{
    error.clear();
    if (!CompoundFile::hasSignature(file)) {
        error = notAWorkbook();
        return std::nullopt;
    }
    CompoundFile compound(file);
    QString damage = compound.open();
    if (!damage.isEmpty()) {
        error = damaged(damage);
        return std::nullopt;
    }
    // BIFF8 names its stream Workbook, BIFF5 Book; a file of neither is some other document.
    int entry = compound.findStream(QLatin1String("Workbook"));
    streamName = QStringLiteral("Workbook");
    if (entry < 0) {
        entry = compound.findStream(QLatin1String("Book"));
        streamName = QStringLiteral("Book");
    }
    if (entry < 0) {
        error = notAWorkbook();
        return std::nullopt;
    }
    QByteArray stream = compound.stream(entry, damage);
    if (!damage.isEmpty()) {
        error = damaged(damage);
        return std::nullopt;
    }
    BiffReader reader(stream, streamName);
    if (!reader.readGlobals(globals)) {
        error = damaged(reader.damage());
        return std::nullopt;
    }
    if (globals.encrypted) {
        error = QStringLiteral("workbook dilindungi password (terenkripsi)");
        return std::nullopt;
    }
    return stream;
}

// The version of Excel that wrote a file of bare BIFF records (2, 3 or 4), by its first
// record; 0 for any other file.
int bareBiffVersion(QByteArrayView head)
{
    if (head.size() < 8)
        return 0;
    const quint16 size = u16(head.data() + 2);
    const quint16 kind = u16(head.data() + 6);
    if (size < 4 || size > 16
        || (kind != 0x0010 && kind != 0x0020 && kind != 0x0040 && kind != 0x0100))
        return 0;
    switch (u16(head.data())) {
    case 0x0009:
        return 2;
    case 0x0209:
        return 3;
    case 0x0409:
        return 4;
    default:
        return 0;
    }
}

// The one sheet of an Excel 2.x file, or error; the later versions without a compound file
// are named in their refusal.
std::optional<XlsSheet> readBareBiff(QByteArrayView file, QString &error)
{
    const int version = bareBiffVersion(file);
    if (version != 2) {
        error = QStringLiteral("format Excel %1.0 tidak dapat dibaca; simpan file sebagai .xlsx")
                    .arg(version);
        return std::nullopt;
    }
    const QByteArray stream = QByteArray::fromRawData(file.data(), file.size());
    BiffReader reader(stream, QStringLiteral("Excel 2.x"));
    Globals globals;
    XlsSheet sheet;
    if (!reader.readBiff2(globals, sheet)) {
        error = damaged(reader.damage());
        return std::nullopt;
    }
    if (globals.encrypted) {
        error = QStringLiteral("workbook dilindungi password (terenkripsi)");
        return std::nullopt;
    }
    return sheet;
}

// An Excel 2.x file holds no sheet name; it is named after the file, as LibreOffice names it.
QString bareSheetName(const QString &fileName)
{
    const QString base = QFileInfo(fileName).completeBaseName();
    return base.isEmpty() ? QStringLiteral("Sheet1") : base;
}

// pick is not asked for a file of bare records: its one sheet has no name of its own.
XlsSheet readXlsSheet(QByteArrayView file, const std::function<int(const QStringList &)> &pick,
                      QString &error)
{
    if (!CompoundFile::hasSignature(file) && bareBiffVersion(file) != 0) {
        error.clear();
        std::optional<XlsSheet> sheet = readBareBiff(file, error);
        return sheet ? std::move(*sheet) : XlsSheet();
    }
    Globals globals;
    QString streamName;
    const std::optional<QByteArray> stream = workbookGlobals(file, globals, error, streamName);
    if (!stream)
        return XlsSheet();
    const int index = pick(globals.sheetNames);
    if (index < 0 || index >= globals.sheetNames.size()) {
        if (error.isEmpty())
            error = QStringLiteral("sheet nomor %1 tidak ada di dalam workbook").arg(index + 1);
        return XlsSheet();
    }
    XlsSheet sheet;
    sheet.date1904 = globals.date1904;
    sheet.sharedTexts = std::move(globals.sharedTexts);
    BiffReader reader(*stream, streamName);
    if (reader.readSheet(globals, index, sheet))
        return sheet;
    error = damaged(reader.damage());
    return XlsSheet();
}

} // namespace

bool isBareBiffStream(QByteArrayView head)
{
    return bareBiffVersion(head) != 0;
}

QStringList readXlsSheetNames(QByteArrayView file, QString &error, const QString &fileName)
{
    if (!CompoundFile::hasSignature(file) && bareBiffVersion(file) != 0) {
        // Its cells are read now, so that a damaged file is refused before its sheet is
        // offered.
        error.clear();
        if (!readBareBiff(file, error))
            return QStringList();
        return {bareSheetName(fileName)};
    }
    Globals globals;
    QString streamName;
    if (!workbookGlobals(file, globals, error, streamName))
        return QStringList();
    return globals.sheetNames;
}

XlsSheet readXlsCells(QByteArrayView file, const QString &sheet, QString &error)
{
    return readXlsSheet(file, [&](const QStringList &names) {
        const int index = int(names.indexOf(sheet));
        if (index < 0)
            error = QStringLiteral("sheet %1 tidak ada di dalam workbook").arg(sheet);
        return index;
    }, error);
}

XlsSheet readXlsCells(QByteArrayView file, int sheetIndex, QString &error)
{
    if (sheetIndex != 0 && !CompoundFile::hasSignature(file) && bareBiffVersion(file) != 0) {
        error = QStringLiteral("sheet nomor %1 tidak ada di dalam workbook").arg(sheetIndex + 1);
        return XlsSheet();
    }
    return readXlsSheet(file, [&](const QStringList &) { return sheetIndex; }, error);
}
