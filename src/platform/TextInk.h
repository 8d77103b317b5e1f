#pragma once
#include <QRectF>
#include <QString>

class QFont;
class QPaintDevice;

namespace platform {

// Where QPainter::drawText(rect, flags, text) with that font on that device
// puts the ink of text's characters [from, from + length) (length -1: to the
// end): the union of their glyphs' boxes, fallback fonts included. An empty
// rect when they draw nothing (blanks, or no such characters). Plain text,
// word-wrapped with Qt::TextWordWrap; a '\n' breaks the line, as QPainter's.
// Lets a label tell whether a number it draws stands whole inside it.
QRectF textInk(const QString &text, const QFont &font, const QPaintDevice *device, const QRectF &rect, int flags,
               qsizetype from = 0, qsizetype length = -1);

} // namespace platform
