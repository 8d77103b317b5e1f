/*
 * Redraws a picture at a target width in points, keeping its aspect ratio. The two wrappers fix
 * that width at the main screen's height or at 640.
 */
#include "foundation/extention.h"

#include "foundation/ImageHelper.h"
#include "foundation/MenuTools.h"

#include <QPainter>

namespace {

// The height of the application's screen (the main window, 768 on the
// 1024 x 768 design), as the layout scale factors see it.
qreal mainScreenHeight()
{
    return 768.0 * MenuTools::scaleY();
}

} // namespace

QImage extention::compressToWidth(const QImage &image, qreal targetWidth)
{
    const QSizeF own = ImageHelper::pointSize(image);
    // A zero-sized picture or width returns a null picture instead of dividing by zero.
    if (own.width() <= 0 || own.height() <= 0 || targetWidth <= 0)
        return {};
    // For example, a 1000 x 500 picture at width 640 gives a ratio of 1000 / 640 = 1.5625 and a
    // height of 500 / 1.5625 = 320.
    const qreal targetHeight = own.height() / (own.width() / targetWidth);
    QImage result = ImageHelper::canvas(QSizeF(targetWidth, targetHeight));
    if (result.isNull())
        return {};
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, result.width(), result.height()), image, QRectF(image.rect()));
    return result;
}

QImage extention::compressImageWith(const QImage &image)
{
    return compressToWidth(image, mainScreenHeight());
}

QImage extention::compressImageWithImage(const QImage &image)
{
    return compressToWidth(image, 640);
}
