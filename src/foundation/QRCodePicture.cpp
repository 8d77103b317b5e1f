/*
 * Turns a text into a QR-code picture. modules encodes the text's UTF-8 bytes at error-correction
 * level H with libqrencode and copies out a grid of dark and light modules. createQRForString
 * paints that grid as black squares on white, with a border. When a picture name resolves to an
 * application picture, it lays that picture over the centre on a second canvas.
 */
#include "foundation/QRCodePicture.h"

#include "foundation/BundleImages.h"

#include <QPainter>
#include <qrencode.h>

QList<QList<bool>> QRCodePicture::modules(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QByteArray bytes = text.toUtf8();
    // Version 0 lets the library choose the smallest symbol that fits. A null result, such as for
    // a text too long to encode, gives an empty grid.
    QRcode *code = QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()),
                                     0, QR_ECLEVEL_H);
    if (!code)
        return {};
    QList<QList<bool>> rows;
    rows.reserve(code->width);
    for (int y = 0; y < code->width; ++y) {
        QList<bool> row;
        row.reserve(code->width);
        for (int x = 0; x < code->width; ++x)
            row.append((code->data[y * code->width + x] & 1) != 0);
        rows.append(row);
    }
    QRcode_free(code);
    return rows;
}

QImage QRCodePicture::createQRForString(const QString &text, const QString &qrImageName)
{
    const QList<QList<bool>> rows = modules(text);
    if (rows.isEmpty())
        return {};
    // For example, a 21-module code gives 21 + 2 = 23 modules, so the side is 23 * 5 = 115 pixels.
    const int count = int(rows.size()) + 2 * kBorderModules;
    const int side = count * kModulePixels;
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        for (int y = 0; y < rows.size(); ++y) {
            for (int x = 0; x < rows[y].size(); ++x) {
                if (rows[y][x])
                    painter.fillRect((x + kBorderModules) * kModulePixels, (y + kBorderModules) * kModulePixels,
                                     kModulePixels, kModulePixels, Qt::black);
            }
        }
    }

    const QImage badge = qrImageName.isEmpty() ? QImage() : BundleImages::imageNamed(qrImageName);
    if (badge.isNull())
        return picture;
    QImage result(side, side, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, side, side), picture);
    // In the 115-pixel example the badge covers about 28.75 x 28.75 pixels in the middle. Level H
    // error correction is what lets a reader still decode the code under it.
    const qreal w = side / 4.0;
    const qreal h = side / 4.0;
    painter.drawImage(QRectF((side - w) / 2, (side - h) / 2, w, h), badge, QRectF(badge.rect()));
    return result;
}
