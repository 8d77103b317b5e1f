/*
 * Binds the page-mode set-meal grid to one guest-cart line. Cell presses go to the base's
 * onCellBtnClick, and the overrides supply the line's chosen items, wire each cell back to this
 * source and refill the screen.
 */
#include "package/MMPackageDataSource.h"

#include "package/MMPackageViewCtl.h"
#include "package/MMPackageCollHeader.h"

MMPackageDataSource::MMPackageDataSource()
    : PackageGridSource(MMPackageCollCell::TAG, MMPackageCollHeader::TAG)
{
}

void MMPackageDataSource::onMMPackageCollCellBtnClick(int tag, const SelPkgItemInfoPtr &selPackageItem)
{
    onCellBtnClick(tag, selPackageItem);
}

std::shared_ptr<std::vector<SelPkgItemInfoPtr>> MMPackageDataSource::chosenItems() const
{
    const std::shared_ptr<MMShopCartInfo> line = shopCartInfo.lock();
    if (!line)
        return {};
    // Points at the item array while sharing the line's ownership, so the array lives as long as
    // the result; empty when the line is gone.
    return std::shared_ptr<std::vector<SelPkgItemInfoPtr>>(line, &line->selPackageItemArr);
}

void MMPackageDataSource::setInterface(PackageGridCell *cell)
{
    auto *own = qobject_cast<MMPackageCollCell *>(cell);
    if (!own)
        return;
    // Absent unless this data source is held by a shared pointer.
    const std::shared_ptr<PackageGridSource> self = weak_from_this().lock();
    own->interface = std::static_pointer_cast<MMPackageDataSource>(self);
}

void MMPackageDataSource::redraw()
{
    if (controller)
        controller->viewWillAppear(false);
}
