#pragma once
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QScrollArea>
#include <QSize>

class MMShopCartCollView;

// What a collection of the cart screen shows: sections of items of given
// sizes, each section with an optional header and its insets.
class MMShopCartCollDataSource
{
public:
    virtual ~MMShopCartCollDataSource() = default;
    virtual int numberOfSectionsInCollectionView(const MMShopCartCollView *collection) const = 0;
    virtual int collectionView_numberOfItemsInSection(const MMShopCartCollView *collection, int section) const = 0;
    virtual QSize collectionView_sizeForItemAtIndexPath(const MMShopCartCollView *collection, int section,
                                                        int item) const = 0;
    virtual QSize collectionView_referenceSizeForHeaderInSection(const MMShopCartCollView *collection,
                                                                 int section) const = 0;
    virtual QMargins collectionView_insetForSectionAtIndex(const MMShopCartCollView *collection, int section) const = 0;
    // The section's header, asked for only when its size is not empty.
    virtual QWidget *collectionView_viewForSupplementaryElement(MMShopCartCollView *collection, int section) = 0;
    virtual QWidget *collectionView_cellForItemAtIndexPath(MMShopCartCollView *collection, int section, int item) = 0;
    virtual void collectionView_didSelectItemAtIndexPath(MMShopCartCollView *collection, int section, int item) = 0;
};

// A collection laid out as a default flow layout: per section its header,
// then the items left to right inside the section's insets, 10 points
// apart, wrapping onto new lines 10 points apart; the content scrolls
// vertically. A header is as high as the data source says and stands over
// the section's lines, as wide as a full line of its items. reloadData() asks the source afresh and makes new
// cells. A tap on a cell selects it.
class MMShopCartCollView : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr int kItemSpacing = 10;
    static constexpr int kLineSpacing = 10;

    explicit MMShopCartCollView(QWidget *parent = nullptr);

    MMShopCartCollDataSource *dataSource = nullptr; // not owned

    void reloadData();

    // What the last reload shows.
    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfItems(int section) const;
    QWidget *headerView(int section) const;
    QWidget *cellForItem(int section, int item) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Section
    {
        QPointer<QWidget> header;
        QSize headerSize;
        QMargins inset;
        QList<QPointer<QWidget>> cells;
        QList<QSize> sizes;
    };
    void layoutContent();
    QWidget *m_content = nullptr;
    QList<Section> m_sections;
};
