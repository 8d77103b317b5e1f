/*
 * Draws the dish screens' three icons with QPainter on transparent premultiplied images and hands
 * them out by resource name. imageNamed reduces the name to its base. Each icon is drawn once,
 * into a function-local static, on its first request, and that image is returned after that. Any
 * other name gives a null image.
 */
#include "dish/DishImages.h"

#include "foundation/DrawnPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace DishImages {

namespace {

// A white shopping cart.
QImage cartIcon()
{
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The cart is one open stroked path: the handle, down the back, along the bottom and back
    // across the top of the basket. The two wheels are filled circles.
    QPainterPath cart;
    cart.moveTo(4, 8);
    cart.lineTo(11, 8);
    cart.lineTo(16, 31);
    cart.lineTo(38, 31);
    cart.lineTo(43, 15);
    cart.lineTo(13, 15);
    p.drawPath(cart);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(18, 39), 3.2, 3.2);
    p.drawEllipse(QPointF(35, 39), 3.2, 3.2);
    return image;
}

// A dark red pencil over a note.
QImage memoIcon()
{
    QImage image(28, 28, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor red(0x53, 0x01, 0x01);
    p.setPen(QPen(red, 2));
    // The note is an outlined rounded rectangle. The pencil is one thick, round-capped line
    // reaching past the note's top-right corner.
    p.drawRoundedRect(QRectF(3, 5, 17, 20), 2, 2);
    p.setPen(QPen(red, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 17), QPointF(24, 4));
    return image;
}

// A small dark red bar.
QImage specIcon()
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x53, 0x01, 0x01));
    // The bar is a filled rounded rectangle with no outline, centred across the image's width.
    p.drawRoundedRect(QRectF(6, 2, 6, 16), 2, 2);
    return image;
}

} // namespace

QImage imageNamed(const QString &name)
{
    const QString base = DrawnPictures::baseName(name);
    if (base == QLatin1String("icon_cart")) {
        // The static is built by the first call for this name and returned afterwards; QImage
        // copies share its pixel data until one of them is changed.
        static const QImage image = cartIcon();
        return image;
    }
    if (base == QLatin1String("icon_memo")) {
        static const QImage image = memoIcon();
        return image;
    }
    if (base == QLatin1String("icon_spec")) {
        static const QImage image = specIcon();
        return image;
    }
    return {};
}

} // namespace DishImages
