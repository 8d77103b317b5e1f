/*
 * Lays out a kind table inside a scroll area. One content widget holds every header and row at
 * fixed positions. reloadData hands all the old widgets back to the cell queue, then asks the data
 * source for counts and cells and the delegate for heights and headers. It tags each widget with
 * its section and row as Qt properties, then stacks them in layoutContent. Taps reach eventFilter
 * from cells that dequeueReusableCell built, are read back from those properties, and go through
 * selectRow to the delegate.
 */
#include "mainmenu/MainMenuKindTableView.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollBar>

#include <algorithm>

namespace {
// Property names stored on every placed widget, so a tap finds its place without a search. Headers
// carry row -1.
const char *const kSection = "kindTableSection";
const char *const kRow = "kindTableRow";
} // namespace

MainMenuKindTableView::MainMenuKindTableView(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The content's size is set by layoutContent alone, not by the scroll area.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolled by a drag of the wheel; no bar takes the rows' width.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("kindTableContent"));
    setWidget(m_content);
    for (QWidget *w : {static_cast<QWidget *>(this), viewport(), m_content})
        w->setAutoFillBackground(false);
}

void MainMenuKindTableView::registerCell(const QString &identifier, Factory factory)
{
    m_cells.registerCell(identifier, std::move(factory));
}

QWidget *MainMenuKindTableView::dequeueReusableCell(const QString &identifier)
{
    bool made = false;
    // made is true only when the factory built a new widget. A reused widget already has the
    // filter.
    QWidget *cell = m_cells.dequeue(identifier, m_content, &made);
    if (made)
        cell->installEventFilter(this); // taps on rows
    return cell;
}

int MainMenuKindTableView::numberOfRows(int section) const
{
    // Out-of-range sections count as empty, which is the range check that cellForRow, rectForRow
    // and selectRow rely on.
    if (section < 0 || section >= m_sections.size())
        return 0;
    return int(m_sections[section].rows.size());
}

QWidget *MainMenuKindTableView::headerView(int section) const
{
    if (section < 0 || section >= m_sections.size())
        return nullptr;
    return m_sections[section].header;
}

QWidget *MainMenuKindTableView::cellForRow(const MainMenuIndexPath &indexPath) const
{
    if (indexPath.row < 0 || indexPath.row >= numberOfRows(indexPath.section))
        return nullptr;
    return m_sections[indexPath.section].rows[indexPath.row].cell;
}

void MainMenuKindTableView::reloadData()
{
    // A pressed widget may be recycled and given another place, so a half-finished tap is dropped.
    m_pressed = nullptr;
    // Back into the queues last row first, so that each place gets the very
    // widget it had, whose texts then need no change.
    for (auto section = m_sections.crbegin(); section != m_sections.crend(); ++section) {
        for (auto row = section->rows.crbegin(); row != section->rows.crend(); ++row)
            m_cells.recycle(row->cell);
        m_cells.recycle(section->header);
    }
    m_sections.clear();
    if (!m_dataSource) {
        layoutContent();
        return;
    }
    // Negative counts and heights from the data source or delegate are treated as 0.
    const int sections = std::max(0, m_dataSource->numberOfSectionsInTableView(this));
    for (int s = 0; s < sections; ++s) {
        Section section;
        if (m_delegate) {
            section.headerHeight = std::max(0, m_delegate->tableView_heightForHeaderInSection(this, s));
            section.header = m_delegate->tableView_viewForHeaderInSection(this, s);
            if (section.header) {
                section.header->setProperty(kSection, s);
                // Row -1 keeps taps on headers out of selection in eventFilter.
                section.header->setProperty(kRow, -1);
                m_delegate->tableView_willDisplayHeaderView_forSection(this, section.header, s);
            }
        }
        const int rows = std::max(0, m_dataSource->tableView_numberOfRowsInSection(this, s));
        for (int r = 0; r < rows; ++r) {
            Row row;
            row.cell = m_dataSource->tableView_cellForRowAtIndexPath(this, {s, r});
            // Without a delegate, rows are 44 high, the same as Delegate's default.
            row.height = m_delegate ? m_delegate->tableView_heightForRowAtIndexPath(this, {s, r}) : 44;
            if (row.cell) {
                row.cell->setProperty(kSection, s);
                row.cell->setProperty(kRow, r);
                if (m_delegate)
                    m_delegate->tableView_willDisplayCell_forRowAtIndexPath(this, row.cell, {s, r});
            }
            section.rows.append(row);
        }
        m_sections.append(section);
    }
    layoutContent();
}

void MainMenuKindTableView::layoutContent()
{
    const int width = viewport()->width();
    int y = 0;
    // Rows are stacked top to bottom at full viewport width. For example, a header of 30 over two
    // rows of 44 puts the rows at y 30 and 74, and the content is 118 high.
    for (const Section &section : m_sections) {
        if (section.header) {
            section.header->setGeometry(0, y, width, section.headerHeight);
            section.header->setVisible(section.headerHeight > 0);
        }
        // The header height is reserved even when there is no header widget. A null row cell
        // likewise leaves its height as a gap.
        y += section.headerHeight;
        for (const Row &row : section.rows) {
            if (row.cell) {
                row.cell->setGeometry(0, y, width, row.height);
                row.cell->show();
            }
            y += row.height;
        }
    }
    // The content is never less than 1 px high, even with no rows.
    m_content->resize(width, std::max(y, 1));
}

QRect MainMenuKindTableView::rectForRow(const MainMenuIndexPath &indexPath) const
{
    if (indexPath.row < 0 || indexPath.row >= numberOfRows(indexPath.section))
        return {};
    // Offsets are recomputed the same way layoutContent places them, not read from widget
    // geometry.
    int y = 0;
    for (int s = 0; s < m_sections.size(); ++s) {
        const Section &section = m_sections[s];
        y += section.headerHeight;
        for (int r = 0; r < section.rows.size(); ++r) {
            if (s == indexPath.section && r == indexPath.row)
                return QRect(0, y, viewport()->width(), section.rows[r].height);
            y += section.rows[r].height;
        }
    }
    return {};
}

void MainMenuKindTableView::selectRow(const MainMenuIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= numberOfRows(indexPath.section))
        return;
    // Without a delegate, a selection has no effect.
    if (m_delegate)
        m_delegate->tableView_didSelectRowAtIndexPath(this, indexPath);
}

void MainMenuKindTableView::redisplayRows(const QList<MainMenuIndexPath> &indexPaths)
{
    if (!m_delegate)
        return;
    for (const MainMenuIndexPath &path : indexPaths) {
        // Places out of range, or with a null cell, are skipped.
        if (QWidget *cell = cellForRow(path))
            m_delegate->tableView_willDisplayCell_forRowAtIndexPath(this, cell, path);
    }
}

void MainMenuKindTableView::scrollToRowAtMiddle(const MainMenuIndexPath &indexPath, bool animated)
{
    const QRect rect = rectForRow(indexPath);
    // An out-of-range place, or a row of zero height, gives an empty rect, and then nothing
    // scrolls.
    if (rect.isEmpty())
        return;
    QScrollBar *bar = verticalScrollBar();
    // For example, a row at y 300 with height 44 has centre y 321. In a 200-px viewport the target
    // is 221, clamped to the bar's range.
    const int target = std::clamp(rect.center().y() - viewport()->height() / 2, bar->minimum(), bar->maximum());
    // A hidden table jumps straight there, since the slide could not be seen.
    if (!animated || !isVisible()) {
        bar->setValue(target);
        return;
    }
    auto *slide = new QPropertyAnimation(bar, "value", this);
    slide->setDuration(250);
    slide->setStartValue(bar->value());
    slide->setEndValue(target);
    slide->setEasingCurve(QEasingCurve::InOutQuad);
    // The animation deletes itself when it ends.
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

bool MainMenuKindTableView::eventFilter(QObject *watched, QEvent *event)
{
    auto *cell = qobject_cast<QWidget *>(watched);
    // Only row widgets placed directly in the content are handled. Headers, their child buttons
    // and other objects pass straight on.
    if (!cell || cell->parentWidget() != m_content || cell->property(kRow).toInt() < 0)
        return QScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_pressed = cell;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const bool inside = cell->rect().contains(mouse->position().toPoint());
        // A tap needs a left press and a left release on the same cell, with the release inside
        // it. Dragging off the cell cancels the tap.
        const bool tapped = m_pressed == cell && inside && mouse->button() == Qt::LeftButton;
        m_pressed = nullptr;
        if (tapped)
            selectRow({cell->property(kSection).toInt(), cell->property(kRow).toInt()});
    }
    // The event is never consumed, so the cell still receives it.
    return QScrollArea::eventFilter(watched, event);
}

void MainMenuKindTableView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // A new width re-lays every row to the viewport's width.
    layoutContent();
}
