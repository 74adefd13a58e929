#pragma once

#include <QFont>
#include <QStyledItemDelegate>

// Paints a list's cells as the style does, keeping each look once drawn: a basket
// repainted after every scan draws the same texts again, and laying them out afresh
// was most of its paint. A cell the keeping cannot show the same is painted directly.
class ListCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    mutable QFont m_font;
    mutable QString m_fontKey; // empty until the first cell
};
