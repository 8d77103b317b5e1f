/*
 * Paints the set-meal cells' mark and quantity-button pictures with QPainter on transparent square
 * canvases. Each public function draws its picture once, on its first call, into a function-local
 * static and returns that image after that.
 */
#include "package/PackageImages.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Premultiplied ARGB filled with transparency, so everything outside the drawn disc lets the cell
// show through.
QImage canvas(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// On a 40-pixel canvas: plus is a red disc with a white horizontal and vertical bar; minus is a
// white disc with a red ring and a red horizontal bar.
QImage roundSign(bool plus)
{
    QImage image = canvas(40);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xd1, 0x17, 0x17), 2.5));
    p.setBrush(plus ? QColor(0xd1, 0x17, 0x17) : QColor(Qt::white));
    p.drawEllipse(QRectF(3, 3, 34, 34));
    p.setPen(QPen(plus ? QColor(Qt::white) : QColor(0xd1, 0x17, 0x17), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 20), QPointF(28, 20));
    if (plus)
        p.drawLine(QPointF(20, 12), QPointF(20, 28));
    return image;
}

} // namespace

namespace PackageImages {

QImage selectedMark()
{
    static const QImage image = [] {
        QImage mark = canvas(44);
        QPainter p(&mark);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(QColor(0xd1, 0x17, 0x17));
        p.drawEllipse(QRectF(2, 2, 40, 40));
        QPainterPath tick;
        tick.moveTo(12, 23);
        tick.lineTo(19, 30);
        tick.lineTo(32, 15);
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
        return mark;
    }();
    return image;
}

QImage plusPicture()
{
    static const QImage image = roundSign(true);
    return image;
}

QImage minusPicture()
{
    static const QImage image = roundSign(false);
    return image;
}

} // namespace PackageImages
