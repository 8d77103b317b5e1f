/*
 * Makes new images from existing ones: filled, fitted or centred in a box, turned upright from an
 * orientation flag, snapshotted from a widget, or re-encoded from a file as a cropped JPEG. Most
 * operations create the target with canvas and then place the image in it with drawnCentred, which
 * cuts any overflow equally at both ends. Image sizes come from pointSize, while canvases are
 * always one pixel per point.
 */
#include "foundation/ImageHelper.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <QWidget>
#include <QtDebug>
#include <QtMath>
#include <algorithm>
#include <numbers>

namespace {

// Draws image into rect of the canvas, scaled to fill the rect; whatever
// falls outside the canvas is cut off.
void drawInto(QImage &canvas, const QImage &image, const QRectF &rect)
{
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect, image, QRectF(image.rect()));
}

// The drawing entries check this first so an image without pixels gives a null result.
bool hasArea(const QImage &image)
{
    return !image.isNull() && image.width() > 0 && image.height() > 0;
}

QSizeF viewSize(const QWidget *view)
{
    return view ? QSizeF(view->size()) : QSizeF(0, 0);
}

// The top-left sits at half the leftover space, which is negative when drawn is larger: 200x100
// drawn into a 100x100 box starts at (-50, 0).
QImage drawnCentred(const QImage &image, const QSizeF &box, const QSizeF &drawn)
{
    QImage result = ImageHelper::canvas(box);
    if (result.isNull() || !hasArea(image))
        return {};
    const QPointF origin((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2);
    drawInto(result, image, QRectF(origin, drawn));
    return result;
}

} // namespace

QImage ImageHelper::canvas(const QSizeF &size)
{
    // Sides round to the nearest pixel, so 0.4 gives no canvas and 0.5 rounds up to 1.
    const int w = qRound(size.width());
    const int h = qRound(size.height());
    if (w < 1 || h < 1)
        return {};
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(1.0);
    image.fill(Qt::transparent);
    return image;
}

QSizeF ImageHelper::pointSize(const QImage &image)
{
    // The pixel size divided by the device pixel ratio, so a 200x200 image at ratio 2 measures
    // 100x100.
    return image.isNull() ? QSizeF(0, 0) : image.deviceIndependentSize();
}

void ImageHelper::resetImageSizeWithFromPath(const QString &fromPath, const QString &toPath, const QSizeF &size,
                                             float quality)
{
    QImage source;
    {
        QImageReader reader(fromPath);
        // Applies the orientation recorded in the file, so the crop is taken from the picture as
        // it should appear.
        reader.setAutoTransform(true);
        source = reader.read();
    }
    if (source.isNull())
        return;
    QImage filled = imageFillSize(source, size);
    source = QImage(); // one picture at a time in memory over a long run
    if (filled.isNull())
        return;

    // JPEG has no alpha: the filled canvas is fully covered anyway.
    filled = filled.convertToFormat(QImage::Format_RGB32);
    // A quality of 0.85 gives 85; values outside 0 to 1 are pinned to 0 or 100.
    const int jpegQuality = std::clamp(qRound(quality * 100.0f), 0, 100);
    QByteArray bytes;
    {
        // Encoding into memory first means toPath is not opened when encoding fails.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!filled.save(&buffer, "JPG", jpegQuality))
            return;
    }
    filled = QImage();

    // QSaveFile writes to a temporary file and only commit replaces toPath.
    QSaveFile file(toPath);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(bytes);
    file.commit();
}

QImage ImageHelper::imageFillSize(const QImage &image, const QSizeF &size)
{
    if (!hasArea(image))
        return {};
    const QSizeF own = pointSize(image);
    // The larger ratio makes both sides at least cover the box: 200x100 into 100x100 gives ratios
    // 0.5 and 1, so it is drawn 200x100 and the middle 100 is kept.
    const qreal scale = std::max(size.width() / own.width(), size.height() / own.height());
    return drawnCentred(image, size, own * scale);
}

QSizeF ImageHelper::fitSize(const QSizeF &size, const QSizeF &box)
{
    qreal w = size.width();
    qreal h = size.height();
    // The zero checks avoid dividing by a zero side. For 400x300 in a 200x200 box, the height step
    // gives 266.7x200, and because that is at least as wide as the box the width step gives
    // 200x150.
    if (h != 0 && h > box.height()) {
        const qreal factor = box.height() / h;
        w *= factor;
        h *= factor;
    }
    if (w != 0 && w >= box.width()) {
        const qreal factor = box.width() / w;
        w *= factor;
        h *= factor;
    }
    return QSizeF(w, h);
}

QImage ImageHelper::imageFitInSize(const QImage &image, const QSizeF &box)
{
    if (!hasArea(image))
        return {};
    return drawnCentred(image, box, fitSize(pointSize(image), box));
}

QImage ImageHelper::imageCenterInSize(const QImage &image, const QSizeF &box)
{
    if (!hasArea(image))
        return {};
    return drawnCentred(image, box, pointSize(image));
}

QImage ImageHelper::imageFitInView(const QImage &image, const QWidget *view)
{
    return imageFitInSize(image, viewSize(view));
}

QImage ImageHelper::imageCenterInView(const QImage &image, const QWidget *view)
{
    return imageCenterInSize(image, viewSize(view));
}

QImage ImageHelper::imageFillView(const QImage &image, const QWidget *view)
{
    return imageFillSize(image, viewSize(view));
}

QImage ImageHelper::imageFromView(QWidget *view)
{
    // A null view gives size (0, 0), so canvas is null and render is never reached.
    QImage result = canvas(viewSize(view));
    if (result.isNull())
        return {};
    // An empty region renders the whole widget, with its window background and children, at the
    // canvas origin.
    view->render(&result, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return result;
}

QImage ImageHelper::unrotateImage(const QImage &image, Orientation orientation)
{
    if (orientation == Orientation::Up)
        return image;
    return doUnrotateImage(image, orientation);
}

QImage ImageHelper::doUnrotateImage(const QImage &image, Orientation orientation)
{
    if (!hasArea(image))
        return {};
    const QSizeF own = pointSize(image);
    const qreal w = own.width();
    const qreal h = own.height();
    // Quarter-turn flags swap the sides, so a 300x200 image gets a 200x300 canvas.
    const bool sideways = orientation == Orientation::Left || orientation == Orientation::Right
                          || orientation == Orientation::LeftMirrored || orientation == Orientation::RightMirrored;
    QImage result = canvas(sideways ? QSizeF(h, w) : QSizeF(w, h));
    if (result.isNull())
        return {};

    // Each call maps drawing coordinates before the ones set earlier, as the
    // transformation steps of a drawing context do.
    QTransform transform;
    switch (orientation) {
    case Orientation::Down:
    case Orientation::DownMirrored:
        // A point is translated first and then rotated. Down maps (x, y) to (w-x, h-y), Left to
        // (h-y, x) and Right to (y, w-x), and each result lands inside the canvas.
        transform.rotateRadians(std::numbers::pi);
        transform.translate(-w, -h);
        break;
    case Orientation::Left:
    case Orientation::RightMirrored:
        transform.rotateRadians(std::numbers::pi / 2);
        transform.translate(0, -h);
        break;
    case Orientation::Right:
    case Orientation::LeftMirrored:
        transform.rotateRadians(-std::numbers::pi / 2);
        transform.translate(-w, 0);
        break;
    case Orientation::Up:
    case Orientation::UpMirrored:
        break;
    }
    switch (orientation) {
    case Orientation::UpMirrored:
    case Orientation::DownMirrored:
    case Orientation::LeftMirrored:
    case Orientation::RightMirrored:
        // Because it is set last, the mirror acts first on source points, taking (x, y) to (w-x,
        // y) before the rotation above.
        transform.translate(w, 0);
        transform.scale(-1, 1);
        break;
    default:
        break;
    }

    // Quarter turns and mirrors move whole pixels: no smoothing.
    QPainter painter(&result);
    painter.setTransform(transform);
    painter.drawImage(QRectF(0, 0, w, h), image, QRectF(image.rect()));
    return result;
}

QImage ImageHelper::imageCompressFitSizeScale(const QImage &image, const QSizeF &targetSize)
{
    QImage result = canvas(targetSize);
    if (result.isNull() || !hasArea(image)) {
        qWarning("scale image fail");
        return {};
    }
    const QSizeF own = pointSize(image);
    // QSizeF compares with a fuzzy tolerance; an equal size is drawn without an offset.
    if (own == targetSize) {
        drawInto(result, image, QRectF(QPointF(0, 0), targetSize));
        return result;
    }
    const qreal widthFactor = targetSize.width() / own.width();
    const qreal heightFactor = targetSize.height() / own.height();
    const qreal scale = std::max(widthFactor, heightFactor);
    const QSizeF drawn = own * scale;
    QPointF origin(0, 0);
    // Only the overflowing side is centred: 200x100 into 100x100 gives factors 0.5 and 1, so x is
    // -50. Equal factors keep the origin at (0, 0).
    if (widthFactor > heightFactor)
        origin.setY((targetSize.height() - drawn.height()) / 2);
    else if (heightFactor > widthFactor)
        origin.setX((targetSize.width() - drawn.width()) / 2);
    drawInto(result, image, QRectF(origin, drawn));
    return result;
}
