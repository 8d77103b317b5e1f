/*
 * Lays out a sectioned table as a plain scrolling column. reloadData asks the data source for
 * sections, rows and row cells, and the delegate for headers and heights. It keeps the cells
 * through QPointers in m_sections. layoutContent stacks them top to bottom at the viewport's width
 * and sizes the content widget to their total height. No cell is reused: each reload creates all
 * of them anew and schedules the old ones for deletion.
 */
#include "cart/ShopCartTableView.h"

#include "cart/ShopCartTabCell.h"
#include "cart/ShopCartTabDataSource.h"
#include "cart/ShopCartTabDelg.h"

#include <QScrollBar>

ShopCartTableView::ShopCartTableView(QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("tabShopCart"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not widget-resizable: layoutContent sets the content's size itself, so its height is the sum
    // of the cells' heights and the area scrolls.
    setWidgetResizable(false);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("tabShopCartContent"));
    m_content->setAutoFillBackground(true);
    QPalette pal = m_content->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_content->setPalette(pal);
    setWidget(m_content);
    // The viewport is painted white too, so the space below the last cell matches the content.
    viewport()->setAutoFillBackground(true);
    viewport()->setPalette(pal);
}

ShopCartTabCell *ShopCartTableView::dequeueReusableCell(const QString &identifier)
{
    if (identifier != QLatin1String(ShopCartTabCell::TAG))
        return nullptr;
    // Every call makes a new cell, a child of the content widget; the identifier only decides
    // whether one is made.
    return new ShopCartTabCell(m_content);
}

void ShopCartTableView::reloadData()
{
    // The old cells go later: a reload may run inside one of their buttons.
    for (const Section &section : std::as_const(m_sections)) {
        if (section.header)
            section.header->deleteLater();
        for (const QPointer<ShopCartTabCell> &row : section.rows) {
            if (row)
                row->deleteLater();
        }
    }
    // Cleared before asking anew, so a reload without a data source shows nothing and shrinks the
    // content to zero height.
    m_sections.clear();
    if (!dataSource) {
        layoutContent();
        return;
    }
    const int sections = dataSource->numberOfSectionsInTableView(this);
    for (int s = 0; s < sections; ++s) {
        Section section;
        // Without a delegate a section has no header and a header height of 0, and its rows fall
        // back to 50.
        if (delegate) {
            section.header = delegate->tableView_viewForHeaderInSection(this, s);
            section.headerHeight = delegate->tableView_heightForHeaderInSection(this, s);
        }
        const int rows = dataSource->tableView_numberOfRowsInSection(this, s);
        for (int r = 0; r < rows; ++r) {
            // A null cell is still stored, so rows and rowHeights keep equal lengths and the row's
            // height stays in the layout.
            section.rows << dataSource->tableView_cellForRowAtIndexPath(this, s, r);
            section.rowHeights << (delegate ? delegate->tableView_heightForRowAtIndexPath(this, s, r) : 50);
        }
        m_sections << section;
    }
    layoutContent();
}

ShopCartTabCell *ShopCartTableView::headerView(int section) const
{
    // Returns null for an out-of-range section or a header already deleted.
    return section >= 0 && section < m_sections.size() ? m_sections[section].header.data() : nullptr;
}

int ShopCartTableView::numberOfRows(int section) const
{
    return section >= 0 && section < m_sections.size() ? int(m_sections[section].rows.size()) : 0;
}

ShopCartTabCell *ShopCartTableView::cellForRow(int section, int row) const
{
    if (section < 0 || section >= m_sections.size() || row < 0 || row >= m_sections[section].rows.size())
        return nullptr;
    return m_sections[section].rows[row].data();
}

void ShopCartTableView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // Lays out again on every resize, because cell widths follow the viewport's width.
    layoutContent();
}

void ShopCartTableView::layoutContent()
{
    // The viewport's width leaves out the vertical scrollbar, so no cell runs under it.
    const int w = viewport()->width();
    int y = 0;
    for (const Section &section : std::as_const(m_sections)) {
        if (section.header) {
            section.header->setGeometry(0, y, w, section.headerHeight);
            section.header->show();
            y += section.headerHeight;
        }
        for (qsizetype r = 0; r < section.rows.size(); ++r) {
            if (section.rows[r]) {
                section.rows[r]->setGeometry(0, y, w, section.rowHeights[r]);
                section.rows[r]->show();
            }
            // Example: a section with a 60 header and rows [50, 50], then a section with a 60
            // header and no rows, places cells at y 0, 60, 110 and 160. The content height is 220.
            y += section.rowHeights[r];
        }
    }
    m_content->resize(w, y);
}
