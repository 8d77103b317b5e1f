/*
 * A scroll area that lays out sections of equal-sized tiles in rows and creates only the tiles in
 * view. reloadData asks the data source for the section and item counts. layoutSections computes
 * each section's top, columns and height, using the delegate's size and spacings where it gives
 * them. updateVisible maps the scroll offset to index paths, keeps tiles that stay in view and
 * recycles the rest through the cell queue. Scrolling, resizing and setContentOffsetY all end in
 * updateVisible.
 */
#include "mainmenu/MainMenuCollView.h"

#include <QPalette>
#include <QScrollBar>

#include <algorithm>

MainMenuCollView::MainMenuCollView(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The content widget is sized by layoutSections rather than by the scroll area, so its height
    // follows the computed layout.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A thin bar, so that the tiles keep the width.
    verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
        " QScrollBar::handle:vertical { background: rgba(0, 0, 0, 70); border-radius: 3px; min-height: 40px; }"
        " QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        " QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("collContent"));
    setWidget(m_content);
    setBackgroundColor(Qt::transparent);
    // Every scroll reruns the visibility pass, so tiles appear as their rows enter the viewport.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateVisible(); });
}

void MainMenuCollView::setBackgroundColor(const QColor &color)
{
    // Returns early only when both the stored colour and the content's palette already match, so a
    // palette changed elsewhere is set again.
    if (color == m_background && m_content && m_content->palette().color(QPalette::Window) == color)
        return;
    m_background = color;
    for (QWidget *w : {static_cast<QWidget *>(this), viewport(), m_content}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, color);
        w->setPalette(pal);
        // A transparent colour turns auto-fill off, so whatever lies behind the grid shows
        // through.
        w->setAutoFillBackground(color.alpha() > 0);
    }
}

void MainMenuCollView::clearBackgrounds(MainMenuCollView *grid, QWidget *cell)
{
    if (cell)
        cell->setAutoFillBackground(false);
    if (grid)
        grid->setBackgroundColor(Qt::transparent);
}

void MainMenuCollView::registerCell(const QString &identifier, Factory factory)
{
    m_cells.registerCell(identifier, std::move(factory));
}

QWidget *MainMenuCollView::dequeueReusableCell(const QString &identifier, const MainMenuIndexPath &)
{
    // The index path is ignored. Any pooled tile of the identifier is returned, or a new hidden
    // child of the content is made when the pool is empty.
    return m_cells.dequeue(identifier, m_content);
}

int MainMenuCollView::numberOfItems(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return 0;
    return m_sections[size_t(section)].count;
}

void MainMenuCollView::reloadData()
{
    // Last tile first, so that each place in view gets its own tile again.
    for (auto it = m_visible.crbegin(); it != m_visible.crend(); ++it)
        m_cells.recycle(it->second);
    m_visible.clear();
    m_sections.clear();
    // With no live data source, the grid is laid out empty. A negative count from the source is
    // clamped to zero.
    if (const std::shared_ptr<DataSource> source = m_dataSource.lock()) {
        const int sections = std::max(0, source->numberOfSectionsInCollectionView(this));
        m_sections.resize(size_t(sections));
        for (int s = 0; s < sections; ++s)
            m_sections[size_t(s)].count = std::max(0, source->collectionView_numberOfItemsInSection(this, s));
    }
    layoutSections();
    updateVisible();
}

void MainMenuCollView::layoutSections()
{
    const std::shared_ptr<Delegate> delegate = m_delegate.lock();
    const int width = viewport()->width();
    int y = 0;
    for (int s = 0; s < int(m_sections.size()); ++s) {
        Section &section = m_sections[size_t(s)];
        section.top = y;
        // The view's own item size and spacings come first. The delegate's answers replace them
        // only when the size is valid or the spacing is not negative.
        section.size = itemSize;
        section.lineSpacing = lineSpacing;
        section.interitemSpacing = interitemSpacing;
        if (delegate) {
            if (section.count > 0) {
                // Only the first item's size is asked for, so all tiles of a section share it.
                const QSize size = delegate->collectionView_layout_sizeForItemAtIndexPath(this, {s, 0});
                if (size.isValid())
                    section.size = size;
            }
            const int line = delegate->collectionView_layout_minimumLineSpacingForSectionAtIndex(this, s);
            if (line >= 0)
                section.lineSpacing = line;
            const int inter = delegate->collectionView_layout_minimumInteritemSpacingForSectionAtIndex(this, s);
            if (inter >= 0)
                section.interitemSpacing = inter;
        }
        const int room = width - sectionInset.left() - sectionInset.right();
        const int step = std::max(1, section.size.width() + section.interitemSpacing);
        // Adding one spacing to the room counts spacing only between columns. Example: width 700,
        // no insets, tiles 160 wide with spacing 10 give (700 + 10) / 170 = 4 columns. There is at
        // least one column even when a tile is wider than the view.
        section.columns = std::max(1, (room + section.interitemSpacing) / step);
        if (section.count == 0) {
            section.height = 0; // an empty section takes no room
        } else {
            // Rounds up. Nine items in 4 columns make 3 lines; with tiles 200 high and line
            // spacing 10, the height is 600 + 20 plus the insets.
            const int lines = (section.count + section.columns - 1) / section.columns;
            section.height = sectionInset.top() + lines * section.size.height()
                + (lines - 1) * section.lineSpacing + sectionInset.bottom();
        }
        y += section.height;
    }
    m_contentHeight = y;
    // The content is at least as tall as the viewport, while m_contentHeight keeps the laid-out
    // height.
    m_content->resize(width, std::max(y, viewport()->height()));
}

QRect MainMenuCollView::rectForItem(const MainMenuIndexPath &indexPath) const
{
    if (indexPath.section < 0 || indexPath.section >= int(m_sections.size()))
        return {};
    const Section &section = m_sections[size_t(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= section.count)
        return {};
    const int line = indexPath.row / section.columns;
    const int column = indexPath.row % section.columns;
    const int x = sectionInset.left() + column * (section.size.width() + section.interitemSpacing);
    const int y = section.top + sectionInset.top() + line * (section.size.height() + section.lineSpacing);
    return QRect(QPoint(x, y), section.size);
}

void MainMenuCollView::updateVisible()
{
    // Stops re-entry, since a scroll-bar change made during this pass comes back through
    // valueChanged.
    if (m_updating)
        return;
    m_updating = true;
    const int top = contentOffsetY();
    const int bottom = top + viewport()->height();

    // The items in view, in index order.
    QList<MainMenuIndexPath> wanted;
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const Section &section = m_sections[size_t(s)];
        // Sections wholly above the viewport are skipped. Because sections stack in order, the
        // first section starting below the viewport ends the search.
        if (section.count == 0 || section.top + section.height <= top)
            continue;
        if (section.top >= bottom)
            break;
        const int pitch = section.size.height() + section.lineSpacing;
        const int firstY = section.top + sectionInset.top();
        const int lines = (section.count + section.columns - 1) / section.columns;
        // Jumps to the starting line by division instead of walking from the section's top. A
        // viewport above the first line gives a negative quotient, which clamps to 0.
        int fromLine = pitch > 0 ? (top - firstY) / pitch : 0;
        fromLine = std::clamp(fromLine, 0, lines - 1);
        for (int line = fromLine; line < lines; ++line) {
            const int y = firstY + line * pitch;
            if (y >= bottom)
                break;
            // Division can land on a line whose tiles end in the spacing gap above the viewport;
            // such a line is skipped.
            if (y + section.size.height() <= top)
                continue;
            for (int c = 0; c < section.columns; ++c) {
                const int item = line * section.columns + c;
                if (item >= section.count)
                    break;
                wanted.append({s, item});
            }
        }
    }

    // Tiles that already show a wanted path are kept by key. All others go back to the pool before
    // new tiles are asked for, so the data source can reuse them in this same pass.
    QHash<quint64, QPointer<QWidget>> kept;
    for (const auto &[path, cell] : m_visible) {
        if (cell && wanted.contains(path))
            kept.insert(key(path), cell);
        else
            m_cells.recycle(cell);
    }
    m_visible.clear();
    const std::shared_ptr<DataSource> source = m_dataSource.lock();
    const std::shared_ptr<Delegate> delegate = m_delegate.lock();
    for (const MainMenuIndexPath &path : wanted) {
        QPointer<QWidget> cell = kept.value(key(path));
        if (!cell && source) {
            // Only paths without a kept tile ask the data source, and only those new tiles receive
            // the willDisplay call.
            cell = source->collectionView_cellForItemAtIndexPath(this, path);
            if (cell && cell->parentWidget() != m_content)
                cell->setParent(m_content);
            if (cell && delegate)
                delegate->collectionView_willDisplayCell_forItemAtIndexPath(this, cell, path);
        }
        if (!cell)
            continue;
        // Kept tiles get their geometry again too, so a relayout after a resize moves them.
        cell->setGeometry(rectForItem(path));
        cell->show();
        m_visible.append({path, cell});
    }
    m_updating = false;
}

QList<std::pair<MainMenuIndexPath, QWidget *>> MainMenuCollView::visibleCells() const
{
    QList<std::pair<MainMenuIndexPath, QWidget *>> cells;
    for (const auto &[path, cell] : m_visible) {
        if (cell)
            cells.append({path, cell.data()});
    }
    return cells;
}

QWidget *MainMenuCollView::cellForItem(const MainMenuIndexPath &indexPath) const
{
    for (const auto &[path, cell] : m_visible) {
        // Finds only tiles currently in view; a path scrolled out of view gives nullptr.
        if (path == indexPath)
            return cell;
    }
    return nullptr;
}

int MainMenuCollView::contentOffsetY() const { return verticalScrollBar()->value(); }

void MainMenuCollView::setContentOffsetY(int y)
{
    verticalScrollBar()->setValue(y);
    updateVisible(); // also when the value did not change
}

void MainMenuCollView::scrollToItemAtTop(const MainMenuIndexPath &indexPath)
{
    const QRect rect = rectForItem(indexPath);
    // An invalid index path gives an empty rectangle, and nothing scrolls.
    if (rect.isEmpty())
        return;
    // The scroll bar clamps the value to its range, so items near the end may not reach the top.
    setContentOffsetY(rect.top());
}

void MainMenuCollView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // A width change can change the column count, so the layout is redone before the visible tiles
    // are placed again.
    layoutSections();
    updateVisible();
}
