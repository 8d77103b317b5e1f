#include "sendorder/SendPaperTableView.h"

#include "sendorder/SendPaperShopCartTabCell.h"
#include "sendorder/SendPaperShopCartTabDlg.h"
#include "sendorder/SendPaperShopCartTableDataSource.h"

#include <QScrollBar>

SendPaperTableView::SendPaperTableView(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("tableShopCartContent"));
    setWidget(m_content);
}

SendPaperShopCartTabCell *SendPaperTableView::dequeueReusableCell(const QString &identifier)
{
    if (identifier != QLatin1String(SendPaperShopCartTabCell::TAG))
        return nullptr;
    return new SendPaperShopCartTabCell(m_content);
}

void SendPaperTableView::reloadData()
{
    ++m_reloads;
    for (const Section &section : std::as_const(m_sections)) {
        if (section.header) {
            section.header->hide();
            section.header->deleteLater();
        }
        for (const QPointer<SendPaperShopCartTabCell> &row : section.rows) {
            if (row) {
                row->hide();
                row->deleteLater();
            }
        }
    }
    m_sections.clear();
    if (dataSource) {
        const int sections = dataSource->numberOfSectionsInTableView(this);
        for (int s = 0; s < sections; ++s) {
            Section section;
            if (delegate) {
                section.header = delegate->tableView_viewForHeaderInSection(this, s);
                section.headerHeight = int(delegate->tableView_heightForHeaderInSection(this, s));
                if (section.header)
                    section.header->setParent(m_content);
            }
            const int rows = dataSource->tableView_numberOfRowsInSection(this, s);
            for (int r = 0; r < rows; ++r) {
                SendPaperShopCartTabCell *cell = dataSource->tableView_cellForRowAtIndexPath(this, s, r);
                if (cell && cell->parentWidget() != m_content)
                    cell->setParent(m_content);
                section.rows << cell;
                section.rowHeights << (delegate ? int(delegate->tableView_heightForRowAtIndexPath(this, s, r))
                                                : SendPaperShopCartTabCell::kRowHeight);
            }
            m_sections << section;
        }
    }
    layoutContent();
}

QWidget *SendPaperTableView::headerView(int section) const
{
    return section >= 0 && section < m_sections.size() ? m_sections[section].header.data() : nullptr;
}

int SendPaperTableView::numberOfRows(int section) const
{
    return section >= 0 && section < m_sections.size() ? int(m_sections[section].rows.size()) : 0;
}

SendPaperShopCartTabCell *SendPaperTableView::cellForRow(int section, int row) const
{
    if (section < 0 || section >= m_sections.size() || row < 0 || row >= m_sections[section].rows.size())
        return nullptr;
    return m_sections[section].rows[row];
}

void SendPaperTableView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layoutContent();
}

void SendPaperTableView::layoutContent()
{
    const int width = viewport()->width();
    int y = 0;
    for (const Section &section : std::as_const(m_sections)) {
        if (section.header) {
            section.header->setGeometry(0, y, width, section.headerHeight);
            section.header->show();
        }
        y += section.headerHeight;
        for (qsizetype r = 0; r < section.rows.size(); ++r) {
            if (SendPaperShopCartTabCell *cell = section.rows[r]) {
                cell->setGeometry(0, y, width, section.rowHeights[r]);
                cell->show();
            }
            y += section.rowHeights[r];
        }
    }
    m_content->resize(width, y);
}
