#pragma once
#include <QHash>
#include <QPixmap>
#include <QString>
#include <functional>

// A screen folder's pictures, drawn in code the first time they are asked
// for and kept. Names are looked up with or without ".png".
class DrawnPictures
{
public:
    // Draws the picture of a name given without ".png"; a null pixmap for a
    // name it does not know.
    using Painter = std::function<QPixmap(const QString &baseName)>;

    explicit DrawnPictures(Painter draw);

    // The picture of that name; a null pixmap (not kept) for an unknown name.
    QPixmap named(const QString &name);

    // The name without its ".png" (in any case).
    static QString baseName(const QString &name);

private:
    Painter m_draw;
    QHash<QString, QPixmap> m_drawn;
};
