/*
 * Reproduces QLabel's own placement of plain text, so that a label painting its text itself
 * matches QLabel. labelTextRect and labelDrawFlags read the text direction the same way, and
 * isPlainTextLabel tells whether that painting applies.
 */
#include "platform/LabelText.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QTextDocument>

namespace platform {

namespace {

Qt::LayoutDirection textDirection(const QLabel *label)
{
    // The direction comes from the characters of the text, not from the widget's layout direction.
    return label->text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

} // namespace

QRect labelTextRect(const QLabel *label)
{
    QRect r = label->contentsRect();
    const int m = label->margin();
    r.adjust(m, m, -m, -m);
    // visualAlignment turns AlignLeading and AlignTrailing into left or right for that direction,
    // so the indent below lands on the correct side.
    const Qt::Alignment align = QStyle::visualAlignment(textDirection(label), label->alignment());
    int in = label->indent();
    if (in < 0 && label->frameWidth() > 0)
        in = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - m;
    if (in > 0) {
        if (align & Qt::AlignLeft)
            r.setLeft(r.left() + in);
        if (align & Qt::AlignRight)
            r.setRight(r.right() - in);
        if (align & Qt::AlignTop)
            r.setTop(r.top() + in);
        if (align & Qt::AlignBottom)
            r.setBottom(r.bottom() - in);
    }
    return r;
}

int labelDrawFlags(const QLabel *label)
{
    const Qt::LayoutDirection dir = textDirection(label);
    int flags = int(QStyle::visualAlignment(dir, label->alignment())) | Qt::TextExpandTabs;
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    flags |= dir == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft;
    return flags;
}

bool isPlainTextLabel(const QLabel *label)
{
    const QString t = label->text();
    if (t.isEmpty() || label->buddy())
        return false;
    if (label->textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard))
        return false;
    switch (label->textFormat()) {
    case Qt::PlainText:
        return true;
    case Qt::AutoText:
        // AutoText counts as plain only when Qt::mightBeRichText finds no sign of markup.
        return !Qt::mightBeRichText(t);
    default:
        return false;
    }
}

} // namespace platform
