#pragma once

#include <QCache>
#include <QFont>
#include <QPixmap>
#include <QStyledItemDelegate>

// Paints a list's cells as the style does, keeping each look once drawn: a basket
// repainted after every scan draws the same texts again, and laying them out afresh
// was most of its paint. A cell the keeping cannot show the same is painted directly.
// Each list keeps about a screenful of looks, the ones painted last: kept for every text
// ever shown, a list of 100,000 rows held megabytes of faces no one sees.
class ListCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    // The bytes of the looks kept now.
    qsizetype keptBytes() const { return m_faces.totalCost(); }

private:
    mutable QCache<QString, QPixmap> m_faces; // each costs its bytes
    mutable QFont m_font;
    mutable QString m_fontKey; // empty until the first cell
};
