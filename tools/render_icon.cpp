// Draws the program's icon from its SVG at the sizes a Linux desktop asks for:
// render_icon <icon.svg> <folder> writes tirvalo-<size>.png for each size.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        QTextStream(stderr) << "render_icon <icon.svg> <folder>\n";
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid())
        return 1;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        if (!image.save(QStringLiteral("%1/tirvalo-%2.png")
                            .arg(QString::fromLocal8Bit(argv[2]))
                            .arg(size)))
            return 1;
    }
    return 0;
}
