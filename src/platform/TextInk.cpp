/*
 * Finds the ink box of a range of characters by laying the text out again with QTextLayout, the
 * way QPainter lays out plain text. Lines are stacked one font leading apart, and each line's top
 * is rounded up to a whole pixel. The block is then aligned vertically in rect, and each line is
 * aligned horizontally by its own advance. For each line that overlaps the range, it takes the
 * glyph runs of that slice, fallback fonts included, and unions each glyph's box placed at its
 * position.
 */
#include "platform/TextInk.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QtMath>

namespace platform {

QRectF textInk(const QString &text, const QFont &font, const QPaintDevice *device, const QRectF &rect, int flags,
               qsizetype from, qsizetype length)
{
    // Example: with text "12345", from 2 and length -1, length becomes 3.
    if (length < 0)
        length = text.size() - from;
    if (from < 0 || length <= 0 || from >= text.size())
        return QRectF();
    // Example: with a size of 5, from 3 and length 10, the length is clamped to 2.
    length = qMin(length, text.size() - from);

    // A line separator breaks the line inside this single layout, as '\n' does in drawText.
    QString laid = text;
    for (QChar &c : laid) {
        if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
    }
    // The lines as QPainter lays them out: a leading apart, each on a whole
    // pixel, as wide as the rect when wrapping.
    const bool wrap = flags & Qt::TextWordWrap;
    const QFontMetricsF fm(font, const_cast<QPaintDevice *>(device));
    const qreal leading = fm.leading();
    QTextLayout layout(laid, font, const_cast<QPaintDevice *>(device));
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    if (flags & Qt::TextForceRightToLeft)
        option.setTextDirection(Qt::RightToLeft);
    else if (flags & Qt::TextForceLeftToRight)
        option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = -leading;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Without wrapping, the width of 2^24 allows no breaks except at separators.
        line.setLineWidth(wrap ? qMax<qreal>(0, rect.width()) : qreal(0x01000000));
        height += leading;
        height = qCeil(height);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
    }
    layout.endLayout();

    qreal yoff = 0;
    // Example: with a rect 40 high and a block 31 high, AlignVCenter gives a yoff of 4.5. Top
    // alignment keeps 0.
    if (flags & Qt::AlignBottom)
        yoff = rect.height() - height;
    else if (flags & Qt::AlignVCenter)
        yoff = (rect.height() - height) / 2;

    QRectF ink;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const qsizetype start = qMax<qsizetype>(from, line.textStart());
        const qsizetype end = qMin<qsizetype>(from + length, line.textStart() + line.textLength());
        // Lines holding none of the range add nothing.
        if (start >= end)
            continue;
        // Each line aligned on its own, by its advance.
        const qreal advance = line.horizontalAdvance();
        qreal xoff = 0;
        if (flags & Qt::AlignRight)
            xoff = rect.width() - advance;
        else if (flags & Qt::AlignHCenter)
            xoff = (rect.width() - advance) / 2;
        const QPointF origin(rect.x() + xoff, rect.y() + yoff);
        for (const QGlyphRun &run : line.glyphRuns(int(start), int(end - start))) {
            const QRawFont raw = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < glyphs.size() && g < positions.size(); ++g) {
                const QRectF box = raw.boundingRect(glyphs[g]);
                // Blank glyphs such as spaces have empty boxes and are skipped, so a range of
                // blanks returns an empty rect.
                if (!box.isEmpty())
                    ink |= box.translated(positions[g] + origin);
            }
        }
    }
    return ink;
}

} // namespace platform
