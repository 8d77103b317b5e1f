#pragma once
#include <QPixmap>
#include <QString>

// The pictures the kind-list menu takes from the application's resources,
// drawn in code once and kept: "arrow_03.png" (a closed kind group),
// "arrow_031.png" (an open one), "kindRowBg.png" and "kindRowLeft.png" (the
// chosen kind row), "foodAdd.png" and "foodMul.png" (the tile's add and
// take-away buttons), "shopCart.png" (the cart button) and
// "image_error.png" (the application's one error picture).
namespace MainMenuImages {

// The picture of that name (".png" may be left out); a null pixmap for a
// name the menu does not know.
QPixmap named(const QString &name);

// The dish's picture as the kind-list tiles show it: the configuration
// folder's name + ".jpg", decoded by the shared reader; "image_error.png"
// when it is missing or no picture.
QPixmap dishPicture(const QString &dishName);

} // namespace MainMenuImages
