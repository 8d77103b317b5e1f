#pragma once
#include <QImage>
#include <QSizeF>
#include <QString>

class QWidget;

// Scaling, centring, orientation and snapshot tools for pictures. Every
// drawing operation paints into a fresh transparent canvas of the requested
// size at one pixel per point and returns the canvas as a new image. Sizes
// are in points; an image's size is its device-independent size. An absent
// (null) image, or a canvas that would be empty, gives a null image.
class ImageHelper
{
public:
    // The eight orientation flags a picture can carry (0 = upright).
    enum class Orientation {
        Up = 0,
        Down = 1,
        Left = 2,
        Right = 3,
        UpMirrored = 4,
        DownMirrored = 5,
        LeftMirrored = 6,
        RightMirrored = 7
    };

    // Reads the picture at fromPath, fills and crops it to size
    // (imageFillSize) and writes it as JPEG (quality 0 = smallest file,
    // 1 = best) to toPath, replacing that file whole or not at all. An
    // unreadable source leaves toPath untouched; nothing is reported.
    static void resetImageSizeWithFromPath(const QString &fromPath, const QString &toPath, const QSizeF &size,
                                           float quality);

    // Scaled by the larger of the two ratios and centred: the canvas is
    // covered, the overflowing side cut off equally at both ends.
    static QImage imageFillSize(const QImage &image, const QSizeF &size);
    // Drawn centred at the size fitSize gives for it in the box.
    static QImage imageFitInSize(const QImage &image, const QSizeF &box);
    // Drawn centred at its own size.
    static QImage imageCenterInSize(const QImage &image, const QSizeF &box);
    // The three above with the view's size ((0, 0) without a view).
    static QImage imageFitInView(const QImage &image, const QWidget *view);
    static QImage imageCenterInView(const QImage &image, const QWidget *view);
    static QImage imageFillView(const QImage &image, const QWidget *view);

    // A size that is only ever reduced: first to the box height when taller,
    // then to the box width when at least as wide.
    static QSizeF fitSize(const QSizeF &size, const QSizeF &box);

    // The view rendered into a canvas of its size.
    static QImage imageFromView(QWidget *view);

    // The image itself when upright, otherwise doUnrotateImage of it.
    static QImage unrotateImage(const QImage &image, Orientation orientation);
    // Redraws image upright according to the orientation it carries.
    static QImage doUnrotateImage(const QImage &image, Orientation orientation);

    // Scaled by the larger ratio into the target size, centred along the
    // overflowing side only; "scale image fail" is logged when no canvas
    // can be made.
    static QImage imageCompressFitSizeScale(const QImage &image, const QSizeF &targetSize);

    // A transparent canvas of size at one pixel per point (null when a
    // side rounds to less than one pixel).
    static QImage canvas(const QSizeF &size);
    // The image's size in points.
    static QSizeF pointSize(const QImage &image);
};
