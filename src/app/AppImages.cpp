/*
 * Draws the home picture in code and picks the remember-password image by state from BundleImages.
 * Every size in homePicture derives from the requested height, while the width only centres the
 * plate and the text, so a wider size keeps the same proportions.
 */
#include "app/AppImages.h"

#include "foundation/BundleImages.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace AppImages {

QPixmap homePicture(const QSize &size)
{
    // A new QPixmap's pixels are undefined; the gradient fill over the whole rectangle covers them
    // before anything else is drawn.
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, size.height());
    bg.setColorAt(0.0, QColor(0x5a, 0x1e, 0x14));
    bg.setColorAt(0.55, QColor(0x8e, 0x2f, 0x1d));
    bg.setColorAt(1.0, QColor(0x3a, 0x12, 0x0c));
    p.fillRect(pixmap.rect(), bg);

    // A plate with chopsticks, kept simple.
    const QPointF centre(size.width() / 2.0, size.height() * 0.40);
    // Plate radius from the height: at the default 1024 x 768, r = 0.17 * 768 ≈ 130.6 and the
    // centre is (512, 307.2).
    const qreal r = size.height() * 0.17;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 34));
    p.drawEllipse(centre, r * 1.35, r * 1.35);
    p.setBrush(QColor(0xf7, 0xf1, 0xe6));
    p.drawEllipse(centre, r, r);
    p.setBrush(QColor(0xe9, 0xdc, 0xc6));
    p.drawEllipse(centre, r * 0.68, r * 0.68);
    // Two chopsticks right of the plate, pen width 7% of r, each running from above the centre to
    // one radius below it.
    p.setPen(QPen(QColor(0xd9, 0xa4, 0x41), r * 0.07, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(centre.x() + r * 1.05, centre.y() - r * 0.95), QPointF(centre.x() + r * 1.25, centre.y() + r));
    p.drawLine(QPointF(centre.x() + r * 1.25, centre.y() - r * 0.95), QPointF(centre.x() + r * 1.45, centre.y() + r));

    QFont font = p.font();
    // Truncated to whole pixels: 768 * 0.075 = 57.6 gives 57 px; the subtitle's 768 * 0.03 gives
    // 23 px.
    font.setPixelSize(int(size.height() * 0.075));
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0xf7, 0xe3, 0xb5));
    p.drawText(QRectF(0, size.height() * 0.64, size.width(), size.height() * 0.12), Qt::AlignCenter,
               QStringLiteral("欢迎光临"));
    font.setPixelSize(int(size.height() * 0.03));
    font.setBold(false);
    p.setFont(font);
    p.setPen(QColor(0xf7, 0xe3, 0xb5, 200));
    p.drawText(QRectF(0, size.height() * 0.75, size.width(), size.height() * 0.06), Qt::AlignCenter,
               QStringLiteral("WELCOME"));
    return pixmap;
}

QPixmap rememberPassword(bool selected)
{
    // selected picks the "Selected" image, otherwise the "NO" one.
    return QPixmap::fromImage(BundleImages::imageNamed(selected ? QStringLiteral("rememberPasswordSelected")
                                                                : QStringLiteral("rememberPasswordNO")));
}

} // namespace AppImages
