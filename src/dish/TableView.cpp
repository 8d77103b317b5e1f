#include "dish/TableView.h"

#include <QEvent>
#include <QMouseEvent>

TableView::TableView(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    setFocusPolicy(Qt::NoFocus);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("tableContent"));
    setWidget(m_content);
}

void TableView::registerCell(const QString &identifier, std::function<QWidget *(QWidget *)> factory)
{
    m_factories.insert(identifier, std::move(factory));
}

QWidget *TableView::dequeueReusableCell(const QString &identifier)
{
    const auto it = m_factories.constFind(identifier);
    return it == m_factories.constEnd() || !*it ? nullptr : (*it)(m_content);
}

void TableView::reloadData()
{
    // The old cells go later: a reload may run inside a tap on one of them.
    for (const Row &row : std::as_const(m_rows)) {
        if (row.cell) {
            row.cell->hide();
            row.cell->deleteLater();
        }
    }
    m_rows.clear();
    m_pressed = nullptr;
    if (m_dataSource) {
        const int sections = m_dataSource->numberOfSectionsInTableView(this);
        for (int s = 0; s < sections; ++s) {
            const int rows = m_dataSource->tableView_numberOfRowsInSection(this, s);
            for (int r = 0; r < rows; ++r) {
                Row row;
                row.section = s;
                row.row = r;
                row.cell = m_dataSource->tableView_cellForRowAtIndexPath(this, s, r);
                const int height = m_delegate ? m_delegate->tableView_heightForRowAtIndexPath(this, s, r) : 0;
                row.height = height > 0 ? height : rowHeight;
                if (row.cell) {
                    if (row.cell->parentWidget() != m_content)
                        row.cell->setParent(m_content);
                    row.cell->installEventFilter(this);
                }
                m_rows << row;
            }
        }
    }
    layoutRows();
}

QWidget *TableView::cellForRow(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].cell.data() : nullptr;
}

void TableView::selectRow(int row)
{
    if (row < 0 || row >= m_rows.size() || !m_delegate)
        return;
    const Row selected = m_rows[row];
    m_delegate->tableView_didSelectRowAtIndexPath(this, selected.section, selected.row);
}

void TableView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layoutRows();
}

bool TableView::eventFilter(QObject *watched, QEvent *event)
{
    auto *cell = qobject_cast<QWidget *>(watched);
    if (cell && event->type() == QEvent::MouseButtonPress) {
        m_pressed = cell;
        return true;
    }
    if (cell && event->type() == QEvent::MouseButtonRelease) {
        const bool inside = cell->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint());
        const bool same = m_pressed == cell;
        m_pressed = nullptr;
        if (same && inside) {
            for (qsizetype i = 0; i < m_rows.size(); ++i) {
                if (m_rows[i].cell == cell) {
                    selectRow(int(i));
                    break;
                }
            }
        }
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

void TableView::layoutRows()
{
    const int w = viewport()->width();
    int y = 0;
    for (const Row &row : std::as_const(m_rows)) {
        if (row.cell) {
            row.cell->setGeometry(0, y, w, row.height);
            row.cell->show();
        }
        y += row.height;
    }
    m_content->resize(w, y);
}
