#pragma once
#include <QImage>
#include <QString>

// The QR-code picture of a text: error-correction level H over the text's
// UTF-8 bytes, dark modules black and light ones white, each module 5 x 5
// pixels, with a one-module light border. MenuTools::createQRForString
// draws its pictures with it.
class QRCodePicture
{
public:
    static constexpr int kModulePixels = 5;
    static constexpr int kBorderModules = 1;

    // A null or empty text gives a null picture (there is nothing to
    // encode), as does a text too long for a QR code. When qrImageName
    // names an application picture (BundleImages), it is drawn in the
    // centre at a quarter of the code's width and height.
    static QImage createQRForString(const QString &text, const QString &qrImageName = QString());

    // The modules of the code (true = dark), row by row, without the
    // border; empty when the text cannot be encoded.
    static QList<QList<bool>> modules(const QString &text);
};
