/*
 * A scrolling list of sections, each an optional header and rows, laid out from heights its data
 * source gives, with widgets kept only for what is on screen. reloadData asks the data source for
 * counts and heights and builds each section's cumulative tops. layoutVisible then fetches views
 * for the headers and rows that cross the viewport, and sends cells that scroll away to a pool by
 * reuse identifier, where dequeueReusableCell finds them. Presses on the viewport, and on buttons
 * inside rows, become a vertical drag that moves the scroll offset, or a tap that selects the row
 * under it. Positions, cells and hit tests reflect only the last reloadData, so it must run after
 * the data changes.
 */
#include "menu_mode/MMTableView.h"

#include "platform/KineticScroll.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

MMTableViewCell::MMTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent)
    , m_reuseIdentifier(reuseIdentifier)
{
}

// The base class handles the event first, then every resize lays the cell's subviews out again.
void MMTableViewCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

MMTableView::MMTableView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    // Both scroll bars stay hidden; the vertical one still holds the offset and its range, which
    // drags and setContentOffset move.
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(20);
    // Its drag is the page-mode menu's own: it tells the menu when a drag
    // begins and ends.
    platform::KineticScroll::keepOwnGestures(this);
}

MMTableView::~MMTableView() = default;

// An index outside the sections gives 0 rather than failing.
int MMTableView::numberOfRowsInSection(int section) const
{
    return section >= 0 && section < m_sections.size() ? int(m_sections[section].rowTops.size()) : 0;
}

// Takes the most recently pooled cell under identifier, dropping entries whose cell was destroyed
// meanwhile (their QPointer is null); nullptr means the data source must build a new cell.
MMTableViewCell *MMTableView::dequeueReusableCell(const QString &identifier)
{
    auto it = m_pool.find(identifier);
    if (it == m_pool.end())
        return nullptr;
    while (!it->isEmpty()) {
        QPointer<MMTableViewCell> cell = it->takeLast();
        if (cell)
            return cell;
    }
    return nullptr;
}

// Empties the screen: cells go to the pool under their reuse identifier, while headers (row -1)
// and views that are not MMTableViewCell are deleted later.
void MMTableView::recycleAll()
{
    for (auto it = m_visible.begin(); it != m_visible.end(); ++it) {
        QWidget *view = it.value();
        if (!view)
            continue;
        view->hide();
        auto *cell = qobject_cast<MMTableViewCell *>(view);
        if (it.key().row >= 0 && cell)
            m_pool[cell->reuseIdentifier()].append(cell);
        else
            view->deleteLater(); // headers are not reused
    }
    m_visible.clear();
}

// Example: a header of 40 with rows of 50 and 30 gives headerTop 0, rowTops 40 and 90, content
// height 120. Negative counts and heights count as 0, and with no data source the table is empty.
void MMTableView::reloadData()
{
    recycleAll();
    m_sections.clear();
    int y = 0;
    if (dataSource) {
        const int sections = qMax(0, dataSource->numberOfSectionsInTableView(this));
        m_sections.resize(sections);
        for (int s = 0; s < sections; ++s) {
            Section &section = m_sections[s];
            section.headerTop = y;
            section.headerHeight = qMax(0, qRound(dataSource->tableView_heightForHeaderInSection(this, s)));
            y += section.headerHeight;
            const int rows = qMax(0, dataSource->tableView_numberOfRowsInSection(this, s));
            section.rowTops.resize(rows);
            section.rowHeights.resize(rows);
            for (int r = 0; r < rows; ++r) {
                const int h = qMax(0, qRound(dataSource->tableView_heightForRowAtIndexPath(this, s, r)));
                section.rowTops[r] = y;
                section.rowHeights[r] = h;
                y += h;
            }
        }
    }
    m_contentHeight = y;
    // The range is set before layout, so layoutVisible reads an offset already clamped to the new
    // content.
    updateScrollRange();
    layoutVisible();
}

void MMTableView::updateScrollRange()
{
    // Content of 120 in a 100-high viewport allows offsets 0 to 20; content shorter than the
    // viewport allows only 0.
    const int maximum = qMax(0, m_contentHeight - viewport()->height());
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, maximum);
}

int MMTableView::contentOffset() const { return verticalScrollBar()->value(); }

void MMTableView::setContentOffset(int y) { verticalScrollBar()->setValue(y); }

QRect MMTableView::rectForRowAtIndexPath(int section, int row) const
{
    // A null rect marks an index path outside the table, which scrollToRow takes as nothing to do.
    if (section < 0 || section >= m_sections.size() || row < 0 || row >= m_sections[section].rowTops.size())
        return {};
    const Section &s = m_sections[section];
    return QRect(0, s.rowTops[row], viewport()->width(), s.rowHeights[row]);
}

void MMTableView::scrollToRow(int section, int row)
{
    const QRect r = rectForRowAtIndexPath(section, row);
    if (r.isNull())
        return;
    // Scrolls only as far as needed; QRect::bottom is top + height - 1, hence the + 1 when
    // aligning the row to the lower edge.
    const int top = contentOffset();
    if (r.top() < top)
        setContentOffset(r.top());
    else if (r.bottom() > top + viewport()->height())
        setContentOffset(r.bottom() - viewport()->height() + 1);
}

MMTableViewCell *MMTableView::cellForRowAtIndexPath(int section, int row) const
{
    // Only rows on screen have a cell; any other index path gives nullptr.
    const QPointer<QWidget> view = m_visible.value(Visible{section, row});
    return qobject_cast<MMTableViewCell *>(view.data());
}

QWidget *MMTableView::headerViewForSection(int section) const
{
    // Headers are kept under row -1.
    return m_visible.value(Visible{section, -1}).data();
}

QList<MMTableViewCell *> MMTableView::visibleCells() const
{
    // In table order.
    QList<std::pair<Visible, MMTableViewCell *>> found;
    for (auto it = m_visible.constBegin(); it != m_visible.constEnd(); ++it) {
        if (it.key().row >= 0) {
            if (auto *cell = qobject_cast<MMTableViewCell *>(it.value().data()))
                found.append({it.key(), cell});
        }
    }
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) {
        return a.first.section != b.first.section ? a.first.section < b.first.section : a.first.row < b.first.row;
    });
    QList<MMTableViewCell *> cells;
    for (const auto &entry : found)
        cells.append(entry.second);
    return cells;
}

// Maps a viewport point to content y, then per section finds the last row starting at or above y.
// With rowTops 40 and 90, heights 50 and 30, y 95 gives row 1; y 20 falls on the header and gives
// {-1, -1}.
std::pair<int, int> MMTableView::indexPathForPoint(const QPoint &viewportPoint) const
{
    const int y = viewportPoint.y() + contentOffset();
    for (int s = 0; s < m_sections.size(); ++s) {
        const Section &section = m_sections[s];
        const auto it = std::upper_bound(section.rowTops.constBegin(), section.rowTops.constEnd(), y);
        if (it == section.rowTops.constBegin())
            continue;
        const int r = int(it - section.rowTops.constBegin()) - 1;
        if (y >= section.rowTops[r] && y < section.rowTops[r] + section.rowHeights[r])
            return {s, r};
    }
    return {-1, -1};
}

void MMTableView::layoutVisible()
{
    // Guards against a nested pass, for example when a data source scrolls the table while handing
    // out a view.
    if (m_inLayout)
        return;
    m_inLayout = true;
    const int top = contentOffset();
    const int bottom = top + viewport()->height();
    const int width = viewport()->width();

    QHash<Visible, QRect> wanted;
    for (int s = 0; s < m_sections.size(); ++s) {
        const Section &section = m_sections[s];
        if (section.headerHeight > 0 && section.headerTop < bottom && section.headerTop + section.headerHeight > top)
            wanted.insert(Visible{s, -1}, QRect(0, section.headerTop - top, width, section.headerHeight));
        // The first row that ends below the top of the view.
        auto first = std::upper_bound(section.rowTops.constBegin(), section.rowTops.constEnd(), top);
        // The last row whose top is at or above the view's top; when every row starts lower, the
        // walk starts at row 0.
        int r = first == section.rowTops.constBegin() ? 0 : int(first - section.rowTops.constBegin()) - 1;
        for (; r < section.rowTops.size() && section.rowTops[r] < bottom; ++r) {
            // Rows of zero height get no view.
            if (section.rowTops[r] + section.rowHeights[r] <= top || section.rowHeights[r] <= 0)
                continue;
            wanted.insert(Visible{s, r}, QRect(0, section.rowTops[r] - top, width, section.rowHeights[r]));
        }
    }

    // Views that left the screen go back to the pool (headers are dropped).
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (wanted.contains(it.key()) && it.value()) {
            ++it;
            continue;
        }
        if (QWidget *view = it.value()) {
            view->hide();
            auto *cell = qobject_cast<MMTableViewCell *>(view);
            if (it.key().row >= 0 && cell)
                m_pool[cell->reuseIdentifier()].append(cell);
            else
                view->deleteLater();
        }
        it = m_visible.erase(it);
    }

    // Rows in table order, so data sources are asked as a table asks them.
    QList<Visible> order = wanted.keys();
    std::sort(order.begin(), order.end(), [](const Visible &a, const Visible &b) {
        return a.section != b.section ? a.section < b.section : a.row < b.row;
    });
    for (const Visible &key : order) {
        const QRect frame = wanted.value(key);
        QPointer<QWidget> view = m_visible.value(key);
        // Only keys without a live view ask the data source; views already shown just get their
        // new frame.
        if (!view && dataSource) {
            if (key.row < 0)
                view = dataSource->tableView_viewForHeaderInSection(this, key.section);
            else
                view = dataSource->tableView_cellForRowAtIndexPath(this, key.section, key.row);
            if (view) {
                // A handed-out cell is no longer free for reuse.
                if (auto *cell = qobject_cast<MMTableViewCell *>(view.data()))
                    m_pool[cell->reuseIdentifier()].removeAll(cell);
                // Placed on the viewport so it is clipped to it and receives the viewport's
                // scrolling layout.
                if (view->parentWidget() != viewport())
                    view->setParent(viewport());
                // Runs on every hand-out, so buttons a reused cell gained since its last use are
                // followed too.
                followButtons(view);
                m_visible.insert(key, view);
            }
        }
        if (view) {
            view->setGeometry(frame);
            view->show();
        }
    }
    m_inLayout = false;
}

// Every offset change, from a drag or from setContentOffset, re-lays the rows from the offset
// instead of moving pixels.
void MMTableView::scrollContentsBy(int, int) { layoutVisible(); }

// A new size changes the page step, the maximum offset and which rows are on screen.
void MMTableView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
    layoutVisible();
}

// Accepted when the move is at least as vertical as horizontal, so an exact diagonal counts.
bool MMTableView::acceptsDrag(const QPointF &delta) const { return qAbs(delta.y()) >= qAbs(delta.x()); }

void MMTableView::dragBegan(const QPointF &globalStart)
{
    m_dragging = true;
    m_pressGlobal = globalStart;
    // The start offset lets dragMoved set the offset from the total finger travel rather than
    // adding steps.
    m_dragStartOffset = contentOffset();
    if (willBeginDragging)
        willBeginDragging();
}

void MMTableView::dragMoved(const QPointF &global)
{
    // With a start offset of 100, a finger 30 px lower than the press gives offset 70; the scroll
    // bar clamps it to its range.
    setContentOffset(m_dragStartOffset - qRound(global.y() - m_pressGlobal.y()));
}

void MMTableView::dragEnded(const QPointF &global)
{
    // The release point is applied before the callback; the offset stops there.
    dragMoved(global);
    m_dragging = false;
    if (didEndDecelerating)
        didEndDecelerating();
}

void MMTableView::followButtons(QWidget *row)
{
    // Once per button: a filter installed again only moves to the front.
    const QList<QAbstractButton *> buttons = row->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons)
        button->installEventFilter(this);
}

// A button takes the press, and the moves after it, for itself: the table
// follows them as it follows a press on the rest of a row. Once the finger
// moves up or down, the button is let go (released far from itself, so it
// springs back up and does not act) and the table takes the drag; a tap in
// place reaches the button as ever. A disabled button passes the press on to
// the row, which the table follows anyway.
bool MMTableView::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QAbstractButton *>(watched);
    // Only buttons inside the viewport are followed; everything else goes to the base class.
    if (!button || !viewport()->isAncestorOf(button))
        return QAbstractScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !button->isEnabled())
            break;
        // The press is only noted: the filter returns false, so the button still receives it.
        m_pressedButton = button;
        m_dragging = false;
        m_pressGlobal = mouse->globalPosition();
        break;
    }
    case QEvent::MouseMove: {
        if (m_pressedButton != button)
            break;
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPointF delta = mouse->globalPosition() - m_pressGlobal;
        // Past kSlop on either axis and mostly vertical, the table takes over; a mostly sideways
        // move stays with the button.
        if (!m_dragging && (qAbs(delta.y()) > MMTapRecognizer::kSlop || qAbs(delta.x()) > MMTapRecognizer::kSlop)
            && acceptsDrag(delta)) {
            platform::KineticScroll::letGo(button);
            dragBegan(m_pressGlobal);
        }
        if (!m_dragging)
            break;
        dragMoved(mouse->globalPosition());
        // Consumed, so the button sees no more moves once the table drags.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (m_pressedButton != button)
            break;
        // The press ends either way; after a tap in place the release reaches the button.
        m_pressedButton = nullptr;
        if (!m_dragging)
            break;
        dragEnded(static_cast<QMouseEvent *>(event)->globalPosition());
        return true;
    }
    default:
        break;
    }
    return false;
}

bool MMTableView::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        // A left press on the viewport is consumed; other buttons go to the base class.
        m_pressed = true;
        m_dragging = false;
        m_pressGlobal = mouse->globalPosition();
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_pressed)
            break;
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPointF delta = mouse->globalPosition() - m_pressGlobal;
        // Unlike the button path, any move past kSlop starts a drag here, though only the vertical
        // part scrolls.
        if (!m_dragging && (qAbs(delta.y()) > MMTapRecognizer::kSlop || qAbs(delta.x()) > MMTapRecognizer::kSlop)) {
            dragBegan(m_pressGlobal);
        }
        if (m_dragging)
            dragMoved(mouse->globalPosition());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pressed)
            break;
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_pressed = false;
        if (m_dragging) {
            dragEnded(mouse->globalPosition());
            return true;
        }
        // A release without a drag is a tap: the row under it is selected, while a header or empty
        // area selects nothing.
        const auto [section, row] = indexPathForPoint(mouse->position().toPoint());
        if (section >= 0 && dataSource)
            dataSource->tableView_didSelectRowAtIndexPath(this, section, row);
        // Consumed even when no row was hit.
        return true;
    }
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}
