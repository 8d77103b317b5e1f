#pragma once
#include <QImage>

// Picture operations added to the image type.
class extention
{
public:
    // The picture redrawn as wide as the main window's height in points (768
    // on the 1024 x 768 landscape screen), its height scaled by the same
    // factor. A null picture gives a null picture.
    static QImage compressImageWith(const QImage &image);
    // The same with the fixed width 640.
    static QImage compressImageWithImage(const QImage &image);

    // The rule of both: the picture drawn over a canvas targetWidth wide.
    static QImage compressToWidth(const QImage &image, qreal targetWidth);
};
