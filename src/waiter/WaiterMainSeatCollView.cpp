/*
 * A scrolling grid of equal tiles that keeps widgets only for the items in view. reloadData reads
 * the item count, and layoutContent sizes the content to the lines that the viewport width allows.
 * updateVisible works out the items in view, keeps their tiles or asks the data source for tiles.
 * Scrolling, resizing and scrollToItem call it again. Tiles are recycled through m_cells and
 * hidden only when no shown item holds them. A press and release on the same tile reports its item
 * to the delegate. m_updating keeps updateVisible and reloadItems from running inside one another.
 */
#include "waiter/WaiterMainSeatCollView.h"

#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVariant>

#include <algorithm>

WaiterMainSeatCollView::WaiterMainSeatCollView(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    setFocusPolicy(Qt::NoFocus);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("collectionContent"));
    setWidget(m_content);
    // Clear, so that the screen shows through.
    for (QWidget *w : {static_cast<QWidget *>(this), viewport(), m_content}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, Qt::transparent);
        w->setPalette(pal);
        w->setAutoFillBackground(false);
    }
    // Each scroll places tiles for the new range, keeping those whose items stay in view.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateVisible(false); });
}

WaiterMainSeatCollView::~WaiterMainSeatCollView()
{
    // The scroll area's own teardown may move the bar: nothing is laid out then.
    disconnect(verticalScrollBar(), nullptr, this, nullptr);
}

void WaiterMainSeatCollView::registerCell(const QString &identifier, Factory factory)
{
    m_cells.registerCell(identifier, std::move(factory));
}

QWidget *WaiterMainSeatCollView::dequeueReusableCell(const QString &identifier)
{
    bool made = false;
    QWidget *cell = m_cells.dequeue(identifier, m_content, &made);
    // Only a newly made tile gets the click filter; a reused one already has it.
    if (made)
        cell->installEventFilter(this);
    return cell;
}

void WaiterMainSeatCollView::recycle(QWidget *cell)
{
    if (!cell)
        return;
    // A tile held down and put back lets go: taken for another desk, its
    // release would choose that desk.
    if (m_pressed == cell)
        m_pressed = nullptr;
    m_cells.putBack(cell); // hidden by hideReleased unless taken again
}

void WaiterMainSeatCollView::hideReleased(const QList<QPointer<QWidget>> &released)
{
    // A tile put back and taken again for an item in view stays shown: it is
    // filled again in place, not hidden and shown.
    for (const QPointer<QWidget> &cell : released) {
        if (!cell)
            continue;
        const bool inView = std::any_of(m_visible.cbegin(), m_visible.cend(),
                                        [&](const auto &shown) { return shown.second == cell; });
        if (!inView)
            cell->hide();
    }
}

QWidget *WaiterMainSeatCollView::makeCell(int item)
{
    QWidget *cell = m_dataSource ? m_dataSource->collectionView_cellForItemAtIndexPath(this, 0, item) : nullptr;
    if (!cell)
        return nullptr;
    // A tile that did not come from dequeueReusableCell is adopted into the content and gets the
    // filter here.
    if (cell->parentWidget() != m_content) {
        cell->setParent(m_content);
        cell->installEventFilter(this);
    }
    cell->setGeometry(rectForItem(item));
    cell->show();
    return cell;
}

int WaiterMainSeatCollView::columns() const
{
    // Fits as many tiles as the inner width allows, with one spacing fewer than tiles. For
    // example, width 500, insets 10 each, tile 100 and spacing 20 give (480 + 20) / 120 = 4
    // columns. There is at least one column, however narrow the view.
    const int room = viewport()->width() - sectionInset.left() - sectionInset.right();
    const int step = std::max(1, itemSize.width() + interitemSpacing);
    return std::max(1, (room + interitemSpacing) / step);
}

void WaiterMainSeatCollView::layoutContent()
{
    m_columns = columns();
    // Ceiling division: 10 items in 4 columns take 3 lines.
    const int lines = (m_count + m_columns - 1) / m_columns;
    int height = sectionInset.top() + sectionInset.bottom();
    // For example, 3 lines of 80-pixel tiles with 10-pixel spacing take 260 pixels, plus the top
    // and bottom insets.
    if (lines > 0)
        height += lines * itemSize.height() + (lines - 1) * lineSpacing;
    // The scroll bar may move the view on the resize: the tiles are made after.
    const bool updating = std::exchange(m_updating, true);
    m_content->resize(viewport()->width(), height);
    m_updating = updating;
}

QRect WaiterMainSeatCollView::rectForItem(int item) const
{
    if (item < 0 || item >= m_count)
        return {};
    const int line = item / m_columns;
    const int column = item % m_columns;
    return QRect(sectionInset.left() + column * (itemSize.width() + interitemSpacing),
                 sectionInset.top() + line * (itemSize.height() + lineSpacing), itemSize.width(),
                 itemSize.height());
}

void WaiterMainSeatCollView::reloadData()
{
    // A negative count counts as none. The held press is dropped, since the tiles may stand for
    // other items now.
    m_count = m_dataSource ? std::max(0, m_dataSource->collectionView_numberOfItemsInSection(this, 0)) : 0;
    m_pressed = nullptr;
    layoutContent();
    updateVisible(true);
}

void WaiterMainSeatCollView::reloadItems(const QList<int> &items)
{
    // Skipped during another layout pass; the items are then left as they were.
    if (m_updating)
        return;
    m_updating = true;
    QList<QPointer<QWidget>> released;
    for (auto &[item, cell] : m_visible) {
        if (!items.contains(item) || !cell)
            continue;
        // Put back first, so that the data source gets the same tile again.
        recycle(cell);
        released << cell;
        cell = makeCell(item);
    }
    // Items for which the data source gave no tile leave the visible list.
    m_visible.removeIf([](const auto &shown) { return !shown.second; });
    hideReleased(released);
    m_updating = false;
}

void WaiterMainSeatCollView::updateVisible(bool refill)
{
    if (m_updating)
        return;
    m_updating = true;
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();

    // The items in view, in order.
    QList<int> wanted;
    const int pitch = itemSize.height() + lineSpacing;
    const int lines = (m_count + m_columns - 1) / m_columns;
    if (lines > 0) {
        int line = pitch > 0 ? std::clamp((top - sectionInset.top()) / pitch, 0, lines - 1) : 0;
        for (; line < lines; ++line) {
            const int y = sectionInset.top() + line * pitch;
            if (y >= bottom)
                break;
            // A line ending at or above the top is out of view.
            if (y + itemSize.height() <= top)
                continue;
            for (int c = 0; c < m_columns; ++c) {
                const int item = line * m_columns + c;
                if (item >= m_count)
                    break;
                wanted << item;
            }
        }
    }

    // Last tile first, so that an item still in view gets its own tile again.
    QHash<int, QPointer<QWidget>> kept;
    QList<QPointer<QWidget>> released;
    for (auto it = m_visible.crbegin(); it != m_visible.crend(); ++it) {
        if (!it->second)
            continue;
        // With refill every tile goes back, so reloadData asks the data source again for each item
        // in view.
        if (!refill && wanted.contains(it->first)) {
            kept.insert(it->first, it->second);
        } else {
            recycle(it->second);
            released << it->second;
        }
    }
    m_visible.clear();
    // Kept tiles are only moved; the others come from makeCell, which may reuse a tile just put
    // back.
    for (const int item : std::as_const(wanted)) {
        QPointer<QWidget> cell = kept.value(item);
        if (cell)
            cell->setGeometry(rectForItem(item));
        else
            cell = makeCell(item);
        if (cell)
            m_visible.append({item, cell});
    }
    hideReleased(released);
    m_updating = false;
}

QWidget *WaiterMainSeatCollView::cellForItem(int item) const
{
    for (const auto &[shown, cell] : m_visible) {
        if (shown == item)
            return cell;
    }
    return nullptr;
}

QList<int> WaiterMainSeatCollView::indexPathsForVisibleItems() const
{
    QList<int> items;
    for (const auto &[item, cell] : m_visible) {
        if (cell)
            items << item;
    }
    return items;
}

void WaiterMainSeatCollView::scrollToItem(int item)
{
    const QRect rect = rectForItem(item);
    if (rect.isEmpty())
        return;
    // Scrolls just enough to show the tile's centre with half its size as margin on each side. An
    // item out of range has an empty rect and is ignored.
    ensureVisible(rect.center().x(), rect.center().y(), rect.width() / 2, rect.height() / 2);
    updateVisible(false); // also when the view did not move
}

void WaiterMainSeatCollView::selectItem(int item)
{
    // Items out of range and a missing delegate are ignored.
    if (item < 0 || item >= m_count || !m_delegate)
        return;
    m_delegate->collectionView_didSelectItemAtIndexPath(this, 0, item);
}

void WaiterMainSeatCollView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layoutContent();
    // A width change may change the column count, so the content is sized again and the tiles are
    // placed again.
    updateVisible(false);
}

bool WaiterMainSeatCollView::eventFilter(QObject *watched, QEvent *event)
{
    // The tiles only: the scroll area filters its content and its scroll
    // bars too, and the bars take their clicks and drags themselves.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget && widget->parentWidget() != m_content)
        widget = nullptr;
    if (widget && event->type() == QEvent::MouseButtonPress) {
        // The press is swallowed and remembered; only a release on the same tile selects.
        m_pressed = widget;
        return true;
    }
    if (widget && event->type() == QEvent::MouseButtonRelease) {
        // A release outside the tile, after a drag off it, selects nothing.
        const bool inside = widget->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint());
        const bool same = m_pressed == widget;
        m_pressed = nullptr;
        if (same && inside) {
            // The item is found among the shown tiles; a tile that shows no item selects nothing.
            for (const auto &[item, cell] : std::as_const(m_visible)) {
                if (cell == widget) {
                    selectItem(item);
                    break;
                }
            }
        }
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}
