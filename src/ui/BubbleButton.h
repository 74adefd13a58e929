#pragma once

#include "ui/ButtonStyles.h"

#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QWidget>

class PropertyStore;

// The program's own push button. It paints each state into a kept image that the paint
// event only shows. Its Enabled does not disable the widget: a button that is not
// Enabled still takes the focus and turns hot, but ignores clicks and keys.
class BubbleButton : public QWidget
{
    Q_OBJECT
public:
    explicit BubbleButton(QWidget *parent = nullptr);

    bool DisplayHand() const { return m_displayHand; }
    void setDisplayHand(bool value) { m_displayHand = value; }
    // Hides QWidget::setEnabled on purpose, see the class comment.
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool value);
    int ColorScheme() const { return m_colorScheme; }
    void setColorScheme(int value);
    int BorderBrightness() const { return m_borderBrightness; }
    void setBorderBrightness(int value);
    bool IconHighLite() const { return m_iconHighLite; }
    void setIconHighLite(bool value);
    WinColor IconHighLiteColor() const { return m_iconHighLiteColor; }
    void setIconHighLiteColor(WinColor value);
    bool CaptionHighLite() const { return m_captionHighLite; }
    void setCaptionHighLite(bool value);
    WinColor CaptionHighLiteColor() const { return m_captionHighLiteColor; }
    void setCaptionHighLiteColor(WinColor value);
    WinColor ColorBright() const { return m_colors.bright; }
    void setColorBright(WinColor value);
    WinColor ColorButtonDown() const { return m_colors.down; }
    void setColorButtonDown(WinColor value);
    WinColor ColorButtonUp() const { return m_colors.up; }
    void setColorButtonUp(WinColor value);
    WinColor ColorButtonHover() const { return m_colors.hover; }
    void setColorButtonHover(WinColor value);
    WinColor ForeColor() const { return m_foreColor; }
    void setForeColor(WinColor value);
    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap &value);
    bool Checked() const { return m_checked; }
    void setChecked(bool value);
    int Style() const { return m_style; }
    void setStyle(int value);
    int PictureAlignment() const { return m_pictureAlignment; }
    void setPictureAlignment(int value);
    QString Caption() const { return m_caption; }
    void setCaption(const QString &value);
    // The font is the widget's own: QWidget::setFont sets it and repaints.
    QFont Font() const { return font(); }

    // Draws caption and picture for the state over the current image.
    void DrawIconWCaption(int &vState);
    static WinColor BlendColors(WinColor Color1, WinColor Color2, int &Percentage)
    {
        return ::BlendColors(Color1, Color2, Percentage);
    }
    static void GetRGB(int &R, int &g, int &b, WinColor Color) { ::GetRGB(R, g, b, Color); }

    // The stored layout. Reading stores the values without the setters' side effects.
    void readProperties(const PropertyStore &store);
    void writeProperties(PropertyStore &store) const;

    bool IsHot() const { return m_isHot; }
    bool HasFocus() const { return m_hasFocus; }
    int CornerRadius() const { return m_cornerRadius; }
    const QImage &keptImage() const { return m_image; }
    // The state of the last repaint and how many repaints drew, for tests and tools.
    int shownState() const { return m_shownState; }
    int repaintCount() const { return m_repaintCount; }

signals:
    void Status(const QString &sStatus); // declared by the interface, never raised
    void Click();
    void DblClick();
    void MouseEnter();
    void MouseLeave();
    void MouseMove(short Button, short Shift, float X, float Y);
    void MouseUp(short Button, short Shift, float X, float Y);
    void MouseDown(short Button, short Shift, float X, float Y);
    // A stored value changed, so the layout needs saving.
    void propertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void RepaintButton(int state);
    void ApplyButtonRegion();
    void PaintBubbleStyle(int state);
    void PaintShadedStyle(int state);
    void press(short button, short shift, float x, float y);
    void release(short button, short shift, float x, float y);
    void trackEnter(const QPointF &pos, Qt::MouseButtons buttons,
                    Qt::KeyboardModifiers modifiers);
    void notify(const QString &name);
    void setSchemeColor(WinColor &slot, WinColor value);
    std::optional<WinColor> holdingBackColor() const;
    QFont holdingFont() const;

    bool m_displayHand = false;
    bool m_enabled = true;
    int m_colorScheme = 0;
    int m_borderBrightness = 0;
    bool m_iconHighLite = false;
    WinColor m_iconHighLiteColor = 0;
    bool m_captionHighLite = false;
    WinColor m_captionHighLiteColor = 0;
    ButtonColors m_colors;
    WinColor m_foreColor = 0;
    QPixmap m_picture;
    bool m_checked = false;
    int m_style = 0;
    int m_pictureAlignment = 0;
    QString m_caption;

    bool m_isHot = false;
    bool m_hasFocus = false;
    bool m_settingsApplied = false;
    bool m_hoverTracking = false;
    bool m_leavePending = false; // a leave notice was asked for and has not come yet
    bool m_reading = false;
    bool m_leftPressed = false;
    bool m_afterDoubleClick = false;
    bool m_enterPressed = false; // Enter went down on this button and is not up yet
    int m_cornerRadius = 0;
    QRegion m_innerRegion;
    QImage m_image;
    int m_shownState = 0;
    int m_repaintCount = 0;
};
