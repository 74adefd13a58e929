/*
 * Reads named streams out of an OLE2 container held in memory. open() must succeed first: it loads
 * the sector table, then the directory through that table, and lists the streams of the root
 * storage. findStream() turns a name into an entry number, and stream() follows that entry's
 * chain, in the file's sectors or, for a small stream, in the mini stream. Failures travel as
 * text: a non-empty result of open(), or a non-empty damage beside an empty array.
 */
#include "import/CompoundFile.h"

#include <QtEndian>

#include <algorithm>
#include <vector>

namespace {

// Every sector number from here up ends a chain or marks a sector that no stream owns.
constexpr quint32 FirstSpecialSector = 0xFFFFFFFB;
constexpr quint32 NoEntry = 0xFFFFFFFF;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr int HeaderBytes = 512;
constexpr int HeaderDifatEntries = 109;
constexpr int DirectoryEntryBytes = 128;
constexpr int MiniSectorBytes = 64;
constexpr quint8 StreamEntry = 2;
constexpr quint8 RootEntry = 5;

const QByteArray Signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

quint16 u16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 u32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

quint64 u64(const char *p)
{
    return qFromLittleEndian<quint64>(p);
}

// Two different failures share this message maker: a special value means that the chain stopped
// too early, any other number names a sector beyond the file's end.
QString chainBroken(const QString &what, quint32 index)
{
    if (index >= FirstSpecialSector)
        return QStringLiteral("rantai sektor %1 berakhir sebelum seluruh isinya terbaca")
            .arg(what);
    return QStringLiteral("rantai sektor %1 putus: sektor %2 tidak ada di dalam file")
        .arg(what).arg(index);
}

QString chainLooping(const QString &what, quint32 index)
{
    return QStringLiteral("rantai sektor %1 berputar kembali ke sektor %2").arg(what).arg(index);
}

} // namespace

bool CompoundFile::hasSignature(QByteArrayView file)
{
    return file.startsWith(Signature);
}

QString CompoundFile::open()
{
    if (!hasSignature(m_file))
        return QStringLiteral("tanda file OLE2 tidak ada");
    if (m_file.size() < HeaderBytes)
        return QStringLiteral("file terpotong di dalam kepalanya (%1 byte)").arg(m_file.size());
    const char *head = m_file.data();
    // The byte-order mark is not looked at: the spreadsheet programs read a file whose mark
    // is spoilt.
    const quint16 shift = u16(head + 30);
    if ((shift != 9 && shift != 12) || u16(head + 32) != 6)
        return QStringLiteral("kepala file OLE2 tidak sah");
    m_sectorBytes = 1 << shift;
    // The header takes up a whole sector, so a file no longer than one has no sector 0. Beyond it
    // the count rounds up: 1300 bytes in sectors of 512 give (1300 - 1) / 512 = 2, the second
    // holding only 276 bytes.
    if (m_file.size() <= m_sectorBytes)
        return QStringLiteral("file terpotong sebelum sektor pertamanya");
    // The last sector may be cut short; a read that needs its missing bytes fails.
    m_sectors = quint32((m_file.size() - 1) / m_sectorBytes);
    m_miniCutoff = u32(head + 56);
    m_miniFatStart = u32(head + 60);

    const quint32 fatSectors = u32(head + 44);
    // Bounding the count by the sectors present also bounds the lists and the reservation made
    // from it below.
    if (fatSectors == 0 || fatSectors > m_sectors)
        return QStringLiteral("tabel sektor menyebut %1 sektor, padahal file hanya berisi %2")
            .arg(fatSectors).arg(m_sectors);
    QList<quint32> fatList;
    for (int i = 0; i < HeaderDifatEntries && quint32(fatList.size()) < fatSectors; ++i)
        fatList.append(u32(head + 76 + 4 * i));
    const QString difatName = QStringLiteral("daftar tabel sektor (DIFAT)");
    quint32 difat = u32(head + 68);
    // The last number of a DIFAT sector links to the next one, so a sector of 512 bytes lists 512
    // / 4 - 1 = 127 table sectors.
    const int perDifat = m_sectorBytes / 4 - 1;
    std::vector<bool> seen(m_sectors, false);
    while (quint32(fatList.size()) < fatSectors) {
        const QByteArrayView s = sector(difat);
        // This test has to come before seen is indexed: seen has one flag for each sector of the
        // file, and difat may be any 32-bit number.
        if (s.size() != m_sectorBytes)
            return chainBroken(difatName, difat);
        if (seen[difat])
            return chainLooping(difatName, difat);
        seen[difat] = true;
        for (int i = 0; i < perDifat && quint32(fatList.size()) < fatSectors; ++i)
            fatList.append(u32(s.data() + 4 * i));
        difat = u32(s.data() + 4 * perDifat);
    }
    m_fat.reserve(qsizetype(fatSectors) * (m_sectorBytes / 4));
    // Table sectors are joined in the order listed, because a position in m_fat is itself a sector
    // number. With 512-byte sectors, the successor of sector 130 is number 2 of the second table
    // sector.
    for (const quint32 index : fatList) {
        const QByteArrayView s = sector(index);
        if (s.size() != m_sectorBytes)
            return QStringLiteral("tabel sektor ada di sektor %1, yang tidak ada di dalam file")
                .arg(index);
        for (qsizetype at = 0; at < s.size(); at += 4)
            m_fat.append(u32(s.data() + at));
    }

    QString damage;
    const QString directoryName = QStringLiteral("direktori");
    const QByteArray directory = wholeChain(u32(head + 48), directoryName, damage);
    if (!damage.isEmpty())
        return damage;
    const qsizetype count = directory.size() / DirectoryEntryBytes;
    if (count == 0)
        return QStringLiteral("direktori file kosong");
    m_entries.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const char *e = directory.constData() + i * DirectoryEntryBytes;
        Entry entry;
        const int nameBytes = u16(e + 64);
        // The length counts bytes and includes the closing null, which the loop leaves out: 18
        // bytes give 8 characters. An impossible length leaves the name empty instead of failing
        // the file.
        if (nameBytes >= 2 && nameBytes <= 64 && nameBytes % 2 == 0) {
            for (int at = 0; at + 2 < nameBytes; at += 2)
                entry.name.append(QChar(u16(e + at)));
        }
        entry.type = quint8(e[66]);
        entry.left = u32(e + 68);
        entry.right = u32(e + 72);
        entry.child = u32(e + 76);
        entry.start = u32(e + 116);
        // Version 3 files keep only the low half of the size; the high half may be anything.
        entry.size = m_sectorBytes == 512 ? u32(e + 120) : u64(e + 120);
        m_entries.append(entry);
    }
    // stream() takes the first entry as the owner of the mini stream, so its type is settled here.
    if (m_entries.first().type != RootEntry)
        return QStringLiteral("direktori tidak diawali entri akarnya");

    // The root storage's children form a tree through their left and right siblings.
    std::vector<bool> visited(m_entries.size(), false);
    // A list of pending entries replaces recursion, so a deep tree cannot exhaust the call stack.
    // Only siblings are added, not the child of a nested storage, so streams inside such storages
    // stay out of m_rootStreams.
    QList<quint32> pending{m_entries.first().child};
    while (!pending.isEmpty()) {
        const quint32 id = pending.takeLast();
        if (id == NoEntry)
            continue;
        if (id >= quint32(m_entries.size()))
            return QStringLiteral("direktori menunjuk entri %1, yang tidak ada").arg(id);
        // Meeting an entry twice means a loop or a shared branch; without this stop a loop would
        // keep the list from emptying.
        if (visited[id])
            return QStringLiteral("pohon direktori berputar kembali ke entri %1").arg(id);
        visited[id] = true;
        const Entry &entry = m_entries.at(id);
        pending.append(entry.left);
        pending.append(entry.right);
        if (entry.type == StreamEntry)
            m_rootStreams.append(int(id));
    }
    return QString();
}

// The result is a position in m_entries, as stream() expects, not one in m_rootStreams.
int CompoundFile::findStream(QLatin1String name) const
{
    for (const int id : m_rootStreams) {
        if (m_entries.at(id).name.compare(name, Qt::CaseInsensitive) == 0)
            return id;
    }
    return -1;
}

// An empty view stands for a sector that does not exist, and a short one for a last sector cut off
// by the file's end. The added 1 steps over the header: with 512-byte sectors, sector 0 starts at
// byte 512.
QByteArrayView CompoundFile::sector(quint32 index) const
{
    if (index >= m_sectors)
        return QByteArrayView();
    const qint64 at = (qint64(index) + 1) * m_sectorBytes;
    return m_file.sliced(at, std::min<qint64>(m_sectorBytes, m_file.size() - at));
}

QByteArray CompoundFile::chain(quint32 start, quint64 size, const QString &what,
                               QString &damage) const
{
    // The size comes from the directory, so it is held against the file before any memory is
    // reserved for it.
    if (size > quint64(m_file.size())) {
        damage = QStringLiteral("%1 seharusnya berisi %2 byte, lebih dari besar filenya "
                                "(%3 byte)")
                     .arg(what).arg(size).arg(m_file.size());
        return QByteArray();
    }
    // The chain is checked whole first; a stream whose sectors follow one another, as
    // writers lay them, is then the file's own bytes, not a copy.
    std::vector<quint32> sectors;
    sectors.reserve(size_t((size + m_sectorBytes - 1) / m_sectorBytes));
    std::vector<bool> seen(m_sectors, false);
    bool adjoining = true;
    quint32 current = start;
    // The size decides where reading ends: 1000 bytes in sectors of 512 take 512 and then 488. The
    // last sector's successor is not looked up, so a chain that runs on past the size is accepted.
    for (quint64 read = 0; read < size;) {
        const QByteArrayView s = sector(current);
        const quint64 wanted = std::min<quint64>(m_sectorBytes, size - read);
        if (s.isEmpty()) {
            damage = chainBroken(what, current);
            return QByteArray();
        }
        if (quint64(s.size()) < wanted) {
            damage = QStringLiteral("file terpotong di tengah %1").arg(what);
            return QByteArray();
        }
        if (seen[current]) {
            damage = chainLooping(what, current);
            return QByteArray();
        }
        seen[current] = true;
        adjoining = adjoining && (sectors.empty() || current == sectors.back() + 1);
        sectors.push_back(current);
        read += wanted;
        // A sector that the table does not cover yields NoEntry, which sector() answers with an
        // empty view on the next turn, reported as a chain that ended early.
        if (read < size)
            current = current < quint32(m_fat.size()) ? m_fat.at(current) : NoEntry;
    }
    if (sectors.empty())
        return QByteArray();
    // No bytes are copied here, so the array depends on the file's buffer staying alive and
    // unchanged. Sectors 5, 6, 7 take this way; 5, 7, 6 are joined into a new array below.
    if (adjoining)
        return QByteArray::fromRawData(sector(sectors.front()).data(), qsizetype(size));
    QByteArray out;
    out.reserve(qsizetype(size));
    for (const quint32 index : sectors)
        out.append(sector(index).first(std::min<qsizetype>(m_sectorBytes,
                                                           qsizetype(size) - out.size())));
    return out;
}

// For chains whose length is not known beforehand. Only EndOfChain ends one properly, so each
// sector must be complete and have a table entry. A start that is already EndOfChain gives an
// empty array without damage; open() rejects that for the directory.
QByteArray CompoundFile::wholeChain(quint32 start, const QString &what, QString &damage) const
{
    QByteArray out;
    std::vector<bool> seen(m_sectors, false);
    quint32 current = start;
    while (current != EndOfChain) {
        const QByteArrayView s = sector(current);
        if (s.size() != m_sectorBytes || current >= quint32(m_fat.size())) {
            damage = s.isEmpty() || current >= quint32(m_fat.size())
                ? chainBroken(what, current)
                : QStringLiteral("file terpotong di tengah %1").arg(what);
            return QByteArray();
        }
        if (seen[current]) {
            damage = chainLooping(what, current);
            return QByteArray();
        }
        seen[current] = true;
        out.append(s);
        current = m_fat.at(current);
    }
    return out;
}

QByteArray CompoundFile::stream(int entry, QString &damage) const
{
    // The helpers write damage only when they fail, so text left from an earlier call would look
    // like a new failure.
    damage.clear();
    if (entry < 0 || entry >= m_entries.size()) {
        damage = QStringLiteral("aliran yang dicari tidak ada di dalam direktori");
        return QByteArray();
    }
    const Entry &e = m_entries.at(entry);
    const QString what = QStringLiteral("aliran %1").arg(e.name);
    // The cutoff belongs to the ordinary sectors: if it is 4096, a stream of 4096 bytes is read
    // here and one of 4095 from the mini stream.
    if (e.size >= m_miniCutoff)
        return chain(e.start, e.size, what, damage);

    // A small stream lies in the mini stream, in sectors of 64 bytes with a table of their own.
    const Entry &root = m_entries.first();
    const QByteArray miniStream =
        chain(root.start, root.size, QStringLiteral("aliran mini"), damage);
    if (!damage.isEmpty())
        return QByteArray();
    // The table is read along its chain, whatever count of sectors the header gives it, as
    // Gnumeric reads it.
    const QByteArray miniFat =
        wholeChain(m_miniFatStart, QStringLiteral("tabel sektor mini"), damage);
    if (!damage.isEmpty())
        return QByteArray();
    // Checked before the reservation, and it makes the conversion to a signed size fit.
    if (e.size > quint64(miniStream.size())) {
        damage = QStringLiteral("%1 seharusnya berisi %2 byte, lebih dari aliran mininya")
                     .arg(what).arg(e.size);
        return QByteArray();
    }
    const qsizetype size = qsizetype(e.size);
    const quint32 miniSectors = quint32((miniStream.size() + MiniSectorBytes - 1)
                                        / MiniSectorBytes);
    QByteArray out;
    out.reserve(size);
    std::vector<bool> seen(miniSectors, false);
    const QString miniWhat = what + QStringLiteral(" di aliran mini");
    quint32 current = e.start;
    while (out.size() < size) {
        // Mini sectors have no header before them, so number 3 starts at byte 192. The 64-bit
        // product keeps a large sector number from wrapping round to a valid offset.
        const qint64 at = qint64(current) * MiniSectorBytes;
        const qint64 wanted = std::min<qint64>(MiniSectorBytes, size - out.size());
        if (current >= miniSectors || at + wanted > miniStream.size()) {
            damage = chainBroken(miniWhat, current);
            return QByteArray();
        }
        if (seen[current]) {
            damage = chainLooping(miniWhat, current);
            return QByteArray();
        }
        seen[current] = true;
        out.append(miniStream.constData() + at, wanted);
        if (out.size() < size) {
            // Each table entry takes 4 bytes; a number past the table's end becomes NoEntry, which
            // the range check refuses on the next turn.
            current = qint64(current) * 4 + 4 <= miniFat.size()
                ? u32(miniFat.constData() + qint64(current) * 4)
                : NoEntry;
        }
    }
    return out;
}
