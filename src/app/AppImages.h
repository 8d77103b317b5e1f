#pragma once
#include <QPixmap>
#include <QSize>

// The application's built-in pictures, drawn rather than shipped as files.
namespace AppImages {
// "sy_02.png": the home picture shown when the restaurant has none.
QPixmap homePicture(const QSize &size = QSize(1024, 768));
// "rememberPasswordSelected.png" and "rememberPasswordNO.png".
QPixmap rememberPassword(bool selected);
} // namespace AppImages
