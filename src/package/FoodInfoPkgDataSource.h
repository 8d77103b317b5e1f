#pragma once
#include "cart/ShopCartInfo.h"
#include "package/FoodInfoPkgCollCell.h"
#include "package/PackageGridSource.h"

#include <QPointer>
#include <memory>

class MenuFoodInfoPakViewCtl;

// The data source of the kind-list set-meal grid: the set meal's groups and
// items for a line of the waiter cart, and the cells' callback.
class FoodInfoPkgDataSource : public FoodInfoPkgCollCell::FoodInfoPkgCollCellInerface, public PackageGridSource
{
public:
    FoodInfoPkgDataSource();

    // Not owned, like foodInfo.
    std::weak_ptr<ShopCartInfo> shopCartInfo;
    QPointer<MenuFoodInfoPakViewCtl> controller;

    // The choice rules on the line's chosen items, then the screen redrawn.
    void onFoodInfoPkgCollCellBtnClick(int tag, const SelPkgItemInfoPtr &selPackageItem) override;

protected:
    std::shared_ptr<std::vector<SelPkgItemInfoPtr>> chosenItems() const override;
    void setInterface(PackageGridCell *cell) override;
    void redraw() override;
};
