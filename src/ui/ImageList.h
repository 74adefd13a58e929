#pragma once

#include "ui/RibbonError.h"

#include <QPixmap>
#include <QVector>

// Pictures numbered from 1, from which the ribbon takes its button pictures.
class ImageList
{
public:
    void add(const QPixmap &picture);
    int count() const { return int(m_images.size()); }
    // Fails with "Index out of bounds" for a number the list does not hold.
    RibbonError picture(int number, QPixmap &out) const;

private:
    QVector<QPixmap> m_images;
};

// The main window's button pictures, numbers 1 to 30.
ImageList mainButtonImages();
