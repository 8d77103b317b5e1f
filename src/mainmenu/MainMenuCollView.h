#pragma once
#include "mainmenu/MainMenuCellQueue.h"
#include "mainmenu/MainMenuIndexPath.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QScrollArea>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The kind-list menu's dish grids (the main grid and the search results):
// sections one under the other, each a run of equal tiles laid out left to
// right in lines, scrolling vertically.
//
// Only the tiles in view exist: the grid asks its data source for a tile
// each time one comes into view (at reloadData, on scrolling and on a
// resize), in index order, and puts the tiles that leave the view back into
// a queue of their identifier for dequeueReusableCell. So filling a tile is
// also when the data source learns which dishes and kinds are on display,
// as the tablet's collection view tells its data source. A reload never
// deletes a tile (it may run inside a tap on one).
class MainMenuCollView : public QScrollArea
{
    Q_OBJECT
public:
    class DataSource
    {
    public:
        virtual ~DataSource() = default;
        virtual int numberOfSectionsInCollectionView(MainMenuCollView *collectionView) = 0;
        virtual int collectionView_numberOfItemsInSection(MainMenuCollView *collectionView, int section) = 0;
        virtual QWidget *collectionView_cellForItemAtIndexPath(MainMenuCollView *collectionView,
                                                               const MainMenuIndexPath &indexPath) = 0;
    };
    // The flow layout's answers; every tile of a section has the size of its
    // first tile. A spacing below 0 keeps the grid's own.
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual QSize collectionView_layout_sizeForItemAtIndexPath(MainMenuCollView *collectionView,
                                                                   const MainMenuIndexPath &indexPath) = 0;
        virtual int collectionView_layout_minimumLineSpacingForSectionAtIndex(MainMenuCollView *, int) { return -1; }
        virtual int collectionView_layout_minimumInteritemSpacingForSectionAtIndex(MainMenuCollView *, int)
        {
            return -1;
        }
        virtual void collectionView_willDisplayCell_forItemAtIndexPath(MainMenuCollView *collectionView,
                                                                       QWidget *cell,
                                                                       const MainMenuIndexPath &indexPath)
        {
        }
    };

    using Factory = MainMenuCellQueue::Factory;

    explicit MainMenuCollView(QWidget *parent = nullptr);

    void setDataSource(std::weak_ptr<DataSource> dataSource) { m_dataSource = std::move(dataSource); }
    void setDelegate(std::weak_ptr<Delegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<DataSource> dataSource() const { return m_dataSource.lock(); }
    std::shared_ptr<Delegate> delegate() const { return m_delegate.lock(); }

    // The grid's own values, kept where the delegate gives none.
    QSize itemSize = QSize(100, 100);
    int lineSpacing = 1;
    int interitemSpacing = 1;
    QMargins sectionInset = QMargins(4, 4, 4, 4);

    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_background; }
    // The tile's background, then the grid's, made clear (what both layout
    // delegates do before a tile is shown); either may be nullptr.
    static void clearBackgrounds(MainMenuCollView *grid, QWidget *cell);

    void registerCell(const QString &identifier, Factory factory);
    // A tile of that identifier from the queue, or a new one; nullptr for an
    // identifier nothing was registered under.
    QWidget *dequeueReusableCell(const QString &identifier, const MainMenuIndexPath &indexPath);

    // Asks the data source afresh for the sections, their counts and the
    // tiles in view. Without a data source the grid is empty.
    void reloadData();

    // What the last reload counted.
    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfItems(int section) const;
    // The item's frame in the grid's content; an empty rect for an item the
    // grid does not have.
    QRect rectForItem(const MainMenuIndexPath &indexPath) const;
    // Scrolls so that the item stands at the top edge of the view (as far as
    // the content allows); an item the grid does not have leaves it as it is.
    void scrollToItemAtTop(const MainMenuIndexPath &indexPath);

    // The tiles in view, in index order.
    QList<std::pair<MainMenuIndexPath, QWidget *>> visibleCells() const;
    QWidget *cellForItem(const MainMenuIndexPath &indexPath) const;

    int contentOffsetY() const;
    void setContentOffsetY(int y);
    int contentHeight() const { return m_contentHeight; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Section
    {
        int top = 0;     // in content coordinates
        int height = 0;
        int count = 0;
        int columns = 1;
        QSize size;
        int lineSpacing = 0;
        int interitemSpacing = 0;
    };
    static quint64 key(const MainMenuIndexPath &indexPath)
    {
        return (quint64(quint32(indexPath.section)) << 32) | quint32(indexPath.row);
    }
    void layoutSections();
    void updateVisible();

    QWidget *m_content = nullptr;
    std::weak_ptr<DataSource> m_dataSource;
    std::weak_ptr<Delegate> m_delegate;
    QColor m_background = Qt::transparent;
    MainMenuCellQueue m_cells;
    std::vector<Section> m_sections;
    int m_contentHeight = 0;
    QList<std::pair<MainMenuIndexPath, QPointer<QWidget>>> m_visible; // in index order
    bool m_updating = false;
};
