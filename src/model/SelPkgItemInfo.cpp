/*
 * Works out the portion count and surcharge of one chosen set-meal item from the catalogue item it
 * refers to.
 */
#include "model/SelPkgItemInfo.h"

#include "model/ModelText.h"

float SelPkgItemInfo::getSelItemNum() const
{
    if (!packageItem)
        return 0.0f;
    if (packageItem->selMode == QLatin1String("1"))
        return num;
    // For example, num 2 of an item whose num is 3 counts as 6 portions.
    return num * packageItem->num;
}

float SelPkgItemInfo::getSelItemTotalMoney() const
{
    if (!packageItem)
        return 0.0f;
    const float price = ModelText::decimalOrZero(packageItem->addPrice);
    if (packageItem->addType == QLatin1String("1"))
        return price;
    return price * num;
}
