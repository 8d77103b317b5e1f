#pragma once
#include <QByteArray>
#include <QSize>
#include <QString>

namespace possimgen {

// Draws a stand-in dish photo: the caption on a textured background, as a
// JPEG. The texture is seeded from the seed text, so a build always draws the
// same bytes. The texture keeps every picture well above 4,000 bytes, the size
// below which the picture sync deletes a file as broken.
// Needs a QGuiApplication (text is drawn with the platform's fonts).
QByteArray drawDishPicture(const QString &caption, const QString &seed, QSize size, int quality = 80);

} // namespace possimgen
