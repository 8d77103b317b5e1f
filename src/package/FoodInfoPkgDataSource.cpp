/*
 * Binds the kind-list set-meal grid to one waiter-cart line. Cell presses go to the base's
 * onCellBtnClick, and the overrides give the base the line's chosen items, wire each cell back to
 * this source and refill the screen.
 */
#include "package/FoodInfoPkgDataSource.h"

#include "package/MenuFoodInfoPakViewCtl.h"
#include "package/FoodInfoPkgCollHeader.h"

FoodInfoPkgDataSource::FoodInfoPkgDataSource()
    : PackageGridSource(FoodInfoPkgCollCell::TAG, FoodInfoPkgCollHeader::TAG)
{
}

void FoodInfoPkgDataSource::onFoodInfoPkgCollCellBtnClick(int tag, const SelPkgItemInfoPtr &selPackageItem)
{
    onCellBtnClick(tag, selPackageItem);
}

std::shared_ptr<std::vector<SelPkgItemInfoPtr>> FoodInfoPkgDataSource::chosenItems() const
{
    const std::shared_ptr<ShopCartInfo> line = shopCartInfo.lock();
    if (!line)
        return {};
    // An aliasing pointer: it aims at the item array but shares ownership of the whole line, so
    // the array lives while the result is held; empty once the line is gone.
    return std::shared_ptr<std::vector<SelPkgItemInfoPtr>>(line, &line->selPackageItemArr);
}

void FoodInfoPkgDataSource::setInterface(PackageGridCell *cell)
{
    auto *own = qobject_cast<FoodInfoPkgCollCell *>(cell);
    if (!own)
        return;
    // Absent unless this data source is held by a shared pointer.
    const std::shared_ptr<PackageGridSource> self = weak_from_this().lock();
    own->interface = std::static_pointer_cast<FoodInfoPkgDataSource>(self);
}

void FoodInfoPkgDataSource::redraw()
{
    if (controller)
        controller->viewWillAppear(false);
}
