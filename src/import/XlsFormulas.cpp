/*
 * Reads the cells of an .xls workbook held in memory and turns them into text. CompoundFile finds
 * the workbook stream inside the container; BiffReader then walks that stream's records twice,
 * first the globals (formats, sheet offsets and, when the whole book is wanted, names and shared
 * texts), then one sheet. Globals carries what the first walk found into the second, so
 * readGlobals must succeed before readSheet. The low-level steps report failure by false or an
 * empty optional, and the outer functions turn that into error text. XlsFormulaSheet::text makes
 * the text later, from a cell's kind and number.
 */
#include "import/XlsFormulas.h"

#include "import/SpreadsheetReader.h"

#include <QHash>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// The compound file's special sector numbers: every number from here up ends a chain or
// marks a sector that no stream owns.
constexpr quint32 FirstSpecialSector = 0xFFFFFFFB;
// wholeChain needs this value to end a chain. chain and miniChain stop by the stream's size
// instead and don't look at the entry after the last sector they need.
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 NoEntry = 0xFFFFFFFF;
// The header holds this many FAT sector numbers from byte 76 on, which fills it up to byte 512 (76
// + 4 * 109); further ones lie in DIFAT sectors.
constexpr int HeaderDifatEntries = 109;
constexpr int DirectoryEntryBytes = 128;
// Fits the mini sector shift of 6 that open() demands (1 << 6 = 64); a header with another shift
// is refused, so the size can be a constant.
constexpr int MiniSectorBytes = 64;

// Record types of the workbook stream. The two readers act on these and step over other types by
// their size, so an unknown record does no harm.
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

// The one message for a file whose structure does not add up. The readers below just return false
// or an empty optional; workbookGlobals and readXlsSheet set this text for them.
QString damaged()
{
    return QStringLiteral("file workbook rusak atau tidak lengkap");
}

// Reads two bytes at p, which need not be aligned. Nothing is checked here: the caller must have
// made sure that the bytes exist.
quint16 u16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 u32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

// The streams of a compound file (the OLE2 container of an .xls). Each read checks every
// sector number and offset against the file, reads no more sectors than the stream's size
// needs and no sector twice, so that a looping or forged chain ends as a failure, not a
// hang.
class CompoundFile
{
public:
    explicit CompoundFile(QByteArrayView file) : m_file(file) {}

    // Must have returned true before workbookStream is called: it fills the sector size, the
    // sector count and the FAT that the chain functions rely on.
    bool open();
    // The stream named Workbook (BIFF8) or else Book (BIFF5) in the root storage.
    std::optional<QByteArray> workbookStream() const;

private:
    QByteArrayView sector(quint32 index) const;
    // Gathers exactly size bytes from the chain that begins at start. A size of 0 gives an empty
    // array without looking at start.
    std::optional<QByteArray> chain(quint32 start, qint64 size) const;
    // For a chain whose length is stored nowhere, as the directory's: follows it up to EndOfChain
    // and takes whole sectors.
    std::optional<QByteArray> wholeChain(quint32 start) const;
    // As chain, but in 64-byte pieces of miniStream, linked by the entries of miniFat instead of
    // m_fat.
    std::optional<QByteArray> miniChain(quint32 start, qint64 size,
                                        const QByteArray &miniStream,
                                        const QByteArray &miniFat) const;

    // A view, not a copy: the file's bytes must outlive this object.
    QByteArrayView m_file;
    int m_sectorBytes = 512;
    // Sectors after the header, a cut-off last one included. Also the size of the seen lists, so
    // an index has to be checked against it before seen is asked.
    quint32 m_sectors = 0;
    // The sector that follows sector i, at place i. It can be shorter than m_sectors, so a lookup
    // checks its size first.
    QList<quint32> m_fat;
    quint32 m_directoryStart = 0;
    // A stream of at least this many bytes lies in ordinary sectors, a smaller one in the mini
    // stream. The header's value replaces this default.
    quint32 m_miniCutoff = 4096;
    quint32 m_miniFatStart = 0;
    quint32 m_miniFatSectors = 0;
};

bool CompoundFile::open()
{
    static const QByteArray signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // The fields read below lie within the first 512 bytes, so this size check covers every read
    // from head.
    if (m_file.size() < 512 || !m_file.startsWith(signature))
        return false;
    const char *head = m_file.data();
    const quint16 shift = u16(head + 30);
    // Accepts the little-endian mark, sectors of 512 (shift 9) or 4096 bytes (shift 12), and mini
    // sectors of 64 bytes.
    if (u16(head + 28) != 0xFFFE || (shift != 9 && shift != 12) || u16(head + 32) != 6)
        return false;
    m_sectorBytes = 1 << shift;
    // The header takes up a whole sector, whatever the sector size, so a file no longer than that
    // has no sector to read.
    if (m_file.size() <= m_sectorBytes)
        return false;
    // The last sector may be cut short; a read that needs its missing bytes fails.
    m_sectors = quint32((m_file.size() - m_sectorBytes + m_sectorBytes - 1) / m_sectorBytes);
    // Start sectors are stored unchecked; the chain functions check them when they are followed.
    m_directoryStart = u32(head + 48);
    m_miniCutoff = u32(head + 56);
    m_miniFatStart = u32(head + 60);
    m_miniFatSectors = u32(head + 64);

    // A count above the number of sectors in the file can't be true. Refusing it here also bounds
    // the lists below and the memory reserved for the FAT.
    const quint32 fatSectors = u32(head + 44);
    if (fatSectors == 0 || fatSectors > m_sectors)
        return false;
    QList<quint32> fatList;
    for (int i = 0; i < HeaderDifatEntries && quint32(fatList.size()) < fatSectors; ++i)
        fatList.append(u32(head + 76 + 4 * i));
    quint32 difat = u32(head + 68);
    // The last entry of a DIFAT sector is the number of the next one, so a 512-byte sector gives
    // 127 FAT sector numbers and not 128.
    const int perDifat = m_sectorBytes / 4 - 1;
    std::vector<bool> seen(m_sectors, false);
    while (quint32(fatList.size()) < fatSectors) {
        const QByteArrayView s = sector(difat);
        // The size test has to come first: a sector number outside the file gives an empty view,
        // and seen[difat] would then be out of range. A sector met twice means a loop.
        if (s.size() != m_sectorBytes || seen[difat])
            return false;
        seen[difat] = true;
        for (int i = 0; i < perDifat && quint32(fatList.size()) < fatSectors; ++i)
            fatList.append(u32(s.data() + 4 * i));
        difat = u32(s.data() + 4 * perDifat);
    }
    m_fat.reserve(qsizetype(fatSectors) * (m_sectorBytes / 4));
    // FAT sectors are joined in list order, since an entry's place in m_fat is the number of the
    // sector it speaks for. A missing sector would shift the later entries, so it is a failure; a
    // last sector cut short gives the whole entries it has.
    for (const quint32 index : fatList) {
        const QByteArrayView s = sector(index);
        if (s.isEmpty())
            return false;
        for (qsizetype at = 0; at + 4 <= s.size(); at += 4)
            m_fat.append(u32(s.data() + at));
    }
    return true;
}

QByteArrayView CompoundFile::sector(quint32 index) const
{
    // An empty view stands for a number outside the file. Callers see it by its size, and use that
    // as their bounds check before they index seen.
    if (index >= m_sectors)
        return QByteArrayView();
    // Sector 0 begins after the header's sector: with 512-byte sectors, sector 2 begins at byte
    // 1536. The view is shorter than a sector where the file ends early.
    const qint64 at = (qint64(index) + 1) * m_sectorBytes;
    return m_file.sliced(at, std::min<qint64>(m_sectorBytes, m_file.size() - at));
}

std::optional<QByteArray> CompoundFile::chain(quint32 start, qint64 size) const
{
    // No stream can hold more than the file does. The check comes before reserve, so that a forged
    // size can't ask for huge memory.
    if (size < 0 || size > m_file.size())
        return std::nullopt;
    QByteArray out;
    out.reserve(size);
    std::vector<bool> seen(m_sectors, false);
    quint32 current = start;
    while (out.size() < size) {
        const QByteArrayView s = sector(current);
        // At least 1 here, so the empty view of a bad sector number fails the next test before
        // seen[current] is read. For 700 bytes in 512-byte sectors it is 512, then 188.
        const qint64 wanted = std::min<qint64>(m_sectorBytes, size - out.size());
        if (s.size() < wanted || seen[current])
            return std::nullopt;
        seen[current] = true;
        out.append(s.first(wanted));
        // The link is looked up only when more bytes are needed, so a bad FAT entry after the last
        // sector does no harm.
        if (out.size() < size) {
            if (current >= quint32(m_fat.size()))
                return std::nullopt;
            current = m_fat.at(current);
        }
    }
    return out;
}

std::optional<QByteArray> CompoundFile::wholeChain(quint32 start) const
{
    QByteArray out;
    std::vector<bool> seen(m_sectors, false);
    quint32 current = start;
    while (current != EndOfChain) {
        const QByteArrayView s = sector(current);
        // Unlike chain, this needs full sectors and an FAT entry for the last one too, because
        // only EndOfChain says where the stream stops.
        if (s.size() != m_sectorBytes || seen[current] || current >= quint32(m_fat.size()))
            return std::nullopt;
        seen[current] = true;
        out.append(s);
        current = m_fat.at(current);
    }
    return out;
}

std::optional<QByteArray> CompoundFile::miniChain(quint32 start, qint64 size,
                                                  const QByteArray &miniStream,
                                                  const QByteArray &miniFat) const
{
    if (size < 0 || size > miniStream.size())
        return std::nullopt;
    QByteArray out;
    out.reserve(size);
    std::vector<bool> seen((miniStream.size() + MiniSectorBytes - 1) / MiniSectorBytes, false);
    quint32 current = start;
    while (out.size() < size) {
        const qint64 at = qint64(current) * MiniSectorBytes;
        const qint64 wanted = std::min<qint64>(MiniSectorBytes, size - out.size());
        // The offset test must precede seen[current]: wanted is at least 1, so passing it means
        // that the mini sector begins inside the stream and has a place in seen.
        if (current >= FirstSpecialSector || at + wanted > miniStream.size() || seen[current])
            return std::nullopt;
        seen[current] = true;
        out.append(miniStream.constData() + at, wanted);
        if (out.size() < size) {
            if (qint64(current) * 4 + 4 > miniFat.size())
                return std::nullopt;
            current = u32(miniFat.constData() + qint64(current) * 4);
        }
    }
    return out;
}

std::optional<QByteArray> CompoundFile::workbookStream() const
{
    const std::optional<QByteArray> directory = wholeChain(m_directoryStart);
    if (!directory || directory->size() < DirectoryEntryBytes)
        return std::nullopt;
    // The number of whole entries. An id must be below it before entry(id) may be used, as the
    // lambda checks nothing.
    const quint32 entries = quint32(directory->size() / DirectoryEntryBytes);
    const auto entry = [&](quint32 id) {
        return directory->constData() + qsizetype(id) * DirectoryEntryBytes;
    };
    const char *root = entry(0);
    // Type 5 marks the root storage. Its start and size fields, read further down, give the mini
    // stream.
    if (root[66] != 5)
        return std::nullopt;

    // The root storage's children form a tree through their left and right siblings.
    std::optional<quint32> found;
    bool foundWorkbook = false;
    QList<bool> seen(entries, false);
    // The walk uses a list, not recursion, so a deep tree can't exhaust the stack. Only siblings
    // are added below, not an entry's own children, so a Workbook inside a substorage is not
    // found.
    QList<quint32> pending{u32(root + 76)};
    while (!pending.isEmpty()) {
        const quint32 id = pending.takeLast();
        if (id == NoEntry)
            continue;
        // An id met twice means that the tree loops or joins itself; the file is refused, as it is
        // for an id past the directory's end.
        if (id >= entries || seen.at(id))
            return std::nullopt;
        seen[id] = true;
        const char *e = entry(id);
        pending.append(u32(e + 68));
        pending.append(u32(e + 72));
        const int nameBytes = u16(e + 64);
        // Type 2 is a stream. The name's length counts bytes with the closing null character, so
        // it is even and from 2 to 64. The siblings were added before this, so skipping an entry
        // doesn't cut off its branch.
        if (e[66] != 2 || nameBytes < 2 || nameBytes > 64 || nameBytes % 2)
            continue;
        QString name;
        // Stops before the closing null: Workbook has 18 name bytes, of which 16 are read as 8
        // characters.
        for (int i = 0; i + 2 < nameBytes; i += 2)
            name.append(QChar(u16(e + i)));
        // Workbook wins over Book in whichever order the walk meets them; a file may hold both.
        if (name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) == 0) {
            found = id;
            foundWorkbook = true;
        } else if (!foundWorkbook
                   && name.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0) {
            found = id;
        }
    }
    if (!found)
        return std::nullopt;
    const char *stream = entry(*found);
    const quint32 start = u32(stream + 116);
    const quint32 size = u32(stream + 120);
    // With 4096-byte sectors the size has 64 bits, and a stream of 4 GB or more is refused. With
    // 512-byte sectors the upper half doesn't count and is ignored.
    if (u32(stream + 124) != 0 && m_sectorBytes == 4096)
        return std::nullopt;
    if (size >= m_miniCutoff)
        return chain(start, size);

    // The mini stream is itself an ordinary stream owned by the root entry, and the mini FAT a
    // chain of whole sectors, so both are read through the main FAT first.
    const std::optional<QByteArray> miniStream = chain(u32(root + 116), u32(root + 120));
    const std::optional<QByteArray> miniFat =
        chain(m_miniFatStart, qint64(m_miniFatSectors) * m_sectorBytes);
    if (!miniStream || !miniFat)
        return std::nullopt;
    return miniChain(start, size, *miniStream, *miniFat);
}

// What a number format makes of a number, told as FreeXL tells it: the built-in date and
// time formats by number, any other by the letters of its code.
XlsFormulaCell::Kind builtInKind(int format)
{
    // Number also stands for a format not known here; readSheet then asks the workbook's own
    // format codes.
    if (format >= 14 && format <= 17)
        return XlsFormulaCell::Date;
    if ((format >= 18 && format <= 21) || (format >= 45 && format <= 47))
        return XlsFormulaCell::Time;
    if (format == 22)
        return XlsFormulaCell::DateTime;
    return XlsFormulaCell::Number;
}

XlsFormulaCell::Kind codeKind(const QString &code)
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
    // The widest match is tried first, as a date with a time also passes the date test. dd/mm/yyyy
    // hh:mm gives DateTime, d-mmm gives Date and mm:ss gives Time. A lone yyyy gives Number, since
    // one letter kind is not enough.
    if (y && m && d && h)
        return XlsFormulaCell::DateTime;
    if ((y && m) || (m && d))
        return XlsFormulaCell::Date;
    if ((h && m) || (m && s))
        return XlsFormulaCell::Time;
    return XlsFormulaCell::Number;
}

QByteArray codePageName(quint16 codePage)
{
    // Gives a name for QStringDecoder: 1251 becomes windows-1251, 437 becomes cp437. A name the
    // decoder doesn't know is caught in BiffReader::decode, so no number is refused here.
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

void appendChars(QString &out, QByteArrayView bytes, bool wide)
{
    // Wide characters are UTF-16 code units, and an odd byte at the end is dropped. Narrow ones
    // are units whose upper byte is zero, which is what Latin-1 gives.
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
        // Takes whole characters and no more than are still missing. For 5 characters with 3 in
        // the first record and the bytes 00 d e in the next, it takes 3, then 2.
        const qsizetype take = std::min<qsizetype>(segment.size() / width, chars - out.size());
        appendChars(out, segment.first(take * width), wide);
        // The text must end in the last CONTINUE record. Records left over mean that the bytes
        // were not laid out this way, and the caller tries plainText.
        if (out.size() == chars)
            return next == more.size();
        if (take * width != segment.size() || next == more.size())
            return false;
        segment = more.at(next++);
        // The flag byte may be 0 or 1. This is what tells the two layouts apart: where the text
        // simply goes on, the first byte is mostly a letter, such as d (0x64), and fails here.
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
    // One width holds for the whole text in this layout. Bytes beyond the wanted ones are ignored.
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
    ContinuedBytes(QByteArrayView first, const QList<QByteArrayView> &more) : m_more(more)
    {
        m_part = first;
    }

    // True when the current part is used up and no CONTINUE record is left, even an empty one.
    bool atEnd() const { return m_at == m_part.size() && m_next == m_more.size(); }

    // Takes count bytes across record ends with no flag byte between them; a null out skips them.
    // Empty parts are passed over, and running out of parts is a failure.
    bool bytes(qsizetype count, QByteArray *out)
    {
        while (count > 0) {
            if (m_at == m_part.size() && !nextPart())
                return false;
            const qsizetype take = std::min(count, m_part.size() - m_at);
            if (out)
                out->append(m_part.sliced(m_at, take));
            m_at += take;
            count -= take;
        }
        return true;
    }

    bool u8(quint8 &value)
    {
        QByteArray b;
        if (!bytes(1, &b))
            return false;
        value = quint8(b.at(0));
        return true;
    }

    // The member names hide the free u16 and u32 within this class, hence the direct calls of
    // qFromLittleEndian. A number may be split between two records.
    bool u16(quint16 &value)
    {
        QByteArray b;
        if (!bytes(2, &b))
            return false;
        value = qFromLittleEndian<quint16>(b.constData());
        return true;
    }

    bool u32(quint32 &value)
    {
        QByteArray b;
        if (!bytes(4, &b))
            return false;
        value = qFromLittleEndian<quint32>(b.constData());
        return true;
    }

    bool chars(int count, bool wide, QString &out)
    {
        out.clear();
        while (out.size() < count) {
            if (m_at == m_part.size()) {
                // A part that is taken up in the middle of a text begins with a flag byte, which
                // may change the width. This also holds when the record ended right after the
                // text's header, before its first character.
                if (!nextPart() || m_part.isEmpty() || (quint8(m_part.at(0)) & ~1u) != 0)
                    return false;
                wide = m_part.at(0) & 1;
                m_at = 1;
                continue;
            }
            const int width = wide ? 2 : 1;
            const qsizetype take =
                std::min<qsizetype>((m_part.size() - m_at) / width, count - out.size());
            // Fewer bytes are left than a character needs: a two-byte character split between
            // records is refused, and the loop could not go on.
            if (take == 0)
                return false;
            appendChars(out, m_part.sliced(m_at, take * width), wide);
            m_at += take * width;
        }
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

    // A reference: the list given to the constructor must outlive this object.
    const QList<QByteArrayView> &m_more;
    QByteArrayView m_part;
    qsizetype m_next = 0;
    qsizetype m_at = 0;
};

// The workbook's table of texts (SST): each text its length, its flags, its characters,
// then its formatting runs and phonetic data, which are skipped.
bool readSharedTexts(QByteArrayView body, const QList<QByteArrayView> &more, QStringList &out)
{
    ContinuedBytes run(body, more);
    quint32 total = 0;
    quint32 unique = 0;
    // The first number is read just to step over it. The second bounds the loop but reserves no
    // memory, so a forged count costs nothing.
    if (!run.u32(total) || !run.u32(unique))
        return false;
    QString text;
    for (quint32 i = 0; i < unique; ++i) {
        // Some writers count more texts than they write; the cells that point past the
        // last are refused when they are read.
        if (run.atEnd())
            return true;
        quint16 chars = 0;
        quint8 flags = 0;
        // Bits 0x01 (two-byte characters), 0x04 (phonetic data) and 0x08 (formatting runs) are
        // accepted. Of the others, those in 0xF2 mean that the reading has lost its place.
        if (!run.u16(chars) || !run.u8(flags) || (flags & 0xF2) != 0)
            return false;
        quint16 runs = 0;
        quint32 phonetic = 0;
        if ((flags & 0x08) && !run.u16(runs))
            return false;
        if ((flags & 0x04) && !run.u32(phonetic))
            return false;
        // The sizes stand before the characters but their data after them, first 4 bytes for each
        // run, then the phonetic data. Skipping them exactly is what puts the next text in its
        // place.
        if (!run.chars(chars, flags & 1, text) || !run.bytes(qsizetype(runs) * 4, nullptr)
            || !run.bytes(phonetic, nullptr))
            return false;
        out.append(text);
    }
    return true;
}

// What the globals say about the workbook. readGlobals appends to the lists, so it needs a fresh
// object.
struct Globals
{
    bool biff8 = true;
    bool date1904 = false;
    bool encrypted = false;
    quint16 codePage = 1252;
    // The number format of each XF, by XF number, as cells refer to it.
    QList<quint16> xfFormats;
    // Only formats whose code means a date or time; a number missing here is a plain number.
    QHash<quint16, XlsFormulaCell::Kind> customKinds;
    // Where each sheet's BOF record stands in the stream. The place in this list is the sheet
    // index that the functions at the end take.
    QList<quint32> sheetOffsets;
    QStringList sheetNames;
    QStringList sharedTexts; // read only when the cells are wanted
};

// The number an RK value stands for: a 30-bit whole number or the top of a double,
// either of them perhaps a hundred times the value.
double rkNumber(quint32 rk)
{
    double value = 0;
    // Bit 1 chooses the whole number, bit 0 the division by 100. 5003 is 1250 * 4 + 3, so it gives
    // 1250, then 12.5. The shift is done on a signed value to keep the sign of negative numbers.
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
    // Keeps a reference to the stream, and the record bodies are views into it, so the stream must
    // outlive both.
    explicit BiffReader(const QByteArray &stream) : m_stream(stream) {}

    // The record at at: false when it runs past the stream.
    bool record(qint64 at, quint16 &type, QByteArrayView &body) const
    {
        // A record is its type and its size, two bytes each, then the body. The body's end is
        // checked too, so callers need to compare only with body.size().
        if (at < 0 || at + 4 > m_stream.size())
            return false;
        type = u16(m_stream.constData() + at);
        const quint16 size = u16(m_stream.constData() + at + 2);
        if (at + 4 + size > m_stream.size())
            return false;
        body = QByteArrayView(m_stream.constData() + at + 4, size);
        return true;
    }

    // The sheet names and the table of texts are wanted only where the cells are.
    bool readGlobals(Globals &g, bool wholeBook);
    // Every cell with a value, or only the formula cells.
    bool readSheet(const Globals &g, quint32 offset, bool allCells, XlsFormulaSheet &sheet);

private:
    QString decode(const Globals &g, QByteArrayView bytes);
    bool stringRecord(const Globals &g, QByteArrayView body, qint64 &at, QString &text);
    bool labelText(const Globals &g, QByteArrayView body, QString &text);
    QList<QByteArrayView> continues(qint64 &at) const;

    const QByteArray &m_stream;
    std::optional<QStringDecoder> m_decoder;
};

QString BiffReader::decode(const Globals &g, QByteArrayView bytes)
{
    // The decoder is made at the first text and kept, with the code page g has at that time. An
    // unknown code page falls back to Latin-1 rather than failing the workbook.
    if (!m_decoder) {
        m_decoder.emplace(codePageName(g.codePage).constData());
        if (!m_decoder->isValid())
            m_decoder.emplace(QStringConverter::Latin1);
    }
    // Keeps half a multi-byte character at the end of one text from spilling into the next.
    m_decoder->resetState();
    return m_decoder->decode(bytes);
}

// at must point right after the record being continued; it is moved to the first record that is
// not a CONTINUE. The views stay valid as long as the stream.
QList<QByteArrayView> BiffReader::continues(qint64 &at) const
{
    QList<QByteArrayView> more;
    quint16 type = 0;
    QByteArrayView next;
    while (record(at, type, next) && type == RecordContinue) {
        more.append(next);
        at += 4 + next.size();
    }
    return more;
}

bool BiffReader::readGlobals(Globals &g, bool wholeBook)
{
    quint16 type = 0;
    QByteArrayView body;
    if (!record(0, type, body) || type != RecordBof || body.size() < 2)
        return false;
    const quint16 version = u16(body.data());
    // 0x0600 is BIFF8, 0x0500 BIFF5. The two lay out texts differently, so g.biff8 has to be set
    // before other records are read.
    if (version != 0x0600 && version != 0x0500)
        return false;
    g.biff8 = version == 0x0600;
    for (qint64 at = 4 + body.size();; at += 4 + body.size()) {
        if (!record(at, type, body))
            return false;
        const char *p = body.data();
        switch (type) {
        // The one way to succeed: a stream that ends before the globals' EOF record is damaged.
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
            g.encrypted = true;
            break;
        case RecordBoundSheet: {
            // With wholeBook, a record too short for a name fails the read below, so names and
            // offsets stay in step.
            if (body.size() >= 4)
                g.sheetOffsets.append(u32(p));
            if (!wholeBook)
                break;
            if (body.size() < 8)
                return false;
            // The name's length is at byte 6. BIFF8 has a flag byte next and the characters from
            // byte 8; BIFF5 has them from byte 7, in the code page.
            const int chars = quint8(p[6]);
            QString name;
            if (g.biff8) {
                const bool wide = p[7] & 1;
                if (body.size() < 8 + qsizetype(chars) * (wide ? 2 : 1))
                    return false;
                appendChars(name, body.sliced(8, qsizetype(chars) * (wide ? 2 : 1)), wide);
            } else {
                if (body.size() < 7 + chars)
                    return false;
                name = decode(g, body.sliced(7, chars));
            }
            g.sheetNames.append(name);
            break;
        }
        case RecordSst: {
            if (!wholeBook || !g.biff8)
                break;
            // A copy of the position: the main loop still steps over the CONTINUE records itself,
            // where they fall to the default case.
            qint64 after = at + 4 + body.size();
            const QList<QByteArrayView> more = continues(after);
            if (!readSharedTexts(body, more, g.sharedTexts))
                return false;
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
                // A code cut short is read as far as it goes, since it only serves to tell dates
                // from numbers.
                appendChars(code, body.sliced(5).first(std::min<qsizetype>(
                                      body.size() - 5, qsizetype(chars) * (wide ? 2 : 1))),
                            wide);
            } else {
                const int chars = quint8(p[2]);
                code = decode(g, body.sliced(3).first(std::min<qsizetype>(body.size() - 3,
                                                                          chars)));
            }
            const XlsFormulaCell::Kind kind = codeKind(code);
            // The first date or time code for a format number wins over later ones.
            if (kind != XlsFormulaCell::Number && !g.customKinds.contains(u16(p)))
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
    // The CONTINUE records are gathered before the checks, so at is past them on each way out.
    const QList<QByteArrayView> more = continues(at);
    if (body.size() < 2)
        return false;
    const int chars = u16(body.data());
    if (!g.biff8) {
        // BIFF5 has no flag bytes, so the continued bytes are joined, then decoded together; a
        // multi-byte character may be split between records.
        QByteArray bytes = body.sliced(2).toByteArray();
        for (const QByteArrayView m : more)
            bytes.append(m);
        if (bytes.size() < chars)
            return false;
        text = decode(g, QByteArrayView(bytes).first(chars));
        return true;
    }
    // An empty text may come without its flag byte, so it is settled before that byte is asked
    // for.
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
    // The stricter layout is tried first: plainText has no flag bytes to check and would take them
    // for characters.
    return flaggedText(first, flags & 1, more, chars, text)
        || plainText(first, flags & 1, more, chars, text);
}

// The text of a LABEL or RSTRING record, after its row, column and format: BIFF8 gives
// its width in a flag byte, BIFF5 writes it in the workbook's code page.
bool BiffReader::labelText(const Globals &g, QByteArrayView body, QString &text)
{
    if (body.size() < 8)
        return false;
    // BIFF8 has the flag byte at 8 and the characters from 9, BIFF5 the characters from 8. The
    // text must fit in this one record; CONTINUE records are not joined here.
    const int chars = u16(body.data() + 6);
    text.clear();
    if (!g.biff8) {
        if (body.size() < 8 + chars)
            return false;
        text = decode(g, body.sliced(8, chars));
        return true;
    }
    if (chars == 0)
        return true;
    if (body.size() < 9)
        return false;
    const bool wide = body.at(8) & 1;
    if (body.size() < 9 + qsizetype(chars) * (wide ? 2 : 1))
        return false;
    appendChars(text, body.sliced(9, qsizetype(chars) * (wide ? 2 : 1)), wide);
    return true;
}

bool BiffReader::readSheet(const Globals &g, quint32 offset, bool allCells,
                           XlsFormulaSheet &sheet)
{
    // The shared texts come first, so a LABELSST index is also the index in sheet.texts. Texts
    // found in the sheet follow: after 10 shared ones, the first gets index 10. This must happen
    // before anything is appended.
    if (allCells)
        sheet.texts = g.sharedTexts;
    // Worked out once per XF, so that a cell needs one lookup. A built-in format number takes
    // precedence over a code of the workbook for the same number.
    QList<XlsFormulaCell::Kind> xfKinds;
    xfKinds.reserve(g.xfFormats.size());
    for (const quint16 format : g.xfFormats) {
        const XlsFormulaCell::Kind kind = builtInKind(format);
        xfKinds.append(kind != XlsFormulaCell::Number
                           ? kind : g.customKinds.value(format, XlsFormulaCell::Number));
    }

    quint16 type = 0;
    QByteArrayView body;
    if (!record(offset, type, body) || type != RecordBof)
        return false;
    // The loop starts again at the sheet's own BOF, which makes the depth 1. Records deeper than
    // that belong to an embedded substream and are skipped.
    int depth = 0;
    // Index in sheet.cells of the formula cell that waits for its STRING record, or -1. It is an
    // index because appending may move the cells, and it stays right because sorting comes after
    // the loop.
    qsizetype awaitingText = -1;
    bool sorted = true;
    qint64 at = offset;
    while (true) {
        if (!record(at, type, body))
            return false;
        // Moved on before the record is handled: stringRecord looks for CONTINUE records at this
        // position, and the many continue statements below must not read the same record again.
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
            if (!stringRecord(g, body, at, text))
                return false;
            // Other records may stand between a formula and its STRING record. A STRING that no
            // formula waits for is read past and dropped.
            if (awaitingText >= 0) {
                XlsFormulaCell &cell = sheet.cells[awaitingText];
                cell.kind = XlsFormulaCell::Text;
                cell.text = int(sheet.texts.size());
                sheet.texts.append(text);
            }
            awaitingText = -1;
            continue;
        }
        const auto append = [&](XlsFormulaCell cell) {
            if (!sheet.cells.isEmpty()) {
                const XlsFormulaCell &last = sheet.cells.constLast();
                // Cells have to rise strictly by row, then column. One that doesn't, a repeated
                // one included, calls for the sort at the end; a file already in order is spared
                // it.
                if (last.row > cell.row || (last.row == cell.row && last.column >= cell.column))
                    sorted = false;
            }
            sheet.cells.append(cell);
        };
        const auto numberKind = [&](quint16 xf) {
            // An XF number the workbook doesn't define makes a plain number, not a failure.
            return xf < xfKinds.size() ? xfKinds.at(xf) : XlsFormulaCell::Number;
        };
        if (allCells && type != RecordFormula) {
            const char *p = body.data();
            XlsFormulaCell cell;
            switch (type) {
            case RecordLabelSst: {
                if (body.size() < 10)
                    return false;
                const quint32 index = u32(p + 6);
                // A text the workbook does not hold: the file is not whole.
                if (index >= quint32(g.sharedTexts.size()))
                    return false;
                cell.kind = XlsFormulaCell::Text;
                cell.text = int(index);
                break;
            }
            case RecordLabel:
            case RecordRString: {
                QString text;
                if (!labelText(g, body, text))
                    return false;
                cell.kind = XlsFormulaCell::Text;
                cell.text = int(sheet.texts.size());
                sheet.texts.append(text);
                break;
            }
            case RecordNumber:
                if (body.size() < 14)
                    return false;
                cell.number = qFromLittleEndian<double>(p + 6);
                cell.kind = numberKind(u16(p + 4));
                break;
            case RecordRk:
                if (body.size() < 10)
                    return false;
                cell.number = rkNumber(u32(p + 6));
                cell.kind = numberKind(u16(p + 4));
                break;
            case RecordMulRk: {
                // The body is row, first column, 6 bytes per cell (XF, then RK) and last column.
                // Columns B to D take 6 + 3 * 6 = 24 bytes, with first 1 and last 3; the last
                // column must agree with the count.
                if (body.size() < 6 || (body.size() - 6) % 6 != 0)
                    return false;
                const quint16 first = u16(p + 2);
                const qsizetype count = (body.size() - 6) / 6;
                if (u16(p + body.size() - 2) != first + count - 1)
                    return false;
                for (qsizetype i = 0; i < count; ++i) {
                    XlsFormulaCell one;
                    one.row = u16(p);
                    one.column = quint16(first + i);
                    one.number = rkNumber(u32(p + 4 + 6 * i + 2));
                    one.kind = numberKind(u16(p + 4 + 6 * i));
                    append(one);
                }
                // The cells are already appended, so the shared ending after the switch must be
                // passed over.
                continue;
            }
            case RecordBoolErr:
                if (body.size() < 8)
                    return false;
                // An error value shows nothing, as a formula's error does.
                if (p[7])
                    continue;
                cell.kind = XlsFormulaCell::Boolean;
                cell.number = p[6] ? 1 : 0;
                break;
            default:
                continue;
            }
            // Each case that gets here has checked for at least 8 bytes, so row and column can be
            // read.
            cell.row = u16(p);
            cell.column = u16(p + 2);
            append(cell);
            continue;
        }
        if (type != RecordFormula)
            continue;
        // A new formula ends the wait of the one before, so its text can't land in the wrong cell.
        // A formula that never gets its STRING record keeps the kind Nothing and shows no text.
        awaitingText = -1;
        if (body.size() < 16)
            return false;
        const char *p = body.data();
        XlsFormulaCell cell;
        cell.row = u16(p);
        cell.column = u16(p + 2);
        const quint16 xf = u16(p + 4);
        // The result takes bytes 6 to 13. With 0xFFFF in its top two bytes it would be no number
        // as a double, so the format uses that to mark other results, with the sort of result in
        // byte 6 and a boolean's value in byte 8.
        if (u16(p + 12) == 0xFFFF) {
            switch (quint8(p[6])) {
            case 0: // a text, in the STRING record that follows
                break;
            case 1:
                cell.kind = XlsFormulaCell::Boolean;
                cell.number = p[8] ? 1 : 0;
                break;
            default: // an error, or an empty text
                continue;
            }
        } else {
            cell.number = qFromLittleEndian<double>(p + 6);
            cell.kind = numberKind(xf);
        }
        // numberKind never gives Nothing, so this is a text formula. The index is taken before the
        // append, when the size is still the place the cell will get.
        if (cell.kind == XlsFormulaCell::Nothing)
            awaitingText = sheet.cells.size();
        append(cell);
    }
    if (!sorted) {
        // Stable, so that cells given twice for one place stay in the order of the file.
        std::stable_sort(sheet.cells.begin(), sheet.cells.end(),
                         [](const XlsFormulaCell &a, const XlsFormulaCell &b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
    }
    return true;
}

} // namespace

QString XlsFormulaSheet::text(const XlsFormulaCell &cell) const
{
    // The date kinds come out as FreeXL's dates of ordinary cells do through the xls
    // reader: a date without its time of day, a time without its day, a day no earlier
    // than the first, seconds rounded off.
    const double day = std::floor(cell.number);
    // Rounds the part after the whole day to seconds: 45000.75 gives day 45000 and 64800 seconds.
    // The finite test comes first because llround has no defined result for infinity or NaN.
    const qint64 seconds = std::isfinite(cell.number)
        ? std::llround((cell.number - day) * 86400.0) : 0;
    switch (cell.kind) {
    case XlsFormulaCell::Number:
        return generalNumberText(cell.number);
    case XlsFormulaCell::Date:
        // A serial below 1 is raised to 1. An infinite or NaN value can't be a date and is written
        // as a number instead.
        return std::isfinite(day) ? cellDateText(std::max(day, 1.0), date1904)
                                  : generalNumberText(cell.number);
    case XlsFormulaCell::DateTime:
        return std::isfinite(day)
            ? cellDateText(std::max(day, 1.0) + (seconds < 86400 ? seconds / 86400.0 : 0),
                           date1904)
            : generalNumberText(cell.number);
    case XlsFormulaCell::Time:
        if (!std::isfinite(day))
            return generalNumberText(cell.number);
        // A fraction just below a whole day can round up to 86400 seconds: 0.999999 is 86399.9
        // seconds. That is no time within a day, so it gets a fixed text.
        return seconds < 86400 ? cellDateText(seconds / 86400.0, false)
                               : QStringLiteral("24:00:00");
    case XlsFormulaCell::Text:
        // An index outside the list gives an empty text.
        return cell.text >= 0 && cell.text < texts.size() ? texts.at(cell.text) : QString();
    case XlsFormulaCell::Boolean:
        return cell.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case XlsFormulaCell::Nothing:
        break;
    }
    return QString();
}

namespace {

// The workbook stream of file with its globals read; error set when it has none or they
// do not add up, or when the workbook is encrypted and the whole of it is wanted.
std::optional<QByteArray> workbookGlobals(QByteArrayView file, bool wholeBook, Globals &globals,
                                          QString &error)
{
    // Cleared at the start, so that an empty error after the call means success even if the caller
    // passes in a used string.
    error.clear();
    CompoundFile compound(file);
    std::optional<QByteArray> stream;
    if (compound.open())
        stream = compound.workbookStream();
    if (stream && BiffReader(*stream).readGlobals(globals, wholeBook)) {
        if (wholeBook && globals.encrypted) {
            error = QStringLiteral("workbook dilindungi password (terenkripsi)");
            return std::nullopt;
        }
        // Both lists are used with the same sheet index, so they must be equally long. Without
        // wholeBook no names were read and there is nothing to compare.
        if (!wholeBook || globals.sheetNames.size() == globals.sheetOffsets.size())
            return stream;
    }
    error = damaged();
    return std::nullopt;
}

XlsFormulaSheet readXlsSheet(QByteArrayView file, int sheetIndex, bool allCells,
                             QString &error)
{
    Globals globals;
    const std::optional<QByteArray> stream = workbookGlobals(file, allCells, globals, error);
    if (!stream)
        return XlsFormulaSheet();
    XlsFormulaSheet sheet;
    // An index with no sheet is reported as damage, like a sheet that can't be read.
    if (sheetIndex >= 0 && sheetIndex < globals.sheetOffsets.size()) {
        sheet.date1904 = globals.date1904;
        if (BiffReader(*stream).readSheet(globals, globals.sheetOffsets.at(sheetIndex),
                                          allCells, sheet))
            return sheet;
    }
    error = damaged();
    // A new, empty sheet, so that cells read before the failure don't reach the caller as if they
    // were the whole sheet.
    return XlsFormulaSheet();
}

} // namespace

// Gives only the formula cells with a cached value. Sheet names and shared texts are not read, so
// the sheet's texts are those of its formulas alone. sheetIndex counts the BOUNDSHEET records from
// 0.
XlsFormulaSheet readXlsFormulas(QByteArrayView file, int sheetIndex, QString &error)
{
    return readXlsSheet(file, sheetIndex, false, error);
}

// Reads the globals in full, the shared texts too, so a workbook with a broken text table or a
// password gives an error here and not first when a sheet is read.
QStringList readXlsSheetNames(QByteArrayView file, QString &error)
{
    Globals globals;
    if (!workbookGlobals(file, true, globals, error))
        return QStringList();
    return globals.sheetNames;
}

// Gives formula cells and ordinary ones together, by row and column. The index is the place of the
// name in readXlsSheetNames, and an encrypted workbook is refused.
XlsFormulaSheet readXlsCells(QByteArrayView file, int sheetIndex, QString &error)
{
    return readXlsSheet(file, sheetIndex, true, error);
}
