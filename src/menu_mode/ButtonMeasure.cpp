/*
 * Measures titles with the font's metrics and rounds up to whole pixels, so a fitted button is
 * never narrower than its text.
 */
#include "menu_mode/ButtonMeasure.h"

#include <QFontMetricsF>
#include <cmath>

namespace ButtonMeasure {

qreal getWidthWithTitle(const QString &title, const QFont &font)
{
    return std::ceil(QFontMetricsF(font).horizontalAdvance(title));
}

qreal getHeightByWidth(qreal width, const QString &title, const QFont &font)
{
    Q_UNUSED(width);
    Q_UNUSED(title);
    return std::ceil(QFontMetricsF(font).height());
}

} // namespace ButtonMeasure
