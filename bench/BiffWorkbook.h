#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <functional>

// Writes a one-sheet BIFF8 workbook of texts as the spreadsheet programs save one: every
// text once in the table of texts (SST, continued over CONTINUE records), the cells pointing
// into it (LABELSST), in a version 3 compound file whose FAT runs over DIFAT sectors.

namespace BiffWorkbook {

inline void put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

inline void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

inline void record(QByteArray &out, quint16 type, const QByteArray &body)
{
    put16(out, type);
    put16(out, quint16(body.size()));
    out.append(body);
}

inline QByteArray bof(quint16 kind)
{
    QByteArray body;
    put16(body, 0x0600);
    put16(body, kind);
    body.append(QByteArray(12, '\0'));
    return body;
}

// The globals' first records: BOF, code page, date mode, sixteen XF records.
inline QByteArray globalsStart()
{
    QByteArray globals;
    record(globals, 0x0809, bof(0x0005));
    QByteArray codepage;
    put16(codepage, 1200);
    record(globals, 0x0042, codepage);
    record(globals, 0x0022, QByteArray(2, '\0'));
    for (int x = 0; x < 16; ++x) {
        QByteArray xf;
        put16(xf, 0);
        put16(xf, 0);
        xf.append(QByteArray(16, '\0'));
        record(globals, 0x00E0, xf);
    }
    return globals;
}

// Ends the globals with the one sheet's BOUNDSHEET, pointing just past them, and EOF.
inline void endGlobals(QByteArray &globals, const QString &sheetName)
{
    const QByteArray name = sheetName.toLatin1();
    const qsizetype boundSheetAt = globals.size();
    QByteArray sheet;
    put32(sheet, 0);
    put16(sheet, 0);
    sheet.append(char(name.size()));
    sheet.append('\0');
    sheet.append(name);
    record(globals, 0x0085, sheet);
    record(globals, 0x000A, QByteArray());
    qToLittleEndian(quint32(globals.size()), globals.data() + boundSheetAt + 4);
}

// The workbook stream of one sheet; row(r) gives the Latin-1 texts of row r.
inline QByteArray stream(const QString &sheetName, int rows, int columns,
                         const std::function<QStringList(int)> &row)
{
    QHash<QByteArray, quint32> index;
    QList<QByteArray> texts;
    QByteArray cells;
    quint32 references = 0;
    for (int r = 0; r < rows; ++r) {
        const QStringList values = row(r);
        for (int c = 0; c < values.size(); ++c) {
            const QByteArray text = values.at(c).toLatin1();
            auto found = index.constFind(text);
            if (found == index.constEnd()) {
                found = index.insert(text, quint32(texts.size()));
                texts.append(text);
            }
            QByteArray body;
            put16(body, quint16(r));
            put16(body, quint16(c));
            put16(body, 15);
            put32(body, *found);
            record(cells, 0x00FD, body);
            ++references;
        }
    }

    QByteArray globals = globalsStart();
    // The table of texts: 8224 bytes a record at most, a new CONTINUE where a text would
    // not fit, so that no text is split.
    constexpr int kMaxBody = 8224;
    QByteArray body;
    put32(body, references);
    put32(body, quint32(texts.size()));
    bool first = true;
    for (const QByteArray &text : texts) {
        if (body.size() + 3 + text.size() > kMaxBody) {
            record(globals, first ? 0x00FC : 0x003C, body);
            first = false;
            body.clear();
        }
        put16(body, quint16(text.size()));
        body.append('\0');
        body.append(text);
    }
    record(globals, first ? 0x00FC : 0x003C, body);
    endGlobals(globals, sheetName);

    QByteArray out = globals;
    record(out, 0x0809, bof(0x0010));
    QByteArray dimensions;
    put32(dimensions, 0);
    put32(dimensions, quint32(rows));
    put16(dimensions, 0);
    put16(dimensions, quint16(columns));
    put16(dimensions, 0);
    record(out, 0x0200, dimensions);
    out.append(cells);
    record(out, 0x000A, QByteArray());
    return out;
}

// The workbook stream of a hostile table of texts: count texts of one character each (every
// one the same, as nothing makes them differ), continued over CONTINUE records, and one
// sheet whose A1 and A2 point at the last and the first of them.
inline QByteArray oneCharacterTexts(const QString &sheetName, quint32 count)
{
    QByteArray globals = globalsStart();
    constexpr int kMaxBody = 8224;
    QByteArray body;
    put32(body, 2);
    put32(body, count);
    bool first = true;
    for (quint32 i = 0; i < count; ++i) {
        if (body.size() + 4 > kMaxBody) {
            record(globals, first ? 0x00FC : 0x003C, body);
            first = false;
            body.clear();
        }
        body.append("\x01\x00\x00" "a", 4);
    }
    record(globals, first ? 0x00FC : 0x003C, body);
    endGlobals(globals, sheetName);

    QByteArray out = globals;
    record(out, 0x0809, bof(0x0010));
    for (quint16 r = 0; r < 2; ++r) {
        QByteArray cell;
        put16(cell, r);
        put16(cell, 0);
        put16(cell, 15);
        put32(cell, r == 0 ? count - 1 : 0);
        record(out, 0x00FD, cell);
    }
    record(out, 0x000A, QByteArray());
    return out;
}

inline QByteArray directoryEntry(const QString &name, int type, quint32 child, quint32 start,
                                 quint32 size)
{
    QByteArray e;
    for (const QChar c : name)
        put16(e, c.unicode());
    put16(e, 0);
    e.append(QByteArray(64 - e.size(), '\0'));
    put16(e, quint16(name.isEmpty() ? 0 : 2 * (name.size() + 1)));
    e.append(char(type));
    e.append('\1');
    put32(e, 0xFFFFFFFF);
    put32(e, 0xFFFFFFFF);
    put32(e, child);
    e.append(QByteArray(36, '\0'));
    put32(e, start);
    put32(e, size);
    put32(e, 0);
    return e;
}

// A version 3 compound file (512-byte sectors) holding stream as "Workbook": the FAT
// sectors first, then the DIFAT sectors, the directory and the stream.
inline QByteArray compoundFile(QByteArray stream)
{
    constexpr quint32 kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFat = 0xFFFFFFFD,
                      kDifat = 0xFFFFFFFC;
    if (stream.size() < 4096)
        stream.append(QByteArray(4096 - stream.size(), '\0'));
    const quint32 streamSectors = quint32((stream.size() + 511) / 512);
    quint32 fat = 1, difat = 0;
    for (;;) {
        const quint32 needed = (streamSectors + 1 + fat + difat + 127) / 128;
        const quint32 difatNeeded = needed > 109 ? (needed - 109 + 126) / 127 : 0;
        if (needed == fat && difatNeeded == difat)
            break;
        fat = needed;
        difat = difatNeeded;
    }
    const quint32 directory = fat + difat;
    const quint32 firstStream = directory + 1;

    QByteArray header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(QByteArray(16, '\0'));
    for (const quint16 v : {0x3E, 3, 0xFFFE, 9, 6})
        put16(header, quint16(v));
    header.append(QByteArray(6, '\0'));
    for (const quint32 v : {0u, fat, directory, 0u, 4096u, kEnd, 0u,
                            difat ? fat : kEnd, difat})
        put32(header, v);
    for (quint32 i = 0; i < 109; ++i)
        put32(header, i < fat ? i : kFree);

    QByteArray difatSectors;
    for (quint32 d = 0; d < difat; ++d) {
        for (quint32 k = 0; k < 127; ++k) {
            const quint32 at = 109 + d * 127 + k;
            put32(difatSectors, at < fat ? at : kFree);
        }
        put32(difatSectors, d + 1 < difat ? fat + d + 1 : kEnd);
    }
    QByteArray table;
    for (quint32 i = 0; i < fat * 128; ++i) {
        quint32 v = kFree;
        if (i < fat)
            v = kFat;
        else if (i < directory)
            v = kDifat;
        else if (i == directory)
            v = kEnd;
        else if (i < firstStream + streamSectors)
            v = i + 1 < firstStream + streamSectors ? i + 1 : kEnd;
        put32(table, v);
    }
    QByteArray entries = directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEnd, 0)
        + directoryEntry(QStringLiteral("Workbook"), 2, kFree, firstStream,
                         quint32(stream.size()))
        + directoryEntry(QString(), 0, kFree, 0, 0) + directoryEntry(QString(), 0, kFree, 0, 0);
    stream.append(QByteArray(qsizetype(streamSectors) * 512 - stream.size(), '\0'));
    return header + table + difatSectors + entries + stream;
}

} // namespace BiffWorkbook
