/*
 * Stores pictures by position, looks them up by number and loads the main window's set from
 * resources.
 */
#include "ImageList.h"

#include "ui/RibbonSkins.h"

namespace {
constexpr int MainButtonImageCount = 30;
}

void ImageList::add(const QPixmap &picture)
{
    m_images.append(picture);
}

RibbonError ImageList::picture(int number, QPixmap &out) const
{
    if (number < 1 || number > m_images.size())
        return {35600, QStringLiteral("ImageList"), QStringLiteral("Index out of bounds")};
    // Number 1 is index 0; a failed lookup has already returned, leaving out untouched.
    out = m_images.at(number - 1);
    return {};
}

ImageList mainButtonImages()
{
    initRibbonResources();
    ImageList list;
    // The number is padded to two digits: 7 gives :/buttons/07.png.
    for (int n = 1; n <= MainButtonImageCount; ++n)
        list.add(QPixmap(QStringLiteral(":/buttons/%1.png").arg(n, 2, 10, QLatin1Char('0'))));
    return list;
}
