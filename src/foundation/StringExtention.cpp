#include "foundation/StringExtention.h"

#include <QFontMetricsF>
#include <QGuiApplication>

qreal String::textWidth(const QString &text)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(15);
    // One line whatever it holds: the advance of the whole text.
    return QFontMetricsF(font).horizontalAdvance(text);
}
