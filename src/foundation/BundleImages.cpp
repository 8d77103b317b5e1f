/*
 * Supplies the shared widgets' small pictures, each painted in code. imageNamed reduces the name
 * with DrawnPictures::baseName and matches it against five names. Each picture is painted on its
 * first request into a function-local static and returned by value after that. Any other name
 * gives a null image.
 */
#include "foundation/BundleImages.h"

#include "foundation/DrawnPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// A backspace key: a tag pointing left with a cross inside.
QImage deleteIcon()
{
    // A transparent fill on a premultiplied ARGB image leaves only the drawn strokes opaque.
    QImage image(40, 28, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tag;
    // The tag's point sits at mid-height of the 28-point image, and its body runs from x 12 to x
    // 37.
    tag.moveTo(2, 14);
    tag.lineTo(12, 3);
    tag.lineTo(37, 3);
    tag.lineTo(37, 25);
    tag.lineTo(12, 25);
    tag.closeSubpath();
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tag);
    // The two diagonals form the cross inside the body, between x 18 and x 28.
    p.drawLine(QPointF(18, 9), QPointF(28, 19));
    p.drawLine(QPointF(28, 9), QPointF(18, 19));
    return image;
}

// A small round red bean with a highlight.
QImage flyingBean()
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre sits up and to the left of the circle's centre at (20,20), so the bean
    // is lighter on that side.
    QRadialGradient fill(QPointF(15, 14), 22);
    fill.setColorAt(0.0, QColor(0xff, 0x8a, 0x6e));
    fill.setColorAt(0.6, QColor(0xe0, 0x3a, 0x24));
    fill.setColorAt(1.0, QColor(0xa8, 0x1e, 0x12));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(2, 2, 36, 36));
    p.setBrush(QColor(255, 255, 255, 150));
    // A small half-transparent white ellipse is the highlight.
    p.drawEllipse(QRectF(10, 8, 9, 6));
    return image;
}

// A picture that could not be read: a light grey card with a mountain and
// sun outline crossed out.
QImage errorPicture()
{
    QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    // This card is filled opaque, unlike the other pictures.
    image.fill(QColor(0xee, 0xee, 0xee));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(40, 28, 80, 64), 6, 6);
    p.drawEllipse(QRectF(92, 38, 14, 14));
    QPainterPath hills;
    hills.moveTo(44, 86);
    hills.lineTo(66, 58);
    hills.lineTo(82, 76);
    hills.lineTo(92, 66);
    hills.lineTo(116, 86);
    p.drawPath(hills);
    p.setPen(QPen(QColor(0xd0, 0x5a, 0x5a), 3, Qt::SolidLine, Qt::RoundCap));
    // The slash runs from below the card's bottom-left corner to above its top-right corner,
    // crossing the whole card.
    p.drawLine(QPointF(36, 100), QPointF(124, 20));
    return image;
}

// The tick box of a chosen or an open choice (24 x 24): a red box with a
// white tick, or an empty white box.
QImage tickBox(bool selected)
{
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // When selected, the pen and the fill are the same red, so the box reads as a solid square.
    p.setPen(QPen(selected ? QColor(0xd1, 0x17, 0x17) : QColor(0x99, 0x99, 0x99), 1.5));
    p.setBrush(selected ? QColor(0xd1, 0x17, 0x17) : QColor(Qt::white));
    p.drawRoundedRect(QRectF(2, 2, 20, 20), 4, 4);
    if (selected) {
        QPainterPath tick;
        // The tick is drawn only for the selected box.
        tick.moveTo(6.5, 12.5);
        tick.lineTo(10.5, 16.5);
        tick.lineTo(17.5, 8);
        p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    return image;
}

} // namespace

QImage BundleImages::imageNamed(const QString &name)
{
    // Reducing the name first lets "image_error" and "image_error.png" find the same picture.
    const QString base = DrawnPictures::baseName(name);
    if (base == QLatin1String("icon_del")) {
        // The static is initialised once, so the picture is painted only on the first request.
        static const QImage image = deleteIcon();
        return image;
    }
    if (base == QLatin1String("image_error")) {
        static const QImage image = errorPicture();
        return image;
    }
    if (base == QLatin1String("rememberPasswordSelected")) {
        static const QImage image = tickBox(true);
        return image;
    }
    if (base == QLatin1String("rememberPasswordNO")) {
        static const QImage image = tickBox(false);
        return image;
    }
    if (base == QLatin1String("xiaodoudou")) {
        static const QImage image = flyingBean();
        return image;
    }
    // A default-constructed QImage is a null image.
    return {};
}
