#include "labels/FrmBarcodePrint.h"

#include "labels/PictureSurface.h"
#include "ui/Twips.h"

namespace {

// Wider than the design's 9495 and 9915 by the quiet zones at module 2 (17 modules, 510
// twips), so that the codes that fitted before the quiet zones still print whole.
constexpr int kQuietZoneWidening = 510;
constexpr int kPictureWidth = 9495 + kQuietZoneWidening;
constexpr int kFormWidth = 9915 + kQuietZoneWidening;

} // namespace

FrmBarcodePrint::FrmBarcodePrint(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_picture1(new PictureSurface(this))
{
    setObjectName(QStringLiteral("FrmBarcodePrint"));
    resize(twips(kFormWidth), twips(3060));
    fillBackground(this, Qt::white);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setBackColor(Qt::white);
    m_picture1->setGeometryTwips(120, 240, kPictureWidth, 1935);
}

int FrmBarcodePrint::printableWidthPixels()
{
    return twips(kPictureWidth);
}

#include "moc_FrmBarcodePrint.cpp"
