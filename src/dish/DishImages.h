#pragma once
#include <QImage>
#include <QString>

// The pictures of the dish screens' resources, drawn in code. Names are
// looked up with or without ".png".
namespace DishImages {

// "icon_cart" (the cart button), "icon_memo" (the memo symbol), "icon_spec"
// (the size header's picture); a null image for any other name.
QImage imageNamed(const QString &name);

} // namespace DishImages
