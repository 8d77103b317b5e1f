/*
 * Caches pictures from a painter callback under their name without ".png", so "logo" and
 * "logo.PNG" share one drawing.
 */
#include "foundation/DrawnPictures.h"

DrawnPictures::DrawnPictures(Painter draw)
    : m_draw(std::move(draw))
{
}

QPixmap DrawnPictures::named(const QString &name)
{
    const QString base = baseName(name);
    const auto it = m_drawn.constFind(base);
    if (it != m_drawn.constEnd())
        return *it;
    const QPixmap pixmap = m_draw(base);
    // Null pixmaps are not kept, so an unknown name reaches the painter again on every call.
    if (!pixmap.isNull())
        m_drawn.insert(base, pixmap);
    return pixmap;
}

QString DrawnPictures::baseName(const QString &name)
{
    QString base = name;
    if (base.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        base.chop(4);
    return base;
}
