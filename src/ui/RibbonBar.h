#pragma once

#include "ui/RibbonError.h"
#include "ui/RibbonLayout.h"
#include "ui/RibbonSkins.h"

#include <QPixmap>
#include <QString>
#include <QVector>
#include <QWidget>

#include <array>

class ImageList;
class PropertyStore;

// The skinned menu bar: a row of tabs, the current tab's categories and their picture
// buttons. It draws all its pieces itself and finds the piece under the pointer.
class RibbonBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxTabs = 31;
    static constexpr int MaxCategories = 31;
    static constexpr int MaxButtons = 91;

    struct TabEntry
    {
        QString id, caption;
    };
    struct CategoryEntry
    {
        QString id, tab, caption;
        bool dlgButton = false;
    };
    struct ButtonEntry
    {
        QString id, subCat, caption, toolTip;
        QPixmap picture;
        bool more = false;
    };

    // The looks that the pointer and the clicks switch on and off.
    struct TabLook
    {
        bool selected = false;
        bool over = false;
        quint32 captionColor = 0;
    };
    struct CategoryLook
    {
        bool active = false;
        bool launcher = false;
        bool launcherOn = false;
        bool launcherOver = false;
    };
    struct ButtonLook
    {
        bool frame = false;
        bool pressed = false;
        bool glipOn = false;
    };

    explicit RibbonBar(QWidget *parent = nullptr);

    void Refresh();
    RibbonError AddTab(const QString &zID, const QString &zCaption);
    RibbonError AddCat(const QString &zID, const QString &zTab, const QString &zCaption,
                       bool zDlgButton);
    RibbonError AddButton(const QString &zID, const QString &zSubCat, const QString &zCaption,
                          qint16 zPicture, bool zMore = false, const QString &zToolTip = {});
    qint16 Theme() const { return m_theme; }
    // Stores the number (0 outside 0 ... 2) and applies that theme.
    RibbonError setTheme(qint16 New_Theme);
    bool ButtonCenter() const { return m_buttonCenter; }
    void setButtonCenter(bool New_BC);
    // A new picture at every call: the window background of the current theme.
    QPixmap LoadBackground(RibbonError *error = nullptr) const;
    void Resize();
    void setImageList(const ImageList *zImageList);
    QColor BackColor() const;
    QColor ForeColor() const;
    quint32 backColorValue() const { return m_backColor; }
    quint32 foreColorValue() const { return m_foreColor; }

    // The stored layout: "Theme" and "ButtonCenter" are read without applying the theme;
    // values equal to their defaults are not written.
    void readProperties(const PropertyStore &store);
    void writeProperties(PropertyStore &store) const;

    QString CurrentTab() const { return m_currentTab; }
    const QVector<TabEntry> &tabs() const { return m_tabs; }
    const QVector<CategoryEntry> &categories() const { return m_categories; }
    const QVector<ButtonEntry> &buttons() const { return m_buttons; }
    quint32 TabCaptionColor() const { return m_tabCaptionColor; }
    quint32 CurrentTabCaptionColor() const { return m_currentTabCaptionColor; }
    quint32 categoryCaptionColor() const { return m_skin.catCaption; }
    quint32 buttonCaptionColor() const { return m_skin.buttonCaption; }
    // The picture of a piece's template.
    QPixmap skinPicture(SkinPiece piece) const;

    // What the last layout placed (twips), and the looks now shown.
    const QVector<RibbonTabGeometry> &tabGeometry() const { return m_tabGeometry; }
    const RibbonCategoryLayout &categoryGeometry() const { return m_catGeometry; }
    const QVector<TabLook> &tabLooks() const { return m_tabLooks; }
    const QVector<CategoryLook> &categoryLooks() const { return m_catLooks; }
    const QVector<ButtonLook> &buttonLooks() const { return m_buttonLooks; }
    // Edges rounded to whole pixels one by one, so that abutting pieces stay abutting.
    static QRect toPixels(const QRectF &twips);

    QSize sizeHint() const override;

signals:
    void TabClick(const QString &ID, const QString &Caption);
    void CatClick(const QString &ID, const QString &Caption);
    void ButtonClick(const QString &ID, const QString &Caption);
    // The container's stored layout should take the new value of this property.
    void propertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    enum class Kind {
        None,
        Barra2, BarraLeft, BarraRight,
        TabCenter, TabLeft, TabRight, TabCenterOver, TabLeftOver, TabRightOver,
        TabCaption, TabMouse,
        CatCenterOff, CatLeftOff, CatRightOff, CatCenterOn, CatLeftOn, CatRightOn,
        CatCaption, CatMouse, CatDlg, CatDlgOn, CatDlgOver,
        ButtonLeft, ButtonRight, ButtonCenter, ButtonLeftOver, ButtonRightOver,
        ButtonCenterOver, ButtonIcon, ButtonCaption, GlipOff, GlipOn, ButMouse,
    };
    struct Piece
    {
        Kind kind = Kind::None;
        int index = -1;
        QRect rect;
    };
    struct Skin
    {
        std::array<QPixmap, SkinPieceCount> pictures;
        quint32 catCaption = 0x80000012;
        quint32 buttonCaption = 0x80000012;
    };

    RibbonError ApplyTheme();
    void LayoutTabs();
    void LayoutCategories();
    RibbonPieceSizes pieceSizes() const;
    QVector<Piece> scene() const;
    Piece pieceAt(const QPoint &pos) const;
    void pointerOver(const Piece &piece);
    void clickOn(const Piece &piece);
    void tabClick(int index);
    bool tabsRule(int index);
    bool categoriesRule(int index);
    bool buttonsRule(int index);
    void paintPiece(QPainter &painter, const Piece &piece) const;

    QVector<TabEntry> m_tabs;
    QVector<CategoryEntry> m_categories;
    QVector<ButtonEntry> m_buttons;
    QString m_currentTab;
    qint16 m_theme = 0;
    bool m_buttonCenter = false;
    const ImageList *m_imageList = nullptr;
    quint32 m_tabCaptionColor = 0;
    quint32 m_currentTabCaptionColor = 0;
    quint32 m_backColor = 0x00FFFFFF;
    quint32 m_foreColor = 0x80000012;

    // The templates' pictures and colours; copies take them when a layout makes them.
    Skin m_skin;
    Skin m_tabCopies;
    Skin m_layoutCopies;

    QVector<RibbonTabGeometry> m_tabGeometry;
    RibbonCategoryLayout m_catGeometry;
    QVector<TabLook> m_tabLooks;
    QVector<CategoryLook> m_catLooks;
    QVector<ButtonLook> m_buttonLooks;
    Piece m_pressed;
};
