#include "dish/CollectionView.h"

#include <QEvent>
#include <QMouseEvent>

CollectionView::CollectionView(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    setFocusPolicy(Qt::NoFocus);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("collectionContent"));
    setWidget(m_content);
    setBackgroundColor(Qt::transparent);
}

void CollectionView::registerCell(const QString &identifier, std::function<QWidget *(QWidget *)> factory)
{
    m_factories.insert(identifier, std::move(factory));
}

QWidget *CollectionView::dequeueReusableCell(const QString &identifier)
{
    const auto it = m_factories.constFind(identifier);
    return it == m_factories.constEnd() || !*it ? nullptr : (*it)(m_content);
}

void CollectionView::setBackgroundColor(const QColor &color)
{
    m_background = color;
    for (QWidget *w : {static_cast<QWidget *>(this), viewport(), m_content}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, color);
        w->setPalette(pal);
        w->setAutoFillBackground(color.alpha() > 0);
    }
}

void CollectionView::reloadData()
{
    // The old cells go later: a reload may run inside a tap on one of them.
    for (const Item &item : std::as_const(m_items)) {
        if (item.cell) {
            item.cell->hide();
            item.cell->deleteLater();
        }
    }
    m_items.clear();
    m_pressed = nullptr;
    if (m_dataSource) {
        const int sections = m_dataSource->numberOfSectionsInCollectionView(this);
        for (int s = 0; s < sections; ++s) {
            const int count = m_dataSource->collectionView_numberOfItemsInSection(this, s);
            for (int i = 0; i < count; ++i) {
                Item item;
                item.section = s;
                item.item = i;
                item.cell = m_dataSource->collectionView_cellForItemAtIndexPath(this, s, i);
                const QSize size = m_delegate ? m_delegate->collectionView_layout_sizeForItemAtIndexPath(this, s, i)
                                              : QSize();
                item.size = size.isEmpty() ? itemSize : size;
                if (item.cell) {
                    if (item.cell->parentWidget() != m_content)
                        item.cell->setParent(m_content);
                    item.cell->installEventFilter(this);
                    if (m_delegate)
                        m_delegate->collectionView_willDisplayCell_forItemAtIndexPath(this, item.cell, s, i);
                }
                m_items << item;
            }
        }
    }
    layoutItems();
}

QWidget *CollectionView::cellForItem(int item) const
{
    return item >= 0 && item < m_items.size() ? m_items[item].cell.data() : nullptr;
}

void CollectionView::selectItem(int item)
{
    if (item < 0 || item >= m_items.size() || !m_delegate)
        return;
    const Item selected = m_items[item];
    m_delegate->collectionView_didSelectItemAtIndexPath(this, selected.section, selected.item);
}

void CollectionView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layoutItems();
}

bool CollectionView::eventFilter(QObject *watched, QEvent *event)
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
            for (qsizetype i = 0; i < m_items.size(); ++i) {
                if (m_items[i].cell == cell) {
                    selectItem(int(i));
                    break;
                }
            }
        }
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

void CollectionView::layoutItems()
{
    const int width = viewport()->width();
    const int right = width - sectionInset.right();
    int x = sectionInset.left();
    int y = sectionInset.top();
    int lineHeight = 0;
    for (const Item &item : std::as_const(m_items)) {
        if (x > sectionInset.left() && x + item.size.width() > right) {
            x = sectionInset.left();
            y += lineHeight + lineSpacing;
            lineHeight = 0;
        }
        if (item.cell) {
            item.cell->setGeometry(x, y, item.size.width(), item.size.height());
            item.cell->show();
        }
        x += item.size.width() + interitemSpacing;
        lineHeight = qMax(lineHeight, item.size.height());
    }
    m_content->resize(width, y + lineHeight + sectionInset.bottom());
}
