#pragma once
#include "cart/MMShopCartInfo.h"
#include "package/MMPackageCollCell.h"
#include "package/PackageGridSource.h"

#include <QPointer>
#include <memory>

class MMPackageViewCtl;

// The data source of the page-mode set-meal grid: the set meal's groups and
// items for a line of the guest cart, and the cells' callback.
class MMPackageDataSource : public MMPackageCollCell::MMPackageCollCellInerface, public PackageGridSource
{
public:
    MMPackageDataSource();

    // Not owned, like foodInfo.
    std::weak_ptr<MMShopCartInfo> shopCartInfo;
    QPointer<MMPackageViewCtl> controller;

    // The choice rules on the line's chosen items, then the screen redrawn.
    void onMMPackageCollCellBtnClick(int tag, const SelPkgItemInfoPtr &selPackageItem) override;

protected:
    std::shared_ptr<std::vector<SelPkgItemInfoPtr>> chosenItems() const override;
    void setInterface(PackageGridCell *cell) override;
    void redraw() override;
};
