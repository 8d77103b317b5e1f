/*
 * Keeps the cell bookkeeping shared by the dish table and collection. Factories keyed by
 * identifier make cells inside one content widget, and the cells of a reload are listed in order.
 * An event filter on each adopted cell turns a press followed by a release inside the same cell
 * into cellTapped with its list index. Subclasses clear, adopt and append cells while reloading
 * and then lay them out; resizes lay them out again.
 */
#include "dish/CellScrollArea.h"

#include <QEvent>
#include <QMouseEvent>

CellScrollArea::CellScrollArea(const QString &contentName, QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content is not resized with the viewport; layoutCells sizes it, and that size sets the
    // scrolling range.
    setWidgetResizable(false);
    setFocusPolicy(Qt::NoFocus);
    m_content = new QWidget;
    m_content->setObjectName(contentName);
    setWidget(m_content);
}

void CellScrollArea::registerCell(const QString &identifier, std::function<QWidget *(QWidget *)> factory)
{
    m_factories.insert(identifier, std::move(factory));
}

QWidget *CellScrollArea::dequeueReusableCell(const QString &identifier)
{
    const auto it = m_factories.constFind(identifier);
    // An unknown identifier or an empty factory gives nullptr. Otherwise each call makes a new
    // widget parented to the content.
    return it == m_factories.constEnd() || !*it ? nullptr : (*it)(m_content);
}

QWidget *CellScrollArea::cellAt(int index) const
{
    return index >= 0 && index < m_cells.size() ? m_cells[index].widget.data() : nullptr;
}

void CellScrollArea::clearCells()
{
    for (const Cell &cell : std::as_const(m_cells)) {
        if (cell.widget) {
            cell.widget->hide();
            cell.widget->deleteLater();
        }
    }
    m_cells.clear();
    // The pressed cell is forgotten so that a release arriving after a reload cannot match a cell
    // of the old list.
    m_pressed = nullptr;
}

void CellScrollArea::adoptCell(QWidget *widget)
{
    if (!widget)
        return;
    // The filter only takes direct children of the content as cells, so a widget made with another
    // parent is moved in first.
    if (widget->parentWidget() != m_content)
        widget->setParent(m_content);
    widget->installEventFilter(this);
}

void CellScrollArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layoutCells();
}

bool CellScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    // The cells only: the scroll area filters its content and its scroll
    // bars too, and the bars take their clicks and drags themselves.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget && widget->parentWidget() != m_content)
        widget = nullptr;
    // Press and release on a cell are consumed here, so the cell itself does not handle them.
    if (widget && event->type() == QEvent::MouseButtonPress) {
        m_pressed = widget;
        return true;
    }
    if (widget && event->type() == QEvent::MouseButtonRelease) {
        // The release position is in the cell's coordinates. A release dragged outside the cell,
        // or on another cell than the press, is no tap.
        const bool inside = widget->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint());
        const bool same = m_pressed == widget;
        m_pressed = nullptr;
        if (same && inside) {
            // The index is found by widget, so it is the position in the flattened list of the
            // last reload.
            for (qsizetype i = 0; i < m_cells.size(); ++i) {
                if (m_cells[i].widget == widget) {
                    cellTapped(int(i));
                    break;
                }
            }
        }
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}
