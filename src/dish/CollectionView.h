#pragma once
#include "dish/CellScrollArea.h"

#include <QColor>
#include <QMargins>

class CollectionView;

// What a collection shows: items made as cell widgets by the data source
// (usually through CollectionView::dequeueReusableCell).
class CollectionViewDataSource
{
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSectionsInCollectionView(CollectionView *collectionView) { return 1; }
    virtual int collectionView_numberOfItemsInSection(CollectionView *collectionView, int section) = 0;
    virtual QWidget *collectionView_cellForItemAtIndexPath(CollectionView *collectionView, int section,
                                                           int item) = 0;
};

// The flow layout's delegate: item sizes, the step before a cell is shown
// and what a tap on an item does.
class CollectionViewDelegate
{
public:
    virtual ~CollectionViewDelegate() = default;
    // An empty size takes the collection's itemSize.
    virtual QSize collectionView_layout_sizeForItemAtIndexPath(CollectionView *collectionView, int section,
                                                               int item)
    {
        return {};
    }
    virtual void collectionView_willDisplayCell_forItemAtIndexPath(CollectionView *collectionView, QWidget *cell,
                                                                   int section, int item)
    {
    }
    virtual void collectionView_didSelectItemAtIndexPath(CollectionView *collectionView, int section, int item) {}
};

// Items laid out left to right in lines that wrap at the collection's width,
// scrolling vertically. It refers to its data source and delegate without
// owning them; reloadData() asks them afresh. A tap (press and release
// inside an item) selects the item.
class CollectionView : public CellScrollArea
{
    Q_OBJECT
public:
    explicit CollectionView(QWidget *parent = nullptr);

    CollectionViewDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(CollectionViewDataSource *dataSource) { m_dataSource = dataSource; }
    CollectionViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(CollectionViewDelegate *delegate) { m_delegate = delegate; }

    QSize itemSize = QSize(100, 40);
    int interitemSpacing = 10;
    int lineSpacing = 10;
    QMargins sectionInset = QMargins(0, 0, 0, 0);

    // The collection's own background (a clear one lets its parent show).
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_background; }

    void reloadData();

    // What the last reload shows, sections flattened in order.
    int numberOfItems() const { return int(cells().size()); }
    QWidget *cellForItem(int item) const { return cellAt(item); }
    // As a tap on the item.
    void selectItem(int item);

protected:
    void layoutCells() override;
    void cellTapped(int index) override { selectItem(index); }

private:
    CollectionViewDataSource *m_dataSource = nullptr;
    CollectionViewDelegate *m_delegate = nullptr;
    QColor m_background = Qt::transparent;
};
