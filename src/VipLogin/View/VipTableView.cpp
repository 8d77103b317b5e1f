/*
 * Lays out a scrolling vertical list of widget rows grouped into sections, with an optional table
 * header and footer, and turns left-button taps on rows into selection and delegate calls.
 * reloadData discards every row and section header. It then asks the data source for counts and
 * cells and the delegate for heights and header views, and adopts each view into the single
 * content widget. layoutContent then stacks everything top to bottom at the viewport's width and
 * sizes the content to the total. Every adopted view has the table as its event filter, so presses
 * and releases are judged in eventFilter and mapped back to a row through indexPathOf.
 */
#include "VipLogin/View/VipTableView.h"

#include "foundation/XibCells.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QScrollBar>

// ---------------------------------------------------------------- cell

VipTableViewCell::VipTableViewCell(QWidget *parent)
    : BaseView(parent)
{
    // Lets a style sheet background apply to the row; paintEvent draws it through PE_Widget.
    setAttribute(Qt::WA_StyledBackground, true);
}

void VipTableViewCell::setFrame(const QRectF &frame)
{
    m_frame = frame;
    // Each component is rounded on its own, so a frame of (0, 10.4, 540, 44.6) becomes geometry
    // (0, 10, 540, 45), while m_frame keeps the unrounded rectangle for frame().
    setGeometry(QRect(qRound(frame.x()), qRound(frame.y()), qRound(frame.width()), qRound(frame.height())));
}

void VipTableViewCell::setSelected(bool selected, bool)
{
    // Only records the state and ignores animated; an override can draw the change.
    m_selected = selected;
}

void VipTableViewCell::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    // Runs after the base handler, so each setFrame that changes the size also re-lays the
    // subviews.
    layoutSubviews();
}

void VipTableViewCell::paintEvent(QPaintEvent *event)
{
    // Style sheets set on a row draw its background.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    BaseView::paintEvent(event);
}

qreal VipTableViewDelegate::tableView_heightForRowAtIndexPath(VipTableView *tableView, const VipIndexPath &)
{
    // Default for delegates that do not override it: every row gets the table's rowHeight, 44
    // unless changed.
    return tableView->rowHeight;
}

// ---------------------------------------------------------------- table

VipTableView::VipTableView(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content widget is not stretched to the viewport; layoutContent sets its size from the
    // summed heights, which is what makes the area scroll.
    setWidgetResizable(false);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("tableContent"));
    setWidget(m_content);
    viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
    // The content widget is filtered too, so a left press on empty space is consumed like one on a
    // row; it just maps to no row.
    follow(m_content);
}

void VipTableView::setBorder(const QColor &color, int width)
{
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("VipTableView { border: %1px solid %2; }").arg(width).arg(color.name()));
}

void VipTableView::setTableHeaderView(QWidget *view)
{
    replaceView(m_header, view);
}

void VipTableView::setTableFooterView(QWidget *view)
{
    replaceView(m_footer, view);
}

void VipTableView::replaceView(QPointer<QWidget> &slot, QWidget *view)
{
    // Passing the view the slot already holds keeps it and only re-adopts and re-lays it; a
    // different old view is deleted later, and the QPointer slot reads null if it was already
    // destroyed.
    if (slot && slot != view)
        slot->deleteLater();
    slot = view;
    if (view)
        adopt(view);
    layoutContent();
}

void VipTableView::adopt(QWidget *view)
{
    // A widget reparented this way stays hidden until shown, hence the show() that follows.
    view->setParent(m_content);
    view->show();
    follow(view);
}

VipTableViewCell *VipTableView::dequeueReusableCell(const QString &identifier)
{
    QWidget *made = XibCells::dequeueReusableCell(this, identifier);
    auto *cell = qobject_cast<VipTableViewCell *>(made);
    if (!cell) {
        // Anything that is not a VipTableViewCell is destroyed here, so callers get a table cell
        // or nullptr.
        delete made;
        return nullptr;
    }
    cell->setParent(m_content);
    return cell;
}

void VipTableView::clearContent()
{
    for (const Section &section : std::as_const(m_sections)) {
        if (section.header)
            section.header->deleteLater();
        for (const auto &cell : section.rows) {
            if (cell) {
                // deleteLater acts on a later event-loop turn, so the row is hidden now to keep it
                // from showing over the new rows until then.
                cell->hide();
                cell->deleteLater();
            }
        }
    }
    m_sections.clear();
    m_selected.reset();
}

void VipTableView::reloadData()
{
    clearContent();
    if (!dataSource) {
        layoutContent();
        return;
    }
    // Negative counts from the data source are treated as 0.
    const int sections = std::max(0, dataSource->numberOfSectionsInTableView(this));
    for (int s = 0; s < sections; ++s) {
        Section section;
        if (delegate) {
            // The header height is kept even when no header view comes back, so a section can
            // reserve blank space above its rows.
            section.headerHeight = delegate->tableView_heightForHeaderInSection(this, s);
            if (QWidget *header = delegate->tableView_viewForHeaderInSection(this, s)) {
                adopt(header);
                section.header = header;
            }
        }
        const int rows = std::max(0, dataSource->tableView_numberOfRowsInSection(this, s));
        for (int r = 0; r < rows; ++r) {
            VipTableViewCell *cell = dataSource->tableView_cellForRowAtIndexPath(this, {s, r});
            qreal height = delegate ? delegate->tableView_heightForRowAtIndexPath(this, {s, r}) : rowHeight;
            // Example: the delegate returns automaticDimension (-1) and the cell's size hint is 60
            // high, so the row gets 60; with no cell, or a hint of 0 or less, it gets
            // estimatedRowHeight, 0 by default.
            if (height == automaticDimension) {
                const int own = cell ? cell->sizeHint().height() : -1;
                height = own > 0 ? own : estimatedRowHeight;
            }
            if (cell)
                adopt(cell);
            // A null cell is still stored with its height, so row indices keep matching the data
            // source and the slot stays empty.
            section.rows.append(cell);
            section.heights.append(height);
        }
        m_sections.append(section);
    }
    layoutContent();
}

void VipTableView::layoutContent()
{
    // y is summed as qreal and rounded only when placed. Example: header 90, section header 0,
    // rows 44 and 44, footer 50 give tops 90, 90, 134, 178 and content 228 high.
    const qreal width = viewport()->width();
    qreal y = 0;
    if (m_header) {
        m_header->setGeometry(0, 0, int(width), m_header->height());
        y += m_header->height();
    }
    for (Section &section : m_sections) {
        if (section.header)
            section.header->setGeometry(0, qRound(y), int(width), qRound(section.headerHeight));
        y += section.headerHeight;
        for (qsizetype r = 0; r < section.rows.size(); ++r) {
            if (VipTableViewCell *cell = section.rows[r])
                cell->setFrame(QRectF(0, y, width, section.heights[r]));
            y += section.heights[r];
        }
    }
    if (m_footer) {
        m_footer->setGeometry(0, qRound(y), int(width), m_footer->height());
        y += m_footer->height();
    }
    // ceil keeps a fractional total such as 227.4 from clipping the last pixel row: the content
    // becomes 228 high.
    m_content->resize(int(width), int(std::ceil(y)));
}

void VipTableView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layoutContent();
}

int VipTableView::numberOfRowsInSection(int section) const
{
    return section >= 0 && section < m_sections.size() ? int(m_sections[section].rows.size()) : 0;
}

VipTableViewCell *VipTableView::cellForRowAtIndexPath(const VipIndexPath &indexPath) const
{
    // numberOfRowsInSection returns 0 for an unknown section, so this one check covers a bad
    // section and a bad row.
    if (indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(indexPath.section))
        return nullptr;
    return m_sections[indexPath.section].rows[indexPath.row];
}

QWidget *VipTableView::headerViewForSection(int section) const
{
    return section >= 0 && section < m_sections.size() ? m_sections[section].header.data() : nullptr;
}

qreal VipTableView::heightOfRow(const VipIndexPath &indexPath) const
{
    if (indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(indexPath.section))
        return 0;
    return m_sections[indexPath.section].heights[indexPath.row];
}

qreal VipTableView::topOfRow(const VipIndexPath &indexPath) const
{
    // Walks the same order as layoutContent; an index path that matches no row returns the bottom
    // of the last row, just above the footer.
    qreal y = m_header ? m_header->height() : 0;
    for (int s = 0; s < m_sections.size(); ++s) {
        y += m_sections[s].headerHeight;
        for (int r = 0; r < m_sections[s].rows.size(); ++r) {
            if (s == indexPath.section && r == indexPath.row)
                return y;
            y += m_sections[s].heights[r];
        }
    }
    return y;
}

void VipTableView::selectRowAtIndexPath(const VipIndexPath &indexPath, bool animated)
{
    if (indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(indexPath.section))
        return;
    // Reselecting the current row skips the deselect and calls setSelected(true) on it again.
    if (m_selected && !(*m_selected == indexPath)) {
        if (VipTableViewCell *old = cellForRowAtIndexPath(*m_selected))
            old->setSelected(false, animated);
    }
    m_selected = indexPath;
    if (VipTableViewCell *cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(true, animated);
}

void VipTableView::tapRow(const VipIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(indexPath.section))
        return;
    selectRowAtIndexPath(indexPath, false);
    if (delegate)
        delegate->tableView_didSelectRowAtIndexPath(this, indexPath);
}

std::optional<VipIndexPath> VipTableView::indexPathOf(const QObject *cell) const
{
    for (int s = 0; s < m_sections.size(); ++s) {
        for (int r = 0; r < m_sections[s].rows.size(); ++r) {
            // Only rows match, so a tap on a header, the footer or the content widget finds
            // nothing.
            if (m_sections[s].rows[r] == cell)
                return VipIndexPath{s, r};
        }
    }
    return std::nullopt;
}

void VipTableView::follow(QWidget *view)
{
    view->installEventFilter(this);
}

bool VipTableView::eventFilter(QObject *watched, QEvent *event)
{
    // A drag scrolls the table (the platform's kinetic scrolling), and a
    // press that turns into one never comes back here as a tap: it is
    // released far from the row.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() != Qt::LeftButton)
            break;
        // The press is swallowed and only the pressed view is remembered until the release.
        m_pressed = static_cast<QWidget *>(watched);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *release = static_cast<QMouseEvent *>(event);
        if (release->button() != Qt::LeftButton || !m_pressed)
            break;
        auto *widget = static_cast<QWidget *>(watched);
        // The release must land on the pressed view and inside its own rectangle: a 540x44 row
        // released at (100, 60) is not a tap.
        const bool tapped = m_pressed == widget && widget->rect().contains(release->position().toPoint());
        m_pressed = nullptr;
        if (tapped) {
            if (const auto indexPath = indexPathOf(watched))
                tapRow(*indexPath);
        }
        // The release is swallowed whether or not it was a tap, and m_pressed is already cleared.
        return true;
    }
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}
