/*
 * Lays out chip cells in a scroll area. reloadData() asks the data source for sections, items and
 * cells and asks the delegate for each chip's size. layoutContent() then places the chips in
 * wrapping rows with kSpacing gaps, and runs again on every resize. Chips are made only through
 * dequeueReusableCell(), which parents each one to the content widget and routes its mouse events
 * to eventFilter() here. A press and release on the same chip then reaches the delegate through
 * selectItem().
 */
#include "sendorder/CustSendPaperTabNoColl.h"

#include "cart/CustSendPaperTabNoCollCell.h"
#include "sendorder/CustSendPaperTabNoDataSource.h"
#include "sendorder/CustSendPaperTabNoDelgLyt.h"

#include <QMouseEvent>

CustSendPaperTabNoColl::CustSendPaperTabNoColl(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content is not resizable: layoutContent() sets its size itself, to the viewport's width
    // and the total height of the rows.
    setWidgetResizable(false);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("tableMemoCollContent"));
    setWidget(m_content);
}

CustSendPaperTabNoCollCell *CustSendPaperTabNoColl::dequeueReusableCell(const QString &identifier)
{
    // Any other identifier gives nullptr, and nothing is reused: each call makes a new cell.
    if (identifier != QLatin1String(CustSendPaperTabNoCollCell::TAG))
        return nullptr;
    auto *cell = new CustSendPaperTabNoCollCell(m_content);
    // Without this filter eventFilter() never sees the chip's press and release, so taps would
    // select nothing.
    cell->installEventFilter(this);
    return cell;
}

void CustSendPaperTabNoColl::reloadData()
{
    for (const Section &section : std::as_const(m_sections)) {
        for (const auto &item : section.items) {
            if (item) {
                // Hidden at once so the old chips vanish before the new ones are laid out. They
                // are deleted later because a reload can run inside the release event of one of
                // these very chips, so the chip must outlive that event.
                item->hide();
                item->deleteLater();
            }
        }
    }
    m_sections.clear();
    // Cleared so a press on an old chip cannot pair with a release on a new one.
    m_pressed = nullptr;
    if (dataSource) {
        const int sections = dataSource->numberOfSectionsInCollectionView(this);
        for (int s = 0; s < sections; ++s) {
            Section section;
            const int items = dataSource->collectionView_numberOfItemsInSection(this, s);
            for (int i = 0; i < items; ++i) {
                section.items << dataSource->collectionView_cellForItemAtIndexPath(this, s, i);
                // Without a delegate every chip is 80 x 40. Sizes stay index-aligned with items,
                // even where the data source gave a null cell.
                section.sizes << (delegate ? delegate->collectionView_layout_sizeForItemAtIndexPath(this, s, i)
                                           : QSize(80, 40));
            }
            m_sections << section;
        }
    }
    layoutContent();
}

int CustSendPaperTabNoColl::numberOfItems(int section) const
{
    return section >= 0 && section < m_sections.size() ? int(m_sections[section].items.size()) : 0;
}

CustSendPaperTabNoCollCell *CustSendPaperTabNoColl::cellForItem(int section, int item) const
{
    if (section < 0 || section >= m_sections.size() || item < 0 || item >= m_sections[section].items.size())
        return nullptr;
    return m_sections[section].items[item];
}

void CustSendPaperTabNoColl::selectItem(int section, int item)
{
    if (delegate && cellForItem(section, item))
        delegate->collectionView_didSelectItemAtIndexPath(this, section, item);
}

void CustSendPaperTabNoColl::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layoutContent();
}

void CustSendPaperTabNoColl::layoutContent()
{
    const int width = viewport()->width();
    int y = 0;
    for (const Section &section : std::as_const(m_sections)) {
        int x = 0;
        int lineHeight = 0;
        for (qsizetype i = 0; i < section.items.size(); ++i) {
            const QSize size = section.sizes[i];
            // A row wraps only once it already holds a chip, so a chip wider than the viewport
            // sits alone on its row. For example, at width 300 with 80-wide chips, x runs 0, 90,
            // 180; the next would end at 350, which is over 300, so it starts a new row.
            if (x > 0 && x + size.width() > width) {
                x = 0;
                y += lineHeight + kSpacing;
                lineHeight = 0;
            }
            // A null cell still takes up its slot in the row.
            if (CustSendPaperTabNoCollCell *cell = section.items[i]) {
                cell->setGeometry(x, y, size.width(), size.height());
                cell->show();
            }
            x += size.width() + kSpacing;
            lineHeight = std::max(lineHeight, size.height());
        }
        // An empty section adds no height.
        if (lineHeight > 0)
            y += lineHeight + kSpacing;
    }
    // Drops the spacing after the last row; with no rows the height is 0.
    m_content->resize(width, std::max(0, y - kSpacing));
}

bool CustSendPaperTabNoColl::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport's events come here too: only the chips count.
    auto *widget = qobject_cast<CustSendPaperTabNoCollCell *>(watched);
    if (!widget)
        return QScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressed = widget;
        // The press is consumed so the chip does not handle it itself.
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // A release outside the chip, or on a chip other than the one pressed, cancels the tap.
        const bool inside = widget->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint());
        const bool tapped = widget == m_pressed && inside;
        m_pressed = nullptr;
        if (tapped) {
            for (qsizetype s = 0; s < m_sections.size(); ++s) {
                const qsizetype i = m_sections[s].items.indexOf(widget);
                if (i >= 0) {
                    // The chip's place is found by searching, since a chip keeps no index of its
                    // own. selectItem() may reload, which deletes the chips later.
                    selectItem(int(s), int(i));
                    break;
                }
            }
        }
        // The release is consumed whether or not it made a tap.
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}
