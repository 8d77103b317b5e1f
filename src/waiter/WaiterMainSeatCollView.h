#pragma once
#include "mainmenu/MainMenuCellQueue.h"

#include <QHash>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QScrollArea>
#include <QSize>
#include <QString>
#include <functional>
#include <utility>

// The waiter main screen's desk grid: one section of equal tiles laid out
// left to right in lines that wrap at the grid's width, scrolling
// vertically.
//
// Only the tiles in view exist: the grid asks its data source for a tile
// each time an item comes into view (at reloadData, on scrolling and on a
// resize) and puts the tiles that leave the view back into a queue of their
// identifier for dequeueReusableCell, so that a dining room of any size
// costs the tiles of one view. reloadItems fills again only the given items
// that are in view. A reload never deletes a tile (it may run inside a tap
// on one). A tap (press and release inside one tile) selects its item.
class WaiterMainSeatCollView : public QScrollArea
{
    Q_OBJECT
public:
    class DataSource
    {
    public:
        virtual ~DataSource() = default;
        virtual int collectionView_numberOfItemsInSection(WaiterMainSeatCollView *collectionView, int section) = 0;
        // A tile for the item, usually from dequeueReusableCell, filled.
        virtual QWidget *collectionView_cellForItemAtIndexPath(WaiterMainSeatCollView *collectionView, int section,
                                                               int item) = 0;
    };
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void collectionView_didSelectItemAtIndexPath(WaiterMainSeatCollView *collectionView, int section,
                                                             int item) = 0;
    };
    using Factory = MainMenuCellQueue::Factory;

    explicit WaiterMainSeatCollView(QWidget *parent = nullptr);
    ~WaiterMainSeatCollView() override;

    // Referred to, not owned.
    DataSource *dataSource() const { return m_dataSource; }
    void setDataSource(DataSource *dataSource) { m_dataSource = dataSource; }
    Delegate *delegate() const { return m_delegate; }
    void setDelegate(Delegate *delegate) { m_delegate = delegate; }

    QSize itemSize = QSize(100, 40);
    int interitemSpacing = 10;
    int lineSpacing = 10;
    QMargins sectionInset = QMargins(0, 0, 0, 0);

    void registerCell(const QString &identifier, Factory factory);
    // A tile of that identifier put back earlier, or a new one (a hidden
    // child of the grid's content); nullptr for an identifier nothing was
    // registered under.
    QWidget *dequeueReusableCell(const QString &identifier);

    // Asks the data source afresh for the count and the tiles in view.
    void reloadData();
    // Asks the data source afresh for the tiles of these items, where they
    // are in view; the count and the other tiles stay.
    void reloadItems(const QList<int> &items);

    // What the last reload counted.
    int numberOfItems() const { return m_count; }
    // The item's tile while it is in view, else nullptr.
    QWidget *cellForItem(int item) const;
    // The items in view, in order.
    QList<int> indexPathsForVisibleItems() const;
    // The item's frame in the grid's content; an empty rect for an item the
    // grid does not have.
    QRect rectForItem(int item) const;
    // Scrolls as little as brings the item whole into view.
    void scrollToItem(int item);
    // As a tap on the item.
    void selectItem(int item);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int columns() const;
    // The content's size for the count and the current width.
    void layoutContent();
    // Makes the tiles of the items in view; refill asks the data source for
    // the tiles that stay in view too.
    void updateVisible(bool refill);
    // The data source's tile for the item, placed and shown.
    QWidget *makeCell(int item);
    // Puts a tile into the queue of its identifier.
    void recycle(QWidget *cell);
    void hideReleased(const QList<QPointer<QWidget>> &released);

    QWidget *m_content = nullptr;
    DataSource *m_dataSource = nullptr;
    Delegate *m_delegate = nullptr;
    MainMenuCellQueue m_cells; // the tiles out of view, by identifier
    QList<std::pair<int, QPointer<QWidget>>> m_visible; // in item order
    QPointer<QWidget> m_pressed;
    int m_count = 0;
    int m_columns = 1;
    bool m_updating = false;
};
