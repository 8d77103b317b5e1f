#pragma once
#include <QImage>
#include <QString>

// The small pictures the shared widgets take from the application's
// resources, drawn in code. Names are looked up with or without ".png".
class BundleImages
{
public:
    // "icon_del" (the keypad's delete key), "xiaodoudou.png" (the picture
    // that flies to the cart), "image_error.png" (shown where a dish
    // picture cannot be read) and the tick boxes "rememberPasswordSelected.png"
    // and "rememberPasswordNO.png"; a null image for any other name.
    static QImage imageNamed(const QString &name);
};
