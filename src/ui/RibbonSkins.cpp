/*
 * Turns a theme number into the ribbon's pictures and colours. The theme picks a resource type,
 * type and id form a path under :/ribbon/, and the bytes found there are decoded into a pixmap. A
 * failure comes back as a RibbonError with a number, a source and a text, and leaves the caller's
 * pixmap as it was. The functions that take a theme share one clamp, so they agree on what an
 * unknown number means.
 */
#include "RibbonSkins.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPalette>

namespace {

qint16 clampTheme(qint16 theme)
{
    // The result indexes the three names in ribbonResourceType(), so it must stay within 0 to 2;
    // -1 and 3 both become 0.
    return theme >= 0 && theme <= 2 ? theme : qint16(0);
}

QString loaderSource()
{
    // The executable's name, as the calling windows expect in the error source.
    const QString exe = QCoreApplication::instance()
                            ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
                            : QString();
    return exe + QStringLiteral(".ResPictureLoader");
}

RibbonError decodePicture(const QByteArray &bytes, QPixmap &picture)
{
    // Handled before the reader runs, since no bytes would decode to a null image and end as error
    // 481.
    if (bytes.isEmpty()) {
        picture = QPixmap();
        return {};
    }
    // The reader keeps a pointer to this buffer, so the buffer must live until read() returns.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer); // recognises the format by the content
    const QImage image = reader.read();
    if (image.isNull())
        return {481, loaderSource(), QStringLiteral("Invalid picture")};
    picture = QPixmap::fromImage(image);
    return {};
}

RibbonError readResource(qint16 id, const QString &type, QByteArray &bytes)
{
    initRibbonResources();
    // Type "BLACK" and id 141 give ":/ribbon/BLACK/141".
    QFile file(QStringLiteral(":/ribbon/%1/%2").arg(type).arg(id));
    if (!file.open(QIODevice::ReadOnly))
        return {326, loaderSource(),
                QStringLiteral("Resource with identifier '%1' not found").arg(id)};
    bytes = file.readAll();
    return {};
}

} // namespace

void initRibbonResources()
{
    // The pictures live in a static library, so the linker keeps them only when asked.
    static const bool done = [] {
        // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this function stands
        // outside the unnamed one.
        Q_INIT_RESOURCE(RibbonSkins);
        return true;
    }();
    Q_UNUSED(done);
}

const std::array<SkinSlot, SkinPieceCount> &skinLoadOrder()
{
    using P = SkinPiece;
    // Several pieces share id 142, so an id alone does not tell the piece.
    static const std::array<SkinSlot, SkinPieceCount> order = {{
        {P::Barra2, 144},           {P::BarraLeft, 142},        {P::BarraRight, 142},
        {P::CatDlg, 142},           {P::CatDlgOn, 142},         {P::CatDlgOver, 142},
        {P::CatLeftOff, 142},       {P::CatCenterOff, 142},     {P::CatRightOff, 142},
        {P::CatLeftOn, 142},        {P::CatCenterOn, 142},      {P::CatRightOn, 142},
        {P::TabLeft, 127},          {P::TabCenter, 128},        {P::TabRight, 129},
        {P::TabLeftOver, 130},      {P::TabCenterOver, 131},    {P::TabRightOver, 132},
        {P::GlipOff, 142},          {P::GlipOn, 142},           {P::ButtonLeftOver, 142},
        {P::ButtonCenterOver, 142}, {P::ButtonRightOver, 142},  {P::ButtonLeft, 138},
        {P::ButtonCenter, 139},     {P::ButtonRight, 140},
    }};
    return order;
}

RibbonThemeColors ribbonThemeColors(qint16 theme)
{
    switch (clampTheme(theme)) {
    case 1:
        return {0x00B86A3E, 0x008B4215, 0x008B4215, 0x008B4215, 0x00DAB08E, 0x008B4215};
    case 2:
        return {0x006A625C, 0x006A625C, 0x006A625C, 0x006A625C, 0x00DDD4D0, 0x006A625C};
    default:
        return {0x00FFFFFF, 0x00FFFFFF, 0x00000000, 0x80000008, 0x00464646, 0x00FFFFFF};
    }
}

QString ribbonResourceType(qint16 theme)
{
    static const char *const names[] = {"BLACK", "BLUE", "SILVER"};
    return QString::fromLatin1(names[clampTheme(theme)]);
}

QColor ribbonOleColor(quint32 value)
{
    // With the top bit set the low byte is an index: 0x80000008 gives 8, the window text colour.
    if (value & 0x80000000u) {
        const QPalette palette = QApplication::palette();
        switch (value & 0xFF) {
        case 5:
            return palette.color(QPalette::Base);
        case 8:
            return palette.color(QPalette::WindowText);
        case 15:
            return palette.color(QPalette::Button);
        case 18:
            return palette.color(QPalette::ButtonText);
        default:
            return palette.color(QPalette::WindowText);
        }
    }
    // Red is the lowest byte: 0x00B86A3E becomes red 0x3E, green 0x6A, blue 0xB8.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

RibbonError LoadSkinPicture(qint16 id, const QString &type, QPixmap &picture)
{
    QByteArray bytes;
    RibbonError error = readResource(id, type, bytes);
    if (error.failed())
        return error;
    return decodePicture(bytes, picture);
}

RibbonError loadRibbonBackground(qint16 theme, QPixmap &picture)
{
    const qint16 t = clampTheme(theme);
    return LoadSkinPicture(t == 1 ? 146 : 141, ribbonResourceType(t), picture);
}
