/*
 * Draws the kind-list menu's pictures in code and reads the dish pictures from disk. The named
 * pictures come from painter functions in a table keyed by base name (no ".png"). One
 * DrawnPictures built from draw answers every named() call. dishPicture goes to the configuration
 * folder first and falls back to the error picture. Each painter works on a transparent canvas of
 * a fixed size, so the space outside the drawn shape stays see-through.
 */
#include "mainmenu/MainMenuImages.h"

#include "foundation/BundleImages.h"
#include "foundation/DrawnPictures.h"
#include "foundation/MenuTools.h"
#include "foundation/PictureFiles.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

const QColor kGold(201, 164, 92);

// QPixmap(w, h) starts with undefined content, so it is cleared to transparent before any
// painting.
QPixmap canvas(int w, int h)
{
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap arrow(bool open)
{
    QPixmap pixmap = canvas(24, 24);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(240, 216, 168), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Open draws a chevron with its point at the bottom (5,8 → 12,16 → 19,8); closed draws one
    // with its point to the right (8,5 → 16,12 → 8,19).
    if (open)
        p.drawPolyline(QPolygonF({QPointF(5, 8), QPointF(12, 16), QPointF(19, 8)}));
    else
        p.drawPolyline(QPolygonF({QPointF(8, 5), QPointF(16, 12), QPointF(8, 19)}));
    return pixmap;
}

QPixmap rowBackground()
{
    QPixmap pixmap = canvas(200, 60);
    QPainter p(&pixmap);
    // The gradient runs along x only, from the left edge to the right edge of the 200-px row.
    QLinearGradient fill(0, 0, 200, 0);
    fill.setColorAt(0, QColor(90, 30, 20));
    fill.setColorAt(1, QColor(60, 22, 16));
    p.fillRect(pixmap.rect(), fill);
    return pixmap;
}

QPixmap rowMarker()
{
    QPixmap pixmap = canvas(6, 60);
    pixmap.fill(kGold);
    return pixmap;
}

QPixmap roundSign(bool plus)
{
    // The circle is inset 3 px in the 44-px square so its 2.5-px outline is not clipped. The
    // horizontal bar is always drawn, and only the plus also gets the vertical bar.
    QPixmap pixmap = canvas(44, 44);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2.5));
    p.setBrush(plus ? QColor(200, 30, 30) : QColor(130, 130, 130));
    p.drawEllipse(QRectF(3, 3, 38, 38));
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13, 22), QPointF(31, 22));
    if (plus)
        p.drawLine(QPointF(22, 13), QPointF(22, 31));
    return pixmap;
}

QPixmap cart()
{
    QPixmap pixmap = canvas(56, 56);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawEllipse(QRectF(2, 2, 52, 52));
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath basket;
    basket.moveTo(12, 18);
    basket.lineTo(17, 18);
    basket.lineTo(21, 34);
    basket.lineTo(40, 34);
    basket.lineTo(44, 22);
    basket.lineTo(19, 22);
    p.drawPath(basket);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(23, 40), 2.5, 2.5);
    p.drawEllipse(QPointF(38, 40), 2.5, 2.5);
    return pixmap;
}

QPixmap draw(const QString &base)
{
    // Built once, on the first call. The lambdas mean only the asked picture is drawn.
    // "image_error" is loaded from the bundled file instead of being drawn.
    static const QHash<QString, std::function<QPixmap()>> painters = {
        {QStringLiteral("arrow_03"), [] { return arrow(false); }},
        {QStringLiteral("arrow_031"), [] { return arrow(true); }},
        {QStringLiteral("kindRowBg"), [] { return rowBackground(); }},
        {QStringLiteral("kindRowLeft"), [] { return rowMarker(); }},
        {QStringLiteral("foodAdd"), [] { return roundSign(true); }},
        {QStringLiteral("foodMul"), [] { return roundSign(false); }},
        {QStringLiteral("shopCart"), [] { return cart(); }},
        {QStringLiteral("image_error"), [] { return QPixmap::fromImage(BundleImages::imageNamed(QStringLiteral("image_error.png"))); }},
    };
    const auto it = painters.constFind(base);
    // A base with no painter gives a null pixmap.
    return it == painters.constEnd() ? QPixmap() : (*it)();
}

} // namespace

namespace MainMenuImages {

QPixmap named(const QString &name)
{
    // A function-local static: one DrawnPictures for the whole run, made on the first call.
    static DrawnPictures pictures(draw);
    return pictures.named(name);
}

QPixmap dishPicture(const QString &dishName)
{
    const QString path = MenuTools::joinFileName(MenuTools::getConfigDir(), dishName + QStringLiteral(".jpg"));
    const QPixmap picture = PictureFiles::read(path);
    // A missing or undecodable file reads as a null pixmap, which is replaced by the error
    // picture.
    return picture.isNull() ? named(QStringLiteral("image_error.png")) : picture;
}

} // namespace MainMenuImages
