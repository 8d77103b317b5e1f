#include "platform/FittingLabel.h"

#include "platform/LabelText.h"
#include "platform/TextInk.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QtMath>

namespace platform {

namespace {

const QChar kEllipsis(0x2026);

int pixelSizeOf(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

QFont sized(const QFont &font, int pixelSize)
{
    QFont f = font;
    f.setPixelSize(pixelSize);
    return f;
}

// A number: digits, with a decimal part or thousands groups.
const QRegularExpression &number()
{
    static const QRegularExpression pattern(QStringLiteral("\\d+(?:[.,]\\d+)*"));
    return pattern;
}

// The text up to the end of its last number followed by "…"; empty when
// it has no number or nothing but blanks follows the last one.
QString headOf(const QString &text)
{
    qsizetype end = -1;
    for (auto it = number().globalMatch(text); it.hasNext();)
        end = it.next().capturedEnd();
    if (end < 0 || text.mid(end).trimmed().isEmpty())
        return QString();
    return text.left(end) + kEllipsis;
}

// Whether every layout under layout holds the widget.
bool holds(const QLayout *layout, const QWidget *widget)
{
    if (!layout)
        return false;
    if (layout->indexOf(const_cast<QWidget *>(widget)) >= 0)
        return true;
    for (int i = 0; i < layout->count(); ++i) {
        if (holds(layout->itemAt(i)->layout(), widget))
            return true;
    }
    return false;
}

} // namespace

FittingLabel::FittingLabel(QWidget *parent)
    : QLabel(parent)
{
}

FittingLabel::FittingLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
}

void FittingLabel::setMinimumScale(qreal scale)
{
    scale = qBound(0.0, scale, 1.0);
    if (qFuzzyCompare(scale, m_minimumScale))
        return;
    m_minimumScale = scale;
    update();
    place();
}

void FittingLabel::setText(const QString &text)
{
    QLabel::setText(text);
    place();
}

QString FittingLabel::shownText() const { return current().shown; }

QFont FittingLabel::shownFont() const { return current().shownFont; }

bool FittingLabel::isShrunk() const { return current().shrunk; }

bool FittingLabel::isElided() const { return current().elided; }

bool FittingLabel::hasGrown() const { return m_layoutGrown || !m_grownTo.isNull(); }

QRect FittingLabel::placedGeometry() const { return m_grownTo.isNull() ? geometry() : m_placed; }

bool FittingLabel::fitsIn(const QString &text, const QFont &font, QSize size, int flags) const
{
    const QRectF ink = textInk(text, font, this, QRectF(QPointF(), size), flags);
    // A glyph's box may reach a hair past the pixel it ends on.
    const qreal slack = 0.01;
    return ink.isEmpty()
           || (ink.left() >= -slack && ink.top() >= -slack && ink.right() <= size.width() + slack
               && ink.bottom() <= size.height() + slack);
}

QSize FittingLabel::neededSize(const QString &text, const QFont &font, QSize size, int flags) const
{
    const bool wrap = flags & Qt::TextWordWrap;
    const int blockFlags = (flags & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
    const QFontMetricsF fm(font, this);
    const QRectF box = fm.boundingRect(QRectF(0, 0, wrap ? size.width() : 1e6, 1e6), blockFlags, text);
    QSize need(qMax(size.width(), qCeil(box.width())), qMax(size.height(), qCeil(box.height())));
    // Ink may stand out of the line's box by a pixel or two (a glyph's
    // overhang).
    for (int i = 0; i < 8 && !fitsIn(text, font, need, flags); ++i) {
        const QRectF ink = textInk(text, font, this, QRectF(QPointF(), need), flags);
        if (ink.left() < 0 || ink.right() > need.width())
            need.rwidth() += 2;
        if (ink.top() < 0 || ink.bottom() > need.height())
            need.rheight() += 2;
    }
    return need;
}

const FittingLabel::Fit &FittingLabel::fitFor(QSize size, Fit &cache) const
{
    const QString t = text();
    const QFont f = font();
    const int flags = labelDrawFlags(this);
    if (cache.valid && cache.size == size && cache.flags == flags && cache.scale == m_minimumScale
        && cache.text == t && cache.font == f)
        return cache;
    cache = Fit{t, f, size, flags, m_minimumScale, true, f, t, false, false, QSize()};
    if (!isPlainTextLabel(this) || size.width() <= 0 || size.height() <= 0 || fitsIn(t, f, size, flags))
        return cache;

    const bool wrap = flags & Qt::TextWordWrap;
    const int basePx = pixelSizeOf(f);
    const int floorPx = qBound(1, qRound(basePx * m_minimumScale), basePx);
    // The whole text in the largest font that holds it.
    for (int px = basePx - 1; px >= floorPx; --px) {
        const QFont smaller = sized(f, px);
        if (fitsIn(t, smaller, size, flags)) {
            cache.shownFont = smaller;
            cache.shrunk = true;
            return cache;
        }
    }
    // Else a line with no number (a name) ends in "…" at the floor, as an
    // eliding label's does.
    if (!wrap && !number().match(t).hasMatch()) {
        const QFont floorFont = sized(f, floorPx);
        const QFontMetrics fm(floorFont, this);
        cache.shownFont = floorFont;
        cache.shrunk = floorPx < basePx;
        cache.elided = true;
        cache.shown = fm.elidedText(t.trimmed(), Qt::ElideRight, size.width());
        return cache;
    }
    // Else what goes on after the last number gives way to "…".
    const QString head = wrap ? QString() : headOf(t);
    if (!head.isEmpty()) {
        cache.shown = head;
        cache.elided = true;
        for (int px = basePx; px >= floorPx; --px) {
            const QFont font = px == basePx ? f : sized(f, px);
            if (fitsIn(head, font, size, flags)) {
                cache.shownFont = font;
                cache.shrunk = px < basePx;
                return cache;
            }
        }
    }
    // Else the number takes the room it needs at the floor.
    cache.shownFont = sized(f, floorPx);
    cache.shrunk = floorPx < basePx;
    cache.need = neededSize(cache.shown, cache.shownFont, size, flags);
    return cache;
}

int FittingLabel::floorWidth() const
{
    const QString t = text();
    const int flags = labelDrawFlags(this);
    if (!isPlainTextLabel(this) || (flags & Qt::TextWordWrap) || !number().match(t).hasMatch())
        return 0;
    const QString head = headOf(t);
    const QFont f = font();
    const QFont floorFont = sized(f, qBound(1, qRound(pixelSizeOf(f) * m_minimumScale), pixelSizeOf(f)));
    return neededSize(head.isEmpty() ? t : head, floorFont, QSize(1, labelTextRect(this).height()), flags).width();
}

const FittingLabel::Fit &FittingLabel::current() const
{
    // A style sheet's font comes with polishing. A label not yet on
    // display is not polished by a question: its owner may still colour it
    // (see place()), and it is fitted again once polished.
    if (isVisible())
        ensurePolished();
    return fitFor(labelTextRect(this).size(), m_current);
}

bool FittingLabel::inParentLayout() const
{
    return !isWindow() && parentWidget() && holds(parentWidget()->layout(), this);
}

void FittingLabel::place()
{
    if (m_placing)
        return;
    m_placing = true;
    // A style sheet's font and padding come with polishing, and the label is
    // placed again then. It is not polished here: a label polished before
    // its owner gives it a colour would get back its uncoloured palette
    // whenever a style sheet above it polishes it anew.
    m_placedText = text();
    // The frame, margin and indent around the text rect.
    const QSize insets = size() - labelTextRect(this).size();
    QWidget *parent = isWindow() ? nullptr : parentWidget();
    if (parent && inParentLayout()) {
        if (!m_layoutGrown) {
            m_ownerMinimumWidth = minimumWidth();
            m_ownerMaximumWidth = maximumWidth();
        }
        // The layout gives the label at least the room its number needs at
        // the floor; the text then fits in whatever the layout gives.
        const int needed = floorWidth();
        const bool grow = needed > 0 && needed + insets.width() > m_ownerMinimumWidth;
        const int minimum = grow ? needed + insets.width() : m_ownerMinimumWidth;
        const int maximum = qMax(m_ownerMaximumWidth, minimum);
        m_layoutGrown = grow;
        if (minimum != minimumWidth() || maximum != maximumWidth()) {
            setMinimumWidth(minimum);
            setMaximumWidth(maximum);
            if (QLayout *layout = parent->layout())
                layout->activate();
        }
        m_placing = false;
        return;
    }

    // The owner placed the label where its geometry is not the one it grew
    // to. An owner that moves it, or places it at the size it reads from it,
    // keeps the size it gave.
    if (m_grownTo.isNull()) {
        m_placed = geometry();
    } else if (geometry() != m_grownTo) {
        if (geometry().size() == m_grownTo.size())
            m_placed.translate(geometry().topLeft() - m_grownTo.topLeft());
        else
            m_placed = geometry();
        m_grownTo = QRect();
    }
    QRect target = m_placed;
    if (parent) {
        const Fit &fit = fitFor(m_placed.size() - insets, m_placedFit);
        if (!fit.need.isEmpty()) {
            const QRect room = parent->rect();
            const QSize grown = QSize(qMax(m_placed.width(), fit.need.width() + insets.width()),
                                      qMax(m_placed.height(), fit.need.height() + insets.height()))
                                    .boundedTo(room.size());
            const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
            int x = m_placed.x();
            if (align & Qt::AlignRight)
                x = m_placed.x() + m_placed.width() - grown.width();
            else if (align & Qt::AlignHCenter)
                x = m_placed.x() + (m_placed.width() - grown.width()) / 2;
            int y = m_placed.y();
            if (align & Qt::AlignBottom)
                y = m_placed.y() + m_placed.height() - grown.height();
            else if (align & Qt::AlignVCenter)
                y = m_placed.y() + (m_placed.height() - grown.height()) / 2;
            x = qBound(room.left(), x, room.left() + room.width() - grown.width());
            y = qBound(room.top(), y, room.top() + room.height() - grown.height());
            target = QRect(QPoint(x, y), grown);
        }
    }
    if (target != geometry()) {
        m_grownTo = target == m_placed ? QRect() : target;
        setGeometry(target);
    }
    m_placing = false;
}

bool FittingLabel::event(QEvent *event)
{
    const bool done = QLabel::event(event);
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::ParentChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
    case QEvent::LayoutDirectionChange:
        place();
        break;
    default:
        break;
    }
    return done;
}

void FittingLabel::paintEvent(QPaintEvent *event)
{
    // A text set through QLabel takes its room once this paint is done.
    if (text() != m_placedText && !m_placeQueued) {
        m_placeQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_placeQueued = false;
                place();
            },
            Qt::QueuedConnection);
    }
    const Fit &fit = current();
    if (!fit.shrunk && !fit.elided) {
        QLabel::paintEvent(event);
        return;
    }
    // As QLabel draws a plain text, in the fitted font.
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(fit.shownFont);
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, labelTextRect(this), labelDrawFlags(this), option.palette, isEnabled(), fit.shown,
                          foregroundRole());
}

} // namespace platform
