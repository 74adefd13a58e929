#include "print/FormImagePrint.h"

#include "print/PrintDocument.h"

#include <QPainter>
#include <QWidget>

namespace {

// Points per screen pixel: 15 twips, of which 20 make a point.
constexpr double kPointsPerPixel = 0.75;

} // namespace

QImage formImage(QWidget *form)
{
    if (!form || form->width() <= 0 || form->height() <= 0)
        return {};
    form->ensurePolished();
    // Rendered into an image of our own so the screen's pixel ratio does not scale it.
    QImage image(form->size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    image.fill(Qt::white);
    form->render(&image, QPoint(), QRegion(),
                 QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

bool printFormImage(QWidget *form, const QString &documentName)
{
    const QImage image = formImage(form);
    PrintDocument document(documentName);
    if (!image.isNull())
        document.drawPicture(QRectF(0, 0, image.width() * kPointsPerPixel,
                                    image.height() * kPointsPerPixel),
                             image);
    return document.end();
}
