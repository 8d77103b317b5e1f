/*
 * Lays out a data source's sections as one column of child widgets, each placed by hand inside a
 * content widget that the table sizes itself. reloadData() puts every cell it showed into a queue
 * for that cell's identifier. It then rebuilds the sections from the data source, whose cell calls
 * can take those cells back through dequeueReusableCell. Whatever was not taken back is hidden,
 * and layoutContent places the rest. Cells are held through QPointer, so a cell deleted elsewhere
 * becomes a null entry that is skipped.
 */
#include "waiter/TDTableView.h"

#include <QResizeEvent>
#include <QScrollBar>

namespace {
// Name of the dynamic property on which each cell made by dequeueReusableCell carries its
// identifier, so reloadData can queue it again under the same identifier.
const char *const kIdentifier = "tdReuseIdentifier";
}

TDTableView::TDTableView(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The content widget is not stretched to the viewport; layoutContent gives it the viewport's
    // width and the summed height.
    setWidgetResizable(false);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("tableContent"));
    setWidget(m_content);
}

int TDTableView::numberOfRows(int section) const
{
    return section >= 0 && section < m_sections.size() ? int(m_sections[section].rows.size()) : 0;
}

QWidget *TDTableView::cellForRow(int section, int row) const
{
    if (section < 0 || section >= m_sections.size())
        return nullptr;
    const Section &s = m_sections[section];
    // data() of a QPointer gives nullptr once the cell has been deleted, the same result as for a
    // row outside the section.
    return row >= 0 && row < s.rows.size() ? s.rows[row].data() : nullptr;
}

QWidget *TDTableView::headerView(int section) const
{
    return section >= 0 && section < m_sections.size() ? m_sections[section].header.data() : nullptr;
}

// Counts each header height even when no header view came back, and each row height even for a
// null cell, matching the space layoutContent leaves.
int TDTableView::contentHeight() const
{
    int height = 0;
    for (const Section &s : m_sections) {
        height += s.headerHeight;
        for (int rowHeight : s.rowHeights)
            height += rowHeight;
    }
    return height;
}

QWidget *TDTableView::dequeueReusableCell(const QString &identifier,
                                          const std::function<QWidget *(QWidget *parent)> &make)
{
    // operator[] creates an empty queue for an identifier seen for the first time, which then
    // falls through to make.
    QList<QPointer<QWidget>> &waiting = m_reusable[identifier];
    while (!waiting.isEmpty()) {
        // Taking from the front hands cells back in display order, so the first row asked for gets
        // the cell that drew the first such row last time; deleted cells are skipped, and a taken
        // cell leaves the queue.
        QPointer<QWidget> cell = waiting.takeFirst();
        if (cell)
            return cell;
    }
    QWidget *cell = make ? make(m_content) : nullptr;
    if (cell) {
        // Reparented even if make already used the parent it was given, so every made cell lives
        // in the content widget.
        cell->setParent(m_content);
        cell->setProperty(kIdentifier, identifier);
    }
    return cell;
}

void TDTableView::reloadData()
{
    // The cells shown so far wait for reuse, in the order they were shown.
    QHash<QString, QList<QPointer<QWidget>>> shown;
    for (const Section &s : m_sections) {
        // Headers are not reused: each reload asks the data source for new ones, and the old ones
        // are deleted only once control returns to the event loop.
        if (s.header)
            s.header->deleteLater();
        for (const QPointer<QWidget> &cell : s.rows) {
            if (cell)
                shown[cell->property(kIdentifier).toString()].append(cell);
        }
    }
    // Cells left over from earlier reloads queue behind the ones just shown.
    for (auto it = m_reusable.begin(); it != m_reusable.end(); ++it)
        shown[it.key()].append(it.value());
    m_reusable = shown;
    m_sections.clear();

    if (dataSource) {
        const int sections = dataSource->numberOfSectionsInTableView(this);
        for (int section = 0; section < sections; ++section) {
            Section s;
            // A negative header height is taken as 0, and a height of 0 skips asking for the
            // header view at all.
            s.headerHeight = std::max(0, dataSource->tableView_heightForHeaderInSection(this, section));
            if (s.headerHeight > 0) {
                s.header = dataSource->tableView_viewForHeaderInSection(this, section);
                if (s.header)
                    s.header->setParent(m_content);
            }
            const int rows = dataSource->tableView_numberOfRowsInSection(this, section);
            for (int row = 0; row < rows; ++row) {
                QWidget *cell = dataSource->tableView_cellForRowAtIndexPath(this, section, row);
                s.rows.append(cell);
                s.rowHeights.append(dataSource->tableView_heightForRowAtIndexPath(this, section, row));
            }
            m_sections.append(s);
        }
    }
    // Cells not used again stay hidden until a later reload wants them.
    for (const QList<QPointer<QWidget>> &waiting : std::as_const(m_reusable)) {
        for (const QPointer<QWidget> &cell : waiting) {
            if (cell)
                cell->hide();
        }
    }
    layoutContent();
}

void TDTableView::layoutContent()
{
    const int width = viewport()->width();
    int y = 0;
    for (const Section &s : std::as_const(m_sections)) {
        if (s.header) {
            s.header->setGeometry(0, y, width, s.headerHeight);
            s.header->show();
        }
        y += s.headerHeight;
        for (qsizetype i = 0; i < s.rows.size(); ++i) {
            if (QWidget *cell = s.rows[i]) {
                cell->setGeometry(0, y, width, s.rowHeights[i]);
                cell->show();
            }
            y += s.rowHeights[i];
        }
    }
    // Example: a 40-high header with rows of 60 and 60, then a headerless section with one 50 row,
    // puts the rows at y 40, 100 and 160 and makes the content 210 high; with nothing to show it
    // is still 1 high.
    m_content->resize(width, std::max(y, 1));
}

void TDTableView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // Rows follow the viewport's width here, because horizontal scrolling is off and the content
    // is not resized automatically.
    layoutContent();
}
