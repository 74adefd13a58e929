#include "labels/FrmBarcodePrint.h"

#include "labels/Code39.h"
#include "ui/Twips.h"

namespace {

constexpr int kPictureWidth = 9495;

} // namespace

FrmBarcodePrint::FrmBarcodePrint(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_picture1(new PictureSurface(this))
{
    setObjectName(QStringLiteral("FrmBarcodePrint"));
    resize(twips(9915), twips(3060));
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
