#pragma once
#include "model/PackageItem.h"

#include <memory>

// One chosen set-meal item of a cart line; refers to the catalogue's own item.
class SelPkgItemInfo
{
public:
    PackageItemPtr packageItem;
    float num = 0; // chosen quantity, in units of the item

    // The chosen quantity in portions: num, or num times the item's num
    // unless the item's selMode is exactly "1". 0 without an item.
    float getSelItemNum() const;
    // The surcharge of this item for one unit of the set meal: the item's
    // addPrice when its addType is exactly "1", otherwise addPrice times num.
    // A non-numeric addPrice counts as 0; 0 without an item.
    float getSelItemTotalMoney() const;
};

using SelPkgItemInfoPtr = std::shared_ptr<SelPkgItemInfo>;
