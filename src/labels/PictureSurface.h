#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A picture box that keeps what is drawn on it in an image, which it shows and which
// printing and the clipboard take. Its outer size is kept in twips, so a width need not be
// a whole pixel; the inner area is that size in pixels (15 twips each), less the border.
class PictureSurface : public QWidget
{
    Q_OBJECT
public:
    enum class Scale { Twips, Pixels };

    explicit PictureSurface(QWidget *parent = nullptr);

    // Place and size in twips within the parent.
    void setGeometryTwips(int left, int top, int width, int height);
    // A thin single line round the inner area, a pixel wide, part of the outer size. It
    // shows on screen and in the window's image, not in the kept drawing.
    bool hasBorder() const { return m_border > 0; }
    void setBorder(bool border);
    // The inner area within the box.
    QRect innerRect() const;
    double outerWidthTwips() const { return m_widthTwips; }
    double outerHeightTwips() const { return m_heightTwips; }
    void setOuterWidthTwips(double twips);
    void setOuterHeightTwips(double twips);
    double innerWidthPixels() const;
    double innerHeightPixels() const;

    Scale scale() const { return m_scale; }
    void setScale(Scale scale) { m_scale = scale; }
    QColor backColor() const { return m_back; }
    void setBackColor(const QColor &color);
    QColor foreColor() const { return m_fore; }
    void setForeColor(const QColor &color) { m_fore = color; }

    // The kept drawing, as large as the inner area.
    const QImage &image() const { return m_image; }
    // Drawing goes here; call update() afterwards.
    QImage &canvas() { return m_image; }
    // A picture shown at the top-left corner, unscaled, under the drawing.
    QImage picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    void removePicture();
    // The whole area in the back colour, over the picture when there is one.
    void clear();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applySize();

    int m_border = 0; // pixels on each side
    double m_widthTwips = 0;
    double m_heightTwips = 0;
    Scale m_scale = Scale::Twips;
    QColor m_back = Qt::white;
    QColor m_fore = Qt::black;
    QImage m_image;
    QImage m_picture;
};
