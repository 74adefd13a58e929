/*
 * Holds the look of a captioned frame as plain fields and, beside them, the measurements, colours
 * and image that drawing leaves behind. Each getter hands back its field and computes nothing, so
 * reading one never draws; the setters are defined out of line. The private steps that take no
 * arguments and return nothing can pass their results on only through these shared fields, while
 * the gradient helpers are const and work on the canvas they are given.
 */
#pragma once

#include "ui/PixelCanvas.h"

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QWidget>

// Only references to the store appear below, so a declaration is enough and users of this header
// need not include its definition.
class PropertyStore;

// A container that groups child controls under a caption, in one of five frame styles,
// drawn into a kept image that the paint event only shows.
class CaptionFrame : public QWidget
{
    Q_OBJECT
public:
    explicit CaptionFrame(QWidget *parent = nullptr);

    WinColor FrameColor() const { return m_frameColor; }
    void setFrameColor(WinColor value);
    WinColor FillColor() const { return m_fillColor; }
    void setFillColor(WinColor value);
    bool RoundedCornerTxtBox() const { return m_roundedCornerTxtBox; }
    void setRoundedCornerTxtBox(bool value);
    bool RoundedCorner() const { return m_roundedCorner; }
    void setRoundedCorner(bool value);
    QString Caption() const { return m_caption; }
    void setCaption(const QString &value);
    int Alignment() const { return m_alignment; }
    void setAlignment(int value);
    int Style() const { return m_style; }
    void setStyle(int value);
    int TextBoxHeight() const { return m_textBoxHeight; }
    void setTextBoxHeight(int value);
    WinColor TextColor() const { return m_textColor; }
    void setTextColor(WinColor value);
    WinColor TextBoxColor() const { return m_textBoxColor; }
    void setTextBoxColor(WinColor value);
    WinColor BackColor() const { return m_backColor; }
    void setBackColor(WinColor value);
    // The caption font is the frame's own, apart from the widget font its children inherit;
    // this hides QWidget::setFont on purpose.
    QFont Font() const { return m_font; }
    // QWidget::setFont is not virtual, so a call through a QWidget pointer sets the widget font
    // and leaves m_font alone; likewise font() reads the widget's font and Font() this one.
    void setFont(const QFont &value);
    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap &value);
    qint16 IconSize() const { return m_iconSize; }
    // The size is 16 bits wide: an int such as 40000 is narrowed on the way in and arrives as
    // -25536.
    void setIconSize(qint16 value);
    int IconAlignment() const { return m_iconAlignment; }
    void setIconAlignment(int value);
    int ThemeColor() const { return m_themeColor; }
    void setThemeColor(int value);
    WinColor ColorFrom() const { return m_colorFrom; }
    void setColorFrom(WinColor value);
    WinColor ColorTo() const { return m_colorTo; }
    void setColorTo(WinColor value);

    void readProperties(const PropertyStore &store);
    void writeProperties(PropertyStore &store) const;

    // What the last redraw measured and placed.
    int captionWidth() const { return m_captionWidth; }
    int captionHeight() const { return m_captionHeight; }
    int frameTop() const { return m_frameTop; }
    QRect captionRect() const { return m_captionRect; }
    QPoint iconPosition() const { return m_iconPosition; }
    WinColor lowerColor() const { return m_lowerColor; }
    WinColor upperColor() const { return m_upperColor; }
    WinColor themeFrameColor() const { return m_themeFrameColor; }
    // Refers to the frame's own image, so the reference must not outlive the frame and its content
    // changes with m_image; copy the QImage to hold on to one state.
    const QImage &keptImage() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();
    // The edges and the icon position are passed by reference, so the caller's variables may hold
    // other values when the call returns.
    void drawStyle(PixelCanvas &canvas, int &left, int &top, int &right, int &bottom,
                   int &iconLeft, int &iconTop);
    void applyTheme();
    void computeTextFormat();
    void applyStylePreset();
    void verticalGradient(PixelCanvas &canvas, WinColor a, WinColor b, int x, int y, int x2,
                          int h) const;
    void gradientBand(PixelCanvas &canvas, WinColor a, WinColor b, int x, int y, int w, int h,
                      WinColor outline) const;
    WinColor containerColor() const;
    QFont containerFont() const;

    WinColor m_frameColor = 0;
    WinColor m_fillColor = 0;
    bool m_roundedCornerTxtBox = false;
    bool m_roundedCorner = true;
    QString m_caption;
    // Caption() returns m_caption without looking at this flag, so a caption that follows the name
    // has to be written into m_caption itself.
    bool m_captionIsName = false; // no caption was stored or set: it follows the name
    int m_alignment = 2;
    int m_style = 1;
    int m_textBoxHeight = 22;
    WinColor m_textColor = 0;
    WinColor m_textBoxColor = 0xFFFFFF;
    WinColor m_backColor = 0;
    QFont m_font;
    QPixmap m_picture;
    qint16 m_iconSize = 16;
    int m_iconAlignment = 0;
    int m_themeColor = 0;
    WinColor m_colorFrom = 0;
    WinColor m_colorTo = 0;

    int m_textFlags = 0;
    WinColor m_lowerColor = 0;
    WinColor m_upperColor = 0;
    WinColor m_themeFrameColor = 0;
    int m_captionWidth = 0;
    int m_captionHeight = 0;
    int m_frameTop = 0;
    QRect m_captionRect;
    QPoint m_iconPosition;
    QImage m_image;
};
