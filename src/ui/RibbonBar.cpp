/*
 * Shows a ribbon of tabs, categories and buttons, and turns the mouse into looks and click
 * signals. The Add methods only store entries; LayoutTabs and LayoutCategories, both run by
 * Refresh, turn them into geometry in twips with a matching list of looks. scene() makes from
 * these one list of pieces in pixels, back to front, which paintEvent draws forwards and pieceAt
 * searches backwards, so what is seen and what is hit agree. ApplyTheme loads the pictures and
 * colours, and a layout copies them for the pieces that do not follow the current skin.
 */
#include "RibbonBar.h"

#include "ui/ImageList.h"
#include "ui/PropertyStore.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace {

constexpr double TwipsPerPixel = 15;
constexpr double BarHeight = 1460;
// The bar's pictures start 390 twips, or 26 pixels, above the widget and end at BarHeight, so
// their upper part is cut off.
const QRectF Barra2Rect(0, -390, 30720, 1850);
const QRectF BarraLeftRect(0, -390, 165, 1850);
const QRectF BarraRightRect(480, -390, 165, 1850);
const QSizeF IconDesignSize(480, 480);

qint16 clampTheme(qint16 theme)
{
    return theme >= 0 && theme <= 2 ? theme : qint16(0);
}

QString crLfToBlank(QString text)
{
    // Only CR LF pairs become blanks; a lone CR or LF stays.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

QStringList captionLines(const QString &caption)
{
    QString text = caption;
    // Pairs go first, or a CR LF would count as two breaks. An empty caption still gives one empty
    // line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

// Verdana 9.75 pt and 6.75 pt at 96 dots per inch.
QFont tabFont()
{
    QFont font(QStringLiteral("Verdana"));
    // 9.75 x 96 / 72 = 13. A size in pixels keeps the text in step with the fixed 15 twips per
    // pixel.
    font.setPixelSize(13);
    return font;
}

QFont buttonFont()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(9);
    return font;
}

QSizeF measureLine(const QFont &font, const QString &text)
{
    const QFontMetrics fm(font);
    return QSizeF(fm.horizontalAdvance(text), fm.height()) * TwipsPerPixel;
}

// The widest line by the height of all lines, using the same split and line height as the drawing
// in paintPiece, so the room laid out fits the text drawn.
QSizeF measureLines(const QFont &font, const QString &text)
{
    const QFontMetrics fm(font);
    const QStringList lines = captionLines(text);
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    return QSizeF(width, fm.height() * lines.size()) * TwipsPerPixel;
}

QSizeF pictureSize(const QPixmap &picture, const QSizeF &designSize)
{
    // A picture not loaded still takes its designed room, so the layout holds without it.
    if (picture.isNull())
        return designSize;
    return QSizeF(picture.size()) * TwipsPerPixel;
}

RibbonError indexOutOfRange()
{
    return {9, QStringLiteral("RibbonBar"), QStringLiteral("Subscript out of range")};
}

} // namespace

RibbonBar::RibbonBar(QWidget *parent)
    : QWidget(parent)
{
    // Without tracking, moves would arrive only while a mouse button is held, and nothing would
    // light up under the pointer.
    setMouseTracking(true);
    Resize();
}

QRect RibbonBar::toPixels(const QRectF &twips)
{
    // The edges are rounded, not the width, so pieces that share an edge in twips share it in
    // pixels. 100 to 200 becomes 7 to 13 and 200 to 300 becomes 13 to 20; a width rounded by
    // itself would be 7 and overlap the neighbour by one.
    const int left = int(std::nearbyint(twips.left() / TwipsPerPixel));
    const int top = int(std::nearbyint(twips.top() / TwipsPerPixel));
    const int right = int(std::nearbyint(twips.right() / TwipsPerPixel));
    const int bottom = int(std::nearbyint(twips.bottom() / TwipsPerPixel));
    return QRect(left, top, right - left, bottom - top);
}

QSize RibbonBar::sizeHint() const
{
    return QSize(640, height());
}

void RibbonBar::Resize()
{
    // 1460 / 15 = 97.33, so the bar is 97 pixels high.
    setFixedHeight(int(std::nearbyint(BarHeight / TwipsPerPixel)));
}

void RibbonBar::Refresh()
{
    Resize();
    LayoutTabs();
    LayoutCategories();
}

RibbonError RibbonBar::AddTab(const QString &zID, const QString &zCaption)
{
    // A full list refuses the entry with error 9 and stays as it was; AddCat and AddButton do the
    // same.
    if (m_tabs.size() >= MaxTabs)
        return indexOutOfRange();
    m_tabs.append({zID, crLfToBlank(zCaption)});
    // The first tab becomes the current one, whose id LayoutCategories passes to the layout.
    if (m_currentTab.isEmpty())
        m_currentTab = zID;
    return {};
}

RibbonError RibbonBar::AddCat(const QString &zID, const QString &zTab, const QString &zCaption,
                              bool zDlgButton)
{
    if (m_categories.size() >= MaxCategories)
        return indexOutOfRange();
    // The tab id is stored unchecked, so a category may be added before its tab.
    m_categories.append({zID, zTab, crLfToBlank(zCaption), zDlgButton});
    return {};
}

RibbonError RibbonBar::AddButton(const QString &zID, const QString &zSubCat,
                                 const QString &zCaption, qint16 zPicture, bool zMore,
                                 const QString &zToolTip)
{
    if (m_buttons.size() >= MaxButtons)
        return indexOutOfRange();
    ButtonEntry entry;
    entry.id = zID;
    entry.subCat = zSubCat;
    // The caption keeps its line breaks, as buttons draw several lines; the tooltip, which falls
    // back on the caption, has them turned into blanks.
    entry.caption = zCaption;
    entry.toolTip = crLfToBlank(zToolTip.isEmpty() ? zCaption : zToolTip);
    RibbonError error;
    // The picture is fetched now and kept in the entry, so the image list must be set before
    // buttons are added; a list set later does not change the buttons already there.
    if (!m_imageList)
        error = {91, QStringLiteral("RibbonBar"),
                 QStringLiteral("Object variable or With block variable not set")};
    else
        error = m_imageList->picture(zPicture, entry.picture);
    // Without its picture the button keeps its texts but loses its more-arrow.
    entry.more = error.failed() ? false : zMore;
    // The button is added even when its picture failed, so an error returned from here does not
    // mean that it is missing. Only the full list above refuses it.
    m_buttons.append(entry);
    return error;
}

RibbonError RibbonBar::setTheme(qint16 New_Theme)
{
    // The new number stays even if its pictures then fail to load. The signal goes out before
    // ApplyTheme, so its handlers still find the former pictures and colours.
    m_theme = clampTheme(New_Theme);
    emit propertyChanged(QStringLiteral("Theme"));
    return ApplyTheme();
}

void RibbonBar::setButtonCenter(bool New_BC)
{
    // Nothing moves yet: the value is used at the next LayoutCategories, from Refresh or a click
    // on a tab.
    m_buttonCenter = New_BC;
    emit propertyChanged(QStringLiteral("ButtonCenter"));
}

QPixmap RibbonBar::LoadBackground(RibbonError *error) const
{
    QPixmap picture;
    const RibbonError result = loadRibbonBackground(m_theme, picture);
    if (error)
        *error = result;
    return picture;
}

void RibbonBar::setImageList(const ImageList *zImageList)
{
    // Only the pointer is kept, so the list must live as long as buttons are added from it.
    m_imageList = zImageList;
}

QColor RibbonBar::BackColor() const
{
    return ribbonOleColor(m_backColor);
}

QColor RibbonBar::ForeColor() const
{
    return ribbonOleColor(m_foreColor);
}

void RibbonBar::readProperties(const PropertyStore &store)
{
    // Sets the number alone; the colours and pictures change when ApplyTheme runs.
    m_theme = clampTheme(qint16(store.read(QStringLiteral("Theme"), 0).toInt()));
    m_buttonCenter = store.read(QStringLiteral("ButtonCenter"), false).toBool();
}

void RibbonBar::writeProperties(PropertyStore &store) const
{
    // Values equal to their defaults are left out. For the theme and the centring these are the
    // defaults readProperties falls back on, so the two must change together.
    if (m_theme != 0)
        store.write(QStringLiteral("Theme"), m_theme);
    if (m_buttonCenter)
        store.write(QStringLiteral("ButtonCenter"), true);
    if (m_backColor != 0x464646)
        store.write(QStringLiteral("BackColor"), m_backColor);
    if (m_foreColor != 0xFFFFFF)
        store.write(QStringLiteral("ForeColor"), m_foreColor);
}

QPixmap RibbonBar::skinPicture(SkinPiece piece) const
{
    return m_skin.pictures[size_t(piece)];
}

// Changes the live skin only. Pieces drawn from the copies made at the last layout keep their
// former look until LayoutTabs and LayoutCategories run again.
RibbonError RibbonBar::ApplyTheme()
{
    const RibbonThemeColors colors = ribbonThemeColors(m_theme);
    m_skin.catCaption = colors.catCaption;
    m_tabCaptionColor = colors.tabCaption;
    m_currentTabCaptionColor = colors.currentTabCaption;
    m_skin.buttonCaption = colors.buttonCaption;
    m_backColor = colors.back;
    m_foreColor = colors.fore;
    // This only schedules a repaint, so the pictures loaded below are already in place when it
    // comes.
    update();

    const QString type = ribbonResourceType(m_theme);
    for (const SkinSlot &slot : skinLoadOrder()) {
        QPixmap picture;
        const RibbonError error = LoadSkinPicture(slot.resourceId, type, picture);
        if (error.failed())
            return error; // the pictures before it stay changed
        m_skin.pictures[size_t(slot.piece)] = picture;
    }
    return {};
}

RibbonPieceSizes RibbonBar::pieceSizes() const
{
    // Each size starts as its design value and is replaced by that of the loaded picture, if there
    // is one.
    const auto &p = m_skin.pictures;
    RibbonPieceSizes sizes;
    sizes.launcher = pictureSize(p[size_t(SkinPiece::CatDlg)], sizes.launcher);
    sizes.buttonLeft = pictureSize(p[size_t(SkinPiece::ButtonLeft)], sizes.buttonLeft);
    sizes.buttonRight = pictureSize(p[size_t(SkinPiece::ButtonRight)], sizes.buttonRight);
    sizes.pressedLeft = pictureSize(p[size_t(SkinPiece::ButtonLeftOver)], sizes.pressedLeft);
    sizes.pressedRight = pictureSize(p[size_t(SkinPiece::ButtonRightOver)], sizes.pressedRight);
    sizes.more = pictureSize(p[size_t(SkinPiece::GlipOff)], sizes.more);
    return sizes;
}

void RibbonBar::LayoutTabs()
{
    // The tabs after the first are painted from this copy, so a later ApplyTheme does not reach
    // their pictures before the next layout.
    m_tabCopies = m_skin;
    QVector<RibbonTabInput> input;
    for (const TabEntry &tab : std::as_const(m_tabs))
        input.append({measureLine(tabFont(), tab.caption)});
    m_tabGeometry = layoutRibbonTabs(input, pieceSizes());
    // fill also resizes, so that there is one look for each tab laid out; any hover is forgotten.
    m_tabLooks.fill(TabLook(), m_tabGeometry.size());
    for (int i = 0; i < m_tabLooks.size(); ++i) {
        m_tabLooks[i].selected = i == 0;
        m_tabLooks[i].captionColor = i == 0 ? m_currentTabCaptionColor : m_tabCaptionColor;
    }
    update();
}

void RibbonBar::LayoutCategories()
{
    // The buttons and the categories after the first are painted from this copy, as the tabs are
    // from theirs.
    m_layoutCopies = m_skin;
    QVector<RibbonCategoryInput> cats;
    for (const CategoryEntry &c : std::as_const(m_categories))
        cats.append({c.id, c.tab, measureLine(tabFont(), c.caption), c.dlgButton});
    QVector<RibbonButtonInput> buttons;
    for (const ButtonEntry &b : std::as_const(m_buttons))
        buttons.append({b.subCat, measureLines(buttonFont(), b.caption),
                        pictureSize(b.picture, IconDesignSize), b.more});
    m_catGeometry = layoutRibbonCategories(cats, buttons, m_currentTab, m_buttonCenter,
                                           pieceSizes());
    m_catLooks.fill(CategoryLook(), m_catGeometry.categories.size());
    // A position in the geometry is not an index into the entries: its entry field leads back to
    // m_categories, or for a button to m_buttons. Looks go by position, texts and pictures by
    // entry.
    for (int i = 0; i < m_catLooks.size(); ++i)
        m_catLooks[i].launcher = m_categories.at(m_catGeometry.categories.at(i).entry).dlgButton;
    // Fresh looks: no button is framed or pressed after a layout.
    m_buttonLooks.fill(ButtonLook(), m_catGeometry.buttons.size());
    update();
}

// The order of the adds is both the painting order and, read backwards, the order in which pieces
// take the pointer. Moving an add can therefore change what a click hits as well as what is seen.
QVector<RibbonBar::Piece> RibbonBar::scene() const
{
    QVector<Piece> s;
    auto add = [&s](Kind kind, int index, const QRectF &twips) {
        s.append({kind, index, toPixels(twips)});
    };
    add(Kind::Barra2, 0, Barra2Rect);
    add(Kind::BarraLeft, 0, BarraLeftRect);
    add(Kind::BarraRight, 0, BarraRightRect);

    for (int i = 0; i < m_tabGeometry.size(); ++i) {
        const RibbonTabGeometry &g = m_tabGeometry.at(i);
        const TabLook &look = m_tabLooks.at(i);
        if (look.selected) {
            add(Kind::TabCenter, i, g.center);
            add(Kind::TabLeft, i, g.left);
            add(Kind::TabRight, i, g.right);
        }
        if (look.over) {
            add(Kind::TabCenterOver, i, g.center);
            add(Kind::TabLeftOver, i, g.left);
            add(Kind::TabRightOver, i, g.right);
        }
        add(Kind::TabCaption, i, g.caption);
        // Last of its tab, so the clear hit area takes the pointer before the pictures and caption
        // beneath it.
        add(Kind::TabMouse, i, g.hit);
    }

    for (int i = 0; i < m_catGeometry.categories.size(); ++i) {
        const RibbonCategoryGeometry &g = m_catGeometry.categories.at(i);
        const CategoryLook &look = m_catLooks.at(i);
        add(Kind::CatCenterOff, i, g.center);
        add(Kind::CatLeftOff, i, g.left);
        add(Kind::CatRightOff, i, g.right);
        if (look.active) {
            add(Kind::CatCenterOn, i, g.center);
            add(Kind::CatLeftOn, i, g.left);
            add(Kind::CatRightOn, i, g.right);
        }
        add(Kind::CatCaption, i, g.caption);
        add(Kind::CatMouse, i, g.hit);
        // The launcher comes after the category's hit area, or it could not be reached. Its three
        // states are stacked, and the topmost one shown takes the pointer.
        if (look.launcher)
            add(Kind::CatDlg, i, g.launcher);
        if (look.launcherOn)
            add(Kind::CatDlgOn, i, g.launcher);
        if (look.launcherOver)
            add(Kind::CatDlgOver, i, g.launcher);
    }

    // The buttons lie in front of every category piece, each hit area in front of its
    // button.
    for (int i = 0; i < m_catGeometry.buttons.size(); ++i) {
        const RibbonButtonGeometry &g = m_catGeometry.buttons.at(i);
        const ButtonLook &look = m_buttonLooks.at(i);
        if (look.frame) {
            add(Kind::ButtonLeft, i, g.left);
            add(Kind::ButtonRight, i, g.right);
            add(Kind::ButtonCenter, i, g.center);
        }
        if (look.pressed) {
            add(Kind::ButtonLeftOver, i, g.pressedLeft);
            add(Kind::ButtonRightOver, i, g.pressedRight);
            add(Kind::ButtonCenterOver, i, g.pressedCenter);
        }
        add(Kind::ButtonIcon, i, g.icon);
        add(Kind::ButtonCaption, i, g.caption);
        if (m_buttons.at(g.entry).more)
            add(Kind::GlipOff, i, g.more);
        if (look.glipOn)
            add(Kind::GlipOn, i, g.more);
        add(Kind::ButMouse, i, g.hit);
    }
    return s;
}

RibbonBar::Piece RibbonBar::pieceAt(const QPoint &pos) const
{
    const QVector<Piece> s = scene();
    // From the front, so the first piece that holds the point is the one on top. The scene is
    // built anew from the current looks, so a state just shown can already be hit. A point on no
    // piece gives an empty Piece, whose kind is None.
    for (auto it = s.crbegin(); it != s.crend(); ++it)
        if (it->rect.contains(pos))
            return *it;
    return {};
}

// Leaves at most one tab in the hover look, the one at index, and never gives that look to the
// selected tab. An index of -1 clears it everywhere. The result says whether anything changed, so
// that pointerOver repaints only then; the two rules below work the same way.
bool RibbonBar::tabsRule(int index)
{
    bool changed = false;
    for (int i = 0; i < m_tabLooks.size(); ++i) {
        if (i != index && m_tabLooks[i].over) {
            m_tabLooks[i].over = false;
            changed = true;
        }
    }
    if (index >= 0 && index < m_tabLooks.size() && !m_tabLooks[index].selected
        && !m_tabLooks[index].over) {
        m_tabLooks[index].over = true;
        changed = true;
    }
    return changed;
}

bool RibbonBar::categoriesRule(int index)
{
    bool changed = false;
    for (int i = 0; i < m_catLooks.size(); ++i) {
        CategoryLook &look = m_catLooks[i];
        if (i == index || !look.active)
            continue;
        look.active = false;
        // Only a category with a launcher has launcher looks to clear.
        if (look.launcher) {
            look.launcherOn = false;
            look.launcherOver = false;
        }
        changed = true;
    }
    if (index >= 0 && index < m_catLooks.size()) {
        CategoryLook &look = m_catLooks[index];
        // Kept to compare with, as the lines below set the looks whether or not they differ.
        const CategoryLook before = look;
        look.active = true;
        if (look.launcher) {
            look.launcherOn = true;
            // Coming back from the launcher to the rest of its category ends the launcher's hover
            // look here.
            look.launcherOver = false;
        }
        changed = changed || before.active != look.active
                  || before.launcherOn != look.launcherOn
                  || before.launcherOver != look.launcherOver;
    }
    return changed;
}

bool RibbonBar::buttonsRule(int index)
{
    bool changed = false;
    for (int i = 0; i < m_buttonLooks.size(); ++i) {
        ButtonLook &look = m_buttonLooks[i];
        if (i == index || !look.frame)
            continue;
        look.frame = false;
        look.glipOn = false;
        changed = true;
    }
    if (index >= 0 && index < m_buttonLooks.size()) {
        ButtonLook &look = m_buttonLooks[index];
        // The arrow's lit look is only for buttons that have an arrow.
        const bool more = m_buttons.at(m_catGeometry.buttons.at(index).entry).more;
        if (!look.frame || (more && !look.glipOn))
            changed = true;
        look.frame = true;
        look.glipOn = more;
    }
    return changed;
}

void RibbonBar::pointerOver(const Piece &piece)
{
    bool changed = false;
    switch (piece.kind) {
    case Kind::Barra2:
    case Kind::BarraLeft:
    case Kind::BarraRight:
        // A single | and not ||: each rule must run for its effect, even when an earlier one has
        // already reported a change.
        changed = tabsRule(-1) | categoriesRule(-1) | buttonsRule(-1);
        break;
    case Kind::TabMouse:
        changed = tabsRule(piece.index) | categoriesRule(-1) | buttonsRule(-1);
        break;
    case Kind::CatMouse:
    case Kind::CatDlg:
        changed = tabsRule(-1) | categoriesRule(piece.index) | buttonsRule(-1);
        break;
    case Kind::CatDlgOn:
        changed = tabsRule(-1) | categoriesRule(piece.index) | buttonsRule(-1);
        // Set after categoriesRule, which has just cleared it. From now on CatDlgOver is the
        // topmost piece here; it falls to the default case below, so the look stays while the
        // pointer rests on it.
        m_catLooks[piece.index].launcherOver = true;
        changed = true;
        break;
    case Kind::ButMouse:
        changed = tabsRule(-1)
                  | categoriesRule(m_catGeometry.buttons.at(piece.index).catPosition)
                  | buttonsRule(piece.index);
        break;
    default:
        break; // the other pieces take the pointer without a look of their own
    }
    if (changed)
        update();
}

void RibbonBar::tabClick(int index)
{
    // The hover look goes first, as a selected tab has none.
    tabsRule(-1);
    for (int i = 0; i < m_tabLooks.size(); ++i) {
        if (i == index)
            continue;
        m_tabLooks[i].selected = false;
        m_tabLooks[i].captionColor = m_tabCaptionColor;
    }
    m_tabLooks[index].captionColor = m_currentTabCaptionColor;
    m_tabLooks[index].selected = true;
    // A copy, since a handler of TabClick may add tabs and move the list's storage.
    const TabEntry tab = m_tabs.at(index);
    m_currentTab = tab.id;
    // Laid out before the signal, so its handlers find the categories of the new tab in place.
    LayoutCategories();
    emit TabClick(tab.id, tab.caption);
}

// Three kinds can be clicked. A launcher counts only in its hover state, CatDlgOver, which a move
// over CatDlgOn brings about.
void RibbonBar::clickOn(const Piece &piece)
{
    switch (piece.kind) {
    case Kind::TabMouse:
        tabClick(piece.index);
        break;
    // Copies: a handler may add entries, which can move the lists' storage.
    case Kind::CatDlgOver: {
        const CategoryEntry c = m_categories.at(m_catGeometry.categories.at(piece.index).entry);
        emit CatClick(c.id, c.caption);
        break;
    }
    case Kind::ButMouse: {
        const ButtonEntry b = m_buttons.at(m_catGeometry.buttons.at(piece.index).entry);
        emit ButtonClick(b.id, b.caption);
        break;
    }
    default:
        break;
    }
}

void RibbonBar::mouseMoveEvent(QMouseEvent *event)
{
    // While a mouse button is held, the piece that took the press keeps the pointer.
    pointerOver(m_pressed.kind != Kind::None ? m_pressed : pieceAt(event->position().toPoint()));
}

void RibbonBar::mousePressEvent(QMouseEvent *event)
{
    // A second mouse button pressed while one is held changes nothing.
    if (m_pressed.kind != Kind::None)
        return;
    m_pressed = pieceAt(event->position().toPoint());
    if (m_pressed.kind == Kind::ButMouse) {
        // Any mouse button gives the pressed look; whether it is a click is decided at the
        // release.
        m_buttonLooks[m_pressed.index].pressed = true;
        update();
    }
}

void RibbonBar::mouseDoubleClickEvent(QMouseEvent *)
{
    // The second press of a double click is neither a press nor, on release, a click.
}

void RibbonBar::mouseReleaseEvent(QMouseEvent *event)
{
    // The press ends when the last mouse button is let go. After a double click's second press no
    // piece is held, so its release stops here.
    if (event->buttons() != Qt::NoButton || m_pressed.kind == Kind::None)
        return;
    const Piece pressed = m_pressed;
    // Cleared before clickOn, so that a handler which runs its own event loop does not find a
    // piece still held.
    m_pressed = {};
    if (pressed.kind == Kind::ButMouse) {
        m_buttonLooks[pressed.index].pressed = false;
        update();
    }
    const Piece released = pieceAt(event->position().toPoint());
    // A click needs the left button to be the last one let go, over the same kind and index as the
    // press; dragging off the piece cancels it.
    if (event->button() == Qt::LeftButton && released.kind == pressed.kind
        && released.index == pressed.index)
        clickOn(pressed);
}

bool RibbonBar::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const Piece piece = pieceAt(help->pos());
        if (piece.kind == Kind::ButMouse) {
            const RibbonButtonGeometry &g = m_catGeometry.buttons.at(piece.index);
            // The button's rectangle goes along, so the tip disappears when the pointer leaves it.
            QToolTip::showText(help->globalPos(), m_buttons.at(g.entry).toolTip, this,
                               piece.rect);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void RibbonBar::paintPiece(QPainter &painter, const Piece &piece) const
{
    // These ranges rely on the order of the Kind values: a new kind must be placed within its
    // group to be given the right skin.
    const bool isTab = piece.kind >= Kind::TabCenter && piece.kind <= Kind::TabMouse;
    const bool isCategory = piece.kind >= Kind::CatCenterOff && piece.kind <= Kind::CatDlgOver;
    // The bar, the first tab and the first category follow the live skin; other tabs, other
    // categories and the buttons use the copies from the last layout. After an ApplyTheme alone,
    // tab 0 shows the new pictures and tab 1 the former ones.
    const Skin &skin = piece.kind <= Kind::BarraRight ? m_skin
                       : isTab                       ? (piece.index == 0 ? m_skin : m_tabCopies)
                       : isCategory ? (piece.index == 0 ? m_skin : m_layoutCopies)
                                    : m_layoutCopies;
    auto picture = [&skin](SkinPiece p) -> const QPixmap & {
        return skin.pictures[size_t(p)];
    };
    auto draw = [&](SkinPiece p) {
        const QPixmap &pm = picture(p);
        // A picture not loaded is left out, and the pieces around it are still drawn.
        if (!pm.isNull())
            painter.drawPixmap(piece.rect, pm);
    };

    switch (piece.kind) {
    case Kind::Barra2: draw(SkinPiece::Barra2); break;
    case Kind::BarraLeft: draw(SkinPiece::BarraLeft); break;
    case Kind::BarraRight: draw(SkinPiece::BarraRight); break;
    case Kind::TabCenter: draw(SkinPiece::TabCenter); break;
    case Kind::TabLeft: draw(SkinPiece::TabLeft); break;
    case Kind::TabRight: draw(SkinPiece::TabRight); break;
    case Kind::TabCenterOver: draw(SkinPiece::TabCenterOver); break;
    case Kind::TabLeftOver: draw(SkinPiece::TabLeftOver); break;
    case Kind::TabRightOver: draw(SkinPiece::TabRightOver); break;
    case Kind::CatCenterOff: draw(SkinPiece::CatCenterOff); break;
    case Kind::CatLeftOff: draw(SkinPiece::CatLeftOff); break;
    case Kind::CatRightOff: draw(SkinPiece::CatRightOff); break;
    case Kind::CatCenterOn: draw(SkinPiece::CatCenterOn); break;
    case Kind::CatLeftOn: draw(SkinPiece::CatLeftOn); break;
    case Kind::CatRightOn: draw(SkinPiece::CatRightOn); break;
    case Kind::CatDlg: draw(SkinPiece::CatDlg); break;
    case Kind::CatDlgOn: draw(SkinPiece::CatDlgOn); break;
    case Kind::CatDlgOver: draw(SkinPiece::CatDlgOver); break;
    case Kind::ButtonLeft: draw(SkinPiece::ButtonLeft); break;
    case Kind::ButtonRight: draw(SkinPiece::ButtonRight); break;
    case Kind::ButtonCenter: draw(SkinPiece::ButtonCenter); break;
    case Kind::ButtonLeftOver: draw(SkinPiece::ButtonLeftOver); break;
    case Kind::ButtonRightOver: draw(SkinPiece::ButtonRightOver); break;
    case Kind::ButtonCenterOver: draw(SkinPiece::ButtonCenterOver); break;
    case Kind::GlipOff: draw(SkinPiece::GlipOff); break;
    case Kind::GlipOn: draw(SkinPiece::GlipOn); break;
    case Kind::TabCaption:
        painter.setFont(tabFont());
        // The colour comes from the tab's look, set at layout or at a click, and not from the skin
        // chosen above.
        painter.setPen(ribbonOleColor(m_tabLooks.at(piece.index).captionColor));
        painter.drawText(piece.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         m_tabs.at(piece.index).caption);
        break;
    case Kind::CatCaption: {
        const int entry = m_catGeometry.categories.at(piece.index).entry;
        painter.setFont(tabFont());
        painter.setPen(ribbonOleColor(skin.catCaption));
        painter.drawText(piece.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         m_categories.at(entry).caption);
        break;
    }
    case Kind::ButtonIcon: {
        const QPixmap &pm = m_buttons.at(m_catGeometry.buttons.at(piece.index).entry).picture;
        // Drawn at its own size from the corner, while the skin's pictures are stretched to their
        // rectangles.
        if (!pm.isNull())
            painter.drawPixmap(piece.rect.topLeft(), pm);
        break;
    }
    case Kind::ButtonCaption: {
        const int entry = m_catGeometry.buttons.at(piece.index).entry;
        const QFont font = buttonFont();
        const int lineHeight = QFontMetrics(font).height();
        painter.setFont(font);
        painter.setPen(ribbonOleColor(skin.buttonCaption));
        QRect line(piece.rect.x(), piece.rect.y(), piece.rect.width(), lineHeight);
        for (const QString &text : captionLines(m_buttons.at(entry).caption)) {
            painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
            // One line height down, the same step that measureLines counted.
            line.translate(0, lineHeight);
        }
        break;
    }
    default:
        break; // hit areas are transparent
    }
}

void RibbonBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The background goes first, as the pieces need not cover the whole widget.
    painter.fillRect(rect(), BackColor());
    // The skin's pictures are stretched, and this smooths them.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Piece &piece : scene())
        paintPiece(painter, piece);
}

#include "moc_RibbonBar.cpp"
