#include "ui/ListCells.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {

// The colour under a cell, when it is one plain colour that a kept face can carry.
bool plainBackground(const QStyleOptionViewItem &option, QColor *colour)
{
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    if (!view)
        return false;
    const QWidget *viewport = view->viewport();
    if (!viewport->autoFillBackground() && !view->autoFillBackground())
        return false;
    const QBrush brush = viewport->palette().brush(viewport->backgroundRole());
    if (brush.style() != Qt::SolidPattern || !brush.isOpaque())
        return false;
    *colour = brush.color();
    return true;
}

// Everything the style's drawing of a cell depends on, numbers packed as characters:
// the key is made for every cell painted, so it must cost little beside the drawing.
QString faceKey(const QStyleOptionViewItem &option, const QString &fontKey, QColor under,
                qreal ratio)
{
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                               : QPalette::Inactive;
    const QPalette &p = option.palette;
    QString key;
    key.reserve(option.text.size() + fontKey.size() + 48);
    const auto add = [&key](quint32 n) {
        key += QChar(ushort(n >> 16));
        key += QChar(ushort(n & 0xffff));
    };
    key += QLatin1String("cell:");
    key += option.text;
    add(0);
    key += fontKey;
    add(0);
    add(quint32(option.rect.width()));
    add(quint32(option.rect.height()));
    add(quint32(option.state));
    add(quint32(option.features));
    add(quint32(option.displayAlignment));
    add(quint32(option.textElideMode) | quint32(option.direction) << 8
        | quint32(option.showDecorationSelected) << 16);
    add(quint32(qRound(ratio * 100)));
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::HighlightedText,
                                           QPalette::Highlight, QPalette::Base,
                                           QPalette::AlternateBase})
        add(p.color(group, role).rgba());
    add(option.backgroundBrush.color().rgba());
    add(quint32(option.backgroundBrush.style()));
    add(under.rgba());
    return key;
}

// The bytes of the looks a list keeps: its cells on screen and a quarter more, so that a
// repaint finds every one it drew last time.
qsizetype faceBudget(const QStyleOptionViewItem &option, qreal ratio)
{
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    const QSize shown = view ? view->viewport()->size() : option.rect.size();
    const qreal bytes = qreal(shown.width()) * shown.height() * ratio * ratio * 4;
    return qMax(qsizetype(256 * 1024), qsizetype(bytes * 1.25));
}

qsizetype faceCost(const QPixmap &face)
{
    return qsizetype(face.width()) * face.height() * qMax(1, face.depth() / 8);
}

} // namespace

void ListCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    QColor under;
    const bool keepable = plainBackground(opt, &under) && !opt.rect.isEmpty()
                          && painter->transform().type() <= QTransform::TxTranslate
                          && !(opt.features & (QStyleOptionViewItem::HasDecoration
                                               | QStyleOptionViewItem::HasCheckIndicator))
                          && (opt.backgroundBrush.style() == Qt::NoBrush
                              || opt.backgroundBrush.style() == Qt::SolidPattern);
    if (!keepable) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    // Most cells share the list's font, whose key is slow to make.
    if (m_fontKey.isEmpty() || !(opt.font == m_font)) {
        m_font = opt.font;
        m_fontKey = opt.font.key();
    }
    const QString key = faceKey(opt, m_fontKey, under, ratio);
    m_faces.setMaxCost(faceBudget(opt, ratio));
    if (const QPixmap *kept = m_faces.object(key)) {
        painter->drawPixmap(opt.rect.topLeft(), *kept);
        return;
    }
    auto *face = new QPixmap(opt.rect.size() * ratio);
    face->setDevicePixelRatio(ratio);
    face->fill(under);
    QStyleOptionViewItem local = opt;
    local.rect = QRect(QPoint(0, 0), opt.rect.size());
    {
        QPainter facePainter(face);
        style->drawControl(QStyle::CE_ItemViewItem, &local, &facePainter, widget);
    }
    painter->drawPixmap(opt.rect.topLeft(), *face);
    m_faces.insert(key, face, faceCost(*face)); // the cache owns it, or lets it go
}

#include "moc_ListCells.cpp"
