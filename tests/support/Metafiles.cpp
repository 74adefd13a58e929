/*
 * Builds the two kinds of metafile in memory, byte by byte, from one photo. Both builders take the
 * same bitmap header and pixel rows, wrap them in a stretch record, and put the file header in
 * front and an end record behind. Records are built before the header because the header states
 * their sizes. The .wmf counts sizes in 16-bit words and the .emf in bytes, so a size must not be
 * carried from one to the other.
 */
#include "Metafiles.h"

#include <QDataStream>
#include <QIODevice>

namespace {

constexpr quint32 kSourceCopy = 0x00CC0020;
constexpr int kUnitsPerPixel = 10;

struct Writer
{
    // Must stay declared before the stream, which is constructed on its address.
    QByteArray bytes;
    QDataStream out{&bytes, QIODevice::WriteOnly};
    Writer() { out.setByteOrder(QDataStream::LittleEndian); }
    void u16(int v) { out << quint16(v); }
    void i16(int v) { out << qint16(v); }
    void u32(quint32 v) { out << v; }
    void i32(int v) { out << qint32(v); }
    // Writes the bytes alone; streaming the array with << would put its length in front.
    void raw(const QByteArray &b) { out.writeRawData(b.constData(), int(b.size())); }
};

// BITMAPINFOHEADER and the rows bottom-up, three bytes a pixel, each row to four bytes.
QByteArray bitmapHeader(const QImage &photo, int bitsSize)
{
    Writer w;
    w.u32(40);
    w.i32(photo.width());
    // A positive height tells readers the rows run from the bottom up, the order bitmapRows()
    // writes them.
    w.i32(photo.height());
    w.u16(1);
    w.u16(24);
    w.u32(0);
    w.u32(quint32(bitsSize));
    w.i32(0);
    w.i32(0);
    w.u32(0);
    w.u32(0);
    return w.bytes;
}

QByteArray bitmapRows(const QImage &photo)
{
    const QImage rgb = photo.convertToFormat(QImage::Format_RGB32);
    // Rounds a row up to a multiple of four bytes: 5 pixels are 15 bytes and take 16, 3 pixels are
    // 9 and take 12.
    const int stride = (rgb.width() * 3 + 3) / 4 * 4;
    QByteArray bits;
    for (int y = rgb.height() - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = rgb.pixel(x, y);
            row.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
        }
        row.append(QByteArray(stride - row.size(), '\0'));
        bits += row;
    }
    return bits;
}

// The size counts itself and the function number, 6 bytes, in words: 4 bytes of parameters give 5.
// The parameters must be of even length, or the halving loses a byte.
QByteArray wmfRecord(int function, const QByteArray &parameters)
{
    Writer w;
    w.u32(quint32((6 + parameters.size()) / 2));
    w.u16(function);
    w.raw(parameters);
    return w.bytes;
}

} // namespace

QByteArray windowsMetafile(const QImage &photo, bool placeable)
{
    // Sizes go into signed 16-bit fields below, so a side may have at most 3276 pixels, which is
    // 32760 units.
    const int width = photo.width() * kUnitsPerPixel;
    const int height = photo.height() * kUnitsPerPixel;
    const QByteArray bits = bitmapRows(photo);
    const QByteArray dib = bitmapHeader(photo, int(bits.size())) + bits;

    Writer origin;
    origin.i16(0);
    origin.i16(0);
    Writer extent;
    extent.i16(height);
    extent.i16(width);
    // Windows metafile records hold their parameters in reverse of the drawing call, so heights
    // come before widths and the bitmap comes last.
    Writer stretch;
    stretch.u32(kSourceCopy);
    stretch.u16(0); // the colours are in the bitmap
    stretch.i16(photo.height());
    stretch.i16(photo.width());
    stretch.i16(0);
    stretch.i16(0);
    stretch.i16(height);
    stretch.i16(width);
    stretch.i16(0);
    stretch.i16(0);
    stretch.raw(dib);
    const QByteArray stretchRecord = wmfRecord(0x0F43, stretch.bytes);
    const QByteArray records = wmfRecord(0x020B, origin.bytes) + wmfRecord(0x020C, extent.bytes)
                               + stretchRecord + wmfRecord(0x0000, {});

    Writer header;
    header.u16(1);
    header.u16(9);
    header.u16(0x0300);
    header.u32(quint32((18 + records.size()) / 2));
    header.u16(0);
    // The stretch record is the largest, since it carries the whole bitmap; the others take 5
    // words or fewer.
    header.u32(quint32(stretchRecord.size() / 2));
    header.u16(0);

    QByteArray file;
    if (placeable) {
        Writer top;
        top.u32(0x9AC6CDD7u);
        top.u16(0);
        top.i16(0);
        top.i16(0);
        top.i16(width);
        top.i16(height);
        top.u16(1440);
        top.u32(0);
        // The checksum is the XOR of the ten words written so far, 20 bytes, so it can only be
        // computed once they are all in place.
        quint16 sum = 0;
        for (int i = 0; i < 10; ++i)
            sum ^= quint16(quint8(top.bytes.at(2 * i)) | quint8(top.bytes.at(2 * i + 1)) << 8);
        top.u16(sum);
        file = top.bytes;
    }
    return file + header.bytes + records;
}

QByteArray enhancedMetafile(const QImage &photo)
{
    const int width = photo.width() * kUnitsPerPixel;
    const int height = photo.height() * kUnitsPerPixel;
    const QByteArray bits = bitmapRows(photo);
    const QByteArray info = bitmapHeader(photo, int(bits.size()));
    // Bytes of the record before its bitmap header. The header thus starts at offset 80 and the
    // pixels at 120; a field added to the record must be counted here too.
    constexpr int kStretchFixed = 80;
    constexpr int kHeaderSize = 88;
    constexpr int kEofSize = 20;

    Writer stretch;
    stretch.u32(81); // EMR_STRETCHDIBITS
    stretch.u32(quint32(kStretchFixed + info.size() + bits.size()));
    for (int v : {0, 0, width - 1, height - 1})
        stretch.i32(v);
    for (int v : {0, 0, 0, 0, photo.width(), photo.height()})
        stretch.i32(v);
    stretch.u32(kStretchFixed);
    stretch.u32(quint32(info.size()));
    stretch.u32(quint32(kStretchFixed + info.size()));
    stretch.u32(quint32(bits.size()));
    stretch.u32(0); // the colours are in the bitmap
    stretch.u32(kSourceCopy);
    stretch.i32(width);
    stretch.i32(height);
    stretch.raw(info);
    stretch.raw(bits);

    Writer eof;
    for (quint32 v : {14u, quint32(kEofSize), 0u, 16u, quint32(kEofSize)})
        eof.u32(v);

    Writer header;
    header.u32(1); // EMR_HEADER
    header.u32(kHeaderSize);
    for (int v : {0, 0, width - 1, height - 1})
        header.i32(v);
    // The frame in hundredths of a millimetre, at about 96 pixels an inch.
    for (int v : {0, 0, width * 26, height * 26})
        header.i32(v);
    header.u32(0x464D4520); // " EMF"
    header.u32(0x10000);
    header.u32(quint32(kHeaderSize + stretch.bytes.size() + kEofSize));
    // The header counts itself, the stretch and the end record.
    header.u32(3);
    header.u16(1);
    header.u16(0);
    header.u32(0);
    header.u32(0);
    header.u32(0);
    header.i32(1024);
    header.i32(768);
    header.i32(270);
    header.i32(203);
    return header.bytes + stretch.bytes + eof.bytes;
}
