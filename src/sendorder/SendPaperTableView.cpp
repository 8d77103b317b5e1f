/*
 * Lays out a scrolling list in which only the headers and rows in view exist as widgets.
 * reloadData asks the data source and the delegate only for counts and heights, stores each
 * section's top, header height and row tops and heights in content coordinates, and sizes the
 * content widget to match. updateVisible runs after each layout, scroll and resize: it works out
 * which places overlap the viewport, hides and queues the rows that left, deletes the headers that
 * left, and asks for the ones that came in. dequeueReusableCell hands out that queue before making
 * new cells. reloadRows and reloadSectionHeader refill single places in view and fall back to a
 * full reload when a height changed.
 */
#include "sendorder/SendPaperTableView.h"

#include "sendorder/SendPaperShopCartTabCell.h"
#include "sendorder/SendPaperShopCartTabDlg.h"
#include "sendorder/SendPaperShopCartTableDataSource.h"

#include <QScrollBar>
#include <QSet>

#include <algorithm>

SendPaperTableView::SendPaperTableView(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content widget keeps the size layoutSections gives it, so its height is the sum of all
    // sections and sets the scroll range.
    setWidgetResizable(false);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("tableShopCartContent"));
    setWidget(m_content);
    // Every scroll position change places and fills the rows that come into view.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateVisible(); });
}

SendPaperShopCartTabCell *SendPaperTableView::dequeueReusableCell(const QString &identifier)
{
    if (identifier != QLatin1String(SendPaperShopCartTabCell::TAG))
        return nullptr;
    // Queued cells may have been destroyed since; their QPointer reads null and they are dropped
    // from the queue.
    while (!m_reusable.isEmpty()) {
        const QPointer<SendPaperShopCartTabCell> cell = m_reusable.takeLast();
        if (cell) {
            cell->prepareForReuse();
            return cell;
        }
    }
    // A new cell is parented to the content and is tracked only once place() puts it at a row.
    return new SendPaperShopCartTabCell(m_content);
}

int SendPaperTableView::rowHeightAt(int section, int row) const
{
    // Without a delegate every row gets the cell's fixed height.
    return delegate ? int(delegate->tableView_heightForRowAtIndexPath(const_cast<SendPaperTableView *>(this), section,
                                                                      row))
                    : SendPaperShopCartTabCell::kRowHeight;
}

void SendPaperTableView::reloadData()
{
    // Counted so reloadCount() can tell how many full reloads ran.
    ++m_reloads;
    for (const QPointer<SendPaperShopCartTabCell> &cell : std::as_const(m_rows))
        recycle(cell);
    m_rows.clear();
    for (const QPointer<QWidget> &header : std::as_const(m_headers))
        dropHeader(header);
    m_headers.clear();

    // Only counts and heights here: the rows are asked for when in view.
    m_sections.clear();
    if (dataSource) {
        const int sections = dataSource->numberOfSectionsInTableView(this);
        m_sections.reserve(size_t(std::max(0, sections)));
        // y runs down the column: with a 30-high header and rows of 60 and 60, section 0 has top 0
        // and rows at 30 and 90, and section 1 starts at 150.
        int y = 0;
        for (int s = 0; s < sections; ++s) {
            Section section;
            section.top = y;
            if (delegate)
                section.headerHeight = int(delegate->tableView_heightForHeaderInSection(this, s));
            y += section.headerHeight;
            // A negative row count is taken as no rows.
            const int rows = std::max(0, dataSource->tableView_numberOfRowsInSection(this, s));
            section.rowTops.reserve(size_t(rows));
            section.rowHeights.reserve(size_t(rows));
            for (int r = 0; r < rows; ++r) {
                const int height = rowHeightAt(s, r);
                section.rowTops.push_back(y);
                section.rowHeights.push_back(height);
                y += height;
            }
            m_sections.push_back(std::move(section));
        }
    }
    layoutSections();
}

void SendPaperTableView::reloadRows(const QList<IndexPath> &rows)
{
    for (const IndexPath &path : rows) {
        // Places outside the last reload's counts are left out.
        if (path.section < 0 || path.section >= numberOfSections() || path.row < 0
            || path.row >= numberOfRows(path.section))
            continue;
        // A new height would move every row below, so the whole list is placed again and no single
        // row is refilled.
        if (rowHeightAt(path.section, path.row) != m_sections[size_t(path.section)].rowHeights[size_t(path.row)]) {
            // The rows below move: everything is placed again.
            reloadData();
            return;
        }
    }
    for (const IndexPath &path : rows) {
        const auto shown = m_rows.find(key(path.section, path.row));
        if (shown == m_rows.end() || !dataSource)
            continue; // not in view: it is filled when it comes into view
        const QPointer<SendPaperShopCartTabCell> old = shown.value();
        m_rows.erase(shown);
        // Queued while still on display: the data source takes it back at
        // once and fills it in place.
        if (old)
            m_reusable.append(old);
        SendPaperShopCartTabCell *cell = dataSource->tableView_cellForRowAtIndexPath(this, path.section, path.row);
        // When the data source handed out a different cell, the old one is hidden but stays queued
        // for later use.
        if (old && old != cell)
            old->hide();
        if (cell) {
            // The row keeps the frame from the last reload, since its height was checked to be
            // unchanged.
            place(cell, rectForRow(path.section, path.row));
            m_rows.insert(key(path.section, path.row), cell);
        }
    }
}

void SendPaperTableView::reloadSectionHeader(int section)
{
    const auto shown = m_headers.find(section);
    if (!delegate || shown == m_headers.end())
        return;
    // As with rows, a changed header height moves everything below and needs a full reload.
    if (int(delegate->tableView_heightForHeaderInSection(this, section))
        != m_sections[size_t(section)].headerHeight) {
        reloadData();
        return;
    }
    const QPointer<QWidget> old = shown.value();
    QWidget *header = delegate->tableView_viewForHeaderInSection(this, section);
    // The old header is dropped only after the delegate has made the new one, and is deleted later
    // rather than at once.
    dropHeader(old);
    if (header) {
        place(header, rectForHeader(section));
        m_headers[section] = header;
    } else {
        // A delegate that gives no header leaves the section without one.
        m_headers.remove(section);
    }
}

int SendPaperTableView::numberOfRows(int section) const
{
    return section >= 0 && section < numberOfSections() ? int(m_sections[size_t(section)].rowTops.size()) : 0;
}

QRect SendPaperTableView::rectForRow(int section, int row) const
{
    if (row < 0 || row >= numberOfRows(section))
        return {};
    const Section &s = m_sections[size_t(section)];
    return QRect(0, s.rowTops[size_t(row)], viewport()->width(), s.rowHeights[size_t(row)]);
}

QRect SendPaperTableView::rectForHeader(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return {};
    const Section &s = m_sections[size_t(section)];
    return QRect(0, s.top, viewport()->width(), s.headerHeight);
}

QWidget *SendPaperTableView::headerView(int section) const { return m_headers.value(section).data(); }

SendPaperShopCartTabCell *SendPaperTableView::cellForRow(int section, int row) const
{
    return m_rows.value(key(section, row)).data();
}

void SendPaperTableView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layoutSections();
}

void SendPaperTableView::layoutSections()
{
    // Sections are stacked in order, so the last one's bottom is the total content height; an
    // empty list gets height 0.
    const int height = m_sections.empty() ? 0 : m_sections.back().bottom();
    m_content->resize(viewport()->width(), height);
    updateVisible();
}

void SendPaperTableView::updateVisible()
{
    // A call made while a pass is running, for instance through the scroll bar's signal, returns
    // at once instead of nesting.
    if (m_updating)
        return;
    m_updating = true;
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();

    // The places in view in index order, each section's header (row -1)
    // before its rows.
    QList<IndexPath> wanted;
    QSet<quint64> wantedRows;
    // Bottoms rise section by section, so a binary search finds the first section that ends below
    // the top of the view.
    const auto first = std::partition_point(m_sections.begin(), m_sections.end(),
                                            [top](const Section &s) { return s.bottom() <= top; });
    for (auto s = first; s != m_sections.end() && s->top < bottom; ++s) {
        const int section = int(s - m_sections.begin());
        // A header is wanted only with a delegate, which the creation step below relies on, and
        // only while its lower edge is below the top.
        if (delegate && s->top + s->headerHeight > top)
            wanted << IndexPath{section, -1};
        // The first row that ends below the top of the view.
        int row = int(std::upper_bound(s->rowTops.begin(), s->rowTops.end(), top) - s->rowTops.begin());
        // upper_bound gives the first row starting below the top; one back is the row spanning it,
        // e.g. tops 30, 90, 150 and top 100 give index 2, then row 1 (90 to 150).
        row = std::max(0, row - 1);
        for (; row < int(s->rowTops.size()) && s->rowTops[size_t(row)] < bottom; ++row) {
            // A row that ends exactly at the top, or has no height, is not in view.
            if (s->rowTops[size_t(row)] + s->rowHeights[size_t(row)] <= top)
                continue;
            wanted << IndexPath{section, row};
            wantedRows.insert(key(section, row));
        }
    }

    // Rows that left the view go to the queue first, for the rows coming in.
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        // Rows whose widget is gone are removed too; recycle ignores a null cell.
        if (!it.value() || !wantedRows.contains(it.key())) {
            recycle(it.value());
            it = m_rows.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_headers.begin(); it != m_headers.end();) {
        // Headers are not reused: one that left the view is deleted and the delegate makes a new
        // one when it returns.
        if (!it.value() || !wanted.contains(IndexPath{it.key(), -1})) {
            dropHeader(it.value());
            it = m_headers.erase(it);
        } else {
            ++it;
        }
    }

    for (const IndexPath &path : std::as_const(wanted)) {
        if (path.row < 0) {
            QPointer<QWidget> header = m_headers.value(path.section);
            if (!header)
                header = delegate->tableView_viewForHeaderInSection(this, path.section);
            if (header) {
                place(header, rectForHeader(path.section));
                m_headers.insert(path.section, header);
            }
            continue;
        }
        const quint64 at = key(path.section, path.row);
        QPointer<SendPaperShopCartTabCell> cell = m_rows.value(at);
        // A row already on display is only placed again, not refilled, so scrolling does not ask
        // the data source for it.
        if (!cell && dataSource)
            cell = dataSource->tableView_cellForRowAtIndexPath(this, path.section, path.row);
        if (cell) {
            place(cell, rectForRow(path.section, path.row));
            m_rows.insert(at, cell);
        }
    }
    m_updating = false;
}

void SendPaperTableView::place(QWidget *view, const QRect &frame)
{
    // Reparenting to the content makes the widget scroll with the list.
    if (view->parentWidget() != m_content)
        view->setParent(m_content);
    view->setGeometry(frame);
    view->show();
}

void SendPaperTableView::recycle(SendPaperShopCartTabCell *cell)
{
    if (!cell)
        return;
    // Out of view, a button held down lets go: the row waits for another line.
    cell->letGo();
    cell->hide();
    // The cell stays parented to the content, hidden, until dequeueReusableCell hands it out.
    m_reusable.append(cell);
}

void SendPaperTableView::dropHeader(QWidget *header)
{
    if (!header)
        return;
    header->hide();
    // deleteLater keeps the header alive until control returns to the event loop.
    header->deleteLater();
}
