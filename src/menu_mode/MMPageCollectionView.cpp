/*
 * Shows one row of pages and makes cells only for the items that overlap the view; cells that
 * leave it are hidden and kept in a pool per reuse identifier for dequeueReusableCell. m_offset is
 * the horizontal scroll position, and every change to it runs layoutVisible, which recycles
 * unwanted cells, asks the data source for missing ones and places each cell at item × pageWidth −
 * offset. Mouse press, move and release drive the drag methods, and dragEnded and turnPage snap
 * the offset to a whole page and then call didEndDecelerating. reloadData must follow any change
 * in the data source's items.
 */
#include "menu_mode/MMPageCollectionView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace {
// A drag that moved this share of a page turns it.
constexpr qreal kTurnShare = 0.15;
} // namespace

MMPageCollectionView::MMPageCollectionView(QWidget *parent)
    : QWidget(parent)
{
    // Strong focus lets a click or Tab give the view focus, so the arrow keys reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
}

void MMPageCollectionView::setItemSize(const QSize &size)
{
    m_itemSize = size;
    // A new item width is a new page width, so the set of items in view changes; the offset is not
    // clamped again here.
    layoutVisible();
}

MMTableViewCell *MMPageCollectionView::dequeueReusableCell(const QString &identifier)
{
    // Cells are taken from the back of the identifier's list; pooled cells deleted elsewhere are
    // null and are dropped while searching.
    auto it = m_pool.find(identifier);
    if (it == m_pool.end())
        return nullptr;
    while (!it->isEmpty()) {
        QPointer<MMTableViewCell> cell = it->takeLast();
        if (cell)
            return cell;
    }
    // No pooled cell: the data source makes a new one.
    return nullptr;
}

// An item off screen has no entry and yields a null pointer.
MMTableViewCell *MMPageCollectionView::cellForItem(int item) const { return m_visible.value(item).data(); }

QList<std::pair<int, MMTableViewCell *>> MMPageCollectionView::visibleItems() const
{
    QList<std::pair<int, MMTableViewCell *>> items;
    for (auto it = m_visible.constBegin(); it != m_visible.constEnd(); ++it) {
        if (it.value())
            items.append({it.key(), it.value().data()});
    }
    // The hash has no order, so the pairs are sorted by item number; entries whose cell was
    // deleted are skipped above.
    std::sort(items.begin(), items.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return items;
}

void MMPageCollectionView::reloadData()
{
    for (auto it = m_visible.begin(); it != m_visible.end(); ++it) {
        if (MMTableViewCell *cell = it.value()) {
            // Every on-screen cell goes to the pool first, so the data source's dequeue calls
            // during the layout below can reuse them.
            cell->hide();
            m_pool[cell->reuseIdentifier()].append(cell);
        }
    }
    m_visible.clear();
    m_count = dataSource ? qMax(0, dataSource->collectionView_numberOfItemsInSection(this, 0)) : 0;
    // The old offset is kept but clamped to the new content, e.g. offset 2000 with 3 pages of 800
    // in an 800-wide view gives 1600.
    m_offset = std::clamp(m_offset, 0.0, maxOffset());
    layoutVisible();
}

// Example: 5 items of 300 in a 1000-wide view give 1500 − 1000 = 500; content narrower than the
// view gives 0.
qreal MMPageCollectionView::maxOffset() const { return qMax(0.0, qreal(m_count) * pageWidth() - width()); }

void MMPageCollectionView::setContentOffsetX(qreal x)
{
    // Not clamped, so a drag can pull past either end until dragEnded snaps back into
    // 0..maxOffset.
    m_offset = x;
    layoutVisible();
}

void MMPageCollectionView::layoutVisible()
{
    // A call that arrives while a layout runs returns at once, so the hash is not changed under
    // the loops below.
    if (m_inLayout)
        return;
    m_inLayout = true;
    const int w = pageWidth();
    const int h = m_itemSize.height() > 0 ? m_itemSize.height() : height();
    QList<int> wanted;
    if (w > 0) {
        const int first = qMax(0, int(std::floor(m_offset / w)));
        // Items overlapping [offset, offset + width): with w 300, offset 450 and width 1000, first
        // is 1 and items 1 to 4 are wanted.
        for (int i = first; i < m_count && i * w < m_offset + width(); ++i) {
            if ((i + 1) * w > m_offset)
                wanted.append(i);
        }
    }
    // Cells no longer in view are pooled, and entries whose cell was deleted are dropped so the
    // item is asked for again.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (wanted.contains(it.key()) && it.value()) {
            ++it;
            continue;
        }
        if (MMTableViewCell *cell = it.value()) {
            cell->hide();
            m_pool[cell->reuseIdentifier()].append(cell);
        }
        it = m_visible.erase(it);
    }
    for (int item : std::as_const(wanted)) {
        QPointer<MMTableViewCell> cell = m_visible.value(item);
        if (!cell && dataSource) {
            cell = dataSource->collectionView_cellForItemAtIndexPath(this, item);
            if (cell) {
                // A cell handed back without dequeueReusableCell is taken out of the pool, so it
                // cannot be handed out twice while on screen.
                m_pool[cell->reuseIdentifier()].removeAll(cell);
                if (cell->parentWidget() != this)
                    cell->setParent(this);
                m_visible.insert(item, cell);
            }
        }
        if (cell) {
            // Example: item 2, w 300, offset 450 puts the cell at x 150.
            cell->setGeometry(qRound(item * w - m_offset), 0, w, h);
            cell->show();
        }
    }
    m_inLayout = false;
}

void MMPageCollectionView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The view's width decides which items are in view, and it is the page width when no item
    // width is set.
    layoutVisible();
}

void MMPageCollectionView::turnPage(int step)
{
    const int w = pageWidth();
    if (w <= 0)
        return;
    // The current page is the offset rounded to the nearest page; with w 300 and offset 460 it is
    // 2.
    const int current = int(std::round(m_offset / w));
    const int target = std::clamp(current + step, 0, qMax(0, m_count - 1));
    setContentOffsetX(std::clamp(qreal(target) * w, 0.0, maxOffset()));
    // Called even when the target is the current page.
    if (didEndDecelerating)
        didEndDecelerating();
}

bool MMPageCollectionView::acceptsDrag(const QPointF &delta) const { return qAbs(delta.x()) > qAbs(delta.y()); }

void MMPageCollectionView::dragBegan(const QPointF &globalStart)
{
    m_dragging = true;
    m_pressGlobal = globalStart;
    m_dragStartOffset = m_offset;
    if (willBeginDragging)
        willBeginDragging();
}

void MMPageCollectionView::dragMoved(const QPointF &global)
{
    // The content moves against the pointer: moving left by 40 raises the offset by 40.
    setContentOffsetX(m_dragStartOffset - (global.x() - m_pressGlobal.x()));
}

void MMPageCollectionView::dragEnded(const QPointF &global)
{
    m_dragging = false;
    const int w = pageWidth();
    const qreal moved = global.x() - m_pressGlobal.x();
    // The page is counted from the offset at the drag's start, so one drag turns at most one page.
    int page = w > 0 ? int(std::round(m_dragStartOffset / w)) : 0;
    // With w 800 the threshold is 120: moving left 130 turns to the next page, moving left 100
    // springs back.
    if (moved <= -kTurnShare * w)
        ++page;
    else if (moved >= kTurnShare * w)
        --page;
    page = std::clamp(page, 0, qMax(0, m_count - 1));
    setContentOffsetX(std::clamp(qreal(page) * w, 0.0, maxOffset()));
    if (didEndDecelerating)
        didEndDecelerating();
}

void MMPageCollectionView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    m_pressed = true;
    m_dragging = false;
    // Only the press point is kept; a drag starts later, in mouseMoveEvent.
    m_pressGlobal = event->globalPosition();
    event->accept();
}

void MMPageCollectionView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return QWidget::mouseMoveEvent(event);
    const QPointF delta = event->globalPosition() - m_pressGlobal;
    // Only horizontal movement past the tap slop starts a drag, and it starts from the press point
    // so the content follows from there.
    if (!m_dragging && qAbs(delta.x()) > MMTapRecognizer::kSlop)
        dragBegan(m_pressGlobal);
    if (m_dragging)
        dragMoved(event->globalPosition());
    event->accept();
}

void MMPageCollectionView::mouseReleaseEvent(QMouseEvent *event)
{
    // A release without a press of ours goes to the base class.
    if (!m_pressed)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    if (m_dragging)
        dragEnded(event->globalPosition());
    event->accept();
}

void MMPageCollectionView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Right) {
        turnPage(1);
        return;
    }
    if (event->key() == Qt::Key_Left) {
        turnPage(-1);
        return;
    }
    QWidget::keyPressEvent(event);
}
