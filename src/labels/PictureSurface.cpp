/*
 * Keeps a drawing in an image and copies it to the screen at each paint event. Changes of size or
 * border go through applySize, which carries the drawing over to an image of the new size. A new
 * back colour or picture goes through clear, which wipes the drawing, so set these before drawing.
 */
#include "labels/PictureSurface.h"

#include "ui/Twips.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

PictureSurface::PictureSurface(QWidget *parent) : QWidget(parent)
{
    // paintEvent fills the whole exposed area itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureSurface::setGeometryTwips(int left, int top, int width, int height)
{
    move(twips(left), twips(top));
    m_widthTwips = width;
    m_heightTwips = height;
    applySize();
}

void PictureSurface::setOuterWidthTwips(double twips)
{
    // Written as a negation so that NaN is refused too; the upper limit keeps the pixel size well
    // within an int.
    if (!(twips >= 0) || twips > 1e7)
        return;
    m_widthTwips = twips;
    applySize();
}

void PictureSurface::setOuterHeightTwips(double twips)
{
    if (!(twips >= 0) || twips > 1e7)
        return;
    m_heightTwips = twips;
    applySize();
}

void PictureSurface::setBorder(bool border)
{
    m_border = border ? 1 : 0;
    applySize();
    update();
}

QRect PictureSurface::innerRect() const
{
    return QRect(m_border, m_border, m_image.width(), m_image.height());
}

double PictureSurface::innerWidthPixels() const
{
    // With a border, 1500 twips give 100 - 2 = 98 pixels; a box narrower than its border gives 0
    // instead of a negative width.
    return std::max(0.0, m_widthTwips / kTwipsPerPixel - 2 * m_border);
}

double PictureSurface::innerHeightPixels() const
{
    return std::max(0.0, m_heightTwips / kTwipsPerPixel - 2 * m_border);
}

void PictureSurface::setBackColor(const QColor &color)
{
    m_back = color;
    clear();
}

void PictureSurface::setPicture(const QImage &picture)
{
    m_picture = picture;
    clear();
}

void PictureSurface::removePicture()
{
    // Pixels of the picture already in the drawing stay until the next clear().
    m_picture = QImage();
}

void PictureSurface::clear()
{
    if (m_image.isNull())
        return;
    m_image.fill(m_back);
    if (!m_picture.isNull()) {
        QPainter painter(&m_image);
        painter.drawImage(0, 0, m_picture);
    }
    update();
}

void PictureSurface::applySize()
{
    resize(int(m_widthTwips / kTwipsPerPixel), int(m_heightTwips / kTwipsPerPixel));
    const QSize size{int(innerWidthPixels()), int(innerHeightPixels())};
    if (size == m_image.size())
        return;
    // The kept drawing grows with the box and is cut when it shrinks.
    QImage grown(size, QImage::Format_RGB32);
    // A box without inner area has no image, and the drawing is lost; when it grows again, it
    // starts from the back colour and the picture.
    if (grown.isNull()) {
        m_image = QImage();
        return;
    }
    grown.fill(m_back);
    QPainter painter(&grown);
    if (!m_image.isNull())
        painter.drawImage(0, 0, m_image);
    else if (!m_picture.isNull())
        painter.drawImage(0, 0, m_picture);
    // Ended first, because assigning an image that is still being painted on makes a deep copy.
    painter.end();
    m_image = grown;
    update();
}

void PictureSurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), m_back);
    painter.drawImage(m_border, m_border, m_image);
    if (m_border > 0) {
        painter.setPen(QPen(Qt::black, 0));
        // The outline is drawn one pixel beyond the rectangle's width and height, hence the -1 to
        // keep it inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

#include "moc_PictureSurface.cpp"
