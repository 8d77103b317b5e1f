/*
 * Reloads a flow-laid collection from its data source and delegate and places the items in
 * wrapping lines. reloadData drops the previous cells and asks the data source, section by
 * section, for each item's widget. It takes each item's size from the delegate or from itemSize,
 * adopts the widget for taps and lets the delegate prepare it, then lays out. A tap reaches the
 * delegate through selectItem.
 */
#include "dish/CollectionView.h"

CollectionView::CollectionView(QWidget *parent)
    : CellScrollArea(QStringLiteral("collectionContent"), parent)
{
    setBackgroundColor(Qt::transparent);
}

void CollectionView::setBackgroundColor(const QColor &color)
{
    m_background = color;
    // The colour goes on the scroll area, its viewport and the content alike, so a transparent
    // colour shows the parent through all three; auto-fill is on only for a colour with some
    // opacity.
    for (QWidget *w : {static_cast<QWidget *>(this), viewport(), content()}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, color);
        w->setPalette(pal);
        w->setAutoFillBackground(color.alpha() > 0);
    }
}

void CollectionView::reloadData()
{
    clearCells();
    if (m_dataSource) {
        const int sections = m_dataSource->numberOfSectionsInCollectionView(this);
        for (int s = 0; s < sections; ++s) {
            const int count = m_dataSource->collectionView_numberOfItemsInSection(this, s);
            for (int i = 0; i < count; ++i) {
                Cell item;
                item.section = s;
                item.index = i;
                item.widget = m_dataSource->collectionView_cellForItemAtIndexPath(this, s, i);
                const QSize size = m_delegate ? m_delegate->collectionView_layout_sizeForItemAtIndexPath(this, s, i)
                                              : QSize();
                // An empty size from the delegate, or no delegate at all, falls back to itemSize.
                item.size = size.isEmpty() ? itemSize : size;
                if (item.widget) {
                    adoptCell(item.widget);
                    if (m_delegate)
                        m_delegate->collectionView_willDisplayCell_forItemAtIndexPath(this, item.widget, s, i);
                }
                // An item whose widget is null still keeps its place and size in the list, so list
                // indexes follow the data source's order.
                appendCell(item);
            }
        }
    }
    layoutCells();
}

void CollectionView::selectItem(int item)
{
    // Out-of-range items and a missing delegate are ignored.
    if (item < 0 || item >= cells().size() || !m_delegate)
        return;
    const Cell selected = cells()[item];
    m_delegate->collectionView_didSelectItemAtIndexPath(this, selected.section, selected.index);
}

void CollectionView::layoutCells()
{
    const int width = viewport()->width();
    const int right = width - sectionInset.right();
    int x = sectionInset.left();
    int y = sectionInset.top();
    int lineHeight = 0;
    for (const Cell &item : cells()) {
        // A line wraps only when it already holds an item, so an item wider than the room still
        // gets a line of its own. Example: width 320, no insets, items 100 by 40 with spacing 10.
        // The first three items go at x 0, 110 and 220. The fourth would end at 430 > 320, so it
        // starts a new line at x 0, y 50.
        if (x > sectionInset.left() && x + item.size.width() > right) {
            x = sectionInset.left();
            y += lineHeight + lineSpacing;
            lineHeight = 0;
        }
        if (item.widget) {
            item.widget->setGeometry(x, y, item.size.width(), item.size.height());
            item.widget->show();
        }
        x += item.size.width() + interitemSpacing;
        lineHeight = qMax(lineHeight, item.size.height());
    }
    // The content height is the bottom of the last line plus the bottom inset, which sets the
    // scrolling range; with no items it is the two insets alone.
    content()->resize(width, y + lineHeight + sectionInset.bottom());
}
