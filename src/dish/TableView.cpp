/*
 * Rebuilds the table's rows from its data source on each reloadData and stacks them as one flat
 * column. Each row is a Cell that records its section, its index within that section, its widget
 * and its height, so a tap on a flat position can be mapped back to a section and a row for the
 * delegate. Heights come from the delegate when it gives one above zero, and from rowHeight
 * otherwise. layoutCells then places the rows top to bottom and sizes the content to their total
 * height.
 */
#include "dish/TableView.h"

TableView::TableView(QWidget *parent)
    : CellScrollArea(QStringLiteral("tableContent"), parent)
{
}

void TableView::reloadData()
{
    clearCells();
    if (m_dataSource) {
        const int sections = m_dataSource->numberOfSectionsInTableView(this);
        for (int s = 0; s < sections; ++s) {
            const int rows = m_dataSource->tableView_numberOfRowsInSection(this, s);
            for (int r = 0; r < rows; ++r) {
                Cell row;
                row.section = s;
                row.index = r;
                row.widget = m_dataSource->tableView_cellForRowAtIndexPath(this, s, r);
                const int height = m_delegate ? m_delegate->tableView_heightForRowAtIndexPath(this, s, r) : 0;
                // Example: with no delegate, or a delegate that answers 0, the row gets the
                // default rowHeight of 44; an answer of 60 gives a row 60 tall.
                row.size = QSize(0, height > 0 ? height : rowHeight);
                adoptCell(row.widget);
                appendCell(row);
            }
        }
    }
    layoutCells();
}

void TableView::selectRow(int row)
{
    if (row < 0 || row >= cells().size() || !m_delegate)
        return;
    // The flat index is turned back into a section and row. With sections of 2 and 3 rows, flat
    // row 3 is section 1, index 1.
    const Cell selected = cells()[row];
    m_delegate->tableView_didSelectRowAtIndexPath(this, selected.section, selected.index);
}

void TableView::layoutCells()
{
    // Each row takes the viewport's width, so that rows span the visible area.
    const int w = viewport()->width();
    int y = 0;
    for (const Cell &row : cells()) {
        if (row.widget) {
            row.widget->setGeometry(0, y, w, row.size.height());
            row.widget->show();
        }
        // y advances even when a row has no widget, so such a row still leaves its gap.
        y += row.size.height();
    }
    // The content's height is the sum of the row heights. For example, rows of 44 and 60 give a
    // content 104 tall.
    content()->resize(w, y);
}
