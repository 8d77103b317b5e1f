/*
 * Lays out a scrollable grid of sections from a data source and a size delegate, reusing widgets
 * between reloads. reloadData first puts every shown header and cell back into a queue of its
 * identifier, then rebuilds the sections by asking the data source. The data source's dequeue
 * calls go through take(), which hands back a queued widget before making a new one from the
 * registered factory. Whatever is still queued afterwards is hidden and deleted later.
 * layoutContent places the result and runs again on every resize, so cell sizes are fixed at
 * reload while positions follow the viewport width.
 */
#include "package/PackageGridView.h"

#include "foundation/MenuTools.h"

#include <QScrollBar>

namespace {
// Property in which take() stores each made widget's identifier, so reloadData can return the
// widget to the queue it came from.
const char *const kIdentifier = "packageGridIdentifier";
}

PackageGridView::PackageGridView(QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("collPkgInfo"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content widget is not resized by the scroll area; layoutContent sets its width to the
    // viewport and its height to the sections' total, and that height is what scrolls.
    setWidgetResizable(false);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("collPkgInfoContent"));
    setWidget(m_content);
    // The area behind the grid shows through.
    m_content->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

void PackageGridView::registerCell(const QString &identifier, Factory factory)
{
    m_cellFactories.insert(identifier, std::move(factory));
}

void PackageGridView::registerHeader(const QString &identifier, Factory factory)
{
    m_headerFactories.insert(identifier, std::move(factory));
}

// Queued widgets may have been deleted since they were queued (their QPointer reads null), so
// those are skipped until a live one turns up. It returns nullptr when nothing is registered under
// the identifier, or when the factory is empty or returns nullptr.
QWidget *PackageGridView::take(const QString &identifier, bool header)
{
    auto &queue = header ? m_headerQueue[identifier] : m_cellQueue[identifier];
    while (!queue.isEmpty()) {
        QPointer<QWidget> used = queue.takeFirst();
        if (used)
            return used;
    }
    const auto &factories = header ? m_headerFactories : m_cellFactories;
    const auto it = factories.constFind(identifier);
    if (it == factories.constEnd() || !*it)
        return nullptr;
    QWidget *made = (*it)(m_content);
    if (!made)
        return nullptr;
    // The parent is set again because a factory may ignore the one it was given; in Qt a
    // reparented widget stays hidden until layoutContent shows it.
    made->setParent(m_content);
    made->setProperty(kIdentifier, identifier);
    return made;
}

QWidget *PackageGridView::dequeueReusableCell(const QString &identifier) { return take(identifier, false); }

QWidget *PackageGridView::dequeueReusableSupplementaryView(const QString &kind, const QString &identifier)
{
    // Section headers are the only supplementary kind; any other kind gives nullptr.
    if (kind != ElementKindSectionHeader)
        return nullptr;
    return take(identifier, true);
}

void PackageGridView::reloadData()
{
    // Everything shown goes back to its queue; what stays unused afterwards
    // is hidden and deleted later (a cell may be running the button action
    // that led here).
    for (const Section &section : std::as_const(m_sections)) {
        if (section.header)
            m_headerQueue[section.header->property(kIdentifier).toString()].append(section.header);
        for (const QPointer<QWidget> &cell : section.cells) {
            if (cell)
                m_cellQueue[cell->property(kIdentifier).toString()].append(cell);
        }
    }
    // Cleared before the data source is asked, so during reloadData's calls numberOfItems,
    // headerView and cellForItem report nothing.
    m_sections.clear();

    const std::shared_ptr<DataSource> source = m_dataSource.lock();
    const std::shared_ptr<DelegateFlowLayout> layout = m_delegate.lock();
    // A negative count from the data source counts as 0, and so does a missing data source.
    const int sections = source ? std::max(0, source->numberOfSectionsInCollectionView(this)) : 0;
    for (int s = 0; s < sections; ++s) {
        Section section;
        section.header = source->collectionView_viewForSupplementaryElementOfKind(this, ElementKindSectionHeader, s);
        const int items = std::max(0, source->collectionView_numberOfItemsInSection(this, s));
        for (int i = 0; i < items; ++i) {
            section.cells.append(source->collectionView_cellForItemAtIndexPath(this, s, i));
            // Without a delegate every cell is 50 x 50, unscaled.
            section.sizes.append(layout ? layout->collectionView_layout_sizeForItemAtIndexPath(this, s, i)
                                        : QSize(50, 50));
        }
        m_sections.append(section);
    }

    // take() removed every widget the data source claimed, so only widgets no section uses are
    // left here; the queues end empty.
    for (auto *queue : {&m_cellQueue, &m_headerQueue}) {
        for (auto it = queue->begin(); it != queue->end(); ++it) {
            for (const QPointer<QWidget> &unused : std::as_const(it.value())) {
                if (unused) {
                    unused->hide();
                    unused->deleteLater();
                }
            }
            it.value().clear();
        }
    }
    layoutContent();
}

int PackageGridView::numberOfItems(int section) const
{
    return section >= 0 && section < m_sections.size() ? int(m_sections[section].cells.size()) : 0;
}

QWidget *PackageGridView::headerView(int section) const
{
    return section >= 0 && section < m_sections.size() ? m_sections[section].header.data() : nullptr;
}

QWidget *PackageGridView::cellForItem(int section, int item) const
{
    if (section < 0 || section >= m_sections.size())
        return nullptr;
    const Section &s = m_sections[section];
    return item >= 0 && item < s.cells.size() ? s.cells[item].data() : nullptr;
}

void PackageGridView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layoutContent();
}

void PackageGridView::layoutContent()
{
    const float sx = MenuTools::scaleX();
    const float sy = MenuTools::scaleY();
    const int width = viewport()->width();
    const int inset = qRound(kInset * sx);
    const int spacing = qRound(kSpacing * sx);
    const int lineSpacing = qRound(kSpacing * sy);
    const int headerHeight = qRound(kHeaderHeight * sy);
    int y = 0;
    for (const Section &section : std::as_const(m_sections)) {
        if (section.header) {
            section.header->setGeometry(0, y, width, headerHeight);
            section.header->show();
        }
        // The header height is reserved even when the section has no header widget.
        y += headerHeight;
        int x = inset;
        int rowHeight = 0;
        for (qsizetype i = 0; i < section.cells.size(); ++i) {
            const QSize size = section.sizes[i];
            // A cell wraps only if it is not first in its row, so a cell wider than the view still
            // gets a row of its own. Example at scale 1 with a width of 310 and cells 140 wide:
            // cells land at x 6 and 156 (156 + 140 = 296 ≤ 304), and the third wraps because 306 +
            // 140 > 304.
            if (x > inset && x + size.width() > width - inset) {
                x = inset;
                y += rowHeight + lineSpacing;
                rowHeight = 0;
            }
            // A null cell still takes up its slot and its size.
            if (QWidget *cell = section.cells[i]) {
                cell->setGeometry(x, y, size.width(), size.height());
                cell->show();
            }
            x += size.width() + spacing;
            rowHeight = std::max(rowHeight, size.height());
        }
        // An empty section adds only its header height.
        if (!section.cells.isEmpty())
            y += rowHeight + lineSpacing;
    }
    m_content->resize(width, std::max(y, 1));
}
