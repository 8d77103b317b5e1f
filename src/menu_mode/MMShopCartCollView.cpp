/*
 * Shows sections of cells in a hand-placed content widget inside a scroll area. reloadData
 * discards every header and cell and asks the data source afresh for sections, sizes, insets,
 * headers and cells; layoutContent then flows each section's cells into lines below its header and
 * sizes the content to the total height. An event filter on each cell turns a left-button release
 * inside it into didSelectItemAtIndexPath. Nothing is reused: every reload makes new cells.
 */
#include "menu_mode/MMShopCartCollView.h"

#include <QEvent>
#include <QMouseEvent>

MMShopCartCollView::MMShopCartCollView(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The scroll area does not resize the content; layoutContent sets its size.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QWidget;
    setWidget(m_content);
    viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
}

int MMShopCartCollView::numberOfItems(int section) const
{
    // Out-of-range indexes give 0 or null rather than failing.
    return section >= 0 && section < m_sections.size() ? int(m_sections[section].cells.size()) : 0;
}

QWidget *MMShopCartCollView::headerView(int section) const
{
    return section >= 0 && section < m_sections.size() ? m_sections[section].header.data() : nullptr;
}

QWidget *MMShopCartCollView::cellForItem(int section, int item) const
{
    if (section < 0 || section >= m_sections.size())
        return nullptr;
    const Section &s = m_sections[section];
    return item >= 0 && item < s.cells.size() ? s.cells[item].data() : nullptr;
}

void MMShopCartCollView::reloadData()
{
    for (Section &section : m_sections) {
        if (section.header)
            section.header->deleteLater();
        for (const QPointer<QWidget> &cell : section.cells) {
            if (cell) {
                cell->hide();
                cell->deleteLater();
            }
        }
    }
    m_sections.clear();
    const int sections = dataSource ? dataSource->numberOfSectionsInCollectionView(this) : 0;
    for (int s = 0; s < sections; ++s) {
        Section section;
        section.headerSize = dataSource->collectionView_referenceSizeForHeaderInSection(this, s);
        section.inset = dataSource->collectionView_insetForSectionAtIndex(this, s);
        // The header size is kept even when no header view comes back, so its height is still
        // reserved in layoutContent.
        if (!section.headerSize.isEmpty()) {
            section.header = dataSource->collectionView_viewForSupplementaryElement(this, s);
            if (section.header)
                section.header->setParent(m_content);
        }
        const int items = dataSource->collectionView_numberOfItemsInSection(this, s);
        for (int i = 0; i < items; ++i) {
            QWidget *cell = dataSource->collectionView_cellForItemAtIndexPath(this, s, i);
            if (cell) {
                cell->setParent(m_content);
                // Lets the cell's presses and releases reach eventFilter.
                cell->installEventFilter(this);
            }
            // A null cell still keeps its slot and size, so item indexes and sizes stay aligned
            // with the data source.
            section.cells.append(cell);
            section.sizes.append(dataSource->collectionView_sizeForItemAtIndexPath(this, s, i));
        }
        m_sections.append(section);
    }
    layoutContent();
}

namespace {

// The right end of the section's lines of items: of the widest line, a
// short last line counted as filled up with items of its last item's size.
// A section without items reaches the right inset.
int linesRight(const QList<QSize> &sizes, int left, int right, int spacing)
{
    // Example: four items 30 wide between 0 and 100 with spacing 10: the first line ends at 70,
    // the one-item second line is filled up to three items, also 70, so 70 is returned.
    if (sizes.isEmpty())
        return right;
    int x = left;
    int widest = left;
    for (const QSize &size : sizes) {
        // x > left keeps an item wider than the line on a line of its own.
        if (x > left && x + size.width() > right) {
            widest = qMax(widest, x - spacing);
            x = left;
        }
        x += size.width() + spacing;
    }
    const int last = sizes.back().width();
    // A zero width would never advance x, hence last > 0.
    while (last > 0 && x + last <= right)
        x += last + spacing;
    return qMax(widest, x - spacing);
}

} // namespace

void MMShopCartCollView::layoutContent()
{
    const int w = viewport()->width();
    int y = 0;
    for (const Section &section : std::as_const(m_sections)) {
        const int left = section.inset.left();
        const int right = w - section.inset.right();
        if (section.header) {
            // The header stands over the section's lines, as wide as they
            // are; only its height is the data source's.
            const int headerRight = linesRight(section.sizes, left, right, kItemSpacing);
            section.header->setGeometry(left, y, qMax(0, headerRight - left), section.headerSize.height());
            section.header->show();
        }
        // Header height is reserved from the size alone, with or without a header view.
        y += section.headerSize.isEmpty() ? 0 : section.headerSize.height();
        y += section.inset.top();
        int x = left;
        int lineHeight = 0;
        for (qsizetype i = 0; i < section.cells.size(); ++i) {
            const QSize size = section.sizes[i];
            // Wraps when the item would pass the right inset, unless it is first on its line.
            if (x > left && x + size.width() > right) {
                y += lineHeight + kLineSpacing;
                x = left;
                lineHeight = 0;
            }
            if (QWidget *cell = section.cells[i]) {
                cell->setGeometry(x, y, size.width(), size.height());
                cell->show();
            }
            x += size.width() + kItemSpacing;
            // The next line starts below this line's tallest item plus kLineSpacing.
            lineHeight = qMax(lineHeight, size.height());
        }
        y += lineHeight + section.inset.bottom();
    }
    // Content is as wide as the viewport, so only its height can exceed the view.
    m_content->resize(w, y);
}

void MMShopCartCollView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // A new viewport width moves the wrap points.
    layoutContent();
}

bool MMShopCartCollView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        auto *cell = qobject_cast<QWidget *>(watched);
        for (int s = 0; cell && s < m_sections.size(); ++s) {
            const int i = int(m_sections[s].cells.indexOf(cell));
            if (i < 0)
                continue;
            // Both press and release on a cell are consumed, so the cell itself gets neither; only
            // the release selects.
            if (event->type() == QEvent::MouseButtonRelease) {
                const auto *mouse = static_cast<QMouseEvent *>(event);
                // The release must be a left-button one still inside the cell, so moving off the
                // cell before releasing selects nothing.
                if (mouse->button() == Qt::LeftButton && cell->rect().contains(mouse->position().toPoint())
                    && dataSource)
                    dataSource->collectionView_didSelectItemAtIndexPath(this, s, i);
            }
            return true;
        }
    }
    // Events of objects that are not current cells, such as cells from an earlier reload, go to
    // the base class.
    return QScrollArea::eventFilter(watched, event);
}
