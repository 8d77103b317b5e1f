#pragma once
#include "model/FoodItem.h"
#include "model/PackageGroup.h"
#include "model/PackageItem.h"
#include "model/SelPkgItemInfo.h"
#include "package/PackageGridView.h"

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

class PackageGridCell;

// What a set meal's item grid shows, for both presentations: one section
// per choice group of the set meal (foodInfo), one cell per item of the
// group, each read afresh from the dish and the cart line when the grid
// asks; and what a press of a cell's button does (the choice rules on the
// line's chosen items, then a redraw of the screen). The kind-list and
// page-mode data sources (FoodInfoPkgDataSource, MMPackageDataSource) add
// their line, their screen and the cell's callback.
//
// The references to the dish, the line and the screen are not owning: the
// screen keeps them, and this data source, alive while the grid shows.
class PackageGridSource : public PackageGridView::DataSource, public std::enable_shared_from_this<PackageGridSource>
{
public:
    std::weak_ptr<FoodItem> foodInfo;

    int numberOfSectionsInCollectionView(PackageGridView *collectionView) override;
    int collectionView_numberOfItemsInSection(PackageGridView *collectionView, int section) override;
    QWidget *collectionView_cellForItemAtIndexPath(PackageGridView *collectionView, int section, int item) override;
    QWidget *collectionView_viewForSupplementaryElementOfKind(PackageGridView *collectionView, const QString &kind,
                                                              int section) override;

    // The group's name; without one "N选M" (N its number of items, M the
    // whole part of canSelNum) when canSelNum is above 0, else "可选项".
    static QString headerText(const PackageGroup &group);
    // "￥", the stored extra price, "/" and the unit name.
    static QString priceText(const PackageItem &item);
    // The item's picture: the file named after the item's dish name with
    // ".jpg" in the picture folder; "image_error.png" when the name is no
    // single file name or no image can be read from the file.
    static QImage pictureOf(const PackageItem &item);
    // The entry a cell of the item stands for: the first entry of the
    // chosen list whose item is that very item record, or else a fresh
    // entry of quantity 0 that is not added to the list.
    static SelPkgItemInfoPtr entryFor(const PackageItemPtr &item, const std::vector<SelPkgItemInfoPtr> &chosen,
                                      bool *isChosen = nullptr);

protected:
    PackageGridSource(const char *cellTag, const char *headerTag);

    // The line's chosen items (kept alive by the line), or nothing.
    virtual std::shared_ptr<std::vector<SelPkgItemInfoPtr>> chosenItems() const = 0;
    // Makes this data source the cell's callback.
    virtual void setInterface(PackageGridCell *cell) = 0;
    // Redraws the screen (its viewWillAppear with false).
    virtual void redraw() = 0;

    // A button of a cell: the choice rules, then the redraw, whatever the
    // press changed.
    void onCellBtnClick(int tag, const SelPkgItemInfoPtr &selPackageItem);

private:
    PackageGroupPtr groupAt(int section) const;
    PackageItemPtr itemAt(int section, int item) const;

    const char *m_cellTag;
    const char *m_headerTag;
};
